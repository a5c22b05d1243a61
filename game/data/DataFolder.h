#pragma once
// Where the game's data is read from. A game built in place runs from its working folder; an
// installed one keeps its data in a folder of its own beside the executable, so it can be
// started from anywhere: share/jigsaw-table beside bin/ in a prefix, share/games/jigsaw-table
// beside games/ as Debian lays out games. The player's files never go there: they live in the
// per-user folder.
#include <string>
#include <vector>

namespace jigsaw {

// Whether `dir` holds the game's data: the three tables and the folder of packs. Without them
// the game would write default tables into the folder, so nothing less counts.
bool HoldsGameData(const std::string& dir);

// Whether `dir` holds the folder of packs: tables missing beside it are written with their
// defaults, but without the packs the game has nothing to show.
bool HoldsGamePacks(const std::string& dir);

// Keeps the working folder when it holds the game's data; otherwise makes the first of
// `installed` that does the working folder (a relative one is taken from the executable's
// folder). Returns the folder the data is read from, or empty when none holds it.
std::string ChooseDataFolder(const std::vector<std::string>& installed);

}  // namespace jigsaw
