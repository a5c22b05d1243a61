/*
 * Shows the picture files of one folder as gallery tiles whose previews a PreviewMaker worker
 * makes. Refresh lists the folder and builds one placeholder tile per entry in listing order, so
 * frames[i] and listing.entries[i] describe the same file; ShowPage asks the worker only for the
 * shown page's previews. Each Update first takes finished previews or refusals, then tracks how
 * long the pointer rests on a refused tile, then runs the gallery's input. Render draws tiles and
 * shortened names, or a text when the shelf is empty; RenderReason draws the refusal tip
 * separately so its owner can put it on top.
 */
#include "game/screens/menu/OwnPicturesShelf.h"

#include "game/screens/SharedAssets.h"

#include "game/data/Config.h"
#include "game/data/OwnPictureStore.h"
#include "game/data/PreviewMaker.h"
#include "game/data/RefusalText.h"
#include "game/data/ShortenName.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/TileInfoBox.h"
#include "engine/core/Application.h"
#include "engine/core/Diag.h"
#include "engine/gfx/Renderer.h"
#include "engine/gui/BitmapFont.h"
#include "engine/platform/PictureImport.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace jigsaw {

namespace {

// A tile's tilt follows from its path, so listing the shelf draws nothing from the game's random
// numbers (the shipped pictures' tiles and the puzzles' scatter stay as they were).
float TiltOf(const std::string& path) {
    // std::hash gives the same value for a path within a run, so a tile keeps its tilt across
    // refreshes.
    const std::size_t h = std::hash<std::string>{}(path);
    // h % 2001 lies in 0..2000 and maps to -1..1: a remainder of 1500 gives 0.5, half the largest
    // tilt.
    const float unit = static_cast<float>(h % 2001) / 1000.0f - 1.0f;
    return unit * Tuning().book.maxTileTilt;
}

// Light grey, 4 x 3: the tile's stand-in until its preview is ready.
std::vector<std::uint32_t> Placeholder() { return std::vector<std::uint32_t>(12, 0xFFD8D4CCu); }

}  // namespace

OwnPicturesShelf::OwnPicturesShelf(const SharedAssets& assets_, std::string folder_, std::string cacheFolder,
                                   std::uint32_t backdrop)
    : Gallery(assets_), folder(std::move(folder_)) {
    maker = std::make_unique<PreviewMaker>(PreviewCache(std::move(cacheFolder), kPreviewSide, kPreviewSide, backdrop));
    // With no tiles yet, both arrows go inactive.
    UpdatePageArrows();
}

OwnPicturesShelf::~OwnPicturesShelf() {
    maker.reset();  // the worker stops before the tiles it would feed go
    Clear();
}

// Callers first empty the worker's queue, as Refresh does, or stop the worker, as the destructor
// does.
void OwnPicturesShelf::Clear() {
    for (PictureTile* f : frames) delete f;
    frames.clear();
}

void OwnPicturesShelf::Refresh() {
    // Pending requests belong to the old listing, so they go before its tiles do.
    maker->Clear();
    Clear();
    // Indices may name other files after the new listing, so no tile counts as rested on.
    restingOn = -1;
    // An empty folder path yields an empty listing, and the shelf shows its empty text.
    listing = folder.empty() ? OwnPictures::Listing{} : OwnPictures::List(folder);
    engine::Diag("own pictures: " + std::to_string(listing.entries.size()) + (listing.capped ? " (capped)" : ""));
    for (const OwnPictures::Entry& e : listing.entries) {
        // Tiles are pushed in listing order, keeping frames[i] in step with listing.entries[i].
        auto* f = new PictureTile(assets, PictureTile::Own{}, TiltOf(e.path), kMinPieces);
        f->LoadPixels(4, 3, Placeholder());
        frames.push_back(f);
    }
    // Ceiling division; nothing listed gives 0 pages.
    pageCount = (Count() + kPerPage - 1) / kPerPage;
    // A page that still exists is kept; on page index 3 with now 2 pages it becomes 1, and the max
    // keeps the bounds ordered when there are no pages.
    pageIndex = std::clamp(pageIndex, 0, std::max(0, pageCount - 1));
    // The selection is pulled onto the current page: page index 1 with 12 tiles keeps it within
    // 8..11; with no tiles both bounds are 0.
    selected = std::clamp(selected, kPerPage * pageIndex, std::max(kPerPage * pageIndex, PageEnd() - 1));
    ShowPage(pageIndex);
    UpdatePageArrows();
}

