/*
 * Tests the player's XML history of finished puzzles. AppendProgress adds one element per result
 * and creates the file on first use. ReadProgress reads the elements back as ProgressEntry values,
 * and ResultFromEntry turns one into the score and time shown. A file that cannot be read whole is
 * renamed to a free ".bad" name before a new file is started. RecordCompletedPuzzle ties this to a
 * PlayerStore, whose settings it also saves. Each fixture test gets its own temporary folder.
 */
#include "game/data/Config.h"
#include "game/data/ConfigForTests.h"
#include "game/data/PlayerStore.h"
#include "game/data/ProgressFile.h"
#include "engine/core/Files.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <sys/stat.h>

using namespace jigsaw;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

namespace fs = std::filesystem;

// Aggregate initialisation fills ProgressEntry in member order, so the arguments must keep the
// order face, score, count, turned, time.
ProgressEntry Entry(const char* face, int score, int count, bool turned, double time) {
    return {face, score, count, turned, time};
}

// Names come back in document order, so comparing against a vector checks the attribute order as
// well as which attributes are present.
std::vector<std::string> AttributeNames(pugi::xml_node el) {
    std::vector<std::string> names;
    for (pugi::xml_attribute a : el.attributes()) names.emplace_back(a.name());
    return names;
}

class ProgressHistory : public ::testing::Test {
protected:
    TempDir dir;
    // The path is built from dir, so dir must stay declared before path for it to be initialised
    // first.
    std::string path = dir / "Progress.xml";
    testsupport::DiagCapture diag;
};

TEST_F(ProgressHistory, ResultsAreAppendedInOrderWithTheirFiveAttributes) {
    ASSERT_TRUE(AppendProgress(path, Entry("sea.jpg", 730, 48, true, 3725.9)));
    // Reading between the two appends shows that the first append created a readable file.
    EXPECT_EQ(ReadProgress(path).size(), 1u) << "the first result creates the file";
    ASSERT_TRUE(AppendProgress(path, Entry("Лес.jpg", 12, 4, false, 1234567.0)));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    std::vector<pugi::xml_node> els;
    for (pugi::xml_node el : doc.child("root").children()) els.push_back(el);
    ASSERT_EQ(els.size(), 2u);
    const std::vector<std::string> order = {"face", "score", "count", "rotata", "time"};
    EXPECT_EQ(AttributeNames(els[0]), order);
    EXPECT_EQ(AttributeNames(els[1]), order);
    EXPECT_STREQ(els[0].attribute("face").value(), "sea.jpg");
    EXPECT_STREQ(els[0].attribute("rotata").value(), "true");
    EXPECT_STREQ(els[0].attribute("time").value(), "3725.9");
    // 1234567.0 has more than six significant digits, so it is written in exponent form.
    EXPECT_STREQ(els[1].attribute("time").value(), "1.23457e+06") << "six significant digits";
    EXPECT_NE(ReadFile(path).find("\n\t<element"), std::string::npos) << "indented with a tab";

    const std::vector<ProgressEntry> back = ReadProgress(path);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].face, "Лес.jpg");
    EXPECT_EQ(back[1].score, 12);
    EXPECT_EQ(back[1].count, 4);
    EXPECT_FALSE(back[1].turned);
    // 3725.9 s gives 62 minutes and 5 seconds with hours 0: the minutes are not carried into hours
    // and the fraction of a second is dropped.
    const PuzzleResult row = ResultFromEntry(back[0]);
    EXPECT_EQ((std::array<int, 5>{row.score, row.pieces, row.hours, row.minutes, row.seconds}),
              (std::array<int, 5>{730, 48, 0, 62, 5}));
}

TEST_F(ProgressHistory, ADamagedFileIsKeptBesideAndTheResultStillRecorded) {
    const std::string garbage = "\x01\x02 this is no XML <<<";
    WriteFile(path, garbage);
    ASSERT_TRUE(AppendProgress(path, Entry("a.jpg", 1, 4, false, 10)));
    EXPECT_EQ(ReadFile(path + ".bad"), garbage);
    ASSERT_EQ(ReadProgress(path).size(), 1u);
    EXPECT_EQ(ReadProgress(path)[0].face, "a.jpg");

    // A second damaged file does not take the place of the first one kept.
    WriteFile(path, "<notroot/>");
    // "<notroot/>" is well formed but has the wrong root, so it is set aside too. The name ".bad"
    // is taken, so it goes to ".bad2".
    ASSERT_TRUE(AppendProgress(path, Entry("b.jpg", 2, 4, false, 10)));
    EXPECT_EQ(ReadFile(path + ".bad"), garbage);
    EXPECT_EQ(ReadFile(path + ".bad2"), "<notroot/>");
    ASSERT_EQ(ReadProgress(path).size(), 1u);
}

