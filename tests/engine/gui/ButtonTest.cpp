// Buttons, check boxes and the cursor, driven through SDL events and the game's own pump.
#include "engine/gui/BitmapFont.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/PlainButton.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/GameCursor.h"
#include "engine/platform/MainWindow.h"
#include "support/Fixtures.h"
#include "support/HeadlessGame.h"
#include "support/InputDriver.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::InputDriver;

// The strip a quad draw shows: its top-left texture coordinate in quarters.
int StripOf(const engine::RecordingDevice::Call& c) { return static_cast<int>(std::lround(c.vertices[0].u * 4.0f)); }

// A screen-space bounding box of a draw.
struct Box {
    float x0, y0, x1, y1;
};
// Taking the minimum and maximum over all vertices gives the box whatever order the corners come
// in.
Box BoxOf(const engine::RecordingDevice::Call& c) {
    Box b{c.vertices[0].x, c.vertices[0].y, c.vertices[0].x, c.vertices[0].y};
    for (const auto& v : c.vertices) {
        b.x0 = std::min(b.x0, v.x);
        b.y0 = std::min(b.y0, v.y);
        b.x1 = std::max(b.x1, v.x);
        b.y1 = std::max(b.y1, v.y);
    }
    return b;
}

class Buttons : public ::testing::Test {
protected:
    testsupport::HeadlessGame game;
    // drive is declared after game, so it is built from a game that already exists.
    InputDriver drive{*game};
    // dir is declared before map4, whose initializer writes the strip picture into it.
    testsupport::TempDir dir;
    // Four strips of 40 x 40: the button's hit box is (180, 80)-(220, 120) at (200, 100).
    std::string map4 = testsupport::WriteStrips(dir, "map4.png", 40, 40, 4);
};

