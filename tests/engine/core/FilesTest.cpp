/*
 * Tests the engine's file helpers on real temporary folders: listing and removing folders, line
 * and record files, atomic writes and the cleanup of the temporaries they leave, small file
 * operations, bounded reads that refuse anything but regular files, and the per-user data folder.
 * Each test works in its own TempDir. The results are checked with testsupport's ReadFile and
 * WriteFile, independently of the engine's own readers. Several tests change permissions, make
 * symbolic links or set file times to reach their edge cases.
 */
#include "engine/core/Files.h"
#include "engine/core/PackReader.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// ListFolder returns names sorted and filters them by a wildcard pattern. FoldersOnly keeps real
// folders only, so the link C is left out there, though it appears in the full listing. A trailing
// slash on the path is accepted, and a missing folder gives an empty list.
TEST(Files, FolderListingsComeSortedByName) {
    using engine::FolderEntries;
    using L = std::vector<std::string>;
    TempDir d;
    WriteFile(d / "zeta.pzl", "");
    WriteFile(d / "alpha.pzl", "");
    WriteFile(d / "notes.txt", "");
    EXPECT_EQ(engine::ListFolder(d.path(), "*", FolderEntries::FoldersOnly), L{}) << "files only: no folders";

    mkdir((d / "B").c_str(), 0755);
    mkdir((d / "A").c_str(), 0755);
    // A link to a folder is no folder of ours.
    ASSERT_EQ(symlink((d / "A").c_str(), (d / "C").c_str()), 0);
    EXPECT_EQ(engine::ListFolder(d.path(), "*", FolderEntries::FoldersOnly), (L{"A", "B"}));
    EXPECT_EQ(engine::ListFolder(d.path() + "/", "*.pzl"), (L{"alpha.pzl", "zeta.pzl"}));
    EXPECT_EQ(engine::ListFolder(d.path(), "*"), (L{"A", "B", "C", "alpha.pzl", "notes.txt", "zeta.pzl"}));
    EXPECT_EQ(engine::ListFolder(d / "missing", "*"), L{});
}

TEST(Files, DirDelRemovesReadOnlyFilesButNeverFollowsLinks) {
    TempDir outside;
    WriteFile(outside / "precious.txt", "keep me");
    TempDir d;
    const std::string victim = d / "player";
    mkdir(victim.c_str(), 0755);
    mkdir((victim + "/sub").c_str(), 0755);
    WriteFile(victim + "/sub/ro.bin", "x");
    chmod((victim + "/sub/ro.bin").c_str(), 0444);
    ASSERT_EQ(symlink(outside.path().c_str(), (victim + "/link").c_str()), 0);

    // The read-only file is removed along with its folder. The link inside is removed as a link,
    // and the folder it points to keeps its file.
    EXPECT_TRUE(engine::RemoveFolderTree(victim.c_str()));
    EXPECT_FALSE(engine::FileExists(victim.c_str()));
    EXPECT_EQ(ReadFile(outside / "precious.txt"), "keep me");

    // A null path, a missing path and a link given as the folder to remove all return false.
    EXPECT_FALSE(engine::RemoveFolderTree(nullptr));
    EXPECT_FALSE(engine::RemoveFolderTree((d / "missing").c_str()));
    // A link to a folder is not a folder to empty.
    ASSERT_EQ(symlink(outside.path().c_str(), (d / "alias").c_str()), 0);
    EXPECT_FALSE(engine::RemoveFolderTree((d / "alias").c_str()));
    EXPECT_EQ(ReadFile(outside / "precious.txt"), "keep me");
}

TEST(Files, LinesAppendedAndPrepended) {
    TempDir d;
    const std::string p = d / "log.txt";
    EXPECT_TRUE(engine::AppendLine(p.c_str(), "a"));
    EXPECT_TRUE(engine::AppendLine(p.c_str(), "b"));
    EXPECT_TRUE(engine::AppendLine(p.c_str(), "c"));
    // Lines are joined by "\n" with none after the last. PrependLine on a missing file creates it
    // holding only that line, and AppendLine fails when the folder does not exist.
    EXPECT_EQ(ReadFile(p), "a\nb\nc");
    EXPECT_TRUE(engine::PrependLine(p.c_str(), "x"));
    EXPECT_EQ(ReadFile(p), "x\na\nb\nc");

    const std::string fresh = d / "fresh.txt";
    EXPECT_TRUE(engine::PrependLine(fresh.c_str(), "only"));
    EXPECT_EQ(ReadFile(fresh), "only");
    EXPECT_FALSE(engine::AppendLine((d / "no/such/dir.txt").c_str(), "a"));
}

