/*
 * Shows a score that counts up to its target. SetScore ignores values of zero or less and sets a
 * rate that closes the gap in two seconds. Update moves the shown value by that rate each frame
 * and clamps it when it is above the target, and Render prints its whole part.
 */
#include "GAME/board/PUZZLE_SCORE.h"

#include "GAME/board/BoardEnv.h"
#include "GAME/data/Config.h"
#include "GAME/data/TextFormat.h"
#include "ST/gui/JFONT.h"

namespace GAME {

void PUZZLE_SCORE::SetScore(int v) {
    if (v <= 0) return;
    target = v;
    speed = (static_cast<float>(v) - shown) / 2.0f;
}

void PUZZLE_SCORE::Update() {
    const float t = static_cast<float>(target);
    if (shown > t) shown = t;
    if (shown < t) shown += speed * env::Dt();
}

void PUZZLE_SCORE::Render(int x, int y) {
    if (!font) return;
    const std::string text = FormatChecked(chTEXT_PUZZLE_SCORE_UP, "%i", static_cast<int>(shown));
    font->align = 0;
    font->Rende(x, y, text.c_str());
}

} // namespace GAME
