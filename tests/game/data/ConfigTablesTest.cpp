/*
 * Checks how LoadConfig fills the resource, tuning and text tables from resource.xml, config.xml
 * and strings.xml in one folder. Absent files are written from the built-in defaults and read
 * back, while existing ones are read as they are and never rewritten. Damaged, unreadable or
 * unwritable cases fall back to the built-in values. Each test gets a fresh TempDir through the
 * ConfigTables fixture, whose TearDown calls ResetConfigToDefaults so no test inherits another's
 * tables. The remaining tests pin the number and colour reading rules, lookup by position, the
 * folder-name fallback, and which texts are replaced.
 */
#include "game/data/Config.h"
#include "game/data/GameIdentity.h"
#include "engine/core/Files.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>

using testsupport::DiagCapture;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Reinterprets a signed colour as unsigned so it can be compared with hexadecimal ARGB literals;
// for example -13744777 becomes 0xFF2E4577.
std::uint32_t U(int colour) { return static_cast<std::uint32_t>(colour); }

class ConfigTables : public ::testing::Test {
protected:
    // The tables are process-wide state filled by LoadConfig, so without this reset the next test
    // would start from this one's values.
    void TearDown() override { ResetConfigToDefaults(); }

    // Starts from the default files and swaps one of them for `xml`.
    void LoadWith(const char* name, const std::string& xml) {
        // Written before loading, so LoadConfig finds this table and writes only the absent ones
        // from the defaults. Calling it again overwrites the same file, which lets the case loops
        // reuse one folder.
        WriteFile(dir / name, xml);
        LoadConfig(dir.path().c_str());
    }

    // An empty folder per test; LoadConfig reads and writes its tables here.
    TempDir dir;
};

// Every member of the three tables against the value its table row gives.
void ExpectEveryMemberAtItsDefault() {
    const ResourceTable& resources = Resources();
    const TuningTable& tuning = Tuning();
    const TextTable& texts = Texts();
// Each macro turns one row of ResourceTable.inc into an expectation, so a row added to the table
// is checked without touching this test. The streamed #member names the failing row, because every
// expanded line looks the same in a failure message.
#define RES_FIRST(element, member, value) EXPECT_STREQ(resources.member, value) << #member;
#define RES_ITEM(group, element, member, value) EXPECT_STREQ(resources.member, value) << #member;
// Book slices live in a two-dimensional array, so the row carries the indices instead of a member
// name.
#define RES_BOOK(element, row, column, value) EXPECT_STREQ(resources.bookSlices[row][column], value) << #element;
// A font row checks both the file name and its spacing member.
#define RES_FONT(group, element, member, value, spacingMember, space) \
    EXPECT_STREQ(resources.member, value) << #member;                 \
    EXPECT_EQ(resources.spacingMember, space) << #spacingMember;
#define RES_ONE(group, member, value) EXPECT_STREQ(resources.member, value) << #member;
#include "game/data/ResourceTable.inc"
#undef RES_FIRST
#undef RES_ITEM
#undef RES_BOOK
#undef RES_FONT
#undef RES_ONE
// Colours go through U so the unsigned literal in the row compares without a sign mismatch. Reals
// use EXPECT_FLOAT_EQ so a value rounded to float still matches its decimal literal.
#define CFG_INT(parent, key, member, value) EXPECT_EQ(tuning.member, value) << #member;
#define CFG_COLOR(parent, key, member, value) EXPECT_EQ(U(tuning.member), value) << #member;
#define CFG_REAL(parent, key, member, value) EXPECT_FLOAT_EQ(tuning.member, value) << #member;
#include "game/data/TuningTable.inc"
#undef CFG_INT
#undef CFG_COLOR
#undef CFG_REAL
#define STR(key, member, value) EXPECT_STREQ(texts.member, value) << #member;
// A text with no written value defaults to an empty string, not to null.
#define STR_UNWRITTEN(key, member) EXPECT_STREQ(texts.member, "") << #member;
// Expands to nothing here; the category list is a vector and is checked by hand just below.
#define STR_CATEGORIES()
#include "game/data/TextTable.inc"
#undef STR
#undef STR_UNWRITTEN
#undef STR_CATEGORIES
    EXPECT_EQ(Texts().categoryTitles,
              (std::vector<std::string>{"Пазлы 1", "Пазлы 2", "Пазлы 3", "Пазлы 4", "Пазлы 5"}));
    EXPECT_STREQ(Tuning().productName, "");
    EXPECT_STREQ(Tuning().companyName, "");
    EXPECT_EQ(U(Tuning().splashColor), 0xFF000000u);
    EXPECT_EQ(Texts().copyright, nullptr);
    EXPECT_EQ(Texts().copyrightTitle, nullptr);
}

