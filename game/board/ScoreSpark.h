#pragma once
// A spark that flies from a join to the score in half a second, trailing particles.
#include "engine/gui/Effect.h"

namespace engine {
class Sprite;
}

namespace engine {
class ParticleEmitter;
}

namespace jigsaw {

class ScoreSpark : public engine::Effect {
public:
    // Neither the emitter nor the sprite is owned; either may be missing.
    ScoreSpark(engine::ParticleEmitter* emitter, engine::Sprite* sprite, engine::Point start, engine::Point target);
    // 0 while flying, -1 once it has risen to the target's height.
    int Update() override;
    void Render() override;

    engine::ParticleEmitter* emitter = nullptr;
    engine::Sprite* sprite = nullptr;
    engine::Point start, target;
    float timer = 0.0f;
};

}  // namespace jigsaw
