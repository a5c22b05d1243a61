/*
 * Shows four table-colour swatches. The constructor copies the four background colours, selects
 * the first one equal to the current colour (index 0 if none matches), and loads the button,
 * overlay and shadow pictures from the menu pack. SetPos puts the swatches in a row, Update moves
 * the selection on a click, and Render draws a shadow, a button and a tinted overlay for each
 * swatch.
 */
#include "GAME/screens/settings/CHOICE_COLOR.h"

#include "GAME/data/Config.h"
#include "ST/core/PackSelection.h"
#include "ST/gui/JBUTTON.h"
#include "ST/gui/JSPRITE.h"

namespace GAME {

CHOICE_COLOR::CHOICE_COLOR(int currentColor) {
    ZEL::PackSelection pack(C_NAME_PACK_MENU, C_PAS_MENY);
    const std::uint32_t palette[4] = {static_cast<std::uint32_t>(C_COLOR_BACKGROUND_0),
                                      static_cast<std::uint32_t>(C_COLOR_BACKGROUND_1),
                                      static_cast<std::uint32_t>(C_COLOR_BACKGROUND_2),
                                      static_cast<std::uint32_t>(C_COLOR_BACKGROUND_3)};
    selected = 0;
    bool found = false;
    for (int i = 0; i < 4; ++i) {
        colors[i] = palette[i];
        // Because of !found, the first match wins: a colour equal to entries 1 and 3 selects 1.
        if (!found && colors[i] == static_cast<std::uint32_t>(currentColor)) {
            selected = i;
            found = true;
        }
        swatches[i] = new JBUTTON(chWhitePlain);
        swatches[i]->SetSizePix(75, 75);
        swatches[i]->CalculateHotSpot(0);
    }
    overlay = new JSPRITE(chFrontColor);
    overlay->SetSizePix(51, 55);
    overlay->CalculateHotSpot(0);
    shadow = new JSPRITE(chQShadow);
    shadow->SetSizePix(75, 75);
    shadow->CalculateHotSpot(0);
}

CHOICE_COLOR::~CHOICE_COLOR() {
    for (JBUTTON* b : swatches) delete b;
    delete overlay;
    delete shadow;
}

void CHOICE_COLOR::SetPos(int x_, int y_) {
    x = x_;
    y = y_;
    // Swatches are 75 wide, so a step of 95 leaves 20 between them.
    for (int i = 0; i < 4; ++i) swatches[i]->SetPos(x + 95 * i, y);
}

int CHOICE_COLOR::Update() {
    // The first swatch clicked ends the loop, so later swatches are not updated in that frame.
    for (int i = 0; i < 4; ++i)
        if (swatches[i]->Update(0, 0.0f) == 1) {
            selected = i;
            return i;
        }
    return -1;
}

void CHOICE_COLOR::Render() {
    for (int i = 0; i < 4; ++i) {
        const JST::fPOINT p = swatches[i]->pos;
        // Offset by 8,8 from the chosen swatch's position.
        if (i == selected) shadow->Render(p.x + 8, p.y + 8);
        swatches[i]->Render(0);
        // One overlay serves all four swatches, so its colour is set again before each draw.
        overlay->SetColorU(colors[i]);
        overlay->Render(p.x, p.y);
    }
}

} // namespace GAME
