// The saved-puzzles panel: which saves it lists, what each tile shows, and that the trash button
// always deletes the save that is highlighted, through pages, refills and failures.
#include "game/data/Config.h"
#include "game/data/ConfigForTests.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/SavesPanel.h"
#include "game/screens/SharedAssets.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/FourStateButton.h"
#include "support/Fixtures.h"
#include "support/HeadlessGame.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using jigsaw::PictureTile;
using testsupport::InputDriver;

// Builds a one-element save: Min is the piece count along the short side, regCg the joins made, rt
// the rotation flag, and ImgSmAdr the preview's name.
std::string SaveXml(int minPieces, int joins, bool rotation = false, const std::string& preview = "p.png") {
    return "<?xml version=\"1.0\"?>\n<Save ImgAdr=\"full.jpg\" ImgSmAdr=\"" + preview +
           "\" ImgPkAdr=\"DATA/low\" Min=\"" + std::to_string(minPieces) + "\" regCg=\"" + std::to_string(joins) +
           "\" rt=\"" + (rotation ? "true" : "false") + "\"/>\n";
}

class SavePanel : public ::testing::Test {
protected:
    void SetUp() override {
        // The Resources entries point into these strings, so the strings must live as long as the
        // fixture and the panel using them.
        arrowRight = testsupport::WriteStrips(pictures, "right.png", 40, 40, 4);
        arrowLeft = testsupport::WriteStrips(pictures, "left.png", 40, 40, 4);
        trash = testsupport::WriteStrips(pictures, "trash.png", 40, 40, 4);
        EditResources().nextPageButton = arrowRight.data();
        EditResources().previousPageButton = arrowLeft.data();
        EditResources().deleteSaveButton = trash.data();
        // Previews are plain files of the picture folder here: 40 x 30, so m pieces along the
        // short side make trunc(m x 4/3 + 0.5) x m.
        testsupport::WriteStrips(pictures, "p.png", 40, 30, 1);
        // An empty pack name makes previews come from plain files in the working folder.
        chNoPack[0] = 0;
        EditResources().previewPicturesPack = chNoPack;
        // The panel is built only after all the resources it reads have been set.
        panel = std::make_unique<jigsaw::SavesPanel>(testsupport::PlainFiles(), assets);
    }
    void TearDown() override {
        // The panel goes before the config reset, while the resources it was built from still
        // exist.
        panel.reset();
        ResetConfigToDefaults();
    }
    // n saves named 1.pzl ... n.pzl, save k with k joins.
    void MakeSaves(int n) {
        // Min 4 on the 40 x 30 preview gives 5 x 4 = 20 pieces, and save k holds k joins.
        for (int k = 1; k <= n; ++k) Write(std::to_string(k) + ".pzl", SaveXml(4, k));
    }
    void Write(const std::string& name, const std::string& text) { testsupport::WriteFile(saves / name, text); }
    std::string File(int tile) const { return panel->frames.at(static_cast<size_t>(tile))->saveFile; }
    // Clears, fills from the saves folder, then lays out for 1024 x 768, so tile and button
    // positions are valid for clicks; returns the number of saves listed.
    int Refill() {
        panel->Clear();
        const int n = panel->Fill(saves.path().c_str());
        panel->SetPos(1024, 768);
        return n;
    }
    // Where the trash button is, once laid out.
    engine::Point TrashAt() const {
        return {static_cast<int>(panel->trashButton->pos.x), static_cast<int>(panel->trashButton->pos.y)};
    }

    testsupport::HeadlessGame game;
    testsupport::TempDir pictures, saves;
    // Declared after pictures because it uses pictures.path(); members are built in the order they
    // are declared.
    testsupport::ScopedCwd cwd{pictures.path()};
    char chNoPack[1] = {};
    std::string arrowRight, arrowLeft, trash;
    const jigsaw::SharedAssets assets;  // none loaded: tiles and pages draw no figures
    std::unique_ptr<jigsaw::SavesPanel> panel;
};