void OwnPicturesShelf::ShowPage(int page) {
    // Requests for the previous page are dropped; only the new page's are queued.
    maker->Clear();
    const int first = kPerPage * page;
    for (int i = 0; i < Count(); ++i) {
        PictureTile* f = frames[static_cast<size_t>(i)];
        if (i >= first && i < first + kPerPage) {
            // A zero cut width marks a tile without its preview, so tiles already showing one are
            // not asked again.
            if (f->cutSize.x == 0) maker->Request(listing.entries[static_cast<size_t>(i)]);
        } else if (f->cutSize.x != 0) {
            // Only the page shown holds its previews: a shelf of a thousand photos costs eight.
            f->LoadPixels(4, 3, Placeholder());
            // A zero cut size marks the tile as unloaded, so it is requested again when its page
            // returns.
            f->cutSize = {0, 0};
        }
    }
    LayOutAgain();
}

void OwnPicturesShelf::TakePreviews() {
    PreviewMaker::Done done;
    bool any = false;
    // Every ready result is taken each frame; one whose path is not on the current page matches no
    // tile and is dropped.
    while (maker->TakeReady(done)) {
        for (size_t i = static_cast<size_t>(kPerPage * pageIndex); i < static_cast<size_t>(PageEnd()); ++i) {
            if (listing.entries[i].path != done.path) continue;
            if (!done.ok()) {
                engine::Diag("own picture refused: " + ShortenName(listing.entries[i].displayName) + " (" +
                             done.reason + ")");
                // A refused tile keeps its placeholder and shows the mark instead of a count.
                frames[i]->MarkRefused(done.refusal);
                break;
            }
            // The count follows the picture as the cut will see it: the copy the game keeps.
            engine::Point cut{done.originalWidth, done.originalHeight};
            // FittedSize fits the original size within the store's largest, so the count follows
            // the size of the copy the game keeps.
            engine::PictureImport::FittedSize(OwnPictureStore::kMaxWidth, OwnPictureStore::kMaxHeight, cut.x, cut.y);
            frames[i]->SetPreview(done.width, done.height, std::move(done.pixels), cut);
            any = true;
            break;
        }
    }
    // Layout repeats only when some tile changed size.
    if (any) LayOutAgain();
}

void OwnPicturesShelf::Reset(int W, int H) {
    // Unlike the gallery's Reset, this lays out even when empty, so the area and emptyTextX exist
    // for the empty text.
    Gallery::Reset(Tuning().book.offsetFromPage + static_cast<int>(Tuning().book.pageLeft * W),
                   static_cast<int>(Tuning().book.pageTop * H) + 40,
                   static_cast<int>(Tuning().book.pageRight * W) - Tuning().book.offsetFromPage,
                   static_cast<int>(Tuning().book.pageBottom * H) - 40);
    // Halfway between the screen's centre and the area's right edge.
    emptyTextX = (W / 2 + areaX2) / 2;
}

const OwnPictures::Entry* OwnPicturesShelf::SelectedEntry() const {
    if (frames.empty()) return nullptr;
    // Clamped like Selected, indexing listing in step with frames.
    return &listing.entries[static_cast<size_t>(std::clamp(selected, 0, Count() - 1))];
}

int OwnPicturesShelf::Update() {
    TakePreviews();
    TrackRest();
    // An empty shelf reports 0 rather than the gallery's -1.
    return frames.empty() ? 0 : Gallery::Update();
}

void OwnPicturesShelf::TrackRest() {
    int over = -1;
    // When several refused tiles contain the pointer, the last of them on the page wins.
    for (int i = kPerPage * pageIndex; i < PageEnd(); ++i)
        if (frames[static_cast<size_t>(i)]->Refused() && frames[static_cast<size_t>(i)]->ContainsMouse()) over = i;
    // Moving to another tile, or off all, restarts the timer; staying on one adds each frame's
    // time, so ReasonShown returns it after kReasonAfter seconds.
    if (over != restingOn) {
        restingOn = over;
        restTime = 0.0f;
    } else if (over >= 0) {
        restTime += engine::CurrentApplication()->GetDt();
    }
}

