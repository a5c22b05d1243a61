/*
 * Pins down the 76-byte player record: fields at fixed offsets, low byte first, in the order
 * EncodePlayerRecord lays them out. DecodePlayerRecord brings damaged bools, trophy levels and
 * volumes back into range. SavePlayerRecord writes set.bin with every 0x0A byte preceded by 0x0D,
 * and LoadPlayerRecord turns each such pair back. Reserved and padding bytes come through a load
 * and save unchanged. A missing or short file makes LoadPlayerRecord return false and leaves the
 * record it was given as it was.
 */
#include "game/data/PlayerRecord.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace jigsaw;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Copies the encoded bytes into a string so they compare directly with what ReadFile returns.
std::string Image(const PlayerRecordBytes& b) { return std::string(reinterpret_cast<const char*>(b.data()), b.size()); }

// memcpy gives the raw bit pattern of the float without reading one type through a pointer to
// another.
std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// The top byte is cast before its 24-bit shift: promoted to int, a byte of 0x80 or more would be
// shifted into the sign bit.
std::uint32_t Le32(const PlayerRecordBytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

TEST(PlayerRecord, AFreshRecordIsSeventySixZeroBytes) {
    EXPECT_EQ(EncodePlayerRecord(PlayerRecord{}), PlayerRecordBytes{});
}

TEST(PlayerRecord, FieldsSitAtTheirOffsetsLittleEndian) {
    PlayerRecord p;
    p.screen = 1296000;
    p.fullScreen = true;
    p.fastCollector = true;
    p.color = static_cast<std::int32_t>(0xFFD4FFC3u);
    // Levels alternate 0, 1, 0, 1, so byte 12 reads 0, byte 13 reads 1, and the seventh level at
    // byte 18 reads 0.
    for (int i = 0; i < 7; ++i) p.trophyLevels[i] = static_cast<std::uint8_t>(i % 2);
    p.musicVolume = 0.5f;
    p.soundVolume = 0.25f;
    p.cursor = true;
    p.showTips = false;
    p.playTime = 3601;
    p.completedCount = 7;
    p.totalScore = 0xDEADBEEFu;
    p.totalPieces = 123456;
    // -2 must appear at offset 68 as its two's-complement word 0xFFFFFFFE.
    p.reserved68 = -2;
    p.reserved72 = 9;
    const PlayerRecordBytes b = EncodePlayerRecord(p);

    struct Field {
        std::size_t offset;
        std::uint32_t value;
    } words[] = {{0, 1296000u}, {8, 0xFFD4FFC3u},  {20, Bits(0.5f)}, {24, Bits(0.25f)}, {52, 3601u},
                 {56, 7u},      {60, 0xDEADBEEFu}, {64, 123456u},    {68, 0xFFFFFFFEu}};
    for (const Field& f : words) EXPECT_EQ(Le32(b, f.offset), f.value) << "offset " << f.offset;
    EXPECT_EQ(b[0], 0x80);  // 1296000 = 0x0013C680, low byte first
    const std::uint8_t bytes[][2] = {{4, 1}, {5, 1}, {12, 0}, {13, 1}, {18, 0}, {48, 1}, {49, 0}, {72, 9}};
    for (const auto& f : bytes) EXPECT_EQ(b[f[0]], f[1]) << "offset " << int(f[0]);
    // Padding and reserved space stay zero in a record the game made.
    for (std::size_t at : {6, 7, 19, 50, 51, 73, 74, 75}) EXPECT_EQ(b[at], 0) << at;
    // Bytes 28 to 47 hold nothing of the fields set here and must come out zero.
    EXPECT_TRUE(std::all_of(b.begin() + 28, b.begin() + 48, [](std::uint8_t x) { return x == 0; }));

    const PlayerRecord back = DecodePlayerRecord(b);
    // Decoding and encoding again reproduces every byte, reserved words included.
    EXPECT_EQ(EncodePlayerRecord(back), b);
}

TEST(PlayerRecord, NewPlayerDefaults) {
    const PlayerRecord p = NewPlayerRecord(786432, true);
    EXPECT_EQ(p.screen, 786432);
    EXPECT_TRUE(p.fullScreen);
    EXPECT_FALSE(p.fastCollector);
    EXPECT_EQ(p.color, -1);
    EXPECT_FLOAT_EQ(p.musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(p.soundVolume, 0.3f);
    EXPECT_TRUE(p.cursor);
    EXPECT_TRUE(p.showTips);
    EXPECT_EQ(p.playTime, 0);
    EXPECT_EQ(p.totalScore, 0u);
}

TEST(PlayerRecord, SetBinWithoutLineFeedsIsTheBareImage) {
    TempDir dir;
    const std::string path = dir / "set.bin";
    const PlayerRecord p = NewPlayerRecord(0, false);
    ASSERT_TRUE(SavePlayerRecord(path.c_str(), p));
    EXPECT_EQ(ReadFile(path), Image(EncodePlayerRecord(p)));
    // No 0x0A byte in this record, so nothing is expanded and the file is exactly the 76-byte
    // image.
    EXPECT_EQ(ReadFile(path).size(), 76u);
}

TEST(PlayerRecord, LineFeedBytesAreExpandedOnDiskAndRestored) {
    TempDir dir;
    const std::string path = dir / "set.bin";
    PlayerRecord p = NewPlayerRecord(0, true);
    // Stored low byte first, totalPieces gives two 0x0A bytes and playTime one more. Each gains a
    // 0x0D, so 76 + 3 = 79 on disk.
    p.totalPieces = 0x0A0A;  // two 0x0A bytes
    p.playTime = 0x0A0D;     // 0x0D then 0x0A: must come back as the same two bytes
    ASSERT_TRUE(SavePlayerRecord(path.c_str(), p));
    const std::string disk = ReadFile(path);
    EXPECT_EQ(disk.size(), 79u);
    for (std::size_t i = 0; i < disk.size(); ++i) {
        if (disk[i] == '\n') {
            EXPECT_EQ(disk[i - 1], '\r') << i;
        }
    }

    PlayerRecord q;
    ASSERT_TRUE(LoadPlayerRecord(path.c_str(), q));
    // playTime sits on disk as 0x0D 0x0D 0x0A. Load must turn only the final pair back into 0x0A
    // and keep the first 0x0D, or the round trip fails.
    EXPECT_EQ(EncodePlayerRecord(q), EncodePlayerRecord(p));
}

TEST(PlayerRecord, ReservedAndPaddingBytesAreWrittenBackAsRead) {
    PlayerRecordBytes image = EncodePlayerRecord(NewPlayerRecord(0, false));
    for (std::size_t at : {6, 7, 19, 50, 51, 68, 69, 70, 71, 72, 73, 74, 75})
        image[at] = static_cast<std::uint8_t>(0xA0 + at);
    for (std::size_t at = 28; at < 48; ++at) image[at] = static_cast<std::uint8_t>(at);  // includes 0x0A and 0x0D

    TempDir dir;
    const std::string path = dir / "set.bin";
    // The disk form is built by hand here, a 0x0D before each 0x0A, so the file does not come from
    // SavePlayerRecord itself.
    WriteFile(path, [&] {
        std::string disk;
        for (std::uint8_t c : image) {
            if (c == 0x0A) disk += '\r';
            disk += static_cast<char>(c);
        }
        return disk;
    }());
    const std::string before = ReadFile(path);

    PlayerRecord p;
    ASSERT_TRUE(LoadPlayerRecord(path.c_str(), p));
    ASSERT_TRUE(SavePlayerRecord(path.c_str(), p));
    // Load then save must reproduce the file byte for byte, so every distinctive byte put into
    // reserved and padding space has to be carried in the record.
    EXPECT_EQ(ReadFile(path), before);
}

TEST(PlayerRecord, DamagedBytesAreReadSafely) {
    PlayerRecordBytes image = EncodePlayerRecord(NewPlayerRecord(0, false));
    image[4] = 7;     // fullScreen
    image[5] = 0xFF;  // fastCollector
    image[48] = 2;    // cursor
    image[49] = 0;    // showTips
    const std::uint8_t levels[7] = {6, 200, 4, 5, 9, 7, 3};
    std::memcpy(image.data() + 12, levels, 7);
    const PlayerRecord p = DecodePlayerRecord(image);
    // Any nonzero bool byte reads true, and encoding again writes it as 1.
    EXPECT_TRUE(p.fullScreen);
    EXPECT_TRUE(p.fastCollector);
    EXPECT_TRUE(p.cursor);
    EXPECT_FALSE(p.showTips);
    const std::uint8_t clamped[7] = {5, 3, 4, 4, 4, 6, 1};
    // Each trophy slot has its own ceiling: 6 becomes 5 in the first slot, 200 becomes 3 in the
    // second, 5 becomes 4 in the fourth and 3 becomes 1 in the last.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(p.trophyLevels[i], clamped[i]) << i;
    const PlayerRecordBytes again = EncodePlayerRecord(p);
    EXPECT_EQ(again[4], 1);
    EXPECT_EQ(again[5], 1);
    EXPECT_EQ(again[48], 1);

    struct Case {
        float stored;
        float read;
    } volumes[] = {{0.0f, 0.0f},
                   {1.0f, 1.0f},
                   {0.7f, 0.7f},
                   {-0.01f, 0.3f},
                   {1.5f, 0.3f},
                   {std::numeric_limits<float>::infinity(), 0.3f},
                   {std::numeric_limits<float>::quiet_NaN(), 0.3f}};
    // Both ends of 0 to 1 are kept as stored. Anything below, above, infinite or NaN reads as 0.3,
    // the new-player volume.
    for (const Case& c : volumes) {
        PlayerRecordBytes b = image;
        const std::uint32_t bits = Bits(c.stored);
        for (int i = 0; i < 4; ++i) {
            // The same bit pattern goes into both volume words at offsets 20 and 24, low byte
            // first.
            b[20 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
            b[24 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
        const PlayerRecord v = DecodePlayerRecord(b);
        EXPECT_FLOAT_EQ(v.musicVolume, c.read) << c.stored;
        EXPECT_FLOAT_EQ(v.soundVolume, c.read) << c.stored;
    }
}

TEST(PlayerRecord, AMissingOrShortFileLeavesTheRecordAsItWas) {
    TempDir dir;
    PlayerRecord p = NewPlayerRecord(2073600, false);
    const PlayerRecordBytes before = EncodePlayerRecord(p);
    // A missing file gives false, and the record still encodes to the bytes taken before the call.
    EXPECT_FALSE(LoadPlayerRecord((dir / "missing.bin").c_str(), p));
    EXPECT_EQ(EncodePlayerRecord(p), before);

    const std::string shortFile = dir / "short.bin";
    WriteFile(shortFile, std::string(50, '\x01'));
    // Fifty bytes are short of a record, so nothing of them is copied into the record.
    EXPECT_FALSE(LoadPlayerRecord(shortFile.c_str(), p));
    EXPECT_EQ(EncodePlayerRecord(p), before);

    // 76 bytes on disk but one 0x0D 0x0A pair in them: 75 bytes of record, still short.
    std::string almost(76, '\x01');
    almost[10] = '\r';
    almost[11] = '\n';
    WriteFile(shortFile, almost);
    EXPECT_FALSE(LoadPlayerRecord(shortFile.c_str(), p));
    EXPECT_EQ(EncodePlayerRecord(p), before);
}

}  // namespace
