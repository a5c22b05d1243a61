// Trays beside a table of a few hundred pieces, on the real loop with SDL events, in both
// languages: the edge pieces and a folded tray docked at the right, the sort menu, and the
// colour sort's trays chosen from it; pictures to look at.
#include "GameRun.h"
#include "PlayScript.h"

#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/play/ToolPanel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using screens::Board;
using screens::GameRun;

void TraysIn(jigsaw::Language language, const std::string& tag) {
    GameRun run(1024, 768);
    run.maxFrames = 1500;
    run.onWait = [&run] { run.now += 40; };
    run.Then([language] {
        puzzle->profile->GetSettings()->showTips = false;
        SetLanguage(language);
    });
    // 15 along the short side of the first tile's 16:10 picture: 24 x 15 pieces.
    screens::StartTile(run, 0, 15);
    screens::WaitForFlyIn(run);
    run.Then([] {
        ASSERT_EQ(Board()->grid.size(), 360u);
        EXPECT_GT(Board()->EdgesToTray(), 60);
        const int mine = Board()->MakeTray();
        for (int n = 100; n < 110; ++n) Board()->PutInTray(mine, Board()->grid[static_cast<std::size_t>(n)]);
        Board()->MakeTray();
        Board()->PieceTrays()[2].folded = true;
    });
    run.Wait(2);
    run.Shot("trays-docked-" + tag);

    // The sort button opens the menu; its "Back to the table" takes the edges out again.
    screens::ClickPanel(run, jigsaw::Tool::Sort);
    run.Wait(1);
    run.Then([] { EXPECT_TRUE(Board()->SortChoices().IsOpen()); });
    run.Shot("trays-menu-" + tag);
    run.Click([] { return Board()->SortChoices().EntryMiddle(static_cast<int>(jigsaw::SortCommand::Back)); });
    run.Then([] {
        EXPECT_EQ(Board()->PieceTrays().Count(), 2) << "the player's own trays stay";
        EXPECT_FALSE(Board()->grid[0]->inTray);
    });

    screens::ClickPanel(run, jigsaw::Tool::Sort);
    run.Click([] { return Board()->SortChoices().EntryMiddle(static_cast<int>(jigsaw::SortCommand::Colours4)); });
    run.Then([] {
        const jigsaw::Trays& trays = Board()->PieceTrays();
        ASSERT_EQ(trays.Count(), 6);
        std::size_t sorted = 0;
        for (int t = 2; t < 6; ++t) {
            EXPECT_FALSE(trays[t].pieces.empty());
            EXPECT_FALSE(trays[t].name.empty()) << "named after its colour";
            sorted += trays[t].pieces.size();
        }
        EXPECT_EQ(sorted, 350u) << "every loose piece on the table";
    });
    run.Wait(2);
    run.Shot("trays-colours-" + tag);
    screens::RunToCtrlQ(run);
}

TEST(TraysShot, RussianTrays) { TraysIn(jigsaw::Language::Russian, "ru"); }

TEST(TraysShot, EnglishTrays) { TraysIn(jigsaw::Language::English, "en"); }

}  // namespace
