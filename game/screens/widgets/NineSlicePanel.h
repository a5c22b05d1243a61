#pragma once
// A rectangular panel of any size from nine pictures: corners at their own size, edges
// stretched along one axis with their picture repeated, the centre repeated both ways.
#include "engine/gui/PlacedObject.h"

namespace engine {
class PackReader;
class Sprite;
}

namespace jigsaw {

class NineSlicePanel : public engine::PlacedObject {
public:
    // The pictures come from `pack`.
    NineSlicePanel(engine::PackReader& pack, const char* topLeft, const char* top, const char* topRight,
                   const char* left, const char* centre, const char* right, const char* bottomLeft, const char* bottom,
                   const char* bottomRight);
    ~NineSlicePanel() override;
    NineSlicePanel(const NineSlicePanel&) = delete;
    NineSlicePanel& operator=(const NineSlicePanel&) = delete;

    // Outer size; never smaller than two opposite corners. Keeps the current position.
    void SetSizePix(int w, int h);
    // Lays the pieces out so that the outer rectangle is centred on (x, y).
    void SetPos(int x, int y);
    int Render() override;
    // Stops drawing one piece (code row * 10 + column, 11..33); it keeps its place in the layout.
    void DisableSprite(int code);

    engine::Sprite* topLeft = nullptr;
    engine::Sprite* top = nullptr;
    engine::Sprite* topRight = nullptr;
    engine::Sprite* left = nullptr;
    engine::Sprite* centre = nullptr;
    engine::Sprite* right = nullptr;
    engine::Sprite* bottomLeft = nullptr;
    engine::Sprite* bottom = nullptr;
    engine::Sprite* bottomRight = nullptr;

private:
    void Stretch(float L, float T, float R, float B);
};

}  // namespace jigsaw