// With an empty folder, all three tables are created with exactly the default text and then read
// back. This shows the defaults in memory and the written files agree.
TEST_F(ConfigTables, WithNoTablesAllThreeAreWrittenAndReadBackAsTheDefaults) {
    DiagCapture diag;
    LoadConfig(dir.path().c_str());

    EXPECT_EQ(ReadFile(dir / "resource.xml"), DefaultResourceText());
    EXPECT_EQ(ReadFile(dir / "config.xml"), DefaultConfigText());
    EXPECT_EQ(ReadFile(dir / "strings.xml"), DefaultStringsText());
    ExpectEveryMemberAtItsDefault();
    // A few values spelled out, so a slip in the tables themselves shows too.
    EXPECT_STREQ(Resources().progressFileName, "Progress.xml");
    EXPECT_STREQ(Resources().smallPicturesPack, "DATA/low");
    EXPECT_EQ(Resources().smallFontSpacing, -6);
    EXPECT_STREQ(Resources().bookSlices[2][1], "2-3.png");
    EXPECT_STREQ(Resources().toolOffSound, "tools_off.ogg");
    EXPECT_EQ(U(Tuning().mainTextColor), 0xFF2E4577u);
    EXPECT_FLOAT_EQ(Tuning().okCancelButtonsDrop, 0.45f);
    EXPECT_EQ(Tuning().trophyThresholds.meditation[3], 180000);
    EXPECT_STREQ(Texts().tileInfoAssembled, "\nСобрано:\t\t\t%i%%");
    EXPECT_STREQ(Texts().desktopTooSmall, "");

    // These log lines show the load went through the write-defaults path and finished.
    for (const char* line : {"RESOURCE LOADING...", "SAVE_DEFAULT_RESOURCE ...", "SAVE_DEFAULT_RESOURCE   OK",
                             "load config...", "load strings...", "RESOURCE LOADING   OK"})
        EXPECT_TRUE(diag.Contains(line)) << line;
}

// Shows that ResetConfigToDefaults undoes a loaded change: the first load writes the default
// files, strings.xml is then overwritten and reloaded, and the reset must restore every member.
TEST_F(ConfigTables, BuiltInDefaultsEqualWhatTheDefaultFilesGive) {
    LoadConfig(dir.path().c_str());
    WriteFile(dir / "strings.xml", "<strings><main_header var=\"x %s\"/></strings>");
    LoadConfig(dir.path().c_str());
    ASSERT_STREQ(Texts().greeting, "x %s");
    ResetConfigToDefaults();
    ExpectEveryMemberAtItsDefault();
}

// An existing config.xml is read as it is and left byte for byte unchanged.
TEST_F(ConfigTables, ExistingTablesAreReadAndNeverRewritten) {
    const std::string config = "<config><max_save var=\"3\"/></config>";
    LoadWith("config.xml", config);
    EXPECT_EQ(Tuning().maxSaves, 3);
    EXPECT_EQ(ReadFile(dir / "config.xml"), config);
    // A key missing from a file that exists reads as 0, not as its default.
    EXPECT_EQ(Tuning().whitePlateMargin, 0);
    EXPECT_EQ(Tuning().trophyThresholds.collector[0], 0);
}

// A path that does not exist under dir: the defaults cannot be written there, so no file appears.
// The tables in memory still hold the defaults, and "cannot write" is logged.
TEST_F(ConfigTables, DefaultsStandWhenTheFolderCannotBeWritten) {
    DiagCapture diag;
    const std::string missing = dir / "no/such/folder";
    LoadConfig(missing.c_str());
    EXPECT_FALSE(engine::FileExists((missing + "/resource.xml").c_str()));
    ExpectEveryMemberAtItsDefault();
    EXPECT_TRUE(diag.Contains("cannot write"));
}

