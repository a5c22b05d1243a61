#pragma once
// A spark that flies from a join to the score in half a second, trailing particles.
#include "ST/gui/JST.h"

class JSPRITE;

namespace ZEL {
class PARTIC;
}

namespace GAME {

class PARTICLE_BULLET : public JST::STE {
public:
    // Neither the emitter nor the sprite is owned; either may be missing.
    PARTICLE_BULLET(ZEL::PARTIC* emitter, JSPRITE* sprite, JST::iPOINT start, JST::iPOINT target);
    // 0 while flying, -1 once it has risen to the target's height.
    int Update() override;
    void Render() override;

    ZEL::PARTIC* emitter = nullptr;
    JSPRITE* sprite = nullptr;
    JST::iPOINT start, target;
    float timer = 0.0f;
};

} // namespace GAME
