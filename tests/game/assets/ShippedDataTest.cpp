// The working folder the build assembles: every member the game names exists in its pack, opens
// with the game's password and decodes, and keeps the shape the drawing code relies on.
#include "game/data/Config.h"
#include "game/data/CutResolution.h"
#include "game/data/PictureList.h"
#include "engine/core/Utf.h"
#include "engine/core/PackReader.h"
#include "engine/core/XmlFile.h"
#include "engine/core/Files.h"
#include "engine/platform/ImageCodec.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Packs, font descriptions, strings tables, pzls.xml and CREDITS are all read from this folder.
const std::string kRun = std::string(TEST_BINARY_DIR) + "/run";

// A decoded picture stored as w × h pixels, row by row, with alpha in the top byte as Opaque reads
// it. w stays 0 when loading fails.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
};

// Opens the pack afresh on each call. An absent member and an empty one both give false and leave
// out empty.
bool Read(const char* pack, const char* pass, const std::string& member, std::vector<char>& out) {
    const std::string path = kRun + "/" + pack;
    engine::PackReader reader(path, pass);
    std::optional<std::vector<char>> bytes = reader.Read(member);
    out = bytes ? std::move(*bytes) : std::vector<char>();
    return !out.empty();
}

// Decodes a member as a picture; records a failure naming it when that is impossible.
Picture Load(const char* pack, const char* pass, const std::string& member) {
    // On failure the picture keeps w = 0, and every caller uses that to skip its own checks, since
    // the failure is already recorded here.
    Picture p;
    std::vector<char> bytes;
    if (!Read(pack, pass, member, bytes)) {
        ADD_FAILURE() << member << " is missing from " << pack << " or does not open with its password";
        return p;
    }
    std::string error;
    // A decoding failure is recorded, but whatever the decoder filled in is still returned.
    if (!engine::DecodeImage(bytes.data(), bytes.size(), p.w, p.h, p.pixels, &error))
        ADD_FAILURE() << pack << "/" << member << " does not decode: " << error;
    return p;
}

// Every pixel's top byte must be 0xFF. A picture with no pixels counts as not opaque.
bool Opaque(const Picture& p) {
    for (std::uint32_t px : p.pixels)
        if ((px >> 24) != 0xFF) return false;
    return !p.pixels.empty();
}

class ShippedData : public ::testing::Test {
protected:
    void SetUp() override { ResetConfigToDefaults(); }
};

// What a picture's layout must allow. Strip4 needs a width divisible by four, one state per
// quarter. Halves needs a width divisible by two. Square needs equal sides. Opaque means no pixel
// may have alpha below 0xFF. Plain asks nothing.
enum class Shape { Plain, Strip4, Halves, Square, Opaque };

// pack and name point at the Resources() fields rather than copying them. Their values are
// therefore read when the list is walked, after SetUp has reset the tables to defaults.
struct Member {
    const char* const* pack;
    const char* pass;
    const char* const* name;
    Shape shape;
};

