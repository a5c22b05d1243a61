#pragma once
// A scene object with a place, a turn and a scale: the base of sprites, widgets and lists.
#include "engine/core/Point.h"
#include "engine/gui/SceneObject.h"

namespace engine {

class PlacedObject : public SceneObject {
public:
    int Update() override { return 0; }
    int Render() override { return 0; }
    virtual void SetSize(float sx, float sy) { scale = PointF(sx, sy); }

    PointF pos;
    float angle = 0.0f;
    PointF scale{1.0f, 1.0f};
};

}  // namespace engine
