// Sliders of both directions, dragged and stepped through SDL events.
#include "engine/gui/FourStateButton.h"
#include "engine/gui/Slider.h"
#include "support/Fixtures.h"
#include "support/HeadlessGame.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::InputDriver;

// Axis-aligned bounds of one recorded draw call.
struct Box {
    float x0, y0, x1, y1;
};
Box BoxOf(const engine::RecordingDevice::Call& c) {
    // The bounds are seeded from vertex 0, then widened by every vertex through min and max, so
    // corner order does not matter.
    Box b{c.vertices[0].x, c.vertices[0].y, c.vertices[0].x, c.vertices[0].y};
    for (const auto& v : c.vertices) {
        b.x0 = std::min(b.x0, v.x);
        b.y0 = std::min(b.y0, v.y);
        b.x1 = std::max(b.x1, v.x);
        b.y1 = std::max(b.y1, v.y);
    }
    return b;
}

class Sliders : public ::testing::Test {
protected:
    // Four pieces of 40 x 20: W = 160, H = 20. Every slider here has its track from 100 along
    // the axis, 240 long, so the knob's centre runs from 120 to 320; across the axis it sits at 200.
    template <class S>
    void Lay(S& s, bool upright) {
        // These fields are set directly rather than through SetPos or SetTotalSize. Along the axis
        // the track starts at 100, and across it the track centre is 200.
        s.trackLength = 240;
        if (upright) s.trackX = 200, s.trackY = 100;
        else s.trackX = 100, s.trackY = 200;
    }
    // A point `along` the track of an upright or lying slider.
    static engine::Point At(bool upright, int along, int across = 200) {
        // An upright slider's along-axis is y, so the two coordinates are swapped.
        return upright ? engine::Point{across, along} : engine::Point{along, across};
    }

    testsupport::HeadlessGame game;
    InputDriver drive{*game};
    testsupport::TempDir dir;
    std::string picture = testsupport::WriteStrips(dir, "slider.png", 40, 20, 4);
    // The arrow pictures are 32 x 32 in four strips. The w = 32 offsets in the arrow test come
    // from them.
    std::string minus = testsupport::WriteStrips(dir, "minus.png", 32, 32, 4);
    std::string plus = testsupport::WriteStrips(dir, "plus.png", 32, 32, 4);
};

TEST_F(Sliders, DraggingTheKnobFollowsTheMouseUntilTheReleaseFrame) {
    for (bool upright : {false, true}) {
        SCOPED_TRACE(upright ? "upright" : "lying");
        std::unique_ptr<engine::SliderAxis> slider;
        if (upright) {
            auto* v = new engine::VerticalSlider(testsupport::PlainFiles(), picture.c_str());
            v->SetMaxMin(0, 10);
            slider.reset(v);
        } else {
            auto* h = new engine::Slider(testsupport::PlainFiles(), picture.c_str());
            h->SetMin(0);
            h->SetMax(10);
            slider.reset(h);
        }
        Lay(*slider, upright);
        // Each driven frame runs this callback, so the numbers compared with drive.Frame() are the
        // slider's Update results.
        drive.update = [&] { return slider->Update(); };
        struct Frame {
            int along;
            enum { MOVE, PRESS, RELEASE } what;
            int changed;
            float percent, value;
        } frames[] = {
            {121, Frame::PRESS, 1, 0.5f, 0.05f},                                // grabbed within H/2 of the knob
            {220, Frame::MOVE, 1, 50, 5},        {220, Frame::MOVE, 0, 50, 5},  // held still: no change
            {400, Frame::MOVE, 1, 100, 10},                                     // clamped to the track's end
            {260, Frame::RELEASE, 1, 70, 7},  // the release frame still moves the knob
            {300, Frame::MOVE, 0, 70, 7},
        };
        for (const Frame& f : frames) {
            const engine::Point p = At(upright, f.along);
            // The pointer is moved before any press or release at the same point, so the slider
            // sees the pointer there in that frame.
            drive.Move(p.x, p.y);
            if (f.what == Frame::PRESS) drive.Press(p.x, p.y);
            if (f.what == Frame::RELEASE) drive.Release(p.x, p.y);
            EXPECT_EQ(drive.Frame(), f.changed) << f.along;
            EXPECT_NEAR(slider->percent, f.percent, 1e-3) << f.along;
            EXPECT_NEAR(slider->value, f.value, 1e-3) << f.along;
        }
        // A 70 % position puts the knob centre at 120 + 0.7 x 200 = 260.
        EXPECT_FLOAT_EQ(upright ? slider->knobY : slider->knobX, 120 + 0.7f * 200);
        // The knob now sits at 260, so a press at 170 along and 15 across the axis, beyond H / 2 =
        // 10, is not a grab. Click reports 0.
        EXPECT_EQ(drive.Click(At(upright, 170, 215).x, At(upright, 170, 215).y), 0) << "a press beside the knob";
    }
}

