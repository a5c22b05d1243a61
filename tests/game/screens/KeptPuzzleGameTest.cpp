// The puzzle in play kept as it goes, through the real loop: written half a minute after a move,
// at once when the window loses focus or is closed, removed when the player leaves it or
// completes it, and offered on the next start with its preview: yes resumes it exactly, no
// removes it, a damaged file is set aside and the player told.
#include "game/board/KeptPuzzle.h"
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/Book.h"
#include "engine/gui/ActionButton.h"
#include "game/screens/play/ToolPanel.h"
#include "game/screens/play/QuestionWindow.h"
#include "GameRun.h"
#include "PlayScript.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using jigsaw::Piece;
using screens::Board;
using screens::Drag;
using screens::GameRun;

constexpr int kTile = 4;  // a picture without turning in the first category

// Where every piece lies, how it is turned and grouped, and the score and clock.
struct Snapshot {
    std::vector<float> x, y;
    std::vector<int> quarterTurns, group, pocket;
    int score = 0;
    float clock = 0.0f;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const jigsaw::Board& b) {
    Snapshot s;
    for (const Piece* p : b.grid) {
        s.x.push_back(p->GetPosX());
        s.y.push_back(p->GetPosY());
        s.quarterTurns.push_back(p->quarterTurns);
        s.group.push_back(p->groupNumber);
        s.pocket.push_back(p->inPocket);
    }
    s.score = b.Stats().score;
    s.clock = b.Stats().sinceLastJoin;
    return s;
}

std::string KeptFile() { return jigsaw::KeptPuzzle::FileIn(puzzle->profile->GetPlayerDir()); }
bool Kept() {
    puzzle->keeper.Finish();
    return fs::is_regular_file(KeptFile());
}

// The joins and the clock a state file holds.
struct Written {
    int joins = -1;
    float elapsed = -1.0f;
};

Written Read(const std::string& text) {
    pugi::xml_document doc;
    doc.load_string(text.c_str());
    const pugi::xml_node root = doc.document_element();
    return {root.attribute("regCg").as_int(-1), root.attribute("regTa").as_float(-1.0f)};
}

// A run whose clock moves faster than its frames, without the help tips.
struct KeptRun {
    KeptRun() : run(1024, 768) {
        run.maxFrames = 4000;
        run.onWait = [this] { run.now += 22; };
        run.Then([] { puzzle->profile->GetSettings()->showTips = false; });
        run.Wait(3);
    }
    std::string PlayerDir() const { return run.GameFolder() + "Игрок/"; }
    void StartAndMoveAPiece() {
        screens::StartTile(run, kTile);
        screens::WaitForFlyIn(run);
        MovePiece(0);
    }
    void MovePiece(std::size_t n) {
        Drag(
            run,
            [n] {
                engine::Point at{};
                EXPECT_TRUE(screens::FreePoint(Board()->grid[n], &at));
                return at;
            },
            [] { return screens::EmptyTable(); });
    }
    void PushFocusLostAndBack() {
        run.Then([] {
            GameRun::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            GameRun::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        });
        run.Wait(2);
    }
    void CloseWindow() {
        run.Then([] {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        });
        run.Wait(20);  // never reached: the close ends the loop
    }
    GameRun run;
};

