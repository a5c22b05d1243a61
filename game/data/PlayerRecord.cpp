/*
 * Converts the player record between its fields and a fixed array of bytes, each field at a set
 * offset up to byte 75, with multi-byte values little-endian whatever the machine. Writer and
 * Reader do the byte work without bounds checks, and decoding brings trophy levels and volumes
 * back into range. The save and load pair use the record-file helpers, while ReadPlayerRecord lays
 * a file's bytes over an encoded base record, so a short file keeps the base's later fields.
 */
#include "game/data/PlayerRecord.h"

#include "engine/core/Files.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace jigsaw {

namespace {

class Writer {
public:
    explicit Writer(PlayerRecordBytes& b) : bytes(b) {}
    void U8(std::size_t at, std::uint8_t v) { bytes[at] = v; }
    // Lowest byte first: 0x01020304 is written 04 03 02 01.
    void U32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void I32(std::size_t at, std::int32_t v) { U32(at, static_cast<std::uint32_t>(v)); }
    // The float's bit pattern is stored as it is, NaN and infinity included; Volume deals with
    // them on reading.
    void F32(std::size_t at, float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        U32(at, u);
    }
    void Raw(std::size_t at, const std::uint8_t* p, std::size_t n) { std::memcpy(bytes.data() + at, p, n); }

private:
    PlayerRecordBytes& bytes;
};

class Reader {
public:
    explicit Reader(const PlayerRecordBytes& b) : bytes(b) {}
    std::uint8_t U8(std::size_t at) const { return bytes[at]; }
    bool Bool(std::size_t at) const { return bytes[at] != 0; }
    std::uint32_t U32(std::size_t at) const {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
        return v;
    }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    float F32(std::size_t at) const {
        const std::uint32_t u = U32(at);
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }
    void Raw(std::size_t at, std::uint8_t* p, std::size_t n) const { std::memcpy(p, bytes.data() + at, n); }

private:
    const PlayerRecordBytes& bytes;
};

// NaN, infinity, or anything below 0 or above 1 gives kDefaultVolume; 0 and 1 themselves are kept.
float Volume(float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f ? v : kDefaultVolume; }

}  // namespace

PlayerRecord NewPlayerRecord(std::int32_t screen, bool fullScreen) {
    PlayerRecord p;
    p.screen = screen;
    p.fullScreen = fullScreen;
    p.fastCollector = false;
    p.color = -1;
    p.musicVolume = kDefaultVolume;
    p.soundVolume = kDefaultVolume;
    p.cursor = true;
    p.showTips = true;
    return p;
}

PlayerRecordBytes EncodePlayerRecord(const PlayerRecord& p) {
    // Zero-filled first; the pad and reserved bytes are written back as decoded, so a decode
    // followed by an encode keeps them.
    PlayerRecordBytes b{};
    Writer w(b);
    w.I32(0, p.screen);
    w.U8(4, p.fullScreen ? 1 : 0);
    w.U8(5, p.fastCollector ? 1 : 0);
    w.Raw(6, p.pad6, 2);
    w.I32(8, p.color);
    w.Raw(12, p.trophyLevels, 7);
    w.U8(19, p.pad19);
    w.F32(20, p.musicVolume);
    w.F32(24, p.soundVolume);
    w.Raw(28, p.reserved28, 20);
    w.U8(48, p.cursor ? 1 : 0);
    w.U8(49, p.showTips ? 1 : 0);
    w.Raw(50, p.pad50, 2);
    w.I32(52, p.playTime);
    w.I32(56, p.completedCount);
    w.U32(60, p.totalScore);
    w.U32(64, p.totalPieces);
    w.I32(68, p.reserved68);
    w.U8(72, p.reserved72);
    w.Raw(73, p.pad73, 3);
    return b;
}

PlayerRecord DecodePlayerRecord(const PlayerRecordBytes& b) {
    const Reader r(b);
    PlayerRecord p;
    p.screen = r.I32(0);
    // Any nonzero byte is true, so a 2 here is written back as 1.
    p.fullScreen = r.Bool(4);
    p.fastCollector = r.Bool(5);
    r.Raw(6, p.pad6, 2);
    p.color = r.I32(8);
    for (int i = 0; i < 7; ++i) {
        const std::uint8_t level = r.U8(12 + i);
        // Levels index the trophy pictures and thresholds; a damaged byte must stay in range.
        p.trophyLevels[i] = level > kTrophyTopLevel[i] ? kTrophyTopLevel[i] : level;
    }
    p.pad19 = r.U8(19);
    p.musicVolume = Volume(r.F32(20));
    p.soundVolume = Volume(r.F32(24));
    r.Raw(28, p.reserved28, 20);
    p.cursor = r.Bool(48);
    p.showTips = r.Bool(49);
    r.Raw(50, p.pad50, 2);
    // Counts and totals are taken as stored, without a range check.
    p.playTime = r.I32(52);
    p.completedCount = r.I32(56);
    p.totalScore = r.U32(60);
    p.totalPieces = r.U32(64);
    p.reserved68 = r.I32(68);
    p.reserved72 = r.U8(72);
    r.Raw(73, p.pad73, 3);
    return p;
}

bool SavePlayerRecord(const char* path, const PlayerRecord& p) {
    const PlayerRecordBytes b = EncodePlayerRecord(p);
    return engine::WriteRecordFile(path, b.data(), static_cast<int>(b.size()));
}

bool LoadPlayerRecord(const char* path, PlayerRecord& p) {
    PlayerRecordBytes b{};
    // On failure `p` is left as it was.
    if (!engine::ReadRecordFile(path, b.data(), static_cast<int>(b.size()))) return false;
    p = DecodePlayerRecord(b);
    return true;
}

std::optional<PlayerRecord> ReadPlayerRecord(const char* path, const PlayerRecord& base) {
    if (!path) return std::nullopt;
    const std::optional<std::string> disk = engine::ReadWholeFile(path, kMaxPlayerRecordFile);
    if (!disk) return std::nullopt;
    const std::string record = engine::CollapseRecord(*disk);
    PlayerRecordBytes b = EncodePlayerRecord(base);
    // The file's bytes overwrite the base's from offset 0. A 52-byte record keeps the base's
    // playTime and every field after it, and a longer one is cut to the record's size.
    std::memcpy(b.data(), record.data(), std::min(record.size(), b.size()));
    // Decoded after the overlay, so the range checks on trophy levels and volumes apply to the
    // file's bytes too.
    return DecodePlayerRecord(b);
}

}  // namespace jigsaw
