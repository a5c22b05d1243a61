#pragma once
// What every modal window of the game shares: its picture centred on the screen, the dialog veil
// under it where the window has one, a title, OK (and Cancel) on or near its bottom edge, and the
// answer: OK or Enter say OK, Cancel or Esc say Cancel. Update returns an engine::DialogResult (a
// window with more to say, as the settings, adds its own codes beside those); the owner deletes
// the window once it has answered and clears its pointer in the same step.
#include "engine/gui/DialogResult.h"
#include "engine/gui/Sprite.h"

namespace engine {
class BitmapFont;
class FourStateButton;
}  // namespace engine

namespace jigsaw {

struct SharedAssets;

class ModalWindow : public engine::Sprite {
public:
    enum class Buttons { Ok, OkAndCancel };
    // Whether the window dims the screen under it with the dialog veil.
    enum class Veil { None, Screen };

    ~ModalWindow() override;
    ModalWindow(const ModalWindow&) = delete;
    ModalWindow& operator=(const ModalWindow&) = delete;

    // The answer, with the button sound once there is one.
    int Update() override;
    // Lays the window out again for a new screen size or mode; reads no input. A window that
    // never moves after it opens keeps its place.
    virtual void Relayout() {}

    engine::FourStateButton* okButton = nullptr;
    engine::FourStateButton* cancelButton = nullptr;

protected:
    // The window's picture and the buttons come from the pack the caller selected; the veil and the
    // answer's sound from the shared assets.
    ModalWindow(const SharedAssets& assets, const char* picture, Buttons buttons, Veil veil);

    // Centres the window on the screen (on the origin without an application).
    void Centre();
    // The y of buttons that straddle the window's bottom edge, a quarter of them below it.
    int EdgeButtonsY() const;
    // The lowest y where buttons stay whole on the screen.
    int LowestButtonsY() const;
    // The y of buttons the tuning's drop below the window's centre.
    int DroppedButtonsY() const;
    // OK and Cancel side by side, meeting at x; OK alone is centred on x.
    void PlaceButtons(int x, int y);
    // This frame's answer, OK or Enter before Cancel or Esc; no sound.
    engine::DialogResult Answer();
    // The veil (where the window has one), then the window's picture.
    void RenderWindow();
    void RenderButtons();
    // A title or a line centred on (x, y) in the main text colour; nothing without a font or a text.
    static void DrawCentred(engine::BitmapFont* font, int x, int y, const char* text);

    bool keysAnswer = true;  // false: only the buttons answer, Enter and Esc go by
    const SharedAssets& assets;

private:
    Veil veil = Veil::None;
};

}  // namespace jigsaw