TEST(KeptPuzzleGame, KeptAsItGoesAndOnClosingAndResumedExactlyOnTheNextStart) {
    std::string keptText;
    Snapshot atClose;
    {
        KeptRun k;
        k.StartAndMoveAPiece();
        k.run.Then([] {
            EXPECT_FALSE(Kept()) << "not before half a minute";
            puzzle->keeper.Finish();
        });
        k.run.Then([&k] { k.run.now += jigsaw::KeptPuzzle::kIntervalMs + 1000; });
        k.run.Wait(3);
        k.run.Then([] { EXPECT_TRUE(Kept()) << "kept half a minute after the move"; });
        k.MovePiece(1);
        screens::ClickPanel(k.run, jigsaw::Tool::GuidePicture);  // the guide picture on: a tool comes back too
        k.run.Wait(40);  // a piece dropped at the table's edge glides back onto it first
        k.run.Then([&] { atClose = Take(*Board()); });
        k.CloseWindow();
        EXPECT_EQ(k.run.Run(), 0);
        EXPECT_EQ(k.run.current, k.run.steps.size() - 1) << "the close ended the loop";
        ASSERT_TRUE(fs::is_regular_file(k.PlayerDir() + "unfinished.state"));
        keptText = testsupport::ReadFile(k.PlayerDir() + "unfinished.state");
        EXPECT_FALSE(fs::exists(k.PlayerDir() + "1.pzl")) << "no numbered save was made";
    }
    KeptRun k;
    testsupport::WriteFile(k.PlayerDir() + "unfinished.state", keptText);
    k.run.Then([] {
        ASSERT_NE(puzzle->windows.Find(jigsaw::WindowKind::ResumeQuestion), nullptr)
            << "the question is open over the menu";
        EXPECT_EQ(Board(), nullptr);
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu);
    });
    k.run.Shot("kept-question");
    k.run.Key(SDLK_RETURN);
    k.run.Wait(2);
    k.run.Then([&] {
        ASSERT_NE(Board(), nullptr);
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Playing);
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::ResumeQuestion), nullptr);
        const Snapshot now = Take(*Board());
        EXPECT_EQ(now.x, atClose.x);
        EXPECT_EQ(now.y, atClose.y);
        EXPECT_EQ(now.quarterTurns, atClose.quarterTurns);
        EXPECT_EQ(now.group, atClose.group);
        EXPECT_EQ(now.pocket, atClose.pocket);
        EXPECT_EQ(now.score, atClose.score);
        EXPECT_NEAR(now.clock, atClose.clock, 0.5f);
        EXPECT_TRUE(Board()->Assembly().GuidePicture()) << "the guide picture is on again";
        EXPECT_TRUE(screens::Pushed(jigsaw::Tool::GuidePicture));
        EXPECT_FALSE(Board()->Assembly().FloatingPicture());
    });
    k.run.Shot("kept-resumed");
    EXPECT_EQ(k.run.Run(), 0);
    EXPECT_EQ(k.run.current, k.run.steps.size());
}

TEST(KeptPuzzleGame, FocusLossKeepsAtOnceAndLeavingOrCompletingRemovesIt) {
    KeptRun k;
    k.StartAndMoveAPiece();
    k.PushFocusLostAndBack();
    k.run.Then([] { EXPECT_TRUE(Kept()) << "written when the window lost focus"; });
    // Leaving through the question (no points yet: at once) is the player's decision.
    k.run.Key(SDLK_ESCAPE);
    k.run.Key(SDLK_RETURN);
    k.run.Wait(2);
    k.run.Then([] {
        EXPECT_EQ(Board(), nullptr);
        EXPECT_FALSE(Kept()) << "left through the question";
    });

    k.StartAndMoveAPiece();
    k.PushFocusLostAndBack();
    k.run.Then([] { EXPECT_TRUE(Kept()); });
    k.run.Do(screens::Assemble(
        [] { return Board()->FragmentsLeft() == 1 || Board()->winRun != jigsaw::GlowRun::NotStarted; }));
    k.run.Do([] { return Board()->scoreSaved; });
    k.run.Then([] { EXPECT_FALSE(Kept()) << "completed"; });
    EXPECT_EQ(k.run.Run(), 0);
    EXPECT_EQ(k.run.current, k.run.steps.size());
}

