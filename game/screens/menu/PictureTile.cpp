/*
 * Builds gallery tiles in three ways and keeps each tile's piece count in its info box. List tiles
 * start without a texture and load it through MakePreview, refitting the asked count once to the
 * picture's real size; saved-puzzle tiles load at once; own-picture tiles get pixels through
 * SetPreview along with the size the cut will use. PiecesFor and ShortSidePiecesFor prefer that
 * cut size when it is set. RenderHint draws the info box, or for a refused picture the sign
 * DrawRefusedMark draws.
 */
#include "game/screens/menu/PictureTile.h"

#include "game/data/Config.h"
#include "game/data/PictureList.h"
#include "engine/core/Application.h"
#include "engine/core/PackReader.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gfx/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace jigsaw {

namespace {

// The sign that says "no": a red ring on a pale disc, struck through from corner to corner, drawn
// upright on the tile's centre whatever its tilt, so it reads at a glance on a grey tile.
void DrawRefusedMark(float cx, float cy, float radius) {
    engine::Renderer* gfx = engine::Renderer::Current();
    if (!gfx || radius <= 0.0f) return;
    constexpr int kSegments = 40;
    constexpr std::uint32_t kRed = 0xFFC62828u, kPale = 0xE6FFFFFFu;
    // The pale disc fills 78 % of the radius; the rest is the red ring.
    const float inner = 0.78f * radius;
    auto at = [&](float r, int i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        return engine::QuadVertex{cx + r * std::cos(a), cy + r * std::sin(a), 0.0f, 0.0f};
    };
    engine::Triangle t;
    t.texture = 0;
    // Each segment adds one pale fan triangle from the centre and two red triangles forming the
    // ring's strip; segment 40 ends where segment 0 begins.
    for (int i = 0; i < kSegments; ++i) {
        t.color = kPale;
        t.v[0] = {cx, cy, 0.0f, 0.0f};
        t.v[1] = at(inner, i);
        t.v[2] = at(inner, i + 1);
        gfx->DrawTriangle(&t);
        t.color = kRed;
        t.v[0] = at(inner, i);
        t.v[1] = at(radius, i);
        t.v[2] = at(radius, i + 1);
        gfx->DrawTriangle(&t);
        t.v[1] = at(radius, i + 1);
        t.v[2] = at(inner, i + 1);
        gfx->DrawTriangle(&t);
    }
    // The bar from upper left to lower right, as wide as the ring.
    const float d = inner * std::numbers::sqrt2_v<float> / 2.0f,
                w = (radius - inner) / (2.0f * std::numbers::sqrt2_v<float>);
    engine::Quad bar;
    bar.texture = 0;
    bar.color = kRed;
    bar.v[0] = {cx - d - w, cy - d + w, 0.0f, 0.0f};
    bar.v[1] = {cx + d - w, cy + d + w, 0.0f, 1.0f};
    bar.v[2] = {cx + d + w, cy + d - w, 1.0f, 1.0f};
    bar.v[3] = {cx - d + w, cy - d - w, 1.0f, 0.0f};
    gfx->DrawQuad(&bar);
}

}  // namespace

PictureTile::PictureTile(const SharedAssets& assets_, const char* preview, int amount, bool rot, Later)
    : engine::PlainButton(nullptr), assets(assets_) {
    previewName = preview ? preview : "";
    Tilt();
    rotation = rot;
    resolution = engine::CurrentApplication()->pixelCount;
    // The random count is drawn now, in the order the pictures are listed.
    FitCount(amount);
    // Kept so MakePreview can refit the same request once the preview's size is known.
    asked = amount;
}

void PictureTile::FitCount(int amount) {
    // Zero or less draws a random short-side count, only while no info box exists, so a refit
    // after the preview keeps the first draw.
    if (amount <= 0) {
        if (!info) minPieces = engine::CurrentApplication()->GetRandom().Int(3, 12, 0);
        amount = PiecesFor(minPieces);
    } else {
        // A fixed amount becomes pieces along the short side for the current image size, and back
        // into the count the cut makes.
        minPieces = jigsaw::ShortSidePiecesFor(amount, imageSize.x, imageSize.y);
        // The list's count may be one the cut cannot make: shown is the count it will make.
        amount = PiecesFor(minPieces);
    }
    // The first call makes the box; later calls only change its count.
    if (info) info->count = amount;
    else info = new TileInfoBox(assets, amount, -1, rotation);
}

void PictureTile::MakePreview(engine::PackReader& pack) {
    // A loaded texture is kept, so revisiting a page does not load it again.
    if (HasPreview()) return;
    LoadPicture(pack, previewName.c_str());
    InsetTexCoords();
    // The hit area is reset to the image size before the layout scales it.
    hitWidth = imageSize.x;
    hitHeight = imageSize.y;
    // The count is refitted only on the first load; later visits keep it.
    if (!fitted) {
        FitCount(asked);
        fitted = true;
    }
}

// Freeing the texture makes HasPreview false, so MakePreview loads it again.
void PictureTile::DropPreview() { Release(); }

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
    // Marked fitted, so the list entry's refit in MakePreview never applies.
    fitted = true;
    info = new TileInfoBox(assets, PiecesFor(m), -1, false);
}

void PictureTile::SetPreview(int w, int h, std::vector<std::uint32_t> pixels, engine::Point cut) {
    LoadPixels(w, h, std::move(pixels));
    InsetTexCoords();
    hitWidth = imageSize.x;
    hitHeight = imageSize.y;
    // Set after loading, so the count below follows the cut size rather than the preview's.
    cutSize = cut;
    if (info) info->count = PiecesFor(minPieces);
}

PictureTile::~PictureTile() { delete info; }

void PictureTile::RenderHint(bool) const {
    if (!Refused()) {
        info->Render(this);
        return;
    }
    // The radius is 0.32 of the tile's shorter drawn side, so the sign spans 64 % of it.
    const float side = std::min(QuadWidth() * scale.x, QuadHeight() * scale.y);
    DrawRefusedMark(pos.x, pos.y, 0.32f * side);
}

void PictureTile::Tilt() {
    angle = engine::CurrentApplication()->GetRandom().Float(-Tuning().book.maxTileTilt, Tuning().book.maxTileTilt, 0);
}

int PictureTile::PiecesFor(int m) const {
    // The cut size counts only when both sides are set; otherwise the preview's size decides.
    if (cutSize.x > 0 && cutSize.y > 0) return jigsaw::PiecesFor(m, cutSize.x, cutSize.y);
    return jigsaw::PiecesFor(m, PictureWidth(), PictureHeight());
}

int PictureTile::ShortSidePiecesFor(int c) const {
    if (cutSize.x > 0 && cutSize.y > 0) return jigsaw::ShortSidePiecesFor(c, cutSize.x, cutSize.y);
    return jigsaw::ShortSidePiecesFor(c, PictureWidth(), PictureHeight());
}

}  // namespace jigsaw
