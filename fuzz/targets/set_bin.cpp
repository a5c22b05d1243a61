// set.bin, a player's settings record.
#include "FuzzSupport.h"

#include "GAME/data/PUZZLE_PLAYER_PROFILE.h"

#include <cmath>

namespace {

void CheckRecord(const GAME::PUZZLE_PLAYER_PROFILE& p) {
    using zelfuzz::Expect;
    for (float v : {p.musicVolume, p.soundVolume}) Expect(std::isfinite(v) && v >= 0.0f && v <= 1.0f, "a volume outside 0..1");
    for (int i = 0; i < 7; ++i) Expect(p.trofei[i] <= GAME::kTrophyTopLevel[i], "a trophy above its top level");
    // Booleans are read as 0 or 1 (the sanitizer checks the loads); the record survives a round trip.
    const GAME::PUZZLE_PLAYER_PROFILE again = GAME::DecodePlayerRecord(GAME::EncodePlayerRecord(p));
    Expect(GAME::EncodePlayerRecord(again) == GAME::EncodePlayerRecord(p), "the record changes when written back");
}

} // namespace

ZEL_FUZZ_TARGET(set_bin) {
    static const std::string path = zelfuzz::FreshFolder("set_bin") + "/set.bin";
    if (!zelfuzz::WriteBytes(path, data, size)) return 0;
    const GAME::PUZZLE_PLAYER_PROFILE base = GAME::NewPlayerRecord(0, false);
    if (const auto record = GAME::ReadPlayerRecord(path.c_str(), base)) CheckRecord(*record);
    GAME::PUZZLE_PLAYER_PROFILE loaded = base;
    if (GAME::LoadPlayerRecord(path.c_str(), loaded)) CheckRecord(loaded);
    return 0;
}
