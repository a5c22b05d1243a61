#pragma once
// The book's shelf of the player's own pictures: the picture files of his pictures folder as
// tiles, eight a page like a category. Previews are made (or read from their cache) off the main
// thread; a tile shows a plain placeholder until its preview comes. An empty shelf says where
// pictures go and that they can be dropped on the window.
#include "GAME/data/OwnPictures.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class JBUTTONMAP4;

namespace GAME {

class FRAME;
class PreviewMaker;

class OWN_SHELF {
public:
    static constexpr int kPerPage = 8;
    // Pieces along the short side an own picture is offered with, before the options screen.
    static constexpr int kMinPieces = 6;
    // The size previews are fitted within.
    static constexpr int kPreviewSide = 256;

    // `folder`: the pictures folder; `cacheFolder`: where previews are kept (none when empty);
    // `backdrop`: the colour transparent pictures are shown over.
    OWN_SHELF(std::string folder, std::string cacheFolder, std::uint32_t backdrop);
    ~OWN_SHELF();
    OWN_SHELF(const OWN_SHELF&) = delete;
    OWN_SHELF& operator=(const OWN_SHELF&) = delete;

    // Lists the folder again (the tab was opened): new pictures appear, removed ones go.
    void Refresh();
    void Reset(int W, int H);
    // FRAME_CHOISE_GROUP::kStart on a double click, the index of a newly selected picture, or 0.
    int Update();
    void Render();

    // The selected picture; null on an empty shelf.
    const OwnPictures::Entry* Selected() const;
    // The piece count the selected tile offers, along the short side.
    int SelectedMinPieces() const;
    int Count() const { return static_cast<int>(frames.size()); }
    const std::vector<FRAME*>& Tiles() const { return frames; }
    const std::vector<OwnPictures::Entry>& Entries() const { return listing.entries; }
    const JBUTTONMAP4* NextButton() const { return nextButton; }
    const std::string& Folder() const { return folder; }

    int selected = 0;
    int pageIndex = 0;

private:
    void Clear();
    void ShowPage(int page);
    void TakePreviews();
    int PageEnd() const;
    void CheckButtons();

    std::string folder;
    std::unique_ptr<PreviewMaker> maker;
    OwnPictures::Listing listing;
    std::vector<FRAME*> frames;
    JBUTTONMAP4* nextButton = nullptr;
    JBUTTONMAP4* prevButton = nullptr;
    int areaX1 = 0, areaY1 = 0, areaX2 = 0, areaY2 = 0;
    int pageTextX = 0, pageTextY = 0;
    int emptyTextX = 0;  // the middle of the right-hand page
    bool laidOut = false;
};

} // namespace GAME
