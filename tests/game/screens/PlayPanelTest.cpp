// The play panel with the shipped pictures, driven through SDL events and the game's own pump.
#include "game/data/Config.h"
#include "game/screens/play/ToolPanel.h"
#include "engine/core/PackReader.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/BitmapFont.h"
#include "support/Fixtures.h"
#include "support/HeadlessGame.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testsupport::InputDriver;

const std::string kRun = std::string(TEST_BINARY_DIR) + "/run";

// The panel as the controller places it on a 1024 x 768 screen: centre (512, 744).
constexpr int kX = 512, kY = 744;

struct Home {
    jigsaw::Tool tool;
    int x;
};
// Home places: the panel centre plus each button's offset, truncated.
constexpr Home kHomes[] = {
    {jigsaw::Tool::FloatingPicture, 172}, {jigsaw::Tool::GuidePicture, 257}, {jigsaw::Tool::Magnifier, 342},
    {jigsaw::Tool::EdgeOnly, 427},        {jigsaw::Tool::Hint, 512},         {jigsaw::Tool::Sort, 597},
    {jigsaw::Tool::Settings, 724},        {jigsaw::Tool::Leave, 818}};

class PlayPanel : public ::testing::Test {
protected:
    void SetUp() override {
        ResetConfigToDefaults();
        engine::PackReader level(kRun + "/" + Resources().tablePack, kTablePackPassword);
        panel = std::make_unique<jigsaw::ToolPanel>(level, Resources().toolPanel, nullptr);
        panel->SetPos(kX, kY);
        drive.update = [this] { return panel->Update(); };
        drive.render = [this] { panel->Render(); };
        drive.post = [this] { panel->PostRender(); };
    }
    // The mouse to (x, y) and one frame; what the panel answered.
    int HoverAt(int x, int y) {
        drive.Move(x, y);
        return drive.Frame();
    }
    engine::ActionButton* B(jigsaw::Tool tool) { return panel->GetButton(tool); }
    engine::ActionButton* B(int n) { return panel->GetButton(static_cast<jigsaw::Tool>(n)); }
    // A press on one frame and its release on the next; the release frame's answer.
    int ClickAt(int x, int y) {
        drive.Press(x, y);
        drive.Frame();
        drive.Release(x, y);
        return drive.Frame();
    }
    // Draw calls of one more frame with the mouse at (x, y).
    size_t CallsOfFrameAt(int x, int y) {
        const size_t before = game.Device().calls.size();
        HoverAt(x, y);
        return game.Device().calls.size() - before;
    }

    testsupport::HeadlessGame game;
    InputDriver drive{*game};
    std::unique_ptr<jigsaw::ToolPanel> panel;
};

TEST_F(PlayPanel, ButtonsRestAtTheirHomePlacesAwayFromTheMouse) {
    EXPECT_EQ(HoverAt(10, 10), 0);
    for (const Home& h : kHomes) {
        SCOPED_TRACE(static_cast<int>(h.tool));
        EXPECT_EQ(B(h.tool)->pos.x, h.x);
        EXPECT_EQ(B(h.tool)->pos.y, kY);
        EXPECT_FLOAT_EQ(B(h.tool)->scale.y, 0.7f);
    }
    // The panel picture leaves out the top 5 % of its texture.
    EXPECT_FLOAT_EQ(panel->quad.v[0].v, 0.05f);
}

