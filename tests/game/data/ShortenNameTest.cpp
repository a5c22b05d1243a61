// A file name in a message: whole up to its limit, else its start and end around an ellipsis,
// counted and cut by code points so no character is ever split.
#include "game/data/ShortenName.h"
#include "engine/core/Utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using jigsaw::ShortenName;

std::size_t CodePoints(const std::string& s) { return engine::Utf8ToUtf16(s).size(); }

TEST(ShortenName, KeepsTheStartAndTheEndAroundAnEllipsis) {
    const struct {
        const char* what;
        std::string name;
        std::size_t max;
        std::string shown;
    } cases[] = {
        {"empty", "", 10, ""},
        {"short ASCII", "/home/ann/Pictures/cat.jpg", 100, "/home/ann/Pictures/cat.jpg"},
        {"ASCII exactly at the limit", "abcdefghij", 10, "abcdefghij"},
        {"ASCII one over", "abcdefghijk", 10, "abcd…ghijk"},
        {"Cyrillic exactly at the limit", "Фотографии/отпуск/море.jpg", 26, "Фотографии/отпуск/море.jpg"},
        {"Cyrillic over: two bytes a letter, cut between letters", "Фотографии/отпуск/море.jpg", 12, "Фотог…ре.jpg"},
        {"four-byte characters at both cuts", "a😀b😀c😀d😀e", 5, "a😀…😀e"},
        {"room for the ellipsis alone", "abcdef", 1, "…"},
        {"no room at all", "abcdef", 0, ""},
        {"malformed bytes count one each", "\xff\xfe\xfd\xfc\xfb\xfa", 5, "\xff\xfe…\xfb\xfa"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortenName(c.name, c.max), c.shown) << c.what;
}

// A path of nearly ten thousand characters, as a refusal once named one whole.
TEST(ShortenName, AVeryLongPathBecomesAShortValidLine) {
    std::string path = "/home/ann/Картинки/";
    while (CodePoints(path) < 9858) path += "очень-длинная-папка/";
    path.resize(path.size() - 1);
    path += "/photo.jpg";
    const std::string shown = ShortenName(path);
    EXPECT_EQ(CodePoints(shown), jigsaw::kMaxNameInMessage);
    EXPECT_TRUE(engine::IsValidUtf8(shown));
    EXPECT_EQ(shown.rfind("/home/ann/Картинки/", 0), 0u) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 10), "/photo.jpg") << shown;
    EXPECT_NE(shown.find("…"), std::string::npos) << shown;
}

// A tile's name is shortened to the pixels it has: whole when it fits, else as many code points
// as fit around the ellipsis.
TEST(ShortenName, ToAWidthKeepsAsMuchAsFits) {
    // Ten pixels a code point.
    auto width = [](const std::string& s) { return static_cast<int>(CodePoints(s)) * 10; };
    const struct {
        const char* what;
        std::string name;
        int maxWidth;
        std::string shown;
    } cases[] = {
        {"fits", "cat.jpg", 70, "cat.jpg"},
        {"one over", "holiday.jpg", 100, "holi…y.jpg"},
        {"Cyrillic", "Отпуск на море.jpg", 90, "Отпу….jpg"},
        {"room for less than the ellipsis", "holiday.jpg", 5, "…"},
        {"empty", "", 0, ""},
    };
    for (const auto& c : cases) {
        const std::string shown = jigsaw::ShortenNameToWidth(c.name, c.maxWidth, width);
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

}  // namespace
