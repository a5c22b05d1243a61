#pragma once
// What a player chose last on the cut options screen and whether the table colour is one they
// picked, kept in choices.txt in the player's folder: one "key value" line each, so a file of an
// older or newer game still reads what it knows. A missing file (players from before it existed)
// or a line that is not understood leaves that choice at its default.
#include "game/data/PictureList.h"

#include <optional>
#include <string>
#include <string_view>

namespace jigsaw {

inline constexpr const char* kPlayerChoicesFile = "choices.txt";
// Largest choices.txt read at all.
inline constexpr std::size_t kMaxPlayerChoicesFile = 4096;

struct PlayerChoices {
    int shortSidePieces = kMinPieces;  // kMinPieces..kMaxPieces
    int distortionPercent = 0;         // 0..100
    bool tableColorChosen = false;     // the record's colour is the player's own pick, not the default
};

std::string EncodePlayerChoices(const PlayerChoices& choices);
// Values outside their range are brought inside it; unknown keys and bad lines are passed over.
PlayerChoices DecodePlayerChoices(std::string_view text);

// Nullopt when the file is missing, no regular file or too large.
std::optional<PlayerChoices> LoadPlayerChoices(const std::string& path);
// Written atomically; true on success.
bool SavePlayerChoices(const std::string& path, const PlayerChoices& choices);

}  // namespace jigsaw
