/*
 * Runs a singly linked list of heap particles inside a ParticleSystem, each copied from a
 * prototype that UsePreset fills from a four-row table. Step advances the emission timer and may
 * spawn one particle at the emitter position. It then unlinks and frees the particles marked dead,
 * and ages, recolours and moves the rest. Render hands the whole system to the renderer. Every
 * spawn draws random numbers in the same fixed order from the application's generator, whether or
 * not the particle is shown.
 */
#include "engine/gui/ParticleEmitter.h"

#include "engine/core/Diag.h"
#include "engine/core/Application.h"
#include "engine/core/PackReader.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// spread is an angle in radians, colours are ARGB, and emission is particles per unit of frame
// time.
struct Preset {
    float scale, spread, lifetime, vx, vy, ax, ay;
    std::uint32_t start, middle, end;
    float wobble, frequency, emission;  // emission below 0: left as it is
};

// Rows are indexed by the ParticlePreset value.
constexpr Preset kPresets[4] = {
    {0.15f, 2.5132742f, 3.5f, 3, 8, 6, 10, 0x00FF2400u, 0xFFFF2400u, 0x0003C03Cu, 1.0f, 10, 15},
    {0.5f, 1.5707964f, 4.0f, 0, 5, 0, -8, 0xFFFF2400u, 0xFFFF2400u, 0xFFFF2400u, 1.0f, 10, 100},
    {0.12f, 6.2831855f, 1.8f, 15, 0, 0, 0, 0x00FF2400u, 0xFFCFB53Bu, 0x00CCFF00u, 2.0f, 20, -1},
    {0.3f, 0.0f, 5.0f, 0, 5, 0, 15, 0xFF003399u, 0x006077A6u, 0xFFFFFFFFu, 0.0f, 10, 1.0f},
};

Random& Rng() { return CurrentApplication()->GetRandom(); }

}  // namespace

ParticleEmitter::ParticleEmitter(PackReader& pack, const char* picture, int maxCount) {
    Renderer* gfx = CurrentApplication()->GetGfx();
    system.texture = gfx->TextureLoad(pack, picture ? picture : "");
    // The particle size is the height of the texture just loaded.
    system.size = gfx->lastTexSize.y;
    system.scale = 0.15f;
    system.maxCount = maxCount;
    // The Falling preset leaves the emitter stopped until Burst starts it.
    UsePreset(ParticlePreset::Falling);
}

ParticleEmitter::~ParticleEmitter() {
    Diag("particle emitter going");
    CurrentApplication()->GetGfx()->TextureFree(system.texture);
    // The texture is freed before the particles.
    Clear();
    Diag("particle emitter gone");
}

void ParticleEmitter::Clear() {
    while (system.particles) {
        Particle* n = system.particles->next;
        delete system.particles;
        system.particles = n;
    }
    system.count = 0;
}

void ParticleEmitter::UsePreset(ParticlePreset preset) {
    const int type = static_cast<int>(preset);
    // Every preset call moves the emitter to the screen's middle, empties the list, resets the
    // prototype and burstCount, and stops emission.
    const engine::Point middle = CurrentApplication()->middle;
    system.emitterX = static_cast<float>(middle.x);
    system.emitterY = static_cast<float>(middle.y);
    Clear();
    prototype = Particle{};
    prototype.alive = true;
    burstCount = 0;
    system.blend = BlendMode::PointAdditive;
    prototype.x = system.emitterX;
    prototype.y = system.emitterY;
    emitting = false;
    // A type out of range keeps only that reset.
    if (type < 0 || type > 3) return;
    // Rising first runs Falling in full, then its own row overwrites every table field.
    if (preset == ParticlePreset::Rising) UsePreset(ParticlePreset::Falling);
    const Preset& p = kPresets[type];
    system.scale = p.scale;
    system.spread = p.spread;
    prototype.lifetime = p.lifetime;
    prototype.vx = p.vx;
    prototype.vy = p.vy;
    prototype.ax = p.ax;
    prototype.ay = p.ay;
    prototype.maxSpeed = 100.0f;
    system.startColor = p.start;
    system.middleColor = p.middle;
    system.endColor = p.end;
    prototype.color = p.start;
    // All four wobble amplitudes share one maximum; Spawn draws each of them from 0 up to it.
    prototype.wobbleSinX = prototype.wobbleSinY = prototype.wobbleCosX = prototype.wobbleCosY = p.wobble;
    prototype.wobbleFrequency = p.frequency;
    if (p.emission >= 0.0f) SetEmission(p.emission);
}

void ParticleEmitter::SetEmission(float rate) {
    system.emissionRate = rate;
    // Rate 15 gives an interval of about 0.067, while a rate of 0 gives an infinite interval, so
    // EmissionDue never fires.
    system.interval = rate != 0.0f ? 1.0f / rate : std::numeric_limits<float>::infinity();
    emissionTimer = 0.0f;
}

