/*
 * Turns a finished puzzle into new lifetime counters, trophy levels and a result record.
 * EvaluateTrophies adds each figure to its counter, ranks the new total with TrophyLevel and
 * passes the level to Follow or Raise, which write it to the record and, when it rose, to the
 * result. Endurance and sage are ranked from this puzzle's own figures, the other families from
 * the totals. RecordCompletion wraps this with the date and time fields, and TrophyPictureFor maps
 * a family and level to a file name.
 */
#include "game/data/TrophyRules.h"

#include "game/data/Config.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace jigsaw {

// Copies the tuning table entry by entry; each family takes exactly as many entries as its array
// holds.
TrophyThresholds TrophyThresholds::FromConfig() {
    TrophyThresholds t;
    t.collector = {Tuning().trophyThresholds.collector[0], Tuning().trophyThresholds.collector[1],
                   Tuning().trophyThresholds.collector[2], Tuning().trophyThresholds.collector[3],
                   Tuning().trophyThresholds.collector[4]};
    t.jigsawMaster = {Tuning().trophyThresholds.jigsawMaster[0], Tuning().trophyThresholds.jigsawMaster[1],
                      Tuning().trophyThresholds.jigsawMaster[2]};
    t.endurance = {Tuning().trophyThresholds.endurance[0], Tuning().trophyThresholds.endurance[1],
                   Tuning().trophyThresholds.endurance[2], Tuning().trophyThresholds.endurance[3]};
    t.meditation = {Tuning().trophyThresholds.meditation[0], Tuning().trophyThresholds.meditation[1],
                    Tuning().trophyThresholds.meditation[2], Tuning().trophyThresholds.meditation[3]};
    t.inconstancy = {Tuning().trophyThresholds.inconstancy[0], Tuning().trophyThresholds.inconstancy[1],
                     Tuning().trophyThresholds.inconstancy[2], Tuning().trophyThresholds.inconstancy[3]};
    t.sage = {Tuning().trophyThresholds.sage[0], Tuning().trophyThresholds.sage[1], Tuning().trophyThresholds.sage[2],
              Tuning().trophyThresholds.sage[3], Tuning().trophyThresholds.sage[4], Tuning().trophyThresholds.sage[5]};
    return t;
}

int TrophyLevel(long long value, std::span<const long long> thresholds) {
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        // Example: thresholds {10, 50, 100} give 0 for 5, 2 for 60 (not below 10 or 50, below 100)
        // and 3 for 100 or more; an empty span gives 0.
        if (value < thresholds[i]) return static_cast<int>(i);
    }
    return static_cast<int>(thresholds.size());
}

