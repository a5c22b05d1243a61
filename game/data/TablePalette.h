#pragma once
// The table colour palette, and the table a new puzzle is laid on when the player has not picked
// one. The palette's four pale colours come from config.xml (Tuning().tableColors); its dark and
// middle tones are the game's own. A new puzzle's table stands apart from the picture, a dark
// table under a light picture and a light one under a dark picture, so the pieces' edges show.
#include <cstddef>
#include <cstdint>

namespace jigsaw {

// Swatches of the palette: the pale ones of config.xml, then felt green, wood brown, slate grey.
inline constexpr int kTableColorCount = 7;
inline constexpr int kPaleTableColors = 4;
inline constexpr std::uint32_t kFeltGreen = 0xFF35654Du;
inline constexpr std::uint32_t kWoodBrown = 0xFF7A5634u;
inline constexpr std::uint32_t kSlateGrey = 0xFF4B5661u;
// Mean brightness (0 black .. 1 white) from which a picture counts as light.
inline constexpr float kLightPictureFrom = 0.5f;

// Swatch `i` of the palette (0 .. kTableColorCount - 1), as ARGB.
std::uint32_t TablePaletteColor(int i);
// The mean brightness of `count` ARGB pixels, by the eye's weights of red, green and blue; 0.5
// for no pixels.
float MeanBrightness(const std::uint32_t* pixels, std::size_t count);
// The palette's colour for a new puzzle's table under a picture of that brightness.
std::uint32_t ContrastingTableColor(float meanBrightness);

}  // namespace jigsaw
