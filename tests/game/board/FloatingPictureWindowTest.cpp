// The floating picture's window with the shipped buttons: sizes, the row of controls, staying on
// screen, and what it reports to the board, driven through SDL events.
#include "game/board/FloatingPictureWindow.h"
#include "game/data/Config.h"
#include "engine/core/PackReader.h"
#include "engine/gui/FourStateButton.h"
#include "support/HeadlessGame.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The table pack is read from the run folder beside the test binary, where the shipped buttons are
// found.
const std::string kRun = std::string(TEST_BINARY_DIR) + "/run";

class FloatingPictureWindowTest : public ::testing::Test {
protected:
    // Each test starts from default settings with the window at 50, 50 at size 2, that is 360 x
    // 240.
    void SetUp() override {
        ResetConfigToDefaults();
        engine::PackReader level(kRun + "/" + Resources().tablePack, kTablePackPassword);
        // A 600 x 400 picture; the shipped size buttons are 40 x 40 a state.
        frame = std::make_unique<jigsaw::FloatingPictureWindow>(level, 600, 400);
        frame->SetPos(50, 50);
        frame->SetSize(2);
        // With this hook each drive.Frame() runs the window's Update and returns its report: 0
        // outside, OVER, DRAG, or a button's code.
        drive.update = [this] { return frame->Update(); };
    }
    testsupport::HeadlessGame game;
    testsupport::InputDriver drive{*game};
    std::unique_ptr<jigsaw::FloatingPictureWindow> frame;
};

TEST_F(FloatingPictureWindowTest, ThreeSizesWithTheirButtonsAlongTheTopEdge) {
    struct Case {
        int n;
        int w, h;
    } cases[] = {{1, 180, 120}, {2, 360, 240}, {3, 540, 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        frame->SetSize(c.n);
        EXPECT_FLOAT_EQ(frame->GetScale(), 0.3f * c.n);
        EXPECT_EQ(frame->GetWidth(), c.w);
        EXPECT_EQ(frame->GetHeight(), c.h);
        engine::FourStateButton* sizes[] = {frame->x1Button, frame->x2Button, frame->x3Button};
        for (int i = 0; i < 3; ++i) {
            // The size buttons start 20 pixels in from the left edge and sit one 40-pixel button
            // apart, 20 below the top, so at 50, 50 they are at x 70, 110 and 150, y 70.
            EXPECT_EQ(sizes[i]->pos.x, 50 + 20 + 40 * i);
            EXPECT_EQ(sizes[i]->pos.y, 70);
            EXPECT_EQ(sizes[i]->active, i + 1 != c.n) << "the current size shows as inactive";
        }
        EXPECT_EQ(frame->closeButton->pos.x, 50 + c.w) << "centred on the top-right corner";
        EXPECT_EQ(frame->closeButton->pos.y, 50);
    }
}

// Against the 1024 x 768 screen, a clamp uses the size the window had when it moved. A resize
// alone does not clamp again.
TEST_F(FloatingPictureWindowTest, KeptOnScreenWithTheSizeFromBeforeEachPlacement) {
    struct Step {
        const char* what;
        int size;  // 0 = keep
        int dx, dy;
        float x, y;
    } steps[] = {
        {"largest, past the right edge", 3, 1000, 0, 1024 - 540, 50},
        {"shrunk: the clamp still used the large size", 1, 0, 0, 1024 - 540, 50},
        {"the next move clamps with the small size", 0, 1000, 0, 1024 - 180, 50},
        {"past the bottom", 0, 0, 2000, 1024 - 180, 768 - 120},
        {"past the top-left", 0, -5000, -5000, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.size) frame->SetSize(s.size);
        frame->Move(s.dx, s.dy);
        EXPECT_EQ(frame->pos.x, s.x);
        EXPECT_EQ(frame->pos.y, s.y);
    }
}

// At size 3 the 2000 x 1200 picture becomes 1800 x 1080, larger than the screen, so Repos pins its
// top-left corner, with the size buttons along it, to 0, 0.
TEST_F(FloatingPictureWindowTest, LargerThanTheScreenKeepsItsSizeButtonsVisible) {
    jigsaw::FloatingPictureWindow huge(testsupport::PlainFiles(), 2000, 1200);
    huge.SetSize(3);
    huge.SetPos(300, 300);
    huge.Repos();
    EXPECT_EQ(huge.pos.x, 0);
    EXPECT_EQ(huge.pos.y, 0);
}

TEST_F(FloatingPictureWindowTest, ReportsSizesCloseDragsAndHovering) {
    // At size 2 the window spans 50 to 410 across and 50 to 290 down, so 700, 600 is outside it.
    drive.Move(700, 600);
    EXPECT_EQ(drive.Frame(), 0) << "outside";
    drive.Move(200, 200);
    EXPECT_EQ(drive.Frame(), jigsaw::FloatingPictureWindow::OVER);

    // Size buttons answer on release; the press itself begins a drag of the window.
    struct Click {
        engine::Point at;
        int code;
    } clicks[] = {{{70, 70}, 1}, {{110, 70}, 2}, {{150, 70}, 3}, {{410, 50}, 5}};
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.code);
        drive.Move(c.at.x, c.at.y);
        drive.Frame();
        drive.Press(c.at.x, c.at.y);
        drive.Frame();
        drive.Release(c.at.x, c.at.y);
        EXPECT_EQ(drive.Frame(), c.code);
    }
    // Hovering the close button, half outside the window, still keeps the mouse from the table.
    drive.Move(425, 45);
    EXPECT_EQ(drive.Frame(), jigsaw::FloatingPictureWindow::OVER);

    // Either mouse button drags: the press reports DRAG, the move keeps it, and the release
    // returns to OVER.
    for (int button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT}) {
        SCOPED_TRACE(button);
        drive.Move(200, 200);
        drive.Frame();
        drive.Press(200, 200, button);
        EXPECT_EQ(drive.Frame(), jigsaw::FloatingPictureWindow::DRAG);
        EXPECT_TRUE(frame->Dragging());
        drive.Move(210, 205);
        EXPECT_EQ(drive.Frame(), jigsaw::FloatingPictureWindow::DRAG);
        drive.Release(210, 205, button);
        EXPECT_EQ(drive.Frame(), jigsaw::FloatingPictureWindow::OVER);
        EXPECT_FALSE(frame->Dragging());
    }
}

}  // namespace
