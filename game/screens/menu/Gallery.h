#pragma once
// The gallery of one category: eight pictures a page in two rows on the open book, arrows to
// turn the pages, a click selects a picture (it gets a shadow), a double click starts it.
#include "game/data/PictureList.h"

#include <vector>

namespace engine {
class FourStateButton;
}

namespace jigsaw {

class PictureTile;
struct SharedAssets;
struct Sprites;

// The tiles' places on the book's pages between (x1, y1) and (x2, y2): eight a page in two rows
// of four, leaning alternately apart, each sized from its preview. Shared with the saves panel.
void LayOutTiles(const std::vector<PictureTile*>& frames, int x1, int y1, int x2, int y2);
// The page arrows of `count` tiles shown `perPage` at a time, on page `page`.
void ActivatePageArrows(engine::FourStateButton* prev, engine::FourStateButton* next, int count, int page, int perPage);
// Draws the tiles [first, end) with their white backing, info boxes and, for `selected`, the
// shadow.
void RenderTiles(const Sprites& sprites, const std::vector<PictureTile*>& frames, int first, int end, int selected);

class Gallery {
public:
    static constexpr int kPerPage = 8;
    static constexpr int kStart = 999;  // Update: start the selected picture

    // Makes a tile for every picture and the arrows from the menu pack; the previews (from the
    // preview pack) only for the page shown, so a long list costs little memory.
    Gallery(const SharedAssets& assets, const PictureCategory& category);
    virtual ~Gallery();
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    // The controller passes the screen centre: the gallery is laid out for the whole screen.
    void SetPos(int x, int y) { Reset(2 * x, 2 * y); }
    void Reset(int W, int H);
    void Reset(int x1, int y1, int x2, int y2);
    // -1 empty gallery, kStart a double click, the index of a newly selected picture, or 0.
    virtual int Update();
    virtual void Render();
    void UpdatePageArrows();

    // The selected picture; null for an empty gallery.
    PictureTile* Selected() const;

    int selected = 0;
    int pageIndex = 0;
    int pageCount = 0;
    int pageTextX = 0, pageTextY = 0;
    std::vector<PictureTile*> frames;
    engine::FourStateButton* nextButton = nullptr;
    engine::FourStateButton* prevButton = nullptr;

protected:
    // A gallery whose tiles a subclass makes: only the arrows, from the menu pack.
    explicit Gallery(const SharedAssets& assets);
    int PageEnd() const;
    // The previews of page `page` made, those of every other page freed, and the tiles laid out
    // again for the sizes of the new previews.
    virtual void ShowPage(int page);
    // The tiles laid out again where they were, after their previews changed size.
    void LayOutAgain();

    const SharedAssets& assets;
    int areaX1 = 0, areaY1 = 0, areaX2 = 0, areaY2 = 0;
    bool laidOut = false;
};

}  // namespace jigsaw
