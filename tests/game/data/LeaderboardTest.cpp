/*
 * Checks how the leaderboard orders and gathers its entries. AddEntry is fed entries one at a time
 * into an empty vector, and the result must list the highest score first, keep equal scores in the
 * order they were added, and rank scores past the signed 32-bit range correctly.
 * LeaderboardEntries is then run over a headless game's data folder. A player subfolder appears on
 * the board only if it holds a saved set.bin record, and the current profile joins even before its
 * record is saved.
 */
#include "game/data/Leaderboard.h"
#include "game/data/PlayerStore.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

using namespace jigsaw;

namespace {

// Reduces entries to their names, so a whole ordering can be compared in one EXPECT_EQ.
std::vector<std::string> Names(const std::vector<LeaderboardEntry>& v) {
    std::vector<std::string> out;
    for (const LeaderboardEntry& e : v) out.push_back(e.name);
    return out;
}

std::vector<LeaderboardEntry> AddAll(std::initializer_list<LeaderboardEntry> entries) {
    std::vector<LeaderboardEntry> v;
    for (const LeaderboardEntry& e : entries) AddEntry(v, e);
    return v;
}

TEST(Leaderboard, HighestScoreFirst) {
    struct Case {
        std::vector<LeaderboardEntry> added;
        std::vector<std::string> shown;
    };
    // 3000000000 and 4294967295 exceed 2147483647, so only an unsigned comparison ranks them above
    // it.
    const Case cases[] = {
        {{{"a", 10}, {"b", 30}, {"c", 20}}, {"b", "c", "a"}},
        {{{"low", 2147483647u}, {"high", 3000000000u}, {"top", 4294967295u}}, {"top", "high", "low"}},
        {{{"x", 5}, {"y", 5}, {"z", 5}}, {"x", "y", "z"}},
    };
    for (const Case& c : cases) {
        std::vector<LeaderboardEntry> v;
        for (const LeaderboardEntry& e : c.added) AddEntry(v, e);
        EXPECT_EQ(Names(v), c.shown);
    }
    // Ties among other scores: none is lost or doubled, and the order is by score.
    const std::vector<LeaderboardEntry> v = AddAll({{"p", 1}, {"q", 5}, {"r", 5}, {"s", 9}, {"t", 5}, {"u", 0}});
    ASSERT_EQ(v.size(), 6u);
    std::vector<std::string> names = Names(v);
    // Sorting the names first checks that each appears exactly once, wherever the ties land.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"p", "q", "r", "s", "t", "u"}));
    for (std::size_t i = 1; i < v.size(); ++i) EXPECT_GE(v[i - 1].score, v[i].score);
}

TEST(Leaderboard, EveryPlayerWithARecordAndTheCurrentOne) {
    testsupport::DiagCapture quiet;
    testsupport::HeadlessGame game;
    const std::string dir = game->GameDataFolder();
    for (const auto& [name, score] : {std::pair{"Anna", 10u}, {"Boris", 30u}, {"Clara", 20u}}) {
        PlayerRecord rec = NewPlayerRecord(0, false);
        rec.totalScore = score;
        mkdir((dir + name).c_str(), 0755);
        ASSERT_TRUE(SavePlayerRecord((dir + name + "/set.bin").c_str(), rec));
    }
    mkdir((dir + "Dmitri").c_str(), 0755);  // no settings record: not on the board
    PlayerStore profile;                    // the default player, current, without set.bin yet
    // A score of 25 places the unsaved current player between Boris (30) and Clara (20), so its
    // score must come from the settings in memory.
    profile.GetSettings()->totalScore = 25;
    const std::vector<LeaderboardEntry> board = LeaderboardEntries(profile);
    EXPECT_EQ(Names(board), (std::vector<std::string>{"Boris", "Игрок", "Clara", "Anna"}));
}

}  // namespace
