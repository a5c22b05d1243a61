/*
 * Builds the small OK/Cancel notice about a puzzle saved at another resolution. It centres itself
 * with both buttons placed below the window's middle, then draws the window, the buttons and the
 * centred message.
 */
#include "game/screens/play/ResolutionNotice.h"

#include "game/data/Config.h"
#include "game/screens/SharedAssets.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/FourStateButton.h"

namespace jigsaw {

ResolutionNotice::ResolutionNotice(const SharedAssets& shared, engine::BitmapFont* font_)
    : ModalWindow(shared, Resources().smallWindow, Buttons::OkAndCancel, Veil::None), font(font_) {
    keysAnswer = false;
    Reset();
}

void ResolutionNotice::Reset() {
    Centre();
    const float H = static_cast<float>(PictureHeight());
    // The buttons drop below the centre by a tuned fraction of the picture height; for example, a
    // fraction of 0.3 on a 200-pixel window puts them 60 pixels lower.
    const int y = static_cast<int>(pos.y + Tuning().okCancelButtonsDrop * H);
    for (engine::FourStateButton* b : {okButton, cancelButton}) b->SetAnchor(engine::Anchor::Centre);
    PlaceButtons(static_cast<int>(pos.x), y);
}

int ResolutionNotice::Render() {
    RenderWindow();
    RenderButtons();
    // With no font, only the window and buttons appear; Render returns 0 either way.
    if (!font) return 0;
    // Drawn in the main colour: whatever another text left in the shared font could be unreadable.
    font->SetColor(Tuning().mainTextColor);
    font->align = engine::Anchor::Centre;
    font->Draw(static_cast<int>(pos.x), static_cast<int>(pos.y), Texts().savedAtOtherResolution);
    return 0;
}

}  // namespace jigsaw