// strings.xml exists but cannot be read, so the test expects every member at its default and a log
// line mentioning the built-in defaults.
TEST_F(ConfigTables, ATableThatCannotBeOpenedGivesTheDefaults) {
    // A folder where the file should be: it exists, but nothing can be read from it.
    ASSERT_EQ(engine::MakeFolder((dir / "strings.xml").c_str()), engine::MadeFolder::Made);
    DiagCapture diag;
    LoadConfig(dir.path().c_str());
    ExpectEveryMemberAtItsDefault();
    EXPECT_TRUE(diag.Contains("built-in defaults"));
}

// Resource entries are matched by position, not by element name: the root and child names here are
// arbitrary. The first child of packs fills loadingPack even though it is called menu_pack. A
// group with fewer children leaves its later members empty, a missing space attribute reads 0, and
// a missing group leaves all its members empty.
TEST_F(ConfigTables, ResourceGroupsAreReadByPosition) {
    LoadWith("resource.xml",
             "<anything>"
             "  <not_the_progress_name var=\"Mine.xml\"/>"
             "  <packs><menu_pack var=\"first\"/><loading_pack var=\"second\"/></packs>"
             "  <fonts><x var=\"a.fnt\" space=\"3\"/><y var=\"b.fnt\"/></fonts>"
             "  <cursor var=\"c.png\"/>"
             "  <author_screen><whatever var=\"au.png\"/></author_screen>"
             "</anything>");
    EXPECT_STREQ(Resources().progressFileName, "Mine.xml");
    EXPECT_STREQ(Resources().loadingPack, "first");
    EXPECT_STREQ(Resources().menuPack, "second");
    EXPECT_STREQ(Resources().bookPack, "");  // the group ran out
    EXPECT_STREQ(Resources().bigFont, "a.fnt");
    EXPECT_EQ(Resources().bigFontSpacing, 3);
    EXPECT_STREQ(Resources().smallFont, "b.fnt");
    EXPECT_EQ(Resources().smallFontSpacing, 0);
    EXPECT_STREQ(Resources().cursor, "c.png");
    EXPECT_STREQ(Resources().creditsPicture, "au.png");
    EXPECT_STREQ(Resources().menuTopPanel, "");  // a missing group
    EXPECT_STREQ(Resources().buttonDisabledSound, "");
}

// An unterminated document reads as empty, so fonts and packs come out blank. The damaged file is
// kept as it was, and the log names it.
TEST_F(ConfigTables, DamagedTableReadsAsEmptyAndIsKept) {
    DiagCapture diag;
    const std::string broken = "<resource><progress_file var=\"P.xml\"/><fonts";
    LoadWith("resource.xml", broken);
    EXPECT_STREQ(Resources().bigFont, "");
    EXPECT_STREQ(Resources().menuPack, "");
    EXPECT_EQ(ReadFile(dir / "resource.xml"), broken);
    EXPECT_TRUE(diag.Contains("resource.xml"));
}

// Integers are signed decimal, and colours are stored in that form too. Leading spaces and a sign
// are accepted, reading stops at the first non-digit, and an overflow clamps to INT_MAX or
// INT_MIN. Text without digits gives 0. So "12abc" reads 12, and "0x10" reads 0 because reading
// stops at the x.
TEST_F(ConfigTables, ConfigNumbersFollowTheReadingConventions) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"-13744777", static_cast<int>(0xFF2E4577u)},  // colours are signed decimal
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"12abc", 12},
        {" +7", 7},
        {"abc", 0},
        {"", 0},
        {"0x10", 0},
    };
    for (const Case& c : cases) {
        // Each case rewrites config.xml holding only this key and reloads it.
        LoadWith("config.xml", std::string("<config><font_main_color var=\"") + c.text + "\"/></config>");
        EXPECT_EQ(Tuning().mainTextColor, c.expected) << c.text;
    }
    // An element with no var attribute reads as 0.
    LoadWith("config.xml", "<config><max_save/></config>");
    EXPECT_EQ(Tuning().maxSaves, 0);
}