// Every picture the default tables name, with the pack the game reads it from.
std::vector<Member> Pictures() {
    const char* const* menu = &Resources().menuPack;
    const char* const* gui = &Resources().guiPack;
    const char* const* level = &Resources().tablePack;
    const char* const* fx = &Resources().effectsPack;
    const char* const* pocket = &Resources().pocketPack;
    const char* const* loading = &Resources().loadingPack;
    const char* const* book = &Resources().bookPack;
    // Each entry pairs a pack with the password that pack opens with, except the packs added in
    // the loop below.
    std::vector<Member> all = {
        {loading, kLoadingPackPassword, &Resources().loadingBackground, Shape::Plain},
        {loading, kLoadingPackPassword, &Resources().loadingGear, Shape::Plain},

        {menu, kMenuPackPassword, &Resources().menuTopPanel, Shape::Plain},
        {menu, kMenuPackPassword, &Resources().menuBar, Shape::Plain},
        {menu, kMenuPackPassword, &Resources().leaderboardButton, Shape::Strip4},
        {menu, kMenuPackPassword, &Resources().trophiesButton, Shape::Strip4},
        {menu, kMenuPackPassword, &Resources().scoresButton, Shape::Strip4},
        {menu, kMenuPackPassword, &Resources().playButton, Shape::Strip4},
        {menu, kMenuPackPassword, &Resources().cutOptionsButton, Shape::Strip4},
        {menu, kMenuPackPassword, &Resources().quitButton, Shape::Strip4},
        {menu, kMenuPackPassword, &Resources().settingsButton, Shape::Strip4},
        {menu, kMenuPackPassword, &Resources().menuBorder, Shape::Plain},
        {menu, kMenuPackPassword, &Resources().menuLeftCorner, Shape::Plain},
        {menu, kMenuPackPassword, &Resources().menuRightCorner, Shape::Plain},
        {menu, kMenuPackPassword, &Resources().whitePlate, Shape::Plain},
        {menu, kMenuPackPassword, &Resources().tileShadow, Shape::Plain},
        {menu, kMenuPackPassword, &Resources().deleteSaveButton, Shape::Strip4},
        {menu, kMenuPackPassword, &Resources().nextPageButton, Shape::Strip4},
        {menu, kMenuPackPassword, &Resources().previousPageButton, Shape::Strip4},
        {menu, kMenuPackPassword, &Resources().tableBackground, Shape::Opaque},
        {menu, kMenuPackPassword, &Resources().cursor, Shape::Plain},
        {menu, kMenuPackPassword, &Resources().galleryTab, Shape::Strip4},
        {menu, kMenuPackPassword, &Resources().turnsMark, Shape::Square},
        {menu, kMenuPackPassword, &Resources().noTurnsMark, Shape::Square},
        {menu, kMenuPackPassword, &Resources().changePlayerPanel, Shape::Plain},
        {menu, kMenuPackPassword, &Resources().colorPickerShadow, Shape::Opaque},

        {level, kTablePackPassword, &Resources().toolPanel, Shape::Plain},
        {level, kTablePackPassword, &Resources().leaveButton, Shape::Strip4},
        {level, kTablePackPassword, &Resources().guidePictureButton, Shape::Strip4},
        {level, kTablePackPassword, &Resources().hintButton, Shape::Strip4},
        {level, kTablePackPassword, &Resources().floatingPictureButton, Shape::Strip4},
        {level, kTablePackPassword, &Resources().sortButton, Shape::Strip4},
        {level, kTablePackPassword, &Resources().magnifierButton, Shape::Strip4},
        {level, kTablePackPassword, &Resources().edgeOnlyButton, Shape::Strip4},
        {level, kTablePackPassword, &Resources().toolSettingsButton, Shape::Strip4},
        {level, kTablePackPassword, &Resources().floatingSize1Button, Shape::Strip4},
        {level, kTablePackPassword, &Resources().floatingSize2Button, Shape::Strip4},
        {level, kTablePackPassword, &Resources().floatingSize3Button, Shape::Strip4},
        {level, kTablePackPassword, &Resources().floatingCloseButton, Shape::Strip4},

        {pocket, kPocketPackPassword, &Resources().pocketButton, Shape::Strip4},
        {pocket, kPocketPackPassword, &Resources().pocketTopEdge, Shape::Plain},
        {pocket, kPocketPackPassword, &Resources().pocketSideEdge, Shape::Plain},
        {pocket, kPocketPackPassword, &Resources().pocketCorner, Shape::Plain},
        {pocket, kPocketPackPassword, &Resources().pocketFill, Shape::Plain},

        {gui, kGuiPackPassword, &Resources().okButton, Shape::Strip4},
        {gui, kGuiPackPassword, &Resources().cancelButton, Shape::Strip4},
        {gui, kGuiPackPassword, &Resources().flatButton, Shape::Strip4},
        {gui, kGuiPackPassword, &Resources().sliderPlusButton, Shape::Strip4},
        {gui, kGuiPackPassword, &Resources().sliderMinusButton, Shape::Strip4},
        {gui, kGuiPackPassword, &Resources().slider, Shape::Strip4},
        {gui, kGuiPackPassword, &Resources().checkBox, Shape::Halves},
        {gui, kGuiPackPassword, &Resources().smallWindow, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().standardWindow, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().trophiesBackground, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().trophiesMagnifier, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().leaderboardBackground, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().leaderboardHeader, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().leaderboardRowHighlight, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().playerSelectionWindow, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().playerListBar, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().playerListBackground, Shape::Opaque},
        {gui, kGuiPackPassword, &Resources().nameField, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().settingsViolin, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().settingsGear, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().settingsPiano, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().scoresBackground, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().resolutionBackground, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().turnCheckBox, Shape::Halves},
        {gui, kGuiPackPassword, &Resources().quitQuestionPicture, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().saveQuestionPicture, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().turnLabel, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().completionTable, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().replayButton, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().creditsPicture, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().helpTipTurnPicture, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().helpTipPocketPicture, Shape::Plain},
        {gui, kGuiPackPassword, &Resources().helpTipMovePicture, Shape::Plain},

        {fx, kEffectsPackPassword, &Resources().cursorTrailParticle, Shape::Square},
        {fx, kEffectsPackPassword, &Resources().clickBurstParticle, Shape::Square},
        {fx, kEffectsPackPassword, &Resources().joinGlitterParticle, Shape::Square},
        {fx, kEffectsPackPassword, &Resources().scoreSparkParticle, Shape::Plain},
    };
    // The board builds its table tile and score panel with whichever of these packs is current.
    for (const char* const* p : {fx, level, gui}) {
        all.push_back({p, kEffectsPackPassword, &Resources().colorPickerShadow, Shape::Opaque});
        all.push_back({p, kEffectsPackPassword, &Resources().tableScorePanel, Shape::Plain});
    }
    // The fifteen book slices, three rows of five, all come from the book pack.
    for (const char* const* b :
         {&Resources().bookSlices[0][0], &Resources().bookSlices[1][0], &Resources().bookSlices[2][0],
          &Resources().bookSlices[0][1], &Resources().bookSlices[1][1], &Resources().bookSlices[2][1],
          &Resources().bookSlices[0][2], &Resources().bookSlices[1][2], &Resources().bookSlices[2][2],
          &Resources().bookSlices[0][3], &Resources().bookSlices[1][3], &Resources().bookSlices[2][3],
          &Resources().bookSlices[0][4], &Resources().bookSlices[1][4], &Resources().bookSlices[2][4]})
        all.push_back({book, kBookPackPassword, b, Shape::Plain});
    return all;
}