void OwnPicturesShelf::RenderReason() const {
    const int shown = ReasonShown();
    const char* reason =
        shown >= 0 && shown < Count() ? RefusalText(frames[static_cast<size_t>(shown)]->refusal) : nullptr;
    engine::Renderer* gfx = engine::Renderer::Current();
    engine::BitmapFont* font = assets.fonts.text.get();
    if (!reason || !font || !gfx) return;
    // The reason's lines in a tool tip's box over the tile (under it when there is no room above),
    // kept on the screen; filled whole, since it lies over tiles and tab titles.
    const PictureTile& tile = *frames[static_cast<size_t>(shown)];
    std::vector<std::string> lines;
    const std::string text = reason;
    // The loop runs while start <= size, so a text ending in a newline gets an empty last line.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    constexpr int kPad = 8, kGap = 4;
    const int lineHeight = font->size + kGap;
    int width = 0;
    for (const std::string& l : lines) width = std::max(width, font->TextWidth(l.c_str()));
    // Two lines at font size 20 give lineHeight 24 and boxH 2 * 24 + 16 - 4 = 60; the last line
    // has no gap below it.
    const int boxW = width + 2 * kPad, boxH = static_cast<int>(lines.size()) * lineHeight + 2 * kPad - kGap;
    const float halfTile = tile.QuadHeight() * tile.scale.y / 2.0f;
    int x = static_cast<int>(tile.pos.x) - boxW / 2;
    int y = static_cast<int>(tile.pos.y - halfTile) - boxH - kGap;
    // A box that would come within kGap of the screen top moves below the tile instead.
    if (y < kGap) y = static_cast<int>(tile.pos.y + halfTile) + kGap;
    // The max keeps the bounds ordered when the box is wider than the screen, which then starts at
    // kGap.
    x = std::clamp(x, kGap, std::max(kGap, gfx->ScreenWidth() - kGap - boxW));
    gfx->DrawBox(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + boxW),
                 static_cast<float>(y + boxH), static_cast<std::uint32_t>(Tuning().toolTipBorderColor),
                 static_cast<std::uint32_t>(Tuning().toolTipFillColor) | 0xFF000000u);
    font->SetColor(Tuning().mainTextColor);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        font->align = engine::Anchor::Centre;
        font->Draw(x + boxW / 2, y + kPad + static_cast<int>(i) * lineHeight + font->size / 2, lines[i].c_str());
    }
}

std::string OwnPicturesShelf::NameShown(int i) const {
    engine::BitmapFont* font = assets.fonts.text.get();
    if (!font || i < 0 || i >= Count()) return {};
    const PictureTile& tile = *frames[static_cast<size_t>(i)];
    // The name is shortened by measuring candidates with the text font against the tile's room.
    return ShortenNameToWidth(listing.entries[static_cast<size_t>(i)].displayName, NameWidth(tile),
                              [font](const std::string& text) { return font->TextWidth(text.c_str()); });
}

int OwnPicturesShelf::NameWidth(const PictureTile& tile) const {
    // The tile's width and the piece count's box that stands out past its right edge.
    return static_cast<int>(tile.QuadWidth() * tile.scale.x) + TileInfoBox::kPastTheRight;
}

void OwnPicturesShelf::RenderNames() const {
    engine::BitmapFont* font = assets.fonts.text.get();
    if (!font) return;
    font->SetColor(Tuning().mainTextColor);
    for (int i = kPerPage * pageIndex; i < PageEnd(); ++i) {
        const PictureTile& tile = *frames[static_cast<size_t>(i)];
        const std::string name = NameShown(i);
        // Both languages the game speaks run left to right: the name starts at the tile's left edge.
        font->align = engine::Anchor::TopLeft;
        // Under the piece count's box, which hangs below the tile.
        font->Draw(static_cast<int>(tile.pos.x - tile.QuadWidth() * tile.scale.x / 2.0f),
                   static_cast<int>(tile.pos.y + tile.QuadHeight() * tile.scale.y / 2.0f) + TileInfoBox::kBelowTheTile +
                       kNameGap,
                   name.c_str());
    }
}

void OwnPicturesShelf::Render() {
    if (!frames.empty()) {
        Gallery::Render();
        RenderNames();
        return;
    }
    // Where pictures come from, each line centred on the right-hand page.
    engine::BitmapFont* font = assets.fonts.text.get();
    if (!font || !Texts().ownPicturesEmpty) return;
    font->SetColor(Tuning().mainTextColor);
    const std::string text = Texts().ownPicturesEmpty;
    // Line height is the font's measured height plus 6 pixels of spacing.
    const int lineHeight = font->TextHeight("Ay") + 6;
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    // The block is centred on the area's middle: three lines of 26 pixels start 39 above it.
    int y = (areaY1 + areaY2) / 2 - lines * lineHeight / 2;
    for (std::size_t start = 0; start <= text.size(); y += lineHeight) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        font->align = engine::Anchor::Centre;
        font->Draw(emptyTextX, y, text.substr(start, end - start).c_str());
        start = end + 1;
    }
}

}  // namespace jigsaw
