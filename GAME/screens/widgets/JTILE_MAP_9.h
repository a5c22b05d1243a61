#pragma once
// A rectangular panel of any size from nine pictures: corners at their own size, edges
// stretched along one axis with their picture repeated, the centre repeated both ways.
#include "ST/gui/JST.h"

class JSPRITE;

namespace GAME {

class JTILE_MAP_9 : public JST::STO {
public:
    // The pictures are loaded from the data pack selected by the caller.
    JTILE_MAP_9(const char* topLeft, const char* top, const char* topRight, const char* left, const char* centre,
                const char* right, const char* bottomLeft, const char* bottom, const char* bottomRight);
    ~JTILE_MAP_9() override;
    JTILE_MAP_9(const JTILE_MAP_9&) = delete;
    JTILE_MAP_9& operator=(const JTILE_MAP_9&) = delete;

    // Outer size; never smaller than two opposite corners. Keeps the current position.
    void SetSizePix(int w, int h);
    // Lays the pieces out so that the outer rectangle is centred on (x, y).
    void SetPos(int x, int y);
    int Render(int) override;
    // Stops drawing one piece (code row * 10 + column, 11..33); it keeps its place in the layout.
    void DisableSprite(int code);

    JSPRITE* topLeft = nullptr;
    JSPRITE* top = nullptr;
    JSPRITE* topRight = nullptr;
    JSPRITE* left = nullptr;
    JSPRITE* centre = nullptr;
    JSPRITE* right = nullptr;
    JSPRITE* bottomLeft = nullptr;
    JSPRITE* bottom = nullptr;
    JSPRITE* bottomRight = nullptr;

private:
    void Stretch(float L, float T, float R, float B);
};

} // namespace GAME