// A document no history of results can be, however well formed, is a damaged file: nothing of it
// is shown, it is set aside, and the next result starts a new file.
TEST_F(ProgressHistory, ADocumentBeyondAnyHistoryIsSetAsideLikeADamagedOne) {
    // One document nests 100000 levels deep and the other holds 210000 siblings. Both are well
    // formed, yet each must be refused as a history.
    std::string deep = "<root>";
    for (int i = 0; i < 100000; ++i) deep += "<e>";
    for (int i = 0; i < 100000; ++i) deep += "</e>";
    deep += "</root>";
    std::string wide = "<root>";
    for (int i = 0; i < 210000; ++i) wide += "<e/>";
    wide += "</root>";
    for (const std::string* text : {&deep, &wide}) {
        // The ".bad" from the previous pass is removed so that this pass's text lands in ".bad"
        // again and the size check reads the right file.
        testsupport::RemoveInsideTemp(path + ".bad");
        WriteFile(path, *text);
        EXPECT_TRUE(ReadProgress(path).empty());
        ASSERT_TRUE(AppendProgress(path, Entry("b.jpg", 2, 4, false, 10)));
        EXPECT_EQ(fs::file_size(path + ".bad"), text->size());
        ASSERT_EQ(ReadProgress(path).size(), 1u);
        EXPECT_EQ(ReadProgress(path)[0].face, "b.jpg");
    }
}

// Each text keeps two whole elements and breaks after them. Reading must still return those two.
TEST_F(ProgressHistory, TheHistoryBeforeTheDamageStaysReadable) {
    const std::string head =
        "<?xml version=\"1.0\"?>\n<root>\n"
        "\t<element face=\"a.jpg\" score=\"5\" count=\"4\" rotata=\"false\" time=\"9\" />\n"
        "\t<element face=\"b.jpg\" score=\"6\" count=\"9\" rotata=\"true\" time=\"8\" />\n";
    struct Case {
        std::string text;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {head + "\t<element face=\"c.j", {"a.jpg", "b.jpg"}},  // cut inside a start tag
        {head + "\t<element face=\"c.jpg\" score=\"1\"", {"a.jpg", "b.jpg"}},
        {head + "\t<<<", {"a.jpg", "b.jpg"}},  // garbage after whole elements
        {head, {"a.jpg", "b.jpg"}},            // the end tag lost
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps an earlier case's ".bad" from pushing this one to
        // ".bad2".
        TempDir d;
        const std::string p = d / "Progress.xml";
        WriteFile(p, c.text);
        std::vector<std::string> faces;
        for (const ProgressEntry& e : ReadProgress(p)) faces.push_back(e.face);
        EXPECT_EQ(faces, c.kept) << c.text;

        // After the damaged text is moved aside, the new file holds the readable entries followed
        // by the new one: now[1] with score 6 is "b.jpg" carried over.
        ASSERT_TRUE(AppendProgress(p, Entry("d.jpg", 7, 16, false, 7)));
        EXPECT_EQ(ReadFile(p + ".bad"), c.text);
        const std::vector<ProgressEntry> now = ReadProgress(p);
        ASSERT_EQ(now.size(), c.kept.size() + 1) << c.text;
        EXPECT_EQ(now[1].score, 6);
        EXPECT_EQ(now.back().face, "d.jpg");
    }
}

