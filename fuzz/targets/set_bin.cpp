// set.bin, a player's settings record.
#include "FuzzSupport.h"

#include "game/data/PlayerRecord.h"

#include <cmath>

namespace {

// Holds any record a reader accepts to its ranges: volumes 0..1, seven trophy levels capped per
// slot, and encoding stable after one decode.
void CheckRecord(const jigsaw::PlayerRecord& p) {
    using fuzzsupport::Expect;
    for (float v : {p.musicVolume, p.soundVolume})
        Expect(std::isfinite(v) && v >= 0.0f && v <= 1.0f, "a volume outside 0..1");
    for (int i = 0; i < 7; ++i) Expect(p.trophyLevels[i] <= jigsaw::kTrophyTopLevel[i], "a trophy above its top level");
    // Booleans are read as 0 or 1 (the sanitizer checks the loads); the record survives a round trip.
    const jigsaw::PlayerRecord again = jigsaw::DecodePlayerRecord(jigsaw::EncodePlayerRecord(p));
    // Compares encodings, not fields, so a field the encoder drops or normalises does not count as
    // a change.
    Expect(jigsaw::EncodePlayerRecord(again) == jigsaw::EncodePlayerRecord(p), "the record changes when written back");
}

}  // namespace

FUZZ_TARGET(set_bin) {
    static const std::string path = fuzzsupport::FreshFolder("set_bin") + "/set.bin";
    if (!fuzzsupport::WriteBytes(path, data, size)) return 0;
    // Both readers start from the same new record; one returns it, the other fills a copy, and
    // each result is checked.
    const jigsaw::PlayerRecord base = jigsaw::NewPlayerRecord(0, false);
    if (const auto record = jigsaw::ReadPlayerRecord(path.c_str(), base)) CheckRecord(*record);
    jigsaw::PlayerRecord loaded = base;
    if (jigsaw::LoadPlayerRecord(path.c_str(), loaded)) CheckRecord(loaded);
    return 0;
}
