// The completion dialog and the resolution notice: where their parts lie, how they answer.
#include "game/data/Config.h"
#include "game/data/ConfigForTests.h"
#include "game/data/PuzzleResult.h"
#include "game/screens/SharedAssets.h"
#include "game/screens/play/CompletionDialog.h"
#include "game/screens/play/ResolutionNotice.h"
#include "game/screens/players/TrophyIcon.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/BitmapFont.h"
#include "support/Fixtures.h"
#include "support/HeadlessGame.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::InputDriver;

// No fonts: these tests read the layout, not the texts.
const jigsaw::SharedAssets kNoAssets;

// The windows read their pictures by the table names; here those name plain test pictures.
class Windows : public ::testing::Test {
protected:
    // Each picture is written at a known size and its name is put in the resource table, so the
    // layout below can be worked out by hand: the 600 x 400 window centred at (512, 384), the 60 x
    // 40 buttons.
    void SetUp() override {
        window = testsupport::WriteStrips(dir, "window.png", 600, 400, 1);
        mini = testsupport::WriteStrips(dir, "mini.png", 400, 200, 1);
        table = testsupport::WriteStrips(dir, "table.png", 300, 200, 1);
        ok = testsupport::WriteStrips(dir, "ok.png", 60, 40, 4);
        cancel = testsupport::WriteStrips(dir, "cancel.png", 60, 40, 4);
        EditResources().standardWindow = window.data();
        EditResources().smallWindow = mini.data();
        EditResources().completionTable = table.data();
        EditResources().okButton = ok.data();
        EditResources().guiPack = "";  // no interface pack: the names are plain files
        EditResources().cancelButton = cancel.data();
    }
    void TearDown() override { ResetConfigToDefaults(); }

    // Only the first levels.size() families get a level; the rest stay as PuzzleResult starts
    // them, and the tests below read a zero as a family with nothing new.
    std::unique_ptr<jigsaw::CompletionDialog> Dialog(const std::vector<int>& levels, int hours = 0, int minutes = 0,
                                                     int seconds = 0) {
        auto* r = new jigsaw::PuzzleResult;
        for (size_t f = 0; f < levels.size(); ++f) r->trophyLevels[f] = levels[f];
        r->hours = hours;
        r->minutes = minutes;
        r->seconds = seconds;
        return std::make_unique<jigsaw::CompletionDialog>(Resources().standardWindow, "", kNoAssets, r, 25, 10, 10, 50);
    }

    testsupport::HeadlessGame game;
    testsupport::TempDir dir;
    std::string window, mini, table, ok, cancel;
};

// One row holds up to four trophies 190 apart: an even count sits at ±95 and ±285, and an odd
// count puts one at the centre and the others at ±190. The fifth and later trophies start a second
// row 65 lower, laid out in the same way.
TEST_F(Windows, TrophiesOfEachCountLieInTheirRows) {
    // Offsets from the dialog's centre (512, 384), in family order.
    const std::vector<std::vector<engine::Point>> expected = {
        {},
        {{0, 105}},
        {{95, 105}, {-95, 105}},
        {{0, 105}, {190, 105}, {-190, 105}},
        {{95, 105}, {-95, 105}, {285, 105}, {-285, 105}},
        {{95, 105}, {-95, 105}, {285, 105}, {-285, 105}, {0, 170}},
        {{95, 105}, {-95, 105}, {285, 105}, {-285, 105}, {190, 170}, {-190, 170}},
        {{95, 105}, {-95, 105}, {285, 105}, {-285, 105}, {190, 170}, {-190, 170}, {0, 170}},
    };
    // Each count from none to seven, every family at level 1.
    for (int n = 0; n <= 7; ++n) {
        SCOPED_TRACE("trophies: " + std::to_string(n));
        auto d = Dialog(std::vector<int>(static_cast<size_t>(n), 1));
        ASSERT_EQ(d->trophies.size(), expected[n].size());
        for (size_t i = 0; i < expected[n].size(); ++i) {
            EXPECT_EQ(d->trophies[i]->pos.x, 512.0f + static_cast<float>(expected[n][i].x)) << i;
            EXPECT_EQ(d->trophies[i]->pos.y, 384.0f + static_cast<float>(expected[n][i].y)) << i;
        }
        // The result table moves up from a quarter to a third of the dialog's height when there
        // are trophies to make room for.
        EXPECT_EQ(d->resultTable->pos.x, 512.0f);
        // 100 is a quarter and 133 a third of the window's 400-pixel height, both measured up from
        // the centre.
        EXPECT_EQ(d->resultTable->pos.y, n == 0 ? 384.0f - 100.0f : 384.0f - 133.0f);
        // OK straddles the bottom edge: three quarters of the button above it.
        EXPECT_EQ(d->okButton->pos.x, 512.0f);
        // 200 is half the window's height and 10 a quarter of the button's 40, so the button's
        // centre sits 10 above the bottom edge.
        EXPECT_EQ(d->okButton->pos.y, 384.0f + 200.0f - 10.0f);
    }
}

