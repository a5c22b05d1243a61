// A puzzle of a thousand pieces through the whole game, on the real loop with SDL events: the
// whole table, the wheel and a middle drag, joins made by hand at two zooms, the pocket and the
// hint while zoomed in, a save resumed with its view, and the completion back on the whole picture.
#include "GameRun.h"
#include "PlayScript.h"

#include "game/board/Piece.h"
#include "game/board/Board.h"
#include "game/board/Pocket.h"
#include "game/data/PlayerStore.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/Book.h"
#include "game/screens/play/ToolPanel.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using jigsaw::Piece;
using jigsaw::TableRect;
using screens::Board;
using screens::GameRun;

Piece* GridPiece(int c, int r) { return Board()->grid[static_cast<size_t>(c + r * Board()->countX)]; }

engine::Point OnScreen(engine::PointF t) {
    const engine::PointF s = Board()->view.ToScreen(t);
    return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))};
}
engine::Point OnScreen(const Piece* p) { return OnScreen(Board()->TablePos(p)); }

// Where piece (col, row) lies in the assembled picture, in table pixels.
engine::PointF Home(const Piece* p) {
    const jigsaw::Board* b = Board();
    const engine::Point m = b->TableMiddle();
    const int cw = b->grid[0]->cellW, ch = b->grid[0]->cellH;
    return {static_cast<float>(static_cast<int>(cw / 2.0f + m.x - b->picture->imageSize.x / 2.0f) + p->col * cw),
            static_cast<float>(static_cast<int>(ch / 2.0f + m.y - b->picture->imageSize.y / 2.0f) + p->row * ch)};
}

// The test's own hand: lays a loose piece at a table point, on top of every other.
void Lay(Piece* p, engine::PointF at) {
    jigsaw::Board* b = Board();
    p->SetPos(at.x, at.y);
    p->flightVelocity = {0, 0};
    b->Stack().Move(b->Stack().IndexOf(p), 0);
}

