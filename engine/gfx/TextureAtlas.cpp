/*
 * Packs rectangles onto square pages as shelves: rows of one height stacked from the top, each
 * filled left to right with cells that hold the picture plus its padding. Add tries live pages in
 * order and opens a page only when none takes the cell. AddOn picks or opens a shelf, and reuses a
 * freed slot before growing the row. Remove frees a slot, merges it with free neighbours, gives
 * trailing space back to the row and trailing empty shelves back to the page, and resets the page
 * once its last picture is gone.
 */
#include "engine/gfx/TextureAtlas.h"

#include <algorithm>

namespace engine {

TextureAtlas::TextureAtlas(int size, int pad) : pageSize(std::max(1, size)), padding(std::max(0, pad)) {}

int TextureAtlas::Pages() const {
    return static_cast<int>(std::count_if(pages.begin(), pages.end(), [](const Page& p) { return p.live; }));
}

std::optional<TextureAtlas::Place> TextureAtlas::Add(int w, int h) {
    // Whatever passes this check fits an empty page, so the AddOn on a fresh page below always
    // finds room. Example: pageSize 256 and padding 2 admit at most 252 x 252.
    if (w <= 0 || h <= 0 || w > pageSize - 2 * padding || h > pageSize - 2 * padding) return std::nullopt;
    const int cw = w + 2 * padding, ch = h + 2 * padding;
    for (int i = 0; i < static_cast<int>(pages.size()); ++i)
        if (pages[static_cast<std::size_t>(i)].live)
            if (auto place = AddOn(i, cw, ch)) return place;
    // A page emptied by Remove is reused before the list grows.
    auto dead = std::find_if(pages.begin(), pages.end(), [](const Page& p) { return !p.live; });
    if (dead == pages.end()) dead = pages.insert(pages.end(), Page{});
    dead->live = true;
    return AddOn(static_cast<int>(dead - pages.begin()), cw, ch);
}

std::optional<TextureAtlas::Place> TextureAtlas::AddOn(int index, int cw, int ch) {
    Page& page = pages[static_cast<std::size_t>(index)];
    // The freeSlots count lets a shelf with no holes skip the scan.
    auto freeSlot = [&](Shelf& s) {
        if (!s.freeSlots) return s.slots.end();
        return std::find_if(s.slots.begin(), s.slots.end(), [&](const Slot& k) { return !k.used && k.w >= cw; });
    };
    // The shelf that wastes the least height; a much taller one only when no new shelf fits.
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves) {
        if (s.h < ch || (best && s.h - ch >= best->h - ch)) continue;
        if (pageSize - s.end >= cw || freeSlot(s) != s.slots.end()) best = &s;
    }
    const bool roomBelow = pageSize - page.top >= ch;
    // Example: ch 20 on a shelf 32 high wastes 12, more than 10, so a new shelf 20 high is opened
    // if the page has room below. Otherwise the tall shelf is used.
    if (!best || (best->h - ch > ch / 2 && roomBelow)) {
        if (!roomBelow) return std::nullopt;
        page.shelves.push_back({page.top, ch, 0, 0, {}});
        page.top += ch;
        best = &page.shelves.back();
    }
    Shelf& shelf = *best;
    int x = shelf.end;
    if (auto k = freeSlot(shelf); k != shelf.slots.end()) {
        x = k->x;
        if (k->w > cw) {
            // The rest of the slot stays free, right after this one. The insert may move the
            // vector's storage, so k is found again by its x.
            shelf.slots.insert(k + 1, Slot{x + cw, k->w - cw, false});
            ++shelf.freeSlots;
            k = std::find_if(shelf.slots.begin(), shelf.slots.end(), [&](const Slot& s) { return s.x == x; });
        }
        k->w = cw;
        k->used = true;
        --shelf.freeSlots;
    } else {
        shelf.slots.push_back({x, cw, true});
        shelf.end += cw;
    }
    ++page.pictures;
    // Example: padding 1 and a cell at 40,20 give the place 41,21.
    return Place{index, x + padding, shelf.y + padding};
}

bool TextureAtlas::Remove(const Place& place, int w, int h) {
    if (place.page < 0 || place.page >= static_cast<int>(pages.size())) return false;
    Page& page = pages[static_cast<std::size_t>(place.page)];
    // A slot matches only on the same x and padded width, so w must be the width given to Add.
    const int cx = place.x - padding, cy = place.y - padding, cw = w + 2 * padding;
    auto shelf = std::find_if(page.shelves.begin(), page.shelves.end(), [&](const Shelf& s) { return s.y == cy; });
    if (!page.live || shelf == page.shelves.end() || shelf->h < h + 2 * padding) return false;
    auto slot = std::find_if(shelf->slots.begin(), shelf->slots.end(),
                             [&](const Slot& k) { return k.x == cx && k.w == cw && k.used; });
    if (slot == shelf->slots.end()) return false;
    slot->used = false;
    ++shelf->freeSlots;
    // Free neighbours become one slot, so a wider picture fits where two narrow ones were.
    if (auto next = slot + 1; next != shelf->slots.end() && !next->used) {
        slot->w += next->w;
        shelf->slots.erase(next);
        --shelf->freeSlots;
    }
    if (slot != shelf->slots.begin() && !(slot - 1)->used) {
        (slot - 1)->w += slot->w;
        slot = shelf->slots.erase(slot) - 1;
        --shelf->freeSlots;
    }
    // A free slot is not kept at the row's end: its space goes back to the run at end, where the
    // next cell is appended.
    if (slot + 1 == shelf->slots.end()) {
        shelf->end = slot->x;
        shelf->slots.pop_back();
        --shelf->freeSlots;
    }
    // Only empty shelves at the bottom of the stack go back. An empty shelf between others stays.
    while (!page.shelves.empty() && page.shelves.back().slots.empty()) {
        page.top = page.shelves.back().y;
        page.shelves.pop_back();
    }
    if (--page.pictures > 0) return false;
    page = Page{};
    return true;
}

}  // namespace engine
