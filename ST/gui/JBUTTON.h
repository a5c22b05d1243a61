#pragma once
// A plain picture button: it reacts on the frame a mouse button goes down over it.
#include "ST/core/ST_INPUT.h"
#include "ST/gui/JSPRITE.h"

#include <cstddef>
#include <cstdint>

class JBUTTON : public JSPRITE {
public:
    explicit JBUTTON(const char* picture);
    explicit JBUTTON(std::uint32_t texture);
    // A button whose picture comes later (LoadPicture); no hit area until then.
    explicit JBUTTON(std::nullptr_t);

    // 3 double click inside, 1 left press inside, 2 right press inside, else 0.
    int Update(int, float) override;
    bool IsMouseInButton() const;
    float HowFar(int x, int y) const;
    float HowFarPsnt(int x, int y) const;

    using JSPRITE::SetSize;
    void SetSize(float s) { SetSize(s, s); }
    void Move(float dx, float dy) { pos.x += dx; pos.y += dy; }
    void SetSizePix(int w, int h);

    ZEL::ST_INPUT* input = nullptr;
    int hitWidth = 0;
    int hitHeight = 0;
};