void PushWheel(int x, int y, int steps) {
    GameRun::PushMotion(x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = steps;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

// Drags piece (pc, pr) by its centre until it lies (dc, dr) cells and `gap` table pixels from
// piece (qc, qr).
void DragNextTo(GameRun& run, int pc, int pr, int qc, int qr, int dc, int dr, float gap) {
    screens::Drag(
        run, [=] { return OnScreen(GridPiece(pc, pr)); },
        [=] {
            const engine::PointF q = Board()->TablePos(GridPiece(qc, qr));
            const float cw = static_cast<float>(Board()->grid[0]->cellW);
            const float ch = static_cast<float>(Board()->grid[0]->cellH);
            return OnScreen(engine::PointF(q.x + dc * cw + gap, q.y + dr * ch + gap));
        });
}

struct Kept {
    float scale = 0.0f;
    engine::PointF centre;
};

}  // namespace

TEST(BigPuzzleGame, AThousandPiecesAreZoomedPannedJoinedSavedResumedAndCompleted) {
    GameRun run(1024, 768);
    run.maxFrames = 2500;
    // Each frame draws a thousand pieces in software: the clock moves faster than the frames, so
    // flights, flashes and the pocket's slide take fewer of them.
    run.onWait = [&run] { run.now += 40; };
    run.Then([] { puzzle->profile->GetSettings()->showTips = false; });
    // The first tile is a 16:10 picture: 25 along its short side make 40 x 25.
    screens::StartTile(run, 0, 25);
    screens::WaitForFlyIn(run);
    run.Then([] {
        ASSERT_EQ(Board()->grid.size(), 1000u);
        EXPECT_TRUE(Board()->bigTable);
        EXPECT_TRUE(Board()->view.Whole());
        EXPECT_LT(Board()->view.Scale(), 1.0f) << "the table is larger than the screen";
        const TableRect all = Board()->view.Visible();
        for (const Piece* p : Board()->grid)
            ASSERT_TRUE(all.Contains({p->GetPosX(), p->GetPosY()})) << "scattered over the table";
    });
    run.Shot("big-puzzle-whole-table");

    // The wheel zooms at the cursor; the middle button pans.
    auto zoomedAt = std::make_shared<engine::PointF>();
    run.Then([=] {
        *zoomedAt = Board()->view.ToTable({300, 300});
        PushWheel(300, 300, 3);
    });
    run.Wait(1);
    run.Then([=] {
        EXPECT_GT(Board()->view.Scale(), 0.3f);
        EXPECT_EQ(OnScreen(*zoomedAt), engine::Point(300, 300)) << "the point under the cursor stays";
    });
    auto shift = std::make_shared<engine::PointF>();
    run.Then([=] { *shift = Board()->view.Shift(); });
    screens::Drag(
        run, [] { return engine::Point(600, 400); }, [] { return engine::Point(450, 320); }, SDL_BUTTON_MIDDLE);
    run.Then([=] {
        EXPECT_NEAR(Board()->view.Shift().x - shift->x, -150.0f, 0.5f);
        EXPECT_NEAR(Board()->view.Shift().y - shift->y, -80.0f, 0.5f);
        EXPECT_FALSE(Board()->Input().Selecting());
    });

    // Joins by hand at this zoom and at a closer one.
    run.Then([] {
        const engine::PointF a = Board()->view.ToTable({400, 350});
        const float cw = static_cast<float>(Board()->grid[0]->cellW);
        Lay(GridPiece(0, 0), a);
        Lay(GridPiece(1, 0), {a.x + 2.5f * cw, a.y + 1.5f * cw});
        Lay(GridPiece(2, 0), {a.x + 0.5f * cw, a.y + 3.0f * cw});
    });
    run.Wait(1);
    DragNextTo(run, 1, 0, 0, 0, 1, 0, 3.0f);
    run.Wait(1);
    run.Then([] { EXPECT_TRUE(screens::SameGroup(GridPiece(0, 0), GridPiece(1, 0))) << "joined at the first zoom"; });
    run.Then([] { PushWheel(OnScreen(GridPiece(1, 0)).x, OnScreen(GridPiece(1, 0)).y, 2); });
    run.Wait(1);
    run.Shot("big-puzzle-zoomed");
    DragNextTo(run, 2, 0, 1, 0, 1, 0, 2.0f);
    run.Wait(2);
    run.Then([] {
        EXPECT_GT(Board()->view.Scale(), 0.6f);
        EXPECT_TRUE(screens::SameGroup(GridPiece(0, 0), GridPiece(2, 0))) << "joined at the second zoom";
        EXPECT_GE(Board()->Stats().joins, 2);
    });

    // The pocket, zoomed in: a piece goes in and comes out under the hand.
    run.Click([] {
        return engine::Point(static_cast<int>(Board()->pocket->button->pos.x),
                             static_cast<int>(Board()->pocket->button->pos.y));
    });
    run.Do([] { return Board()->pocket->open && Board()->pocket->motion == 0; });
    run.Then([] { Lay(GridPiece(20, 12), Board()->view.ToTable({800, 500})); });
    run.Wait(1);
    screens::Drag(
        run, [] { return OnScreen(GridPiece(20, 12)); }, [] { return engine::Point(200, 200); });
    run.Then([] { EXPECT_EQ(GridPiece(20, 12)->inPocket, 1) << "dropped in the open pocket"; });
    screens::Drag(
        run, [] { return OnScreen(GridPiece(20, 12)); }, [] { return engine::Point(760, 560); });
    run.Then([] {
        const Piece* p = GridPiece(20, 12);
        EXPECT_EQ(p->inPocket, 0);
        const engine::Point at = OnScreen(p);
        EXPECT_NEAR(at.x, 760, 3) << "out of the pocket where the hand let it go";
        EXPECT_NEAR(at.y, 560, 3);
    });
    run.Click([] {
        return engine::Point(static_cast<int>(Board()->pocket->button->pos.x),
                             static_cast<int>(Board()->pocket->button->pos.y));
    });
    run.Do([] { return !Board()->pocket->open && Board()->pocket->motion == 0; });

    // The hint, zoomed in on a corner: the view moves to the pair.
    run.Then([] { PushWheel(30, 150, 10); });
    run.Wait(2);
    run.Then([] { EXPECT_FLOAT_EQ(Board()->view.Scale(), jigsaw::TableView::kMaxScale); });
    run.Shot("big-puzzle-zoomed-corner");
    screens::ClickPanel(run, jigsaw::Tool::Hint);
    run.Wait(1);
    run.Then([] {
        ASSERT_TRUE(Board()->Assembly().HintOn());
        const TableRect v = Board()->view.Visible();
        int hinted = 0;
        for (const Piece* p : Board()->grid) {
            if (!p->hinted || p->inPocket != 0) continue;
            ++hinted;
            EXPECT_TRUE(v.Contains({p->GetPosX(), p->GetPosY()})) << p->col << "," << p->row;
        }
        EXPECT_GE(hinted, 2);
    });

    // Saved and resumed: the same view.
    auto kept = std::make_shared<Kept>();
    run.Then([=] {
        kept->scale = Board()->view.Scale();
        kept->centre = Board()->view.Centre();
        EXPECT_FALSE(Board()->view.Whole());
    });
    run.Key(SDLK_ESCAPE);
    run.Key(SDLK_RETURN);
    run.Then([] { ASSERT_NE(puzzle->windows.Find(jigsaw::WindowKind::SaveQuestion), nullptr); });
    run.Key(SDLK_RETURN);
    run.Wait(2);
    run.Then([] {
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu);
        ASSERT_TRUE(puzzle->hasSaves);
    });
    run.Click([] { return screens::At(puzzle->book->SavesTab()); });
    run.Wait(2);
    run.Key(SDLK_RETURN);
    run.Do([] { return Board() != nullptr && Board()->state == jigsaw::BoardPhase::Playing; });
    run.Wait(1);
    run.Then([=] {
        ASSERT_EQ(Board()->grid.size(), 1000u);
        EXPECT_NEAR(Board()->view.Scale(), kept->scale, 1e-4);
        EXPECT_NEAR(Board()->view.Centre().x, kept->centre.x, 0.5f);
        EXPECT_NEAR(Board()->view.Centre().y, kept->centre.y, 0.5f);
        EXPECT_TRUE(screens::SameGroup(GridPiece(0, 0), GridPiece(2, 0))) << "the joins are back";
    });
    run.Shot("big-puzzle-resumed");

    // The rest by the test's own hand, a row a frame, each joined where it lies; the last piece
    // is carried home by the mouse.
    auto row = std::make_shared<int>(0);
    run.Do([=] {
        jigsaw::Board* b = Board();
        if (*row >= b->countY) return true;
        for (int c = 0; c < b->countX; ++c) {
            Piece* p = GridPiece(c, *row);
            if (p == GridPiece(b->countX - 1, b->countY - 1)) continue;
            const engine::PointF home = Home(p);
            if (p->groupNumber != 0) b->MoveGroup(p->groupNumber, home.x - p->GetPosX(), home.y - p->GetPosY());
            else Lay(p, home);
        }
        for (int c = 0; c < b->countX; ++c) {
            // A loose piece joins its placed neighbours, as a piece dropped there would.
            Piece* p = GridPiece(c, *row);
            if (p->groupNumber != 0) continue;
            b->Snap().JoinGroupNeighbours(b->Stack().IndexOf(p));
        }
        ++*row;
        return false;
    });
    run.Wait(3);
    run.Then([] {
        ASSERT_EQ(Board()->Stats().fragmentsLeft, 2) << "all but the last piece in one group";
        Piece* last = GridPiece(Board()->countX - 1, Board()->countY - 1);
        Board()->view.Show({Home(last).x - 300, Home(last).y - 300, Home(last).x + 300, Home(last).y + 300});
        Lay(last, {Home(last).x - 120, Home(last).y - 90});
    });
    run.Wait(1);
    screens::Drag(
        run, [] { return OnScreen(GridPiece(39, 24)); }, [] { return OnScreen(Home(GridPiece(39, 24))); });
    run.Then([] { ASSERT_EQ(Board()->Stats().fragmentsLeft, 1) << "the last piece joined"; });
    run.Do([] { return Board()->winRun == jigsaw::GlowRun::Over || Board()->Stats().fragmentsLeft != 1; });
    run.Wait(3);
    run.Then([] {
        // The completion shows the whole picture.
        const jigsaw::Board* b = Board();
        const TableRect v = b->view.Visible();
        const engine::PointF tl = Home(GridPiece(0, 0)), br = Home(GridPiece(39, 24));
        EXPECT_TRUE(v.Contains(tl) && v.Contains(br));
        EXPECT_GT((br.x - tl.x) * b->view.Scale(), 0.6f * puzzle->width) << "and fills most of the screen";
    });
    run.Shot("big-puzzle-completed");
    screens::RunToCtrlQ(run);
}
