#pragma once
// The book's shelf of the player's own pictures: the picture files of his pictures folder as a
// gallery, eight a page like a category. Previews are made (or read from their cache) off the main
// thread; a tile shows a plain placeholder until its preview comes. A picture the game will
// refuse (known from its cached refusal) is marked, and the pointer resting on it shows why. Each
// tile has its file name under it, shortened with an ellipsis where it is too long. An
// empty shelf says where pictures go and that they can be dropped on the window.
#include "game/data/OwnPictures.h"
#include "game/screens/menu/Gallery.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace jigsaw {

class PreviewMaker;

class OwnPicturesShelf : public Gallery {
public:
    // Pieces along the short side an own picture is offered with, before the options screen.
    static constexpr int kMinPieces = 6;
    // The size previews are fitted within.
    static constexpr int kPreviewSide = 256;
    // How long the pointer rests on a refused tile before it says why.
    static constexpr float kReasonAfter = 0.4f;

    // `folder`: the pictures folder; `cacheFolder`: where previews are kept (none when empty);
    // `backdrop`: the colour transparent pictures are shown over. Nothing is listed yet.
    OwnPicturesShelf(const SharedAssets& assets, std::string folder, std::string cacheFolder, std::uint32_t backdrop);
    ~OwnPicturesShelf() override;

    // Lists the folder again (the tab was opened): new pictures appear, removed ones go.
    void Refresh();
    // Laid out for the whole screen, empty or not.
    void Reset(int W, int H);
    // Takes the previews that are ready; then as a gallery (0 when empty).
    int Update() override;
    void Render() override;
    // The reason of the refused tile the pointer rests on, in a tip over everything of the book
    // (its owner draws it after the tab titles).
    void RenderReason() const;

    // The selected picture; null on an empty shelf.
    const OwnPictures::Entry* SelectedEntry() const;
    int Count() const { return static_cast<int>(frames.size()); }
    // The refused tile whose reason shows (the pointer rested on it); -1 when none does.
    int ReasonShown() const { return restTime >= kReasonAfter ? restingOn : -1; }
    const std::vector<OwnPictures::Entry>& Entries() const { return listing.entries; }
    // The file name as tile `i` shows it, shortened to fit (empty without a font).
    std::string NameShown(int i) const;
    // Pixels between a tile and its name.
    static constexpr int kNameGap = 6;

private:
    void Clear();
    // The page's previews asked of the worker, those of every other page let go.
    void ShowPage(int page) override;
    void TakePreviews();
    // The refused tile under the pointer this frame, and how long it has been there.
    void TrackRest();
    void RenderNames() const;
    // The room a tile's name has, in pixels.
    int NameWidth(const PictureTile& tile) const;

    std::string folder;
    std::unique_ptr<PreviewMaker> maker;
    OwnPictures::Listing listing;
    int emptyTextX = 0;  // the middle of the right-hand page
    int restingOn = -1;
    float restTime = 0.0f;
};

}  // namespace jigsaw
