#include "game/screens/SharedAssets.h"

#include "engine/gui/BitmapFont.h"

namespace jigsaw {

// Out of line, where the font type is complete.
Fonts::Fonts() = default;
Fonts::~Fonts() = default;
Fonts::Fonts(Fonts&&) noexcept = default;
Fonts& Fonts::operator=(Fonts&&) noexcept = default;

}  // namespace jigsaw
