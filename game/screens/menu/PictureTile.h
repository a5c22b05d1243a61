#pragma once
// One picture of a gallery: a tilted photograph button with the box that tells its piece count
// and whether its pieces turn (and, for a saved puzzle, how much of it is done).
#include "engine/gui/PlainButton.h"
#include "engine/platform/PictureImport.h"

#include <cstdint>
#include <string>
#include <vector>
#include "game/screens/menu/TileInfoBox.h"

namespace jigsaw {

struct SharedAssets;

class PictureTile : public engine::PlainButton {
public:
    // A picture of the list, its preview made later (MakePreview), when its page is shown; until
    // then it counts as square. Amount 0 means a random count.
    struct Later {};
    PictureTile(const SharedAssets& assets, const char* preview, int amount, bool rot, Later);
    // A saved puzzle: the box shows the count for `minPieces` along the short side.
    PictureTile(const SharedAssets& assets, engine::PackReader& pack, const char* preview, bool rot, int minPieces);
    // A player's own picture: tilted by `tilt` (the game's random numbers are left alone), its
    // preview given when it is ready (SetPreview); until then it counts as square.
    struct Own {};
    PictureTile(const SharedAssets& assets, Own, float tilt, int minPieces);
    // The preview made elsewhere, and the size of the picture that will be cut, which the count
    // follows.
    void SetPreview(int w, int h, std::vector<std::uint32_t> pixels, engine::Point cutSize);
    ~PictureTile() override;
    PictureTile(const PictureTile&) = delete;
    PictureTile& operator=(const PictureTile&) = delete;

    int PiecesFor(int m) const;
    int ShortSidePiecesFor(int c) const;
    // The info box, or on a refused picture its mark.
    void RenderHint(bool) const;
    // The preview from `pack`, the preview pack, and freed again; the count a list entry asked
    // for is fitted to the picture the first time.
    void MakePreview(engine::PackReader& pack);
    void DropPreview();
    bool HasPreview() const { return GetTexture() != 0; }
    // An own picture the game will refuse to play: marked across, with no piece count.
    void MarkRefused(engine::PictureImport::Refusal why) { refusal = why; }
    bool Refused() const { return refusal != engine::PictureImport::Refusal::None; }

    const SharedAssets& assets;
    std::string fullName;
    std::string previewName;
    std::string saveFile;
    engine::Point slot{0, 0};
    int minPieces = 0;
    bool rotation = false;
    TileInfoBox* info = nullptr;
    int resolution = 0;
    engine::Point cutSize{0, 0};  // an own picture's size as the cut will see it; else unset
    engine::PictureImport::Refusal refusal = engine::PictureImport::Refusal::None;

private:
    void Tilt();
    // The piece count of a list entry for the preview's size; 0 amount means a random count.
    void FitCount(int amount);
    int asked = 0;  // the list entry's amount, until the preview has been made once
    bool fitted = false;
};

}  // namespace jigsaw
