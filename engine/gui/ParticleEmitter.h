#pragma once
// Point-sprite particle emitters: the spark trail behind the mouse, click bursts, the glitter of
// a join. Owners pick a preset with UsePreset and then change single fields directly.
#include "engine/gfx/Renderer.h"
#include "engine/gui/SceneObject.h"

#include <cstdint>

namespace engine {

// The looks an emitter can take, each a row of the presets table.
enum class ParticlePreset {
    Trail = 0,    // the fading spark trail behind the cursor and the score spark
    Rising = 1,   // sparks that rise steadily, laid over the falling look
    Sparkle = 2,  // the burst of hints, joins and clicks
    Falling = 3,  // cold sparks that fall
};

class PackReader;

class ParticleEmitter : public engine::SceneObject {
public:
    // Sparks drawn with the picture `picture` of `pack`.
    ParticleEmitter(PackReader& pack, const char* picture, int maxCount);
    ~ParticleEmitter() override;
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;

    int Update() override;
    int Render() override;
    virtual void Emit(int n);
    virtual void EmitAt(int n, int x, int y);
    virtual void EmitDue();

    void UsePreset(ParticlePreset preset);
    void SetEmission(float rate);
    void Burst();
    void SetPos(float x, float y) {
        system.emitterX = x;
        system.emitterY = y;
    }

    // One update with an explicit frame time (Update reads the game's).
    void Step(float dt);

    float emissionTimer = 0.0f;
    ColorF cStart, cMiddle, cEnd;
    int burstCount = 0;
    bool emitting = false;
    // New particles are born hidden: they draw the same random numbers and take the same room as
    // ever, so everything else that draws from the game's random stream stays as it was.
    bool quiet = false;
    Particle prototype;
    ParticleSystem system;

protected:
    // One new particle at (x, y), its random draws in the fixed order.
    void Spawn(float x, float y);
    void Clear();
    bool EmissionDue() const;
};

}  // namespace engine
