#pragma once
// The toolkit widgets that need the game's tables get their pictures, texts and colours here.
#include "engine/gui/NewNameDialog.h"
#include "engine/gui/ListBox.h"

namespace jigsaw {

// The new-player window: its pictures, title, prompt and text colour from the tables; the
// fonts (the big one for the title, the small one for the prompt) and the click sound are
// the game's shared ones.
engine::NewNameDialog::Look NewNameLook(engine::BitmapFont* titleFont, engine::BitmapFont* promptFont,
                                        engine::Sound* click);

// The player list: its background, selection bar, scroll bar and text colour.
engine::ListBox::Look NameListLook();

}  // namespace jigsaw
