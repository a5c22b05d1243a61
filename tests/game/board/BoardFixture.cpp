/*
 * Builds each test's world for BoardFixture. SetUp makes a fresh WorkFolder current, creates the
 * headless game and an empty board; TearDown undoes these in reverse. The game lives in the
 * file-static gWorld so the static Game() can reach it. Input helpers push events into the game's
 * input object and then call Frame. Frame sets the timer delta, runs one board Update and only
 * then the input Update, so the board sees a press on the frame it happens.
 */
#include "BoardFixture.h"

#include "engine/core/Application.h"
#include "engine/platform/Display.h"
#include "support/HeadlessGame.h"
#include "support/SquarePieces.h"

#include <cstdlib>
#include <filesystem>

namespace boardtest {

namespace {
// Non-null only between SetUp and TearDown. Game() and every input helper dereference it without a
// check.
testsupport::HeadlessGame* gWorld = nullptr;
}  // namespace

engine::Application& BoardFixture::Game() { return **gWorld; }

void BoardFixture::SetUp() {
    // The board's pocket takes its pictures from the game's own pocket pack.
    previousDir = std::filesystem::current_path();
    work = std::make_unique<testsupport::WorkFolder>();
    std::filesystem::current_path(work->path());
    gWorld = new testsupport::HeadlessGame;
    board = std::make_unique<jigsaw::Board>();
}

void BoardFixture::TearDown() {
    // The board goes before the game it was built on, and the old directory is restored before the
    // WorkFolder is destroyed.
    board.reset();
    delete gWorld;
    gWorld = nullptr;
    std::filesystem::current_path(previousDir);
    work.reset();
}

void BoardFixture::MakePuzzle(int countX, int countY, int cell, bool rotation) {
    // Each call replaces the previous board, so a loop over cases starts each one fresh.
    board = std::make_unique<jigsaw::Board>();
    board->turningAllowed = rotation;
    cellSize = cell;
    // Parked in a row along the bottom, out of each other's reach.
    testsupport::LaySquarePieces(*board, *(*gWorld)->GetGfx(), countX, countY, cell, [countX](int c, int r) {
        // With k = c + r * countX, a piece parks at x = 80 + 60k mod 880 and y = 700 - 10 * (60k /
        // 880). For a 3 x 3 puzzle, 60k stays under 880, so all nine sit on y = 700; for example k
        // = 4 gives (320, 700).
        return engine::Point(80 + (c + r * countX) * 60 % 880, 700 - ((c + r * countX) * 60 / 880) * 10);
    });
}

// Gives -1 when p is not in the stack.
int BoardFixture::OrderIndex(const jigsaw::Piece* p) const {
    for (size_t i = 0; i < board->Stack().size(); ++i)
        if (board->Stack()[i] == p) return static_cast<int>(i);
    return -1;
}

void BoardFixture::Place(jigsaw::Piece* p, float x, float y) { p->SetPos(x, y); }

int BoardFixture::Frame(float dt) {
    engine::Application& g = **gWorld;
    g.GetTimer().SetDelta(dt);
    const int code = board->Update();
    g.GetInput()->Update();
    return code;
}

void BoardFixture::MoveMouse(int x, int y) { (*gWorld)->GetInput()->EventMouseMove(x, y); }

void BoardFixture::Press(int x, int y) {
    MoveMouse(x, y);
    (*gWorld)->GetInput()->OnLeftButton(true);
    Frame();
}

void BoardFixture::Release() {
    (*gWorld)->GetInput()->OnLeftButton(false);
    Frame();
}

void BoardFixture::RightClick(int x, int y) {
    MoveMouse(x, y);
    (*gWorld)->GetInput()->OnRightButton(true);
    Frame();
    (*gWorld)->GetInput()->OnRightButton(false);
    Frame();
}

int BoardFixture::DragPiece(jigsaw::Piece* p, float x, float y, int steps) {
    // Positions are truncated to int. Integer division makes the last step land exactly on the
    // target: from x = 700 to 400 in 4 steps, the mouse goes 625, 550, 475, 400. The press, the
    // steps and the release each run one frame.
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

}  // namespace boardtest
