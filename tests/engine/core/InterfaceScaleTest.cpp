// The interface's scale for the drawable's size: whole steps by height, never below the least layout.
#include "engine/core/InterfaceScale.h"

#include <gtest/gtest.h>

namespace {

TEST(InterfaceScale, StepsUpWithTheDrawablesHeight) {
    struct Case {
        int w, h;
        float scale;
    };
    const Case cases[] = {
        {1024, 640, 1.0f},   // the least window
        {1920, 1080, 1.0f},  // the common desktop stays as it is
        {1920, 1199, 1.0f},  // just below the first step
        {1920, 1200, 1.5f},  // laid out as 1280 x 800
        {2560, 1439, 1.5f},  // just below the second step
        {2560, 1440, 2.0f},  // laid out as 1280 x 720
        {2880, 1800, 2.0f},  // a high-density laptop, as 1440 x 900
        {3840, 2160, 2.0f},  // no step above 2
        {1300, 1440, 1.0f},  // too narrow for either step: 1300 / 1.5 is under 1024
        {1600, 1440, 1.5f},  // wide enough for 1.5 only
        {2048, 1280, 1.5f},  // the least window on a double-density screen, in pixels
    };
    for (const Case& c : cases) EXPECT_EQ(engine::InterfaceScale(c.w, c.h), c.scale) << c.w << " x " << c.h;
}

}  // namespace
