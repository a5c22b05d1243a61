// A table larger than the screen on the real loop with SDL events: a new puzzle of 2,120 pieces
// scattered round the outline it is built in and clear of what covers the screen, and spread so
// again by the sort, the close-up by key and by middle click, the hint framing its pair from the
// whole view, the pieces placed on the score plate; and the tip that teaches the table, once, in
// both languages.
#include "GameRun.h"
#include "PlayScript.h"

#include "game/board/Board.h"
#include "game/board/Piece.h"
#include "game/board/Pocket.h"
#include "game/data/PlayerStore.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/play/HelpTip.h"
#include "game/screens/play/ToolPanel.h"
#include "engine/core/Files.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using jigsaw::Piece;
using jigsaw::TableRect;
using screens::Board;
using screens::GameRun;

// The first category's second picture is 4:3: 40 pieces along its short side make 40 x 53.
constexpr int kFourByThreeTile = 1;

Piece* GridPiece(int c, int r) { return Board()->grid[static_cast<size_t>(c + r * Board()->countX)]; }

engine::PointF OnScreen(const Piece* p) { return Board()->view.ToScreen({p->GetPosX(), p->GetPosY()}); }

// The screen's parts the table lies under, as the test sees them drawn.
std::vector<TableRect> CoveredScreen() {
    std::vector<TableRect> covered;
    const jigsaw::ToolPanel* panel = puzzle->playPanel;
    const float pw = static_cast<float>(panel->imageSize.x), ph = static_cast<float>(panel->imageSize.y);
    covered.push_back({panel->pos.x - pw / 2.0f, panel->pos.y - ph / 2.0f, panel->pos.x + pw / 2.0f,
                       static_cast<float>(puzzle->height)});
    const engine::Sprite* plate = Board()->scorePanel;
    const float mid = static_cast<float>(puzzle->width) / 2.0f;
    covered.push_back({mid - static_cast<float>(plate->imageSize.x) / 2.0f, 0.0f,
                       mid + static_cast<float>(plate->imageSize.x) / 2.0f, static_cast<float>(plate->imageSize.y)});
    const engine::FourStateButton* pocket = Board()->pocket->button;
    covered.push_back({0.0f, 0.0f, static_cast<float>(pocket->GetW()), static_cast<float>(pocket->GetHeight())});
    return covered;
}

// A piece's cell round its centre `at`.
TableRect Cell(engine::PointF at, float halfW, float halfH) {
    return {at.x - halfW, at.y - halfH, at.x + halfW, at.y + halfH};
}

// The close-up round `pointer`, with the table point `under` it before still there.
void ExpectCloseUp(GameRun& run, engine::Point pointer, std::shared_ptr<engine::PointF> under, const char* how) {
    run.Then([=] {
        const jigsaw::Board* b = Board();
        EXPECT_FALSE(b->view.Whole()) << how;
        EXPECT_NEAR(static_cast<float>(b->grid[0]->cellW) * b->view.Scale(), jigsaw::Board::kCloseUpPiece, 2.0f)
            << how << ": pieces about 64 pixels on the screen";
        const engine::PointF at = b->view.ToScreen(*under);
        EXPECT_NEAR(at.x, static_cast<float>(pointer.x), 1.0f) << how << ": round the pointer";
        EXPECT_NEAR(at.y, static_cast<float>(pointer.y), 1.0f) << how;
    });
}

void StartBigTable(GameRun& run) {
    run.maxFrames = 3000;
    // Each frame draws two thousand pieces in software: the clock runs ahead of the frames, so
    // the fly-in and the hint take fewer of them.
    run.onWait = [&run] { run.now += 40; };
    run.Then([] { puzzle->profile->GetSettings()->showTips = false; });
    screens::StartTile(run, kFourByThreeTile, 40);
    screens::WaitForFlyIn(run);
    run.Then([] {
        ASSERT_EQ(Board()->grid.size(), 2120u);
        ASSERT_TRUE(Board()->bigTable);
        ASSERT_TRUE(Board()->view.Whole());
    });
}

// Every piece off the build outline and, seen in the whole view, clear of what covers the screen.
void ExpectPiecesClearOfOutlineAndCovers(const char* after) {
    const jigsaw::Board* b = Board();
    ASSERT_TRUE(b->view.Whole());
    const TableRect outline = b->BuildOutline();
    const std::vector<TableRect> covered = CoveredScreen();
    const float s = b->view.Scale();
    int checked = 0;
    for (const Piece* p : b->grid) {
        const float hw = static_cast<float>(p->cellW) / 2.0f, hh = static_cast<float>(p->cellH) / 2.0f;
        const TableRect cell = Cell({p->GetPosX(), p->GetPosY()}, hw, hh);
        ASSERT_FALSE(cell.Overlaps(outline))
            << after << ": " << p->col << "," << p->row << " lies in the build outline";
        const TableRect shown = Cell(OnScreen(p), hw * s, hh * s);
        for (const TableRect& c : covered)
            ASSERT_FALSE(shown.Overlaps(c)) << after << ": " << p->col << "," << p->row << " lies under " << c.left
                                            << "," << c.top << " - " << c.right << "," << c.bottom;
        ++checked;
    }
    EXPECT_EQ(checked, 2120);
}