TEST(SavePercentage, JoinsOfTheJoinsThePuzzleNeedsRoundedAndHeldInRange) {
    struct Case {
        int joins, pieces, percent;
    } cases[] = {
        {12, 48, 26}, {47, 48, 100}, {0, 48, 0},  {1, 2, 100},    {5, 1, 0},
        {5, 0, 0},    {3, -4, 0},    {-3, 10, 0}, {500, 10, 100},
    };
    // The cases fit joins / (pieces - 1) as a percent, rounded and held within 0 to 100: 12 of 47
    // gives 25.5, drawn as 26, and one piece or fewer gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(jigsaw::SavePercent(c.joins, c.pieces), c.percent) << c.joins << " of " << c.pieces;
}

// The expected order 1, 2, 10 follows the numbers in the names, not the writing order (2, 10, 1)
// and not text order, which would put 10.pzl before 2.pzl.
TEST_F(SavePanel, ListsEveryReadableSaveInTheOrderTheyWereMade) {
    Write("2.pzl", SaveXml(4, 3, true));
    Write("10.pzl", SaveXml(5, 34));
    Write("1.pzl", SaveXml(6, 12));
    // Unfinished XML, a wrong extension and a folder named like a save are all left out, leaving
    // 3.
    Write("broken.pzl", "<Save Min=\"4\"");
    Write("notes.txt", SaveXml(4, 1));
    fs::create_directory(fs::path(saves.path()) / "dir.pzl");
    ASSERT_EQ(panel->Fill(saves.path().c_str()), 3);
    ASSERT_EQ(panel->frames.size(), 3u);
    const char* order[] = {"1.pzl", "2.pzl", "10.pzl"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fs::path(File(i)).filename(), order[i]);
    EXPECT_EQ(File(0), saves / "1.pzl");
    // Min 6 gives 8 x 6 = 48 pieces; Min 4 gives 5 x 4 = 20; Min 5 gives 7 x 5 = 35, and 34 joins
    // make 100.
    EXPECT_EQ(panel->frames[0]->info->count, 48);
    EXPECT_EQ(panel->frames[0]->info->percent, 26);  // 12 of 47 joins
    EXPECT_EQ(panel->frames[1]->info->count, 20);
    EXPECT_EQ(panel->frames[1]->info->percent, 16);  // 3 of 19
    EXPECT_TRUE(panel->frames[1]->info->rotation);
    EXPECT_EQ(panel->frames[2]->info->percent, 100);
    EXPECT_EQ(panel->frames[0]->fullName, "full.jpg");
    // The broken file is left alone.
    EXPECT_TRUE(fs::exists(fs::path(saves.path()) / "broken.pzl"));
    EXPECT_TRUE(panel->HasSaves(saves.path().c_str()));
    testsupport::TempDir empty;
    EXPECT_FALSE(panel->HasSaves(empty.path().c_str()));
}

TEST_F(SavePanel, HostileAttributesNeitherReachAFileNorOverflow) {
    // Huge counts and preview names that point outside the folder, or to an absolute path, must
    // leave no preview name and keep counts and percents in range.
    Write("1.pzl", SaveXml(2000000000, 2000000000, false, "../../etc/passwd"));
    Write("2.pzl", SaveXml(-5, -5, false, "/abs.png"));
    ASSERT_EQ(panel->Fill(saves.path().c_str()), 2);
    for (const PictureTile* f : panel->frames) {
        EXPECT_EQ(f->previewName, "");
        EXPECT_GE(f->info->count, 0);
        EXPECT_GE(f->info->percent, 0);
        EXPECT_LE(f->info->percent, 100);
    }
}

TEST_F(SavePanel, NineSavesMakeTwoPagesAndTrashOnTheNinthDeletesExactlyIt) {
    InputDriver drive{*game};
    MakeSaves(9);
    ASSERT_EQ(Refill(), 9);
    EXPECT_FALSE(panel->prevButton->active);
    EXPECT_TRUE(panel->nextButton->active);
    int code = 0;
    // code keeps the last value returned by Update, checked after the clicks.
    drive.update = [&] { return code = panel->Update(); };

    drive.Click(static_cast<int>(panel->nextButton->pos.x), static_cast<int>(panel->nextButton->pos.y));
    EXPECT_EQ(panel->pageIndex, 1);
    EXPECT_EQ(panel->selected, 8);
    EXPECT_TRUE(panel->prevButton->active);
    EXPECT_FALSE(panel->nextButton->active);

    const std::string ninth = File(8);
    const engine::Point at = TrashAt();
    drive.Click(at.x, at.y);
    EXPECT_FALSE(fs::exists(ninth));
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(fs::exists(saves / (std::to_string(k) + ".pzl"))) << k;
    EXPECT_EQ(panel->frames.size(), 8u);
    // With 8 saves left there is only one page, so the highlight moves to the last remaining tile
    // and the page goes back to 0.
    EXPECT_EQ(panel->selected, 7);
    EXPECT_EQ(panel->pageIndex, 0);
    EXPECT_FALSE(panel->nextButton->active);
    EXPECT_EQ(code, 0);
}