TEST_F(Sliders, TrackEndsStepByExactlyOne) {
    engine::Slider slider(testsupport::PlainFiles(), picture.c_str());
    Lay(slider, false);
    drive.update = [&] { return slider.Update(); };
    struct Case {
        const char* name;
        int max, percent;  // range 0..max, knob at this percentage
        int clickX;        // 100 the track's start, 340 its end
        int changed;
        float value;
    } cases[] = {
        {"up from the middle", 10, 50, 338, 1, 6},
        {"down from the middle", 10, 50, 91, 1, 4},
        {"up at the maximum", 10, 100, 340, 0, 10},
        {"down at the minimum", 10, 0, 100, 0, 0},
        {"less than a pixel per step", 1000, 50, 340, 1, 501},
        {"from between two numbers", 10, 3, 100, 1, 0},
        {"beside the end", 10, 50, 351, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider.SetMin(0);
        slider.SetMax(c.max);
        // The case passes its percentage to SetValue. For example, 50 % of 0..10 starts the knob
        // at value 5, and a click at 338 near the track's end moves it to exactly 6.
        slider.SetValue(c.percent);
        // Clicks at the track's ends step by one even when one step is less than a pixel (200 px
        // over 1000 steps). From 0.3 (3 % of 10), the step down lands on 0. A click at 351 falls
        // outside and changes nothing.
        EXPECT_EQ(drive.Click(c.clickX, 200), c.changed);
        EXPECT_FLOAT_EQ(slider.GetValue(), c.value);
        // The knob is placed by value: for 6 of 10, 120 + 200 x 0.6 = 240.
        EXPECT_NEAR(slider.knobX, 120 + 200 * c.value / c.max, 1e-3) << "the knob follows the value";
    }
}

TEST_F(Sliders, ArrowButtonsStepOnTheirClick) {
    for (bool upright : {false, true}) {
        SCOPED_TRACE(upright ? "upright" : "lying");
        std::unique_ptr<engine::SliderAxis> slider;
        if (upright) {
            auto* v = new engine::VerticalSliderWithArrows(testsupport::PlainFiles(), picture.c_str(), minus.c_str(),
                                                           plus.c_str());
            // SetTotalSize and SetPos give the same track as Lay: 240 long, starting at 100,
            // centred at 200 across.
            v->SetTotalSize(240);
            v->SetPos(200, 100);
            v->SetMaxMin(0, 3);
            slider.reset(v);
        } else {
            auto* h =
                new engine::SliderWithArrows(testsupport::PlainFiles(), picture.c_str(), minus.c_str(), plus.c_str());
            h->SetTotalSize(240);
            h->SetPos(100, 200);
            h->SetMax(3);
            slider.reset(h);
        }
        // w = 32: minus at the track's start - 4, plus at its end + 8.
        const engine::Point m = At(upright, 96), p = At(upright, 348);
        EXPECT_EQ(slider->minusButton->pos, (engine::PointF(float(m.x), float(m.y))));
        EXPECT_EQ(slider->plusButton->pos, (engine::PointF(float(p.x), float(p.y))));
        drive.update = [&] { return slider->Update(); };
        // Values clamp to the range 0..3: a fourth plus or minus click leaves the value where it
        // was.
        const std::vector<std::pair<engine::Point, float>> clicks = {{p, 1}, {p, 2}, {p, 3}, {p, 3},
                                                                     {m, 2}, {m, 1}, {m, 0}, {m, 0}};
        for (const auto& [at, value] : clicks) {
            drive.Click(at.x, at.y);
            EXPECT_FLOAT_EQ(slider->value, value);
        }
        drive.Move(p.x, p.y);
        drive.Press(p.x, p.y);
        // A press alone reports 0, and the step and its change of 1 come only with the release
        // frame.
        EXPECT_EQ(drive.Frame(), 0) << "a step waits for the release";
        drive.Release(p.x, p.y);
        EXPECT_EQ(drive.Frame(), 1);
    }
}

TEST_F(Sliders, EmptyRangeHoldsTheMinimumAndTheKnobAtTheStart) {
    engine::VerticalSliderWithArrows bar(testsupport::PlainFiles(), picture.c_str(), minus.c_str(), plus.c_str());
    bar.SetTotalSize(240);
    bar.SetPos(200, 100);
    // Minimum and maximum are both 0. Neither the plus click nor the drag below may move the value
    // or the knob.
    bar.SetMaxMin(0, 0);
    drive.update = [&] { return bar.Update(); };
    drive.Click(200, 348);  // plus
    drive.Move(200, 120);   // drag the knob down the track
    drive.Press(200, 120);
    drive.Frame();
    drive.Move(200, 300);
    drive.Frame();
    drive.Release(200, 300);
    drive.Frame();
    EXPECT_FLOAT_EQ(bar.knobY, 120) << "dragging an empty range leaves the knob at the start";
    EXPECT_EQ(bar.GetValue(), 0);
    bar.SetValue(5);
    EXPECT_EQ(bar.GetValue(), 0);
    EXPECT_FLOAT_EQ(bar.percent, 0);
    EXPECT_FLOAT_EQ(bar.knobY, 120);

    struct Case {
        int min, max, set;
        float value, knob;
    } cases[] = {{0, 10, 5, 5, 220}, {0, 10, 50, 10, 320}, {2, 10, -4, 2, 120}, {5, 5, 7, 5, 120}};
    for (const Case& c : cases) {
        bar.SetMaxMin(c.min, c.max);
        bar.SetValue(c.set);
        EXPECT_FLOAT_EQ(bar.value, c.value) << c.set;
        EXPECT_FLOAT_EQ(bar.knobY, c.knob) << "SetValue keeps the knob on the track";
    }
    engine::Slider lying(testsupport::PlainFiles(), picture.c_str());
    Lay(lying, false);
    // The range is left at its default, and out-of-range settings on either side must still keep
    // the knob centre within 120..320.
    for (int p : {-20, 150}) {
        lying.SetValue(p);
        EXPECT_GE(lying.knobX, 120);
        EXPECT_LE(lying.knobX, 320);
    }
}

TEST_F(Sliders, FourPiecesAlongTheTrackAndTheUprightOneTurned) {
    for (bool upright : {false, true}) {
        SCOPED_TRACE(upright ? "upright" : "lying");
        std::unique_ptr<engine::SliderAxis> slider;
        if (upright) slider = std::make_unique<engine::VerticalSlider>(testsupport::PlainFiles(), picture.c_str());
        else slider = std::make_unique<engine::Slider>(testsupport::PlainFiles(), picture.c_str());
        Lay(*slider, upright);
        if (upright) static_cast<engine::VerticalSlider&>(*slider).SetValue(50);
        else static_cast<engine::Slider&>(*slider).SetValue(50);
        const size_t at = game.Device().calls.size();
        slider->Render();
        const auto& calls = game.Device().calls;
        ASSERT_EQ(calls.size(), at + 4);
        // Left cap, middle, right cap, knob: where they lie along the track and their piece.
        const float along[4][2] = {{80, 120}, {120, 320}, {320, 360}, {200, 240}};
        for (int i = 0; i < 4; ++i) {
            const Box b = BoxOf(calls[at + i]);
            const float a0 = upright ? b.y0 : b.x0, a1 = upright ? b.y1 : b.x1;
            const float c0 = upright ? b.x0 : b.y0, c1 = upright ? b.x1 : b.y1;
            EXPECT_NEAR(a0, along[i][0], 1e-3) << "piece " << i;
            EXPECT_NEAR(a1, along[i][1], 1e-3) << "piece " << i;
            // Across the axis every piece spans 200 ± 10, half of the 20-pixel height.
            EXPECT_NEAR(c0, 190, 1e-3) << "piece " << i;
            EXPECT_NEAR(c1, 210, 1e-3) << "piece " << i;
            // The corner where the piece's picture begins lies at the start of the track.
            for (const auto& v : calls[at + i].vertices) {
                // Only vertices on the piece's start edge along the axis are checked. Their u must
                // be 0.25 x i, since each piece takes one quarter of the picture's width. The
                // upright slider meets the same check along y, so its picture is turned.
                if (std::fabs((upright ? v.y : v.x) - a0) < 1e-3) {
                    EXPECT_NEAR(v.u, 0.25f * i, 1e-6) << "piece " << i;
                }
            }
        }
    }
}

}  // namespace
