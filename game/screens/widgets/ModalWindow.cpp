/*
 * Base for the game's modal windows: a sprite of the window picture from the GUI pack, an OK
 * button and, for OkAndCancel only, a Cancel button. Derived windows centre the window, place the
 * buttons at a Y from one of the helpers, and read Answer once per frame. They draw with
 * RenderWindow and then RenderButtons, so the buttons lie over the window.
 */
#include "game/screens/widgets/ModalWindow.h"

#include "game/data/Config.h"
#include "game/screens/SharedAssets.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/Application.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/FourStateButton.h"

#include <algorithm>
#include <limits>

namespace jigsaw {

ModalWindow::ModalWindow(const SharedAssets& assets_, const char* picture, Buttons buttons, Veil veil_)
    : engine::Sprite(assets_.InterfacePack(), picture), assets(assets_), veil(veil_) {
    okButton = new engine::FourStateButton(assets_.InterfacePack(), Resources().okButton);
    if (buttons == Buttons::OkAndCancel)
        cancelButton = new engine::FourStateButton(assets_.InterfacePack(), Resources().cancelButton);
}

ModalWindow::~ModalWindow() {
    delete okButton;
    delete cancelButton;
}

void ModalWindow::Centre() {
    // Without a current application, the window is placed at (0, 0).
    const engine::Point m = engine::CurrentApplication() ? engine::CurrentApplication()->middle : engine::Point(0, 0);
    SetAnchor(engine::Anchor::Centre);
    SetPos(m.x, m.y);
}

int ModalWindow::EdgeButtonsY() const {
    // Puts the buttons' y a quarter of the button height above the window's bottom edge. A window
    // 400 high centred at 300, with a 60-pixel button, gives 300 + 200 - 15 = 485, unless
    // LowestButtonsY is smaller.
    const int y = static_cast<int>(pos.y) + PictureHeight() / 2 - okButton->GetHeight() / 4;
    return std::min(y, LowestButtonsY());
}

int ModalWindow::LowestButtonsY() const {
    // A window nearly as tall as the screen lifts its buttons to keep them whole on it.
    const engine::Application* g = engine::CurrentApplication();
    // Keeps the buttons' y half a button height, rounded up, above the screen bottom. A 768-pixel
    // screen and a 61-pixel button give 768 - 31 = 737. Without an application there is no limit.
    return g ? g->GetScreenHeight() - (okButton->GetHeight() + 1) / 2 : std::numeric_limits<int>::max();
}

int ModalWindow::DroppedButtonsY() const {
    // The drop is a fraction of the window height measured down from the window's centre.
    return static_cast<int>(pos.y) + static_cast<int>(Tuning().okCancelButtonsDrop * PictureHeight());
}

void ModalWindow::PlaceButtons(int x, int y) {
    if (!cancelButton) {
        okButton->SetPos(x, y);
        return;
    }
    // With two buttons, x is the midpoint between them: OK goes half its width to the left and
    // Cancel the same distance to the right.
    okButton->SetPos(x - okButton->GetW() / 2, y);
    cancelButton->SetPos(x + okButton->GetW() / 2, y);
}

engine::DialogResult ModalWindow::Answer() {
    // OK is checked first, so if both would answer in one frame OK wins, and Cancel is not updated
    // that frame. Return and Escape count only when keysAnswer is set, and Escape only when there
    // is a Cancel button.
    if (okButton && (okButton->Update() == 1 || (keysAnswer && KeyPressed(engine::key::RETURN))))
        return engine::kDialogOk;
    if (cancelButton && (cancelButton->Update() == 1 || (keysAnswer && KeyPressed(engine::key::ESCAPE))))
        return engine::kDialogCancel;
    return engine::kDialogOpen;
}

int ModalWindow::Update() {
    const engine::DialogResult answer = Answer();
    if (answer != engine::kDialogOpen) PlaySound(assets.sounds.buttonPress.get());
    return answer;
}

void ModalWindow::RenderWindow() {
    // The veil is drawn under the window only for Veil::Screen, and only when the shared veil
    // sprite exists.
    if (veil == Veil::Screen && assets.sprites.veil) assets.sprites.veil->Render();
    engine::Sprite::Render();
}

void ModalWindow::RenderButtons() {
    if (okButton) okButton->Render();
    if (cancelButton) cancelButton->Render();
}

void ModalWindow::DrawCentred(engine::BitmapFont* font, int x, int y, const char* text) {
    if (!font || !text) return;
    font->SetColor(Tuning().mainTextColor);
    font->align = engine::Anchor::Centre;
    font->Draw(x, y, text);
}

}  // namespace jigsaw
