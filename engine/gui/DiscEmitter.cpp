/*
 * Spreads spawned particles over a disc of zoneRadius around a centre: a given point for EmitAt,
 * or the zone centre when emission is due.
 */
#include "engine/gui/DiscEmitter.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

void DiscEmitter::SpawnInDisc(float cx, float cy) {
    Random& rng = CurrentApplication()->GetRandom();
    // The radius is an integer draw, so spawn points lie on whole-unit rings, and phi spans a full
    // turn.
    const int r = rng.Int(0, zoneRadius, 0);
    const float phi = rng.Float(0.0f, 6.2831855f, 0);
    Spawn(cx + static_cast<float>(r) * std::cos(phi), cy + static_cast<float>(r) * std::sin(phi));
}

void DiscEmitter::EmitAt(int n, int x, int y) {
    for (int i = 0; i < n; ++i) SpawnInDisc(static_cast<float>(x), static_cast<float>(y));
}

void DiscEmitter::EmitDue() {
    if (!EmissionDue()) return;
    SpawnInDisc(static_cast<float>(zoneX), static_cast<float>(zoneY));
    // The timer is reset only when a particle was actually spawned.
    emissionTimer = 0.0f;
}

}  // namespace engine
