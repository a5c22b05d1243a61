// A puzzle of a thousand pieces through the whole game, on the real loop with SDL events: the
// whole table, the wheel and a middle drag, joins made by hand at two zooms, the pocket and the
// hint while zoomed in, a save resumed with its view, and the completion back on the whole picture.
#include "GameRun.h"
#include "PlayScript.h"

#include "GAME/board/PUZZLE_PIECES.h"
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/board/PUZZLE_POCKET.h"
#include "GAME/data/PROFILE.h"
#include "GAME/screens/PUZZLE.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/menu/PUZZLE_BOOK.h"
#include "GAME/screens/play/PLAY_PANEL.h"
#include "ST/gui/JBUTTONMAP4.h"
#include "ST/gui/BUTTONACT.h"
#include "ST/gui/JSPRITE.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using GAME::PUZZLE_PIECES;
using GAME::TableRect;
using screens::Board;
using screens::GameRun;

PUZZLE_PIECES* Piece(int c, int r) { return Board()->grid[static_cast<size_t>(c + r * Board()->countX)]; }

JST::iPOINT OnScreen(JST::fPOINT t) {
    const JST::fPOINT s = Board()->view.ToScreen(t);
    return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))};
}
JST::iPOINT OnScreen(const PUZZLE_PIECES* p) { return OnScreen(Board()->TablePos(p)); }

// Where piece (col, row) lies in the assembled picture, in table pixels.
JST::fPOINT Home(const PUZZLE_PIECES* p) {
    const GAME::PUZZLE_PIECES_SYSTEM* b = Board();
    const JST::iPOINT m = b->TableMiddle();
    const int cw = b->grid[0]->cellW, ch = b->grid[0]->cellH;
    return {static_cast<float>(static_cast<int>(cw / 2.0f + m.x - b->picture->imageSize.x / 2.0f) + p->col * cw),
            static_cast<float>(static_cast<int>(ch / 2.0f + m.y - b->picture->imageSize.y / 2.0f) + p->row * ch)};
}

// The test's own hand: lays a loose piece at a table point, on top of every other.
void Lay(PUZZLE_PIECES* p, JST::fPOINT at) {
    GAME::PUZZLE_PIECES_SYSTEM* b = Board();
    p->SetPos(at.x, at.y);
    p->speed = {0, 0};
    auto it = std::find(b->order.begin(), b->order.end(), p);
    b->order.erase(it);
    b->order.push_front(p);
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
    screens::Drag(run, [=] { return OnScreen(Piece(pc, pr)); },
                  [=] {
                      const JST::fPOINT q = Board()->TablePos(Piece(qc, qr));
                      const float cw = static_cast<float>(Board()->grid[0]->cellW);
                      const float ch = static_cast<float>(Board()->grid[0]->cellH);
                      return OnScreen(JST::fPOINT(q.x + dc * cw + gap, q.y + dr * ch + gap));
                  });
}