// Every picture by "pack/member", each checked against its shape on the way.
std::map<std::string, Picture> LoadAll() {
    // Pictures are keyed by "pack/member", so the same member can be told apart across the packs
    // that carry it.
    std::map<std::string, Picture> out;
    for (const Member& m : Pictures()) {
        // The trace names the member on any failure raised while loading or checking it.
        SCOPED_TRACE(std::string(*m.pack) + "/" + *m.name);
        const std::string key = std::string(*m.pack) + "/" + *m.name;
        Picture p = Load(*m.pack, m.pass, *m.name);
        // A picture that failed to load is left out of the map, so later size lookups for it give
        // {0, 0}.
        if (p.w == 0) continue;
        switch (m.shape) {
            // For example, a strip 640 wide passes with four states of 160; one 642 wide fails.
            case Shape::Strip4: EXPECT_EQ(p.w % 4, 0) << key << " is a four-state strip " << p.w << " wide"; break;
            case Shape::Halves: EXPECT_EQ(p.w % 2, 0) << key << " is two halves " << p.w << " wide"; break;
            case Shape::Square: EXPECT_EQ(p.w, p.h) << key << " must be square"; break;
            case Shape::Opaque: {
                EXPECT_TRUE(Opaque(p)) << key << " must be opaque";
                break;
            }
            case Shape::Plain: break;
        }
        // A key that appears twice keeps the picture loaded last.
        out[key] = std::move(p);
    }
    return out;
}

