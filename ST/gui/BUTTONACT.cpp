/*
 * A picture button that calls a function when clicked. It plays its over sound once each time the
 * pointer comes onto it, and shows a text tip box while hovered. The third constructor passes the
 * button itself as the callback's argument, so the callback can read userValue.
 */
#include "ST/gui/BUTTONACT.h"

#include "ST/audio/ST_SS.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/JFONT.h"

#include <cmath>

namespace {
int Round(float v) { return static_cast<int>(std::lround(v)); }
} // namespace

BUTTONACT::BUTTONACT(const char* picture, void (*f)()) : JBUTTONMAP4(picture), onClick(f) {}

BUTTONACT::BUTTONACT(const char* picture, void (*f)(void*), void* arg)
    : JBUTTONMAP4(picture), onClickArg(f), clickArg(arg) {}

BUTTONACT::BUTTONACT(const char* picture, void (*f)(void*), int value)
    : JBUTTONMAP4(picture), userValue(value), onClickArg(f), clickArg(this) {}

void BUTTONACT::Shershe() {
    if (overSound) overSound->Render(0);
    overPlayed = true;
}

int BUTTONACT::Update(int, float) {
    if (!tipText.empty() && tipFont) {
        if (state == OVER) {
            tipTimer += ZEL::GetGame()->GetDt();
            if (tipTimer > 0.0f) {
                showTip = true;
                tipTimer = 0.0f;
            }
        } else {
            showTip = false;
        }
    }
    // The over sound is tied to the OVER state after the base update: it plays once on entering
    // that state, and NoShershe runs in every other state.
    const int r = JBUTTONMAP4::Update(0, 0.0f);
    if (state == OVER) {
        if (!overPlayed) Shershe();
    } else {
        NoShershe();
    }
    // Returns 1 only when the base button reports a result, after both callbacks have run, the
    // plain one first.
    if (r == 0) return 0;
    // The callbacks may delete this button: take what they need first.
    void (*plain)() = onClick;
    void (*withArg)(void*) = onClickArg;
    void* arg = clickArg;
    if (plain) plain();
    if (withArg) withArg(arg);
    return 1;
}

// The box spans from half the text length plus 5 left of the centre to half plus 13 right of it,
// and it straddles the button's top edge: with a font size of 20, from 14 above that edge to 18
// below it. The font's previous colour is put back afterwards.
void BUTTONACT::RenderTip() {
    if (!showTip || !tipFont || tipText.empty() || !gfx) return;
    const int L = tipFont->GetStringLenght(tipText.c_str());
    const float F = static_cast<float>(tipFont->size);
    const float h = static_cast<float>(hitSize.y) * scale.y;
    const float yB = pos.y - h / 2.0f;
    const float half = static_cast<float>(L / 2);
    gfx->RenderBox(static_cast<float>(Round(pos.x - half) - 5), static_cast<float>(Round(yB - F * 1.4f / 2.0f)),
                   static_cast<float>(Round(half + pos.x + 8.0f) + 5), static_cast<float>(Round(F * 1.8f / 2.0f + yB)),
                   tipLine, tipFill);
    const int previous = tipFont->GetColor();
    tipFont->SetColor(static_cast<int>(tipTextColor));
    tipFont->align = 0;
    tipFont->Rende(Round(pos.x), Round(yB), tipText.c_str());
    tipFont->SetColor(previous);
}
