/*
 * Counts down a one-second life while its phase rises, and draws the text centred at pos at a size
 * taken from that phase.
 */
#include "game/board/PointsPopup.h"

#include "game/board/BoardEnv.h"
#include "engine/gui/BitmapFont.h"

#include <cmath>

namespace jigsaw {

PointsPopup::PointsPopup(engine::BitmapFont* f, std::string t, float x, float y) : font(f), text(std::move(t)) {
    pos = engine::PointF(x, y);
}

int PointsPopup::Update() {
    if (life > 0.0f) {
        const float dt = env::Dt();
        life -= dt;
        // Phase gains pi/2 a second, so when the one-second life ends sin(phase) reaches 1 and the
        // size 3.
        phase += dt * 3.14159265f / 2.0f;
    }
    return life > 0.0f ? 0 : -1;
}

void PointsPopup::Render() {
    if (!font) return;
    env::Gfx()->SetAnisotropic(true);
    font->SetSize(1.0f + 2.0f * std::sin(phase));
    font->align = engine::Anchor::Centre;
    font->Draw(static_cast<int>(pos.x), static_cast<int>(pos.y), text.c_str());
    // Restores size 1 so later draws with the shared font are unaffected.
    font->SetSize(1.0f);
}

}  // namespace jigsaw