TEST_F(ProgressHistory, TimesThatAreNoNumberInRangeReadAsZero) {
    struct Case {
        const char* text;
        double seconds;
    };
    // Non-numbers, infinities, negatives, values too large and the empty string must all read as
    // 0, while plain and exponent notation are accepted.
    const Case cases[] = {{"nan", 0}, {"inf", 0},        {"-5", 0},          {"1e300", 0},     {"abc", 0},
                          {"", 0},    {"2147483648", 0}, {"3725.9", 3725.9}, {"1.5e+03", 1500}};
    std::string xml = "<root>";
    for (const Case& c : cases)
        xml += std::string("<element face=\"x\" score=\"1\" count=\"4\" rotata=\"false\" time=\"") + c.text + "\"/>";
    WriteFile(path, xml + "</root>");
    const std::vector<ProgressEntry> back = ReadProgress(path);
    ASSERT_EQ(back.size(), std::size(cases));
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_DOUBLE_EQ(back[i].time, cases[i].seconds) << cases[i].text;
        // No stored time may give negative minutes.
        EXPECT_GE(ResultFromEntry(back[i]).minutes, 0) << cases[i].text;
    }
    // And a time the board could not measure is written as 0.
    TempDir other;
    ASSERT_TRUE(AppendProgress(other / "p.xml", Entry("x", 1, 4, false, std::nan(""))));
    EXPECT_EQ(ReadProgress(other / "p.xml")[0].time, 0.0);
}

TEST_F(ProgressHistory, WhatCannotBeRecordedIsRefusedAndLeftAlone) {
    mkdir(path.c_str(), 0755);
    // A directory at the file's path makes the append fail, and the directory is neither replaced
    // nor renamed to ".bad".
    EXPECT_FALSE(AppendProgress(path, Entry("a.jpg", 1, 4, false, 1)));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(fs::exists(path + ".bad"));
    // A missing player folder is not created for the file.
    EXPECT_FALSE(AppendProgress(dir / "no-such-player/Progress.xml", Entry("a.jpg", 1, 4, false, 1)));
    EXPECT_FALSE(fs::exists(dir / "no-such-player"));
    EXPECT_TRUE(ReadProgress(dir / "missing.xml").empty());
}

TEST_F(ProgressHistory, TheFileNameFromTheTableStaysInThePlayerFolder) {
    const char* saved = Resources().progressFileName;
    // Names that climb out, are absolute or are empty fall back to "Progress.xml" inside the
    // player folder. A plain name is used as given.
    for (const char* name : {"../../evil.xml", "/etc/x.xml", ""}) {
        EditResources().progressFileName = name;
        EXPECT_EQ(ProgressFilePath("/p/Anna/"), "/p/Anna/Progress.xml") << name;
    }
    EditResources().progressFileName = "Results.xml";
    EXPECT_EQ(ProgressFilePath("/p/Anna/"), "/p/Anna/Results.xml");
    // The table entry is global, so it is restored for later tests. EXPECT is used so a failure
    // does not skip this line.
    EditResources().progressFileName = saved;
}

TEST(RecordCompletedPuzzle, OncePerBoardWithTheSettingsSaved) {
    testsupport::DiagCapture quiet;
    testsupport::HeadlessGame game;
    PlayerStore profile;
    ASSERT_TRUE(profile.SelectPlayer("Anna"));
    EXPECT_FALSE(HasProgress(profile));
    profile.GetSettings()->totalScore = 730;

    bool recorded = false;
    EXPECT_TRUE(RecordCompletedPuzzle(profile, Entry("sea.jpg", 730, 48, true, 100), recorded));
    EXPECT_TRUE(recorded);
    EXPECT_TRUE(RecordCompletedPuzzle(profile, Entry("sea.jpg", 730, 48, true, 100), recorded));
    EXPECT_TRUE(HasProgress(profile));
    EXPECT_EQ(ReadProgress(ProgressFilePath(profile.GetPlayerDir())).size(), 1u);
    PlayerRecord onDisk;
    // The score set before recording must have reached set.bin, so the settings are saved along
    // with the result.
    ASSERT_TRUE(LoadPlayerRecord((profile.GetPlayerDir() + "set.bin").c_str(), onDisk));
    EXPECT_EQ(onDisk.totalScore, 730u);

    // The player's folder is gone: the failure is reported and nothing comes back.
    testsupport::RemoveInsideTemp(profile.GetPlayerDir());
    bool next = false;
    // Recording fails without its folder and does not make the folder again.
    EXPECT_FALSE(RecordCompletedPuzzle(profile, Entry("sea.jpg", 1, 4, false, 1), next));
    EXPECT_FALSE(fs::exists(profile.GetPlayerDir()));
}

}  // namespace
