#pragma once
// The size a picture is cut at. Up to kFineCutFrom pieces along the short side the cut takes the
// picture the book shows (800 x 600 and alike); more and smaller pieces would turn to mush at that
// size, so a larger cut of the same picture is made from its large source, where there is one.
namespace jigsaw {

// The first shortSidePieces that is cut from the large source; every cut below it stays exactly as it was.
inline constexpr int kFineCutFrom = 16;
// Pixels a piece keeps on its shorter side in a fine cut, when the source has them.
inline constexpr int kMinCellPixels = 64;

struct CutPictureSize {
    int w = 0, h = 0;
    bool large = false;  // true: scale the large source to w x h; false: the picture itself, as it is
};

// For `min` pieces along the short side of the `baseW` x `baseH` picture the book counts with,
// and a large source of `sourceW` x `sourceH` (0 x 0: there is none): the size to cut at. The
// same shape as the base, never larger than the source (a smaller source is cut at its own
// size), and always the same piece grid as the base, so the count shown is the count played.
CutPictureSize CutResolution(int min, int baseW, int baseH, int sourceW, int sourceH);

}  // namespace jigsaw
