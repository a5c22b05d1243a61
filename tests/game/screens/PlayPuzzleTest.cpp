// A puzzle from the gallery to the last join, its tools and leaving it, played by the real loop
// from the built working folder with SDL events: double click, drags, right clicks, keys.
#include "game/board/FloatingPictureWindow.h"
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/play/ToolPanel.h"
#include "game/screens/play/QuestionWindow.h"
#include "GameRun.h"
#include "PlayScript.h"
#include "engine/audio/SoundSystem.h"
#include "engine/gui/ActionButton.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using jigsaw::Piece;
using screens::GameRun;
namespace fs = std::filesystem;

using screens::Assemble;
using screens::At;
using screens::Board;
using screens::Button;
using screens::ClickPanel;
using screens::Drag;
using screens::FreePoint;
using screens::Pushed;
using screens::StartTile;
using screens::WaitForFlyIn;

// Category 1 of the shipped list: tile 4 is a picture without turning, tile 5 one with it.
constexpr int kStill = 4, kTurning = 5;

bool Playing(engine::Sound* s) { return s && s->Playing(); }

// The built working folder without the splash logos, so that the menu comes at once.
class NoSplashFolder : public testsupport::WorkFolder {
public:
    NoSplashFolder() : WorkFolder(false) {}
};

// A run of the whole game whose clock moves three times as fast as its frames: the pieces fly in
// and turn in fewer frames, everything else is as a player sees it.
struct PlayRun {
    PlayRun(int w, int h) : run(w, h, folder.path()) {
        run.maxFrames = 3000;
        run.onWait = [this] { run.now += 22; };
        // This player has seen the help tips; the first puzzle's tips have tests of their own.
        run.Then([] { puzzle->profile->GetSettings()->showTips = false; });
    }
    std::string PlayerFile(const std::string& name) const { return puzzle->profile->GetPlayerDir() + name; }

    NoSplashFolder folder;
    GameRun run;
};

class PlayPuzzle : public ::testing::TestWithParam<bool> {};

TEST_P(PlayPuzzle, ADoubleClickedTileIsPlayedToItsLastJoin) {
    const bool turning = GetParam();
    const int tile = turning ? kTurning : kStill;
    PlayRun play(1024, 768);
    GameRun& run = play.run;
    std::string tileName, saveFile;
    bool menuMusic = false, puzzleMusicOnly = false, panelOff = false;
    run.Wait(3);
    run.Then([&] {
        menuMusic = Playing(run.Assets().music.menuTrack.get()) && !Playing(run.Assets().music.tableTrack.get());
        tileName = puzzle->CurrentGroup()->frames[static_cast<size_t>(tile)]->fullName;
        saveFile = play.PlayerFile("1.pzl");
    });
    StartTile(run, tile);
    run.Then([&] {
        ASSERT_NE(Board(), nullptr);
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Playing);
        EXPECT_EQ(Board()->picturePath, tileName) << "the board cuts the tile's picture";
        EXPECT_EQ(Board()->turningAllowed, turning);
        EXPECT_NE(puzzle->playPanel, nullptr);
        EXPECT_EQ(puzzle->group, puzzle->CurrentGroup());
    });
    WaitForFlyIn(run);
    run.Then([&] {
        EXPECT_EQ(Board()->shortSidePieces, 3);
        EXPECT_TRUE(Board()->fonts.score && Board()->fonts.expense) << "the score and the join points are written";
        EXPECT_EQ(Board()->Stack().size(), static_cast<size_t>(Board()->countX * Board()->countY));
        puzzleMusicOnly = Playing(run.Assets().music.tableTrack.get()) && !Playing(run.Assets().music.menuTrack.get());
    });
    run.Do(Assemble([] { return Board()->FragmentsLeft() == 1 || Board()->winRun != jigsaw::GlowRun::NotStarted; }));
    run.Wait(3);
    run.Then([&] {
        panelOff = !puzzle->playPanel->Active();  // the picture is assembled: the panel answers nothing
        EXPECT_EQ(Board()->FragmentsLeft(), 1);
        for (const Piece* p : Board()->grid) EXPECT_EQ(p->quarterTurns, 0);
    });
    run.Key(SDLK_ESCAPE);
    run.Then([] {
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::QuitQuestion), nullptr)
            << "Esc does nothing once the picture is assembled";
    });
    run.Do([] { return Board()->winRun != jigsaw::GlowRun::NotStarted; });
    // Ctrl+Q during the completion run ends the game and writes nothing: the puzzle is done.
    run.Then([] {
        GameRun::PushKey(SDLK_LCTRL, true);
        GameRun::PushKey(SDLK_q, true);
    });
    run.Wait(50);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_LT(run.frames, run.maxFrames) << "the script did not finish";
    EXPECT_EQ(run.current, run.steps.size() - 1) << "Ctrl+Q ended the loop";
    EXPECT_TRUE(menuMusic);
    EXPECT_TRUE(puzzleMusicOnly);
    EXPECT_TRUE(panelOff);
    EXPECT_FALSE(fs::exists(saveFile));
}

