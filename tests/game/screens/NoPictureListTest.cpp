// The menu without pictures to offer: a missing, empty or hollow picture list. Saves name their
// own picture and are resumed all the same; what needs a picture of the list does nothing; a
// damaged save is refused with a message and kept. And the play panel's calls before any panel.
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/data/PictureList.h"
#include "game/screens/GameCallbacks.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/menu/Book.h"
#include "game/screens/menu/SavesPanel.h"
#include "game/screens/play/ToolPanel.h"
#include "GameRun.h"
#include "PlayScript.h"
#include "engine/gui/ActionButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using screens::At;
using screens::Board;
using screens::GameRun;

// A save of a shipped picture with every piece where the cut lays it: it loads as it is.
std::string Save(const std::string& extra = "") {
    return "<?xml version=\"1.0\"?>\n<Save ImgAdr=\"nature_aitzgorri.jpg\" ImgSmAdr=\"nature_aitzgorri.jpg\" "
           "ImgPkAdr=\"DATA/low\" Min=\"3\" regRes=\"786432\" " +
           extra + "/>\n";
}

// The built working folder with `list` as its picture list (none when empty).
struct ListFolder {
    explicit ListFolder(const std::string& list) {
        testsupport::RemoveInsideTemp(folder / "pzls.xml");
        if (!list.empty()) testsupport::WriteFile(folder / "pzls.xml", list);
    }
    screens::LinkedWorkFolder folder{false};
};

engine::Point SavesTab() { return At(puzzle->book->SavesTab()); }

class NoPictureList : public ::testing::TestWithParam<const char*> {};

// Enter and the play button on the saves tab resume a save whatever the list holds.
TEST_P(NoPictureList, SavesAreResumedAndTheCutOptionsStayShut) {
    ListFolder work(GetParam());
    GameRun run(1024, 768, work.folder.path());
    testsupport::WriteFile(run.GameFolder() + "Игрок/1.pzl", Save());
    run.Wait(3);
    run.Then([] {
        EXPECT_EQ(puzzle->CurrentGroup() ? puzzle->CurrentGroup()->frames.size() : 0u, 0u) << "no picture to offer";
        EXPECT_TRUE(puzzle->hasSaves);
    });
    // The cut options need a picture of the list: nothing opens, on a category or without one.
    run.Click([] { return At(puzzle->cutButton); });
    run.Then([] {
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu);
        EXPECT_EQ(puzzle->cutOptions, nullptr);
        EXPECT_EQ(Board(), nullptr);
    });
    run.Key(SDLK_RETURN);
    run.Then([] { EXPECT_EQ(Board(), nullptr) << "Enter has no picture to start"; });
    run.Click(SavesTab);
    run.Then([] { EXPECT_EQ(puzzle->page, jigsaw::kSavesTab); });
    run.Shot(std::string("no-list-saves-tab_") + (*GetParam() ? "empty" : "missing"));
    run.Key(SDLK_RETURN);
    run.Then([] {
        ASSERT_NE(Board(), nullptr) << "Enter resumes the save";
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Playing);
        EXPECT_NE(puzzle->playPanel, nullptr);
    });
    run.Wait(5);
    // Back to the menu with nothing joined, then the play button.
    run.Key(SDLK_ESCAPE);
    run.Key(SDLK_RETURN);
    run.Then([] {
        EXPECT_EQ(Board(), nullptr);
        ASSERT_TRUE(puzzle->hasSaves) << "the save is still there";
        puzzle->SelectTab(jigsaw::kSavesTab);
    });
    run.Click([] { return At(puzzle->playButton); });
    run.Then([] {
        ASSERT_NE(Board(), nullptr) << "the play button resumes the save";
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Playing);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size()) << "the script did not finish in " << run.frames << " frames";
}

INSTANTIATE_TEST_SUITE_P(Screens, NoPictureList,
                         ::testing::Values("", "<pictures/>", "<pictures><category/></pictures>"),
                         [](const auto& info) {
                             const std::string list = info.param;
                             return list.empty() ? "Missing" : list == "<pictures/>" ? "Empty" : "HollowCategory";
                         });

// A save the panel can list but the board cannot load: the board is dropped, the file kept and
// the player told.
TEST(NoPictureListDamagedSave, IsRefusedKeptAndTold) {
    GameRun run(1024, 768);
    const std::string file = run.GameFolder() + "Игрок/1.pzl";
    testsupport::WriteFile(file, Save("cstr=\"2147483647\""));
    run.Wait(3);
    run.Then([] { ASSERT_TRUE(puzzle->hasSaves) << "the panel lists it"; });
    run.Click(SavesTab);
    run.Key(SDLK_RETURN);
    run.Then([&] {
        EXPECT_EQ(Board(), nullptr);
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu);
        EXPECT_EQ(puzzle->page, jigsaw::kSavesTab);
        EXPECT_TRUE(fs::exists(file));
        const std::vector<std::string> messages = puzzle->messages.Waiting();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], Texts().saveDamaged);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

// The board and the controller tell the play panel about tools that end; with no panel yet (the
// menu, the cut options' preview board) they tell nobody.
TEST(PlayPanelCalls, WithNoPanelYetChangeNothing) {
    GameRun run(1024, 768);
    auto callAll = [] {
        ASSERT_EQ(puzzle->playPanel, nullptr);
        for (int n = 0; n <= 9; ++n) puzzle->ReleaseToolButton(static_cast<jigsaw::Tool>(n));
        jigsaw::ReleaseEdgeOnlyButton();
        if (Board() && Board()->hooks.frameComplete) Board()->hooks.frameComplete();
        EXPECT_EQ(puzzle->playPanel, nullptr);
    };
    run.Wait(3);
    run.Then(callAll);
    run.Click([] { return At(puzzle->cutButton); });
    run.Then([&] {
        ASSERT_NE(Board(), nullptr) << "the preview board";
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::CutOptions);
        callAll();
    });
    run.Wait(3);
    run.Then([] { EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::CutOptions); });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

}  // namespace
