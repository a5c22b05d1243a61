/*
 * Counts down from the moment of construction on the millisecond clock. Update answers
 * kDialogCancel once the time is gone, and otherwise whatever the buttons answer. Render shows the
 * question with the whole seconds left beneath it.
 */
#include "game/screens/settings/KeepResolutionCountdown.h"

#include "game/data/Config.h"
#include "game/screens/SharedAssets.h"
#include "engine/core/Clock.h"
#include "engine/gui/BitmapFont.h"

#include <string>

namespace jigsaw {

KeepResolutionCountdown::KeepResolutionCountdown(const SharedAssets& shared, engine::BitmapFont* font_)
    : ModalWindow(shared, Resources().smallWindow, Buttons::OkAndCancel, Veil::None), font(font_) {
    started = engine::ClockMs();
    Reset();
}

void KeepResolutionCountdown::Reset() {
    Centre();
    PlaceButtons(static_cast<int>(pos.x), EdgeButtonsY());
}

float KeepResolutionCountdown::Remaining() const {
    const float left = Tuning().resolutionConfirmSeconds - static_cast<float>(engine::ClockMs() - started) / 1000.0f;
    // With 15 seconds configured and 4300 ms gone, 10.7 seconds are left; after the time has run
    // out, 0.
    return left > 0.0f ? left : 0.0f;
}

int KeepResolutionCountdown::Update() {
    // Running out wins over a button press in the same frame.
    if (Remaining() <= 0.0f) return engine::kDialogCancel;
    return Answer();
}

int KeepResolutionCountdown::Render() {
    RenderWindow();
    if (font) {
        font->SetColor(Tuning().mainTextColor);
        font->align = engine::Anchor::Centre;
        if (Texts().keepResolutionQuestion)
            font->Draw(static_cast<int>(pos.x), static_cast<int>(pos.y), Texts().keepResolutionQuestion);
        const int below = static_cast<int>(1.2f * font->TextHeight("0"));
        font->Draw(static_cast<int>(pos.x), static_cast<int>(pos.y) + below,
                   std::to_string(static_cast<int>(Remaining() + 0.5f)).c_str());
    }
    RenderButtons();
    return 1;
}

}  // namespace jigsaw