TEST_F(PlayPanel, TheButtonUnderTheMouseGrowsRisesAndPushesItsNeighbours) {
    struct Expect {
        jigsaw::Tool tool;
        float x, y, scale;
    };
    struct Case {
        const char* name;
        engine::Point mouse;
        std::vector<Expect> expect;
    } cases[] = {
        // Exactly on the hint's centre: 1.4 times, 31 pixels up, neighbours 14 pixels aside.
        {"on a centre",
         {512, 744},
         {{jigsaw::Tool::Hint, 512, 713, 1.4f},
          {jigsaw::Tool::EdgeOnly, 413, 744, 0.7f},
          {jigsaw::Tool::Sort, 611, 744, 0.7f},
          {jigsaw::Tool::Magnifier, 342, 744, 0.7f}}},
        // Between border and hint both grow. The hint reacts first (d = 46/96): up 9, border
        // -4, sort +4. Then the border, from its pushed place (d = 43/96): up 11, magnifier -5,
        // hint +5.
        {"between two",
         {466, 744},
         {{jigsaw::Tool::Hint, 517, 735, 1.4f - 46.0f / 96.0f},
          {jigsaw::Tool::EdgeOnly, 423, 733, 1.4f - 43.0f / 96.0f},
          {jigsaw::Tool::Sort, 601, 744, 0.7f},
          {jigsaw::Tool::Magnifier, 337, 744, 0.7f}}},
        // Sort and settings do not push each other; settings pushes exit.
        {"settings",
         {724, 744},
         {{jigsaw::Tool::Settings, 724, 713, 1.4f},
          {jigsaw::Tool::Sort, 597, 744, 0.7f},
          {jigsaw::Tool::Leave, 832, 744, 0.7f}}},
        // Picture has no left neighbour, only frame to push.
        {"picture",
         {172, 744},
         {{jigsaw::Tool::FloatingPicture, 172, 713, 1.4f}, {jigsaw::Tool::GuidePicture, 271, 744, 0.7f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoverAt(10, 10);
        EXPECT_EQ(HoverAt(c.mouse.x, c.mouse.y), 0);
        for (const Expect& e : c.expect) {
            SCOPED_TRACE(static_cast<int>(e.tool));
            EXPECT_EQ(B(e.tool)->pos.x, e.x);
            EXPECT_EQ(B(e.tool)->pos.y, e.y);
            EXPECT_NEAR(B(e.tool)->scale.y, e.scale, 1e-5f);
            EXPECT_NEAR(B(e.tool)->scale.x, e.scale * 0.25f, 1e-5f);
        }
    }
}

TEST_F(PlayPanel, EachButtonReportsItsNumberOnReleaseAndHeldWhilePressed) {
    for (const Home& h : kHomes) {
        SCOPED_TRACE(static_cast<int>(h.tool));
        HoverAt(h.x, kY);
        drive.Press(h.x, kY);
        EXPECT_EQ(drive.Frame(), jigsaw::ToolPanel::kHeld);
        EXPECT_EQ(drive.Frame(), jigsaw::ToolPanel::kHeld) << "still held";
        drive.Release(h.x, kY);
        EXPECT_EQ(drive.Frame(), jigsaw::ToolPanel::ClickOf(h.tool));
        EXPECT_EQ(drive.Frame(), 0);
    }
}

TEST_F(PlayPanel, EscapeAsksToLeaveOnlyWhileActive) {
    HoverAt(10, 10);
    EXPECT_EQ(drive.Tap(SDLK_ESCAPE), jigsaw::ToolPanel::ClickOf(jigsaw::Tool::Leave));
    panel->Deactivate();
    EXPECT_EQ(drive.Tap(SDLK_ESCAPE), 0);
    EXPECT_EQ(ClickAt(512, kY), 0) << "an inactive panel answers nothing";
    panel->Activate();
    HoverAt(512, kY);
    EXPECT_EQ(ClickAt(512, kY), jigsaw::ToolPanel::ClickOf(jigsaw::Tool::Hint));
}

TEST_F(PlayPanel, APushedToolShowsInactiveStillClicksAndHoldsTheBoard) {
    HoverAt(10, 10);
    panel->ShowPressed(jigsaw::Tool::Magnifier);
    HoverAt(10, 10);
    EXPECT_EQ(B(jigsaw::Tool::Magnifier)->GetState(), 3);
    HoverAt(342, kY);
    drive.Press(342, kY);
    EXPECT_EQ(drive.Frame(), jigsaw::ToolPanel::kHeld) << "a pushed button held down keeps the board still";
    EXPECT_EQ(drive.Frame(), jigsaw::ToolPanel::kHeld);
    drive.Release(342, kY);
    EXPECT_EQ(drive.Frame(), jigsaw::ToolPanel::ClickOf(jigsaw::Tool::Magnifier))
        << "a second click switches the tool off";
    panel->ShowReleased(jigsaw::Tool::Magnifier);
    HoverAt(10, 10);
    EXPECT_EQ(B(jigsaw::Tool::Magnifier)->GetState(), 0);

    // The border button comes back by itself when clicked.
    panel->ShowPressed(jigsaw::Tool::EdgeOnly);
    HoverAt(427, kY);
    EXPECT_EQ(ClickAt(427, kY), jigsaw::ToolPanel::ClickOf(jigsaw::Tool::EdgeOnly));
    EXPECT_TRUE(B(jigsaw::Tool::EdgeOnly)->active);

    // Frame and border show their normal strip at once when released; settings is never pushed.
    panel->ShowPressed(jigsaw::Tool::GuidePicture);
    panel->ShowReleased(jigsaw::Tool::GuidePicture);
    EXPECT_EQ(B(jigsaw::Tool::GuidePicture)->GetState(), 0);
    panel->ShowPressed(jigsaw::Tool::Settings);
    EXPECT_TRUE(B(jigsaw::Tool::Settings)->active);
    for (int n = 1; n <= 7; ++n) panel->ShowPressed(static_cast<jigsaw::Tool>(n));
    panel->ReleaseAll();
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(B(n)->active) << n;
    // Numbers outside the row are ignored.
    panel->ShowPressed(static_cast<jigsaw::Tool>(0));
    panel->ShowReleased(static_cast<jigsaw::Tool>(9));
}

TEST_F(PlayPanel, TheHoveredButtonShowsItsTipInThePostLayer) {
    testsupport::TempDir dir;
    engine::BitmapFont font(testsupport::PlainFiles(), testsupport::WriteTestFont(dir, 16).c_str());
    for (int n = 1; n <= 8; ++n) B(n)->tipFont = &font;
    HoverAt(10, 10);
    const size_t quiet = CallsOfFrameAt(10, 10);
    HoverAt(512, kY);
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(B(n)->showTip) << "no tip before the pointer rests: " << n;
    // The driver's clock moves 12 ms a frame: rest there until the tip is due.
    for (int i = 0; i * 0.012f < engine::ActionButton::kTipDelay; ++i) HoverAt(512, kY);
    const size_t hovered = CallsOfFrameAt(512, kY);
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(B(n)->showTip, n == static_cast<int>(jigsaw::Tool::Hint)) << n;
    EXPECT_GT(hovered, quiet + 4) << "the tip's box and letters are drawn";
    EXPECT_EQ(B(jigsaw::Tool::Hint)->tipText, Texts().toolHint);
    EXPECT_EQ(B(jigsaw::Tool::Hint)->tipFill, static_cast<std::uint32_t>(Tuning().toolTipFillColor));
    EXPECT_EQ(B(jigsaw::Tool::Hint)->tipLine, static_cast<std::uint32_t>(Tuning().toolTipBorderColor));
    EXPECT_EQ(B(jigsaw::Tool::Hint)->tipTextColor, static_cast<std::uint32_t>(Tuning().mainTextColor));
}

}  // namespace
