#include "GAME/screens/menu/OWN_SHELF.h"

#include "GAME/data/Config.h"
#include "GAME/data/OwnPictureStore.h"
#include "GAME/data/PreviewMaker.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/menu/FRAME.h"
#include "ST/core/Diag.h"
#include "ST/gui/JFONT.h"
#include "ST/platform/PictureImport.h"

#include <algorithm>
#include <functional>

namespace GAME {

namespace {

// A tile's tilt follows from its path, so listing the shelf draws nothing from the game's random
// numbers (the shipped pictures' tiles and the puzzles' scatter stay as they were).
float TiltOf(const std::string& path) {
    const std::size_t h = std::hash<std::string>{}(path);
    const float unit = static_cast<float>(h % 2001) / 1000.0f - 1.0f;
    return unit * C_BOOKMAXFRAMEROTATION;
}

// Light grey, 4 x 3: the tile's stand-in until its preview is ready.
std::vector<std::uint32_t> Placeholder() { return std::vector<std::uint32_t>(12, 0xFFD8D4CCu); }

} // namespace

OWN_SHELF::OWN_SHELF(std::string folder_, std::string cacheFolder, std::uint32_t backdrop)
    : folder(std::move(folder_)) {
    maker = std::make_unique<PreviewMaker>(PreviewCache(std::move(cacheFolder), kPreviewSide, kPreviewSide, backdrop));
    CheckButtons();
}

OWN_SHELF::~OWN_SHELF() {
    maker.reset();  // the worker stops before the tiles it would feed go
    Clear();
}

void OWN_SHELF::Clear() {
    for (FRAME* f : frames) delete f;
    frames.clear();
}

void OWN_SHELF::Refresh() {
    maker->Clear();
    Clear();
    listing = folder.empty() ? OwnPictures::Listing{} : OwnPictures::List(folder);
    ZEL::Diag("own pictures: " + std::to_string(listing.entries.size()) + (listing.capped ? " (capped)" : ""));
    for (const OwnPictures::Entry& e : listing.entries) {
        auto* f = new FRAME(FRAME::Own{}, TiltOf(e.path), kMinPieces);
        f->LoadPixels(4, 3, Placeholder());
        frames.push_back(f);
    }
    pageCount = (Count() + kPerPage - 1) / kPerPage;
    pageIndex = std::clamp(pageIndex, 0, std::max(0, pageCount - 1));
    selected = std::clamp(selected, kPerPage * pageIndex, std::max(kPerPage * pageIndex, PageEnd() - 1));
    ShowPage(pageIndex);
    CheckButtons();
}

void OWN_SHELF::ShowPage(int page) {
    maker->Clear();
    const int first = kPerPage * page;
    for (int i = 0; i < Count(); ++i) {
        FRAME* f = frames[static_cast<size_t>(i)];
        if (i >= first && i < first + kPerPage) {
            if (f->cutSize.x == 0) maker->Request(listing.entries[static_cast<size_t>(i)]);
        } else if (f->cutSize.x != 0) {
            // Only the page shown holds its previews: a shelf of a thousand photos costs eight.
            f->LoadPixels(4, 3, Placeholder());
            f->cutSize = {0, 0};
        }
    }
    LayOutAgain();
}

void OWN_SHELF::TakePreviews() {
    PreviewMaker::Done done;
    bool any = false;
    while (maker->TakeReady(done)) {
        for (size_t i = static_cast<size_t>(kPerPage * pageIndex); i < static_cast<size_t>(PageEnd()); ++i) {
            if (listing.entries[i].path != done.path) continue;
            if (!done.ok()) {
                ZEL::Diag("own picture refused: " + listing.entries[i].displayName + " (" + done.reason + ")");
                break;
            }
            // The count follows the picture as the cut will see it: the copy the game keeps.
            JST::iPOINT cut{done.originalWidth, done.originalHeight};
            ZEL::PictureImport::FittedSize(OwnPictureStore::kMaxWidth, OwnPictureStore::kMaxHeight, cut.x, cut.y);
            frames[i]->SetPreview(done.width, done.height, std::move(done.pixels), cut);
            any = true;
            break;
        }
    }
    if (any) LayOutAgain();
}

void OWN_SHELF::Reset(int W, int H) {
    FRAME_CHOISE_GROUP::Reset(offsetfrompage + static_cast<int>(BOOKOPTSIZEULX * W),
                              static_cast<int>(BOOKOPTSIZEULY * H) + 40,
                              static_cast<int>(BOOKOPTSIZEDRX * W) - offsetfrompage,
                              static_cast<int>(BOOKOPTSIZEDRY * H) - 40);
    emptyTextX = (W / 2 + areaX2) / 2;
}

const OwnPictures::Entry* OWN_SHELF::SelectedEntry() const {
    if (frames.empty()) return nullptr;
    return &listing.entries[static_cast<size_t>(std::clamp(selected, 0, Count() - 1))];
}

int OWN_SHELF::Update() {
    TakePreviews();
    return frames.empty() ? 0 : FRAME_CHOISE_GROUP::Update();
}

void OWN_SHELF::Render() {
    if (!frames.empty()) {
        FRAME_CHOISE_GROUP::Render();
        return;
    }
    // Where pictures come from, each line centred on the right-hand page.
    if (!comix || !chTEXT_OWN_EMPTY) return;
    comix->SetColor(C_FONT_MAIN_COLOR);
    const std::string text = chTEXT_OWN_EMPTY;
    const int lineHeight = comix->GetStringHeight("Ay") + 6;
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    int y = (areaY1 + areaY2) / 2 - lines * lineHeight / 2;
    for (std::size_t start = 0; start <= text.size(); y += lineHeight) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        comix->align = 0;
        comix->Rende(emptyTextX, y, text.substr(start, end - start).c_str());
        start = end + 1;
    }
}

} // namespace GAME
