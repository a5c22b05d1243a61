#pragma once
// A check box with a text label to its right, in the game's check-box picture.
#include "ST/core/JST_POINT.h"

#include <string>

class JBUTTONCHK;
namespace ZEL {
class JFONT;
}

namespace GAME {

class CHEBOX_TEXT {
public:
    // The box picture is loaded from the data pack selected by the caller.
    CHEBOX_TEXT(std::string text, ZEL::JFONT* font);
    ~CHEBOX_TEXT();
    CHEBOX_TEXT(const CHEBOX_TEXT&) = delete;
    CHEBOX_TEXT& operator=(const CHEBOX_TEXT&) = delete;

    void SetPos(int x, int y);
    // The box's result; its state is read through box->GetState().
    int Update();
    int Render();

    ZEL::JFONT* font = nullptr;
    JBUTTONCHK* box = nullptr;
    std::string text;
    JST::iPOINT pos{0, 0};
};

} // namespace GAME
