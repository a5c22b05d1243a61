#pragma once
// The game's own mouse cursor. Drawn last, it also paints black over everything outside the
// scaled picture, so nothing drawn past the design area shows in the borders.
#include "ST/core/ST_INPUT.h"
#include "ST/gui/JSPRITE.h"

class JMOUSEB : public JSPRITE {
public:
    explicit JMOUSEB(const char* picture);
    ~JMOUSEB() override;

    int Update(int, float) override;
    int Render(int) override;

    JSPRITE* bars = nullptr;
    ZEL::ST_INPUT* input = nullptr;
};
