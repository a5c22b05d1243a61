/*
 * Converts 8-bit sRGB colours to Oklab, names a colour's family from its lightness, chroma and
 * hue, and groups a list of colours by k-means. ClusterColours turns every colour into Oklab,
 * picks starting centres farthest-first from the mean with Seeds, then repeats two steps: it gives
 * each colour to its Nearest centre, and it moves each centre to the mean of its members. It stops
 * once no colour changes cluster or after kMostSteps rounds. At the end it drops empty clusters
 * and renumbers the rest by size. Nothing is random: seeds and ties depend only on the input
 * order.
 */
#include "game/board/ColourClusters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace jigsaw {

namespace {

// Lloyd's steps stop when no colour changes cluster; this bounds a pathological dance.
constexpr int kMostSteps = 32;
// Below this chroma a colour reads as a grey.
constexpr float kGreyChroma = 0.035f;

// Inverse of the sRGB transfer curve, built into a table on the first call. Inputs 0 to 10 fall on
// the straight segment; 255 maps to 1.
float Linear(std::uint8_t v) {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float s = static_cast<float>(i) / 255.0f;
            t[static_cast<std::size_t>(i)] = s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table[v];
}

// Squared distance; only comparisons use it, so the square root is not taken.
float Distance2(const Oklab& p, const Oklab& q) {
    const float dl = p.l - q.l, da = p.a - q.a, db = p.b - q.b;
    return dl * dl + da * da + db * db;
}

// centres must not be empty. On equal distances the lower index wins, because the test is a strict
// less-than.
int Nearest(const Oklab& c, const std::vector<Oklab>& centres) {
    int best = 0;
    float bestD = Distance2(c, centres[0]);
    for (std::size_t k = 1; k < centres.size(); ++k) {
        const float d = Distance2(c, centres[k]);
        if (d < bestD) {
            bestD = d;
            best = static_cast<int>(k);
        }
    }
    return best;
}

// Farthest-first seeds: the colour farthest from the mean, then each time the colour farthest
// from every seed so far; it stops early when every colour already sits on a seed.
std::vector<Oklab> Seeds(const std::vector<Oklab>& lab, int wanted) {
    Oklab mean;
    for (const Oklab& c : lab) {
        mean.l += c.l;
        mean.a += c.a;
        mean.b += c.b;
    }
    // lab must not be empty; ClusterColours returns before calling this when it is.
    const float n = static_cast<float>(lab.size());
    mean = {mean.l / n, mean.a / n, mean.b / n};
    std::vector<float> gap(lab.size());
    for (std::size_t i = 0; i < lab.size(); ++i) gap[i] = Distance2(lab[i], mean);
    std::vector<Oklab> seeds;
    while (static_cast<int>(seeds.size()) < wanted) {
        // max_element returns the first largest gap, so ties go to the earliest colour.
        const auto far = std::max_element(gap.begin(), gap.end());
        // The first seed is always taken. With every colour the same, all gaps are then zero and
        // one seed results.
        if (!seeds.empty() && *far <= 0.0f) break;
        const Oklab seed = lab[static_cast<std::size_t>(far - gap.begin())];
        seeds.push_back(seed);
        for (std::size_t i = 0; i < lab.size(); ++i)
            gap[i] = seeds.size() == 1 ? Distance2(lab[i], seed) : std::min(gap[i], Distance2(lab[i], seed));
    }
    return seeds;
}

}  // namespace

