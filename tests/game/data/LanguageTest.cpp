/*
 * Checks how the game's language is chosen and how the Russian and English text tables stay in
 * step. LanguageFromLocale takes the first non-empty of LC_ALL, LC_MESSAGES and LANG, choosing
 * Russian for a "ru" language code, the C or POSIX locale or no locale, and English otherwise.
 * StartLanguage lets a remembered known code override the locale. The two built-in tables are
 * expanded into rows so their keys, kinds and printf conversions can be compared row by row. The
 * LanguageTables tests show that strings.en.xml is written only once English is used, is read with
 * its own fallbacks, and is produced by WriteShippedTables.
 */
#include "game/data/Config.h"
#include "game/data/Language.h"
#include "game/data/TextFormat.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using jigsaw::Language;
using testsupport::DiagCapture;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// "ru" counts only as a whole language code: "rue_UA" is English, while region, codeset and
// modifier suffixes still give Russian.
TEST(Language, TheLocaleChoosesRussianForRussiaAndNoLocaleAndEnglishForTheRest) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    } cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", Language::Russian},
        {nullptr, nullptr, "ru_UA.UTF-8", Language::Russian},
        {nullptr, nullptr, "ru", Language::Russian},
        {nullptr, nullptr, "ru_RU@latin", Language::Russian},
        {nullptr, nullptr, "en_GB.UTF-8", Language::English},
        {nullptr, nullptr, "de_DE.UTF-8", Language::English},
        {nullptr, nullptr, "rue_UA", Language::English},  // Rusyn: another language that starts "ru"
        {nullptr, nullptr, "C", Language::Russian},
        {nullptr, nullptr, "C.UTF-8", Language::Russian},
        {nullptr, nullptr, "POSIX", Language::Russian},
        {nullptr, nullptr, nullptr, Language::Russian},
        {"", "", "", Language::Russian},
        // The first one set wins, as in the C library; an empty one counts as unset.
        {"de_DE.UTF-8", nullptr, "ru_RU.UTF-8", Language::English},
        {"ru_RU.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8", Language::Russian},
        {nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", Language::English},
        {"", "ru_RU.UTF-8", "en_GB.UTF-8", Language::Russian},
        {"C", nullptr, "en_GB.UTF-8", Language::Russian},
    };
    // A null argument stands for an unset variable, and an empty string is treated the same.
    for (const Case& c : cases)
        EXPECT_EQ(jigsaw::LanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
            << (c.lang ? c.lang : "-");
}

