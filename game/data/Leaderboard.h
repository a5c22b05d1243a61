#pragma once
// The leaderboard's entries: every player with a settings record and its total points, highest
// first.
#include <cstdint>
#include <string>
#include <vector>

namespace jigsaw {

class PlayerStore;

struct LeaderboardEntry {
    std::string name;
    std::uint32_t score = 0;  // unsigned as the counter it comes from: above 2^31 still sorts right
};

// Exchange sort, highest score first; equal scores are never swapped with each other.
void SortByPointsDescending(std::vector<LeaderboardEntry>& entries);
// Appends and sorts again.
void AddEntry(std::vector<LeaderboardEntry>& entries, LeaderboardEntry entry);
// Every player folder in listing order (last listed first), skipping players other than the
// current one that have no readable set.bin, added one by one.
std::vector<LeaderboardEntry> LeaderboardEntries(const PlayerStore& profile);

}  // namespace jigsaw
