// choices.txt: one "key value" line per choice; what is not understood keeps its default, and
// values outside their range are brought inside it.
#include "game/data/PlayerChoices.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using jigsaw::DecodePlayerChoices;
using jigsaw::PlayerChoices;

// EncodePlayerChoices writes the three keys in a fixed order, one "key value" line each ending in
// a newline, with the bool as 1. DecodePlayerChoices must give back the same three fields from
// that text.
TEST(PlayerChoices, WhatIsWrittenReadsBack) {
    PlayerChoices c;
    c.shortSidePieces = 23;
    c.distortionPercent = 75;
    c.tableColorChosen = true;
    const std::string text = jigsaw::EncodePlayerChoices(c);
    EXPECT_EQ(text, "pieces 23\ndistortion 75\ntable_color_chosen 1\n");
    const PlayerChoices back = DecodePlayerChoices(text);
    EXPECT_EQ(back.shortSidePieces, 23);
    EXPECT_EQ(back.distortionPercent, 75);
    EXPECT_TRUE(back.tableColorChosen);
}

TEST(PlayerChoices, DamagedOrForeignLinesKeepTheDefaults) {
    const struct {
        const char* what;
        std::string text;
        int pieces, distortion;
        bool chosen;
    } cases[] = {
        {"empty", "", jigsaw::kMinPieces, 0, false},
        {"no value", "pieces\ndistortion \n", jigsaw::kMinPieces, 0, false},
        {"letters and fractions", "pieces ten\ndistortion 4.5\n", jigsaw::kMinPieces, 0, false},
        {"out of range", "pieces 1000\ndistortion -3\n", jigsaw::kMaxPieces, 0, false},
        {"below the least", "pieces 1\n", jigsaw::kMinPieces, 0, false},
        {"too long for a number", "pieces 99999999999999999999\n", jigsaw::kMinPieces, 0, false},
        {"unknown keys and CR LF", "colour 5\r\npieces 8\r\ntable_color_chosen 1\r\n", 8, 0, true},
        {"no line break at the end", "distortion 30", jigsaw::kMinPieces, 30, false},
    };
    // Each case decodes into fresh defaults, which the empty case shows to be kMinPieces, 0 and
    // false. "pieces 1000" comes out as kMaxPieces and "pieces 1" as kMinPieces. A missing value,
    // letters, a fraction or a twenty-digit number leave the default value. A foreign key, CR
    // before LF and a last line with no line break still let the known keys be read.
    for (const auto& c : cases) {
        const PlayerChoices read = DecodePlayerChoices(c.text);
        EXPECT_EQ(read.shortSidePieces, c.pieces) << c.what;
        EXPECT_EQ(read.distortionPercent, c.distortion) << c.what;
        EXPECT_EQ(read.tableColorChosen, c.chosen) << c.what;
    }
}

}  // namespace
