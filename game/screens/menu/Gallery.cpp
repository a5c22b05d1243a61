/*
 * Shows one category's pictures as tiles on the book, a page of kPerPage at a time. The category
 * constructor makes every tile without its preview; ShowPage then loads previews for the current
 * page only and frees the rest. Reset must run once before tiles get positions: until laidOut is
 * set LayOutAgain does nothing, and afterwards it repeats LayOutTiles over the stored area. Update
 * passes input to the page's tiles and the arrows, turning pages through ShowPage and
 * UpdatePageArrows, and Render draws the page through RenderTiles with a page counter.
 */
#include "game/screens/menu/Gallery.h"

#include "game/screens/SharedAssets.h"

#include "game/data/Config.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/PictureTile.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/BitmapFont.h"

#include <algorithm>
#include <cmath>

namespace jigsaw {

// The pack reader lives only for the constructor; both arrows take their images from it while it
// is open.
Gallery::Gallery(const SharedAssets& assets_) : assets(assets_) {
    engine::PackReader pack(Resources().menuPack, kMenuPackPassword);
    nextButton = new engine::FourStateButton(pack, Resources().nextPageButton);
    prevButton = new engine::FourStateButton(pack, Resources().previousPageButton);
}

Gallery::Gallery(const SharedAssets& assets_, const PictureCategory& category) : Gallery(assets_) {
    for (const PictureEntry& e : category) {
        // Tiles start without a preview; ShowPage(0) below loads only the first page's.
        auto* f = new PictureTile(assets, e.preview.c_str(), e.amount, e.rotation, PictureTile::Later{});
        f->fullName = e.full;
        frames.push_back(f);
    }
    ShowPage(0);
    // The second picture starts selected; a gallery of one selects its only picture.
    selected = frames.size() > 1 ? 1 : 0;
    UpdatePageArrows();
    const int n = static_cast<int>(frames.size());
    // Ceiling division: 17 pictures give 2 full pages plus 1 for the leftover, so 3; 16 give
    // exactly 2.
    pageCount = n / kPerPage + (n % kPerPage ? 1 : 0);
}

Gallery::~Gallery() {
    for (PictureTile* f : frames) delete f;
    delete nextButton;
    delete prevButton;
}

PictureTile* Gallery::Selected() const {
    if (frames.empty()) return nullptr;
    // The clamp keeps an out-of-range selected index on a real tile.
    return frames[static_cast<size_t>(std::clamp(selected, 0, static_cast<int>(frames.size()) - 1))];
}

int Gallery::PageEnd() const { return std::min(static_cast<int>(frames.size()), kPerPage * (pageIndex + 1)); }

void Gallery::Reset(int W, int H) {
    // An empty gallery returns here, so its area and arrows stay unset; otherwise the book's page
    // fractions become pixels, inset 40 pixels at top and bottom.
    if (frames.empty()) return;
    Reset(Tuning().book.offsetFromPage + static_cast<int>(Tuning().book.pageLeft * W),
          static_cast<int>(Tuning().book.pageTop * H) + 40,
          static_cast<int>(Tuning().book.pageRight * W) - Tuning().book.offsetFromPage,
          static_cast<int>(Tuning().book.pageBottom * H) - 40);
}

void LayOutTiles(const std::vector<PictureTile*>& frames, int x1, int y1, int x2, int y2) {
    // Four cells across the area's width, and each row gets half its height.
    const int cellW = (x2 - x1) / 4;
    const int halfH = (y2 - y1) / 2;
    for (size_t i = 0; i < frames.size(); ++i) {
        PictureTile* f = frames[i];
        // slot runs from 1 to kPerPage within each page, so every page uses the same places; slots
        // 1 to 4 form the upper row and 5 to 8 the lower.
        const int slot = static_cast<int>(i % Gallery::kPerPage) + 1;
        const bool upper = slot <= 4;
        const int column = upper ? slot : slot - 4;
        // The pictures of a row lean alternately apart.
        const float lean = (slot % 2 ? 0.1f : -0.1f) * cellW;
        // The column cell's centre plus the lean: with x1 100 and x2 900, cellW is 200, so slot 1
        // sits at 200 + 100 - 100 + 20 = 220 and slot 2 at 400 - 20 = 380.
        const float x = static_cast<float>(column * cellW + x1 - cellW / 2) + lean;
        // Row centres sit a quarter and three quarters down the area, each pulled 0.1 halfH toward
        // the other, plus tileOffset.
        const float y = upper ? Tuning().book.tileOffset + 0.1f * halfH + (y1 + halfH - halfH / 2)
                              : Tuning().book.tileOffset + (2 * halfH + y1 - halfH / 2) - 0.1f * halfH;
        // A floor of 1 keeps the aspect division below from dividing by zero when a picture
        // reports no size.
        const int w = std::max(1, f->PictureWidth()), h = std::max(1, f->PictureHeight());
        const int longSide = static_cast<int>(Tuning().book.tileSizeFraction * cellW);
        // The long side gets longSide and the short side keeps the ratio, multiplied in 64 bits
        // before dividing: 400 x 300 with longSide 150 becomes 150 x 112.
        if (w >= h) f->SetSizePix(longSide, static_cast<int>(static_cast<long long>(longSide) * h / w));
        else f->SetSizePix(static_cast<int>(static_cast<long long>(longSide) * w / h), longSide);
        f->SetAnchor(engine::Anchor::Centre);
        f->SetPosF(x, y);
        // The hit area is scaled from what it holds now, which MakePreview sets to the image size.
        f->hitWidth = static_cast<int>(f->hitWidth * Tuning().book.tileHitScale);
        f->hitHeight = static_cast<int>(f->hitHeight * Tuning().book.tileHitScale);
    }
}

void Gallery::ShowPage(int page) {
    {
        // The block closes the preview pack before the layout runs.
        engine::PackReader pack(Resources().previewPicturesPack, kPicturePackPassword);
        const int first = kPerPage * page, end = first + kPerPage;
        for (int i = 0; i < static_cast<int>(frames.size()); ++i) {
            PictureTile* f = frames[static_cast<size_t>(i)];
            if (i >= first && i < end) f->MakePreview(pack);
            else f->DropPreview();
        }
    }
    LayOutAgain();
}

void Gallery::LayOutAgain() {
    // Before the first area Reset there is nothing to lay out against.
    if (laidOut) LayOutTiles(frames, areaX1, areaY1, areaX2, areaY2);
}

void Gallery::Reset(int x1, int y1, int x2, int y2) {
    engine::Diag("Saves reset...");
    // The area is stored so LayOutAgain can repeat this layout after previews change.
    areaX1 = x1, areaY1 = y1, areaX2 = x2, areaY2 = y2;
    laidOut = true;
    LayOutTiles(frames, x1, y1, x2, y2);
    // Arrows and page counter are placed at fractions of the area's right and bottom edges, not of
    // its width and height.
    nextButton->SetPos(static_cast<int>(0.78 * x2), static_cast<int>(0.98 * y2));
    prevButton->SetPos(static_cast<int>(0.38 * x2), static_cast<int>(0.98 * y2));
    pageTextX = static_cast<int>(0.565 * x2);
    pageTextY = y2 - 32;
}

void ActivatePageArrows(engine::FourStateButton* prev, engine::FourStateButton* next, int count, int page,
                        int perPage) {
    // Fewer tiles than a page show no arrows; exactly one page's worth falls through, where next
    // stays off because (count - 1) / perPage is 0.
    if (count < perPage) {
        next->Activate(false);
        prev->Activate(false);
        return;
    }
    prev->Activate(page >= 1);
    // (count - 1) / perPage is the last page's index: 20 tiles at 8 a page give 2, so next goes
    // off on the third page.
    next->Activate(page < (count - 1) / perPage);
}

void Gallery::UpdatePageArrows() {
    ActivatePageArrows(prevButton, nextButton, static_cast<int>(frames.size()), pageIndex, kPerPage);
}

int Gallery::Update() {
    if (frames.empty()) return -1;
    // Only the current page's tiles get input, and the first that reports anything ends this
    // frame's handling, arrows included.
    for (int i = kPerPage * pageIndex; i < PageEnd(); ++i) {
        const int r = frames[static_cast<size_t>(i)]->Update();
        // A result of 3 selects the tile and reports kStart; 1 or 2 selects it, plays the sound
        // and returns its index.
        if (r == 3) {
            selected = i;
            return kStart;
        }
        if (r == 1 || r == 2) {
            selected = i;
            PlaySound(assets.sounds.pictureSelected.get());
            return i;
        }
    }
    const int last = (static_cast<int>(frames.size()) - 1) / kPerPage;
    // A page turns only when the button reports, is active and the page is not already the last.
    if (nextButton->Update() && nextButton->active && pageIndex < last) {
        ++pageIndex;
        selected = kPerPage * pageIndex;  // turning a page selects its first picture
        ShowPage(pageIndex);
        UpdatePageArrows();
    }
    if (prevButton->Update() && prevButton->active && pageIndex > 0) {
        --pageIndex;
        selected = kPerPage * pageIndex;
        ShowPage(pageIndex);
        UpdatePageArrows();
    }
    return 0;
}

void RenderTiles(const Sprites& sprites, const std::vector<PictureTile*>& frames, int first, int end, int selected) {
    engine::Renderer* gfx = engine::Renderer::Current();
    // Filtering is switched on only around the tilted tiles and off again at the end.
    if (gfx) gfx->SetAnisotropic(true);
    // The range is clamped into the vector, so a page end past the last tile is harmless.
    for (int i = std::max(first, 0); i < std::min(end, static_cast<int>(frames.size())); ++i) {
        PictureTile* f = frames[static_cast<size_t>(i)];
        const int w = Tuning().book.tileMargin + static_cast<int>(f->QuadWidth() * f->scale.x);
        const int h = Tuning().book.tileMargin + static_cast<int>(f->QuadHeight() * f->scale.y);
        // The shadow goes first, 10 pixels right and down, so plate and picture cover all but its
        // offset edge.
        if (i == selected && sprites.tileShadow) {
            sprites.tileShadow->SetSizePix(w, h);
            sprites.tileShadow->SetAnchor(engine::Anchor::Centre);
            sprites.tileShadow->angle = f->angle;
            sprites.tileShadow->SetPosF(f->pos.x + 10.0f, f->pos.y + 10.0f);
            sprites.tileShadow->Render();
        }
        if (sprites.whitePlate) {
            sprites.whitePlate->SetSizePix(w, h);
            sprites.whitePlate->SetSize(1.0f, 1.0f);
            sprites.whitePlate->SetAnchor(engine::Anchor::Centre);
            sprites.whitePlate->angle = f->angle;
            sprites.whitePlate->SetPosF(f->pos.x, f->pos.y);
            sprites.whitePlate->Render();
        }
        f->Render();
        f->RenderHint(false);
    }
    if (gfx) gfx->SetAnisotropic(false);
    // The shared sprites get their angle back so later users draw them upright.
    if (sprites.whitePlate) sprites.whitePlate->angle = 0.0f;
    if (sprites.tileShadow) sprites.tileShadow->angle = 0.0f;
}

void Gallery::Render() {
    if (frames.empty()) return;
    RenderTiles(assets.sprites, frames, kPerPage * pageIndex, PageEnd(), selected);
    nextButton->Render();
    prevButton->Render();
    // The counter appears only with more than one page, as 2/5 on the second of five.
    if (engine::BitmapFont* font = assets.fonts.text.get(); pageCount > 1 && font) {
        font->SetColor(Tuning().mainTextColor);
        font->align = engine::Anchor::TopLeft;
        font->DrawFormatted(pageTextX, pageTextY, "%i/%i", pageIndex + 1, pageCount);
    }
}

}  // namespace jigsaw
