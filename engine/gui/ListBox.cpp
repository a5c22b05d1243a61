/*
 * Keeps a vector of owned items, each with its own copy of the text, and draws them newest first
 * in rows as tall as the selection bar, over a stretched background. A vertical slider scrolls the
 * list when there are more items than rows. Update recounts the items, works out how many rows fit
 * and reads the scroll value before it handles clicks; Render recounts as well, so additions made
 * since are shown. Row r shows element count-1-(r+scroll), and each row is numbered count minus
 * its index, so the newest row is 1.
 */
#include "engine/gui/ListBox.h"

#include "engine/core/Diag.h"
#include "engine/core/Application.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Rounds to the nearest integer, halves away from zero.
int Round(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace

ListBox::ListBox(PackReader& pack, const Look& look)
    : background(new Sprite(pack, look.background)),
      selectionBar(new Sprite(pack, look.selectionBar)),
      scrollBar(new engine::VerticalSliderWithArrows(pack, look.slider, look.minus, look.plus)),
      input(engine::CurrentApplication()->GetInput()),
      textColor(look.textColor) {
    pos = engine::PointF(100.0f, 100.0f);
    background->SetHotSpot(0, 0);
    // The background starts at the default 100×100 pixels, with its top-left corner at pos.
    background->SetSizePix(static_cast<int>(width), static_cast<int>(height));
    // Each row is as tall as the selection bar picture.
    rowHeight = selectionBar->imageSize.y;
    // The slider has no range until Update gives it a maximum.
    scrollBar->SetMaxMin(0, 0);
    SetPos(pos.x, pos.y);
}

ListBox::~ListBox() {
    for (Item* e : elements) delete e;
    delete background;
    delete selectionBar;
    delete scrollBar;
}

void ListBox::AddElement(engine::BitmapFont* font, const char* text) {
    // Only the new element stays selected; a null text is stored as an empty string.
    for (Item* e : elements) e->selected = false;
    elements.push_back(new Item{font, text ? text : "", true});
    selected = static_cast<int>(elements.size()) - 1;
    engine::Diag("Element added " + std::to_string(selected));
}

int ListBox::DelElement() {
    if (elements.empty()) return 1;
    // Clamping keeps a stale selected index inside the list.
    const std::size_t at = static_cast<std::size_t>(std::clamp(selected, 0, static_cast<int>(elements.size()) - 1));
    delete elements[at];
    elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(at));
    // The selection moves to the previous index: with three items and selected 2, it becomes 1;
    // removing index 0 keeps 0, which is now the next element.
    selected = static_cast<int>(at);
    if (selected > 0) --selected;
    // The slider steps down one unless it is already at its minimum, since the list has lost a
    // row.
    if (scrollBar->value != scrollBar->minValue) scrollBar->SetValue(scrollBar->GetValue() - 1);
    if (!elements.empty()) elements[static_cast<std::size_t>(selected)]->selected = true;
    else selected = 0;
    return 0;
}

const char* ListBox::GetSelectedString() const {
    if (elements.empty()) return nullptr;
    // The pointer points into the item's own string.
    return elements[static_cast<std::size_t>(std::clamp(selected, 0, static_cast<int>(elements.size()) - 1))]
        ->text.c_str();
}

bool ListBox::SearchMatches(const char* text) const {
    if (!text) return false;
    // Matches only an exact, case-sensitive match of a whole text.
    return std::any_of(elements.begin(), elements.end(), [&](const Item* e) { return e->text == text; });
}

void ListBox::SetSize(int w, int h) {
    width = static_cast<float>(w);
    height = static_cast<float>(h);
    background->SetSizePix(w, h);
    const float Ws = scrollBar->pictureWidth, Hs = scrollBar->pictureHeight;
    // The slider goes to the background's right edge plus half its picture height, and its length
    // is 0.6 of the background's imageSize.y, truncated.
    scrollBar->SetPos(std::trunc(pos.x + width + Hs / 2.0f), std::trunc(pos.y + Ws / 6.0f));
    scrollBar->SetTotalSize(std::trunc(0.6f * static_cast<float>(background->imageSize.y)));
}