TEST_F(ShippedData, EveryInterfacePictureIsInItsPackAndKeepsItsShape) {
    const std::map<std::string, Picture> byPack = LoadAll();
    // size gives {0, 0} for any picture that is not in the map.
    auto size = [&](const char* pack, const char* name) {
        const auto it = byPack.find(std::string(pack) + "/" + name);
        return it == byPack.end() ? std::pair{0, 0} : std::pair{it->second.w, it->second.h};
    };
    const char* menu = Resources().menuPack;
    const char* level = Resources().tablePack;
    const char* gui = Resources().guiPack;

    // The menu bar is spaced by the play button's state width; every other button must fit.
    const int s = static_cast<int>(0.8 * size(menu, Resources().playButton).first / 4);
    EXPECT_LE(size(menu, Resources().playButton).first / 4, 170);
    for (const char* b : {Resources().leaderboardButton, Resources().trophiesButton, Resources().scoresButton,
                          Resources().cutOptionsButton, Resources().quitButton, Resources().settingsButton})
        EXPECT_LE(size(menu, b).first / 4, s) << b;

    // The eight tool buttons share one size, small enough for their 85 px steps at rest.
    const auto tool = size(level, Resources().leaveButton);
    // The division by four is an integer division done first. A 484-wide strip gives 121 × 0.7 =
    // 84.7 and passes; a 488-wide strip gives 122 × 0.7 = 85.4 and fails.
    EXPECT_LE(tool.first / 4 * 0.7, 85.0);
    for (const char* b : {Resources().guidePictureButton, Resources().hintButton, Resources().floatingPictureButton,
                          Resources().sortButton, Resources().magnifierButton, Resources().edgeOnlyButton,
                          Resources().toolSettingsButton})
        EXPECT_EQ(size(level, b), tool) << b;
    // The three floating-size buttons need not match the tool size, but each state must be 64
    // pixels wide or less.
    for (const char* b :
         {Resources().floatingSize1Button, Resources().floatingSize2Button, Resources().floatingSize3Button})
        EXPECT_LE(size(level, b).first / 4, 64) << b;

    EXPECT_EQ(size(gui, Resources().okButton), size(gui, Resources().cancelButton));
    // The flat button's states are at least 170 wide, and the check box's halves at most 50.
    EXPECT_GE(size(gui, Resources().flatButton).first / 4, 170);
    EXPECT_LE(size(gui, Resources().checkBox).first / 2, 50);
    EXPECT_EQ(size(gui, Resources().sliderPlusButton), size(gui, Resources().sliderMinusButton));
    // The standard window must be at least 700 × 560 and no taller than 768.
    EXPECT_GE(size(gui, Resources().standardWindow).first, 700);
    EXPECT_GE(size(gui, Resources().standardWindow).second, 560);
    EXPECT_LE(size(gui, Resources().standardWindow).second, 768);
    EXPECT_EQ(size(menu, Resources().turnsMark), size(menu, Resources().noTurnsMark));

    // Pocket strips are as thick as the corner piece.
    const char* pocket = Resources().pocketPack;
    // The top edge must be as wide as the fill, and the side edge as tall.
    EXPECT_EQ(size(pocket, Resources().pocketTopEdge).first, size(pocket, Resources().pocketFill).first);
    EXPECT_EQ(size(pocket, Resources().pocketSideEdge).second, size(pocket, Resources().pocketFill).second);

    // Book pieces: one width per column, one height per row, the spine as wide as the corner
    // whose width the layout uses as the spine.
    const char* const* bookGrid[5][3] = {
        {&Resources().bookSlices[0][0], &Resources().bookSlices[1][0], &Resources().bookSlices[2][0]},
        {&Resources().bookSlices[0][1], &Resources().bookSlices[1][1], &Resources().bookSlices[2][1]},
        {&Resources().bookSlices[0][2], &Resources().bookSlices[1][2], &Resources().bookSlices[2][2]},
        {&Resources().bookSlices[0][3], &Resources().bookSlices[1][3], &Resources().bookSlices[2][3]},
        {&Resources().bookSlices[0][4], &Resources().bookSlices[1][4], &Resources().bookSlices[2][4]}};
    const char* book = Resources().bookPack;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r) {
            // Each slice must match the width of its column's first row and the height of its
            // row's first column.
            EXPECT_EQ(size(book, *bookGrid[c][r]).first, size(book, *bookGrid[c][0]).first) << *bookGrid[c][r];
            EXPECT_EQ(size(book, *bookGrid[c][r]).second, size(book, *bookGrid[0][r]).second) << *bookGrid[c][r];
        }
    EXPECT_EQ(size(book, Resources().bookSlices[2][2]).first, size(book, Resources().bookSlices[2][0]).first);

    // The cursor's tip is its top-left pixel, so that pixel must be drawn.
    const auto cursor = byPack.find(std::string(menu) + "/" + Resources().cursor);
    ASSERT_NE(cursor, byPack.end());
    // The pixels are row by row, so pixels[0] is the top-left pixel, and its top byte is its
    // alpha.
    EXPECT_GT(cursor->second.pixels[0] >> 24, 0u) << "the cursor's hot spot is transparent";
}

