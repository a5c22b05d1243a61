/*
 * Drives a puzzle board without a window. SetUp moves the working directory into the test run
 * folder, creates a file-level HeadlessGame and a default board. MakePuzzle replaces that board
 * with a grid of square pieces on blank textures. The mouse helpers queue input events and advance
 * time through Frame. TearDown destroys the board, then the world, then restores the directory, so
 * every other helper works only between SetUp and TearDown.
 */
#include "BoardFixture.h"

#include "ST/core/ST_GAME.h"
#include "ST/gui/JSPRITE.h"
#include "ST/platform/Display.h"
#include "support/HeadlessGame.h"

#include <cstdlib>
#include <filesystem>

namespace boardtest {

namespace {
// Set in SetUp and nulled in TearDown; Game() and the input helpers dereference it with no check.
testsupport::HeadlessGame* gWorld = nullptr;
} // namespace

ZEL::ST_GAME& BoardFixture::Game() { return **gWorld; }

void BoardFixture::SetUp() {
    // The board's pocket takes its pictures from the game's own pocket pack.
    previousDir = std::filesystem::current_path();
    std::filesystem::current_path(std::string(ZEL_TEST_BINARY_DIR) + "/run");
    gWorld = new testsupport::HeadlessGame;
    board = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
}

void BoardFixture::TearDown() {
    // The board is destroyed while the world it was created under still exists.
    board.reset();
    delete gWorld;
    gWorld = nullptr;
    std::filesystem::current_path(previousDir);
}

void BoardFixture::MakePuzzle(int countX, int countY, int cell, bool rotation) {
    board = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
    ZEL::ZELGFX* gfx = (*gWorld)->GetGfx();
    board->picture = new JSPRITE(gfx->TextureCreate(cell * countX, cell * countY));
    board->countX = countX;
    board->countY = countY;
    board->rt = rotation;
    cellSize = cell;
    // Each outline is a square around the piece's centre; a cell of 100 puts its corners at plus
    // or minus 50.
    const int h = cell / 2;
    const JST::iPOINT square[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    for (int r = 0; r < countY; ++r) {
        for (int c = 0; c < countX; ++c) {
            auto* p = new GAME::PUZZLE_PIECES;
            auto* outline = new ZELCUTVECTOR;
            GAMETOOLS::IpointToCutVector(square, outline, 4);
            p->SetPoints(outline);
            GAME::PIECE_OPT o;
            o.texture = gfx->TextureCreate(cell + 1, cell + 1);
            o.col = c;
            o.row = r;
            o.cellW = o.cellH = cell;
            // Parked in a row along the bottom, out of each other's reach.
            o.destX = o.startX = 80 + (c + r * countX) * 60 % 880;
            o.destY = o.startY = 700 - ((c + r * countX) * 60 / 880) * 10;
            // Any piece on the border row or column counts as an edge, so in a 1x1 or single-row
            // puzzle every piece is one.
            o.edge = r == 0 || c == 0 || r == countY - 1 || c == countX - 1;
            p->InitPiece(o, 0.5f);
            board->order.push_back(p);
            board->grid.push_back(p);
        }
    }
    board->ResetRegistr();
    board->CompleteVectorBorder();
    board->state = 4;
}

// Linear search through the draw order; returns -1 when the piece is not in it.
int BoardFixture::OrderIndex(const GAME::PUZZLE_PIECES* p) const {
    for (size_t i = 0; i < board->order.size(); ++i)
        if (board->order[i] == p) return static_cast<int>(i);
    return -1;
}

void BoardFixture::Place(GAME::PUZZLE_PIECES* p, float x, float y) { p->SetPos(x, y); }

// The board update runs before the input's own Update, so it sees the events queued since the
// previous frame.
int BoardFixture::Frame(float dt) {
    ZEL::ST_GAME& g = **gWorld;
    g.GetTimer().SetDelta(dt);
    const int code = board->Update(0, 0.0f);
    g.GetInput()->Update(0);
    return code;
}

void BoardFixture::MoveMouse(int x, int y) { (*gWorld)->GetInput()->EventMouseMove(x, y); }

// The pointer moves first, so the button goes down at the target point; one frame then handles the
// press.
void BoardFixture::Press(int x, int y) {
    MoveMouse(x, y);
    (*gWorld)->GetInput()->EventMouseLkm(true);
    Frame();
}

void BoardFixture::Release() {
    (*gWorld)->GetInput()->EventMouseLkm(false);
    Frame();
}

// Down and up each get their own frame, so the board sees the press and the release separately.
void BoardFixture::RightClick(int x, int y) {
    MoveMouse(x, y);
    (*gWorld)->GetInput()->EventMouseRkm(true);
    Frame();
    (*gWorld)->GetInput()->EventMouseRkm(false);
    Frame();
}

// Each step moves an equal share by integer division; from 100 to 190 in 3 steps the pointer
// visits 130, 160 and 190, so the last step lands exactly on the target. With steps 0 or less the
// loop never runs and the piece is pressed and released in place. Always returns 0.
int BoardFixture::DragPiece(GAME::PUZZLE_PIECES* p, float x, float y, int steps) {
    const int sx = static_cast<int>(p->GetPosX()), sy = static_cast<int>(p->GetPosY());
    const int tx = static_cast<int>(x), ty = static_cast<int>(y);
    Press(sx, sy);
    for (int s = 1; s <= steps; ++s) {
        MoveMouse(sx + (tx - sx) * s / steps, sy + (ty - sy) * s / steps);
        Frame();
    }
    Release();
    return 0;
}

} // namespace boardtest