void ListBox::SetPos(float x, float y) {
    pos = engine::PointF(x, y);
    background->SetPosF(x, y);
    const float Ws = scrollBar->pictureWidth, Hs = scrollBar->pictureHeight;
    scrollBar->SetPos(std::trunc(x + width + Hs / 2.0f), std::trunc(y + Ws / 8.0f));
}

int ListBox::ElementOfRow(int r) const {
    // With count 5, scroll 1 and row 0, the index is 3; an index outside the list gives -1.
    const int index = count - 1 - (r + scroll);
    return index >= 0 && index < static_cast<int>(elements.size()) ? index : -1;
}

int ListBox::ShownRows() const { return std::min(count, visibleRows); }

int ListBox::Update() {
    count = static_cast<int>(elements.size());
    const float barHeight = selectionBar->QuadHeight();
    // A 300-pixel background over 40-pixel bars gives 7.5, rounded to 8 rows; a bar of zero height
    // gives no rows.
    visibleRows = barHeight > 0.0f ? Round(background->QuadHeight() / barHeight) : 0;
    if (count > visibleRows) {
        if (count > 0) scrollBar->Update();
        // The maximum is the number of items past the rows: 10 items over 8 rows scroll from 0 to
        // 2.
        scrollBar->SetMax(count - visibleRows);
        scroll = scrollBar->GetValue();
    } else {
        scroll = 0;
    }
    if (input->LeftButton() == 0) return 0;
    for (int r = 0; r < ShownRows(); ++r) {
        const int index = ElementOfRow(r);
        if (index < 0) break;
        // Any non-zero button value selects the row under the mouse, whether it is a press, a hold
        // or a release; each row's frame is the bar picture's width and rowHeight tall.
        if (input->IsMouseInFrame(Round(pos.x), Round(pos.y + static_cast<float>(rowHeight * r)),
                                  selectionBar->imageSize.x, rowHeight)) {
            for (Item* e : elements) e->selected = false;
            elements[static_cast<std::size_t>(index)]->selected = true;
            selected = index;
        }
    }
    return 0;
}

int ListBox::Render() {
    count = static_cast<int>(elements.size());
    background->Render();
    scrollBar->Render();
    for (int r = 0; r < ShownRows(); ++r) {
        const int index = ElementOfRow(r);
        if (index < 0) break;
        Item* e = elements[static_cast<std::size_t>(index)];
        // An item without a font stops the drawing and returns 1, after the background and slider
        // are already drawn.
        if (!e->font) return 1;
        const float ty = pos.y + static_cast<float>(textOffsetY + rowHeight * r);
        std::uint32_t colour = textColor;
        if (e->selected) {
            selectionBar->Render(pos.x + static_cast<float>(barOffsetX),
                                 pos.y + static_cast<float>(barOffsetY + rowHeight * r));
            colour = kSelectedColor;
        }
        e->font->SetColor(static_cast<int>(colour));
        // The alignment is set before each draw because the font returns to TopLeft after every
        // draw; LeftCentre makes ty the text's vertical middle.
        e->font->align = engine::Anchor::LeftCentre;
        e->font->DrawFormatted(Round(pos.x + static_cast<float>(numberOffsetX)), Round(ty), "%i", count - index);
        e->font->align = engine::Anchor::LeftCentre;
        e->font->Draw(Round(pos.x + static_cast<float>(textOffsetX)), Round(ty), e->text.c_str());
    }
    // The rows changed the font colours, so the first item's font is left white for whoever draws
    // with it next.
    if (!elements.empty() && elements.front()->font) elements.front()->font->SetColor(static_cast<int>(0xFFFFFFFFu));
    return 0;
}

}  // namespace engine
