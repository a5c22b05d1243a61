/*
 * Saves the trays as Tray children of a save node and reads them back. WriteTrays writes one
 * element per tray with its name, dock, place, fold, zoom, scroll and a piece list separated by
 * spaces. ReadTrays checks every element into a local list first: the tray count, name, dock,
 * ranges of numbers, piece numbers and repeats across all trays. One set of taken pieces is shared
 * by every tray, so no piece can be in two of them.
 */
#include "game/board/TrayFile.h"

#include "game/board/Trays.h"

#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>
#include <utility>

namespace jigsaw {

namespace {

// The dock names as written; reading matches them exactly.
constexpr std::array<std::pair<TrayPlace::Dock, const char*>, 5> kDocks = {{{TrayPlace::Dock::Floating, "floating"},
                                                                            {TrayPlace::Dock::Left, "left"},
                                                                            {TrayPlace::Dock::Right, "right"},
                                                                            {TrayPlace::Dock::Top, "top"},
                                                                            {TrayPlace::Dock::Bottom, "bottom"}}};
// A tray's rectangle, in fractions of the window: a little outside is a window since made
// smaller; far outside is damage.
constexpr float kFarthestPlace = 4.0f;
constexpr float kMostScroll = 100000.0f;

const char* DockName(TrayPlace::Dock d) {
    for (const auto& [dock, name] : kDocks)
        if (dock == d) return name;
    // A dock that is not listed is written as right.
    return "right";
}

// A number attribute that must be present, finite and within [least, most].
bool Number(const pugi::xml_node& n, const char* name, float least, float most, float& out) {
    const pugi::xml_attribute a = n.attribute(name);
    if (!a) return false;
    // The NaN default, used when the attribute gives no value, fails the finite test.
    const double v = a.as_double(std::nan(""));
    if (!std::isfinite(v) || v < least || v > most) return false;
    out = static_cast<float>(v);
    return true;
}

bool Pieces(std::string_view text, int pieceCount, std::set<int>& taken, std::vector<int>& out, std::string& why) {
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (;;) {
        while (at < end && *at == ' ') ++at;
        if (at == end) return true;
        int p = -1;
        const auto [next, err] = std::from_chars(at, end, p);
        // The number must be followed by a space or the end, so "3 7x" fails at the x.
        if (err != std::errc() || (next < end && *next != ' ')) {
            why = "a tray lists something that is not a piece number";
            return false;
        }
        if (p < 0 || p >= pieceCount) {
            why = "a tray holds a piece the puzzle does not have";
            return false;
        }
        // taken spans every tray of the save, so a piece listed in two trays also fails here.
        if (!taken.insert(p).second) {
            why = "a piece is in a tray twice";
            return false;
        }
        out.push_back(p);
        at = next;
    }
}

bool ReadTray(const pugi::xml_node& n, int pieceCount, std::set<int>& taken, Tray& t, std::string& why) {
    t.name = n.attribute("Name").as_string();
    if (!Trays::NameFits(t.name)) {
        why = "a tray's name is not a short text";
        return false;
    }
    const std::string_view dock = n.attribute("Dock").as_string();
    bool known = false;
    // A case-sensitive match; an unknown dock fails the check below.
    for (const auto& [d, name] : kDocks)
        if (dock == name) {
            t.place.dock = d;
            known = true;
        }
    TrayPlace& p = t.place;
    if (!known || !Number(n, "X", -kFarthestPlace, kFarthestPlace, p.x) ||
        !Number(n, "Y", -kFarthestPlace, kFarthestPlace, p.y) || !Number(n, "W", 0.0f, kFarthestPlace, p.w) ||
        !Number(n, "H", 0.0f, kFarthestPlace, p.h) || !Number(n, "Zoom", Trays::kLeastZoom, Trays::kMostZoom, t.zoom) ||
        !Number(n, "Scroll", 0.0f, kMostScroll, t.scroll)) {
        why = "a tray's place or zoom is not a number in range";
        return false;
    }
    // A missing Folded reads as 0, not folded.
    t.folded = n.attribute("Folded").as_int() != 0;
    return Pieces(n.attribute("Pieces").as_string(), pieceCount, taken, t.pieces, why);
}

}  // namespace

void WriteTrays(pugi::xml_node save, const Trays& trays) {
    for (const Tray& t : trays.All()) {
        pugi::xml_node n = save.append_child("Tray");
        n.append_attribute("Name") = t.name.c_str();
        n.append_attribute("Dock") = DockName(t.place.dock);
        n.append_attribute("X") = t.place.x;
        n.append_attribute("Y") = t.place.y;
        n.append_attribute("W") = t.place.w;
        n.append_attribute("H") = t.place.h;
        n.append_attribute("Folded") = t.folded ? 1 : 0;
        n.append_attribute("Zoom") = t.zoom;
        n.append_attribute("Scroll") = t.scroll;
        std::string pieces;
        for (const int p : t.pieces) {
            // Pieces joined by single spaces, the form Pieces reads back.
            if (!pieces.empty()) pieces += ' ';
            pieces += std::to_string(p);
        }
        n.append_attribute("Pieces") = pieces.c_str();
    }
}

bool ReadTrays(const pugi::xml_node& save, int pieceCount, Trays& out, std::string& why) {
    std::vector<Tray> read;
    std::set<int> taken;
    for (const pugi::xml_node& n : save.children("Tray")) {
        // Checked before each tray is read, so at most kMost are accepted.
        if (static_cast<int>(read.size()) >= Trays::kMost) {
            why = "more trays than a puzzle can have";
            return false;
        }
        Tray t;
        if (!ReadTray(n, pieceCount, taken, t, why)) return false;
        read.push_back(std::move(t));
    }
    // Only after every tray has passed is out replaced, so a failed read leaves the current trays
    // as they were.
    out = Trays();
    for (Tray& t : read) {
        // Each tray is made anew in the order read and its fields are copied over, but its pieces
        // are cleared and added again through Put rather than copied.
        const int i = out.Make(t.name);
        std::vector<int> pieces = std::move(t.pieces);
        out[i] = std::move(t);
        out[i].pieces.clear();
        out.Put(i, pieces);
    }
    out.ForgetLastUsed();
    return true;
}

}  // namespace jigsaw
