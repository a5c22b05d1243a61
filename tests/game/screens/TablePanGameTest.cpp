// The big table's view follows the hand on the real loop with SDL events: a middle drag ends at
// the same view however its moves arrive (a few large ones, many small ones, all in one frame or
// one a frame, the release in the same frame as the last), nothing moves after the release, and
// the wheel's notches zoom as far in one frame as over many.
#include "GameRun.h"
#include "PlayScript.h"

#include "game/board/Board.h"
#include "game/data/PlayerStore.h"
#include "game/board/TableView.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using screens::Board;
using screens::GameRun;

void PushWheel(int steps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = steps;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

// A fine cut of the first picture (16 along its short side), the pieces landed.
void StartBigTable(GameRun& run) {
    run.Then([] { puzzle->profile->GetSettings()->showTips = false; });
    screens::StartTile(run, 0, 16);
    screens::WaitForFlyIn(run);
    run.Then([] { ASSERT_TRUE(Board()->bigTable); });
}

}  // namespace

TEST(TablePan, ADragEndsAtTheSameViewHoweverItsMovesArriveAndNothingMovesAfterTheRelease) {
    struct Case {
        const char* what;
        int moves;     // the drag's 300 x 120 pixels in this many motion events
        int perFrame;  // pushed this many a frame
        bool releaseWithLast;
    };
    const Case cases[] = {
        {"three moves in one frame", 3, 3, false},
        {"thirty moves in one frame", 30, 30, false},
        {"thirty moves one a frame", 30, 1, false},
        {"three moves, the release in the same frame", 3, 3, true},
        {"thirty moves ten a frame, the release with the last ten", 30, 10, true},
    };
    const engine::Point from(600, 400), by(-300, -120);

    GameRun run(1024, 768);
    run.maxFrames = 1500;
    StartBigTable(run);
    run.Then([] { GameRun::PushMotion(512, 384); });
    run.Then([] { PushWheel(3); });
    run.Wait(2);
    auto start = std::make_shared<engine::PointF>();
    run.Then([=] {
        ASSERT_FALSE(Board()->view.Whole()) << "zoomed in, the table can move both ways";
        *start = Board()->view.Shift();
    });
    for (const Case& c : cases) {
        auto grip = std::make_shared<engine::PointF>();
        auto views = std::make_shared<std::vector<engine::PointF>>();
        run.Then([=] {
            Board()->view.SetShift(*start);
            *grip = Board()->view.ToTable({static_cast<float>(from.x), static_cast<float>(from.y)});
            GameRun::PushMotion(from.x, from.y);
            GameRun::PushButton(SDL_BUTTON_MIDDLE, true, from.x, from.y);
        });
        for (int first = 0; first < c.moves; first += c.perFrame) {
            run.Then([=] {
                for (int k = first + 1; k <= first + c.perFrame && k <= c.moves; ++k)
                    GameRun::PushMotion(from.x + by.x * k / c.moves, from.y + by.y * k / c.moves);
                if (c.releaseWithLast && first + c.perFrame >= c.moves)
                    GameRun::PushButton(SDL_BUTTON_MIDDLE, false, from.x + by.x, from.y + by.y);
            });
        }
        if (!c.releaseWithLast)
            run.Then([=] { GameRun::PushButton(SDL_BUTTON_MIDDLE, false, from.x + by.x, from.y + by.y); });
        run.Do([=] {
            views->push_back(Board()->view.Shift());
            return views->size() == 4;
        });
        run.Then([=] {
            SCOPED_TRACE(c.what);
            EXPECT_FALSE(Board()->panning);
            EXPECT_FLOAT_EQ(views->front().x, start->x + by.x);
            EXPECT_FLOAT_EQ(views->front().y, start->y + by.y);
            const engine::PointF under = Board()->view.ToScreen(*grip);
            EXPECT_NEAR(under.x, from.x + by.x, 0.01f) << "the table point taken hold of is under the hand";
            EXPECT_NEAR(under.y, from.y + by.y, 0.01f);
            for (const engine::PointF& v : *views) {
                EXPECT_EQ(v.x, views->front().x) << "nothing moves after the release";
                EXPECT_EQ(v.y, views->front().y);
            }
        });
    }
    screens::RunToCtrlQ(run);
}

TEST(TablePan, TheWheelsNotchesZoomAsFarInOneFrameAsOverMany) {
    struct Case {
        const char* what;
        std::vector<int> oneFrame;  // wheel events in one frame
        int notches;                // the same turn, a notch a frame
    };
    const std::vector<Case> cases = {
        {"three notches in", {1, 1, 1}, 3},
        {"a turn of three at once", {3}, 3},
        {"four in and one back", {1, 1, 1, 1, -1}, 3},
        {"twelve in, past the closest view", std::vector<int>(12, 1), 12},
    };
    const engine::Point at(300, 260);

    GameRun run(1024, 768);
    run.maxFrames = 1500;
    StartBigTable(run);
    run.Then([=] { GameRun::PushMotion(at.x, at.y); });
    run.Wait(1);
    for (const Case& c : cases) {
        struct Seen {
            float scale = 0.0f;
            engine::PointF under;
        };
        auto once = std::make_shared<Seen>(), spread = std::make_shared<Seen>();
        auto look = [at](Seen& s) {
            s.scale = Board()->view.Scale();
            s.under = Board()->view.ToTable({static_cast<float>(at.x), static_cast<float>(at.y)});
        };
        run.Then([] { Board()->view.ShowAll(); });
        run.Then([=] {
            for (int steps : c.oneFrame) PushWheel(steps);
        });
        run.Wait(1);
        run.Then([=] { look(*once); });
        run.Then([] { Board()->view.ShowAll(); });
        for (int k = 0; k < c.notches; ++k) run.Then([] { PushWheel(1); });
        run.Wait(1);
        run.Then([=] {
            look(*spread);
            SCOPED_TRACE(c.what);
            EXPECT_GT(once->scale, Board()->view.MinScale());
            EXPECT_FLOAT_EQ(once->scale, spread->scale);
            EXPECT_NEAR(once->under.x, spread->under.x, 0.05f);
            EXPECT_NEAR(once->under.y, spread->under.y, 0.05f);
        });
    }
    screens::RunToCtrlQ(run);
}
