/*
 * Makes a sprite that fades in a tip while the mouse is over it. Update advances the fade timer
 * and tests the mouse against the sprite's scaled rectangle, restarting the timer whenever the
 * mouse is off. RenderHint then draws the description box with an opacity taken from that timer.
 * Update must run each frame before RenderHint, because RenderHint reads hovered and timer.
 */
#include "game/screens/players/TrophyIcon.h"

#include "engine/core/Application.h"
#include "engine/gui/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace jigsaw {

TrophyIcon::TrophyIcon(engine::PackReader& pack, const char* picture, int mode)
    : engine::Sprite(pack, picture), hintMode(mode) {}

int TrophyIcon::Update() {
    engine::Application* game = engine::CurrentApplication();
    // The timer stops at kFadeTime, so the fade ratio never exceeds 1.
    timer = std::min(timer + (game ? game->GetDt() : 0.0f), kFadeTime);
    if (description.empty() || !font || !game) return 0;
    const engine::Input& in = *game->GetInput();
    const float halfW = QuadWidth() * scale.x / 2.0f, halfH = QuadHeight() * scale.y / 2.0f;
    // The top-left corner is pos less the scaled hot spot; adding half the size gives the centre.
    const float cx = pos.x - static_cast<float>(hotSpot.x) * scale.x + halfW;
    const float cy = pos.y - static_cast<float>(hotSpot.y) * scale.y + halfH;
    const float mx = static_cast<float>(in.GetMouseX()), my = static_cast<float>(in.GetMouseY());
    hovered = mx >= cx - halfW && mx <= cx + halfW && my >= cy - halfH && my <= cy + halfH;
    // Leaving the sprite restarts the fade from nothing.
    if (!hovered) timer = 0.0f;
    return 0;
}

void TrophyIcon::RenderHint() {
    if (!hovered || !font || description.empty() || !gfx) return;
    // k runs from 0 to 1. The box and border reach at most half opacity, the text full opacity.
    const float k = timer / kFadeTime;
    engine::ColorF back = tipBack, border = tipBorder, text = tipText;
    back.a = border.a = k * 0.5f;
    text.a = k;
    // Each line is centred on its own, and the box fits the widest with a margin all round.
    std::vector<std::string> lines;
    std::istringstream in(description);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    int w = 0;
    for (const std::string& line : lines) w = std::max(w, font->TextWidth(line.c_str()));
    const int lineHeight = font->size;
    // There are ten pixels above and below the lines. Two lines of size 20 make a box 60 high,
    // with the first line centred at top+20 and the second at top+40.
    const int h = lineHeight * static_cast<int>(lines.size()) + 20;
    int cx = 0, top = 0;
    if (hintMode == kTipBelowCentre) {
        engine::Application* game = engine::CurrentApplication();
        cx = game ? game->middle.x : 0;
        top = (game ? game->middle.y : 0) + 180;
    } else {
        // Centred on the sprite's bottom edge.
        const float halfW = QuadWidth() * scale.x / 2.0f;
        cx = static_cast<int>(pos.x - static_cast<float>(hotSpot.x) * scale.x + halfW);
        top = static_cast<int>(pos.y - static_cast<float>(hotSpot.y) * scale.y + QuadHeight() * scale.y);
    }
    // The box's edges are kept in tipLeft through tipBottom after each draw.
    tipLeft = cx - w / 2 - 10;
    tipTop = top;
    tipRight = cx + w / 2 + 10;
    tipBottom = top + h;
    gfx->DrawBox(static_cast<float>(tipLeft), static_cast<float>(tipTop), static_cast<float>(tipRight),
                 static_cast<float>(tipBottom), border.ToARGB(), back.ToARGB());
    const int colour = font->GetColor();
    font->SetColor(static_cast<int>(text.ToARGB()));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        font->align = engine::Anchor::Centre;
        font->Draw(cx, top + 10 + lineHeight / 2 + lineHeight * static_cast<int>(i), lines[i].c_str());
    }
    font->SetColor(colour);
    font->SetDefaultHeight();
}

}  // namespace jigsaw
