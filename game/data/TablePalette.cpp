/*
 * Builds the table palette from four configured colours and three built-in tones, measures a
 * picture's mean luminance, and picks a table colour that contrasts with that picture.
 */
#include "game/data/TablePalette.h"

#include "game/data/Config.h"

#include <algorithm>

namespace jigsaw {

namespace {
// Under a light picture slate grey, under a dark one the palette's white.
constexpr int kLightTable = 3;
}  // namespace

std::uint32_t TablePaletteColor(int i) {
    constexpr std::uint32_t kOwnTones[kTableColorCount - kPaleTableColors] = {kFeltGreen, kWoodBrown, kSlateGrey};
    // An out-of-range index is clamped, so -1 gives swatch 0 and 9 gives swatch 6.
    i = std::clamp(i, 0, kTableColorCount - 1);
    if (i < kPaleTableColors) return static_cast<std::uint32_t>(Tuning().tableColors[i]);
    return kOwnTones[i - kPaleTableColors];
}

float MeanBrightness(const std::uint32_t* pixels, std::size_t count) {
    if (!pixels || count == 0) return 0.5f;
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        // Alpha is ignored. The weights sum to 1, so a white pixel adds 255 and an all-white
        // picture averages 1.0.
        sum += 0.299 * ((p >> 16) & 0xFFu) + 0.587 * ((p >> 8) & 0xFFu) + 0.114 * (p & 0xFFu);
    }
    return static_cast<float>(sum / (255.0 * static_cast<double>(count)));
}

std::uint32_t ContrastingTableColor(float meanBrightness) {
    // A mean exactly at kLightPictureFrom counts as light and gets the slate grey.
    return meanBrightness >= kLightPictureFrom ? kSlateGrey : TablePaletteColor(kLightTable);
}

}  // namespace jigsaw
