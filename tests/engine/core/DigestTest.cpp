// The fingerprint that names kept files: the same for the same bytes however they are fed in, on
// any machine and in any later release (a changed fingerprint would orphan every kept file).
#include "engine/core/Digest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Digest, StableAndIndependentOfHowTheBytesArrive) {
    // XXH3's published value for no bytes: the library, not our own hashing.
    EXPECT_EQ(engine::Digest().Hex(), "2d06800538d394c2");

    const std::string text = "a picture's pixels, say";
    engine::Digest whole, pieces;
    whole.Add(text);
    pieces.Add(text.substr(0, 5)).Add(text.data() + 5, 0).Add(text.substr(5));
    EXPECT_EQ(whole.Value(), pieces.Value());
    EXPECT_EQ(whole.Hex().size(), 16u);
    engine::Digest other;
    other.Add(text + ".");
    EXPECT_NE(other.Value(), whole.Value());

    // A number is its bytes lowest first, whatever the machine's order.
    engine::Digest number, bytes;
    number.Add(std::uint64_t{0x0102030405060708u});
    bytes.Add(std::string("\x08\x07\x06\x05\x04\x03\x02\x01", 8));
    EXPECT_EQ(number.Value(), bytes.Value());
}

}  // namespace
