// The table colour palette, and the table a new puzzle gets: it stands apart from its picture,
// dark under a light picture, light under a dark one, by the picture's mean brightness as the eye
// weighs red, green and blue.
#include "game/data/TablePalette.h"
#include "game/data/Config.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using jigsaw::ContrastingTableColor;
using jigsaw::MeanBrightness;

std::uint32_t Palette(int i) { return jigsaw::TablePaletteColor(i); }

TEST(TableContrast, ALightPictureGetsADarkTableAndADarkOneALightTable) {
    const struct {
        const char* what;
        std::vector<std::uint32_t> pixels;
        std::uint32_t table;
    } cases[] = {
        {"white", std::vector<std::uint32_t>(16, 0xFFFFFFFFu), Palette(6)},
        {"black", std::vector<std::uint32_t>(16, 0xFF000000u), Palette(3)},
        {"pale sand", std::vector<std::uint32_t>(16, 0xFFF4F1E8u), Palette(6)},
        {"night sky", std::vector<std::uint32_t>(16, 0xFF161A20u), Palette(3)},
        // Pure green looks far lighter than pure blue of the same strength.
        {"pure green", std::vector<std::uint32_t>(16, 0xFF00FF00u), Palette(6)},
        {"pure blue", std::vector<std::uint32_t>(16, 0xFF0000FFu), Palette(3)},
        {"half white, half black: the mean decides", {0xFFFFFFFFu, 0xFF000000u}, Palette(6)},
        {"mostly dark with a bright corner", {0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFF000000u}, Palette(3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContrastingTableColor(MeanBrightness(c.pixels.data(), c.pixels.size())), c.table) << c.what;
}

TEST(TableContrast, BrightnessRunsFromBlackToWhite) {
    const std::uint32_t white = 0xFFFFFFFFu, black = 0xFF000000u, grey = 0xFF808080u;
    EXPECT_NEAR(MeanBrightness(&white, 1), 1.0f, 1e-4f);
    EXPECT_NEAR(MeanBrightness(&black, 1), 0.0f, 1e-4f);
    EXPECT_NEAR(MeanBrightness(&grey, 1), 128.0f / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(MeanBrightness(nullptr, 0), 0.5f) << "no pixels: neither light nor dark";
}

// The palette has dark and middle tones after the four pale ones of config.xml, which keep their
// places.
TEST(TableContrast, ThePaletteHasDarkTonesAfterThePaleOnes) {
    const std::uint32_t pale[] = {0xFFFFD5D5u, 0xFFD4FFC3u, 0xFF95ABFDu, 0xFFFFFFFFu};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Palette(i), pale[i]) << i;
    for (int i = 4; i < jigsaw::kTableColorCount; ++i) {
        const std::uint32_t c = Palette(i);
        EXPECT_LT(MeanBrightness(&c, 1), 0.4f) << i;
    }
}

}  // namespace
