#pragma once
// What the player sees while the loading thread works: the edition's splash logos (a click skips
// one), then the table with the loading picture and the percentage.
#include "ST/gui/JST.h"

#include <string>

class JSPRITE;
namespace ZEL {
class ST_TIMER;
}

namespace GAME {

class LOADING_SCREEN : public JST::ST {
public:
    // Reads the logos from the working folder and the pictures from the loading and menu packs.
    LOADING_SCREEN();
    ~LOADING_SCREEN() override;
    LOADING_SCREEN(const LOADING_SCREEN&) = delete;
    LOADING_SCREEN& operator=(const LOADING_SCREEN&) = delete;

    // Main thread, inside the loading lock. Returns 0.
    int Update(int, float) override;
    // Returns 1.
    int Render(int) override;
    // The logo on show; null once the loading picture is.
    JSPRITE* ShownLogo() const;

    float splashTime = 0.0f;  // seconds of splash left: 2 for each logo found
    ZEL::ST_TIMER* clock = nullptr;
    JSPRITE* secondLogo = nullptr;
    JSPRITE* firstLogo = nullptr;
    JSPRITE* backdrop = nullptr;
    JSPRITE* loadBack = nullptr;
    JSPRITE* background = nullptr;
    int percent = 0;

private:
    JSPRITE* Logo(const std::string& path);
};

} // namespace GAME
