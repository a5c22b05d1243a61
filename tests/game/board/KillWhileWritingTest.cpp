// The player's files survive the game being killed at any moment while it writes them: a child
// process writes through the game's own functions in a loop, the test kills it with SIGKILL after
// a random delay and finds the old or the new file, byte for byte, never a damaged one. A
// temporary file left behind by the kill is never taken for the real one by the game's readers.
#include "BoardFixture.h"

#include "game/data/PlayerStore.h"
#include "game/data/ProgressFile.h"
#include "engine/core/Files.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <thread>

namespace boardtest {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

constexpr int kKillsPerFile = 50;

// What the kills found, over all of them.
struct Tally {
    int old = 0, fresh = 0, midWrite = 0;
};

// Runs `write(0)`, `write(1)`, ... in a child process until it is killed, `delay` after the child
// said it was about to begin. The child never returns into the test.
void KillDuringWrites(const std::function<void(unsigned)>& write, std::chrono::microseconds delay) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(ready[0]);
        const char go = 1;
        if (::write(ready[1], &go, 1) != 1) _exit(2);
        for (unsigned i = 0;; ++i) write(i);
    }
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(delay);
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A child that ended by itself did not write at all (a failed write ends it with status 3).
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
}

// The names in `dir` other than `keep`; each must be a temporary file of `file`, and is removed
// so the next kill is judged on its own. True when there was one.
bool SweepTemporaries(const std::string& dir, const std::set<std::string>& keep, const std::string& file) {
    bool found = false;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (keep.count(name)) continue;
        EXPECT_EQ(name.rfind(file + ".tmp", 0), 0u) << "unexpected " << name << " in " << dir;
        testsupport::RemoveInsideTemp(e.path());
        found = true;
    }
    return found;
}

// How long one write takes here, in microseconds: the kills are spread over a few of them, so
// they land before, inside and after writes on a fast disk and on a slow one alike.
int SpanFor(const std::function<void()>& write) {
    const auto started = std::chrono::steady_clock::now();
    write();
    const auto took = std::chrono::steady_clock::now() - started;
    return std::max(2000, 3 * static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
}

std::chrono::microseconds RandomDelay(std::mt19937& rng, int mostUs) {
    std::uniform_int_distribution<int> us(0, mostUs);
    return std::chrono::microseconds(us(rng));
}

// Judges one kill: the file is one of the two contents. Counts into the tally.
void Judge(const std::string& path, const std::string& old, const std::string& fresh, Tally& t) {
    const std::string now = ReadFile(path);
    if (now == old) ++t.old;
    else if (now == fresh) ++t.fresh;
    else
        ADD_FAILURE() << path << " is damaged: " << now.size() << " bytes, neither the old " << old.size()
                      << " nor the new " << fresh.size();
}

class KillWhileWriting : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        gameDir = Game().GameDataFolder();
    }
    void TearDown() override {
        // Every file saw kills before, inside and after its writes.
        EXPECT_GT(tally.old, 0);
        EXPECT_GT(tally.fresh, 0);
        EXPECT_GT(tally.midWrite, 0) << "no kill landed inside a write";
        std::printf("kills: %d found the old file, %d the new one; %d came inside a write\n", tally.old, tally.fresh,
                    tally.midWrite);
        BoardFixture::TearDown();
    }

    testsupport::DiagCapture quiet;
    std::mt19937 rng{20240611u};
    std::string gameDir;
    Tally tally;
};

TEST_F(KillWhileWriting, TheStateFileIsTheOldOrTheNewOne) {
    MakePuzzle(6, 5, 40);
    board->Stats().joins = 1;  // one join: the board can be resumed
    const std::string dir = gameDir + "state";
    fs::create_directories(dir);
    board->SaveFile().SetName(dir + "/1.pzl");
    auto save = [&](unsigned i) {
        board->Stats().score = i % 2 ? 1111 : 2222;
        if (!board->SavePuzzleState(dir.c_str(), 786432)) _exit(3);
    };
    save(1);
    const std::string old = ReadFile(board->SaveFile().Name());
    const int span = SpanFor([&] { save(0); });
    const std::string fresh = ReadFile(board->SaveFile().Name());
    ASSERT_NE(old, fresh);

    for (int k = 0; k < kKillsPerFile; ++k) {
        KillDuringWrites(save, RandomDelay(rng, span));
        Judge(board->SaveFile().Name(), old, fresh, tally);
        // The save panel lists by this pattern: a temporary file is no save.
        EXPECT_EQ(engine::ListFolder(dir, "*.pzl"), std::vector<std::string>{"1.pzl"})
            << "only the save itself is listed";
        tally.midWrite += SweepTemporaries(dir, {"1.pzl"}, "1.pzl");
    }
}

