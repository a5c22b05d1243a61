/*
 * Reads the picture list into categories of entries, capped in count with a log line for what is
 * dropped, and converts between the pieces along a picture's short side and its whole grid.
 * ShortSidePiecesFor goes back from a total to a short-side count, which GridFor then turns into
 * about that total.
 */
#include "game/data/PictureList.h"

#include "engine/core/Diag.h"
#include "engine/core/XmlFile.h"

#include <algorithm>
#include <cmath>

namespace jigsaw {

std::vector<PictureCategory> ReadPictureList(const char* path) {
    std::vector<PictureCategory> list;
    pugi::xml_document doc;
    if (!path || !engine::LoadXmlFile(doc, path)) {
        engine::Diag(std::string("picture list not read: ") + (path ? path : ""));
        return list;
    }
    const pugi::xml_node root = doc.first_child();
    for (pugi::xml_node category = root.first_child(); category; category = category.next_sibling()) {
        if (category.type() != pugi::node_element) continue;
        // Checked before a category is added, so exactly kMaxCategories are kept and the next one
        // is logged.
        if (static_cast<int>(list.size()) == kMaxCategories) {
            engine::Diag("picture list: categories past " + std::to_string(kMaxCategories) +
                         " have no tab and are left out");
            break;
        }
        PictureCategory& pictures = list.emplace_back();
        for (pugi::xml_node p = category.first_child(); p; p = p.next_sibling()) {
            if (p.type() != pugi::node_element) continue;
            if (static_cast<int>(pictures.size()) == kMaxPicturesPerCategory) {
                engine::Diag("picture list: category " + std::to_string(list.size()) + " holds more than " +
                             std::to_string(kMaxPicturesPerCategory) + " pictures; the rest are left out");
                break;
            }
            PictureEntry e;
            e.preview = p.attribute("adrSm").as_string();
            e.full = p.attribute("adrFm").as_string();
            // A negative amount becomes 0, the random choice.
            e.amount = std::max(0, p.attribute("amount").as_int());
            e.rotation = p.attribute("rot").as_bool();
            pictures.push_back(std::move(e));
        }
    }
    return list;
}

PieceGrid GridFor(int m, int w, int h) {
    if (w <= 0 || h <= 0) w = h = 1;
    // Single precision, in this order: the cuts of every saved and pinned puzzle came out of it.
    const float a = static_cast<float>(w) / static_cast<float>(h);
    const float along = a <= 1.0f ? static_cast<float>(h) / static_cast<float>(w) : a;
    // Example: m 40 on a 4000 x 500 picture gives along 8, and 320 is over the cap, so m becomes
    // 149 / 8 = 18 and the grid 144 x 18.
    if (static_cast<float>(m) * along > static_cast<float>(kMaxPiecesAlong))
        m = std::max(kMinPieces, static_cast<int>(static_cast<float>(kMaxPiecesAlong) / along));
    // Portrait example: m 10 on 900 x 1600 gives 1600 * 10 / 900 + 0.5, about 18.3, so the grid is
    // 10 x 18.
    if (a <= 1.0f) return {m, static_cast<int>(static_cast<float>(h) * m / static_cast<float>(w) + 0.5f)};
    return {static_cast<int>(m * a + 0.5f), m};
}

int PiecesFor(int m, int w, int h) {
    const PieceGrid g = GridFor(m, w, h);
    return g.x * g.y;
}

int ShortSidePiecesFor(int c, int w, int h, bool* clamped) {
    if (w <= 0 || h <= 0) w = h = 1;
    if (clamped) *clamped = true;
    if (c <= 0) return kMinPieces;
    const double r = static_cast<double>(std::min(w, h)) / static_cast<double>(std::max(w, h));
    // First the pieces along the long side, then the short side's share of the count.
    const double along = std::sqrt(4.0 * c * r) / (2.0 * r);
    // The cap keeps the cast to int in range for huge totals.
    int m = along >= kMaxPieces * 1000.0 ? kMaxPieces * 1000 : static_cast<int>(along);
    if (m > 0 && c / m < m) m = c / m;
    if (clamped) *clamped = m < kMinPieces || m > kMaxPieces;
    return std::clamp(m, kMinPieces, kMaxPieces);
}

}  // namespace jigsaw
