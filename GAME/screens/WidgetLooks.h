#pragma once
// The toolkit widgets that need the game's tables get their pictures, texts and colours here.
#include "ST/gui/JDIALOGEDIT.h"
#include "ST/gui/JLISTBOX.h"

namespace GAME {

// The new-player window: its pictures, title, prompt and text colour from the tables; the
// fonts (the big one for the title, the small one for the prompt) and the click sound are
// the game's shared ones.
ZEL::JDIALOGEDIT::LOOK NewNameLook(ZEL::JFONT* titleFont, ZEL::JFONT* promptFont, ZEL::ST_A* click);

// The player list: its background, selection bar, scroll bar and text colour.
JLISTBOX::LOOK NameListLook();

} // namespace GAME
