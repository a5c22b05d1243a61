#include "game/screens/SharedAssets.h"

#include "engine/audio/Sound.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

// Out of line, where the font and sound types are complete.
Fonts::Fonts() = default;
Fonts::~Fonts() = default;
Fonts::Fonts(Fonts&&) noexcept = default;
Fonts& Fonts::operator=(Fonts&&) noexcept = default;

Music::Music() = default;
Music::~Music() = default;
Music::Music(Music&&) noexcept = default;
Music& Music::operator=(Music&&) noexcept = default;

}  // namespace jigsaw
