#pragma once
// What every screen shares: the fonts (and, as they move here, the sprites and sounds) that the
// loading thread makes once (AssetLoading.cpp) and that live until the game ends. The game's
// hooks own them; a screen gets them through its constructor. Anything that failed to load is
// null, and every use copes: a missing font draws nothing.
#include <memory>

namespace engine {
class BitmapFont;
}

namespace jigsaw {

struct Fonts {
    Fonts();
    ~Fonts();
    Fonts(Fonts&&) noexcept;
    Fonts& operator=(Fonts&&) noexcept;

    std::unique_ptr<engine::BitmapFont> loading;  // the loading percentage and the copyright line
    std::unique_ptr<engine::BitmapFont> text;     // the windows' and tabs' text
    std::unique_ptr<engine::BitmapFont> heading;  // titles and big figures
    std::unique_ptr<engine::BitmapFont> points;   // the points popping up over a join
};

struct SharedAssets {
    Fonts fonts;
};

}  // namespace jigsaw
