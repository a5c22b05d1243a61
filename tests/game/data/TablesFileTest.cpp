/*
 * Tests the three default tables (resource, config and strings). It checks their exact text and
 * layout, the files that WriteShippedTables and the tablewriter tool produce, and how LoadConfig
 * reads those files back. It also tests how GetXML reads a document from the working folder or
 * from a password-protected pack through PackReader. Each test that loads a config calls
 * ResetConfigToDefaults afterwards, because the loaded values are global and would otherwise reach
 * later tests.
 */
#include "game/data/Config.h"
#include "game/data/GameIdentity.h"
#include "engine/core/Files.h"
#include "engine/core/PackReader.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <regex>
#include <sstream>

using testsupport::Quote;
using testsupport::ReadFile;
using testsupport::RunCommand;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// Checks the layout of a written table line by line: the declaration, then one element per line,
// indented by one tab per level, attributes in double quotes, empty elements closed with " />".
void ExpectTableLayout(const std::string& text, const std::string& root) {
    ASSERT_FALSE(text.empty());
    // 0xEF is the first byte of a UTF-8 byte-order mark, which the tables must not start with.
    EXPECT_NE(static_cast<unsigned char>(text[0]), 0xEF) << "byte-order mark";
    std::istringstream in(text);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "<?xml version=\"1.0\"?>");
    // The groups are the indent tabs, a closing slash, the element name, the attributes and the
    // line end. Attribute values may hold no quote, tab or newline, so such characters must be
    // written as character references.
    const std::regex element(R"(^(\t*)<(/?)([A-Za-z0-9_]+)((?: [a-z]+="[^"\t\n]*")*)( />|>)$)");
    std::vector<std::string> open;
    int lines = 0;
    std::string last;
    while (std::getline(in, line)) {
        ++lines;
        last = line;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, element)) << "line " << lines << ": " << line;
        const bool closing = m[2] == "/";
        // A closing tag's own element is still on the stack, so it sits one level out. After
        // "<root>" a child needs one tab and "</root>" needs none.
        const std::size_t depth = open.size() - (closing ? 1 : 0);
        EXPECT_EQ(m[1].length(), static_cast<long>(depth)) << line;
        if (closing) {
            ASSERT_FALSE(open.empty());
            EXPECT_EQ(open.back(), m[3]);
            open.pop_back();
        } else if (m[5] == ">") {
            open.push_back(m[3]);
        }
        // The first element line after the declaration must open the expected root.
        if (lines == 1) {
            EXPECT_EQ(line, "<" + root + ">");
        }
    }
    // More than ten element lines keeps a table that is nearly empty from passing.
    EXPECT_GT(lines, 10);
    EXPECT_TRUE(open.empty());
    EXPECT_EQ(last, "</" + root + ">");
    // The file ends with a newline after the root's end tag.
    EXPECT_EQ(text.back(), '\n');
}

void ExpectContains(const std::string& text, const std::string& fragment) {
    EXPECT_NE(text.find(fragment), std::string::npos) << fragment;
}

void ExpectLacks(const std::string& text, const std::string& fragment) {
    EXPECT_EQ(text.find(fragment), std::string::npos) << fragment;
}

TEST(TableFiles, ResourceLayout) {
    const std::string t = DefaultResourceText();
    ExpectTableLayout(t, "resource");
    ExpectContains(t,
                   "<?xml version=\"1.0\"?>\n<resource>\n\t<progress_file var=\"Progress.xml\" />\n"
                   "\t<fonts>\n\t\t<big_font var=\"Font_big.fnt\" space=\"-8\" />\n"
                   "\t\t<font var=\"PuzzleComix.fnt\" space=\"-6\" />\n");
    ExpectContains(t, "\t</fonts>\n\t<packs>\n\t\t<loading_pack var=\"DATA/loading\" />\n");
    ExpectContains(t, "\t\t<b1_3 var=\"1-3.png\" />\n\t\t<b2_1 var=\"2-1.png\" />\n");
    ExpectContains(t,
                   "\t</book>\n\t<cursor var=\"Cursor.png\" />\n\t<gallery_button var=\"gallery_button.png\" />\n"
                   "\t<gui>\n");
    ExpectContains(t, "\t<author_screen>\n\t\t<blue_pic var=\"avtor_fon.png\" />\n\t</author_screen>\n");
    ExpectContains(t, "\t\t<tools_off var=\"tools_off.ogg\" />\n\t</sound>\n</resource>\n");
}