// Ctrl+Q writes the numbered save a resumed puzzle continues; a kept copy written before (half a
// minute after the last join) must not stay behind it, or the next start offers less than the save.
TEST(KeptPuzzleGame, CtrlQOnAResumedSaveLeavesNoKeptCopyOlderThanTheSave) {
    std::string saveText, keptText;
    {
        KeptRun k;
        screens::StartTile(k.run, kTile);
        screens::WaitForFlyIn(k.run);
        k.run.Do(screens::Assemble([] { return Board()->Stats().joins >= 1; }));
        k.run.Wait(3);
        k.run.Key(SDLK_ESCAPE);
        k.run.Do([] { return puzzle->windows.Find(jigsaw::WindowKind::QuitQuestion) != nullptr; });
        k.run.Key(SDLK_RETURN);
        k.run.Do([] { return puzzle->windows.Find(jigsaw::WindowKind::SaveQuestion) != nullptr; });
        k.run.Key(SDLK_RETURN);
        k.run.Do([] { return Board() == nullptr && puzzle->hasSaves; });
        k.run.Click([] { return screens::At(puzzle->book->SavesTab()); });
        k.run.Wait(10);
        k.run.Click([] { return screens::At(puzzle->playButton); });
        k.run.Do([] { return Board() && puzzle->screenState == jigsaw::ScreenController::Screen::Playing; });
        k.run.Wait(3);
        k.run.Do(screens::Assemble([] { return Board()->Stats().joins >= 2; }));
        k.run.Wait(3);
        k.run.Then([&k] { k.run.now += jigsaw::KeptPuzzle::kIntervalMs + 1000; });
        k.run.Wait(3);
        k.run.Then([] { EXPECT_TRUE(Kept()) << "kept half a minute after the join"; });
        k.run.Wait(40);  // the clock goes on; nothing else changes
        screens::RunToCtrlQ(k.run);
        saveText = testsupport::ReadFile(k.PlayerDir() + "1.pzl");
        keptText = testsupport::ReadFile(k.PlayerDir() + "unfinished.state");
    }
    const Written save = Read(saveText);
    ASSERT_EQ(save.joins, 2) << "the save was written with the second join";
    if (!keptText.empty()) {
        const Written kept = Read(keptText);
        EXPECT_EQ(kept.joins, save.joins);
        EXPECT_GE(kept.elapsed, save.elapsed) << "the kept copy is older than the save";
    }

    KeptRun k;
    testsupport::WriteFile(k.PlayerDir() + "1.pzl", saveText);
    if (!keptText.empty()) testsupport::WriteFile(k.PlayerDir() + "unfinished.state", keptText);
    k.run.Then([&save] {
        if (!puzzle->windows.Find(jigsaw::WindowKind::ResumeQuestion))
            return;  // nothing offered is as good as the save
        ASSERT_NE(puzzle->keptBoard, nullptr);
        EXPECT_EQ(puzzle->keptBoard->Stats().joins, save.joins);
        EXPECT_GE(puzzle->keptBoard->Stats().elapsed, save.elapsed) << "the question offers less than the save";
    });
    EXPECT_EQ(k.run.Run(), 0);
    EXPECT_EQ(k.run.current, k.run.steps.size());
}

TEST(KeptPuzzleGame, NoRemovesItAndADamagedFileIsSetAsideWithAMessage) {
    std::string keptText;
    {
        KeptRun k;
        k.StartAndMoveAPiece();
        k.PushFocusLostAndBack();
        k.CloseWindow();
        k.run.Run();
        keptText = testsupport::ReadFile(k.PlayerDir() + "unfinished.state");
        ASSERT_FALSE(keptText.empty());
    }
    {
        KeptRun k;
        testsupport::WriteFile(k.PlayerDir() + "unfinished.state", keptText);
        k.run.Then([] { ASSERT_NE(puzzle->windows.Find(jigsaw::WindowKind::ResumeQuestion), nullptr); });
        k.run.Key(SDLK_ESCAPE);
        k.run.Wait(2);
        k.run.Then([] {
            EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::ResumeQuestion), nullptr);
            EXPECT_EQ(Board(), nullptr);
            EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu);
            EXPECT_FALSE(Kept()) << "no removes it";
        });
        EXPECT_EQ(k.run.Run(), 0);
        EXPECT_EQ(k.run.current, k.run.steps.size());
    }
    {
        KeptRun k;
        const std::string damaged = keptText.substr(0, keptText.size() / 2);
        testsupport::WriteFile(k.PlayerDir() + "unfinished.state", damaged);
        k.run.Then([&] {
            EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::ResumeQuestion), nullptr);
            EXPECT_EQ(Board(), nullptr);
            EXPECT_FALSE(fs::exists(k.PlayerDir() + "unfinished.state"));
            EXPECT_EQ(testsupport::ReadFile(k.PlayerDir() + "unfinished.state.bad"), damaged)
                << "set aside, not deleted";
            const std::vector<std::string> messages = puzzle->messages.Waiting();
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], Texts().keptPuzzleDamaged);
        });
        // Once the message is read, the menu goes on: a puzzle can be started.
        k.run.Key(SDLK_RETURN);
        k.StartAndMoveAPiece();
        EXPECT_EQ(k.run.Run(), 0);
        EXPECT_EQ(k.run.current, k.run.steps.size());
    }
}

}  // namespace
