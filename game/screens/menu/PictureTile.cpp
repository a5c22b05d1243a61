#include "game/screens/menu/PictureTile.h"

#include "game/data/Config.h"
#include "game/data/PictureList.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/Application.h"
#include "engine/core/PackSelection.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

PictureTile::PictureTile(const SharedAssets& assets_, const char* preview, int amount, bool rot)
    : engine::PlainButton(preview), assets(assets_) {
    InsetTexCoords();
    previewName = preview ? preview : "";
    Tilt();
    rotation = rot;
    resolution = engine::CurrentApplication()->pixelCount;
    FitCount(amount);
    fitted = true;
}

PictureTile::PictureTile(const SharedAssets& assets_, const char* preview, int amount, bool rot, Later)
    : engine::PlainButton(nullptr), assets(assets_) {
    previewName = preview ? preview : "";
    Tilt();
    rotation = rot;
    resolution = engine::CurrentApplication()->pixelCount;
    // The random count is drawn now, in the order the pictures are listed.
    FitCount(amount);
    asked = amount;
}

void PictureTile::FitCount(int amount) {
    if (amount <= 0) {
        if (!info) minPieces = engine::CurrentApplication()->GetRandom().Int(3, 12, 0);
        amount = PiecesFor(minPieces);
    } else {
        minPieces = jigsaw::ShortSidePiecesFor(amount, imageSize.x, imageSize.y);
        // The list's count may be one the cut cannot make: shown is the count it will make.
        amount = PiecesFor(minPieces);
    }
    if (info) info->count = amount;
    else info = new TileInfoBox(assets, amount, -1, rotation);
}

void PictureTile::MakePreview(engine::PackReader& pack) {
    if (HasPreview()) return;
    LoadPicture(pack, previewName.c_str());
    InsetTexCoords();
    hitWidth = imageSize.x;
    hitHeight = imageSize.y;
    if (!fitted) {
        FitCount(asked);
        fitted = true;
    }
}

void PictureTile::DropPreview() { Release(); }

PictureTile::PictureTile(const SharedAssets& assets_, const char* preview, bool rot, int m)
    : PictureTile(assets_, engine::SelectedPack().Self(), preview, rot, m) {}

PictureTile::PictureTile(const SharedAssets& assets_, engine::PackReader& pack, const char* preview, bool rot, int m)
    : engine::PlainButton(pack, preview), assets(assets_) {
    InsetTexCoords();
    previewName = preview ? preview : "";
    Tilt();
    rotation = rot;
    resolution = engine::CurrentApplication()->pixelCount;
    info = new TileInfoBox(assets, PiecesFor(m), -1, rot);
}

PictureTile::PictureTile(const SharedAssets& assets_, Own, float tilt, int m)
    : engine::PlainButton(nullptr), assets(assets_) {
    angle = tilt;
    minPieces = m;
    resolution = engine::CurrentApplication()->pixelCount;
    fitted = true;
    info = new TileInfoBox(assets, PiecesFor(m), -1, false);
}

void PictureTile::SetPreview(int w, int h, std::vector<std::uint32_t> pixels, engine::Point cut) {
    LoadPixels(w, h, std::move(pixels));
    InsetTexCoords();
    hitWidth = imageSize.x;
    hitHeight = imageSize.y;
    cutSize = cut;
    if (info) info->count = PiecesFor(minPieces);
}

PictureTile::~PictureTile() { delete info; }

void PictureTile::Tilt() {
    angle = engine::CurrentApplication()->GetRandom().Float(-Tuning().book.maxTileTilt, Tuning().book.maxTileTilt, 0);
}

int PictureTile::PiecesFor(int m) const {
    if (cutSize.x > 0 && cutSize.y > 0) return jigsaw::PiecesFor(m, cutSize.x, cutSize.y);
    return jigsaw::PiecesFor(m, PictureWidth(), PictureHeight());
}

int PictureTile::ShortSidePiecesFor(int c) const {
    if (cutSize.x > 0 && cutSize.y > 0) return jigsaw::ShortSidePiecesFor(c, cutSize.x, cutSize.y);
    return jigsaw::ShortSidePiecesFor(c, PictureWidth(), PictureHeight());
}

}  // namespace jigsaw
