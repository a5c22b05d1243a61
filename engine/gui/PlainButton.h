#pragma once
// A plain picture button: it reacts on the frame a mouse button goes down over it.
#include "engine/core/Input.h"
#include "engine/gui/Sprite.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class PlainButton : public Sprite {
public:
    PlainButton(PackReader& pack, const char* picture);
    explicit PlainButton(std::uint32_t texture);
    // A button whose picture comes later (LoadPicture); no hit area until then.
    explicit PlainButton(std::nullptr_t);

    // 3 double click inside, 1 left press inside, 2 right press inside, else 0.
    int Update() override;
    bool ContainsMouse() const;
    float DistanceTo(int x, int y) const;
    float DistanceInHeights(int x, int y) const;

    using Sprite::SetSize;
    void SetSize(float s) { SetSize(s, s); }
    void Move(float dx, float dy) {
        pos.x += dx;
        pos.y += dy;
    }
    void SetSizePix(int w, int h);

    engine::Input* input = nullptr;
    int hitWidth = 0;
    int hitHeight = 0;
};

}  // namespace engine