TEST_F(SavePanel, ClickingATileHighlightsItAndTrashDeletesThatOne) {
    InputDriver drive{*game};
    MakeSaves(5);
    ASSERT_EQ(Refill(), 5);
    drive.update = [&] { return panel->Update(); };
    const PictureTile* third = panel->frames[2];
    drive.Click(static_cast<int>(third->pos.x), static_cast<int>(third->pos.y));
    EXPECT_EQ(panel->selected, 2);
    const std::string file = File(2);
    const engine::Point at = TrashAt();
    drive.Click(at.x, at.y);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(panel->frames.size(), 4u);
    // Deleting the highlighted third tile moves the highlight to the tile before it.
    EXPECT_EQ(panel->selected, 1);
}

TEST_F(SavePanel, ARefillWithFewerSavesKeepsTheHighlightInsideTheList) {
    InputDriver drive{*game};
    MakeSaves(9);
    ASSERT_EQ(Refill(), 9);
    // The highlight is put on the ninth save, on the second page, before the files vanish.
    panel->selected = 8;
    panel->pageIndex = 1;
    // Another player, or saves removed outside the game: four are left.
    for (int k = 5; k <= 9; ++k) testsupport::RemoveInsideTemp(saves / (std::to_string(k) + ".pzl"));
    ASSERT_EQ(Refill(), 4);
    // The highlight is held to the last of the four remaining tiles, and the page goes back to the
    // first.
    EXPECT_EQ(panel->selected, 3);
    EXPECT_EQ(panel->pageIndex, 0);
    ASSERT_NE(panel->Selected(), nullptr);
    const std::string highlighted = panel->Selected()->saveFile;
    drive.update = [&] { return panel->Update(); };
    const engine::Point at = TrashAt();
    drive.Click(at.x, at.y);
    EXPECT_FALSE(fs::exists(highlighted));
    EXPECT_EQ(panel->frames.size(), 3u);

    // A refill that keeps enough saves keeps the selection and its page.
    panel->selected = 2;
    ASSERT_EQ(Refill(), 3);
    // Three saves still include index 2, so the highlight is kept.
    EXPECT_EQ(panel->selected, 2);
}

TEST_F(SavePanel, DeletingTheFirstKeepsTheFirstSelectedAndTheLastEmptiesThePanel) {
    MakeSaves(2);
    ASSERT_EQ(Refill(), 2);
    const std::string second = File(1);
    // With -1 the highlighted save is deleted; the result is 0 while saves remain and -1 once the
    // last is gone, and Update also returns -1 on an empty panel.
    EXPECT_EQ(panel->DeleteSave(-1), 0);
    EXPECT_EQ(panel->selected, 0);
    EXPECT_EQ(File(0), second);
    EXPECT_EQ(panel->DeleteSave(-1), -1);
    EXPECT_TRUE(panel->frames.empty());
    EXPECT_EQ(panel->Update(), -1);
    EXPECT_EQ(panel->Selected(), nullptr);
    EXPECT_FALSE(fs::exists(second));
}

TEST_F(SavePanel, ASaveThatCannotBeDeletedKeepsItsTileAndSaysSo) {
    MakeSaves(2);
    ASSERT_EQ(Refill(), 2);
    // A folder in its place cannot be unlinked.
    const std::string stuck = saves / "stuck";
    fs::create_directory(stuck);
    panel->frames[1]->saveFile = stuck;
    panel->selected = 1;
    testsupport::DiagCapture log;
    // On failure the result is 0, the tile and the highlight stay as they were, and the failure is
    // logged.
    EXPECT_EQ(panel->DeleteSave(-1), 0);
    EXPECT_EQ(panel->frames.size(), 2u);
    EXPECT_EQ(panel->selected, 1);
    EXPECT_TRUE(fs::exists(stuck));
    EXPECT_TRUE(log.Contains("could not be deleted"));
}

}  // namespace
