#pragma once
// A two-state check box with a round hit area. Its picture holds the empty box on the left
// half and the check mark on the right half.
#include "ST/core/ST_INPUT.h"
#include "ST/gui/JSPRITE.h"

class JBUTTONCHK : public JSPRITE {
public:
    explicit JBUTTONCHK(const char* picture);

    // 1 when a press inside toggled it, else 0.
    int Update(int, float) override;
    int Render(int) override;
    int GetState() const { return checked; }

    int checked = 0;
    int radius = 0;
    ZEL::ST_INPUT* input = nullptr;
    bool showBox = true;
};
