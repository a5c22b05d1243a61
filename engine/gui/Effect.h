#pragma once
// A short-lived effect (a points popup, a score spark): updated and drawn by its owner until
// its Update says it is over.
#include "engine/core/Point.h"

namespace engine {

class Effect {
public:
    virtual int Update() { return 0; }
    virtual void Render() {}
    virtual ~Effect() = default;

    PointF pos;
};

}  // namespace engine
