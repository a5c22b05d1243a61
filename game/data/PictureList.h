#pragma once
// The picture list pzls.xml, read once into plain values and checked before the book is built
// from it: every child of the root is a category, every child of a category a picture.
#include <string>
#include <vector>

namespace jigsaw {

struct PictureEntry {
    std::string preview;  // adrSm: member of the preview pack
    std::string full;     // adrFm: member of the picture pack, the picture that is cut
    int amount = 0;       // pieces offered; 0 (or anything not above 0) means a random choice
    bool rotation = false;
};

using PictureCategory = std::vector<PictureEntry>;

// The book has tabs 1 to 9 for categories; tab 10 is the saved puzzles, tab 11 the player's own
// pictures.
inline constexpr int kMaxCategories = 9;
inline constexpr int kSavesTab = 10;
inline constexpr int kOwnTab = 11;

// Pictures a category may hold; the rest of a longer one is left out.
inline constexpr int kMaxPicturesPerCategory = 1000;

// Pieces along the short side the cut accepts.
inline constexpr int kMinPieces = 3;
inline constexpr int kMaxPieces = 40;
// Pieces along the long side, at most: a panorama's copy, 896 pixels wide, keeps cells of 6
// pixels (as a 320 x 240 picture at kMaxPieces), however many pieces its short side is asked for.
inline constexpr int kMaxPiecesAlong = 149;

// Categories of the list at `path`, at most kMaxCategories of at most kMaxPicturesPerCategory
// pictures each (the rest is dropped with a log line). Empty when the file is missing, cannot
// be parsed or is no regular file of a list's size.
std::vector<PictureCategory> ReadPictureList(const char* path);

// Pieces along each side when a w x h picture is cut with m pieces along its short side, the
// long side's share rounded to the nearest whole piece. The board's cut counts with this, so a
// count shown for a picture is the count its puzzle will have. A picture so long that the long
// side would get more than kMaxPiecesAlong takes fewer along its short side (kMinPieces at the
// least). A picture without a size counts as square.
struct PieceGrid {
    int x = 0, y = 0;
};
PieceGrid GridFor(int m, int w, int h);
// Total pieces for m pieces along the short side of a w x h picture: GridFor's x * y.
int PiecesFor(int m, int w, int h);
// Pieces along the short side for a total of c pieces of a w x h picture, kept within
// kMinPieces..kMaxPieces; `clamped` tells whether the count asked for more or fewer than that.
// A picture without a size counts as square.
int ShortSidePiecesFor(int c, int w, int h, bool* clamped = nullptr);

}  // namespace jigsaw
