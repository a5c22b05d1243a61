// The settings, in-game options, resolution, help and credits windows and the new-puzzle options
// strip, answered through the real input path on the recording device.
#include "game/data/Config.h"
#include "game/data/PlayerRecord.h"
#include "game/data/PictureList.h"
#include "game/screens/menu/CutOptionsStrip.h"
#include "game/screens/play/HelpTip.h"
#include "game/screens/settings/TableColorPicker.h"
#include "game/screens/settings/CreditsWindow.h"
#include "game/screens/settings/InGameSettingsWindow.h"
#include "game/screens/settings/ResolutionWindow.h"
#include "game/screens/settings/MenuSettingsWindow.h"
#include "game/screens/widgets/LabelledCheckBox.h"
#include "engine/core/PackReader.h"
#include "game/screens/SharedAssets.h"
#include "engine/gui/PlainButton.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/Slider.h"
#include "support/HeadlessGame.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The built working folder that holds the shipped interface pack.
const std::string kRun = std::string(TEST_BINARY_DIR) + "/run/";

// No fonts: the windows write nothing, which these tests do not read.
const jigsaw::SharedAssets kNoAssets = [] {
    jigsaw::SharedAssets a;
    a.packFolder = kRun;  // the shipped interface pack's pictures
    return a;
}();

// Forwards its arguments to W's constructor and returns sole ownership, so each window is freed at
// the end of its test or loop pass.
template <class W, class... A>
std::unique_ptr<W> Make(A&&... a) {
    return std::make_unique<W>(std::forward<A>(a)...);
}

struct SettingsWindows : ::testing::Test {
    // Builds a headless game of the given desktop size; the Resolution fixture passes 1920 × 1080.
    explicit SettingsWindows(int w = 1024, int h = 768) : game(w, h) {}
    // A click and a frame with the button up, as a player's clicks always have between them.
    int Click(const engine::Sprite* s) {
        // r is whatever the window's Update answered on the click frame.
        const int r = input.Click(static_cast<int>(s->pos.x), static_cast<int>(s->pos.y));
        input.Frame();
        return r;
    }
    // A drag of a slider's knob to `x`, press and release on separate frames.
    int Drag(engine::SliderWithArrows* s, int x) {
        const int y = static_cast<int>(s->knobY);
        input.Press(static_cast<int>(s->knobX), y);
        int r = input.Frame();
        input.Move(x, y);
        r = r ? r : input.Frame();
        input.Release(x, y);
        const int last = input.Frame();
        input.Frame();  // the button is up again
        return r ? r : last;
    }
    testsupport::HeadlessGame game;
    // Built on *game, so game must stay declared before input for it to be constructed first.
    testsupport::InputDriver input{*game};
    // The record the windows are given by pointer; they write it only on OK.
    jigsaw::PlayerRecord record = jigsaw::NewPlayerRecord(786432, false);
};

TEST_F(SettingsWindows, SettingsChangeCopiesWhileOpenAndTheRecordOnlyOnOk) {
    // One pass cancels and one confirms. Each pass builds a fresh window and resets the volume,
    // while the cursor flag keeps whatever the cancelled pass left, which is its old value.
    for (bool ok : {false, true}) {
        record.musicVolume = 0.2f;
        auto s = Make<jigsaw::MenuSettingsWindow>("", "", "", Resources().checkBox, "", "", kNoAssets, &record);
        input.update = [&] { return s->Update(); };
        // 5 is the slider's answer; the cursor box answers 7 and the fast box 8.
        EXPECT_EQ(Drag(s->musicSlider, static_cast<int>(s->musicSlider->trackX + s->musicSlider->trackLength)), 5);
        EXPECT_GT(s->GetMusicVolume(), 0.9f);
        EXPECT_EQ(record.musicVolume, 0.2f) << "the record changed before OK";
        const bool cursorWas = record.cursor;
        EXPECT_EQ(Click(s->cursorBox), 7);
        EXPECT_NE(s->GetCursorState(), cursorWas);
        EXPECT_EQ(Click(s->fastBox), 8);
        // Enter answers 1 and Esc -1. The record takes the copies only on the Enter pass.
        EXPECT_EQ(input.Tap(ok ? SDLK_RETURN : SDLK_ESCAPE), ok ? 1 : -1);
        EXPECT_EQ(record.musicVolume > 0.9f, ok);
        EXPECT_EQ(record.cursor != cursorWas, ok);
        // Cleared because the lambda holds s by reference, and the window is destroyed at the end
        // of the pass.
        input.update = nullptr;
    }
}

TEST_F(SettingsWindows, ReLayoutAfterAModeChangeReadsNoInput) {
    auto s = Make<jigsaw::MenuSettingsWindow>("", "", "", Resources().checkBox, "", "", kNoAssets, &record);
    int codes = 0;
    // Each frame calls Relayout after Update, as the controller does, so the rebuilt widgets must
    // not answer the same click a second time; codes counts the non-zero answers.
    input.update = [&] {
        // Each frame as the controller does after a change of screen mode: the same click must not count twice.
        const int r = s->Update();
        codes += r != 0;
        s->Relayout();
        return r;
    };
    EXPECT_EQ(Click(s->cursorBox), 7);
    EXPECT_EQ(codes, 1);
    // After the relayout the box still shows the window's cursor state.
    EXPECT_EQ(s->cursorBox->GetState(), s->GetCursorState() ? 1 : 0);
}