// A real is read from its leading number, and trailing text is ignored. NaN, infinity and values
// too large for a float give 0, including 1e300, which is finite as a double but overflows a
// float.
TEST_F(ConfigTables, ConfigRealsReadAsNumbersAndNonFiniteAsZero) {
    struct Case {
        const char* text;
        float expected;
    } cases[] = {{"0.25", 0.25f}, {"-3", -3.0f},   {"2.5x", 2.5f},  {"nan", 0.0f},
                 {"inf", 0.0f},   {"1e999", 0.0f}, {"1e300", 0.0f}, {"", 0.0f}};
    for (const Case& c : cases) {
        // opt_size_ULX under book is the key that fills book.pageLeft.
        LoadWith("config.xml", std::string("<config><book><opt_size_ULX var=\"") + c.text + "\"/></book></config>");
        EXPECT_FLOAT_EQ(Tuning().book.pageLeft, c.expected) << c.text;
    }
}

// Book and trophy keys are looked up only inside their own elements. offset_from_page and
// collector_1 at the top level are ignored and read 0, while sage_6 under trofy fills sage[5], so
// the suffix counts from 1.
TEST_F(ConfigTables, BookAndTrophyKeysAreFoundOnlyUnderTheirElements) {
    LoadWith("config.xml",
             "<config><offset_from_page var=\"1\"/><collector_1 var=\"2\"/>"
             "<trofy><sage_6 var=\"7\"/></trofy><book><count_pixel_for_frame var=\"8\"/></book></config>");
    EXPECT_EQ(Tuning().book.offsetFromPage, 0);
    EXPECT_EQ(Tuning().trophyThresholds.collector[0], 0);
    EXPECT_EQ(Tuning().trophyThresholds.sage[5], 7);
    EXPECT_EQ(Tuning().book.tileMargin, 8);
}

// The splash colour is hexadecimal with an optional 0x prefix, and an overlong value saturates to
// 0xFFFFFFFF. A missing element gives opaque black, but an element with no var gives 0.
TEST_F(ConfigTables, SplashColourIsHexadecimalAndOpaqueBlackWhenAbsent) {
    struct Case {
        const char* element;
        std::uint32_t expected;
    } cases[] = {
        {"", 0xFF000000u},
        {"<color_splash var=\"FF336699\"/>", 0xFF336699u},
        {"<color_splash var=\"0x80112233\"/>", 0x80112233u},
        {"<color_splash var=\"ffffffffff\"/>", 0xFFFFFFFFu},
        {"<color_splash/>", 0u},
    };
    for (const Case& c : cases) {
        LoadWith("config.xml", std::string("<config>") + c.element + "</config>");
        EXPECT_EQ(U(Tuning().splashColor), c.expected) << c.element;
    }
}

// The default config.xml leaves both names empty, so the effective names are the game's own
// constants.
TEST_F(ConfigTables, FolderNamesFallBackToTheGamesOwnWhenUnusable) {
    LoadConfig(dir.path().c_str());
    EXPECT_STREQ(EffectiveCompanyName(), jigsaw::kCompanyName);
    EXPECT_STREQ(EffectiveProductName(), jigsaw::kProductName);

    struct Case {
        const char* company;
        const char* product;
        const char* companyFolder;
        const char* productFolder;
    } cases[] = {
        {"Acme", "Puzzles", "Acme", "Puzzles"},
        {"", "Puzzles", jigsaw::kCompanyName, "Puzzles"},
        {"..", ".", jigsaw::kCompanyName, jigsaw::kProductName},
        {"a/b", "..\\x", jigsaw::kCompanyName, jigsaw::kProductName},
    };
    // Company and product names that are empty, "." or "..", or that contain a slash or backslash,
    // fall back to the game's constants for the folder. Tuning keeps the raw string unchanged.
    for (const Case& c : cases) {
        LoadWith("config.xml", std::string("<config><company var=\"") + c.company + "\"/><product var=\"" + c.product +
                                   "\"/></config>");
        EXPECT_STREQ(Tuning().companyName, c.company);
        EXPECT_STREQ(EffectiveCompanyName(), c.companyFolder) << c.company;
        EXPECT_STREQ(EffectiveProductName(), c.productFolder) << c.product;
    }
}