TEST_F(ShippedData, EveryTrophyLevelExistsAtOneSize) {
    // Each family's stem and its number of levels, numbered from 1.
    const std::pair<const char*, int> families[] = {
        {Resources().collectorTrophyStem, 5},   {Resources().jigsawMasterTrophyStem, 3},
        {Resources().enduranceTrophyStem, 4},   {Resources().meditationTrophyStem, 4},
        {Resources().inconstancyTrophyStem, 4}, {Resources().sageTrophyStem, 6}};
    std::vector<std::string> names{Resources().lordTrophyPicture};
    for (const auto& [stem, levels] : families)
        for (int level = 1; level <= levels; ++level)
            names.push_back(std::string(stem) + std::to_string(level) + Resources().trophyPictureExtension);
    // The lord picture plus 5 + 3 + 4 + 4 + 4 + 6 family levels makes 27.
    ASSERT_EQ(names.size(), 27u);
    int w = -1, h = -1;
    for (const std::string& n : names) {
        const Picture p = Load(Resources().trophyPack, kTrophyPackPassword, n);
        // The first picture's size becomes the one every other picture is compared with.
        if (w < 0) {
            w = p.w;
            h = p.h;
        }
        EXPECT_EQ(p.w, w) << n;
        EXPECT_EQ(p.h, h) << n;
    }
    EXPECT_LE(w, 94);
    EXPECT_LE(h, 94);
}

// What the tests need from a font description: the size from info, the page picture's file name,
// the glyph ids in file order, and whether every glyph rectangle fits the page.
struct FontFile {
    int size = 0;
    std::string page;
    std::vector<int> ids;
    bool rectsInside = true;
};

// A pageW of 0 skips the rectangle check, for a first pass that only needs the page's name. Text
// that does not parse gives an empty FontFile.
FontFile ParseFont(const std::string& text, int pageW, int pageH) {
    FontFile f;
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) return f;
    const pugi::xml_node root = doc.first_child();
    // size is read only when info is the root's first child, so a description with info elsewhere
    // keeps size 0.
    if (std::string(root.first_child().name()) == "info") f.size = root.first_child().attribute("size").as_int();
    f.page = root.child("pages").first_child().attribute("file").as_string();
    for (pugi::xml_node c : root.child("chars").children("char")) {
        f.ids.push_back(c.attribute("id").as_int());
        const int x = c.attribute("x").as_int(), y = c.attribute("y").as_int();
        // A rectangle must start at 0 or more and end within the page. For example, x = 500 with
        // width 20 on a 512-wide page ends at 520 and fails.
        if (pageW > 0 &&
            (x < 0 || y < 0 || x + c.attribute("width").as_int() > pageW || y + c.attribute("height").as_int() > pageH))
            f.rectsInside = false;
    }
    // When chars' count attribute differs from the number of glyphs listed, ids is emptied, and
    // the callers treat an empty list as a failure.
    if (root.child("chars").attribute("count").as_int() != static_cast<int>(f.ids.size())) f.ids.clear();
    return f;
}