int WholeSeconds(double elapsed) {
    if (!std::isfinite(elapsed) || elapsed <= 0.0) return 0;
    // Clamped before the cast, since converting a double beyond the int range is undefined; 59.9
    // gives 59, NaN or -1 gives 0.
    if (elapsed >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(elapsed);
}

namespace {

std::uint32_t AddSaturated(std::uint32_t counter, int amount) {
    if (amount <= 0) return counter;
    // Widened to 64 bits so the sum cannot wrap: 4,294,967,290 plus 10 gives 4,294,967,300, held
    // to UINT32_MAX. A zero or negative amount leaves the counter as it was.
    const std::uint64_t sum = static_cast<std::uint64_t>(counter) + static_cast<std::uint64_t>(amount);
    return sum > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(sum);
}

std::int32_t AddSaturated(std::int32_t counter, int amount) {
    if (amount <= 0) return counter;
    const long long sum = static_cast<long long>(counter) + amount;
    return sum > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(sum);
}

// A level that follows its counter: stored whenever it differs, reported only when it rose.
void Follow(PlayerRecord& s, PuzzleResult& r, int family, int level) {
    const int old = s.trophyLevels[family];
    // An unchanged level touches neither the record nor the result.
    if (level == old) return;
    s.trophyLevels[family] = static_cast<std::uint8_t>(level);
    if (level > old) r.trophyLevels[family] = level;
}

// A level earned by one puzzle alone: it only ever rises.
void Raise(PlayerRecord& s, PuzzleResult& r, int family, int level) {
    if (level <= s.trophyLevels[family]) return;
    s.trophyLevels[family] = static_cast<std::uint8_t>(level);
    r.trophyLevels[family] = level;
}

}  // namespace

void EvaluateTrophies(const FinishedPuzzle& p, PlayerRecord& s, PuzzleResult& r, const TrophyThresholds& t) {
    // Each counter grows before it is ranked, so its level counts this puzzle too.
    s.totalPieces = AddSaturated(s.totalPieces, p.placedPieces);
    Follow(s, r, kCollector, TrophyLevel(s.totalPieces, t.collector));

    s.totalScore = AddSaturated(s.totalScore, p.points);
    Follow(s, r, kJigsawMaster, TrophyLevel(s.totalScore, t.jigsawMaster));

    Raise(s, r, kEndurance, TrophyLevel(p.pieceCount, t.endurance));

    s.playTime = AddSaturated(s.playTime, WholeSeconds(p.elapsed));
    Follow(s, r, kMeditation, TrophyLevel(s.playTime, t.meditation));

    s.completedCount = AddSaturated(s.completedCount, 1);
    Follow(s, r, kInconstancy, TrophyLevel(s.completedCount, t.inconstancy));

    Raise(s, r, kSage, TrophyLevel(p.quickJoins, t.sage));

    // The check against 1 reports the lord trophy only on the first qualifying puzzle.
    if (p.pieceCount >= kLordPieces && p.hints == 0 && !p.sortUsed && !p.pocketUsed && s.trophyLevels[kLord] != 1) {
        s.trophyLevels[kLord] = 1;
        r.trophyLevels[kLord] = 1;
    }
}

PuzzleResult RecordCompletion(const FinishedPuzzle& p, PlayerRecord& s, std::time_t now, const TrophyThresholds& t) {
    PuzzleResult r;
    EvaluateTrophies(p, s, r, t);
    std::tm local{};
    // If the conversion fails, the date fields keep the values a new PuzzleResult has.
    if (localtime_r(&now, &local)) {
        r.day = local.tm_mday;
        r.month = local.tm_mon + 1;
        r.year = local.tm_year + 1900;
    }
    const int whole = WholeSeconds(p.elapsed);
    // For 3725 seconds: 3725 / 3600 = 1 hour, 3725 / 60 % 60 = 2 minutes, 3725 % 60 = 5 seconds.
    r.hours = whole / 3600;
    r.minutes = whole / 60 % 60;
    r.seconds = whole % 60;
    r.pieces = p.pieceCount;
    r.score = p.points;
    r.bonus = p.bonus;
    r.hints = p.hints;
    r.rotation = p.rotation ? 1 : 0;
    return r;
}

TrophyPicture TrophyPictureFor(int family, int level) {
    const char* stems[kTrophyFamilies] = {Resources().collectorTrophyStem,   Resources().jigsawMasterTrophyStem,
                                          Resources().enduranceTrophyStem,   Resources().meditationTrophyStem,
                                          Resources().inconstancyTrophyStem, Resources().sageTrophyStem,
                                          Resources().lordTrophyPicture};
    // An out-of-range family yields an empty name, not faded; the stems are read above but only
    // indexed after this test.
    if (family < 0 || family >= kTrophyFamilies) return {};
    const char* stem = stems[family] ? stems[family] : "";
    // The lord picture has no levels: it is faded unless the level is exactly 1.
    if (family == kLord) return {stem, level != 1};
    const int top = kTrophyTopLevel[family];
    // A level above the family's top shows the top picture: level 9 with a top of 5 gives stem +
    // "5" + extension.
    const int shown = level < 1 ? 1 : (level > top ? top : level);
    return {
        stem + std::to_string(shown) + (Resources().trophyPictureExtension ? Resources().trophyPictureExtension : ""),
        level < 1};
}

}  // namespace jigsaw
