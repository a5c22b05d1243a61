// The big table's kept picture after pans: moved and filled in by strips, it shows what a whole
// redraw at the same view shows, with no seam and no stale strip (real loop, pictures).
#include "GameRun.h"
#include "PlayScript.h"

#include "game/board/Board.h"
#include "game/data/PlayerStore.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/ImageCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using screens::Board;
using screens::GameRun;

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
};

Picture Load(const std::string& name) {
    Picture p;
    const std::string file = std::string(TEST_BINARY_DIR) + "/screenshots/" + name + ".png";
    EXPECT_TRUE(engine::DecodeImageFile(file.c_str(), p.w, p.h, p.px)) << file;
    return p;
}

// Where two pictures differ by more than `tolerance` in any channel, outside `skip` (the sparks
// that trail the pointer, which move on between two frames): how many pixels, and the most in
// one row or column.
struct Difference {
    int pixels = 0, mostInALine = 0;
};
Difference Compare(const Picture& a, const Picture& b, int tolerance, engine::PixelRect skip = {}) {
    if (a.w != b.w || a.h != b.h || a.px.size() != b.px.size()) return {1 << 30, 1 << 30};
    Difference d;
    std::vector<int> rows(static_cast<std::size_t>(a.h)), columns(static_cast<std::size_t>(a.w));
    for (std::size_t i = 0; i < a.px.size(); ++i) {
        const int x = static_cast<int>(i) % a.w, y = static_cast<int>(i) / a.w;
        if (x >= skip.x0 && x < skip.x1 && y >= skip.y0 && y < skip.y1) continue;
        bool differs = false;
        for (int shift = 0; shift < 24; shift += 8)
            differs = differs || std::abs(static_cast<int>((a.px[i] >> shift) & 0xFF) -
                                          static_cast<int>((b.px[i] >> shift) & 0xFF)) > tolerance;
        if (!differs) continue;
        ++d.pixels;
        d.mostInALine =
            std::max({d.mostInALine, ++rows[static_cast<std::size_t>(y)], ++columns[static_cast<std::size_t>(x)]});
    }
    return d;
}

// A middle press at `from` and moves by `by` over three frames, each on a frame of its own.
void PressAndMove(GameRun& run, engine::Point from, engine::Point by) {
    run.Then([=] {
        GameRun::PushMotion(from.x, from.y);
        GameRun::PushButton(SDL_BUTTON_MIDDLE, true, from.x, from.y);
    });
    for (int k = 1; k <= 3; ++k) run.Then([=] { GameRun::PushMotion(from.x + by.x * k / 3, from.y + by.y * k / 3); });
}

void Release(GameRun& run, engine::Point at) {
    run.Then([=] { GameRun::PushButton(SDL_BUTTON_MIDDLE, false, at.x, at.y); });
    run.Wait(2);
}

}  // namespace

TEST(TablePanShot, APannedTableShowsWhatAWholeRedrawShows) {
    GameRun run(1024, 768);
    run.maxFrames = 1500;
    run.Then([] { puzzle->profile->GetSettings()->showTips = false; });
    screens::StartTile(run, 0, 16);
    screens::WaitForFlyIn(run);
    run.Then([] {
        ASSERT_TRUE(Board()->bigTable);
        // Into the pieces left of the build outline: the middle of the table is kept empty for it.
        GameRun::PushMotion(110, 384);
    });
    run.Then([] {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = 3;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    });
    run.Wait(20);  // the zoom rests and the table is drawn sharp
    run.Shot("table-pan-before");
    auto moved = std::make_shared<int>(), copied = std::make_shared<int>();
    run.Then([&run, moved, copied] {
        *moved = run.game->GetGfx()->KeptCounts().moved;
        *copied = run.game->GetGfx()->KeptCounts().copied;
    });
    // Both ways along both axes: strips on every side of the picture. The pictures are taken
    // while the hand still holds the table, before anything under it lights up.
    PressAndMove(run, {700, 500}, {-137, 61});
    Release(run, {563, 561});
    PressAndMove(run, {400, 300}, {90, -157});
    run.Shot("table-pan-panned");
    run.Then([&run, moved, copied] {
        EXPECT_GE(run.game->GetGfx()->KeptCounts().moved - *moved, 5) << "the kept picture moved, frame by frame";
        EXPECT_GE(run.game->GetGfx()->KeptCounts().copied - *copied, 5)
            << "the table covers the screen: its picture stands for the scene, nothing drawn under it";
        run.game->GetGfx()->ForgetKeptLayer();
    });
    run.Shot("table-pan-redrawn");
    Release(run, {490, 143});  // where the second pan left the hand
    screens::RunToCtrlQ(run);

    const Picture before = Load("table-pan-before"), panned = Load("table-pan-panned"),
                  redrawn = Load("table-pan-redrawn");
    ASSERT_EQ(panned.w, 1024);
    EXPECT_GT(Compare(before, panned, 8).pixels, 1024 * 768 / 4) << "the pans moved the table";
    const engine::Point hand(490, 143);
    const Difference d = Compare(panned, redrawn, 2, {hand.x - 120, hand.y - 120, hand.x + 120, hand.y + 120});
    // Sparks that moved on between the two frames and a rounding apart at a few edges; a seam or
    // a stale strip would fill a line.
    EXPECT_LE(d.pixels, 1024 * 768 / 1000);
    EXPECT_LE(d.mostInALine, 40);
}
