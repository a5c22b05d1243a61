#include "support/SquarePieces.h"

#include "GAME/board/GAMETOOLS.h"
#include "GAME/board/PUZZLE_PIECES.h"
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/board/ZELCUTVECTOR.h"
#include "ST/gfx/ZELGFX.h"
#include "ST/gui/JSPRITE.h"

namespace testsupport {

void LaySquarePieces(GAME::PUZZLE_PIECES_SYSTEM& board, ZEL::ZELGFX& gfx, int countX, int countY, int cell,
                     const std::function<JST::iPOINT(int c, int r)>& place) {
    board.picture = new JSPRITE(gfx.TextureCreate(cell * countX, cell * countY));
    board.countX = countX;
    board.countY = countY;
    const int h = cell / 2;
    const JST::iPOINT square[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    for (int r = 0; r < countY; ++r) {
        for (int c = 0; c < countX; ++c) {
            auto* p = new GAME::PUZZLE_PIECES;
            auto* outline = new ZELCUTVECTOR;
            GAMETOOLS::IpointToCutVector(square, outline, 4);
            p->SetPoints(outline);
            GAME::PIECE_OPT o;
            o.texture = gfx.TextureCreateInAtlas(cell + 1, cell + 1);  // as the cut makes them
            o.col = c;
            o.row = r;
            o.cellW = o.cellH = cell;
            const JST::iPOINT at = place(c, r);
            o.destX = o.startX = at.x;
            o.destY = o.startY = at.y;
            o.edge = r == 0 || c == 0 || r == countY - 1 || c == countX - 1;
            p->InitPiece(o, 0.5f);
            board.order.push_back(p);
            board.grid.push_back(p);
        }
    }
    board.ResetRegistr();
    board.CompleteVectorBorder();
    board.state = 4;
}

} // namespace testsupport