TEST_F(ShippedData, FontsCarryEveryGlyphTheTextsNeedOnOnePage) {
    const std::u16string names =
        u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_()";
    // Punctuation, tab and space are required on top of whatever the shipped texts carry.
    std::u16string texts = u"!%,.:?/|\t ";
    // Every text the shipped strings.xml carries is drawn in one of the two text fonts.
    pugi::xml_document strings;
    ASSERT_TRUE(engine::LoadXmlFile(strings, (kRun + "/strings.xml").c_str()));
    // //@var selects every var attribute at any depth. Line breaks are skipped because they are
    // never drawn.
    for (const pugi::xpath_node& n : strings.select_nodes("//@var"))
        for (char16_t ch : engine::Utf8ToUtf16(n.attribute().value()))
            if (ch != u'\n') texts += ch;
    struct Case {
        const char* name;
        std::u16string required;
    } cases[] = {{Resources().bigFont, names + texts},
                 {Resources().smallFont, names + texts},
                 {Resources().pointsFont, u"+0123456789"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> bytes;
        ASSERT_TRUE(Read(Resources().fontsPack, kFontsPackPassword, c.name, bytes));
        const std::string text(bytes.begin(), bytes.end());
        // The loader reads the description from the working folder too; both must agree.
        EXPECT_EQ(engine::ReadWholeFile(kRun + "/" + c.name).value_or(""), text)
            << "the plain copy differs from the pack's";

        // The first parse, without a page size, yields the page's file name and the font size. The
        // second parse, given the decoded page's size, checks the glyph rectangles.
        const FontFile probe = ParseFont(text, 0, 0);
        ASSERT_GT(probe.size, 0) << "info must be the first child with a positive size";
        const Picture page = Load(Resources().fontsPack, kFontsPackPassword, probe.page);
        const FontFile f = ParseFont(text, page.w, page.h);
        ASSERT_FALSE(f.ids.empty()) << "chars@count disagrees with the glyphs";
        EXPECT_TRUE(f.rectsInside);
        const std::set<int> have(f.ids.begin(), f.ids.end());
        // Each UTF-16 unit is looked up as a glyph id.
        for (char16_t ch : c.required)
            EXPECT_TRUE(have.count(ch)) << "missing glyph U+" << std::hex << static_cast<int>(ch);
        // A missing glyph advances by the last one in the file: that must be the space.
        EXPECT_EQ(f.ids.back(), ' ');
    }
}

// Both languages' texts, built in and shipped, against every glyph of both text fonts: a
// character a font lacks would be drawn as a gap.
TEST_F(ShippedData, BothLanguagesTextsHaveEveryCharacterInBothTextFonts) {
    // Both the built-in default tables and the shipped files are checked, so neither can use a
    // character the fonts lack.
    std::vector<std::string> tables = {DefaultStringsText(jigsaw::Language::Russian),
                                       DefaultStringsText(jigsaw::Language::English)};
    for (jigsaw::Language l : {jigsaw::Language::Russian, jigsaw::Language::English}) {
        tables.push_back(engine::ReadWholeFile(kRun + "/" + StringsTableName(l)).value_or(""));
        // An empty read means the file is missing or empty; both fail.
        ASSERT_FALSE(tables.back().empty()) << StringsTableName(l) << " is shipped";
    }
    std::set<char16_t> used;
    for (const std::string& table : tables) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(table.c_str()));
        for (const pugi::xpath_node& n : doc.select_nodes("//@var"))
            for (char16_t ch : engine::Utf8ToUtf16(n.attribute().value())) used.insert(ch);
    }
    for (jigsaw::Language l : {jigsaw::Language::Russian, jigsaw::Language::English})
        for (char16_t ch : engine::Utf8ToUtf16(jigsaw::LanguageName(l))) used.insert(ch);
    used.erase(u'\n');  // a line break, never drawn
    // The set must hold both a Latin and a Cyrillic letter, which shows the tables really were
    // read.
    EXPECT_TRUE(used.count(u'W') && used.count(u'Ж')) << "both alphabets are in the set";
    for (const char* name : {Resources().bigFont, Resources().smallFont}) {
        SCOPED_TRACE(name);
        std::vector<char> bytes;
        ASSERT_TRUE(Read(Resources().fontsPack, kFontsPackPassword, name, bytes));
        const FontFile f = ParseFont(std::string(bytes.begin(), bytes.end()), 0, 0);
        ASSERT_FALSE(f.ids.empty());
        const std::set<int> have(f.ids.begin(), f.ids.end());
        for (char16_t ch : used) EXPECT_TRUE(have.count(ch)) << "missing glyph U+" << std::hex << static_cast<int>(ch);
    }
}