TEST(Files, RecordsExpandLineFeedsOnDisk) {
    TempDir d;
    // On disk each 0x0A is written as 0x0D 0x0A. This record holds three of them, so 8 bytes
    // become 11. The 0x0D 0x0A already present at index 2 becomes 0x0D 0x0D 0x0A, and
    // ReadRecordFile restores the exact bytes.
    const unsigned char rec[] = {0x0A, 0x01, 0x0D, 0x0A, 0x0A, 0xFF, 0x0D, 0x00};
    const std::string p = d / "set.bin";
    ASSERT_TRUE(engine::WriteRecordFile(p.c_str(), rec, sizeof rec));
    const std::string disk = ReadFile(p);
    EXPECT_EQ(disk.size(), sizeof rec + 3) << "one extra byte per 0x0A";
    EXPECT_EQ(disk.substr(0, 3), std::string("\r\n\x01", 3));

    unsigned char back[sizeof rec] = {};
    ASSERT_TRUE(engine::ReadRecordFile(p.c_str(), back, sizeof back));
    EXPECT_EQ(0, std::memcmp(back, rec, sizeof rec));
}

TEST(Files, RecordLoadFailuresLeaveTheRecordUntouched) {
    testsupport::DiagCapture diag;
    TempDir d;
    unsigned char rec[4] = {9, 9, 9, 9};
    // A missing file, or one of 2 bytes where 4 are wanted, fails and leaves rec as it was; the
    // short file's name appears in the diagnostics.
    EXPECT_FALSE(engine::ReadRecordFile((d / "missing.bin").c_str(), rec, sizeof rec));
    WriteFile(d / "short.bin", "\x01\x02");
    EXPECT_FALSE(engine::ReadRecordFile((d / "short.bin").c_str(), rec, sizeof rec));
    EXPECT_EQ(rec[0], 9);
    EXPECT_TRUE(diag.Contains("short.bin"));
}

TEST(Files, AtomicWritesLeaveNoTemporaryBehindAndKeepTheOldFileOnFailure) {
    testsupport::DiagCapture quiet;
    TempDir d;
    const std::string p = d / "game.xml";
    ASSERT_TRUE(engine::WriteFileAtomic(p, "one"));
    ASSERT_TRUE(engine::WriteFileAtomic(p, "two"));
    EXPECT_EQ(ReadFile(p), "two");
    // After two writes no file with "tmp" in its name is left in the folder.
    EXPECT_EQ(engine::ListFolder(d.path(), "*tmp*"), std::vector<std::string>{});

    // Root is not stopped by folder permissions, so the read-only case runs only for other users.
    // A folder without write permission makes the write fail, and the old content stays.
    if (geteuid() != 0) {
        chmod(d.path().c_str(), 0555);
        EXPECT_FALSE(engine::WriteFileAtomic(p, "three"));
        chmod(d.path().c_str(), 0755);
        EXPECT_EQ(ReadFile(p), "two");
    }
    EXPECT_FALSE(engine::WriteFileAtomic(d / "no/such/file", "x"));
}

// A write killed between creating its temporary and renaming it leaves the temporary behind;
// the next write of the same file clears it, and nothing else.
TEST(Files, AtomicWritesClearWhatAKilledWriteLeftBehind) {
    // A temporary counts as a leftover only when it is named after the file being written,
    // followed by ".tmp" and exactly six letters or digits, and when it is old. Everything else
    // stays.
    TempDir d;
    const std::string p = d / "LC.pzl";
    struct Case {
        const char* name;
        bool old;
        bool removed;
    } cases[] = {
        {"LC.pzl.tmpAb3dE9", true, true},   {"LC.pzl.tmpZZZZZZ", true, true},
        {"LC.pzl.tmpAb3dE9x", true, false},                                      // not a name of ours
        {"LC.pzl.tmpAb3dE", true, false},   {"set.bin.tmpAb3dE9", true, false},  // another file's
        {"LC.pzl.tmpQw12Er", false, false},                                      // young: perhaps a write under way
    };
    for (const Case& c : cases) {
        WriteFile(d / c.name, "half");
        if (c.old) {
            // Sets both access and modification times to a fixed point long past, so these files
            // count as old.
            const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, (d / c.name).c_str(), times, 0), 0);
        }
    }
    ASSERT_TRUE(engine::WriteFileAtomic(p, "whole"));
    EXPECT_EQ(ReadFile(p), "whole");
    for (const Case& c : cases) EXPECT_EQ(!std::filesystem::exists(d / c.name), c.removed) << c.name;
}

