#pragma once
// Where small pictures sit on large shared pages: shelves of cells, each cell a picture with a
// transparent border all round, so that filtering at a picture's edge reads the border and never
// a neighbour. Geometry only; the renderer keeps the pixels and the device's pages.
#include <optional>
#include <vector>

namespace engine {

class TextureAtlas {
public:
    // The picture's top-left pixel on its page.
    struct Place {
        int page = -1;
        int x = 0, y = 0;
    };

    // Square pages of `pageSize` pixels; `padding` transparent pixels around every picture.
    TextureAtlas(int pageSize, int padding);

    int PageSize() const { return pageSize; }
    int Padding() const { return padding; }
    // A place for a w x h picture, on a page with room or on a new one; nothing when the picture
    // and its border do not fit a page.
    std::optional<Place> Add(int w, int h);
    // Gives back the place of a w x h picture; true when that emptied its page, which is gone
    // (its number may come back for a new page).
    bool Remove(const Place& place, int w, int h);
    // Pages holding at least one picture.
    int Pages() const;

private:
    struct Slot {
        int x = 0, w = 0;
        bool used = false;
    };
    struct Shelf {
        int y = 0, h = 0;
        int end = 0;  // where the next cell goes
        int freeSlots = 0;
        std::vector<Slot> slots;
    };
    struct Page {
        bool live = false;
        int top = 0;  // where the next shelf goes
        int pictures = 0;
        std::vector<Shelf> shelves;
    };
    // A cell of cw x ch on `page`, nothing when it has no room.
    std::optional<Place> AddOn(int page, int cw, int ch);

    int pageSize, padding;
    std::vector<Page> pages;
};

}  // namespace engine