TEST_F(SettingsWindows, InGameOptionsColourIsACopyUntilOk) {
    record.color = -1;  // a new player's colour is the fourth swatch's
    auto o = Make<jigsaw::InGameSettingsWindow>(kNoAssets, &record);
    EXPECT_EQ(o->chooser->selected, 3);
    input.update = [&] { return o->Update(); };
    // A swatch answers 8 and changes the window's colour while the record keeps -1.
    EXPECT_EQ(Click(o->chooser->swatches[1]), 8);
    EXPECT_EQ(o->GetColor(), static_cast<std::uint32_t>(Tuning().tableColors[1]));
    EXPECT_EQ(record.color, -1);
    // Cancel answers -1 and writes nothing. The same window still takes the next clicks, and only
    // OK stores swatch 2.
    EXPECT_EQ(Click(o->cancelButton), -1);
    EXPECT_EQ(record.color, -1);
    EXPECT_EQ(Click(o->chooser->swatches[2]), 8);
    EXPECT_EQ(Click(o->okButton), 1);
    EXPECT_EQ(record.color, Tuning().tableColors[2]);
}

TEST_F(SettingsWindows, ColourChooserPicksTheMatchingSwatchOrTheFirst) {
    // A colour in the table selects its index; a colour not in it falls back to swatch 0.
    EXPECT_EQ(jigsaw::TableColorPicker(Tuning().tableColors[2]).selected, 2);
    EXPECT_EQ(jigsaw::TableColorPicker(0x12345678).selected, 0);
}

// In these cases a fixed size is offered only when the desktop is wider than it, so a desktop of
// exactly 1920 × 1080 gets 1024 and 1440 but no 1920.
TEST(ResolutionOffers, FollowTheDesktop) {
    struct Case {
        int w, h;
        bool b1024, b1440, b1920;
    } cases[] = {
        {1024, 768, false, false, false},
        {1440, 900, true, false, false},
        {1920, 1080, true, true, false},
        {2560, 1440, true, true, true},
    };
    for (const Case& c : cases) {
        testsupport::HeadlessGame game(c.w, c.h);
        jigsaw::PlayerRecord record = jigsaw::NewPlayerRecord(0, true);
        auto r = Make<jigsaw::ResolutionWindow>(kNoAssets, &record);
        EXPECT_EQ(r->box1024 != nullptr, c.b1024) << c.w;
        EXPECT_EQ(r->box1440 != nullptr, c.b1440) << c.w;
        EXPECT_EQ(r->box1920 != nullptr, c.b1920) << c.w;
        // The system box's label carries the desktop size as "(WxH)".
        EXPECT_NE(r->boxSystem->text.find("(" + std::to_string(c.w) + "x" + std::to_string(c.h) + ")"),
                  std::string::npos);
        EXPECT_EQ(r->boxSystem->box->GetState(), 1);
        EXPECT_EQ(r->boxFullScreen->box->GetState(), 1);
    }
}

struct Resolution : SettingsWindows {
    // At 1920 × 1080 the 1024 and 1440 boxes both exist, and the tests below use them.
    Resolution() : SettingsWindows(1920, 1080) {}
};

TEST_F(Resolution, TheSystemSizeComesFullScreenAndItsTickIsFree) {
    record.screen = 0;
    record.fullScreen = true;
    auto r = Make<jigsaw::ResolutionWindow>(kNoAssets, &record);
    input.update = [&] { return r->Update(); };
    // The full-screen box answers 3 and flips the window's fullScreen flag each time.
    EXPECT_EQ(Click(r->boxFullScreen->box), 3);  // the desktop's size in a window
    EXPECT_EQ(r->boxFullScreen->box->GetState(), 0);
    EXPECT_FALSE(r->fullScreen);
    EXPECT_EQ(Click(r->boxFullScreen->box), 3);
    EXPECT_EQ(r->boxFullScreen->box->GetState(), 1);
    EXPECT_TRUE(r->fullScreen);
    // Choosing 1440 answers 0 and unticks the system box. Choosing the system size again brings
    // the full-screen tick back on.
    EXPECT_EQ(Click(r->box1440->box), 0);
    EXPECT_EQ(r->box1440->box->GetState(), 1);
    EXPECT_EQ(r->boxSystem->box->GetState(), 0);
    EXPECT_EQ(Click(r->boxFullScreen->box), 3);  // free to change
    EXPECT_FALSE(r->fullScreen);
    EXPECT_EQ(Click(r->boxSystem->box), 0);
    EXPECT_TRUE(r->fullScreen);
    EXPECT_EQ(r->boxFullScreen->box->GetState(), 1);
    EXPECT_EQ(Click(r->okButton), 1) << "back to what it was: nothing to apply";
}

