#pragma once
#include <memory>
// What the player sees while the loading thread works: the edition's splash logos (a click or a
// key skips one), then the table with the loading picture and the percentage.
#include "engine/gui/SceneObject.h"

#include <string>

namespace engine {
class BitmapFont;
class PackReader;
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

    static constexpr float kLogoSeconds = 2.0f;  // each logo's time when nothing skips it
    static constexpr float kLogoMoment = 0.2f;   // what a skipped logo still shows for
    float splashTime = 0.0f;                     // seconds of splash left: kLogoSeconds for each logo found
    engine::FrameTimer* clock = nullptr;
    engine::Sprite* secondLogo = nullptr;
    engine::Sprite* firstLogo = nullptr;
    std::unique_ptr<engine::Sprite> backdrop;
    engine::Sprite* loadBack = nullptr;
    engine::Sprite* background = nullptr;
    int percent = 0;

private:
    bool skipAsked = false;  // a click or key came during the logo on show
    engine::BitmapFont* font;
    engine::Sprite* Logo(engine::PackReader& plainFiles, const std::string& path);
};

}  // namespace jigsaw