TEST_F(ShippedData, EverySoundDecodesAndTheMelodiesLoopWithoutAClick) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // The format requested is 22050 Hz, signed 16-bit samples in native order, two channels and a
    // 2048-sample buffer. Mix_QuerySpec then reads the rate and channel count actually opened, and
    // the length sums below use those.
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 2048), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);

    const std::vector<const char*> effects = {Resources().buttonDisabledSound,
                                              Resources().buttonHoverSound,
                                              Resources().playButtonSound,
                                              Resources().buttonPressSound,
                                              Resources().pocketCloseSound,
                                              Resources().pieceArriveSound,
                                              Resources().bigJoinSound,
                                              Resources().mediumJoinSound,
                                              Resources().smallJoinSound,
                                              Resources().piecePickUpSound,
                                              Resources().piecePutSound,
                                              Resources().pieceTurnSound,
                                              Resources().pieceTurnRefusedSound,
                                              Resources().groupsArriveSound,
                                              Resources().clickSound,
                                              Resources().puzzleCompletedSound,
                                              Resources().puzzleOverSound,
                                              Resources().pictureSelectedSound,
                                              Resources().hintSound,
                                              Resources().sortSound,
                                              Resources().pocketOpenSound,
                                              Resources().windowCloseSound,
                                              Resources().windowOpenSound,
                                              Resources().toolOnSound,
                                              Resources().toolOffSound};
    // Bytes per frame, at two bytes per sample for the 16-bit format requested. For example, 88200
    // bytes at two channels and 22050 Hz last 88200 / 4 / 22050 = 1 s.
    const double frameBytes = 2.0 * channels;
    auto decode = [&](const char* name) -> Mix_Chunk* {
        std::vector<char> bytes;
        if (!Read(Resources().soundPack, kSoundPackPassword, name, bytes)) {
            ADD_FAILURE() << name << " is missing from the music pack or does not open with its password";
            return nullptr;
        }
        // A freesrc of 1 hands the memory stream to the mixer to close.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (!chunk) ADD_FAILURE() << name << " does not decode: " << Mix_GetError();
        else if (std::memcmp(bytes.data(), "OggS", 4) != 0) ADD_FAILURE() << name << " is no Ogg file";
        return chunk;
    };
    for (const char* name : effects) {
        Mix_Chunk* chunk = decode(name);
        if (!chunk) continue;
        const double seconds = chunk->alen / frameBytes / rate;
        // The completion sound may last up to 6 s, the picture-selected sound up to 0.25 s, and
        // every other effect up to 1.2 s. Every effect must also be longer than 0.02 s.
        const double limit = name == std::string(Resources().puzzleCompletedSound)   ? 6.0
                             : name == std::string(Resources().pictureSelectedSound) ? 0.25
                                                                                     : 1.2;
        EXPECT_GT(seconds, 0.02) << name;
        EXPECT_LE(seconds, limit) << name;
        Mix_FreeChunk(chunk);
    }
    for (const char* name : {Resources().menuMusic, Resources().tableMusic}) {
        Mix_Chunk* chunk = decode(name);
        if (!chunk) continue;
        // abuf holds interleaved 16-bit samples with one sample per channel in each frame, so n
        // counts samples over all channels.
        const auto* s = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        const std::size_t n = chunk->alen / sizeof(std::int16_t);
        const double seconds = n / static_cast<double>(channels) / rate;
        EXPECT_GE(seconds, 30.0) << name;
        EXPECT_LE(seconds, 200.0) << name;
        // The restart joins the last frame to the first: that step must look like any other.
        double typical = 0;
        // typical is the mean absolute step between consecutive frames on the same channel, hence
        // the stride of channels.
        for (std::size_t i = channels; i < n; ++i) typical += std::abs(s[i] - s[i - channels]);
        typical /= static_cast<double>(n - channels);
        for (int ch = 0; ch < channels; ++ch) {
            const double seam = std::abs(s[ch] - s[n - channels + ch]);
            // For example, with a typical step of 100 the seam may reach 8 × 100 + 64 = 864. The
            // 64 leaves room for music that is near silence.
            EXPECT_LE(seam, 8 * typical + 64) << name << " clicks where it loops (channel " << ch << ")";
        }
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(ShippedData, PictureListMatchesTheBookAndThePicturePacks) {
    // Loading the shipped configuration makes Resources() and Texts() give the working folder's
    // names. The tables are reset at the end for the tests that follow.
    LoadConfig(kRun.c_str());
    pugi::xml_document doc;
    ASSERT_TRUE(engine::LoadXmlFile(doc, (kRun + "/pzls.xml").c_str()));
    const pugi::xml_node root = doc.first_child();
    const std::string credits = engine::ReadWholeFile(kRun + "/CREDITS").value_or("");
    int categories = 0, large = 0;
    // In pzls.xml the root's children are categories, and their children are pictures. Each
    // picture has a preview (adrSm), a full picture (adrFm) and an amount.
    for (pugi::xml_node cat = root.first_child(); cat; cat = cat.next_sibling()) {
        ++categories;
        int inCategory = 0;
        for (pugi::xml_node pic = cat.first_child(); pic; pic = pic.next_sibling()) {
            ++inCategory;
            const std::string sm = pic.attribute("adrSm").as_string(), fm = pic.attribute("adrFm").as_string();
            SCOPED_TRACE(fm);
            const Picture pre = Load(Resources().previewPicturesPack, kPicturePackPassword, sm);
            // A saved puzzle reopens its picture with the level pack's password.
            const Picture full = Load(Resources().smallPicturesPack, kTablePackPassword, fm);
            // Failed loads are already recorded, and the shape checks need both pictures.
            if (pre.w == 0 || full.w == 0) continue;
            EXPECT_TRUE(Opaque(full)) << "a puzzle picture with transparent pixels cuts into holes";
            EXPECT_LE(full.w, 924);
            EXPECT_LE(full.h, 668);
            EXPECT_GE(std::max(pre.w, pre.h), 210);
            // The ratio is long side over short side, so a portrait picture and a landscape
            // picture of the same proportions give the same value.
            const double rPre = static_cast<double>(std::max(pre.w, pre.h)) / std::min(pre.w, pre.h);
            const double rFull = static_cast<double>(std::max(full.w, full.h)) / std::min(full.w, full.h);
            EXPECT_NEAR(rPre, rFull, 0.005) << "preview and picture differ in shape";
            // The tile shows `amount`; the board cuts m pieces on the short side. They agree
            // only when amount is round(m * ratio) * m.
            const int amount = pic.attribute("amount").as_int();
            bool consistent = amount == 0;
            // For example, ratio 1.5 with m = 6 gives round(9) × 6 = 54. m runs from 3 to 40, and
            // an amount of 0 passes as it is.
            for (int m = 3; m <= 40 && !consistent; ++m) consistent = amount == static_cast<int>(m * rPre + 0.5) * m;
            EXPECT_TRUE(consistent) << "amount " << amount;
            large += amount >= 200;
            // CREDITS must name the picture's file followed by a line break.
            EXPECT_NE(credits.find(fm + "\n"), std::string::npos) << "not named in CREDITS";
        }
        // Each category needs at least eight pictures, and the count is reported by the category's
        // position.
        EXPECT_GE(inCategory, 8) << "category " << categories;
    }
    EXPECT_GE(categories, 5);
    EXPECT_EQ(static_cast<std::size_t>(categories), Texts().categoryTitles.size()) << "one book title per category";
    EXPECT_GE(large, 1) << "no picture offers the lord's 200 pieces";
    ResetConfigToDefaults();
}

// Every picture has a large source for its fine cuts: the same picture, larger, no larger than
// its finest cut asks, and its cut at 40 pieces keeps the count the book shows.
TEST_F(ShippedData, EveryPictureHasALargeSourceOfItsShape) {
    pugi::xml_document doc;
    ASSERT_TRUE(engine::LoadXmlFile(doc, (kRun + "/pzls.xml").c_str()));
    for (pugi::xml_node cat = doc.first_child().first_child(); cat; cat = cat.next_sibling()) {
        for (pugi::xml_node pic = cat.first_child(); pic; pic = pic.next_sibling()) {
            const std::string fm = pic.attribute("adrFm").as_string();
            SCOPED_TRACE(fm);
            const Picture full = Load(Resources().smallPicturesPack, kPicturePackPassword, fm);
            const Picture large = Load(Resources().largePicturesPack, kPicturePackPassword, fm);
            if (full.w == 0 || large.w == 0) continue;
            EXPECT_TRUE(Opaque(large));
            const jigsaw::CutPictureSize finest =
                jigsaw::CutResolution(jigsaw::kMaxPieces, full.w, full.h, 1 << 14, 1 << 14);
            EXPECT_GT(large.w, full.w);
            EXPECT_LE(large.w, finest.w);
            EXPECT_LE(large.h, finest.h);
            // The tolerance is one pixel of height: the large picture's width over height may
            // differ from the full picture's by up to 1 / large.h.
            EXPECT_NEAR(static_cast<double>(large.w) / large.h, static_cast<double>(full.w) / full.h, 1.0 / large.h);
            const jigsaw::CutPictureSize cut =
                jigsaw::CutResolution(jigsaw::kMaxPieces, full.w, full.h, large.w, large.h);
            EXPECT_TRUE(cut.large);
            // The middle of both is the same picture.
            const std::uint32_t a = full.pixels[static_cast<std::size_t>(full.h / 2) * full.w + full.w / 2];
            const std::uint32_t b = large.pixels[static_cast<std::size_t>(large.h / 2) * large.w + large.w / 2];
            int diff = 0;
            for (int shift : {0, 8, 16})
                diff =
                    std::max(diff, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
            EXPECT_LE(diff, 64) << std::hex << a << " " << b;
        }
    }
}

TEST_F(ShippedData, EditionNamesSplashLogosThatExist) {
    std::vector<char> bytes;
    // The edition description lives in its own pack. Its splash entries name files that are
    // decoded straight from the working folder, outside any pack.
    ASSERT_TRUE(Read(kEditionPack, kEditionPackPassword, "editions.xml", bytes));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(bytes.data(), bytes.size()));
    for (const char* key : {"splash1", "splash2"}) {
        // Each splash entry keeps its file name in a param attribute, and an empty name stops the
        // test.
        const std::string file = doc.first_child().child(key).attribute("param").as_string();
        ASSERT_FALSE(file.empty()) << key;
        int w = 0, h = 0;
        std::vector<std::uint32_t> px;
        EXPECT_TRUE(engine::DecodeImageFile((kRun + "/" + file).c_str(), w, h, px)) << file;
        EXPECT_LE(w, 1024);
        EXPECT_LE(h, 768);
    }
}

}  // namespace
