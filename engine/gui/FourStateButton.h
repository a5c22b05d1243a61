#pragma once
// A button whose picture holds four states side by side (normal, hover, pressed, inactive).
// A click is a press that began inside and a release inside; the inactive look changes only
// the picture, the click is still reported and the owner decides what it means.
#include "engine/core/Input.h"
#include "engine/gui/Sprite.h"

namespace engine {

class FourStateButton : public Sprite {
public:
    enum { NORMAL = 0, OVER = 1, PRESSED = 2, INACTIVE = 3 };

    FourStateButton(PackReader& pack, const char* picture);

    // 1 on a click, else 0.
    int Update() override;
    void SetSize(float sx, float sy) override { scale = engine::PointF(sx * 0.25f, sy); }
    void SetSize(float s) { SetSize(s, s); }

    void Activate(bool on);
    int GetState() const { return state; }
    void SetState(int s);
    int GetW() const;
    int GetHeight() const;

    engine::Point hitSize;
    bool active = true;
    bool pressed = false;
    int state = OVER;
    engine::Input* input = nullptr;

protected:
    void SelectStrip();
};

}  // namespace engine
