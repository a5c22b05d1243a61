/*
 * Checks the trophy rules. EvaluateTrophies adds a finished puzzle to a PlayerRecord's lifetime
 * counters, recomputes each family's level into the record, and reports in a PuzzleResult only the
 * levels that rose. RecordCompletion also stamps the result with the date, the time taken and the
 * puzzle's figures. TrophyLevel turns a counter into a level from a threshold table, and
 * TrophyPictureFor picks a family's picture and whether it is faded. The helpers copy levels into
 * std::array, so one EXPECT_EQ compares and prints all seven families.
 */
#include "game/data/TrophyRules.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>

using namespace jigsaw;

namespace {

using Levels = std::array<int, kTrophyFamilies>;

Levels Stored(const PlayerRecord& s) {
    Levels l{};
    for (int i = 0; i < kTrophyFamilies; ++i) l[i] = s.trophyLevels[i];
    return l;
}

Levels Reported(const PuzzleResult& r) {
    Levels l{};
    for (int i = 0; i < kTrophyFamilies; ++i) l[i] = r.trophyLevels[i];
    return l;
}

// Placed and total pieces are set equal, so the puzzle counts as fully assembled; by default it
// takes 60 s with no quick joins.
FinishedPuzzle Puzzle(int pieces, int points, double seconds = 60.0, int quick = 0) {
    FinishedPuzzle p;
    p.placedPieces = pieces;
    p.pieceCount = pieces;
    p.points = points;
    p.elapsed = seconds;
    p.quickJoins = quick;
    return p;
}

TEST(TrophyRules, OneCompletionAgainstTheRecord) {
    struct Case {
        const char* what;
        std::function<void(PlayerRecord&)> before;
        FinishedPuzzle puzzle;
        Levels stored;  // collector, master, endurance, meditation, inconstancy, sage, lord
        Levels reported;
    };
    // Takes the puzzle by value and returns the changed copy, so each case starts from a clean
    // Puzzle(200, 5000).
    auto withAid = [](FinishedPuzzle p, int hints, bool sort, bool pocket) {
        p.hints = hints;
        p.sortUsed = sort;
        p.pocketUsed = pocket;
        return p;
    };
    const Case cases[] = {
        {"first puzzle: 12 pieces, 150 points, 300 s, 3 quick joins",
         nullptr,
         Puzzle(12, 150, 300.0, 3),
         {1, 0, 1, 0, 1, 0, 0},
         {1, 0, 1, 0, 1, 0, 0}},
        {"200 pieces without any aid wins the lord",
         nullptr,
         Puzzle(200, 5000),
         {2, 0, 2, 0, 1, 0, 1},
         {2, 0, 2, 0, 1, 0, 1}},
        {"one hint: no lord",
         nullptr,
         withAid(Puzzle(200, 5000), 1, false, false),
         {2, 0, 2, 0, 1, 0, 0},
         {2, 0, 2, 0, 1, 0, 0}},
        {"sorting used: no lord",
         nullptr,
         withAid(Puzzle(200, 5000), 0, true, false),
         {2, 0, 2, 0, 1, 0, 0},
         {2, 0, 2, 0, 1, 0, 0}},
        {"pocket used: no lord",
         nullptr,
         withAid(Puzzle(200, 5000), 0, false, true),
         {2, 0, 2, 0, 1, 0, 0},
         {2, 0, 2, 0, 1, 0, 0}},
        {"199 pieces: no lord", nullptr, Puzzle(199, 5000), {2, 0, 2, 0, 1, 0, 0}, {2, 0, 2, 0, 1, 0, 0}},
        {"the lord is reported once",
         [](PlayerRecord& s) {
             // The record already holds what a first 200-piece unaided completion leaves, so
             // repeating one raises nothing and the report is all zeros.
             s.trophyLevels[kLord] = 1;
             s.totalPieces = 200;
             s.completedCount = 1;
             s.trophyLevels[kCollector] = 2;
             s.trophyLevels[kEndurance] = 2;
             s.trophyLevels[kInconstancy] = 1;
         },
         Puzzle(200, 0),
         {2, 0, 2, 0, 1, 0, 1},
         {0, 0, 0, 0, 0, 0, 0}},
        {"endurance never falls",
         [](PlayerRecord& s) {
             // A 12-piece puzzle alone would earn endurance 1 and six quick joins a low sage
             // level, but stored levels are never lowered here, and a level that does not rise is
             // reported as 0.
             s.trophyLevels[kEndurance] = 3;
             s.trophyLevels[kSage] = 4;
         },
         Puzzle(12, 0, 60.0, 6),
         {1, 0, 3, 0, 1, 4, 0},
         {1, 0, 0, 0, 1, 0, 0}},
        {"the 20th puzzle reaches the fourth inconstancy level",
         [](PlayerRecord& s) {
             // This completion is the 20th, which lifts inconstancy from 3 to 4.
             s.completedCount = 19;
             s.trophyLevels[kInconstancy] = 3;
         },
         Puzzle(4, 0),
         {0, 0, 0, 0, 4, 0, 0},
         {0, 0, 0, 0, 4, 0, 0}},
        {"lifetime counters cross their thresholds",
         [](PlayerRecord& s) {
             // Ten points make the score 100000, and 10.9 s, counted as 10, makes play time 36000
             // s. Master rises from 1 to 2 and meditation from 2 to 3.
             s.totalScore = 99990;
             s.playTime = 35990;
             s.trophyLevels[kJigsawMaster] = 1;
             s.trophyLevels[kMeditation] = 2;
         },
         Puzzle(4, 10, 10.9, 100),
         {0, 2, 0, 3, 1, 6, 0},
         {0, 2, 0, 3, 1, 6, 0}},
        {"a level lowered by a raised threshold is stored, not reported",
         [](PlayerRecord& s) {
             s.totalPieces = 50;
             // Stored collector drops from 5 to 1, but a fall is never reported, so the reported
             // collector level is 0.
             s.trophyLevels[kCollector] = 5;  // as if the thresholds had been lower before
         },
         Puzzle(4, 0),
         {1, 0, 0, 0, 1, 0, 0},
         {0, 0, 0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps counters and levels from leaking between cases.
        PlayerRecord s = NewPlayerRecord(0, false);
        if (c.before) c.before(s);
        PuzzleResult r;
        EvaluateTrophies(c.puzzle, s, r);
        EXPECT_EQ(Stored(s), c.stored) << c.what;
        EXPECT_EQ(Reported(r), c.reported) << c.what;
    }
}

TEST(TrophyRules, CountersSaturateInsteadOfWrapping) {
    PlayerRecord s = NewPlayerRecord(0, false);
    // Each counter sits just below its limit, so this puzzle's points, pieces, seconds and the one
    // extra completion would all overflow.
    s.totalScore = std::numeric_limits<std::uint32_t>::max() - 5;
    s.totalPieces = std::numeric_limits<std::uint32_t>::max() - 1;
    s.playTime = std::numeric_limits<std::int32_t>::max() - 10;
    s.completedCount = std::numeric_limits<std::int32_t>::max();
    // Every family but the last, the lord, is already at its top level, so the only rise reported
    // is the lord's for this unaided 1000-piece puzzle.
    for (int i = 0; i < kTrophyFamilies - 1; ++i) s.trophyLevels[i] = kTrophyTopLevel[i];
    PuzzleResult r;
    EvaluateTrophies(Puzzle(1000, 2000000000, 1e9), s, r);
    EXPECT_EQ(s.totalScore, std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(s.totalPieces, std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(s.playTime, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.completedCount, std::numeric_limits<std::int32_t>::max());
    // Collector and master compare unsigned: a total above 2^31 is still the top level.
    EXPECT_EQ(s.trophyLevels[kCollector], 5);
    EXPECT_EQ(s.trophyLevels[kJigsawMaster], 3);
    EXPECT_EQ(Reported(r), (Levels{0, 0, 0, 0, 0, 0, 1}));
}

TEST(TrophyRules, LevelsFollowTheFirstThresholdNotReached) {
    const long long th[] = {10, 100, 1000};
    struct Case {
        long long value;
        int level;
    };
    // -1 reaches no threshold, and 1 << 40 passes them all, which a 32-bit value could not hold.
    for (const Case c : {Case{-1, 0}, Case{9, 0}, Case{10, 1}, Case{99, 1}, Case{100, 2}, Case{999, 2}, Case{1000, 3},
                         Case{1LL << 40, 3}})
        EXPECT_EQ(TrophyLevel(c.value, th), c.level) << c.value;
    // Out-of-order thresholds from a hand-edited table: the first one not reached decides.
    const long long muddled[] = {100, 10};
    // 50 fails the first threshold, 100, so the level is 0 even though it passes 10.
    EXPECT_EQ(TrophyLevel(50, muddled), 0);
}

TEST(TrophyRules, TheResultRecordCarriesDateTimeAndPuzzle) {
    // Members are built before the constructor body runs, so ScopedEnv has set TZ=UTC when tzset
    // reads it. The destructor restores TZ first and only then calls tzset again.
    struct Utc {
        Utc() { tzset(); }
        ~Utc() {
            tz.reset();
            tzset();
        }
        std::optional<testsupport::ScopedEnv> tz{std::in_place, "TZ", "UTC"};
    } utc;
    FinishedPuzzle p = Puzzle(48, 730, 3725.9);
    p.bonus = 17;
    p.hints = 2;
    p.rotation = true;
    PlayerRecord s = NewPlayerRecord(0, false);
    const PuzzleResult r = RecordCompletion(p, s, 1700000000);  // 2023-11-14 22:13:20 UTC
    EXPECT_EQ((std::array<int, 3>{r.day, r.month, r.year}), (std::array<int, 3>{14, 11, 2023}));
    // 3725.9 s is cut to 3725 = 3600 + 120 + 5, which gives 1 h 2 min 5 s.
    EXPECT_EQ((std::array<int, 3>{r.hours, r.minutes, r.seconds}), (std::array<int, 3>{1, 2, 5}));
    EXPECT_EQ((std::array<int, 5>{r.pieces, r.score, r.bonus, r.hints, r.rotation}),
              (std::array<int, 5>{48, 730, 17, 2, 1}));
    EXPECT_EQ(r.trophyLevels[kCollector], 1);
    EXPECT_EQ(s.playTime, 3725);

    // NaN, negative and infinite times each give a zero duration and add nothing to play time.
    for (double bad : {std::nan(""), -5.0, std::numeric_limits<double>::infinity()}) {
        PlayerRecord t = NewPlayerRecord(0, false);
        p.elapsed = bad;
        const PuzzleResult q = RecordCompletion(p, t, 1700000000);
        EXPECT_EQ(q.hours + q.minutes + q.seconds, 0) << bad;
        EXPECT_EQ(t.playTime, 0) << bad;
    }
}

TEST(TrophyRules, PicturesNameTheLevelAndFadeWhatIsNotWon) {
    struct Case {
        int family, level;
        const char* file;
        bool faded;
    };
    // Level 0 shows the first picture faded. Master level 9 shows trofi_master3.png, the same
    // picture as master's top level, 3. The lord has a single unnumbered picture, faded until it
    // is won.
    const Case cases[] = {
        {kCollector, 3, "trofi_sobiratel3.png", false}, {kCollector, 0, "trofi_sobiratel1.png", true},
        {kSage, 6, "trofi_mudrec6.png", false},         {kJigsawMaster, 9, "trofi_master3.png", false},
        {kLord, 0, "trofi_povelitel.png", true},        {kLord, 1, "trofi_povelitel.png", false},
    };
    for (const Case& c : cases) {
        const TrophyPicture pic = TrophyPictureFor(c.family, c.level);
        EXPECT_EQ(pic.file, c.file);
        EXPECT_EQ(pic.faded, c.faded) << c.file;
    }
}

}  // namespace