// Colours are written as signed integers, so all bits set gives -1. Reals are written in their
// shortest form, such as 0.45.
TEST(TableFiles, ConfigLayoutWritesIntegersSignedAndRealsShortest) {
    const std::string t = DefaultConfigText();
    ExpectTableLayout(t, "config");
    ExpectContains(t, "<config>\n\t<white_splain_extra var=\"70\" />\n\t<font_main_color var=\"-13744777\" />\n");
    ExpectContains(t, "\t<button_hint_color_back var=\"-1996488705\" />\n");
    ExpectContains(t, "\t<button_sokand_cancel_identy var=\"0.45\" />\n");
    ExpectContains(t,
                   "\t<time_for_reset_video_mode var=\"15\" />\n\t<time_for_show_hint_frame_choise var=\"0.3\" />\n");
    ExpectContains(t,
                   "\t<color_background_3 var=\"-1\" />\n\t<book>\n\t\t<max_frame_rotation var=\"0\" />\n"
                   "\t\t<offset_from_page var=\"65\" />\n\t\t<size_of_frames_in_percent var=\"0.6\" />\n");
    ExpectContains(t, "\t\t<count_pixel_for_frames_offset var=\"-20\" />\n\t\t<frames_extra_boundbox var=\"1.3\" />\n");
    ExpectContains(t, "\t\t<opt_size_DRY var=\"0.85\" />\n\t</book>\n\t<trofy>\n\t\t<collector_1 var=\"10\" />\n");
    ExpectContains(t, "\t\t<sage_6 var=\"100\" />\n\t</trofy>\n</config>\n");
    // Product, company and color_splash entries are not part of the default config text.
    for (const char* unwritten : {"<product", "<company", "<color_splash"}) ExpectLacks(t, unwritten);
}

TEST(TableFiles, StringsLayoutKeepsLineBreaksAndTabsAsReferences) {
    const std::string t = DefaultStringsText();
    ExpectTableLayout(t, "strings");
    ExpectContains(t, "<strings>\n\t<main_header var=\"Добро пожаловать, %s !\" />\n");
    ExpectContains(t, "\t<game_cursor var=\"Игровые курсоры\" />\n\t<game_background var=\"Цвет заднего фона\" />\n");
    ExpectContains(t, "\t<score_board_item_score var=\"Очки:&#09;&#09;&#09;%i\" />\n");
    ExpectContains(t, "\t<dialog_select_resolution_system var=\"&#10;(системное)\" />\n");
    ExpectContains(t, "\t<book_category>\n\t\t<book_category_0 var=\"Пазлы 1\" />\n");
    ExpectContains(t,
                   "\t\t<book_category_4 var=\"Пазлы 5\" />\n\t</book_category>\n"
                   "\t<book_category_save var=\"Сохранения\" />\n");
    ExpectContains(t, "\t<change_player var=\"Выбор игрока\" />\n");
    ExpectContains(t,
                   "\t<result_not_saved var=\"Не удалось записать результат&#10;собранного пазла.\" />\n</strings>\n");
    for (const char* unwritten : {"game_fast_collector", "error_resolution", "copyright"}) ExpectLacks(t, unwritten);
}

// The shipped resource and strings files match the defaults exactly. The shipped config adds
// product and company before the first default entry.
TEST(TableFiles, ShippedTablesCarryTheGamesNames) {
    TempDir dir;
    ASSERT_TRUE(WriteShippedTables(dir.path().c_str()));
    EXPECT_EQ(ReadFile(dir / "resource.xml"), DefaultResourceText());
    EXPECT_EQ(ReadFile(dir / "strings.xml"), DefaultStringsText());
    const std::string config = ReadFile(dir / "config.xml");
    ExpectTableLayout(config, "config");
    ExpectContains(config,
                   "<config>\n\t<product var=\"Jigsaw Table\" />\n\t<company var=\"Hearthlight\" />\n"
                   "\t<white_splain_extra var=\"70\" />\n");

    // Loading the folder that was just written must give back the game's names, the save limit and
    // five category titles.
    LoadConfig(dir.path().c_str());
    EXPECT_STREQ(Tuning().productName, jigsaw::kProductName);
    EXPECT_STREQ(Tuning().companyName, jigsaw::kCompanyName);
    EXPECT_EQ(Tuning().maxSaves, 150);
    EXPECT_EQ(Texts().categoryTitles.size(), 5u);
    ResetConfigToDefaults();
}

TEST(TableFiles, TablewriterWritesTheShippedTablesIntoANewFolder) {
    TempDir dir;
    // The folder "stage/work" does not exist yet, so the tool must create both levels.
    const std::string out = dir / "stage/work";
    ASSERT_EQ(RunCommand(Quote(TABLEWRITER_PATH) + " " + Quote(out)), 0);
    EXPECT_EQ(ReadFile(out + "/resource.xml"), DefaultResourceText());
    EXPECT_EQ(ReadFile(out + "/config.xml"), DefaultConfigText(true));
    EXPECT_EQ(ReadFile(out + "/strings.xml"), DefaultStringsText());
    // Running without an output folder must exit with code 2.
    EXPECT_EQ(RunCommand(Quote(TABLEWRITER_PATH) + " 2>/dev/null"), 2);
    WriteFile(dir / "file", "x");
    // An output path that names an existing file must fail.
    EXPECT_NE(RunCommand(Quote(TABLEWRITER_PATH) + " " + Quote(dir / "file") + " 2>/dev/null"), 0);
}