Oklab ToOklab(Rgb c) {
    const float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    // Linear sRGB to a cone-like response, then cube roots, then L, a and b; white gives L near 1
    // with a and b near 0.
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

ColourFamily FamilyOf(Oklab c) {
    const float chroma = std::hypot(c.a, c.b);
    // Greys are split by lightness: below 0.3 is Black, above 0.9 is White.
    if (chroma < kGreyChroma) {
        if (c.l < 0.3f) return ColourFamily::Black;
        return c.l > 0.9f ? ColourFamily::White : ColourFamily::Grey;
    }
    if (c.l < 0.2f) return ColourFamily::Black;
    float hue = std::atan2(c.b, c.a) * 180.0f / std::numbers::pi_v<float>;
    if (hue < 0.0f) hue += 360.0f;
    // Oklab's hue angles of the pure colours: red 29, orange 55, yellow 110, green 142,
    // cyan 195, blue 264, magenta 328.
    // Dark oranges and yellows are what people call brown (wood, earth); a dark red stays red.
    if (c.l < 0.62f && hue >= 35.0f && hue < 100.0f) return ColourFamily::Brown;
    // The red band wraps through 0 degrees.
    if (hue >= 350.0f || hue < 45.0f) return c.l > 0.75f ? ColourFamily::Pink : ColourFamily::Red;
    if (hue < 75.0f) return ColourFamily::Orange;
    if (hue < 125.0f) return ColourFamily::Yellow;
    if (hue < 175.0f) return ColourFamily::Green;
    if (hue < 230.0f) return ColourFamily::Turquoise;
    if (hue < 290.0f) return ColourFamily::Blue;
    return c.l > 0.7f ? ColourFamily::Pink : ColourFamily::Purple;
}

ColourClusters ClusterColours(std::span<const Rgb> colours, int wanted) {
    ColourClusters out;
    if (colours.empty() || wanted < 1) return out;
    std::vector<Oklab> lab(colours.size());
    std::transform(colours.begin(), colours.end(), lab.begin(), ToOklab);
    std::vector<Oklab> centres = Seeds(lab, wanted);
    // Every entry starts at -1, so the first pass always counts as moved and at least one round of
    // means runs.
    std::vector<int> of(lab.size(), -1);
    for (int step = 0; step < kMostSteps; ++step) {
        bool moved = false;
        for (std::size_t i = 0; i < lab.size(); ++i) {
            const int k = Nearest(lab[i], centres);
            moved = moved || k != of[i];
            of[i] = k;
        }
        // Centres are updated only after an assignment that changed, so the centres returned are
        // the means of the final clusters.
        if (!moved) break;
        std::vector<Oklab> sum(centres.size());
        std::vector<int> count(centres.size(), 0);
        for (std::size_t i = 0; i < lab.size(); ++i) {
            Oklab& s = sum[static_cast<std::size_t>(of[i])];
            s.l += lab[i].l;
            s.a += lab[i].a;
            s.b += lab[i].b;
            ++count[static_cast<std::size_t>(of[i])];
        }
        for (std::size_t k = 0; k < centres.size(); ++k) {
            if (count[k] == 0) continue;  // a seed nobody chose keeps its place
            const float n = static_cast<float>(count[k]);
            centres[k] = {sum[k].l / n, sum[k].a / n, sum[k].b / n};
        }
    }
    // Largest cluster first, empty ones gone; ties keep the seeds' order.
    std::vector<int> size(centres.size(), 0);
    // Every entry of of is a valid index here, since the first step assigns every colour.
    for (const int k : of) ++size[static_cast<std::size_t>(k)];
    std::vector<int> order(centres.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int p, int q) {
        return size[static_cast<std::size_t>(p)] > size[static_cast<std::size_t>(q)];
    });
    // Empty clusters keep -1 in renumber, but no colour points to them.
    std::vector<int> renumber(centres.size(), -1);
    for (const int k : order) {
        if (size[static_cast<std::size_t>(k)] == 0) continue;
        renumber[static_cast<std::size_t>(k)] = static_cast<int>(out.centres.size());
        out.centres.push_back(centres[static_cast<std::size_t>(k)]);
    }
    out.clusterOf.resize(of.size());
    for (std::size_t i = 0; i < of.size(); ++i) out.clusterOf[i] = renumber[static_cast<std::size_t>(of[i])];
    return out;
}

}  // namespace jigsaw
