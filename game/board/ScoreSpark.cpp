#include "game/board/ScoreSpark.h"

#include "game/board/BoardEnv.h"
#include "engine/gui/ParticleEmitter.h"
#include "engine/gui/Sprite.h"

namespace jigsaw {

ScoreSpark::ScoreSpark(engine::ParticleEmitter* e, engine::Sprite* s, engine::Point from, engine::Point to)
    : emitter(e), sprite(s), start(from), target(to) {
    pos = engine::PointF(static_cast<float>(from.x), static_cast<float>(from.y));
}

int ScoreSpark::Update() {
    const float dt = env::Dt();
    timer += dt;
    pos.x += 2.0f * dt * static_cast<float>(target.x - start.x);
    pos.y += 2.0f * dt * static_cast<float>(target.y - start.y);
    if (timer > 0.01f) {
        // Many joins at once (a big puzzle's) share the sparks the system can hold, no more.
        if (emitter && emitter->system.count < emitter->system.maxCount)
            emitter->EmitAt(5, static_cast<int>(pos.x), static_cast<int>(pos.y));
        timer = 0.0f;
    }
    // Done at the target's height; a long frame that carries it past the top ends it all the same.
    return pos.y <= static_cast<float>(target.y) ? -1 : 0;
}

void ScoreSpark::Render() {
    if (sprite) sprite->Render(pos.x, pos.y);
}

}  // namespace jigsaw
