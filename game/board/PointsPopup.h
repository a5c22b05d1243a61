#pragma once
// The points of a join, popping up where the pieces met: it grows from size 1 to 3 over its one
// second of life and is gone.
#include "engine/gui/Effect.h"

#include <string>

namespace engine {
class BitmapFont;
}

namespace jigsaw {

class PointsPopup : public engine::Effect {
public:
    PointsPopup(engine::BitmapFont* font, std::string text, float x, float y);
    // 0 while alive, -1 once its life is over.
    int Update() override;
    void Render() override;

    engine::BitmapFont* font = nullptr;  // not owned
    float life = 1.0f;
    float phase = 0.0f;
    std::string text;
};

}  // namespace jigsaw
