// Memory from the system for a cut's buffers: cleared, whole pages, and parts of one block that
// each go on their own without disturbing the others.
#include "engine/core/PageBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Checks every byte up to Size(), past the amount asked for.
bool AllZero(const engine::PageBlock& b) {
    const auto* p = static_cast<const unsigned char*>(b.Data());
    return std::all_of(p, p + b.Size(), [](unsigned char c) { return c == 0; });
}

TEST(PageBlock, ComesClearedInWholePagesAndGoesOnRelease) {
    engine::PageBlock none(0);
    EXPECT_TRUE(none.Empty());
    engine::PageBlock b(5000);
    ASSERT_FALSE(b.Empty());
    EXPECT_GE(b.Size(), 5000u);
    // 5000 bytes round up to whole 4096-byte pages, so the block is at least 8192 bytes.
    EXPECT_EQ(b.Size() % 4096, 0u);
    EXPECT_TRUE(AllZero(b));
    static_cast<unsigned char*>(b.Data())[4999] = 7;
    // A move carries the memory and leaves the source empty.
    engine::PageBlock moved = std::move(b);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(static_cast<unsigned char*>(moved.Data())[4999], 7);
    moved.Release();
    EXPECT_TRUE(moved.Empty());
    EXPECT_EQ(moved.Size(), 0u);
}

TEST(PageBlock, PartsAreApartAndEachGoesOnItsOwn) {
    // A count of zero or a size of zero gives no parts.
    EXPECT_TRUE(engine::PageBlock::Parts(100, 0).empty());
    EXPECT_TRUE(engine::PageBlock::Parts(0, 3).empty());
    std::vector<engine::PageBlock> parts = engine::PageBlock::Parts(10000, 3);
    ASSERT_EQ(parts.size(), 3u);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        ASSERT_FALSE(parts[i].Empty());
        EXPECT_GE(parts[i].Size(), 10000u);
        EXPECT_TRUE(AllZero(parts[i]));
        // Fills each part with i + 1 up to its full size, so any overlap would show in the next
        // loop.
        std::fill_n(static_cast<unsigned char*>(parts[i].Data()), parts[i].Size(), static_cast<unsigned char>(i + 1));
    }
    // Written to the last byte, no part reached into another.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto* p = static_cast<const unsigned char*>(parts[i].Data());
        EXPECT_TRUE(std::all_of(p, p + parts[i].Size(), [&](unsigned char c) { return c == i + 1; }));
    }
    // Releasing the middle part leaves both neighbours readable, up to the last byte of the first.
    parts[1].Release();
    const auto* first = static_cast<const unsigned char*>(parts[0].Data());
    const auto* last = static_cast<const unsigned char*>(parts[2].Data());
    EXPECT_EQ(first[parts[0].Size() - 1], 1) << "the parts beside a released one stay";
    EXPECT_EQ(last[0], 3);
}

}  // namespace
