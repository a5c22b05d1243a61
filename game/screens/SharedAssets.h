#pragma once
// What every screen shares: the fonts, the music, the sounds, the sprites and the cursor that the
// loading thread makes once (AssetLoading.cpp) and that live until the game ends. The game's hooks own them; a screen
// gets them through its constructor. Anything that failed to load is null, and every use copes: a missing font draws
// nothing, a missing track is silent.
#include <array>
#include <memory>
#include <string>

namespace engine {
class BitmapFont;
class GameCursor;
class PackReader;
class Sound;
class Sprite;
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

// The short sounds of the menus and the table, one copy each; a sound that failed to load is null
// and plays as silence (PlaySound).
struct Sounds {
    Sounds();
    ~Sounds();
    Sounds(Sounds&&) noexcept;
    Sounds& operator=(Sounds&&) noexcept;

    using Slot = std::unique_ptr<engine::Sound> Sounds::*;
    // Every sound, in the order loading makes them (the volume reaches them all).
    static const std::array<Slot, 25>& All();

    std::unique_ptr<engine::Sound> buttonDisabled;  // a greyed button pressed
    std::unique_ptr<engine::Sound> buttonHover;     // the pointer comes onto a tab
    std::unique_ptr<engine::Sound> playButton;      // a puzzle starts
    std::unique_ptr<engine::Sound> buttonPress;     // a button or a window's answer
    std::unique_ptr<engine::Sound> pocketClose;
    std::unique_ptr<engine::Sound> pieceArrive;
    std::unique_ptr<engine::Sound> bigJoin;
    std::unique_ptr<engine::Sound> mediumJoin;
    std::unique_ptr<engine::Sound> smallJoin;
    std::unique_ptr<engine::Sound> piecePickUp;
    std::unique_ptr<engine::Sound> piecePut;
    std::unique_ptr<engine::Sound> pieceTurn;
    std::unique_ptr<engine::Sound> pieceTurnRefused;
    std::unique_ptr<engine::Sound> groupsArrive;
    std::unique_ptr<engine::Sound> click;
    std::unique_ptr<engine::Sound> puzzleCompleted;
    std::unique_ptr<engine::Sound> puzzleOver;
    std::unique_ptr<engine::Sound> pictureSelected;  // may sound several times at once
    std::unique_ptr<engine::Sound> hint;
    std::unique_ptr<engine::Sound> sort;
    std::unique_ptr<engine::Sound> pocketOpen;
    std::unique_ptr<engine::Sound> windowClose;
    std::unique_ptr<engine::Sound> windowOpen;
    std::unique_ptr<engine::Sound> toolOn;
    std::unique_ptr<engine::Sound> toolOff;
};

// The pictures the menus share; a picture that failed to load is an empty sprite.
struct Sprites {
    Sprites();
    ~Sprites();
    Sprites(Sprites&&) noexcept;
    Sprites& operator=(Sprites&&) noexcept;

    std::unique_ptr<engine::Sprite> tileShadow;   // the shadow under a selected picture
    std::unique_ptr<engine::Sprite> whitePlate;   // the white backing behind pictures
    std::unique_ptr<engine::Sprite> turnsMark;    // the pieces of this picture turn
    std::unique_ptr<engine::Sprite> noTurnsMark;  // the pieces of this picture do not turn
    std::unique_ptr<engine::Sprite> infoBack;     // the background of a picture's info box
    std::unique_ptr<engine::Sprite> veil;         // behind every dialog, sized to the screen
};

struct SharedAssets {
    SharedAssets();
    ~SharedAssets();
    SharedAssets(SharedAssets&&) noexcept;
    SharedAssets& operator=(SharedAssets&&) noexcept;

    Fonts fonts;
    Music music;
    Sounds sounds;
    Sprites sprites;
    std::unique_ptr<engine::GameCursor> cursor;  // drawn over everything

    // The packs the screens' pictures come from, opened on first use and kept open (again if the
    // configuration names another file): windows and widgets read the interface pack, the
    // trophies theirs. One thread at a time, as every reader.
    engine::PackReader& InterfacePack() const;
    engine::PackReader& TrophyPack() const;
    // Where the packs lie: the working folder unless a caller elsewhere says (ending in '/').
    std::string packFolder;

private:
    mutable std::unique_ptr<engine::PackReader> interfacePack;
    mutable std::unique_ptr<engine::PackReader> trophyPack;
};

}  // namespace jigsaw
