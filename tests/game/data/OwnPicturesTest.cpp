// The player's pictures folder and what is listed from it: only picture files inside it, never
// what a link leads to outside, a bounded count whatever the folder holds.
#include "game/data/OwnPictures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using jigsaw::OwnPictures;
using testsupport::TempDir;
using testsupport::WriteFile;

TEST(OwnPictures, PicturesFolderAsTheDesktopNamesIt) {
    TempDir home, config;
    const std::string h = home.path();
    const struct {
        const char* what;
        const char* userDirs;  // null: no file
        std::string folder;
    } cases[] = {
        {"no user-dirs.dirs", nullptr, h + "/Pictures"},
        {"under the home", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", h + "/Bilder"},
        {"an absolute folder", "XDG_PICTURES_DIR=\"/srv/photos/\"\n", "/srv/photos"},
        {"escaped and spaced", "  XDG_PICTURES_DIR=\"$HOME/My\\ Pics\"\r\n", h + "/My Pics"},
        {"the last good line wins",
         "XDG_PICTURES_DIR=\"$HOME/First\"\nXDG_PICTURES_DIR=\"$HOME/Second\"\nXDG_PICTURES_DIR=broken\n",
         h + "/Second"},
        {"malformed lines only",
         "XDG_PICTURES_DIR=$HOME/Unquoted\nXDG_PICTURES_DIR=\"relative/x\"\nXDG_PICTURES_DIR=\"$HOMEWORK/x\"\n"
         "XDG_PICTURES_DIR=\"$HOME/$(rm -rf x)\"\nXDG_PICTURES_DIR=\"$HOME\n# XDG_PICTURES_DIR=\"/commented\"\n"
         "\xff\xfe\x00garbage\n",
         h + "/Pictures"},
        {"switched off (the home itself)", "XDG_PICTURES_DIR=\"$HOME/\"\n", h + "/Pictures"},
    };
    for (const auto& c : cases) {
        testsupport::RemoveInsideTemp(config / "user-dirs.dirs");
        if (c.userDirs) WriteFile(config / "user-dirs.dirs", c.userDirs);
        EXPECT_EQ(OwnPictures::PicturesFolder(h.c_str(), config.path().c_str()), c.folder) << c.what;
    }

    // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
    ::mkdir((home / ".config").c_str(), 0755);
    WriteFile(home / ".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    EXPECT_EQ(OwnPictures::PicturesFolder(h.c_str(), nullptr), h + "/Fotos");
    EXPECT_EQ(OwnPictures::PicturesFolder(h.c_str(), ""), h + "/Fotos");
    // A named pipe in the file's place is no file, and waits for no writer.
    testsupport::RemoveInsideTemp(home / ".config/user-dirs.dirs");
    testsupport::PutSpecial(home / ".config/user-dirs.dirs", testsupport::Special::Fifo);
    EXPECT_EQ(OwnPictures::PicturesFolder(h.c_str(), nullptr), h + "/Pictures");
    // No home and no config: nowhere to look.
    EXPECT_EQ(OwnPictures::PicturesFolder(nullptr, nullptr), "");

    // The environment is what the game itself reads.
    WriteFile(config / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/FromEnv\"\n");
    const testsupport::ScopedEnv homeVariable("HOME", h), configHome("XDG_CONFIG_HOME", config.path());
    EXPECT_EQ(OwnPictures::PicturesFolder(), h + "/FromEnv");
}

std::vector<std::string> Relative(const OwnPictures::Listing& l, const std::string& root) {
    std::vector<std::string> out;
    for (const auto& e : l.entries) out.push_back(e.path.substr(root.size() + 1));
    return out;
}

TEST(OwnPictures, ListsPictureFilesInsideTheFolderOnly) {
    TempDir dir, outside;
    const std::string root = dir.path();
    for (const char* name : {"a.png", "B.JPG", "c.jpeg", "d.WebP", "notes.txt", "png", ".hidden.png", "x.png.bak"})
        WriteFile(dir / name, "some bytes");
    ::mkdir((dir / "sub").c_str(), 0755);
    ::mkdir((dir / "sub/deeper").c_str(), 0755);
    ::mkdir((dir / ".thumbnails").c_str(), 0755);
    ::mkdir((dir / "folder.jpg").c_str(), 0755);
    WriteFile(dir / "sub/e.png", "e");
    WriteFile(dir / "sub/deeper/f.png", "too deep");
    WriteFile(dir / ".thumbnails/g.png", "hidden folder");
    WriteFile(dir / "folder.jpg/h.jpg", "a folder with a picture's name is a folder");
    WriteFile(outside / "secret.png", "outside");
    ::mkdir((outside / "more").c_str(), 0755);
    WriteFile(outside / "more/other.png", "outside");
    // Names a file system allows but a tile cannot show as they are.
    WriteFile(dir / "bad\xff.png", "x");
    WriteFile(dir / "new\nline.png", "x");
    testsupport::PutSpecial(dir / "pipe.png", testsupport::Special::Fifo);
    testsupport::PutSpecial(dir / "zero.png", testsupport::Special::LinkToZero);
    ASSERT_EQ(::symlink((outside / "secret.png").c_str(), (dir / "link-out.png").c_str()), 0);
    ASSERT_EQ(::symlink("../../", (dir / "sub/up.png").c_str()), 0);
    ASSERT_EQ(::symlink(outside.path().c_str(), (dir / "linked-folder").c_str()), 0);
    ASSERT_EQ(::symlink("a.png", (dir / "link-in.png").c_str()), 0);
    ASSERT_EQ(::symlink("e.png", (dir / "sub/link-e.png").c_str()), 0);
    ASSERT_EQ(::symlink("missing.png", (dir / "dangling.png").c_str()), 0);

    const OwnPictures::Listing l = OwnPictures::List(root);
    EXPECT_FALSE(l.capped);
    const std::vector<std::string> expected = {
        "B.JPG",       "a.png",         "bad\xff.png", "c.jpeg",        "d.WebP", "folder.jpg/h.jpg",
        "link-in.png", "new\nline.png", "sub/e.png",   "sub/link-e.png"};
    EXPECT_EQ(Relative(l, root), expected);

    for (const auto& e : l.entries) EXPECT_EQ(e.displayName.find('\n'), std::string::npos) << e.path;
    ASSERT_EQ(l.entries.size(), expected.size());
    EXPECT_EQ(l.entries[2].displayName, "bad\xEF\xBF\xBD.png");
    EXPECT_EQ(l.entries[7].displayName, "new\xEF\xBF\xBDline.png");
    EXPECT_EQ(l.entries[1].displayName, "a.png");

    // Size and modification time, the preview cache's key.
    const timespec times[2] = {{1700000000, 5}, {1700000000, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "a.png").c_str(), times, 0), 0);
    const OwnPictures::Entry a = OwnPictures::List(root).entries[1];
    EXPECT_EQ(a.size, 10u);
    EXPECT_EQ(a.modified, 1700000000123456789LL);

    // The folder itself may be a link, and the links inside still count by where they lead.
    ASSERT_EQ(::symlink(root.c_str(), (outside / "pictures-link").c_str()), 0);
    EXPECT_EQ(Relative(OwnPictures::List(outside / "pictures-link"), outside / "pictures-link"), expected);
    // A folder that is not there, or a file in its place: nothing.
    EXPECT_TRUE(OwnPictures::List(dir / "missing").entries.empty());
    EXPECT_TRUE(OwnPictures::List(dir / "a.png").entries.empty());
}

TEST(OwnPictures, AHugeFolderIsListedQuicklyAndCapped) {
    TempDir dir;
    for (int i = 0; i < 5000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "photo%04d.jpg", 4999 - i);
        WriteFile(dir / name, "");
    }
    const auto start = std::chrono::steady_clock::now();
    const OwnPictures::Listing l = OwnPictures::List(dir.path());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(l.capped);
    ASSERT_EQ(l.entries.size(), static_cast<std::size_t>(OwnPictures::kMaxPictures));
    // The same first thousand by name whatever order the disk gives.
    EXPECT_EQ(l.entries.front().path, dir / "photo0000.jpg");
    EXPECT_EQ(l.entries.back().path, dir / "photo0999.jpg");
}

}  // namespace
