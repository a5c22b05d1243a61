/*
 * Builds the name window from a background sprite with two owned buttons and an owned text field,
 * all placed relative to the window's centre. SetPos always reruns Reset, which puts the buttons
 * side by side below the middle and the field a little below centre. Render moves the window back
 * to the screen's middle on every frame, then draws the header, the prompt, the buttons and the
 * field. Update passes input to the field and then the buttons, and reports the answer.
 */
#include "engine/gui/NewNameDialog.h"

#include "engine/audio/SoundSystem.h"
#include "engine/core/Application.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/TextField.h"

#include <cmath>
#include <tuple>

namespace engine {

namespace {
int Round(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace

NewNameDialog::NewNameDialog(PackReader& pack, const Look& l, const char* textBoxPicture, BitmapFont* f)
    : engine::Sprite(pack, l.window),
      look(l),
      font(f),
      okButton(new engine::FourStateButton(pack, l.okButton)),
      cancelButton(new engine::FourStateButton(pack, l.cancelButton)),
      textBox(new engine::TextField(pack, textBoxPicture, f)) {
    // The width is set before SetPos, so Reset centres the field with it.
    textBox->SetWidth(400);
    // Opened where Render keeps it, so the first frame is not drawn in the corner.
    const engine::Point middle = CurrentApplication()->middle;
    SetPos(middle.x, middle.y);
}

NewNameDialog::~NewNameDialog() {
    delete okButton;
    delete cancelButton;
    delete textBox;
}

void NewNameDialog::SetPos(int x, int y) {
    engine::Sprite::SetPos(x, y);
    Reset();
}

void NewNameDialog::Reset() {
    const float x = pos.x, y = pos.y, H = static_cast<float>(imageSize.y);
    // wb is half of one strip (a quarter of the picture), so the two button centres sit one strip
    // width apart, either side of x.
    const float wb = static_cast<float>(okButton->imageSize.x) / 8.0f;
    // The buttons sit H/2 - 20 below the centre: H 300 puts them at y+130.
    const int buttonsY = Round(y + H / 2.0f - 40.0f + 20.0f);
    okButton->SetPos(Round(x - wb), buttonsY);
    cancelButton->SetPos(Round(x + wb), buttonsY);
    // The field is centred horizontally and placed 50 pixels lower than centred.
    textBox->SetPos(std::trunc(x - textBox->width / 2.0f), std::trunc(y - textBox->height / 2.0f + 50.0f));
}

void NewNameDialog::Click() {
    if (look.clickSound) look.clickSound->Play();
}

int NewNameDialog::Update() {
    Input* input = CurrentApplication()->GetInput();
    textBox->Update();
    // OK is tested first, so on a frame where OK fires the cancel button is not updated.
    if (okButton->Update() == 1 || input->Key(key::RETURN) == 1) {
        Click();
        result = textBox->GetString();
        // An empty name returns -1 and leaves the field as it is.
        if (!result) return -1;
        // The field is emptied so the next opening starts blank.
        textBox->DelAllElement();
        return 1;
    }
    if (cancelButton->Update() == 1 || input->Key(key::ESCAPE) == 1) {
        Click();
        textBox->DelAllElement();
        return -1;
    }
    return 0;
}

int NewNameDialog::Render() {
    engine::Sprite::Render();
    // Follows the screen's centre, so a change of resolution keeps it in the middle.
    const engine::Point middle = CurrentApplication()->middle;
    // SetPos also runs Reset, so the buttons and field follow the window.
    SetPos(middle.x, middle.y);
    const float x = pos.x, y = pos.y, H = static_cast<float>(imageSize.y);
    // Header and prompt sit at H·dy + 50 from the centre: H 300 gives y-49 and y+14; a missing
    // font skips its line.
    for (auto [f, text, dy] :
         {std::tuple{look.headerFont, &look.header, -0.33f}, std::tuple{look.promptFont, &look.prompt, -0.12f}}) {
        if (!f) continue;
        f->align = engine::Anchor::Centre;
        f->SetColor(static_cast<int>(look.textColor));
        f->Draw(Round(x), Round(y + H * dy + 50.0f), text->c_str());
    }
    okButton->Render();
    cancelButton->Render();
    textBox->Render();
    return 0;
}

}  // namespace engine
