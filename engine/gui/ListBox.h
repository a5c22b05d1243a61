#pragma once
// A scrolling list of names, newest first, with numbered rows, one selected row and an upright
// scroll bar beside it.
#include "engine/core/Input.h"
#include "engine/gui/PlacedObject.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PackReader;
class Sprite;
class BitmapFont;
class VerticalSliderWithArrows;

class ListBox : public engine::PlacedObject {
public:
    struct Item {
        engine::BitmapFont* font = nullptr;
        std::string text;  // the list's own copy
        bool selected = false;
    };
    // The pictures and the text colour the game's tables give the list.
    struct Look {
        const char* background = nullptr;
        const char* selectionBar = nullptr;
        const char* slider = nullptr;
        const char* minus = nullptr;
        const char* plus = nullptr;
        std::uint32_t textColor = 0xFF000000u;
    };
    static constexpr std::uint32_t kSelectedColor = 0xFFBD683Du;

    // The pictures come from `pack`.
    ListBox(PackReader& pack, const Look& look);
    ~ListBox() override;
    ListBox(const ListBox&) = delete;
    ListBox& operator=(const ListBox&) = delete;

    // Appends a copy of text and selects it alone.
    void AddElement(engine::BitmapFont* font, const char* text);
    // Removes the selected element; 1 when the list was empty.
    int DelElement();
    // Valid until the element is removed; null when the list is empty.
    const char* GetSelectedString() const;
    bool SearchMatches(const char* text) const;
    using engine::PlacedObject::SetSize;
    void SetSize(int w, int h);
    void SetPos(float x, float y);
    int Update() override;
    int Render() override;

    float width = 100.0f, height = 100.0f;
    int visibleRows = 0;
    int count = 0;
    int selected = 0;
    int scroll = 0;
    int textOffsetX = 100;
    int numberOffsetX = 45;
    int textOffsetY = 40;
    int barOffsetY = 35;
    int rowHeight = 0;
    int barOffsetX = 210;
    Sprite* background = nullptr;
    Sprite* selectionBar = nullptr;
    engine::VerticalSliderWithArrows* scrollBar = nullptr;
    engine::Input* input = nullptr;
    std::vector<Item*> elements;
    std::uint32_t textColor = 0xFF000000u;

private:
    // Element shown in row r, or -1.
    int ElementOfRow(int r) const;
    int ShownRows() const;
};

}  // namespace engine