void ParticleEmitter::Spawn(float x, float y) {
    Random& rng = Rng();
    auto* q = new Particle(prototype);
    q->x = x;
    q->y = y;
    q->shown = !quiet;
    // Turn by +spread/2, then back by a random angle in [0, spread].
    const float spread = system.spread;
    auto turn = [q](float a) {
        const float c = std::cos(a), s = std::sin(a);
        // A plain 2D rotation of the velocity by angle a.
        const float vx = q->vx * c - q->vy * s, vy = q->vy * c + q->vx * s;
        q->vx = vx;
        q->vy = vy;
    };
    // With spread π/2 the net turn lies in [-π/4, π/4] about the prototype velocity.
    turn(spread / 2.0f);
    turn(-rng.Float(0.0f, spread, 0));
    // The draws always come in this order (angle, four wobbles, lifetime); changing the order
    // shifts the stream for every other user of the generator.
    q->wobbleSinX = rng.Float(0.0f, prototype.wobbleSinX, 0);
    q->wobbleSinY = rng.Float(0.0f, prototype.wobbleSinY, 0);
    q->wobbleCosX = rng.Float(0.0f, prototype.wobbleCosX, 0);
    q->wobbleCosY = rng.Float(0.0f, prototype.wobbleCosY, 0);
    // The lifetime falls between half the prototype's and all of it.
    q->lifetime = rng.Float(prototype.lifetime / 2.0f, prototype.lifetime, 0);
    // New particles go to the head of the list.
    q->next = system.particles;
    system.particles = q;
    ++system.count;
}

void ParticleEmitter::Burst() {
    // A burst spawns at the prototype position, not the emitter position, and then turns steady
    // emission on.
    for (int i = 0; i < burstCount; ++i) Spawn(prototype.x, prototype.y);
    emitting = true;
}

void ParticleEmitter::Emit(int n) {
    // The prototype position is rounded to whole pixels.
    EmitAt(n, static_cast<int>(std::lround(prototype.x)), static_cast<int>(std::lround(prototype.y)));
}

void ParticleEmitter::EmitAt(int n, int x, int y) {
    for (int i = 0; i < n; ++i) Spawn(static_cast<float>(x), static_cast<float>(y));
}

bool ParticleEmitter::EmissionDue() const {
    // Because the timer restarts at zero, at most one particle is spawned per Step, even when dt
    // spans several intervals.
    return emitting && emissionTimer >= system.interval && system.count < system.maxCount;
}

void ParticleEmitter::EmitDue() {
    if (!EmissionDue()) return;
    Spawn(system.emitterX, system.emitterY);
    emissionTimer = 0.0f;
}

int ParticleEmitter::Update() {
    Step(CurrentApplication()->GetDt());
    return 0;
}

void ParticleEmitter::Step(float dt) {
    emissionTimer += dt;
    EmitDue();
    // Walking the pointer to each link lets the head and middle nodes be removed by the same code.
    for (Particle** link = &system.particles; *link;) {
        if (!(*link)->alive) {
            Particle* dead = *link;
            *link = dead->next;
            delete dead;
            --system.count;
        } else {
            link = &(*link)->next;
        }
    }
    const ColorF s(system.startColor), m(system.middleColor), e(system.endColor);
    for (Particle* q = system.particles; q; q = q->next) {
        if (!q->alive) continue;
        // A particle past its lifetime is marked dead but still moves this step; it is freed at
        // the next Step.
        if (q->age > q->lifetime) q->alive = false;
        q->age += dt;
        const float h = q->lifetime / 2.0f;
        // age/h runs from start to middle over the first half and from middle to end over the
        // second; with lifetime 2 and age 1.5 the colour is halfway from middle to end.
        const ColorF c = q->age < h ? s + (m - s) * (q->age / h) : m + (e - m) * (q->age / h - 1.0f);
        q->color = c.ToARGB();
        const float w = q->age * q->wobbleFrequency;
        q->vx += std::sin(w) * dt * q->wobbleSinX;
        q->vy += std::sin(w) * dt * q->wobbleSinY;
        q->vx += std::cos(w) * dt * q->wobbleCosX;
        q->vy += std::cos(w) * dt * q->wobbleCosY;
        q->vx += q->ax * dt;
        q->vy += q->ay * dt;
        q->vz += q->az * dt;
        q->vx -= q->drag * dt;
        q->vy -= q->drag * dt;
        q->vz -= q->drag * dt;
        // Only the upper side of each velocity component is capped at maxSpeed.
        if (q->vx > q->maxSpeed) q->vx = q->maxSpeed;
        if (q->vy > q->maxSpeed) q->vy = q->maxSpeed;
        if (q->vz > q->maxSpeed) q->vz = q->maxSpeed;
        q->x += q->vx * dt;
        q->y += q->vy * dt;
        q->z += q->vz * dt;
    }
}

int ParticleEmitter::Render() {
    CurrentApplication()->GetGfx()->DrawParticles(&system);
    return 0;
}

}  // namespace engine
