#pragma once
// Where the game's data is read from. A game built in place runs from its working folder; an
// installed one keeps its data in a folder of its own beside the executable, so it can be
// started from anywhere. The player's files never go there: they live in the per-user folder.
#include <string>

namespace GAME {

// Whether `dir` holds the game's data: the three tables and the folder of packs. Without them
// the game would write default tables into the folder, so nothing less counts.
bool HoldsGameData(const std::string& dir);

// Keeps the working folder when it holds the game's data; otherwise makes `installed` the
// working folder when that one does (a relative `installed` is taken from the executable's
// folder). Returns the folder the data is read from, or empty when neither holds it.
std::string ChooseDataFolder(const std::string& installed);

} // namespace GAME
