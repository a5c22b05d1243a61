#include "engine/gui/ActionButton.h"
#include "engine/core/PackReader.h"

#include "engine/audio/SoundSystem.h"
#include "engine/core/Application.h"
#include "engine/gui/BitmapFont.h"

#include <cmath>

namespace engine {

namespace {
int Round(float v) { return static_cast<int>(std::lround(v)); }
constexpr std::uint32_t kOpaque = 0xFF000000u;
}  // namespace

ActionButton::ActionButton(PackReader& pack, const char* picture, void (*f)())
    : FourStateButton(pack, picture), onClick(f) {}

ActionButton::ActionButton(PackReader& pack, const char* picture, void (*f)(void*), void* arg)
    : FourStateButton(pack, picture), onClickArg(f), clickArg(arg) {}

ActionButton::ActionButton(PackReader& pack, const char* picture, void (*f)(void*), int value)
    : FourStateButton(pack, picture), userValue(value), onClickArg(f), clickArg(this) {}

void ActionButton::PlayHoverSound() {
    if (overSound) overSound->Play();
    overPlayed = true;
}

int ActionButton::Update() {
    const int r = FourStateButton::Update();
    // The tip waits for the pointer to rest on this button, so one passing over (or a panel
    // that appears under it) shows none.
    if (state == OVER && !tipText.empty() && tipFont) {
        tipTimer += engine::CurrentApplication()->GetDt();
        showTip = tipTimer >= kTipDelay;
    } else {
        tipTimer = 0.0f;
        showTip = false;
    }
    if (state == OVER) {
        if (!overPlayed) PlayHoverSound();
    } else {
        RearmHoverSound();
    }
    if (r == 0) return 0;
    // The callbacks may delete this button: take what they need first.
    void (*plain)() = onClick;
    void (*withArg)(void*) = onClickArg;
    void* arg = clickArg;
    if (plain) plain();
    if (withArg) withArg(arg);
    return 1;
}

float ActionButton::TipTop() const {
    const float font = tipFont ? static_cast<float>(tipFont->size) : 0.0f;
    const float h = static_cast<float>(hitSize.y) * scale.y;
    return static_cast<float>(Round(pos.y - h / 2.0f - font * 1.4f / 2.0f));
}

void ActionButton::RenderTip() {
    if (!showTip || !tipFont || tipText.empty() || !gfx) return;
    const int L = tipFont->TextWidth(tipText.c_str());
    if (L <= 0) return;  // a text the font has no glyphs for would leave an empty box
    const float F = static_cast<float>(tipFont->size);
    const float h = static_cast<float>(hitSize.y) * scale.y;
    const float yB = pos.y - h / 2.0f;
    const float half = static_cast<float>(L / 2);
    gfx->DrawBox(static_cast<float>(Round(pos.x - half) - 5), static_cast<float>(Round(yB - F * 1.4f / 2.0f)),
                 static_cast<float>(Round(half + pos.x + 8.0f) + 5), static_cast<float>(Round(F * 1.8f / 2.0f + yB)),
                 tipLine | kOpaque, tipFill | kOpaque);
    const int previous = tipFont->GetColor();
    // Tips lie over pieces and pictures: drawn see-through they could not be read.
    tipFont->SetColor(static_cast<int>(tipTextColor | kOpaque));
    tipFont->align = engine::Anchor::Centre;
    tipFont->Draw(Round(pos.x), Round(yB), tipText.c_str());
    tipFont->SetColor(previous);
}

}  // namespace engine
