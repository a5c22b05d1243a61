#pragma once
// What the player is told when one of his pictures cannot be made a puzzle: the text of the
// current language for each refusal, the same in the message and on the shelf's marked tile.
#include "engine/platform/PictureImport.h"

namespace jigsaw {

// The table text for `refusal` (a damaged picture's for None, which no refusal is); may be null
// only if the tables lack it.
const char* RefusalText(engine::PictureImport::Refusal refusal);

}  // namespace jigsaw
