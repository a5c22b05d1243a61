#pragma once
// The player's trays: named places beside the table where pieces wait, sorted the way people sort
// a real puzzle (edges, colours, the lost ones). This is what a tray holds and how pieces move
// between trays and the table; where a tray shows on the screen is the screens' business, kept
// here only so a save can put it back. A piece is in at most one tray; pieces are named by their
// number in the cut's order, as the save file lists them.
#include "game/board/ColourClusters.h"

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace jigsaw {

// Where a tray sits: docked at an edge of the window or floating. The rectangle is in fractions of
// the window, so a tray keeps its place whatever the window's size.
struct TrayPlace {
    enum class Dock { Floating, Left, Right, Top, Bottom };
    Dock dock = Dock::Right;
    float x = 0.0f, y = 0.0f, w = 0.25f, h = 0.5f;
    friend bool operator==(const TrayPlace&, const TrayPlace&) = default;
};

struct Tray {
    std::string name;  // valid UTF-8, at most Trays::kLongestName characters
    TrayPlace place;
    bool folded = false;  // shown as its title bar only
    float zoom = 1.0f;
    float scroll = 0.0f;      // in rows of its grid
    std::vector<int> pieces;  // in the order the tray lays them out
};

class Trays {
public:
    static constexpr int kMost = 64;
    static constexpr int kLongestName = 64;  // characters, not bytes
    static constexpr float kLeastZoom = 0.25f;
    static constexpr float kMostZoom = 4.0f;

    // The new tray's index, or -1 when there are already kMost. The name is made fit (FitName).
    int Make(std::string_view name);
    bool Rename(int tray, std::string_view name);
    // The tray's pieces, which are back on the table now; the tray stays.
    std::vector<int> Empty(int tray);
    // The same, and the tray goes; the trays after it move up one.
    std::vector<int> Remove(int tray);
    // Puts the pieces at the end of the tray, out of any other tray they were in; a piece already
    // in this tray keeps its place. The tray becomes the last used.
    void Put(int tray, std::span<const int> pieces);
    // Back on the table; false when the piece was in no tray.
    bool TakeOut(int piece);
    // The tray holding the piece, or -1.
    int TrayOf(int piece) const;
    // Where the send key puts the selection: the tray a piece last went into, or -1.
    int LastUsed() const { return lastUsed; }
    // A puzzle just loaded has no last tray.
    void ForgetLastUsed() { lastUsed = -1; }

    int Count() const { return static_cast<int>(trays.size()); }
    bool Valid(int tray) const { return tray >= 0 && tray < Count(); }
    const Tray& operator[](int tray) const { return trays[static_cast<std::size_t>(tray)]; }
    Tray& operator[](int tray) { return trays[static_cast<std::size_t>(tray)]; }
    const std::vector<Tray>& All() const { return trays; }

    // A name as the player typed it made fit for a tray: malformed bytes and control characters
    // dropped, spaces at the ends trimmed, cut at kLongestName characters.
    static std::string FitName(std::string_view typed);
    // A name a save may hold: valid UTF-8, no control characters, at most kLongestName characters.
    static bool NameFits(std::string_view name);

    // The pieces' colours clustered into `wanted` (2 to 8) new trays, largest first, each named by
    // its colour family through `nameOf` (a second tray of one family gets " 2", and so on). No
    // tray is made past kMost. Returns how many trays were made; they are the last ones.
    int SortByColour(std::span<const int> pieces, std::span<const Rgb> colourOfPiece, int wanted,
                     std::string (*nameOf)(ColourFamily));
    // The trays the last sorting command made: "back to the table" empties and removes them.
    std::vector<int> UndoLastSort();
    // Whether "back to the table" has trays to take back.
    bool CanUndoSort() const { return sortFirst >= 0; }
    // Marks trays [first, Count()) as made by one sorting command (edges, lost pieces).
    void RememberSort(int first);

private:
    std::vector<Tray> trays;
    std::unordered_map<int, int> trayOfPiece;
    int lastUsed = -1;
    int sortFirst = -1;  // the first tray the last sort made, -1 when there is nothing to undo
    int sortCount = 0;

    void Reindex();
};

}  // namespace jigsaw