TEST_F(Resolution, AnUnconfirmedModeRevertsOnTheWallClockAndNeverReachesTheRecord) {
    record.screen = 786432;
    auto r = Make<jigsaw::ResolutionWindow>(kNoAssets, &record);
    input.update = [&] { return r->Update(); };
    EXPECT_EQ(Click(r->box1440->box), 0);
    // OK on a new mode answers -15 and opens the countdown; the record still holds the old screen.
    EXPECT_EQ(Click(r->okButton), -15);
    int screen = -1;
    bool full = true;
    ASSERT_TRUE(r->PendingMode(screen, full));
    EXPECT_EQ(screen, 1296000);
    EXPECT_EQ(record.screen, 786432);
    ASSERT_NE(r->apply, nullptr);
    // Without the clock moving, a frame answers 0 and nothing reverts.
    EXPECT_EQ(input.Frame(), 0);
    input.now += 16000;  // frames stood still: the countdown is past anyway
    // The revert also answers -15. No mode is left pending, and the boxes go back to the old
    // selection.
    EXPECT_EQ(input.Frame(), -15);
    EXPECT_FALSE(r->PendingMode(screen, full));
    EXPECT_EQ(record.screen, 786432);
    EXPECT_EQ(r->box1024->box->GetState(), 1);
    EXPECT_EQ(r->box1440->box->GetState(), 0);
}

TEST_F(Resolution, AConfirmedModeReachesTheRecordThenTheScreenCloses) {
    record.screen = 786432;
    auto r = Make<jigsaw::ResolutionWindow>(kNoAssets, &record);
    input.update = [&] { return r->Update(); };
    EXPECT_EQ(Click(r->box1440->box), 0);
    // Enter acts as OK; the record is written only by the countdown's own OK, and the frame after
    // that answers -1.
    EXPECT_EQ(input.Tap(SDLK_RETURN), -15);
    ASSERT_NE(r->apply, nullptr);
    EXPECT_EQ(Click(r->apply->okButton), -15);
    EXPECT_EQ(record.screen, 1296000);
    EXPECT_EQ(input.Frame(), -1);
}

TEST_F(SettingsWindows, HelpTipAnswersOnlyOnceDrawn) {
    // Kinds 0 and 1 ignore Enter until their timer is set past the delay and a frame has drawn
    // them; kind 2 is drawn on its first frame.
    for (int kind : {0, 1, 2}) {
        auto f = Make<jigsaw::HelpTip>(kNoAssets, kind);
        input.update = [&] { return f->Update(); };
        // Render runs after Update on each frame, and it is what makes the tip count as shown.
        input.post = [&] { f->Render(); };
        if (kind != 2) {
            EXPECT_EQ(input.Tap(SDLK_RETURN), 0) << kind;
            EXPECT_FALSE(f->shown);
            f->timer = 3.5f;
        }
        input.Frame();
        EXPECT_TRUE(f->shown) << kind;
        EXPECT_EQ(input.Tap(SDLK_RETURN), 1) << kind;
        input.update = nullptr;
        input.post = nullptr;
    }
}

TEST_F(SettingsWindows, CreditsCloseOnOkOrEnter) {
    auto a = Make<jigsaw::CreditsWindow>(kNoAssets);
    input.update = [&] { return a->Update(); };
    // A click away from the OK button answers 0. Enter and the button each answer 1, and the
    // window stays open to answer again.
    EXPECT_EQ(input.Click(5, 5), 0);
    EXPECT_EQ(input.Tap(SDLK_RETURN), 1);
    EXPECT_EQ(Click(a->okButton), 1);
}

TEST_F(SettingsWindows, OptionsStripStepsWithinItsRangeAndAnswersKeys) {
    auto o = Make<jigsaw::CutOptionsStrip>(kNoAssets);
    input.update = [&] { return o->Update(); };
    // The strip starts at 3 pieces, no distortion and no turning.
    EXPECT_EQ(o->ShortSidePieces(), 3);
    EXPECT_EQ(o->DistortionPercent(), 0);
    EXPECT_FALSE(o->TurningAllowed());
    EXPECT_EQ(Click(o->countSlider->minusButton), 0) << "minus at the minimum changes nothing";
    // A change answers -2; plus at the top and minus at the bottom answer 0.
    EXPECT_EQ(Click(o->countSlider->plusButton), -2);
    EXPECT_EQ(o->ShortSidePieces(), 4);
    // 4 plus kMaxPieces − 4 more clicks reach exactly kMaxPieces.
    for (int i = 0; i < jigsaw::kMaxPieces - 4; ++i) Click(o->countSlider->plusButton);
    EXPECT_EQ(o->ShortSidePieces(), jigsaw::kMaxPieces);
    EXPECT_EQ(Click(o->countSlider->plusButton), 0);
    EXPECT_EQ(Click(o->rotateBox), -2);
    EXPECT_TRUE(o->TurningAllowed());
    // Enter answers 1 and Esc -1, and the strip keeps a height above 0.
    EXPECT_EQ(input.Tap(SDLK_RETURN), 1);
    EXPECT_EQ(input.Tap(SDLK_ESCAPE), -1);
    EXPECT_GT(o->StripHeight(), 0);
}

}  // namespace
