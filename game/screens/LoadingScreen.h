#pragma once
// What the player sees while the loading thread works: the edition's splash logos (a click skips
// one), then the table with the loading picture and the percentage.
#include "engine/gui/SceneObject.h"

#include <string>

namespace engine {
class BitmapFont;
class Sprite;
}  // namespace engine
namespace engine {
class FrameTimer;
}

namespace jigsaw {

class LoadingScreen : public engine::SceneObject {
public:
    // Reads the logos from the working folder and the pictures from the loading and menu packs;
    // `font` (none: no figures) writes the percentage and the copyright line.
    explicit LoadingScreen(engine::BitmapFont* font);
    ~LoadingScreen() override;
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    // Main thread, inside the loading lock. Returns 0.
    int Update() override;
    // Returns 1.
    int Render() override;
    // The logo on show; null once the loading picture is.
    engine::Sprite* ShownLogo() const;

    float splashTime = 0.0f;  // seconds of splash left: 2 for each logo found
    engine::FrameTimer* clock = nullptr;
    engine::Sprite* secondLogo = nullptr;
    engine::Sprite* firstLogo = nullptr;
    engine::Sprite* backdrop = nullptr;
    engine::Sprite* loadBack = nullptr;
    engine::Sprite* background = nullptr;
    int percent = 0;

private:
    engine::BitmapFont* font;
    engine::Sprite* Logo(const std::string& path);
};

}  // namespace jigsaw
