/*
 * Builds the leaderboard from the player store: each name whose total points are known is appended
 * and the whole list sorted again, so it stays highest first after every addition.
 */
#include "game/data/Leaderboard.h"

#include "game/data/PlayerStore.h"

#include <utility>

namespace jigsaw {

void SortByPointsDescending(std::vector<LeaderboardEntry>& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            // The comparison is strict, so two equal scores are never swapped with each other.
            if (entries[i].score < entries[j].score) std::swap(entries[i], entries[j]);
        }
    }
}

void AddEntry(std::vector<LeaderboardEntry>& entries, LeaderboardEntry entry) {
    entries.push_back(std::move(entry));
    SortByPointsDescending(entries);
}

std::vector<LeaderboardEntry> LeaderboardEntries(const PlayerStore& profile) {
    std::vector<LeaderboardEntry> entries;
    for (const std::string& name : profile.GetNames()) {
        if (const std::optional<std::uint32_t> score = profile.TotalPointsOf(name)) AddEntry(entries, {name, *score});
    }
    return entries;
}

}  // namespace jigsaw
