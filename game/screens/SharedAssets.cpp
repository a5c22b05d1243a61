#include "game/screens/SharedAssets.h"

#include "engine/audio/Sound.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/GameCursor.h"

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

SharedAssets::SharedAssets() = default;
SharedAssets::~SharedAssets() = default;
SharedAssets::SharedAssets(SharedAssets&&) noexcept = default;
SharedAssets& SharedAssets::operator=(SharedAssets&&) noexcept = default;

}  // namespace jigsaw
