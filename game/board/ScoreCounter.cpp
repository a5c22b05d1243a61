/*
 * Animates the table's score: SetScore fixes a target and a rate per second, Update steps the
 * shown value toward the target each frame, and Render draws that value cut to a whole number.
 */
#include "game/board/ScoreCounter.h"

#include "game/board/BoardEnv.h"
#include "game/data/Config.h"
#include "game/data/TextFormat.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

void ScoreCounter::SetScore(int v) {
    if (v <= 0) return;
    target = v;
    // Half the gap per second, so the count arrives in two seconds; from 40 to 100 it climbs 30 a
    // second.
    speed = (static_cast<float>(v) - shown) / 2.0f;
}

void ScoreCounter::Update() {
    const float t = static_cast<float>(target);
    // A lower target is taken at once, and a step that overshoots is cut back on the next frame.
    if (shown > t) shown = t;
    if (shown < t) shown += speed * env::Dt();
}

void ScoreCounter::Render(int x, int y) {
    if (!font) return;
    const std::string text = FormatChecked(Texts().tableScore, "%i", static_cast<int>(shown));
    font->align = engine::Anchor::Centre;
    font->Draw(x, y, text.c_str());
}

}  // namespace jigsaw
