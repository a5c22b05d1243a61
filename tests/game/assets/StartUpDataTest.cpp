// The start-up reads of the built working folder: the edition, the tables and the player store,
// in the order the entry point makes them.
#include "game/data/Config.h"
#include "game/data/Edition.h"
#include "game/data/PlayerStore.h"
#include "engine/core/Files.h"
#include "engine/core/PackReader.h"
#include "support/HeadlessGame.h"
#include "support/WorkFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const std::string kRun = std::string(TEST_BINARY_DIR) + "/run";

TEST(StartUpData, TheEditionTablesAndFirstPlayerComeFromTheWorkingFolder) {
    testsupport::DiagCapture diag;
    const testsupport::WorkFolder work;
    testsupport::ScopedCwd cwd(work.path());
    jigsaw::LoadEdition();
    EXPECT_TRUE(diag.Contains("LoadEdition... OK"));
    for (int which : {1, 2}) {
        const std::string splash = jigsaw::edition.Splash(which);
        EXPECT_FALSE(splash.empty());
        EXPECT_TRUE(std::filesystem::is_regular_file(kRun + "/" + splash)) << splash;
    }
    LoadConfig();
    {
        testsupport::HeadlessGame game;
        jigsaw::PlayerStore profile;
        EXPECT_TRUE(profile.FirstStart());
        EXPECT_EQ(profile.GetPlayerName(), Texts().defaultPlayerName);
        EXPECT_TRUE(std::filesystem::is_directory(profile.GetPlayerDir()));
    }
    ResetConfigToDefaults();
    jigsaw::edition = jigsaw::Edition{};
}

}  // namespace