TEST(BigTableGame, NewPiecesLieRoundTheBuildOutlineAndClearOfPanelPlateAndPocket) {
    GameRun run(1024, 768);
    StartBigTable(run);
    run.Then([] {
        const jigsaw::Board* b = Board();
        const TableRect outline = b->BuildOutline();
        EXPECT_NEAR(outline.right - outline.left, static_cast<float>(b->picture->imageSize.x), 1.0f);
        EXPECT_NEAR((outline.left + outline.right) / 2.0f, static_cast<float>(b->TableMiddle().x), 1.0f);
        EXPECT_NEAR((outline.top + outline.bottom) / 2.0f, static_cast<float>(b->TableMiddle().y), 1.0f);
        ExpectPiecesClearOfOutlineAndCovers("the scatter");
    });
    run.Shot("big-table-whole");
    // The guide picture lies in the outline.
    screens::ClickPanel(run, jigsaw::Tool::GuidePicture);
    run.Then([] {
        const engine::Sprite* picture = Board()->picture;
        const TableRect outline = Board()->BuildOutline();
        EXPECT_NEAR(picture->pos.x, (outline.left + outline.right) / 2.0f, 1.0f);
        EXPECT_NEAR(picture->pos.y, (outline.top + outline.bottom) / 2.0f, 1.0f);
    });
    run.Shot("big-table-guide-picture");
    screens::RunToCtrlQ(run);
}

TEST(BigTableGame, SortSpreadsThePiecesRoundTheBuildOutlineAndClearOfPanelPlateAndPocket) {
    GameRun run(1024, 768);
    StartBigTable(run);
    screens::ClickPanel(run, jigsaw::Tool::Sort);
    run.Click([] { return Board()->SortChoices().EntryMiddle(0); });
    run.Then([] { EXPECT_TRUE(Board()->Stats().sortUsed); });
    screens::WaitForFlyIn(run);
    run.Then([] { ExpectPiecesClearOfOutlineAndCovers("the sort"); });
    screens::RunToCtrlQ(run);
}

TEST(BigTableGame, TheCloseUpKeyAndTheMiddleClickGoThereAndBack) {
    GameRun run(1024, 768);
    StartBigTable(run);
    const engine::Point pointer(130, 400);  // among the pieces left of the outline
    auto under = std::make_shared<engine::PointF>();
    run.Then([=] {
        GameRun::PushMotion(pointer.x, pointer.y);
        *under = Board()->view.ToTable({static_cast<float>(pointer.x), static_cast<float>(pointer.y)});
    });
    run.Wait(1);
    run.Key(SDLK_z);
    ExpectCloseUp(run, pointer, under, "the key");
    run.Shot("big-table-close-up");
    run.Key(SDLK_z);
    run.Then([] { EXPECT_TRUE(Board()->view.Whole()) << "the key again: the whole table"; });

    run.Click([=] { return pointer; }, SDL_BUTTON_MIDDLE);
    ExpectCloseUp(run, pointer, under, "the middle click");
    run.Click([=] { return pointer; }, SDL_BUTTON_MIDDLE);
    run.Then([] { EXPECT_TRUE(Board()->view.Whole()) << "the middle click again: the whole table"; });

    // A middle press that moves is a pan, never the close-up; nor is a click that slips a little less.
    screens::Drag(
        run, [] { return engine::Point(500, 400); }, [] { return engine::Point(560, 440); }, SDL_BUTTON_MIDDLE);
    run.Then([] { EXPECT_TRUE(Board()->view.Whole()) << "a middle drag"; });
    run.Then([=] {
        GameRun::PushMotion(pointer.x, pointer.y);
        GameRun::PushButton(SDL_BUTTON_MIDDLE, true, pointer.x, pointer.y);
    });
    run.Then([=] { GameRun::PushMotion(pointer.x + 3, pointer.y - 2); });
    run.Then([=] { GameRun::PushButton(SDL_BUTTON_MIDDLE, false, pointer.x + 3, pointer.y - 2); });
    run.Wait(1);
    run.Then([] { EXPECT_FALSE(Board()->view.Whole()) << "a click that slipped three pixels"; });
    screens::RunToCtrlQ(run);
}