struct Kept {
    float scale = 0.0f;
    JST::fPOINT centre;
};

} // namespace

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
        for (const PUZZLE_PIECES* p : Board()->grid)
            ASSERT_TRUE(all.Contains({p->GetPosX(), p->GetPosY()})) << "scattered over the table";
    });
    run.Shot("big-puzzle-whole-table");

    // The wheel zooms at the cursor; the middle button pans.
    auto zoomedAt = std::make_shared<JST::fPOINT>();
    run.Then([=] {
        *zoomedAt = Board()->view.ToTable({300, 300});
        PushWheel(300, 300, 3);
    });
    run.Wait(1);
    run.Then([=] {
        EXPECT_GT(Board()->view.Scale(), 0.3f);
        EXPECT_EQ(OnScreen(*zoomedAt), JST::iPOINT(300, 300)) << "the point under the cursor stays";
    });
    auto shift = std::make_shared<JST::fPOINT>();
    run.Then([=] { *shift = Board()->view.Shift(); });
    screens::Drag(run, [] { return JST::iPOINT(600, 400); }, [] { return JST::iPOINT(450, 320); }, SDL_BUTTON_MIDDLE);
    run.Then([=] {
        EXPECT_NEAR(Board()->view.Shift().x - shift->x, -150.0f, 0.5f);
        EXPECT_NEAR(Board()->view.Shift().y - shift->y, -80.0f, 0.5f);
        EXPECT_FALSE(Board()->selecting);
    });

    // Joins by hand at this zoom and at a closer one.
    run.Then([] {
        const JST::fPOINT a = Board()->view.ToTable({400, 350});
        const float cw = static_cast<float>(Board()->grid[0]->cellW);
        Lay(Piece(0, 0), a);
        Lay(Piece(1, 0), {a.x + 2.5f * cw, a.y + 1.5f * cw});
        Lay(Piece(2, 0), {a.x + 0.5f * cw, a.y + 3.0f * cw});
    });
    run.Wait(1);
    DragNextTo(run, 1, 0, 0, 0, 1, 0, 3.0f);
    run.Wait(1);
    run.Then([] { EXPECT_TRUE(screens::SameGroup(Piece(0, 0), Piece(1, 0))) << "joined at the first zoom"; });
    run.Then([] { PushWheel(OnScreen(Piece(1, 0)).x, OnScreen(Piece(1, 0)).y, 2); });
    run.Wait(1);
    run.Shot("big-puzzle-zoomed");
    DragNextTo(run, 2, 0, 1, 0, 1, 0, 2.0f);
    run.Wait(2);
    run.Then([] {
        EXPECT_GT(Board()->view.Scale(), 0.6f);
        EXPECT_TRUE(screens::SameGroup(Piece(0, 0), Piece(2, 0))) << "joined at the second zoom";
        EXPECT_GE(Board()->regCg, 2);
    });

    // The pocket, zoomed in: a piece goes in and comes out under the hand.
    run.Click([] { return JST::iPOINT(static_cast<int>(Board()->pocket->button->pos.x),
                                      static_cast<int>(Board()->pocket->button->pos.y)); });
    run.Do([] { return Board()->pocket->open && Board()->pocket->motion == 0; });
    run.Then([] { Lay(Piece(20, 12), Board()->view.ToTable({800, 500})); });
    run.Wait(1);
    screens::Drag(run, [] { return OnScreen(Piece(20, 12)); }, [] { return JST::iPOINT(200, 200); });
    run.Then([] { EXPECT_EQ(Piece(20, 12)->BK, 1) << "dropped in the open pocket"; });
    screens::Drag(run, [] { return OnScreen(Piece(20, 12)); }, [] { return JST::iPOINT(760, 560); });
    run.Then([] {
        const PUZZLE_PIECES* p = Piece(20, 12);
        EXPECT_EQ(p->BK, 0);
        const JST::iPOINT at = OnScreen(p);
        EXPECT_NEAR(at.x, 760, 3) << "out of the pocket where the hand let it go";
        EXPECT_NEAR(at.y, 560, 3);
    });
    run.Click([] { return JST::iPOINT(static_cast<int>(Board()->pocket->button->pos.x),
                                      static_cast<int>(Board()->pocket->button->pos.y)); });
    run.Do([] { return !Board()->pocket->open && Board()->pocket->motion == 0; });

    // The hint, zoomed in on a corner: the view moves to the pair.
    run.Then([] { PushWheel(30, 150, 10); });
    run.Wait(2);
    run.Then([] { EXPECT_FLOAT_EQ(Board()->view.Scale(), GAME::TableView::kMaxScale); });
    run.Shot("big-puzzle-zoomed-corner");
    screens::ClickPanel(run, PLAY_PANEL::HINT);
    run.Wait(1);
    run.Then([] {
        ASSERT_TRUE(Board()->hintOn);
        const TableRect v = Board()->view.Visible();
        int hinted = 0;
        for (const PUZZLE_PIECES* p : Board()->grid) {
            if (!p->hinted || p->BK != 0) continue;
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
    run.Then([] { ASSERT_NE(puzzle->saveQuest, nullptr); });
    run.Key(SDLK_RETURN);
    run.Wait(2);
    run.Then([] {
        EXPECT_EQ(puzzle->screenState, GAME::PUZZLE::MENU);
        ASSERT_TRUE(puzzle->hasSaves);
    });
    run.Click([] { return screens::At(puzzle->book->SavesTab()); });
    run.Wait(2);
    run.Key(SDLK_RETURN);
    run.Do([] { return Board() != nullptr && Board()->state == 4; });
    run.Wait(1);
    run.Then([=] {
        ASSERT_EQ(Board()->grid.size(), 1000u);
        EXPECT_NEAR(Board()->view.Scale(), kept->scale, 1e-4);
        EXPECT_NEAR(Board()->view.Centre().x, kept->centre.x, 0.5f);
        EXPECT_NEAR(Board()->view.Centre().y, kept->centre.y, 0.5f);
        EXPECT_TRUE(screens::SameGroup(Piece(0, 0), Piece(2, 0))) << "the joins are back";
    });
    run.Shot("big-puzzle-resumed");

    // The rest by the test's own hand, a row a frame, each joined where it lies; the last piece
    // is carried home by the mouse.
    auto row = std::make_shared<int>(0);
    run.Do([=] {
        GAME::PUZZLE_PIECES_SYSTEM* b = Board();
        if (*row >= b->countY) return true;
        for (int c = 0; c < b->countX; ++c) {
            PUZZLE_PIECES* p = Piece(c, *row);
            if (p == Piece(b->countX - 1, b->countY - 1)) continue;
            const JST::fPOINT home = Home(p);
            if (p->nstr != 0) b->MoveStr(p->nstr, home.x - p->GetPosX(), home.y - p->GetPosY());
            else Lay(p, home);
        }
        for (int c = 0; c < b->countX; ++c) {
            // A loose piece joins its placed neighbours, as a piece dropped there would.
            PUZZLE_PIECES* p = Piece(c, *row);
            if (p->nstr != 0) continue;
            const auto it = std::find(b->order.begin(), b->order.end(), p);
            b->GlueNstr(static_cast<int>(it - b->order.begin()));
        }
        ++*row;
        return false;
    });
    run.Wait(3);
    run.Then([] {
        ASSERT_EQ(Board()->regF, 2) << "all but the last piece in one group";
        PUZZLE_PIECES* last = Piece(Board()->countX - 1, Board()->countY - 1);
        Board()->view.Show({Home(last).x - 300, Home(last).y - 300, Home(last).x + 300, Home(last).y + 300});
        Lay(last, {Home(last).x - 120, Home(last).y - 90});
    });
    run.Wait(1);
    screens::Drag(run, [] { return OnScreen(Piece(39, 24)); }, [] { return OnScreen(Home(Piece(39, 24))); });
    run.Then([] { ASSERT_EQ(Board()->regF, 1) << "the last piece joined"; });
    run.Do([] { return Board()->winStep == -2 || Board()->regF != 1; });
    run.Wait(3);
    run.Then([] {
        // The completion shows the whole picture.
        const GAME::PUZZLE_PIECES_SYSTEM* b = Board();
        const TableRect v = b->view.Visible();
        const JST::fPOINT tl = Home(Piece(0, 0)), br = Home(Piece(39, 24));
        EXPECT_TRUE(v.Contains(tl) && v.Contains(br));
        EXPECT_GT((br.x - tl.x) * b->view.Scale(), 0.6f * puzzle->width) << "and fills most of the screen";
    });
    run.Shot("big-puzzle-completed");
    screens::RunToCtrlQ(run);
}
