#include "game/data/CutResolution.h"

#include "game/data/PictureList.h"

#include <algorithm>

namespace jigsaw {

CutPictureSize CutResolution(int min, int baseW, int baseH, int sourceW, int sourceH) {
    const CutPictureSize base{baseW, baseH, false};
    if (min < kFineCutFrom || baseW <= 0 || baseH <= 0) return base;
    if (sourceW <= baseW && sourceH <= baseH) return base;  // no source, or nothing finer in it
    const PieceGrid grid = GridFor(min, baseW, baseH);
    const double scale = std::max(static_cast<double>(kMinCellPixels) * grid.x / baseW,
                                  static_cast<double>(kMinCellPixels) * grid.y / baseH);
    if (scale <= 1.0) return base;
    CutPictureSize out{static_cast<int>(baseW * scale + 0.5), static_cast<int>(baseH * scale + 0.5), true};
    if (sourceW < out.w || sourceH < out.h) {
        // Less than the cut would like: all the source has, in the base's shape.
        const double fit = std::min(static_cast<double>(sourceW) / baseW, static_cast<double>(sourceH) / baseH);
        out.w = std::min(sourceW, static_cast<int>(baseW * fit + 0.5));
        out.h = std::min(sourceH, static_cast<int>(baseH * fit + 0.5));
        if (out.w <= baseW && out.h <= baseH) return base;
    }
    // A shape a pixel off may round to another count along the long side; the count shown wins.
    const PieceGrid cut = GridFor(min, out.w, out.h);
    if (cut.x != grid.x || cut.y != grid.y) return base;
    return out;
}

}  // namespace jigsaw
