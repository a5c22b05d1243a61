#pragma once
// What every screen shares: the fonts, the music and the cursor (and, as they move here, the
// sprites and sounds) that the loading thread makes once (AssetLoading.cpp) and that live until
// the game ends. The game's hooks own them; a screen gets them through its constructor. Anything
// that failed to load is null, and every use copes: a missing font draws nothing, a missing track
// is silent.
#include <memory>

namespace engine {
class BitmapFont;
class GameCursor;
class Sound;
}  // namespace engine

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

// Looping, one copy at a time; a track that failed to load is null and the game plays on silent.
struct Music {
    Music();
    ~Music();
    Music(Music&&) noexcept;
    Music& operator=(Music&&) noexcept;

    std::unique_ptr<engine::Sound> menuTrack;   // in the menus
    std::unique_ptr<engine::Sound> tableTrack;  // while a puzzle is on the table
};

struct SharedAssets {
    SharedAssets();
    ~SharedAssets();
    SharedAssets(SharedAssets&&) noexcept;
    SharedAssets& operator=(SharedAssets&&) noexcept;

    Fonts fonts;
    Music music;
    std::unique_ptr<engine::GameCursor> cursor;  // drawn over everything
};

}  // namespace jigsaw
