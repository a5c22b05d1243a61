/*
 * A name-entry window: a background sprite that owns two four-strip buttons and a text box, all
 * placed from the window's centre. SetPos moves the background and calls Reset to lay out the
 * children again. Render recentres on the screen middle every frame through the same path. Update
 * feeds the text box first, then checks OK or Enter before Cancel or Escape.
 */
#include "ST/gui/JDIALOGEDIT.h"

#include "ST/audio/ST_SS.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/JFONT.h"
#include "ST/gui/JBUTTONMAP4.h"
#include "ST/gui/JTEXTBOX.h"

#include <cmath>
#include <tuple>

namespace ZEL {

namespace {
int Round(float v) { return static_cast<int>(std::lround(v)); }
} // namespace

JDIALOGEDIT::JDIALOGEDIT(const LOOK& l, const char* textBoxPicture, JFONT* f)
    : JSPRITE(l.window), look(l), font(f), okButton(new JBUTTONMAP4(l.okButton)),
      cancelButton(new JBUTTONMAP4(l.cancelButton)), textBox(new JTEXTBOX(textBoxPicture, f)) {
    // Set before the SetPos below, because Reset centres the text box by its width.
    textBox->SetWidth(400);
    // Opened where Render keeps it, so the first frame is not drawn in the corner.
    const JST::iPOINT middle = GetGame()->middle;
    SetPos(middle.x, middle.y);
}

JDIALOGEDIT::~JDIALOGEDIT() {
    delete okButton;
    delete cancelButton;
    delete textBox;
}

void JDIALOGEDIT::SetPos(int x, int y) {
    JSPRITE::SetPos(x, y);
    Reset();
}

void JDIALOGEDIT::Reset() {
    const float x = pos.x, y = pos.y, H = static_cast<float>(imageSize.y);
    // An eighth of the button picture is half of one strip. With a 400-pixel picture the buttons
    // sit at x-50 and x+50 and just touch.
    const float wb = static_cast<float>(okButton->imageSize.x) / 8.0f;
    const int buttonsY = Round(y + H / 2.0f - 40.0f + 20.0f);
    okButton->SetPos(Round(x - wb), buttonsY);
    cancelButton->SetPos(Round(x + wb), buttonsY);
    textBox->SetPos(std::trunc(x - textBox->width / 2.0f), std::trunc(y - textBox->height / 2.0f + 50.0f));
}

void JDIALOGEDIT::Click() {
    if (look.clickSound) look.clickSound->Render(0);
}

int JDIALOGEDIT::Update(int, float) {
    ST_INPUT* input = GetGame()->GetInput();
    textBox->Update(0, 0.0f);
    if (okButton->Update(0, 0.0f) == 1 || input->Key(VK::RETURN) == 1) {
        Click();
        result = textBox->GetString();
        // A null string ends the window as cancelled and leaves the text in the box.
        if (!result) return -1;
        textBox->DelAllElement();
        return 1;
    }
    if (cancelButton->Update(0, 0.0f) == 1 || input->Key(VK::ESCAPE) == 1) {
        Click();
        textBox->DelAllElement();
        return -1;
    }
    return 0;
}

int JDIALOGEDIT::Render(int) {
    JSPRITE::Render(0);
    // Follows the screen's centre, so a change of resolution keeps it in the middle.
    const JST::iPOINT middle = GetGame()->middle;
    SetPos(middle.x, middle.y);
    const float x = pos.x, y = pos.y, H = static_cast<float>(imageSize.y);
    // With a window 300 high, the header is drawn at y-49 and the prompt at y+14. A missing font
    // skips its line.
    for (auto [f, text, dy] : {std::tuple{look.headerFont, &look.header, -0.33f},
                               std::tuple{look.promptFont, &look.prompt, -0.12f}}) {
        if (!f) continue;
        f->align = 0;
        f->SetColor(static_cast<int>(look.textColor));
        f->Rende(Round(x), Round(y + H * dy + 50.0f), text->c_str());
    }
    okButton->Render(0);
    cancelButton->Render(0);
    textBox->Render(0);
    return 0;
}

} // namespace ZEL