TEST(Language, AChoiceRememberedInGameXmlBeatsTheLocale) {
    // LC_ALL and LC_MESSAGES are unset so LANG alone decides. LANG is held in an optional so its
    // ScopedEnv can be swapped for another value partway through.
    const testsupport::ScopedEnv all("LC_ALL", std::nullopt), messages("LC_MESSAGES", std::nullopt);
    std::optional<testsupport::ScopedEnv> lang;
    lang.emplace("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(jigsaw::StartLanguage("en"), Language::English);
    EXPECT_EQ(jigsaw::StartLanguage(""), Language::Russian);
    // An empty or unknown code defers to the locale; only a known code overrides it.
    EXPECT_EQ(jigsaw::StartLanguage("fr"), Language::Russian) << "an unknown code leaves it to the locale";
    lang.reset();
    lang.emplace("LANG", "en_US.UTF-8");
    EXPECT_EQ(jigsaw::StartLanguage("ru"), Language::Russian);
    EXPECT_EQ(jigsaw::StartLanguage(""), Language::English);
    // A code written out with LanguageCode reads back as the same language.
    EXPECT_EQ(jigsaw::LanguageFromCode(jigsaw::LanguageCode(Language::English)), Language::English);
    EXPECT_EQ(jigsaw::LanguageFromCode(jigsaw::LanguageCode(Language::Russian)), Language::Russian);
}

// The two built-in tables row by row: the same key, kind and printf arguments, so that either
// language's table can stand in for the other's.
struct Row {
    std::string key;
    // Kind mirrors the three macros, so a row written in one table but unwritten in the other
    // shows as a mismatch.
    int kind;  // 0 text, 1 unwritten, 2 categories
    std::string value;
};

const std::vector<Row>& RussianRows() {
// These macros serve both includes and are undefined only after the English table.
#define STR(key, member, value) {#key, 0, value},
#define STR_UNWRITTEN(key, member) {#key, 1, ""},
#define STR_CATEGORIES() {"book_category", 2, ""},
    // Built once on first use and returned by reference.
    static const std::vector<Row> rows = {
#include "game/data/TextTable.inc"
    };
    return rows;
}

const std::vector<Row>& EnglishRows() {
    static const std::vector<Row> rows = {
#include "game/data/TextTableEn.inc"
    };
    return rows;
#undef STR
#undef STR_UNWRITTEN
#undef STR_CATEGORIES
}

// Element names of a written table in document order, nested ones included.
std::vector<std::string> Keys(const std::string& text) {
    pugi::xml_document doc;
    // EXPECT rather than ASSERT, so a parse failure is reported and the function returns an empty
    // list.
    EXPECT_TRUE(doc.load_string(text.c_str()));
    std::vector<std::string> keys;
    for (const pugi::xpath_node& n : doc.select_nodes("//*")) keys.emplace_back(n.node().name());
    return keys;
}

// SameConversions is called in both directions so either table can serve as the default for the
// other. Written English texts must not be empty.
TEST(Language, EachTableHasExactlyTheOthersKeysAndArguments) {
    const std::vector<Row>& ru = RussianRows();
    const std::vector<Row>& en = EnglishRows();
    ASSERT_EQ(ru.size(), en.size());
    for (size_t i = 0; i < ru.size(); ++i) {
        EXPECT_EQ(ru[i].key, en[i].key) << "row " << i;
        EXPECT_EQ(ru[i].kind, en[i].kind) << ru[i].key;
        EXPECT_TRUE(jigsaw::SameConversions(en[i].value.c_str(), ru[i].value.c_str())) << ru[i].key;
        EXPECT_TRUE(jigsaw::SameConversions(ru[i].value.c_str(), en[i].value.c_str())) << ru[i].key;
        if (ru[i].kind == 0) {
            EXPECT_FALSE(en[i].value.empty()) << ru[i].key;
        }
    }
    // The written files must carry the same element names, nested ones included, and the
    // no-argument DefaultStringsText is the Russian one.
    EXPECT_EQ(Keys(DefaultStringsText(Language::English)), Keys(DefaultStringsText(Language::Russian)));
    EXPECT_EQ(DefaultStringsText(), DefaultStringsText(Language::Russian));
}

class LanguageTables : public ::testing::Test {
protected:
    void TearDown() override { ResetConfigToDefaults(); }
    TempDir dir;
};

TEST_F(LanguageTables, TheEnglishTableIsWrittenBesideStringsXmlOnlyOnceEnglishIsUsed) {
    LoadConfig(dir.path().c_str());
    EXPECT_EQ(CurrentLanguage(), Language::Russian);
    EXPECT_FALSE(std::filesystem::exists(dir / "strings.en.xml")) << "a Russian game makes no English file";
    // Kept across the switch to show that changing language leaves earlier text pointers readable.
    const char* russianHeader = Texts().greeting;

    SetLanguage(Language::English);
    EXPECT_EQ(ReadFile(dir / "strings.en.xml"), DefaultStringsText(Language::English));
    EXPECT_EQ(ReadFile(dir / "strings.xml"), DefaultStringsText(Language::Russian));
    EXPECT_STREQ(Texts().greeting, "Welcome, %s!");
    EXPECT_STREQ(Texts().defaultPlayerName, "Player");
    EXPECT_EQ(Texts().categoryTitles,
              (std::vector<std::string>{"Puzzles 1", "Puzzles 2", "Puzzles 3", "Puzzles 4", "Puzzles 5"}));
    EXPECT_STREQ(russianHeader, "Добро пожаловать, %s !") << "a text taken before the switch stays readable";

    SetLanguage(Language::Russian);
    EXPECT_STREQ(Texts().greeting, "Добро пожаловать, %s !");
    EXPECT_EQ(Texts().categoryTitles.front(), "Пазлы 1");

    // A later LoadConfig keeps the language in use.
    SetLanguage(Language::English);
    // LoadConfig keeps English, while ResetConfigToDefaults returns to Russian.
    LoadConfig(dir.path().c_str());
    EXPECT_EQ(CurrentLanguage(), Language::English);
    EXPECT_STREQ(Texts().languageLabel, "Language");
    ResetConfigToDefaults();
    EXPECT_EQ(CurrentLanguage(), Language::Russian);
    EXPECT_STREQ(Texts().languageLabel, "Язык");
}

// The English file exists before loading, so it is read rather than written.
TEST_F(LanguageTables, AnEnglishTableIsReadWithItsOwnFallbacksAndChecks) {
    WriteFile(dir / "strings.en.xml",
              "<strings><main_header var=\"Hi %s\"/><score_up var=\"Score %s\"/><settings_header var=\"\"/>"
              "<copyright1 var=\"(c) us\" x=\"4\" y=\"5\"/></strings>");
    LoadConfig(dir.path().c_str());
    // Captured only around SetLanguage, which is where strings.en.xml is read and checked.
    DiagCapture diag;
    SetLanguage(Language::English);
    EXPECT_STREQ(Texts().greeting, "Hi %s");
    EXPECT_STREQ(Texts().tableScore, "score: %i") << "wrong conversions give the English default";
    EXPECT_TRUE(diag.Contains("strings.en.xml: score_up"));
    EXPECT_STREQ(Texts().inGameOptionsTitle, "") << "a text emptied on purpose stays empty";
    EXPECT_STREQ(Texts().quitQuestion, "Leave?") << "a missing text is the built-in English one";
    EXPECT_STREQ(Texts().helpTipTitle, "Tip");
    EXPECT_EQ(Texts().categoryTitles.size(), 5u) << "a missing category group is the built-in titles";
    ASSERT_NE(Texts().copyright, nullptr);
    EXPECT_STREQ(Texts().copyright, "(c) us");
    EXPECT_EQ(Texts().copyrightPos.x, 4);
    EXPECT_STREQ(Texts().fastCollector, "") << "a text without a default stays optional";
    // main_header is still the first child, right after "<strings>", so the file was not
    // rewritten.
    EXPECT_EQ(ReadFile(dir / "strings.en.xml").find("<main_header var=\"Hi %s\"/>"), std::string("<strings>").size())
        << "an existing table is never rewritten";

    SetLanguage(Language::Russian);
    EXPECT_STREQ(Texts().tableScore, "счёт: %i");
    EXPECT_EQ(Texts().copyright, nullptr) << "strings.xml has no copyright";
}

// Without a loaded folder, English comes from the built-in table and no file appears in the
// working folder.
TEST_F(LanguageTables, WithoutLoadConfigEnglishComesFromMemoryAndNothingIsWritten) {
    ResetConfigToDefaults();
    SetLanguage(Language::English);
    EXPECT_STREQ(Texts().menuBarPlay, "Play");
    EXPECT_FALSE(std::filesystem::exists("strings.en.xml"));
}

// WriteShippedTables writes both languages. Given ShippedTexts, it replaces the category list and
// overrides texts by key, and an unknown key fails with an error naming strings.en.xml.
TEST_F(LanguageTables, TheShippedTablesCarryBothLanguages) {
    ASSERT_TRUE(WriteShippedTables(dir.path().c_str()));
    EXPECT_EQ(ReadFile(dir / "strings.en.xml"), DefaultStringsText(Language::English));

    ShippedTexts russian, english;
    russian.categories = {"Природа"};
    english.categories = {"Nature"};
    english.texts = {{"game_fast_collector", "Quick assembly"}, {"exit_game", "Quit?"}};
    ASSERT_TRUE(WriteShippedTables(dir.path().c_str(), russian, english));
    LoadConfig(dir.path().c_str());
    EXPECT_EQ(Texts().categoryTitles, std::vector<std::string>{"Природа"});
    SetLanguage(Language::English);
    EXPECT_EQ(Texts().categoryTitles, std::vector<std::string>{"Nature"});
    EXPECT_STREQ(Texts().fastCollector, "Quick assembly");
    EXPECT_STREQ(Texts().quitQuestion, "Quit?");

    std::string error;
    english.texts = {{"no_such_text", "x"}};
    EXPECT_FALSE(WriteShippedTables(dir.path().c_str(), russian, english, &error));
    EXPECT_NE(error.find("strings.en.xml"), std::string::npos) << error;
}

}  // namespace