TEST_F(KillWhileWriting, TheSettingsRecordIsTheOldOrTheNewOne) {
    jigsaw::PlayerStore profile;
    ASSERT_TRUE(profile.SaveSettings());
    const std::string dir = profile.GetPlayerDir(), setBin = dir + "set.bin", gameXml = gameDir + "game.xml";
    auto save = [&](unsigned i) {
        profile.GetSettings()->totalScore = i % 2 ? 70000 : 3;
        profile.GetSettings()->musicVolume = i % 2 ? 0.9f : 0.1f;
        if (!profile.SaveSettings()) _exit(3);
    };
    save(1);
    const std::string old = ReadFile(setBin), config = ReadFile(gameXml);
    const int span = SpanFor([&] { save(0); });
    const std::string fresh = ReadFile(setBin);
    ASSERT_NE(old, fresh);
    const std::set<std::string> gameFiles = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(gameDir)) names.insert(e.path().filename().string());
        return names;
    }();

    for (int k = 0; k < kKillsPerFile; ++k) {
        KillDuringWrites(save, RandomDelay(rng, span));
        Judge(setBin, old, fresh, tally);
        EXPECT_EQ(ReadFile(gameXml), config) << "game.xml is written on every save too";
        jigsaw::PlayerStore again;
        const std::uint32_t score = again.GetSettings()->totalScore;
        EXPECT_TRUE(score == 70000 || score == 3) << score;
        tally.midWrite += SweepTemporaries(dir, {"set.bin"}, "set.bin");
        SweepTemporaries(gameDir, gameFiles, "game.xml");
    }
}

TEST_F(KillWhileWriting, TheCurrentPlayerFileIsTheOldOrTheNewOne) {
    jigsaw::PlayerStore profile;
    ASSERT_TRUE(profile.SelectPlayer("Anna"));
    ASSERT_TRUE(profile.SelectPlayer("Борис"));  // both now have their folder and set.bin
    const std::string lc = gameDir + "LC.pzl";
    auto select = [&](unsigned i) {
        if (!profile.SelectPlayer(i % 2 ? "Борис" : "Anna")) _exit(3);
    };
    std::set<std::string> gameFiles;
    for (const auto& e : fs::directory_iterator(gameDir)) gameFiles.insert(e.path().filename().string());
    const std::vector<std::string> players = profile.GetNames();
    const int span = SpanFor([&] { select(1); });

    for (int k = 0; k < kKillsPerFile; ++k) {
        KillDuringWrites(select, RandomDelay(rng, span));
        Judge(lc, "Борис", "Anna", tally);
        jigsaw::PlayerStore again;
        EXPECT_TRUE(again.GetPlayerName() == "Anna" || again.GetPlayerName() == "Борис") << again.GetPlayerName();
        EXPECT_FALSE(again.FirstStart());
        EXPECT_EQ(again.GetNames(), players) << "a temporary file is no player";
        tally.midWrite += SweepTemporaries(gameDir, gameFiles, "LC.pzl");
        // Every kill starts from Борис, as the first write in the child is Anna.
        ASSERT_TRUE(profile.SelectPlayer("Борис"));
    }
}

TEST_F(KillWhileWriting, TheProgressFileHasTheEntryOrNot) {
    // The file only grows, so each child appends once to the same starting file; a long file
    // makes the write long enough to be caught in the middle.
    jigsaw::PlayerStore profile;
    const std::string path = jigsaw::ProgressFilePath(profile.GetPlayerDir());
    std::string text = "<?xml version=\"1.0\"?>\n<root>\n";
    for (int i = 0; i < 2000; ++i)
        text += "\t<element face=\"море.jpg\" score=\"640\" count=\"48\" rotata=\"true\" time=\"312.5\" />\n";
    text += "</root>\n";
    testsupport::WriteFile(path, text);
    const std::string old = ReadFile(path);
    const int span = SpanFor([&] { ASSERT_TRUE(jigsaw::AppendProgress(path, {"лес.jpg", 9, 4, false, 1.0})); });
    const std::string fresh = ReadFile(path);
    auto append = [&](unsigned i) {
        if (i == 0 && !jigsaw::AppendProgress(path, {"лес.jpg", 9, 4, false, 1.0})) _exit(3);
        if (i > 0) pause();  // one append, then wait for the kill
    };
    const std::string dir = profile.GetPlayerDir();
    const std::string name = fs::path(path).filename().string();

    for (int k = 0; k < kKillsPerFile; ++k) {
        testsupport::WriteFile(path, old);
        KillDuringWrites(append, RandomDelay(rng, span));
        Judge(path, old, fresh, tally);
        const std::size_t entries = jigsaw::ReadProgress(path).size();
        EXPECT_TRUE(entries == 2000 || entries == 2001) << entries;
        tally.midWrite += SweepTemporaries(dir, {name, "set.bin"}, name);
    }
}

}  // namespace
}  // namespace boardtest
