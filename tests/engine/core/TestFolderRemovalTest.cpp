// The one way the tests delete. The suite runs as root, so a path that resolves outside the test's
// own temporary folder is refused before anything is touched.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::RemovalTarget;
using testsupport::RemoveInside;
using testsupport::RemoveInsideTemp;
using testsupport::TempRoot;
using testsupport::WriteTarget;

// A folder in the temporary area that belongs to no test, with a file that must survive: what a
// path escaping the test's own folder would reach.
struct OutsideFolder {
    OutsideFolder() {
        std::string tmpl = TempRoot() + "/jigsaw-outside.XXXXXX";
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        path = tmpl;
        testsupport::WriteFile(Victim(), "kept");
    }
    ~OutsideFolder() { RemoveInside(TempRoot(), path); }
    std::string Victim() const { return path + "/victim"; }
    std::string path;
};

struct Case {
    const char* what;
    std::string path;
};

TEST(TestFolderRemoval, RefusesEveryPathThatResolvesOutsideTheTestsOwnFolder) {
    testsupport::TempDir own;
    const OutsideFolder outside;
    fs::create_directory_symlink("/dev", own / "dev");
    fs::create_directory_symlink(outside.path, own / "out");
    // System paths are only resolved, never handed to a removal: a broken check fails here harmlessly.
    for (const Case& c :
         {Case{"the root", "/"}, Case{"a device", "/dev/zero"}, Case{"a device through a link", own / "dev/zero"},
          Case{"a device by ..", own / "../../dev/zero"}, Case{"the temporary area itself", TempRoot()},
          Case{"no path", ""}})
        EXPECT_THROW(RemovalTarget(c.path), std::runtime_error) << c.what;
    const std::string outsideName = fs::path(outside.path).filename();
    for (const Case& c :
         {Case{"a .. escape", own / ("../" + outsideName + "/victim")},
          Case{"a link on the way out", own / "out/victim"}, Case{"another test's folder", outside.path}}) {
        EXPECT_THROW(RemoveInsideTemp(c.path), std::runtime_error) << c.what;
        EXPECT_EQ(ReadFile(outside.Victim()), "kept") << c.what;
    }
    // With a root of its own (the screenshots' folder), the same check against that root.
    EXPECT_THROW(RemoveInside(own.path(), own / "out/victim"), std::runtime_error) << "a link out of the root";
    EXPECT_THROW(RemoveInside(own.path(), own.path()), std::runtime_error) << "never the root itself";
    EXPECT_EQ(ReadFile(outside.Victim()), "kept");
}

TEST(TestFolderRemoval, RemovesFilesTreesAndLinksInsideButNeverWhatALinkPointsAt) {
    testsupport::TempDir own;
    const OutsideFolder outside;
    testsupport::WriteFile(own / "file", "x");
    fs::create_directories(own / "tree/deeper");
    testsupport::WriteFile(own / "tree/deeper/file", "x");
    fs::create_directory_symlink(outside.path, own / "link");
    EXPECT_TRUE(RemoveInsideTemp(own / "file"));
    EXPECT_TRUE(RemoveInsideTemp(own / "tree/deeper/.."));
    EXPECT_TRUE(RemoveInsideTemp(own / "link/"));
    EXPECT_FALSE(RemoveInsideTemp(own / "missing")) << "nothing there is no fault";
    EXPECT_TRUE(testsupport::VisibleNames(own.path()).empty());
    EXPECT_EQ(ReadFile(outside.Victim()), "kept") << "the link went, not what it points at";
}

TEST(TestFolderWrites, LandOnlyInsideTheTemporaryAreaWhateverLinksLieOnTheWay) {
    testsupport::TempDir own;
    fs::create_directory_symlink("/etc", own / "etc");
    fs::create_symlink("/dev/zero", own / "zero");
    // Resolved only: a broken check fails here without a byte reaching the system.
    for (const Case& c :
         {Case{"a device", "/dev/zero"}, Case{"a link to a device", own / "zero"},
          Case{"a folder link out", own / "etc/passwd"}, Case{"a .. escape", own / "../../etc/x"}, Case{"no path", ""}})
        EXPECT_THROW(WriteTarget(c.path), std::runtime_error) << c.what;
    testsupport::WriteFile(own / "kept", "x");
    EXPECT_EQ(ReadFile(own / "kept"), "x");
}

}  // namespace