TEST_F(ConfigTables, CategoryTitlesAreEveryChildInDocumentOrder) {
    LoadWith("strings.xml",
             "<strings><book_category><z var=\"Звери\"/><a var=\"Море\"/><book_category_9 var=\"Горы\"/>"
             "</book_category></strings>");
    EXPECT_EQ(Texts().categoryTitles, (std::vector<std::string>{"Звери", "Море", "Горы"}));
    LoadWith("strings.xml", "<strings/>");
    EXPECT_TRUE(Texts().categoryTitles.empty());
}

TEST_F(ConfigTables, OptionalTextsAreReadOnlyWhenPresent) {
    LoadWith("strings.xml", "<strings/>");
    EXPECT_EQ(Texts().copyright, nullptr);
    EXPECT_EQ(Texts().copyrightTitle, nullptr);
    EXPECT_STREQ(Texts().desktopTooSmall, "");
    EXPECT_STREQ(Texts().greeting, "Добро пожаловать, %s !") << "a text the table lacks is the built-in one";

    LoadWith("strings.xml",
             "<strings><copyright1 var=\"(c) 2024\" x=\"10\" y=\"-20\"/>"
             "<copyright_title var=\"Title\" x=\"300\" y=\"700\"/>"
             "<error_resolution var=\"Экран мал\"/></strings>");
    ASSERT_NE(Texts().copyright, nullptr);
    EXPECT_STREQ(Texts().copyright, "(c) 2024");
    EXPECT_EQ(Texts().copyrightPos.x, 10);
    EXPECT_EQ(Texts().copyrightPos.y, -20);
    ASSERT_NE(Texts().copyrightTitle, nullptr);
    EXPECT_STREQ(Texts().copyrightTitle, "Title");
    EXPECT_EQ(Texts().copyrightTitlePos.x, 300);
    EXPECT_EQ(Texts().copyrightTitlePos.y, 700);
    EXPECT_STREQ(Texts().desktopTooSmall, "Экран мал");

    LoadWith("strings.xml", "<strings><copyright1 var=\"(c)\"/></strings>");
    EXPECT_NE(Texts().copyright, nullptr);
    EXPECT_EQ(Texts().copyrightTitle, nullptr);
}

// A text that would stall or exhaust the game, drawn or formatted, gives way to the built-in one.
TEST_F(ConfigTables, TextsThatWouldStallTheGameAreReplaced) {
    // 10 MiB, 1 MiB and 5000 characters: sizes above the accepted text length, which the
    // 4096-character case shows is still allowed.
    const std::string huge(10u << 20, 'x'), big(1u << 20, 'x'), long5k(5000, 'x');
    struct Case {
        const char* key;
        std::string text;
        // A pointer to member picks which field of the text table each case checks.
        const char* TextTable::*member;
        std::string expected;
    } cases[] = {
        {"main_header", "%999999999s", &TextTable::greeting, "Добро пожаловать, %s !"},
        {"main_header", "%999999s", &TextTable::greeting, "Добро пожаловать, %s !"},
        {"main_header", "Hello, %20s", &TextTable::greeting, "Hello, %20s"},
        {"main_header", huge + "%s", &TextTable::greeting, "Добро пожаловать, %s !"},
        {"settings_header", long5k, &TextTable::inGameOptionsTitle, "Настройки"},
        {"settings_header", std::string(4096, 'y'), &TextTable::inGameOptionsTitle, std::string(4096, 'y')},
        {"score_board_item_time", "%i%*i:%i", &TextTable::scoresRowTime, "Время:\t\t%0*i:%0*i"},
    };
    // The table replaces huge field widths, a 10 MiB text and a 5000-character text with the
    // built-in value, but keeps "%20s" and 4096 characters. It also replaces a %*i that does not
    // match the default's %0*i.
    for (const Case& c : cases) {
        LoadWith("strings.xml", std::string("<strings><") + c.key + " var=\"" + c.text + "\"/></strings>");
        // Only the first 40 characters go into the failure message, since some texts are megabytes
        // long.
        EXPECT_EQ(std::string(Texts().*c.member), c.expected) << c.key << " = " << c.text.substr(0, 40);
    }
    DiagCapture diag;
    LoadWith("strings.xml", "<strings><book_category><a var=\"" + long5k + "\"/><b var=\"" + big +
                                "\"/></book_category><copyright1 var=\"" + big + "\"/></strings>");
    EXPECT_EQ(Texts().categoryTitles, (std::vector<std::string>{"Пазлы 1", "Пазлы 2"}));
    EXPECT_EQ(Texts().copyright, nullptr);
    for (const std::string& line : diag.lines()) EXPECT_LT(line.size(), 1000u) << "the log does not repeat the text";
}

