#pragma once
// Pieces grouped by colour the way an eye groups them: each piece's average colour in a
// perceptual space (Oklab, where equal distances look equally different), clustered by k-means.
// Deterministic: the same colours give the same clusters on every machine.
#include <cstdint>
#include <span>
#include <vector>

namespace jigsaw {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Oklab {
    float l = 0.0f, a = 0.0f, b = 0.0f;
};

Oklab ToOklab(Rgb c);

// What a player would call a colour; the tray a colour sort fills is named after it.
enum class ColourFamily { Black, Grey, White, Red, Orange, Yellow, Green, Turquoise, Blue, Purple, Pink, Brown };

ColourFamily FamilyOf(Oklab c);

struct ColourClusters {
    // For each colour given, the index of its cluster; clusters are numbered by size, largest
    // first, and none is empty.
    std::vector<int> clusterOf;
    std::vector<Oklab> centres;
};

// At most `wanted` clusters (fewer when the colours have fewer distinct values); `wanted` below 1
// or no colours give no clusters.
ColourClusters ClusterColours(std::span<const Rgb> colours, int wanted);

}  // namespace jigsaw
