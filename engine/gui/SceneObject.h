#pragma once
// The scene-object bases: every screen, widget, piece and effect is polled by its owner, which
// calls Update and Render once per frame in drawing order and reacts to Update's code.
#include "engine/core/Point.h"

namespace engine {

// Whole screens and systems.
class SceneObject {
public:
    virtual int Update(int, float) = 0;
    virtual int Render(int) = 0;
    virtual ~SceneObject() = default;
};

// Positioned objects.
class PlacedObject : public SceneObject {
public:
    int Update(int, float) override { return 0; }
    int Render(int) override { return 0; }
    virtual int Message(int) { return 0; }
    virtual void SetSize(float sx, float sy) { scale = PointF(sx, sy); }

    PointF pos;
    float angle = 0.0f;
    PointF scale{1.0f, 1.0f};
};

// Short-lived effects that take no arguments.
class Effect {
public:
    virtual int Update() { return 0; }
    virtual void Render() {}
    virtual ~Effect() = default;

    PointF pos;
};

} // namespace engine
