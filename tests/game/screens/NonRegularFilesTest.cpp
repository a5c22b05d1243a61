// Something else in the place of a file the game reads: a named pipe, a link to another file, a
// folder, a 100 MB file or a file that cannot be read. Each loader refuses it as it refuses a
// damaged file, and the whole game still reaches its menu at once, with every player file or
// every file of the working folder replaced.
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/Leaderboard.h"
#include "game/data/PlayerStore.h"
#include "game/data/PictureList.h"
#include "game/data/ProgressFile.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/Book.h"
#include "game/screens/play/QuestionWindow.h"
#include "GameRun.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/Files.h"
#include "engine/core/PackReader.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/BitmapFont.h"
#include "engine/platform/ImageCodec.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using screens::GameRun;
using testsupport::FifoGuard;
using testsupport::PutSpecial;
using testsupport::Special;
using testsupport::SpecialName;

// The kind of thing at `path`, links not followed: what a refusal must leave as it found it.
mode_t KindAt(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

std::vector<std::string> FifosAmong(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    for (const std::string& p : paths)
        if (KindAt(p) == S_IFIFO) out.push_back(p);
    return out;
}

// How soon the menu must come. The sanitizers slow every step several times over; the five
// seconds are the game's as built for players.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::chrono::seconds kStartUp{15};
#else
constexpr std::chrono::seconds kStartUp{5};
#endif

const char* Slug(Special kind) {
    switch (kind) {
        case Special::Fifo: return "NamedPipe";
        case Special::LinkToZero: return "LinkToDevZero";
        case Special::LinkToOwnFolder: return "LinkToOwnFolder";
        case Special::Folder: return "Folder";
        case Special::Huge: return "HundredMegabytes";
        case Special::Unreadable: return "Unreadable";
    }
    return "Unknown";
}

// The game writes where these stand: a link leads to a folder of the test's own, never to a device,
// so nothing that followed it could write into one.
constexpr Special kInGame[] = {Special::Fifo, Special::LinkToOwnFolder, Special::Folder, Special::Huge,
                               Special::Unreadable};

// Whether the folder a link of `kind` leads to is still there and empty.
::testing::AssertionResult LinkTargetKept(const std::string& path, Special kind) {
    if (kind != Special::LinkToOwnFolder || (std::filesystem::is_directory(testsupport::LinkTarget(path)) &&
                                             std::filesystem::is_empty(testsupport::LinkTarget(path))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "written through the link at " << path;
}

// One guard a named pipe, so a reader that blocks fails the test instead of hanging the suite.
struct Guards {
    explicit Guards(const std::vector<std::string>& paths) {
        for (const std::string& p : FifosAmong(paths)) all.push_back(std::make_unique<FifoGuard>(p, 8.0));
    }
    bool AnyReleased() const {
        for (const auto& g : all)
            if (g->Released()) return true;
        return false;
    }
    std::vector<std::unique_ptr<FifoGuard>> all;
};

class SpecialFiles : public ::testing::Test {
protected:
    void TearDown() override { ResetConfigToDefaults(); }
    std::string GameDir() { return game->GameDataFolder(); }

    testsupport::DiagCapture quiet;
    testsupport::HeadlessGame game;
};

// Each loader of a file of the player or of the working folder, against each kind of thing in
// its place: the same answer as for a damaged file, at once, and the thing left where it was.
TEST_F(SpecialFiles, EachLoaderRefusesWhatIsNoFileOfItsKind) {
    testsupport::TempDir work;
    const std::string anna = GameDir() + "Anna/";
    struct Row {
        const char* what;
        std::string path;
        std::function<void()> check;  // runs with the thing in place
    };
    const std::vector<Row> rows = {
        {"LC.pzl", GameDir() + "LC.pzl",
         [] {
             jigsaw::PlayerStore p;
             EXPECT_EQ(p.GetPlayerName(), "Игрок") << "the default player takes over";
             EXPECT_FALSE(p.FirstStart());
         }},
        {"the current player's set.bin", anna + "set.bin",
         [&] {
             testsupport::WriteFile(GameDir() + "LC.pzl", "Anna");
             jigsaw::PlayerStore p;
             EXPECT_EQ(p.GetPlayerName(), "Anna");
             EXPECT_EQ(p.GetSettings()->totalScore, 0u) << "the defaults are used";
             EXPECT_FALSE(p.SaveSettings()) << "and the file is kept, never written over";
         }},
        {"another player's set.bin", GameDir() + "Bob/set.bin",
         [] {
             jigsaw::PlayerStore p;
             EXPECT_EQ(p.TotalPointsOf("Bob"), std::nullopt);
             EXPECT_EQ(jigsaw::LeaderboardEntries(p).size(), 2u) << "Bob is left out, Игрок and Anna are listed";
         }},
        {"a saved puzzle", anna + "1.pzl",
         [&] {
             jigsaw::Board board;
             EXPECT_FALSE(board.LoadPuzzleState((anna + "1.pzl").c_str(), nullptr, 786432));
         }},
        {"the progress file", anna + "Progress.xml",
         [&] {
             EXPECT_TRUE(jigsaw::ReadProgress(anna + "Progress.xml").empty());
             jigsaw::ProgressEntry e;
             e.face = "a.jpg";
             EXPECT_FALSE(jigsaw::AppendProgress(anna + "Progress.xml", e)) << "refused and left alone";
         }},
        {"strings.xml", work / "strings.xml",
         [&] {
             LoadConfig(work.path().c_str());
             EXPECT_STREQ(Texts().saveFailed, "Не удалось сохранить пазл.\nОн остаётся на столе.");
             EXPECT_EQ(Texts().categoryTitles.size(), 5u);
         }},
        {"config.xml", work / "config.xml",
         [&] {
             LoadConfig(work.path().c_str());
             EXPECT_EQ(Tuning().maxSaves, 150);
         }},
        {"resource.xml", work / "resource.xml",
         [&] {
             LoadConfig(work.path().c_str());
             EXPECT_STREQ(Resources().smallPicturesPack, "DATA/low");
         }},
        {"pzls.xml", work / "pzls.xml",
         [&] { EXPECT_TRUE(jigsaw::ReadPictureList((work / "pzls.xml").c_str()).empty()); }},
        {"a font description", work / "Font_big.fnt",
         [&] {
             engine::BitmapFont font(testsupport::PlainFiles(), (work / "Font_big.fnt").c_str());
             EXPECT_EQ(font.size, 0) << "no font";
         }},
        {"a picture", work / "logo1.png",
         [&] {
             int w = 0, h = 0;
             std::vector<std::uint32_t> px;
             EXPECT_FALSE(engine::DecodeImageFile((work / "logo1.png").c_str(), w, h, px, nullptr));
         }},
        {"a pack", work / "menu", [&] { EXPECT_FALSE(engine::PackReader(work / "menu", "qelm7").IsOpen()); }},
        {"a sound", work / "sound.ogg",
         [&] {
             engine::SoundSystem ss;
             std::unique_ptr<engine::Sound> s(ss.LoadSound((work / "sound.ogg").c_str()));
             EXPECT_FALSE(s && s->Loaded());
         }},
    };
    for (const Row& row : rows) {
        for (const Special kind : kInGame) {
            SCOPED_TRACE(std::string(row.what) + " is " + SpecialName(kind));
            // Игрок and Anna are players, Bob has a folder and Anna a record.
            testsupport::RemoveInsideTemp(GameDir());
            fs::create_directories(GameDir() + "Игрок");
            fs::create_directories(anna);
            fs::create_directories(GameDir() + "Bob");
            testsupport::WriteFile(GameDir() + "LC.pzl", "Игрок");
            ASSERT_TRUE(jigsaw::SavePlayerRecord((anna + "set.bin").c_str(), jigsaw::NewPlayerRecord(0, false)));
            PutSpecial(row.path, kind, "<a/>");
            const mode_t before = KindAt(row.path);
            FifoGuard guard(row.path, 5.0);
            testsupport::PermissionBitsCount bits;
            if (kind == Special::Unreadable && !bits.Counts()) continue;
            const auto start = std::chrono::steady_clock::now();
            row.check();
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
            EXPECT_FALSE(guard.Released()) << "a read waited on the pipe";
            // LC.pzl is written anew like a damaged one (over anything but a folder).
            if (std::string(row.what) != "LC.pzl") {
                EXPECT_EQ(KindAt(row.path), before) << "left where it was";
            }
            EXPECT_TRUE(LinkTargetKept(row.path, kind));
        }
    }
}

// The whole game with every player file replaced: LC.pzl, game.xml, and the default player's
// set.bin, save and progress file, and another player's set.bin. It reaches the menu within five
// seconds as the default player, lists no save, and opens the leaderboard and the scores.
class SpecialFilesInGame : public ::testing::TestWithParam<Special> {};

TEST_P(SpecialFilesInGame, EveryPlayerFileReplacedTheMenuComesAtOnce) {
    const Special kind = GetParam();
    screens::LinkedWorkFolder folder(false);
    GameRun run(1024, 768, folder.path());
    const std::string game = run.GameFolder(), player = game + "Игрок/";
    fs::create_directories(game + "Anna");
    const std::vector<std::string> files = {game + "LC.pzl",  game + "game.xml",       player + "set.bin",
                                            player + "1.pzl", player + "Progress.xml", game + "Anna/set.bin"};
    for (const std::string& f : files) PutSpecial(f, kind, "<a/>");
    const mode_t setBin = KindAt(player + "set.bin");
    Guards guards(files);
    testsupport::PermissionBitsCount bits;
    if (kind == Special::Unreadable && !bits.Counts())
        GTEST_SKIP() << "root that cannot set its power aside reads anything";

    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration toMenu{};
    run.onUpdate = [&] {
        if (run.frames == 1) toMenu = std::chrono::steady_clock::now() - start;
    };
    run.Wait(3);
    run.Then([&] {
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu);
        EXPECT_EQ(puzzle->profile->GetPlayerName(), "Игрок");
        EXPECT_EQ(puzzle->profile->GetSettings()->totalScore, 0u);
        EXPECT_FALSE(puzzle->hasSaves) << "the save is not listed";
    });
    run.Click([] {
        return engine::Point(static_cast<int>(puzzle->topButton->pos.x), static_cast<int>(puzzle->topButton->pos.y));
    });
    run.Then(
        [] { EXPECT_NE(puzzle->windows.Find(jigsaw::WindowKind::Leaderboard), nullptr) << "the leaderboard opens"; });
    run.Key(SDLK_RETURN);
    run.Then([] {
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::Leaderboard), nullptr);
        if (puzzle->scoreButton->active) puzzle->ToggleScores();
    });
    run.Shot(std::string("special-player-files_") + Slug(kind));
    run.Then([] {
        if (puzzle->windows.Find(jigsaw::WindowKind::Scores)) puzzle->ToggleScores();
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size()) << "the script did not finish in " << run.frames << " frames";
    EXPECT_LT(toMenu, kStartUp);
    EXPECT_FALSE(guards.AnyReleased()) << "a read waited on a pipe";
    EXPECT_EQ(KindAt(player + "set.bin"), setBin) << "the player's set.bin is kept as it was";
    for (const std::string& f : files) EXPECT_TRUE(LinkTargetKept(f, kind));
}

// The whole game with every file of its working folder replaced, the tables, the picture list,
// the fonts, the pictures and each pack: nothing is shown, but the menu comes and answers.
TEST_P(SpecialFilesInGame, EveryWorkingFolderFileReplacedTheMenuComesAtOnce) {
    const Special kind = GetParam();
    screens::LinkedWorkFolder folder(true);
    std::vector<std::string> files;
    for (const std::string& e : folder.Entries()) {
        files.push_back(folder / e);
        PutSpecial(files.back(), kind, "<a/>");
    }
    // The tables are read as the game object is made: everything is in place and guarded before.
    Guards guards(files);
    testsupport::PermissionBitsCount bits;
    if (kind == Special::Unreadable && !bits.Counts())
        GTEST_SKIP() << "root that cannot set its power aside reads anything";
    GameRun run(1024, 768, folder.path());

    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration toMenu{};
    run.onUpdate = [&] {
        if (run.frames == 1) toMenu = std::chrono::steady_clock::now() - start;
    };
    run.Wait(3);
    run.Then([] {
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu);
        EXPECT_EQ(jigsaw::categoryCount, 0);
        EXPECT_STREQ(Texts().saveFailed, "Не удалось сохранить пазл.\nОн остаётся на столе.") << "built-in texts";
    });
    run.Shot(std::string("special-working-folder_") + Slug(kind));
    run.Key(SDLK_RETURN);  // nothing to start
    run.Key(SDLK_ESCAPE);
    run.Then([] { EXPECT_NE(puzzle->windows.Find(jigsaw::WindowKind::QuitQuestion), nullptr); });
    run.Key(SDLK_RETURN);
    run.Wait(50);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_LT(run.current, run.steps.size()) << "the quit question ended the game";
    EXPECT_LT(toMenu, kStartUp);
    EXPECT_FALSE(guards.AnyReleased()) << "a read waited on a pipe";
    if (kind == Special::Folder) {
        for (const std::string& f : files) EXPECT_EQ(KindAt(f), static_cast<mode_t>(S_IFDIR)) << f;
    }
    for (const std::string& f : files) EXPECT_TRUE(LinkTargetKept(f, kind));
}

INSTANTIATE_TEST_SUITE_P(Screens, SpecialFilesInGame, ::testing::ValuesIn(kInGame),
                         [](const auto& info) { return std::string(Slug(info.param)); });

}  // namespace
