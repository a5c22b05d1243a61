/*
 * Gives the shared asset bundles their defaulted special members, lists every sound slot for code
 * that walks them all, and opens the interface and trophy packs on demand. Each pack getter builds
 * a full path from packFolder and the configured file name, then hands it to Opened, which keeps
 * one reader per pack and replaces it only when that path changes.
 */
#include "game/screens/SharedAssets.h"

#include "engine/audio/Sound.h"
#include "engine/core/PackReader.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/GameCursor.h"
#include "engine/gui/Sprite.h"
#include "game/data/Config.h"

namespace jigsaw {

// Out of line, where the font, sound and cursor types are complete.
Fonts::Fonts() = default;
Fonts::~Fonts() = default;
Fonts::Fonts(Fonts&&) noexcept = default;
Fonts& Fonts::operator=(Fonts&&) noexcept = default;

Music::Music() = default;
Music::~Music() = default;
Music::Music(Music&&) noexcept = default;
Music& Music::operator=(Music&&) noexcept = default;

Sounds::Sounds() = default;
Sounds::~Sounds() = default;
Sounds::Sounds(Sounds&&) noexcept = default;
Sounds& Sounds::operator=(Sounds&&) noexcept = default;

// The slots are pointers to members, so a caller applies each to a Sounds object, as in (s.*slot),
// to reach that sound's unique_ptr; a sound added to Sounds must be listed here and the count 25
// raised here and in the header.
const std::array<Sounds::Slot, 25>& Sounds::All() {
    // Built once, on the first call, and shared by every later call.
    static const std::array<Slot, 25> all = {
        &Sounds::buttonDisabled,   &Sounds::buttonHover,     &Sounds::playButton, &Sounds::buttonPress,
        &Sounds::pocketClose,      &Sounds::pieceArrive,     &Sounds::bigJoin,    &Sounds::mediumJoin,
        &Sounds::smallJoin,        &Sounds::piecePickUp,     &Sounds::piecePut,   &Sounds::pieceTurn,
        &Sounds::pieceTurnRefused, &Sounds::groupsArrive,    &Sounds::click,      &Sounds::puzzleCompleted,
        &Sounds::puzzleOver,       &Sounds::pictureSelected, &Sounds::hint,       &Sounds::sort,
        &Sounds::pocketOpen,       &Sounds::windowClose,     &Sounds::windowOpen, &Sounds::toolOn,
        &Sounds::toolOff};
    return all;
}

Sprites::Sprites() = default;
Sprites::~Sprites() = default;
Sprites::Sprites(Sprites&&) noexcept = default;
Sprites& Sprites::operator=(Sprites&&) noexcept = default;

SharedAssets::SharedAssets() = default;
SharedAssets::~SharedAssets() = default;
SharedAssets::SharedAssets(SharedAssets&&) noexcept = default;
SharedAssets& SharedAssets::operator=(SharedAssets&&) noexcept = default;

namespace {
// A reader is made when none exists yet or when its path differs from the one asked for; replacing
// it destroys the old reader, so a reference from an earlier call must not be kept across a change
// of path.
engine::PackReader& Opened(std::unique_ptr<engine::PackReader>& reader, const std::string& path, const char* password) {
    if (!reader || reader->Path() != path) reader = std::make_unique<engine::PackReader>(path, password);
    return *reader;
}
}  // namespace

engine::PackReader& SharedAssets::InterfacePack() const {
    // A null pack name in the configuration counts as empty, leaving the path as packFolder alone;
    // the mutable reader lets this const getter open it.
    return Opened(interfacePack, packFolder + (Resources().guiPack ? Resources().guiPack : ""), kGuiPackPassword);
}

engine::PackReader& SharedAssets::TrophyPack() const {
    return Opened(trophyPack, packFolder + (Resources().trophyPack ? Resources().trophyPack : ""), kTrophyPackPassword);
}

}  // namespace jigsaw
