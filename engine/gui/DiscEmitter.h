#pragma once
// An emitter that gives its sparks out anywhere inside a disc around the emission point (the
// glitter of a join) rather than at the point itself.
#include "engine/gui/ParticleEmitter.h"

namespace engine {

class DiscEmitter : public ParticleEmitter {
public:
    DiscEmitter(PackReader& pack, const char* picture, int maxCount) : ParticleEmitter(pack, picture, maxCount) {}
    void Emit(int) override {}
    void EmitAt(int n, int x, int y) override;
    void EmitDue() override;
    void SetZone(int x, int y, int radius) {
        zoneX = x;
        zoneY = y;
        zoneRadius = radius;
    }

    int zoneX = 0, zoneY = 0, zoneRadius = 0;

private:
    void SpawnInDisc(float cx, float cy);
};

}  // namespace engine
