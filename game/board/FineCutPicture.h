#pragma once
// The picture a fine cut is made from. A cut of more than kFineCutFrom pieces along the short side
// takes the picture's large source (the member of the same name in the pack of large pictures, or
// the large copy of a player's own picture), scaled down to CutResolution's size.
#include <string>

namespace engine {
class Sprite;
}

namespace jigsaw {

// Puts the fine cut's picture into `picture`, which holds the picture `name` as the book counts
// with it, when `min` asks for one and the large source has more pixels to give. Anything wrong
// with the large source leaves `picture` as it is, with a log line. True when it was replaced.
bool LoadFineCutPicture(engine::Sprite& picture, const std::string& name, int min);

}  // namespace jigsaw