// A text is kept only if its printf conversions match the default's. In these cases, %d stands in
// for %i, and widths, flags and %% are allowed. A conversion of another type, a missing or extra
// one, or a lone % is replaced. The "-" flag is accepted with %0*i, but digits before the * are
// not. An empty text is kept, and fastCollector's empty default means a bad text becomes empty.
TEST_F(ConfigTables, TextsWhoseConversionsDifferFromTheDefaultAreReplaced) {
    struct Case {
        const char* key;
        const char* text;
        const char* TextTable::*member;
        const char* expected;
    } cases[] = {
        {"score_up", "Счёт: %s", &TextTable::tableScore, "счёт: %i"},
        {"score_up", "Счёт %n", &TextTable::tableScore, "счёт: %i"},
        {"score_up", "Score: %d", &TextTable::tableScore, "Score: %d"},
        {"score_up", "Score: %5i points, 100%%", &TextTable::tableScore, "Score: %5i points, 100%%"},
        {"score_up", "Score", &TextTable::tableScore, "счёт: %i"},
        {"change_screen_distort", "Distortion %i%s", &TextTable::cutOptionsDistortion, "Искажение %i"},
        {"score_board_item_time", "%i:%i", &TextTable::scoresRowTime, "Время:\t\t%0*i:%0*i"},
        {"score_board_item_time", "Time %-0*i.%0*i", &TextTable::scoresRowTime, "Time %-0*i.%0*i"},
        {"score_board_item_time", "Time %02*i", &TextTable::scoresRowTime, "Время:\t\t%0*i:%0*i"},
        {"main_header", "Hello, %s!", &TextTable::greeting, "Hello, %s!"},
        {"main_header", "Hello, %s %s!", &TextTable::greeting, "Добро пожаловать, %s !"},
        {"settings_header", "Settings %s", &TextTable::inGameOptionsTitle, "Настройки"},
        {"settings_header", "100%", &TextTable::inGameOptionsTitle, "Настройки"},
        {"settings_header", "", &TextTable::inGameOptionsTitle, ""},
        {"game_fast_collector", "Fast %x", &TextTable::fastCollector, ""},
    };
    for (const Case& c : cases) {
        DiagCapture diag;
        LoadWith("strings.xml", std::string("<strings><") + c.key + " var=\"" + c.text + "\"/></strings>");
        EXPECT_STREQ(Texts().*c.member, c.expected) << c.key << " = " << c.text;
        // A log line naming the file and key appears exactly when the stored text differs from the
        // one given, that is, only when it was replaced.
        EXPECT_EQ(diag.Contains(std::string("strings.xml: ") + c.key), std::strcmp(c.text, c.expected) != 0) << c.text;
    }

    DiagCapture diag;
    LoadWith("strings.xml",
             "<strings><book_category><a var=\"Звери\"/><b var=\"%s\"/></book_category>"
             "<copyright1 var=\"%n\" x=\"1\" y=\"2\"/></strings>");
    EXPECT_EQ(Texts().categoryTitles, (std::vector<std::string>{"Звери", "Пазлы 2"}));
    EXPECT_EQ(Texts().copyright, nullptr);
    EXPECT_TRUE(diag.Contains("copyright1"));
}

}  // namespace
