/*
 * Fills a board without cutting a picture. It creates a blank picture texture, one square piece
 * for each cell with its own atlas texture, and places them where the callback says. It then
 * resets the statistics, builds the edge ring and sets the board to playing.
 */
#include "support/SquarePieces.h"

#include "game/board/Raster.h"
#include "game/board/Piece.h"
#include "game/board/Board.h"
#include "game/board/PieceOutline.h"
#include "engine/gfx/Renderer.h"
#include "engine/gui/Sprite.h"

namespace testsupport {

void LaySquarePieces(jigsaw::Board& board, engine::Renderer& gfx, int countX, int countY, int cell,
                     const std::function<engine::Point(int c, int r)>& place) {
    board.picture = new engine::Sprite(gfx.TextureCreate(cell * countX, cell * countY));
    board.countX = countX;
    board.countY = countY;
    // The outline is a square centred on the origin; for an odd cell, the integer halving makes it
    // one pixel narrower than the cell.
    const int h = cell / 2;
    const engine::Point square[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    for (int r = 0; r < countY; ++r) {
        for (int c = 0; c < countX; ++c) {
            auto* p = new jigsaw::Piece;
            auto* outline = new PieceOutline;
            jigsaw::raster::AppendOutline(square, outline, 4);
            p->SetOutline(outline);
            jigsaw::PieceSetup o;
            o.texture = gfx.TextureCreateInAtlas(cell + 1, cell + 1);  // as the cut makes them
            o.col = c;
            o.row = r;
            o.cellW = o.cellH = cell;
            const engine::Point at = place(c, r);
            o.destX = o.startX = at.x;
            o.destY = o.startY = at.y;
            // Any piece in the first or last row or column counts as an edge piece.
            o.edge = r == 0 || c == 0 || r == countY - 1 || c == countX - 1;
            p->Setup(o, 0.5f);
            // Pieces are added row by row, so a piece's index in the grid is r × countX + c.
            board.Stack().push_back(p);
            board.grid.push_back(p);
        }
    }
    // Statistics are reset only after the whole grid exists, with the same counts.
    board.Stats().Reset(board.countX, board.countY);
    board.BuildEdgeRing();
    board.state = jigsaw::BoardPhase::Playing;
}

}  // namespace testsupport
