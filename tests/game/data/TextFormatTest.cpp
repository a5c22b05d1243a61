#include "game/data/TextFormat.h"

#include <gtest/gtest.h>

using namespace jigsaw;

namespace {

TEST(TextFormat, SignatureListsTheArgumentsAFormatTakes) {
    struct Case {
        const char* text;
        const char* signature;  // null: no format the game would pass on
    } cases[] = {
        {"", ""},
        {"Настройки", ""},
        {"100%% готово", ""},
        {"счёт: %i", "i"},
        {"%d %5i %-3x %c", "i,i,i,i"},
        {"%hhd %hi", "i,i"},
        {"%ld %lld %zu", "li,lli,zi"},
        {"%0*i:%0*i", "i,i,i,i"},
        {"%.*s|%8.3f|%Lg", "i,s,f,Lf"},
        {"%p", "p"},
        {"%n", nullptr},
        {"%hn", nullptr},
        {"%1$s", nullptr},
        {"50%", nullptr},
        {"50% off", "i"},  // printf reads "% o" as a conversion
        {"%y", nullptr},
        {"%02*i", nullptr},
    };
    for (const Case& c : cases) {
        const auto sig = FormatSignature(c.text);
        if (c.signature) {
            ASSERT_TRUE(sig.has_value()) << c.text;
            EXPECT_EQ(*sig, c.signature) << c.text;
        } else {
            EXPECT_FALSE(sig.has_value()) << c.text << " -> " << sig.value_or("");
        }
    }
    EXPECT_FALSE(FormatSignature(nullptr).has_value());
}

TEST(TextFormat, SameConversionsIgnoresFlagsButNotArguments) {
    EXPECT_TRUE(SameConversions("Очки %d", "%i"));
    EXPECT_TRUE(SameConversions("%05i%%", "%i"));
    EXPECT_FALSE(SameConversions("%s", "%i"));
    EXPECT_FALSE(SameConversions("%i %i", "%i"));
    EXPECT_FALSE(SameConversions("", "%i"));
    EXPECT_FALSE(SameConversions("%n", "%n"));  // never accepted, not even against itself
}

TEST(TextFormat, FormatCheckedFallsBackToTheReference) {
    EXPECT_EQ(FormatChecked("счёт: %i", "%i", 42), "счёт: 42");
    EXPECT_EQ(FormatChecked("Время: %0*i:%0*i", "%0*i:%0*i", 2, 5, 2, 7), "Время: 05:07");
    EXPECT_EQ(FormatChecked("bad %s", "%i", 42), "42");
    EXPECT_EQ(FormatChecked(nullptr, "n=%i", 3), "n=3");
    EXPECT_EQ(FormatChecked("", "%i", 3), "3");
    const std::string longText(5000, 'x');
    EXPECT_EQ(FormatChecked((longText + "%i").c_str(), "%i", 1), longText + "1");
}

// A text from a file must never make a line the game cannot draw: widths and precisions are kept
// small, and a "*" may only take a value the game meant as a width.
TEST(TextFormat, WidthsAndPrecisionsStaySmall) {
    struct Case {
        const char* text;
        const char* reference;
        bool same;
    } cases[] = {
        {"%64s", "%s", true},
        {"%65s", "%s", false},
        {"%999999999s", "%s", false},
        {"%.64f", "%f", true},
        {"%.1000000f", "%f", false},
        {"%-00000000000000000000064i", "%i", true},  // leading zeros are flags, not width
        {"%i%*i:%i", "%0*i:%0*i", false},            // minutes would become a width
        {"%-0*i.%0*i", "%0*i:%0*i", true},
    };
    for (const Case& c : cases) EXPECT_EQ(SameConversions(c.text, c.reference), c.same) << c.text;
    EXPECT_EQ(FormatChecked("%999999999s", "%s", "Аня"), "Аня");
    EXPECT_EQ(FormatChecked("%i%*i:%i", "%0*i:%0*i", 2, 2000000000, 2, 7), "2000000000:07");
    EXPECT_EQ(FormatChecked("[%8s]", "%s", "ab"), "[      ab]");
}

}  // namespace
