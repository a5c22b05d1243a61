#pragma once
// A scrolling list of names, newest first, with numbered rows, one selected row and an upright
// scroll bar beside it.
#include "ST/core/ST_INPUT.h"
#include "ST/gui/JST.h"

#include <cstdint>
#include <string>
#include <vector>

class JSPRITE;
namespace ZEL {
class JFONT;
class JVSLIDER_E;
} // namespace ZEL

class JLISTBOX : public JST::STO {
public:
    struct ELEMENT {
        ZEL::JFONT* font = nullptr;
        std::string text;  // the list's own copy
        bool selected = false;
    };
    // The pictures and the text colour the game's tables give the list.
    struct LOOK {
        const char* background = nullptr;
        const char* selectionBar = nullptr;
        const char* slider = nullptr;
        const char* minus = nullptr;
        const char* plus = nullptr;
        std::uint32_t textColor = 0xFF000000u;
    };
    static constexpr std::uint32_t kSelectedColor = 0xFFBD683Du;

    // The pictures come from the data pack selected by the caller.
    explicit JLISTBOX(const LOOK& look);
    ~JLISTBOX() override;
    JLISTBOX(const JLISTBOX&) = delete;
    JLISTBOX& operator=(const JLISTBOX&) = delete;

    // Appends a copy of text and selects it alone.
    void AddElement(ZEL::JFONT* font, const char* text);
    // Removes the selected element; 1 when the list was empty.
    int DelElement();
    // Valid until the element is removed; null when the list is empty.
    const char* GetSelectedString() const;
    bool SearchMatches(const char* text) const;
    using JST::STO::SetSize;
    void SetSize(int w, int h);
    void SetPos(float x, float y);
    int Update(int, float) override;
    int Render(int) override;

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
    JSPRITE* background = nullptr;
    JSPRITE* selectionBar = nullptr;
    ZEL::JVSLIDER_E* scrollBar = nullptr;
    ZEL::ST_INPUT* input = nullptr;
    std::vector<ELEMENT*> elements;
    std::uint32_t textColor = 0xFF000000u;

private:
    // Element shown in row r, or -1.
    int ElementOfRow(int r) const;
    int ShownRows() const;
};