TEST(TableFiles, TablewriterTakesCategoryTitlesAndTextsFromFiles) {
    TempDir dir;
    // The comment line and the blank line must be skipped, so the three remaining lines become
    // categories 0 to 2 in file order.
    WriteFile(dir / "categories.txt", "# tab order\nПрирода\nЦветы\n\nВода\n");
    // The "\n" typed in the value must become a real line break, which is written as &#10;.
    WriteFile(dir / "texts.txt", "authors_artist_name = Авторы обоев\\nсм. CREDITS\n");
    const std::string out = dir / "work";
    ASSERT_EQ(RunCommand(Quote(TABLEWRITER_PATH) + " " + Quote(out) + " --categories " + Quote(dir / "categories.txt") +
                         " --texts " + Quote(dir / "texts.txt")),
              0);
    const std::string strings = ReadFile(out + "/strings.xml");
    ExpectTableLayout(strings, "strings");
    ExpectContains(strings,
                   "\t<book_category>\n\t\t<book_category_0 var=\"Природа\" />\n"
                   "\t\t<book_category_1 var=\"Цветы\" />\n\t\t<book_category_2 var=\"Вода\" />\n"
                   "\t</book_category>\n");
    ExpectContains(strings, "<authors_artist_name var=\"Авторы обоев&#10;см. CREDITS\" />");

    LoadConfig(out.c_str());
    EXPECT_EQ(Texts().categoryTitles, (std::vector<std::string>{"Природа", "Цветы", "Вода"}));
    ResetConfigToDefaults();

    // A misspelt key or a group name is refused rather than shipped silently unchanged.
    for (const char* bad : {"autors_artist_name = x\n", "book_category = x\n", "no equals sign\n"}) {
        WriteFile(dir / "bad.txt", bad);
        EXPECT_NE(RunCommand(Quote(TABLEWRITER_PATH) + " " + Quote(dir / "w2") + " --texts " + Quote(dir / "bad.txt") +
                             " 2>/dev/null"),
                  0)
            << bad;
    }
}

// ---------------------------------------------------------------------------------------------
// GetXML

class TableXml : public ::testing::Test {
protected:
    // Writes one plain file to the folder and packs a second document as member "editions.xml" of
    // the pack "editions". Their "from" values, "folder" and "pack", tell which source was read.
    void SetUp() override {
        plain = dir / "plain.xml";
        WriteFile(plain, "<editions><from var=\"folder\"/></editions>");
        WriteFile(dir / "inpack.xml", "<editions><from var=\"pack\"/></editions>");
        pack = dir / "editions";
        ASSERT_EQ(RunCommand(Quote(PACKBUILDER_PATH) + " --password qelm7 " + Quote(pack) + " " +
                             Quote("editions.xml=" + (dir / "inpack.xml"))),
                  0);
    }
    // The old reader is destroyed before the new one is built, so only one reader exists at a
    // time.
    engine::PackReader& Select(const std::string& packPath, const char* pass) {
        reader.reset();
        return reader.emplace(packPath, pass);
    }
    // Returns "(null)" for a missing document, so a null result and a read value can be compared
    // the same way.
    static std::string From(pugi::xml_document* doc) {
        return doc ? doc->first_child().child("from").attribute("var").value() : "(null)";
    }

    TempDir dir;
    std::string plain;
    std::string pack;
    std::optional<engine::PackReader> reader;
};

TEST_F(TableXml, WithoutAPackReadsTheWorkingFolder) {
    // A default-made PackReader has no pack, so the path is read as a plain file.
    engine::PackReader plainFiles;
    std::unique_ptr<pugi::xml_document> doc(GetXML(plainFiles, plain.c_str()));
    EXPECT_EQ(From(doc.get()), "folder");
    // A missing plain file still gives a document, an empty one.
    std::unique_ptr<pugi::xml_document> none(GetXML(plainFiles, (dir / "missing.xml").c_str()));
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->first_child().empty());
}

TEST_F(TableXml, ReadsTheMemberOfTheGivenPack) {
    // The pack is opened with kEditionPackPassword, so the test expects this constant to match the
    // password the pack was built with.
    engine::PackReader& editions = Select(pack, kEditionPackPassword);
    std::unique_ptr<pugi::xml_document> doc(GetXML(editions, "editions.xml"));
    EXPECT_EQ(From(doc.get()), "pack");
}

TEST_F(TableXml, APackThatCannotBeOpenedFallsBackToTheWorkingFolder) {
    // A pack that cannot be opened sends GetXML to the working folder instead.
    engine::PackReader& none = Select(dir / "no_such_pack", kEditionPackPassword);
    std::unique_ptr<pugi::xml_document> doc(GetXML(none, plain.c_str()));
    EXPECT_EQ(From(doc.get()), "folder");
}

TEST_F(TableXml, APackWithoutTheFileOrWithAnotherPasswordGivesNull) {
    // Once a pack has opened, a missing member gives null and is not looked for in the folder. A
    // wrong password also gives null.
    EXPECT_EQ(GetXML(Select(pack, kEditionPackPassword), plain.c_str()), nullptr);  // not looked for in the folder
    EXPECT_EQ(GetXML(Select(pack, "wrong"), "editions.xml"), nullptr);
}

}  // namespace