TEST(Files, SmallFileOperations) {
    TempDir d;
    const std::string dir = d / "Company";
    // MakeFolder creates a single level, reports a folder already there as such, and fails on a
    // missing parent or on a path taken by a plain file.
    EXPECT_EQ(engine::MakeFolder(dir.c_str()), engine::MadeFolder::Made);
    EXPECT_EQ(engine::MakeFolder(dir.c_str()), engine::MadeFolder::AlreadyThere);
    EXPECT_EQ(engine::MakeFolder((d / "a/b").c_str()), engine::MadeFolder::Failed) << "one level only";
    WriteFile(d / "plain", "x");
    EXPECT_EQ(engine::MakeFolder((d / "plain").c_str()), engine::MadeFolder::Failed);

    const std::string p = d / "new.txt";
    EXPECT_TRUE(engine::CreateEmptyFile(p.c_str())) << "a missing file is not created";
    EXPECT_FALSE(engine::FileExists(p.c_str()));
    auto text = engine::ReadTextFile(p.c_str());
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "");
    EXPECT_TRUE(engine::FileExists(p.c_str())) << "FileRead creates a missing file";
    WriteFile(p, "content");
    EXPECT_FALSE(engine::CreateEmptyFile(p.c_str()));
    EXPECT_EQ(ReadFile(p), "");
    EXPECT_FALSE(engine::RemoveFile(p.c_str()));
    EXPECT_TRUE(engine::RemoveFile(p.c_str())) << "true when it did not exist";
    EXPECT_FALSE(engine::ReadTextFile((d / "no/such").c_str()).has_value());
}

// Whatever stands at a path, a read ends at once and never holds more than its limit: a named
// pipe would block the open until a writer came, /dev/zero never ends, a folder or a huge file
// is no file of the game.
TEST(Files, OnlyRegularFilesWithinTheLimitAreRead) {
    TempDir d;
    const std::string path = d / "set.bin";
    constexpr std::size_t kLimit = 4096;
    // For each kind of special file placed at the path, the whole-file reader (which must also
    // give a reason), the pack reader and the record reader all refuse it. Together they must
    // finish within 2 s, under the guard's 3 s, without any read waiting on a pipe.
    for (const testsupport::Special kind : testsupport::kSpecials) {
        SCOPED_TRACE(testsupport::SpecialName(kind));
        testsupport::PutSpecial(path, kind, "content");
        testsupport::FifoGuard guard(path, 3.0);
        testsupport::PermissionBitsCount bits;
        if (kind == testsupport::Special::Unreadable && !bits.Counts())
            continue;  // root that cannot set its power aside reads anything
        const auto start = std::chrono::steady_clock::now();
        std::string why;
        EXPECT_FALSE(engine::ReadWholeFile(path, kLimit, &why).has_value());
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(engine::PackReader(path, "qelm7").IsOpen()) << "a pack in the same place";
        unsigned char rec[8];
        EXPECT_FALSE(engine::ReadRecordFile(path.c_str(), rec, sizeof rec)) << "a record in the same place";
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_FALSE(guard.Released()) << "a read waited on the pipe";
    }

    // A link to a regular file is read like the file; the limit itself is still within.
    WriteFile(d / "real", std::string(kLimit, 'x'));
    testsupport::RemoveInsideTemp(path);
    ASSERT_EQ(symlink((d / "real").c_str(), path.c_str()), 0);
    EXPECT_EQ(engine::ReadWholeFile(path, kLimit).value_or("").size(), kLimit);
    EXPECT_FALSE(engine::ReadWholeFile(path, kLimit - 1).has_value());
    std::string why;
    EXPECT_FALSE(engine::ReadWholeFile(d / "missing", kLimit, &why).has_value());
    // A missing file reports engine::kMissing as its reason.
    EXPECT_EQ(why, engine::kMissing);
}

TEST(Files, PerUserFolderComesFromTheEnvironment) {
    {
        const testsupport::ScopedEnv dataHome("XDG_DATA_HOME", "/data/home");
        // An absolute XDG_DATA_HOME is used as it is. A relative value is ignored, and HOME plus
        // "/.local/share" is used instead.
        EXPECT_EQ(engine::UserDataFolder(), "/data/home");
    }
    const testsupport::ScopedEnv dataHome("XDG_DATA_HOME", "relative"), home("HOME", "/home/player");
    EXPECT_EQ(engine::UserDataFolder(), "/home/player/.local/share");
}

}  // namespace
