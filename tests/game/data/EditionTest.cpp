/*
 * Checks LoadEdition, which takes two splash file names from editions.xml inside the DATA/editions
 * pack in the working folder and stores them in the global jigsaw::edition. MakeEditionPack builds
 * that pack with the external pack builder, and each test enters its folder with ScopedCwd before
 * loading. If the pack is absent, a name is missing, the XML fails to parse or a name is not a
 * plain file name, both names are cleared, and Splash falls back to logo1.png and logo2.png. The
 * fixture resets the global after each test.
 */
#include "game/data/Edition.h"
#include "support/TestSupport.h"

#include "engine/core/Files.h"
#include "engine/core/PackReader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testsupport::Quote;
using testsupport::RunCommand;
using testsupport::ScopedCwd;
using testsupport::TempDir;
using testsupport::WriteFile;

// Puts DATA/editions holding `xml` as editions.xml into the working folder `work`.
void MakeEditionPack(const TempDir& work, const char* xml) {
    mkdir((work / "DATA").c_str(), 0755);
    WriteFile(work / "editions.src", xml);
    // The pack builder must exit with 0; the pack holds editions.src under the name editions.xml.
    ASSERT_EQ(RunCommand(Quote(PACKBUILDER_PATH) + " --password qelm7 " + Quote(work / "DATA/editions") + " " +
                         Quote("editions.xml=" + (work / "editions.src"))),
              0);
}

class EditionTest : public ::testing::Test {
protected:
    void TearDown() override { jigsaw::edition = jigsaw::Edition{}; }
};

TEST_F(EditionTest, SplashNamesComeFromThePack) {
    TempDir work;
    MakeEditionPack(work,
                    "<?xml version=\"1.0\"?><edition><splash1 param=\"gold1.png\"/>"
                    "<splash2 param=\"gold2.png\"/></edition>");
    ScopedCwd cwd(work.path());
    jigsaw::LoadEdition();
    EXPECT_EQ(jigsaw::edition.splash1, "gold1.png");
    EXPECT_EQ(jigsaw::edition.splash2, "gold2.png");
    EXPECT_EQ(jigsaw::edition.Splash(2), "gold2.png");
}

TEST_F(EditionTest, MissingOrUnusableNamesLeaveBothEmptyAndTheDefaultsInPlace) {
    struct Case {
        const char* xml;  // null: no pack at all
        const char* logLine;
    };
    const Case cases[] = {
        {nullptr, nullptr},
        {"<edition><splash1 param=\"a.png\"/></edition>", "nodeSplash2"},
        {"<edition><splash2 param=\"b.png\"/></edition>", "nodeSplash1"},
        {"not xml at all", "nodeSplash1"},
        {"<edition><splash1 param=\"../../x.png\"/><splash2 param=\"b.png\"/></edition>", "no plain file name"},
    };
    for (const Case& c : cases) {
        TempDir work;
        if (c.xml) MakeEditionPack(work, c.xml);
        ScopedCwd cwd(work.path());
        // A stale name set before loading shows that a failed load clears earlier values rather
        // than keeping them.
        jigsaw::edition.splash1 = "stale.png";
        testsupport::DiagCapture diag;
        jigsaw::LoadEdition();
        const char* what = c.xml ? c.xml : "no pack";
        EXPECT_EQ(jigsaw::edition.splash1, "") << what;
        EXPECT_EQ(jigsaw::edition.splash2, "") << what;
        // With the stored names empty, Splash gives the built-in logo names.
        EXPECT_EQ(jigsaw::edition.Splash(1), "logo1.png");
        EXPECT_EQ(jigsaw::edition.Splash(2), "logo2.png");
        if (c.logLine) {
            EXPECT_TRUE(diag.Contains(c.logLine)) << what;
        }
    }
}

}  // namespace