TEST(BigTableGame, TheHintFramesItsPairFromTheWholeViewAndRingsIt) {
    GameRun run(1024, 768);
    StartBigTable(run);
    screens::ClickPanel(run, jigsaw::Tool::Hint);
    run.Wait(1);
    run.Then([] {
        const jigsaw::Board* b = Board();
        ASSERT_TRUE(b->Assembly().HintOn());
        EXPECT_GT(b->view.Scale(), b->view.MinScale()) << "zoomed in on the pair";
        EXPECT_LE(b->view.Scale(), b->CloseUpScale() * 1.001f) << "no closer than the close-up";
        const std::vector<TableRect> covered = CoveredScreen();
        int hinted = 0;
        for (const Piece* p : b->grid) {
            if (!p->hinted || p->inPocket != 0) continue;
            ++hinted;
            const engine::PointF at = OnScreen(p);
            EXPECT_TRUE(at.x > 0.0f && at.y > 0.0f && at.x < static_cast<float>(puzzle->width) &&
                        at.y < static_cast<float>(puzzle->height))
                << p->col << "," << p->row << " on the screen";
            EXPECT_LT(at.y, covered[0].top) << p->col << "," << p->row << " above the panel";
        }
        EXPECT_GE(hinted, 2);
    });
    run.Shot("big-table-hint-framed");
    run.Key(SDLK_HOME);
    run.Then([] {
        EXPECT_TRUE(Board()->view.Whole());
        EXPECT_TRUE(Board()->Assembly().HintOn()) << "the rings stay seen from afar";
    });
    run.Shot("big-table-hint-whole");
    screens::RunToCtrlQ(run);
}

TEST(BigTableGame, TheScorePlateCountsThePiecesJoinedToANeighbour) {
    GameRun run(1024, 768);
    StartBigTable(run);
    run.Then([] { EXPECT_EQ(Board()->ProgressText(), "на месте 0 из 2120"); });
    // Two upright neighbours laid side by side and joined, as a drop there would join them.
    auto pair = std::make_shared<std::pair<Piece*, Piece*>>();
    run.Then([=] {
        jigsaw::Board* b = Board();
        for (int c = 1; c + 1 < b->countX && !pair->first; ++c)
            if (GridPiece(c, 5)->quarterTurns == 0 && GridPiece(c + 1, 5)->quarterTurns == 0)
                *pair = {GridPiece(c, 5), GridPiece(c + 1, 5)};
        ASSERT_NE(pair->first, nullptr);
        for (Piece* p : {pair->first, pair->second}) {
            p->SetPos(400.0f + static_cast<float>(p->col * p->cellW), 400.0f);
            p->flightVelocity = {0, 0};
            b->Stack().Move(b->Stack().IndexOf(p), 0);
        }
    });
    run.Wait(1);
    run.Then([=] { Board()->Snap().JoinGroupNeighbours(Board()->Stack().IndexOf(pair->second)); });
    run.Wait(1);
    run.Then([=] {
        ASSERT_TRUE(screens::SameGroup(pair->first, pair->second));
        EXPECT_EQ(Board()->ProgressText(), "на месте 2 из 2120");
    });
    run.Shot("big-table-progress");
    screens::RunToCtrlQ(run);
}

jigsaw::HelpTip* Tip() { return puzzle->windows.Find<jigsaw::HelpTip>(jigsaw::WindowKind::HelpTip); }

// Starts tile `tile` cut `along` pieces along its short side, waits for its tip to show and
// checks its kind, answers it and leaves the puzzle (nothing joined: no question to save it).
void PlayUntilTip(GameRun& run, int tile, int along, int kind, const std::string& shot = {}) {
    screens::StartTile(run, tile, along);
    run.Do([] { return Tip() && Tip()->shown; });
    run.Wait(1);
    run.Then([=] { EXPECT_EQ(Tip()->kind, kind) << along << " along the short side"; });
    if (!shot.empty()) run.Shot(shot);
    run.Key(SDLK_RETURN);
    run.Then([] { EXPECT_EQ(Tip(), nullptr); });
    run.Key(SDLK_ESCAPE);
    run.Key(SDLK_RETURN);
    run.Wait(2);
    run.Then([] { ASSERT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu); });
}

TEST(BigTableGame, TheTableTipShowsTheFirstTimeAPuzzleHasThreeHundredPieces) {
    GameRun run(1024, 768);
    run.onWait = [&run] { run.now += 40; };
    // The first tile does not turn: its puzzles bring the mouse tip of moving only.
    PlayUntilTip(run, 0, 3, jigsaw::HelpTip::kMove);
    run.Then([] { EXPECT_FALSE(engine::FileExists(puzzle->profile->GetPlayerDir() + "bigtable.tip")) << "not yet"; });
    // 15 x 20 pieces.
    PlayUntilTip(run, 0, 15, jigsaw::HelpTip::kBigTable, "help_big_table");
    PlayUntilTip(run, 0, 15, jigsaw::HelpTip::kMove);
    run.Then([] { EXPECT_TRUE(puzzle->profile->GetSettings()->showTips) << "the other tips go on"; });
    screens::RunToCtrlQ(run);
}

TEST(BigTableGame, TheTableTipSpeaksEnglish) {
    GameRun run(1024, 768);
    run.locale = "en_GB.UTF-8";
    run.onWait = [&run] { run.now += 40; };
    PlayUntilTip(run, 0, 15, jigsaw::HelpTip::kBigTable, "help_big_table_en");
    screens::RunToCtrlQ(run);
}

}  // namespace