INSTANTIATE_TEST_SUITE_P(RotationOffAndOn, PlayPuzzle, ::testing::Values(false, true));

using testsupport::ReadOnlyFolder;

class PlayTools : public ::testing::TestWithParam<engine::Point> {};

TEST_P(PlayTools, EachPanelButtonSwitchesItsToolAndShowsItsState) {
    const int W = GetParam().x, H = GetParam().y;
    const std::string size = std::to_string(W) + "x" + std::to_string(H);
    PlayRun play(W, H);
    GameRun& run = play.run;
    run.Wait(3);
    StartTile(run, kStill);
    run.Do([] { return Board()->state == jigsaw::BoardPhase::Playing; });
    run.Wait(6);
    run.Shot("play-flying-in_" + size);
    run.Then([] {
        int flying = 0;
        for (const Piece* p : Board()->Stack()) flying += p->Flying();
        EXPECT_GT(flying, 0) << "the picture shows the pieces on their way";
    });
    WaitForFlyIn(run);
    run.Then([W, H] {
        const jigsaw::ToolPanel* panel = puzzle->playPanel;
        EXPECT_EQ(panel->pos.x, W / 2);
        EXPECT_EQ(panel->pos.y, static_cast<int>(0.97f * H));
    });

    // The guide picture under the pieces, on and off.
    ClickPanel(run, jigsaw::Tool::GuidePicture);
    run.Then([] {
        EXPECT_TRUE(Board()->Assembly().GuidePicture());
        EXPECT_TRUE(Pushed(jigsaw::Tool::GuidePicture));
        GameRun::PushMotion(puzzle->width / 2, 40);
    });
    run.Wait(3);
    run.Shot("play-guide-picture_" + size);
    ClickPanel(run, jigsaw::Tool::GuidePicture);
    run.Then([] {
        EXPECT_FALSE(Board()->Assembly().GuidePicture());
        EXPECT_FALSE(Pushed(jigsaw::Tool::GuidePicture));
    });

    // Edge pieces only, on and off.
    ClickPanel(run, jigsaw::Tool::EdgeOnly);
    run.Then([] {
        EXPECT_TRUE(Board()->edgeOnly);
        EXPECT_TRUE(Pushed(jigsaw::Tool::EdgeOnly));
    });
    ClickPanel(run, jigsaw::Tool::EdgeOnly);
    run.Then([] {
        EXPECT_FALSE(Board()->edgeOnly);
        EXPECT_FALSE(Pushed(jigsaw::Tool::EdgeOnly));
    });

    // The hint, ended by the board (a piece outside the pair picked up; on a picture without
    // turning the right button ends nothing): the button comes back.
    ClickPanel(run, jigsaw::Tool::Hint);
    run.Then([] {
        EXPECT_TRUE(Board()->Assembly().HintOn());
        EXPECT_TRUE(Pushed(jigsaw::Tool::Hint));
    });
    run.Click([] {
        engine::Point at{};
        for (const Piece* p : Board()->Stack())
            if (!p->hinted && p->groupNumber == 0 && FreePoint(p, &at)) return at;
        ADD_FAILURE() << "no loose piece outside the hinted pair";
        return at;
    });
    run.Then([] {
        EXPECT_FALSE(Board()->Assembly().HintOn());
        EXPECT_FALSE(Pushed(jigsaw::Tool::Hint));
    });

    // The floating picture: x2, then x3, then dragged past the right edge, then closed by itself.
    ClickPanel(run, jigsaw::Tool::FloatingPicture);
    run.Then([] {
        EXPECT_TRUE(Board()->Assembly().FloatingPicture());
        EXPECT_TRUE(Pushed(jigsaw::Tool::FloatingPicture));
        EXPECT_FLOAT_EQ(Board()->Assembly().FloatingWindow()->GetScale(), 0.6f);
        GameRun::PushMotion(puzzle->width / 2, puzzle->height / 2);
    });
    run.Wait(3);
    run.Shot("play-floating-x2_" + size);
    run.Click([] { return At(Board()->Assembly().FloatingWindow()->x3Button); });
    run.Then([] { EXPECT_FLOAT_EQ(Board()->Assembly().FloatingWindow()->GetScale(), 0.9f); });
    Drag(
        run,
        [] {
            const jigsaw::FloatingPictureWindow* f = Board()->Assembly().FloatingWindow();
            return engine::Point{static_cast<int>(f->pos.x) + f->GetWidth() / 2,
                                 static_cast<int>(f->pos.y) + f->GetHeight() / 2};
        },
        [] {
            return engine::Point{puzzle->width - 10, puzzle->height / 2};
        });
    run.Then([] {
        const jigsaw::FloatingPictureWindow* f = Board()->Assembly().FloatingWindow();
        EXPECT_EQ(f->pos.x, puzzle->width - f->GetWidth()) << "kept on screen, touching the right edge";
        EXPECT_GT(f->pos.y, 50) << "and moved down with the mouse";
    });
    run.Click([] { return At(Board()->Assembly().FloatingWindow()->closeButton); });
    run.Then([] {
        EXPECT_FALSE(Board()->Assembly().FloatingPicture());
        EXPECT_FALSE(Pushed(jigsaw::Tool::FloatingPicture)) << "the board closed it and released the button";
    });

    // Sort: its menu's first entry spreads the loose pieces over the quarters.
    ClickPanel(run, jigsaw::Tool::Sort);
    run.Then([] { EXPECT_TRUE(Board()->SortChoices().IsOpen()); });
    run.Click([] { return Board()->SortChoices().EntryMiddle(0); });
    run.Then([] {
        EXPECT_TRUE(Board()->Stats().sortUsed);
        EXPECT_FALSE(Pushed(jigsaw::Tool::Sort));
    });
    WaitForFlyIn(run);

    // The magnifier: the panel still magnifies under the mouse; a click on a piece only switches
    // the magnifier off.
    ClickPanel(run, jigsaw::Tool::Magnifier);
    run.Then([] {
        EXPECT_TRUE(Board()->magnifier);
        EXPECT_TRUE(Pushed(jigsaw::Tool::Magnifier));
        const engine::Point hint = Button(jigsaw::Tool::Hint);
        GameRun::PushMotion(hint.x, hint.y);
    });
    run.Wait(2);
    run.Then([] { EXPECT_GT(puzzle->playPanel->GetButton(jigsaw::Tool::Hint)->scale.y, 1.3f); });
    run.Then([] { GameRun::PushMotion(puzzle->width / 2 + 60, puzzle->height / 2 - 40); });
    run.Wait(3);
    run.Shot("play-magnifier_" + size);
    auto piece = std::make_shared<engine::Point>();
    run.Click([piece] {
        engine::Point at{};
        for (const Piece* p : Board()->grid)
            if (FreePoint(p, &at)) break;
        *piece = at;
        return at;
    });
    run.Wait(3);
    run.Then([piece] {
        EXPECT_FALSE(Board()->magnifier);
        EXPECT_FALSE(Pushed(jigsaw::Tool::Magnifier));
        const int who = Board()->PieceAt(piece->x, piece->y);
        ASSERT_GT(who, 0);
        EXPECT_EQ(Board()->Stack()[static_cast<size_t>(who - 1)]->lift, 0.0f) << "the click picked up nothing";
        EXPECT_FALSE(Board()->Input().Held());
    });

    // Holding a panel button keeps the board still: its clock does not run.
    auto clock = std::make_shared<float>();
    run.Then([clock] {
        const engine::Point sort = Button(jigsaw::Tool::Sort);
        GameRun::PushMotion(sort.x, sort.y);
        GameRun::PushButton(SDL_BUTTON_LEFT, true, sort.x, sort.y);
    });
    run.Then([clock] { *clock = Board()->Stats().sinceLastJoin; });
    run.Wait(5);
    run.Then([clock] {
        EXPECT_EQ(Board()->Stats().sinceLastJoin, *clock);
        GameRun::PushMotion(puzzle->width / 2, puzzle->height / 2);  // released away: no click
    });
    run.Then([] { GameRun::PushButton(SDL_BUTTON_LEFT, false, puzzle->width / 2, puzzle->height / 2); });
    run.Wait(2);

    // The settings slot opens the in-game options over the puzzle and is never pushed; Esc
    // closes them again.
    ClickPanel(run, jigsaw::Tool::Settings);
    run.Then([] {
        EXPECT_FALSE(Pushed(jigsaw::Tool::Settings));
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Playing);
        EXPECT_NE(puzzle->windows.Find(jigsaw::WindowKind::InGameOptions), nullptr);
        const engine::ActionButton* gear = puzzle->playPanel->GetButton(jigsaw::Tool::Settings);
        const engine::ActionButton* far =
            puzzle->playPanel->GetButton(jigsaw::Tool::GuidePicture);  // the other end of the panel: at rest
        EXPECT_FLOAT_EQ(gear->scale.x, far->scale.x)
            << "the panel rests beneath the window, not magnified under the mouse";
        EXPECT_FALSE(gear->showTip);
    });
    run.Key(SDLK_ESCAPE);
    run.Then([] {
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::InGameOptions), nullptr);
        EXPECT_NE(Board(), nullptr) << "Esc closed the options, not the puzzle";
    });

    // Half the picture, with a tip over the panel.
    run.Do(Assemble([] { return Board()->Stats().joins >= Board()->countX * Board()->countY / 2; }));
    run.Then([] {
        const engine::Point hint = Button(jigsaw::Tool::Hint);
        GameRun::PushMotion(hint.x, hint.y);
    });
    run.Wait(60);  // a tip shows once the pointer has rested on its button
    run.Then([] { EXPECT_TRUE(puzzle->playPanel->GetButton(jigsaw::Tool::Hint)->showTip); });
    run.Shot("play-half-assembled_" + size);

    // Exit: the quit question, yes, then the save question, yes: 1.pzl in the player's folder.
    ClickPanel(run, jigsaw::Tool::Leave);
    run.Then([] { EXPECT_NE(puzzle->windows.Find(jigsaw::WindowKind::QuitQuestion), nullptr); });
    run.Key(SDLK_RETURN);
    run.Wait(2);
    run.Then([] {
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::QuitQuestion), nullptr);
        EXPECT_NE(puzzle->windows.Find(jigsaw::WindowKind::SaveQuestion), nullptr) << "the puzzle has points";
        EXPECT_GT(Board()->Stats().score, 0);
    });
    run.Shot("play-save-question_" + size);
    run.Key(SDLK_RETURN);
    run.Wait(2);
    bool saved = false, menuMusic = false;
    run.Then([&] {
        saved = fs::is_regular_file(play.PlayerFile("1.pzl"));
        menuMusic = Playing(run.Assets().music.menuTrack.get()) && !Playing(run.Assets().music.tableTrack.get());
        EXPECT_EQ(Board(), nullptr);
        EXPECT_EQ(puzzle->playPanel, nullptr);
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size()) << "the script did not finish in " << run.frames << " frames";
    EXPECT_TRUE(saved);
    EXPECT_TRUE(menuMusic);
    for (const char* shot : {"play-flying-in_", "play-guide-picture_", "play-floating-x2_", "play-magnifier_",
                             "play-half-assembled_", "play-save-question_"})
        EXPECT_NE(std::find(run.shotsTaken.begin(), run.shotsTaken.end(), shot + size), run.shotsTaken.end()) << shot;
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayTools, ::testing::Values(engine::Point{1024, 768}, engine::Point{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

TEST(PlayLeaving, QuitAndSaveQuestionsWriteOnlyWhatThePlayerChose) {
    // Before the game starts its threads, so that the read-only folder below holds for all of them.
    const testsupport::PermissionBitsCount bits;
    if (!bits.Counts()) GTEST_SKIP() << "root that cannot set its power aside writes anywhere";
    PlayRun play(1024, 768);
    GameRun& run = play.run;
    // What the message windows hold at the last frame the game ran.
    std::vector<std::string> lastWaiting;
    run.onUpdate = [&] {
        if (puzzle) lastWaiting = puzzle->messages.Waiting();
    };
    auto start = [&] {
        StartTile(run, kStill);
        WaitForFlyIn(run);
    };
    auto oneJoin = [&] { run.Do(Assemble([] { return Board()->Stats().joins >= 1; })); };
    auto noSave = [&](const char* when) {
        run.Then([&, when] {
            SCOPED_TRACE(when);
            EXPECT_EQ(Board(), nullptr);
            EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu);
            EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::SaveQuestion), nullptr);
            EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::HelpTip), nullptr)
                << "a tip that did not show yet leaves with its puzzle";
            EXPECT_FALSE(fs::exists(play.PlayerFile("1.pzl")));
            EXPECT_TRUE(Playing(run.Assets().music.menuTrack.get()) && !Playing(run.Assets().music.tableTrack.get()))
                << "menu music";
        });
    };
    run.Wait(3);

    // Score 0: Esc, yes - back in the menu at once, nothing written. The first puzzle's tip has
    // not shown yet when it is left.
    run.Then([] { puzzle->profile->GetSettings()->showTips = true; });
    start();
    run.Key(SDLK_ESCAPE);
    run.Then([] { EXPECT_NE(puzzle->windows.Find(jigsaw::WindowKind::QuitQuestion), nullptr); });
    run.Key(SDLK_RETURN);
    run.Wait(1);
    noSave("score 0");
    run.Then([] { puzzle->profile->GetSettings()->showTips = false; });

    // One join: Esc, yes, then do not save.
    start();
    oneJoin();
    run.Key(SDLK_ESCAPE);
    run.Key(SDLK_RETURN);
    run.Then([] { EXPECT_NE(puzzle->windows.Find(jigsaw::WindowKind::SaveQuestion), nullptr); });
    run.Key(SDLK_ESCAPE);
    run.Wait(1);
    noSave("do not save");

    // One join, a read-only player folder: the puzzle stays on the table and the player is told.
    start();
    oneJoin();
    run.Key(SDLK_ESCAPE);
    run.Key(SDLK_RETURN);
    std::unique_ptr<ReadOnlyFolder> readOnly;
    run.Then([&] { readOnly = std::make_unique<ReadOnlyFolder>(puzzle->profile->GetPlayerDir()); });
    run.Key(SDLK_RETURN);
    run.Then([&] {
        readOnly.reset();
        EXPECT_NE(Board(), nullptr) << "the puzzle is kept";
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Playing);
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::SaveQuestion), nullptr);
        const std::vector<std::string> messages = puzzle->messages.Waiting();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], Texts().saveFailed);
        EXPECT_FALSE(fs::exists(play.PlayerFile("1.pzl")));
    });
    // Play goes on; Ctrl+Q, even over the message, now writes the puzzle and ends the game.
    run.Then([] {
        GameRun::PushKey(SDLK_LCTRL, true);
        GameRun::PushKey(SDLK_q, true);
    });
    run.Wait(50);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size() - 1) << "Ctrl+Q ended the loop after " << run.frames << " frames";
    EXPECT_TRUE(fs::is_regular_file(play.PlayerFile("1.pzl")));
    EXPECT_EQ(lastWaiting, std::vector<std::string>{Texts().saveFailed}) << "the written save told nothing more";
}

