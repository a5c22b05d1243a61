// Trays beside a table of a few hundred pieces and of 2,120, on the real loop with SDL events, in
// both languages: the edge pieces and a folded tray docked at the right, the sort menu, the colour
// sort's trays chosen from it, three docked trays and a floating one, a folded one, a name typed
// in Cyrillic over a title; and the docks clear of the play panel, the score plate and the
// pocket's button at two window sizes. Pictures to look at.
#include "GameRun.h"
#include "PlayScript.h"

#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/play/ToolPanel.h"
#include "game/board/Pocket.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    run.Then([] {
        const jigsaw::SortMenu& menu = Board()->SortChoices();
        EXPECT_TRUE(menu.IsOpen());
        const engine::ActionButton* sort = puzzle->playPanel->GetButton(jigsaw::Tool::Sort);
        const float bottom = static_cast<float>(menu.EntryMiddle(jigsaw::SortMenu::kEntries - 1).y) +
                             jigsaw::SortMenu::kEntryHeight / 2.0f;
        EXPECT_LT(bottom, sort->TipTop()) << "the last entry clear of the sort button's tip";
        EXPECT_TRUE(menu.Enabled(static_cast<int>(jigsaw::SortCommand::Back)));
    });
    run.Shot("trays-menu-" + tag);
    run.Click([] { return Board()->SortChoices().EntryMiddle(static_cast<int>(jigsaw::SortCommand::Back)); });
    run.Then([] {
        EXPECT_EQ(Board()->PieceTrays().Count(), 2) << "the player's own trays stay";
        EXPECT_FALSE(Board()->grid[0]->inTray);
    });

    screens::ClickPanel(run, jigsaw::Tool::Sort);
    run.Then([] {
        EXPECT_FALSE(Board()->SortChoices().Enabled(static_cast<int>(jigsaw::SortCommand::Back)))
            << "greyed: nothing left to take back";
    });
    run.Wait(1);
    run.Shot("trays-menu-nothing-to-undo-" + tag);
    run.Click([] { return Board()->SortChoices().EntryMiddle(static_cast<int>(jigsaw::SortCommand::Back)); });
    run.Then([] { EXPECT_EQ(Board()->PieceTrays().Count(), 2) << "and does nothing"; });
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

using jigsaw::TrayPanels;
using Dock = jigsaw::TrayPlace::Dock;

engine::Point Middle(const TrayPanels::Rect& r) {
    return {static_cast<int>(r.x + r.w / 2.0f), static_cast<int>(r.y + r.h / 2.0f)};
}

// No docked tray lies under the play panel, the score plate or the pocket's button.
void ExpectDocksClear(const char* when) {
    const jigsaw::ToolPanel* panel = puzzle->playPanel;
    const float pw = static_cast<float>(panel->imageSize.x) * panel->scale.x;
    const float ph = static_cast<float>(panel->imageSize.y) * panel->scale.y;
    const engine::Sprite* plate = Board()->scorePanel;
    const float mid = static_cast<float>(puzzle->width) / 2.0f;
    const engine::FourStateButton* pocket = Board()->pocket->button;
    const TrayPanels::Rect covered[] = {
        {panel->pos.x - pw / 2.0f, panel->pos.y - ph / 2.0f, pw, static_cast<float>(puzzle->height)},
        {mid - static_cast<float>(plate->imageSize.x) / 2.0f, 0.0f, static_cast<float>(plate->imageSize.x),
         static_cast<float>(plate->imageSize.y)},
        {0.0f, 0.0f, static_cast<float>(pocket->GetW()), static_cast<float>(pocket->GetHeight())},
    };
    const jigsaw::Trays& trays = Board()->PieceTrays();
    int docked = 0;
    for (int t = 0; t < trays.Count(); ++t) {
        if (trays[t].place.dock == Dock::Floating) continue;
        ++docked;
        const TrayPanels::Rect r = Board()->Panels().PanelOf(t);
        EXPECT_GT(r.h, 0.0f) << when << ": tray " << t;
        for (const TrayPanels::Rect& c : covered) {
            // A hundredth of a pixel for the sums of shares.
            constexpr float e = 0.01f;
            const bool overlaps =
                r.x + e < c.x + c.w && c.x + e < r.x + r.w && r.y + e < c.y + c.h && c.y + e < r.y + r.h;
            EXPECT_FALSE(overlaps) << when << ": tray " << t << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h
                                   << " under " << c.x << "," << c.y << " " << c.w << "x" << c.h;
        }
    }
    EXPECT_GT(docked, 0) << when;
}

// Typed as an input method sends text, with no key of the table's.
void TypeText(GameRun& run, const std::string& text) {
    run.Then([text] {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        SDL_strlcpy(t.text.text, text.c_str(), sizeof t.text.text);
        SDL_PushEvent(&t);
    });
    run.Wait(1);
}

