/*
 * Shows a join's points as text at a fixed place. The text swells and shrinks as its phase
 * advances, and the effect reports -1 once its life has run out.
 */
#include "GAME/board/PUZZLE_EXPENSE.h"

#include "GAME/board/BoardEnv.h"
#include "ST/gui/JFONT.h"

#include <cmath>

namespace GAME {

PUZZLE_EXPENSE::PUZZLE_EXPENSE(ZEL::JFONT* f, std::string t, float x, float y) : font(f), text(std::move(t)) {
    pos = JST::fPOINT(x, y);
}

int PUZZLE_EXPENSE::Update() {
    if (life > 0.0f) {
        const float dt = env::Dt();
        life -= dt;
        // The phase reaches pi/2 after one second, which is where the text size peaks at 3.
        phase += dt * 3.14159265f / 2.0f;
    }
    return life > 0.0f ? 0 : -1;
}

void PUZZLE_EXPENSE::Render() {
    if (!font) return;
    env::Gfx()->SetAnisotropic(true);
    font->SetSize(1.0f + 2.0f * std::sin(phase));
    font->align = 0;
    font->Rende(static_cast<int>(pos.x), static_cast<int>(pos.y), text.c_str());
    font->SetSize(1.0f);
}

} // namespace GAME