// Levels {0, 2, 0, 0, 0, 6, 1} are non-zero in families 1, 5 and 6, so there are three trophies,
// in family order, each tipped with its family's title.
TEST_F(Windows, OnlyFamiliesWithANewLevelGetATrophyWithTheirHeaderAsTip) {
    auto d = Dialog({0, 2, 0, 0, 0, 6, 1});
    ASSERT_EQ(d->trophies.size(), 3u);
    EXPECT_EQ(d->trophies[0]->description, Texts().jigsawMasterTrophyTitle);
    EXPECT_EQ(d->trophies[1]->description, Texts().sageTrophyTitle);
    EXPECT_EQ(d->trophies[2]->description, Texts().lordTrophyTitle);
    for (const jigsaw::TrophyIcon* t : d->trophies) EXPECT_EQ(t->hintMode, jigsaw::TrophyIcon::kTipAtSprite);
}

// Hours appear only from one hour on, and they are not cut to two digits: 100 hours reads
// "100:00:00".
TEST_F(Windows, TimeReadsMinutesAndSecondsUnderAnHourAndHoursFromAnHourOn) {
    struct Case {
        int h, m, s;
        const char* text;
    } cases[] = {
        {0, 5, 7, "05:07"},   {1, 2, 3, "01:02:03"},  {0, 0, 0, "00:00"},
        {0, 59, 59, "59:59"}, {12, 0, 5, "12:00:05"}, {100, 0, 0, "100:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(jigsaw::DialogTimeText(c.h, c.m, c.s), c.text);
}

TEST_F(Windows, DialogConfirmsWithOkOrEnterAndNothingElse) {
    InputDriver drive{*game};
    auto d = Dialog({1});
    int answer = 0;
    // Keeps the last non-zero answer, since a later frame returning 0 would otherwise hide it.
    drive.update = [&] {
        const int r = d->Update();
        if (r != 0) answer = r;
        return r;
    };
    // Esc and a click beside the button do not close it.
    drive.Tap(SDLK_ESCAPE);
    drive.Click(100, 100);
    EXPECT_EQ(answer, 0);
    drive.Tap(SDLK_RETURN);
    EXPECT_EQ(answer, engine::kDialogOk);

    answer = 0;
    d = Dialog({});
    // (512, 574) is OK's centre: 384 + 200 - 10, as worked above.
    drive.Click(512, 574);
    EXPECT_EQ(answer, engine::kDialogOk);
}

// With one trophy it sits at (512, 384 + 105), so the pointer moved here lies on it.
TEST_F(Windows, TrophyTipFadesInWhileHoveredAndSitsOnItsBottomEdge) {
    InputDriver drive{*game};
    auto d = Dialog({3});
    jigsaw::TrophyIcon* t = d->trophies[0];
    t->SetFont(nullptr);  // without a font there is never a tip
    drive.update = [&] { return d->Update(); };
    drive.Move(512, 489);
    drive.Frame();
    EXPECT_FALSE(t->Hovered());

    testsupport::TempDir fonts;
    engine::BitmapFont font(testsupport::PlainFiles(), testsupport::WriteTestFont(fonts, 20).c_str());
    t->SetFont(&font);
    // The timer is zeroed so the fade starts from nothing once a font makes a tip possible.
    t->timer = 0.0f;
    for (int i = 0; i < 10; ++i) drive.Frame();
    EXPECT_TRUE(t->Hovered());
    EXPECT_GT(t->Fade(), 0.0f);
    for (int i = 0; i < 40; ++i) drive.Frame();
    EXPECT_FLOAT_EQ(t->Fade(), 1.0f);
    t->RenderHint();
    // The tip's top is the trophy's bottom edge, cut to a whole pixel, and it is centred under the
    // trophy.
    const float bottom = t->pos.y + t->QuadHeight() / 2.0f;
    EXPECT_EQ(t->tipTop, static_cast<int>(bottom));
    EXPECT_EQ((t->tipLeft + t->tipRight) / 2, 512);

    // Leaving the trophy drops the fade to zero at once, not gradually.
    drive.Move(100, 100);
    drive.Frame();
    EXPECT_FALSE(t->Hovered());
    EXPECT_EQ(t->Fade(), 0.0f);
}

TEST_F(Windows, NoticeAnswersOnlyWithItsButtons) {
    InputDriver drive{*game};
    auto notice = std::make_unique<jigsaw::ResolutionNotice>(kNoAssets, nullptr);
    // The buttons touch at the centre line, a twentieth of the window's height above its bottom.
    EXPECT_EQ(notice->okButton->pos.x, 512.0f - 30.0f);
    EXPECT_EQ(notice->cancelButton->pos.x, 512.0f + 30.0f);
    EXPECT_EQ(notice->okButton->pos.y, 384.0f + 90.0f);
    EXPECT_EQ(notice->cancelButton->pos.y, 384.0f + 90.0f);

    int answer = 0;
    drive.update = [&] {
        const int r = notice->Update();
        if (r != 0) answer = r;
        return r;
    };
    drive.Tap(SDLK_RETURN);
    drive.Tap(SDLK_ESCAPE);
    EXPECT_EQ(answer, 0);
    // (542, 474) is Cancel's centre and answers -1; OK's centre at (482, 474) answers 1.
    drive.Click(542, 474);
    EXPECT_EQ(answer, -1);
    answer = 0;
    drive.Click(482, 474);
    EXPECT_EQ(answer, 1);
}

}  // namespace
