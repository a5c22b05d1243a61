/*
 * Returns the interface scale for a drawable size, trying 2.0 before 1.5; 1920 x 1200 fails 2.0 by
 * height and gets 1.5.
 */
#include "engine/core/InterfaceScale.h"

namespace engine {

float InterfaceScale(int drawableW, int drawableH) {
    struct Step {
        int fromHeight;
        float scale;
    };
    constexpr Step kSteps[] = {{1440, 2.0f}, {1200, 1.5f}};
    for (const Step& s : kSteps)
        if (drawableH >= s.fromHeight && drawableW >= static_cast<int>(kLeastLayoutW * s.scale) &&
            drawableH >= static_cast<int>(kLeastLayoutH * s.scale))
            return s.scale;
    return 1.0f;
}

}  // namespace engine
