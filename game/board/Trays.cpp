/*
 * Keeps the player's trays in a vector, plus a map from piece number to tray index that every move
 * updates along with the trays, so TrayOf answers without scanning. Put, TakeOut, Empty and Remove
 * move pieces between trays and the table. Remove also shifts later trays up one, rebuilds the map
 * through Reindex, and moves lastUsed and the remembered sort block with them. SortByColour makes
 * trays at the end, fills them with Put and records them through RememberSort, which is the block
 * UndoLastSort removes. Every name passes through FitName on Make and Rename.
 */
#include "game/board/Trays.h"

#include "engine/core/Utf.h"

#include <algorithm>
#include <map>

namespace jigsaw {

namespace {

// Control means the codes below space, DEL with the C1 range up to 0x9F, and the Unicode line and
// paragraph separators.
bool Control(std::uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029; }

}  // namespace

std::string Trays::FitName(std::string_view typed) {
    std::string out;
    int chars = 0;
    // The loop stops once kLongestName characters are kept, so a longer name is cut there. A
    // successful decode moves i past the whole character, which the append below copies byte for
    // byte.
    for (std::size_t i = 0; i < typed.size() && chars < kLongestName;) {
        const std::size_t from = i;
        std::uint32_t cp = 0;
        if (!engine::DecodeUtf8(typed, i, cp)) {
            ++i;  // a stray byte is dropped, the rest kept
            continue;
        }
        // Leading spaces are dropped while out is still empty, and trailing ones are trimmed after
        // the loop. So "  ab  " becomes "ab", and a name cut at the limit may end up shorter than
        // it.
        if (Control(cp) || (out.empty() && cp == ' ')) continue;
        out.append(typed.substr(from, i - from));
        ++chars;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

bool Trays::NameFits(std::string_view name) {
    int chars = 0;
    for (std::size_t i = 0; i < name.size(); ++chars) {
        std::uint32_t cp = 0;
        // chars counts the characters already read, so a 64-character name fits and the 65th
        // character makes it fail. The empty name fits.
        if (!engine::DecodeUtf8(name, i, cp) || Control(cp) || chars >= kLongestName) return false;
    }
    return true;
}

int Trays::Make(std::string_view name) {
    // Once kMost trays exist, -1 is returned and nothing is added.
    if (Count() >= kMost) return -1;
    Tray t;
    t.name = FitName(name);
    trays.push_back(std::move(t));
    // The new tray is always the last, so its index is the old count.
    return Count() - 1;
}

bool Trays::Rename(int tray, std::string_view name) {
    if (!Valid(tray)) return false;
    trays[static_cast<std::size_t>(tray)].name = FitName(name);
    return true;
}

std::vector<int> Trays::Empty(int tray) {
    if (!Valid(tray)) return {};
    // The moved-from vector is cleared so the tray is certainly empty. Each returned piece leaves
    // the map, which is what being on the table means.
    std::vector<int> out = std::move(trays[static_cast<std::size_t>(tray)].pieces);
    trays[static_cast<std::size_t>(tray)].pieces.clear();
    for (const int p : out) trayOfPiece.erase(p);
    return out;
}

std::vector<int> Trays::Remove(int tray) {
    if (!Valid(tray)) return {};
    std::vector<int> out = Empty(tray);
    // Empty runs first so no map entry names the erased tray. Reindex then renumbers the pieces of
    // the trays that moved up one.
    trays.erase(trays.begin() + tray);
    if (lastUsed == tray) lastUsed = -1;
    // lastUsed follows its tray: erasing tray 2 turns a lastUsed of 5 into 4, and a lastUsed of 2
    // into -1.
    if (lastUsed > tray) --lastUsed;
    // A sort's trays are undone as one block; removing one of them by hand ends that.
    if (sortFirst >= 0 && tray < sortFirst) --sortFirst;
    else if (sortFirst >= 0 && tray < sortFirst + sortCount) sortFirst = -1;
    Reindex();
    return out;
}

void Trays::Put(int tray, std::span<const int> pieces) {
    if (!Valid(tray)) return;
    Tray& into = trays[static_cast<std::size_t>(tray)];
    for (const int p : pieces) {
        const int was = TrayOf(p);
        // A piece already in this tray, including a repeat later in the same span, keeps its
        // place.
        if (was == tray) continue;
        if (was >= 0) {
            auto& from = trays[static_cast<std::size_t>(was)].pieces;
            // The map puts the piece in tray was, so find is expected to locate it in that tray's
            // list.
            from.erase(std::find(from.begin(), from.end(), p));
        }
        into.pieces.push_back(p);
        trayOfPiece[p] = tray;
    }
    // Set even when the span is empty. TakeOut leaves lastUsed as it is.
    lastUsed = tray;
}

bool Trays::TakeOut(int piece) {
    const int was = TrayOf(piece);
    if (was < 0) return false;
    auto& from = trays[static_cast<std::size_t>(was)].pieces;
    from.erase(std::find(from.begin(), from.end(), piece));
    trayOfPiece.erase(piece);
    return true;
}

int Trays::TrayOf(int piece) const {
    const auto it = trayOfPiece.find(piece);
    return it == trayOfPiece.end() ? -1 : it->second;
}

void Trays::Reindex() {
    trayOfPiece.clear();
    for (int t = 0; t < Count(); ++t)
        for (const int p : trays[static_cast<std::size_t>(t)].pieces) trayOfPiece[p] = t;
}

int Trays::SortByColour(std::span<const int> pieces, std::span<const Rgb> colourOfPiece, int wanted,
                        std::string (*nameOf)(ColourFamily)) {
    // A request for 10 trays becomes 8, and one for 1 becomes 2.
    wanted = std::clamp(wanted, 2, 8);
    std::vector<int> known;
    std::vector<Rgb> colours;
    for (const int p : pieces) {
        // Pieces with no colour entry are neither clustered nor moved; they stay wherever they
        // were.
        if (p < 0 || static_cast<std::size_t>(p) >= colourOfPiece.size()) continue;
        known.push_back(p);
        colours.push_back(colourOfPiece[static_cast<std::size_t>(p)]);
    }
    // The cluster count is capped by the room left under kMost, so Make below is not refused.
    const ColourClusters clusters = ClusterColours(colours, std::min(wanted, kMost - Count()));
    const int first = Count();
    std::map<ColourFamily, int> seen;
    for (const Oklab& centre : clusters.centres) {
        const ColourFamily family = FamilyOf(centre);
        // Two centres of one family give "Blue" and "Blue 2". With no nameOf, the second name is "
        // 2", which FitName trims to "2".
        const int nth = ++seen[family];
        std::string name = nameOf ? nameOf(family) : std::string();
        if (nth > 1) name += " " + std::to_string(nth);
        Make(name);
    }
    std::vector<std::vector<int>> into(clusters.centres.size());
    for (std::size_t i = 0; i < known.size(); ++i)
        into[static_cast<std::size_t>(clusters.clusterOf[i])].push_back(known[i]);
    for (std::size_t k = 0; k < into.size(); ++k) Put(first + static_cast<int>(k), into[k]);
    RememberSort(first);
    return Count() - first;
}

void Trays::RememberSort(int first) {
    sortFirst = first < Count() ? first : -1;
    sortCount = Count() - first;
}

std::vector<int> Trays::UndoLastSort() {
    std::vector<int> back;
    if (sortFirst < 0) return back;
    const int first = sortFirst, count = sortCount;
    sortFirst = -1;
    // Trays go from the last to the first, so those still to be removed keep their indices.
    // sortFirst is already -1, so Remove does not shift it meanwhile.
    for (int t = first + count - 1; t >= first; --t) {
        if (!Valid(t)) continue;
        const std::vector<int> out = Remove(t);
        back.insert(back.end(), out.begin(), out.end());
    }
    sortCount = 0;
    return back;
}

}  // namespace jigsaw