void BigTableTraysIn(jigsaw::Language language, const std::string& tag, const char* typedName) {
    GameRun run(1024, 768);
    run.maxFrames = 3000;
    // Each frame draws two thousand pieces in software: the clock runs ahead of the frames.
    run.onWait = [&run] { run.now += 40; };
    run.Then([language] {
        puzzle->profile->GetSettings()->showTips = false;
        SetLanguage(language);
    });
    // The first category's second picture is 4:3: 40 pieces along its short side make 40 x 53.
    screens::StartTile(run, 1, 40);
    screens::WaitForFlyIn(run);
    run.Then([] {
        ASSERT_EQ(Board()->grid.size(), 2120u);
        jigsaw::Board* b = Board();
        jigsaw::Trays& trays = b->PieceTrays();
        EXPECT_GT(b->EdgesToTray(), 150);
        for (int t = 1; t < 4; ++t) {
            b->MakeTray();
            for (int n = 0; n < 40; ++n) b->PutInTray(t, b->grid[static_cast<std::size_t>(500 * t + 7 * n)]);
        }
        trays[1].place.dock = Dock::Left;
        trays[1].place.w = 0.2f;
        trays[2].place.dock = Dock::Bottom;
        trays[2].place.h = 0.22f;
        trays[3].place = {Dock::Floating, 0.35f, 0.3f, 0.3f, 0.35f};
        trays[3].zoom = 1.5f;
        // A name longer than its title bar: shortened there, whole in the tray.
        trays[3].name = "Sky, clouds and the blue of the lake: every light piece";
    });
    run.Wait(2);
    run.Then([] { ExpectDocksClear("three docked and one floating"); });
    run.Shot("trays-big-table-" + tag);

    // The floating one folded by its mark.
    run.Click([] { return Middle(Board()->Panels().FoldMarkOf(3)); });
    run.Then([] { EXPECT_TRUE(Board()->PieceTrays()[3].folded); });
    run.Wait(1);
    run.Shot("trays-folded-" + tag);

    // Renamed by the pencil: Esc drops the typed name and leaves the puzzle where it is.
    run.Click([] { return Middle(Board()->Panels().PencilMarkOf(1)); });
    run.Then([] { ASSERT_EQ(Board()->Panels().RenamingTray(), 1); });
    for (int i = 0; i < 8; ++i) run.Key(SDLK_BACKSPACE);
    TypeText(run, typedName);
    run.Wait(2);
    run.Shot("trays-renaming-" + tag);
    run.Then([] { GameRun::PushMotion(500, 300); });
    run.Key(SDLK_ESCAPE);
    run.Then([] {
        ASSERT_NE(Board(), nullptr) << "Esc left the puzzle";
        EXPECT_FALSE(Board()->Panels().Renaming());
        EXPECT_EQ(Board()->PieceTrays()[1].name, std::string(Texts().trayName) + " 2");
    });
    run.Click([] { return Middle(Board()->Panels().PencilMarkOf(1)); });
    for (int i = 0; i < 8; ++i) run.Key(SDLK_BACKSPACE);
    TypeText(run, typedName);
    run.Key(SDLK_RETURN);
    run.Then([typedName] { EXPECT_EQ(Board()->PieceTrays()[1].name, typedName); });
    screens::RunToCtrlQ(run);
}

TEST(TraysShot, RussianTraysOnABigTable) { BigTableTraysIn(jigsaw::Language::Russian, "ru", "Жёлтое небо"); }

TEST(TraysShot, EnglishTraysOnABigTable) { BigTableTraysIn(jigsaw::Language::English, "en", "Жёлтое небо"); }

TEST(TraysShot, DockedTraysKeepClearOfThePanelsAtTwoWindowSizes) {
    for (const engine::Point size : {engine::Point(1024, 768), engine::Point(1920, 1080)}) {
        GameRun run(size.x, size.y);
        run.maxFrames = 1500;
        run.onWait = [&run] { run.now += 40; };
        run.Then([] { puzzle->profile->GetSettings()->showTips = false; });
        screens::StartTile(run, 0, 15);
        screens::WaitForFlyIn(run);
        run.Then([] {
            jigsaw::Board* b = Board();
            jigsaw::Trays& trays = b->PieceTrays();
            b->EdgesToTray();
            const Dock docks[] = {Dock::Right, Dock::Right, Dock::Left, Dock::Top, Dock::Bottom, Dock::Right};
            for (int t = 1; t < 6; ++t) b->MakeTray();
            for (int t = 0; t < 6; ++t) trays[t].place.dock = docks[t];
            trays[1].folded = true;
        });
        run.Wait(2);
        const std::string when = std::to_string(size.x) + "x" + std::to_string(size.y);
        run.Then([when] { ExpectDocksClear(when.c_str()); });
        run.Shot("trays-docks-" + when);
        screens::RunToCtrlQ(run);
    }
}

TEST(TraysShot, RussianTrays) { TraysIn(jigsaw::Language::Russian, "ru"); }

TEST(TraysShot, EnglishTrays) { TraysIn(jigsaw::Language::English, "en"); }

}  // namespace