// Ctrl+Q with a puzzle that cannot be written: the game stays open with the puzzle on the table
// and the player is told, once for the press; held keys do not try again every frame.
TEST(PlayLeaving, CtrlQWithAReadOnlyPlayerFolderKeepsTheGameAndThePuzzle) {
    // Before the game starts its threads, so that the read-only folder holds for all of them.
    const testsupport::PermissionBitsCount bits;
    if (!bits.Counts()) GTEST_SKIP() << "root that cannot set its power aside writes anywhere";
    PlayRun play(1024, 768);
    GameRun& run = play.run;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    run.Wait(3);
    StartTile(run, kStill);
    WaitForFlyIn(run);
    run.Do(Assemble([] { return Board()->Stats().joins >= 1; }));
    run.Then([&] { readOnly = std::make_unique<ReadOnlyFolder>(puzzle->profile->GetPlayerDir()); });
    run.Then([] {
        GameRun::PushKey(SDLK_LCTRL, true);
        GameRun::PushKey(SDLK_q, true);
    });
    run.Wait(10);  // both keys held
    run.Then([] {
        GameRun::PushKey(SDLK_q, false);
        GameRun::PushKey(SDLK_LCTRL, false);
    });
    run.Wait(2);
    run.Then([&] {
        readOnly.reset();
        EXPECT_NE(Board(), nullptr) << "the puzzle is still on the table";
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Playing);
        const std::vector<std::string> messages = puzzle->messages.Waiting();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], Texts().saveFailed);
        EXPECT_FALSE(fs::exists(play.PlayerFile("1.pzl")));
    });
    run.Shot("play-ctrl-q-not-saved");
    run.Wait(1);
    EXPECT_EQ(run.Run(), 0);
    readOnly.reset();
    EXPECT_EQ(run.current, run.steps.size()) << "the game ran on after Ctrl+Q, " << run.frames << " frames";
}

}  // namespace