TEST_F(Buttons, FourStripClickNeedsPressAndReleaseInside) {
    struct Step {
        engine::Point at;
        enum { MOVE, PRESS, RELEASE } what;
    };
    // in and in2 lie inside the hit box (180, 80)-(220, 120); out, at x 260, lies to its right.
    const engine::Point in{200, 100}, in2{210, 110}, out{260, 100};
    struct Case {
        const char* name;
        bool active;
        int button;
        std::vector<Step> steps;
        int clicks;
        // In these cases, strip 0 shows with the pointer away, 1 with it over the button, 2 while
        // pressed over it, and 3 when the button is inactive.
        std::vector<int> strips;  // shown after each step's frame
    } cases[] = {
        {"inside to inside",
         true,
         SDL_BUTTON_LEFT,
         {{in, Step::MOVE}, {in, Step::PRESS}, {in2, Step::MOVE}, {in2, Step::RELEASE}, {in2, Step::MOVE}},
         1,
         {1, 2, 2, 2, 1}},
        {"pressed inside, released outside",
         true,
         SDL_BUTTON_LEFT,
         {{in, Step::MOVE}, {in, Step::PRESS}, {out, Step::MOVE}, {out, Step::RELEASE}, {out, Step::MOVE}},
         0,
         {1, 2, 0, 0, 0}},
        {"pressed outside, released inside",
         true,
         SDL_BUTTON_LEFT,
         {{out, Step::MOVE}, {out, Step::PRESS}, {in, Step::MOVE}, {in, Step::RELEASE}, {in, Step::MOVE}},
         0,
         {0, 0, 1, 1, 1}},
        {"leaving and coming back while held",
         true,
         SDL_BUTTON_LEFT,
         {{in, Step::PRESS}, {out, Step::MOVE}, {in, Step::MOVE}, {in, Step::RELEASE}},
         0,
         {2, 0, 1, 1}},
        {"inactive still clicks",
         false,
         SDL_BUTTON_LEFT,
         {{in, Step::MOVE}, {in, Step::PRESS}, {in, Step::RELEASE}, {in, Step::MOVE}},
         1,
         {3, 3, 3, 3}},
        {"right button ignored",
         true,
         SDL_BUTTON_RIGHT,
         {{in, Step::MOVE}, {in, Step::PRESS}, {in, Step::RELEASE}, {in, Step::MOVE}},
         0,
         {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::FourStateButton button(testsupport::PlainFiles(), map4.c_str());
        button.SetPos(200, 100);
        button.Activate(c.active);
        drive.update = [&] { return button.Update(); };
        drive.render = [&] { button.Render(); };
        // Each case starts with a frame with the pointer at (0, 0), away from the button.
        drive.Move(0, 0);
        drive.Frame();
        int clicks = 0;
        std::vector<int> strips;
        for (const Step& s : c.steps) {
            drive.Move(s.at.x, s.at.y);
            if (s.what == Step::PRESS) drive.Press(s.at.x, s.at.y, c.button);
            if (s.what == Step::RELEASE) drive.Release(s.at.x, s.at.y, c.button);
            // Frame returns what update returned, which is the button's click result.
            clicks += drive.Frame();
            // The button's draw is the last device call of the frame, and its first u gives the
            // strip.
            strips.push_back(StripOf(game.Device().calls.back()));
        }
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(strips, c.strips);
    }
}

TEST_F(Buttons, FourStripDrawsOneStripAtAQuarterOfThePicture) {
    engine::FourStateButton button(testsupport::PlainFiles(), map4.c_str());
    button.SetPos(200, 100);
    // The size is that of one 40 x 40 strip, not of the 160-wide picture.
    EXPECT_EQ(button.GetW(), 40);
    EXPECT_EQ(button.GetHeight(), 40);
    for (int state = 0; state < 4; ++state) {
        button.SetState(state);
        button.Render();
        const auto& call = game.Device().calls.back();
        const Box b = BoxOf(call);
        // The strip is centred on the position: 200 +/- 20 across and 100 +/- 20 down.
        EXPECT_FLOAT_EQ(b.x0, 180);
        EXPECT_FLOAT_EQ(b.x1, 220);
        EXPECT_FLOAT_EQ(b.y0, 80);
        EXPECT_FLOAT_EQ(b.y1, 120);
        float u0 = 1, u1 = 0;
        for (const auto& v : call.vertices) {
            u0 = std::min(u0, v.u);
            u1 = std::max(u1, v.u);
        }
        // Strip n covers u from n / 4 to n / 4 + 0.25 of the picture.
        EXPECT_FLOAT_EQ(u0, state / 4.0f);
        EXPECT_FLOAT_EQ(u1, state / 4.0f + 0.25f);
    }
    button.SetSize(2.0f);
    button.Render();
    const Box b = BoxOf(game.Device().calls.back());
    EXPECT_FLOAT_EQ(b.x1 - b.x0, 80) << "SetSize scales one strip, not the whole picture";
}

TEST_F(Buttons, PlainButtonAnswersOnThePress) {
    engine::PlainButton button(testsupport::PlainFiles(),
                               testsupport::WriteStrips(dir, "plain.png", 60, 30, 1).c_str());
    button.SetPos(300, 200);  // hit box (270, 185)-(330, 215)
    drive.update = [&] { return button.Update(); };
    struct Case {
        const char* name;
        engine::Point at;
        int button, clicks;
        // In these cases, the press frame gives 1 for a left press, 2 for a right press and 3 for
        // a double left click, and the release frame gives 0.
        int pressFrame, releaseFrame;
    } cases[] = {
        {"left", {300, 200}, SDL_BUTTON_LEFT, 1, 1, 0},        {"right", {320, 210}, SDL_BUTTON_RIGHT, 1, 2, 0},
        {"double", {280, 190}, SDL_BUTTON_LEFT, 2, 3, 0},      {"left outside", {331, 200}, SDL_BUTTON_LEFT, 1, 0, 0},
        {"on the edge", {270, 200}, SDL_BUTTON_LEFT, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drive.Move(c.at.x, c.at.y);
        // Press is given the click count, so "double" sends a press with a count of 2.
        drive.Press(c.at.x, c.at.y, c.button, c.clicks);
        EXPECT_EQ(drive.Frame(), c.pressFrame);
        drive.Release(c.at.x, c.at.y, c.button);
        EXPECT_EQ(drive.Frame(), c.releaseFrame);
    }
    button.SetSize(2.0f);  // hit box (240, 170)-(360, 230)
    drive.Move(350, 225);
    drive.Press(350, 225);
    EXPECT_EQ(drive.Frame(), 1) << "the hit box grows with the scale";
    drive.Release(350, 225);
    drive.Frame();
}

// A fast click or tap can put its press and its release into the queue between two frames; the
// pump must still let a frame see the button or key held.
TEST_F(Buttons, PressAndReleaseQueuedTogetherAreBothSeen) {
    engine::FourStateButton button(testsupport::PlainFiles(), map4.c_str());
    button.SetPos(200, 100);
    const int vkA = engine::VirtualKeyOf(SDLK_a);
    int clicks = 0, framesKeyHeld = 0;
    // update counts the frames in which key a reads as held.
    drive.update = [&] {
        if (game->GetInput()->Key(vkA) > 0) ++framesKeyHeld;
        return button.Update();
    };
    struct Case {
        const char* name;
        int pairs;  // press-release pairs queued before one frame
    } cases[] = {{"one click", 1}, {"two clicks", 2}, {"three clicks", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        framesKeyHeld = 0;
        drive.Move(200, 100);
        // Every pair is queued before any frame runs.
        for (int i = 0; i < c.pairs; ++i) {
            drive.Press(200, 100, SDL_BUTTON_LEFT);
            drive.Release(200, 100, SDL_BUTTON_LEFT);
            drive.KeyDown(SDLK_a, "a");
            drive.KeyUp(SDLK_a);
        }
        // Four frames per pair plus two gives the pump enough frames to deliver each queued press
        // and release.
        for (int frame = 0; frame < 4 * c.pairs + 2; ++frame) clicks += drive.Frame();
        EXPECT_EQ(clicks, c.pairs);
        // Each queued press shows as held for exactly one frame.
        EXPECT_EQ(framesKeyHeld, c.pairs);
        EXPECT_EQ(game->GetInput()->Key(vkA), 0) << "the last release arrived";
        EXPECT_EQ(game->GetInput()->LeftButton(), 0);
    }
}

TEST_F(Buttons, CheckBoxHitsInsideItsRadius) {
    // A 40-pixel-high picture: radius 20, strictly inside.
    engine::CheckBox box(testsupport::PlainFiles(), testsupport::WriteStrips(dir, "check.png", 40, 40, 2).c_str());
    box.SetPos(300, 300);
    drive.update = [&] { return box.Update(); };
    struct Case {
        engine::Point offset;
        int toggles;
    } cases[] = {{{19, 0}, 1}, {{20, 0}, 0}, {{0, -19}, 1}, {{-14, 14}, 1}, {{15, 14}, 0}};
    int checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        EXPECT_EQ(drive.Click(300 + c.offset.x, 300 + c.offset.y), c.toggles);
        // XOR keeps the expected checked state, since each hit toggles it.
        checked ^= c.toggles;
        EXPECT_EQ(box.GetState(), checked);
    }
}

TEST_F(Buttons, CheckBoxDrawsBoxAndMark) {
    engine::CheckBox box(testsupport::PlainFiles(), testsupport::WriteStrips(dir, "check.png", 40, 40, 2).c_str());
    box.SetPos(300, 300);
    struct Case {
        bool showBox;
        int checked;
        std::vector<int> halves;  // 0 the box, 2 the mark (in quarters of the picture)
    } cases[] = {{true, 0, {0}}, {true, 1, {0, 2}}, {false, 0, {0}}, {false, 1, {2}}};
    for (const Case& c : cases) {
        box.showBox = c.showBox;
        box.checked = c.checked;
        const size_t at = game.Device().calls.size();
        box.Render();
        std::vector<int> halves;
        for (size_t i = at; i < game.Device().calls.size(); ++i) {
            halves.push_back(StripOf(game.Device().calls[i]));
            const Box b = BoxOf(game.Device().calls[i]);
            // Each strip is 40 wide and centred on x = 300.
            EXPECT_FLOAT_EQ(b.x0, 280);
            EXPECT_FLOAT_EQ(b.x1, 320) << "half the picture wide";
        }
        EXPECT_EQ(halves, c.halves) << c.showBox << " " << c.checked;
    }
}

int gSimple = 0;
void Simple() { ++gSimple; }
void* gArg = nullptr;
void WithArg(void* a) { gArg = a; }
int gValue = 0;
// The button passes itself as the argument, so its userValue can be read back.
void WithButton(void* b) { gValue = static_cast<engine::ActionButton*>(b)->userValue; }

TEST_F(Buttons, ActionButtonCallsItsFunctionOnClick) {
    int target = 0;
    // Three constructor forms: a plain function, a function with a pointer argument, and a
    // function with a value that the button keeps as userValue.
    engine::ActionButton simple(testsupport::PlainFiles(), map4.c_str(), Simple),
        withArg(testsupport::PlainFiles(), map4.c_str(), WithArg, &target),
        withButton(testsupport::PlainFiles(), map4.c_str(), WithButton, 7);
    simple.SetPos(100, 100);
    withArg.SetPos(200, 100);
    withButton.SetPos(300, 100);
    // The buttons are 100 apart and 40 wide, so a click hits only one of them and the sum is that
    // button's result.
    drive.update = [&] { return simple.Update() + withArg.Update() + withButton.Update(); };
    gSimple = 0;
    EXPECT_EQ(drive.Click(100, 100), 1);
    EXPECT_EQ(gSimple, 1);
    EXPECT_EQ(drive.Click(200, 100), 1);
    EXPECT_EQ(gArg, &target);
    EXPECT_EQ(drive.Click(300, 100), 1);
    EXPECT_EQ(gValue, 7);
    EXPECT_EQ(gSimple, 1) << "each button calls only its own function";
}

engine::ActionButton* gVictim = nullptr;
// The callback deletes its own button and clears the pointer, so update stops calling it.
void DeleteVictim(void*) {
    delete gVictim;
    gVictim = nullptr;
}

TEST_F(Buttons, AnOwnerMayDeleteTheButtonInsideItsCallback) {
    gVictim = new engine::ActionButton(testsupport::PlainFiles(), map4.c_str(), DeleteVictim, nullptr);
    gVictim->onClick = Simple;  // both kinds set: both still run after the deletion
    gVictim->SetPos(200, 100);
    gSimple = 0;
    // After the deletion, update returns 0 without touching the button.
    drive.update = [&] { return gVictim ? gVictim->Update() : 0; };
    EXPECT_EQ(drive.Click(200, 100), 1);
    EXPECT_EQ(gVictim, nullptr);
    EXPECT_EQ(gSimple, 1);
}

TEST_F(Buttons, HoverSoundPlaysOncePerEntry) {
    engine::SoundSystem& sound = game->GetSoundSystem();
    // Without a ready mixer there is nothing to count, so the test is skipped.
    if (!sound.ready) GTEST_SKIP() << "no mixer";
    std::string wav = testsupport::ToneWav(5.0, 0.1);
    std::unique_ptr<engine::Sound> over(sound.LoadSound(wav.data(), unsigned(wav.size())));
    ASSERT_TRUE(over && over->Loaded());
    // All channels are halted first so that Mix_Playing(-1) counts only the sounds this test
    // starts.
    Mix_HaltChannel(-1);
    engine::ActionButton button(testsupport::PlainFiles(), map4.c_str(), Simple);
    button.SetPos(200, 100);
    button.SetOver(over.get());
    drive.update = [&] { return button.Update(); };
    // Enter, stay, leave, enter again, press and release over it.
    const engine::Point path[] = {{100, 100}, {200, 100}, {205, 100}, {210, 105}, {300, 100}, {200, 100}};
    for (const auto& p : path) {
        drive.Move(p.x, p.y);
        drive.Frame();
    }
    // The path enters the hit box twice, at (200, 100) each time, so two sounds play; the moves
    // within it start none.
    EXPECT_EQ(Mix_Playing(-1), 2);
    drive.Click(200, 100);
    drive.Frame();
    EXPECT_EQ(Mix_Playing(-1), 3) << "a press that ends over the button counts as a new entry";
    Mix_HaltChannel(-1);
}

TEST_F(Buttons, ToolTipShowsWhileHoveringAboveTheButton) {
    engine::BitmapFont font(testsupport::PlainFiles(), testsupport::WriteTestFont(dir, 20, 10).c_str());
    // With no spacing, the text is 10 pixels per glyph wide.
    font.spacing = 0;
    engine::ActionButton button(testsupport::PlainFiles(), map4.c_str(), Simple);
    button.SetPos(200, 100);
    button.tipFont = &font;
    drive.update = [&] { return button.Update(); };
    drive.post = [&] { button.RenderTip(); };

    drive.Move(200, 100);
    drive.Frame();
    EXPECT_FALSE(button.showTip) << "no text, no tip";
    button.tipText = "%s%n tip";  // a text is drawn as it is, never as a format
    drive.Frame();
    EXPECT_FALSE(button.showTip) << "the pointer has not rested yet";
    // 12 ms a frame: the pointer rests until the tip is due.
    for (int i = 0; i * 0.012f < engine::ActionButton::kTipDelay; ++i) drive.Frame();
    // The tip shows only after the pointer has rested over the button for kTipDelay.
    ASSERT_TRUE(button.showTip);
    const size_t at = game.Device().calls.size();
    button.RenderTip();
    // L = 8 glyphs of 10 = 80, F = 20, top edge of the button yB = 80:
    // box (200 - 40 - 5, 80 - 14) to (40 + 200 + 8 + 5, 80 + 18).
    const auto& calls = game.Device().calls;
    // Five calls for the box, then one for each of the 8 characters.
    ASSERT_GE(calls.size(), at + 5 + 8);
    const Box fill = BoxOf(calls[at]);
    EXPECT_FLOAT_EQ(fill.x0, 155);
    EXPECT_FLOAT_EQ(fill.y0, 66);
    EXPECT_FLOAT_EQ(fill.x1, 253);
    EXPECT_FLOAT_EQ(fill.y1, 98);
    EXPECT_EQ(calls[at].vertices[0].color, 0xFF000000u) << "a see-through fill is drawn opaque";
    EXPECT_EQ(calls[at + 1].vertices[0].color, 0xffffcc00u);
    EXPECT_EQ(calls.size(), at + 5 + 8) << "all eight characters drawn, nothing expanded";
    // The text is 80 wide, so centred on x = 200 it starts at 160.
    EXPECT_FLOAT_EQ(BoxOf(calls[at + 5]).x0, 160) << "text centred on the button";
    EXPECT_EQ(calls[at + 5].vertices[0].color, 0xff000000u);

    drive.Move(400, 100);
    drive.Frame();
    // Two frames away from the button are given for the tip to hide.
    drive.Frame();
    EXPECT_FALSE(button.showTip);
}

TEST(Cursor, BlackBarsOutsideTheScaledPictureThenTheCursorAtItsHotSpot) {
    // Design 1024 x 768 on a 1280 x 800 back buffer: k = 800 / 768, picture 1067 x 800 at x 106.
    testsupport::HeadlessGame game(1280, 800);
    game->SelectResolution(1024, 768, true);
    engine::Renderer* gfx = game->GetGfx();
    ASSERT_EQ(gfx->BufferWidth(), 1280);
    // (1280 - 1067) / 2 = 106.5, which gives a shift of 106.
    ASSERT_EQ(gfx->shiftX, 106);
    testsupport::TempDir dir;
    engine::GameCursor cursor(testsupport::PlainFiles(),
                              testsupport::WriteStrips(dir, "cursor.png", 32, 48, 1).c_str());
    cursor.SetHotSpot(0, 0);
    InputDriver drive(*game);
    drive.update = [&] { return cursor.Update(); };
    drive.post = [&] { cursor.Render(); };
    // Window x 606 is 500 pixels into the picture, and 500 / k is about 480 in design pixels.
    drive.Move(106 + 500, 400);  // window pixels
    const size_t at = game.Device().calls.size();
    drive.Frame();
    const auto& calls = game.Device().calls;
    std::vector<Box> drawn;
    for (size_t i = at; i < calls.size(); ++i)
        if (calls[i].target == engine::RenderTarget::BackBuffer) drawn.push_back(BoxOf(calls[i]));
    ASSERT_EQ(drawn.size(), 3u) << "two side bars and the cursor; no bar of zero height";
    EXPECT_FLOAT_EQ(drawn[0].x0, 0);
    EXPECT_FLOAT_EQ(drawn[0].x1, 106);
    EXPECT_FLOAT_EQ(drawn[0].y0, 0);
    EXPECT_FLOAT_EQ(drawn[0].y1, 800);
    // The picture ends at 106 + 1067 = 1173, where the right bar starts.
    EXPECT_FLOAT_EQ(drawn[1].x0, 1173);
    EXPECT_FLOAT_EQ(drawn[1].x1, 1280) << "the far bar reaches the edge";
    const float k = 800.0f / 768.0f;
    const engine::Point mouse{game->GetInput()->GetMouseX(), game->GetInput()->GetMouseY()};
    EXPECT_NEAR(mouse.x, 480, 1);
    // Design coordinates are scaled by k and shifted by 106 to give back-buffer pixels.
    EXPECT_NEAR(drawn[2].x0, 106 + k * mouse.x, 0.01);
    EXPECT_NEAR(drawn[2].y0, k * mouse.y, 0.01);
    EXPECT_NEAR(drawn[2].x1 - drawn[2].x0, 32 * k, 0.01) << "the cursor is drawn in design pixels again";
}

}  // namespace
