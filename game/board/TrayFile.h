#pragma once
// The trays in a puzzle's save: one Tray element each under the save's root, with its name,
// place, fold, zoom, scroll and pieces. A file without trays (every older save) loads with none.
#include <string>

namespace pugi {
class xml_node;
}

namespace jigsaw {

class Trays;

void WriteTrays(pugi::xml_node save, const Trays& trays);

// Reads the trays of a save of `pieceCount` pieces into `out` (replacing what it held). False,
// with the reason, when they are damaged: more than Trays::kMost, a name that is not text or too
// long, a place or zoom that is not a number or out of range, a piece that does not exist or is in
// a tray twice.
bool ReadTrays(const pugi::xml_node& save, int pieceCount, Trays& out, std::string& why);

}  // namespace jigsaw
