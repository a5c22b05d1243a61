#include "game/data/DataFolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using testsupport::DiagCapture;
using testsupport::ScopedCwd;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

namespace fs = std::filesystem;

// The three tables and the folder of packs: what counts as the game's data.
void PutGameData(const std::string& dir, bool withPacks = true) {
    fs::create_directories(dir);
    for (const char* table : {"resource.xml", "config.xml", "strings.xml"}) WriteFile(dir + "/" + table, "<x/>");
    if (withPacks) fs::create_directory(dir + "/DATA");
}

std::string Canonical(const std::string& dir) { return fs::canonical(dir).string(); }

struct DataFolder : ::testing::Test {
    DiagCapture quiet;
    TempDir root;
    std::string work = root / "work", prefix = root / "usr/share/jigsaw-table",
                games = root / "usr/share/games/jigsaw-table";
    DataFolder() { fs::create_directories(work); }
};

TEST_F(DataFolder, TheWorkingFolderWinsWhenItHoldsTheData) {
    PutGameData(work);
    PutGameData(games);
    ScopedCwd cwd(work);
    EXPECT_EQ(jigsaw::ChooseDataFolder({prefix, games}), Canonical(work));
    EXPECT_EQ(fs::current_path(), fs::canonical(work));
}

TEST_F(DataFolder, TheFirstInstalledFolderHoldingTheDataIsTaken) {
    struct Case {
        bool inPrefix, inGames;
        const std::string* expected;
    };
    for (const Case& c : {Case{true, false, &prefix}, Case{false, true, &games}, Case{true, true, &prefix}}) {
        testsupport::RemoveInsideTemp(root / "usr");
        if (c.inPrefix) PutGameData(prefix);
        if (c.inGames) PutGameData(games);
        ScopedCwd cwd(work);
        EXPECT_EQ(jigsaw::ChooseDataFolder({prefix, games}), Canonical(*c.expected)) << c.inPrefix << c.inGames;
        EXPECT_EQ(fs::current_path(), fs::canonical(*c.expected));
    }
}

TEST_F(DataFolder, TablesWithoutThePacksDoNotCount) {
    PutGameData(work, false);
    PutGameData(prefix, false);
    PutGameData(games);
    ScopedCwd cwd(work);
    EXPECT_EQ(jigsaw::ChooseDataFolder({prefix, games}), Canonical(games));
}

TEST_F(DataFolder, NoFolderHoldingTheDataLeavesTheWorkingFolderAndSaysWhereItLooked) {
    ScopedCwd cwd(work);
    EXPECT_EQ(jigsaw::ChooseDataFolder({"", prefix, games}), "");
    EXPECT_EQ(fs::current_path(), fs::canonical(work));
    EXPECT_TRUE(quiet.Contains(prefix)) << "the message names every folder tried";
    EXPECT_TRUE(quiet.Contains(games));
}

// A relative folder is taken from the executable's folder, not the working one: this test
// program lives in the build's tests/ folder, beside the working folder run/ the build makes.
TEST_F(DataFolder, RelativeFoldersAreTakenFromTheExecutable) {
    PutGameData(root / "run");  // the same name taken from the working folder must not count
    ScopedCwd cwd(work);
    EXPECT_EQ(jigsaw::ChooseDataFolder({"../no-such-folder", "../run"}),
              Canonical(std::string(TEST_BINARY_DIR) + "/run"));
}

}  // namespace
