// The puzzle in play kept as it goes: when it is written (30 s after a change, at once when asked,
// never without a change), what a failed write does, and that a game killed at any moment leaves
// a kept file that is whole and at most half a minute of play old.
#include "BoardFixture.h"

#include "game/board/KeptPuzzle.h"
#include "game/board/TrayFile.h"
#include "engine/core/Clock.h"
#include "engine/core/XmlFile.h"
#include "engine/core/Files.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace boardtest {
namespace {

namespace fs = std::filesystem;

class KeptPuzzleFile : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        engine::SetClock([this] { return now; });
        dir = folder.path() + "/";
        MakePuzzle(4, 3, 40);
        board->Stats().fragmentsLeft = 12;  // twelve loose pieces: in play
    }
    void TearDown() override {
        engine::SetClock({});
        BoardFixture::TearDown();
    }
    std::string Kept() const { return jigsaw::KeptPuzzle::FileIn(dir); }
    // The x of piece 0 in the kept file; -1 when there is no file.
    float KeptX() const {
        pugi::xml_document doc;
        if (!engine::LoadXmlFile(doc, Kept().c_str())) return -1.0f;
        return doc.child("Save").child("Piece").attribute("posx").as_float();
    }
    void Tick(jigsaw::KeptPuzzle& k) {
        k.Tick(*board, dir, 786432);
        k.Finish();
    }

    testsupport::DiagCapture quiet;
    testsupport::TempDir folder;
    std::string dir;
    std::uint32_t now = 1000;
};

TEST_F(KeptPuzzleFile, WrittenThirtySecondsAfterAChangeAndNeverWithoutOne) {
    jigsaw::KeptPuzzle k;
    k.Begin();
    Tick(k);  // the puzzle as it starts is no change
    EXPECT_FALSE(fs::exists(Kept()));

    now += 40000;
    Tick(k);
    EXPECT_FALSE(fs::exists(Kept())) << "nothing moved";

    Place(GridPiece(0, 0), 321, 200);
    now += 29999;
    Tick(k);
    EXPECT_FALSE(fs::exists(Kept())) << "not yet half a minute";
    now += 1;
    Tick(k);
    EXPECT_FLOAT_EQ(KeptX(), 321.0f);
    EXPECT_FALSE(fs::exists(dir + "1.pzl")) << "a kept puzzle is no numbered save";

    // The clock alone is no change: the file stays as written.
    const std::string written = testsupport::ReadFile(Kept());
    board->Stats().sinceLastJoin += 55.0f;
    now += 60000;
    Tick(k);
    EXPECT_EQ(testsupport::ReadFile(Kept()), written);

    // Asked at once (focus lost, closing): written without waiting, and only when changed.
    Place(GridPiece(0, 0), 400, 200);
    k.KeepNow(*board, dir, 786432);
    k.Finish();
    EXPECT_FLOAT_EQ(KeptX(), 400.0f);

    k.Forget(dir);
    k.Finish();
    EXPECT_FALSE(fs::exists(Kept()));
}

TEST_F(KeptPuzzleFile, NothingIsKeptOfABoardNotInPlay) {
    jigsaw::KeptPuzzle k;
    struct Case {
        const char* what;
        int state;
        jigsaw::GlowRun winRun;
        int fragments;
    } cases[] = {
        {"still being cut", 3, jigsaw::GlowRun::NotStarted, 12},
        {"completing", 4, jigsaw::GlowRun::Running, 1},
        {"one fragment left", 4, jigsaw::GlowRun::NotStarted, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board->state = static_cast<jigsaw::BoardPhase>(c.state);
        board->winRun = c.winRun;
        board->Stats().fragmentsLeft = c.fragments;
        k.Begin();
        k.KeepNow(*board, dir, 786432);
        now += 31000;
        Place(GridPiece(0, 0), 500, 100);
        Tick(k);
        EXPECT_FALSE(fs::exists(Kept()));
    }
}

TEST_F(KeptPuzzleFile, AFailedWriteIsTriedAgainAndToldOnceWhenItKeepsFailing) {
    jigsaw::KeptPuzzle k;
    k.Begin();
    Tick(k);
    const std::string missing = dir + "gone/";  // no such folder: every write fails
    int notices = 0;
    for (int i = 0; i < 4; ++i) {
        Place(GridPiece(0, 0), 100.0f + i, 100);
        now += 30000;
        k.Tick(*board, missing, 786432);
        k.Finish();
        notices += k.TakeFailureNotice() ? 1 : 0;
    }
    EXPECT_EQ(notices, 1) << "told once, not at every failure";
    EXPECT_TRUE(quiet.Contains("could not be kept"));
    // The folder is back: the next chance writes, with nothing moved since the last failure.
    now += 30000;
    Tick(k);
    EXPECT_FLOAT_EQ(KeptX(), 103.0f);
}

// Kills the game at random moments while it plays and keeps: piece 0's x counts the seconds of
// play, one a step. After each kill the file is whole and at most 30 s of play behind.
TEST_F(KeptPuzzleFile, AKillAtAnyMomentLeavesAWholeFileAtMostHalfAMinuteOld) {
    constexpr int kKills = 100;
    constexpr auto kStep = std::chrono::milliseconds(10);  // one second of play
    // A write caught in flight by the kill may leave the one before it: its seconds are allowed.
    constexpr int kSlackSeconds = 5;
    auto* played = static_cast<std::atomic<int>*>(
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(played, MAP_FAILED);
    std::mt19937 rng(20261213u);
    std::uniform_int_distribution<int> lifeMs(0, 900);
    int oldest = 0, found = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        testsupport::RemoveInsideTemp(Kept());
        played->store(-1);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            jigsaw::KeptPuzzle k;
            k.Begin();
            for (int second = 0;; ++second) {
                Place(GridPiece(0, 0), static_cast<float>(second), 100);
                now += 1000;
                k.Tick(*board, dir, 786432);
                played->store(second);
                std::this_thread::sleep_for(kStep);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(lifeMs(rng)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        const int last = played->load();
        if (!fs::exists(Kept())) {
            EXPECT_LE(last, 31 + kSlackSeconds) << "nothing kept after " << last << " s of play";
            continue;
        }
        ++found;
        pugi::xml_document doc;
        ASSERT_TRUE(engine::LoadXmlFile(doc, Kept().c_str())) << "a damaged kept file after kill " << kill;
        int pieces = 0;
        for (pugi::xml_node n = doc.child("Save").child("Piece"); n; n = n.next_sibling("Piece")) ++pieces;
        EXPECT_EQ(pieces, 12);
        const int keptSecond = doc.child("Save").child("Piece").attribute("posx").as_int();
        oldest = std::max(oldest, last - keptSecond);
        EXPECT_LE(last - keptSecond, 30 + kSlackSeconds) << "kill " << kill;
    }
    munmap(played, sizeof(std::atomic<int>));
    EXPECT_GT(found, 0) << "no kill came after a write";
    std::printf("kills: %d of %d found a kept file; the oldest was %d s of play behind\n", found, kKills, oldest);
}

TEST_F(KeptPuzzleFile, TraysChangedAloneAreKeptAndComeBackAfterAKill) {
    using Dock = jigsaw::TrayPlace::Dock;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        jigsaw::KeptPuzzle k;
        k.Begin();
        Tick(k);  // the puzzle as it starts
        // Only the trays change: named, docked, sized, folded, zoomed, filled.
        jigsaw::Trays& trays = board->PieceTrays();
        const Dock docks[] = {Dock::Left, Dock::Right, Dock::Top, Dock::Bottom, Dock::Floating};
        for (const Dock dock : docks) {
            const int t = trays.Make(dock == Dock::Left ? "Небо" : "Edges");
            trays[t].place = {dock, 0.125f, 0.25f, 0.3125f, 0.375f};
            trays[t].folded = dock == Dock::Bottom;
            trays[t].zoom = 0.5f + 0.5f * static_cast<float>(t);
            trays[t].pieces.clear();
            trays.Put(t, std::vector<int>{2 * t, 2 * t + 1});
        }
        k.KeepNow(*board, dir, 786432);
        k.Finish();
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    pugi::xml_document doc;
    ASSERT_TRUE(engine::LoadXmlFile(doc, Kept().c_str()));
    jigsaw::Trays back;
    std::string why;
    ASSERT_TRUE(jigsaw::ReadTrays(doc.child("Save"), 12, back, why)) << why;
    ASSERT_EQ(back.Count(), 5);
    const Dock docks[] = {Dock::Left, Dock::Right, Dock::Top, Dock::Bottom, Dock::Floating};
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(back[t].name, t == 0 ? "Небо" : "Edges") << t;
        EXPECT_EQ(back[t].place, (jigsaw::TrayPlace{docks[t], 0.125f, 0.25f, 0.3125f, 0.375f})) << t;
        EXPECT_EQ(back[t].folded, t == 3) << t;
        EXPECT_EQ(back[t].zoom, 0.5f + 0.5f * static_cast<float>(t)) << t;
        EXPECT_EQ(back[t].pieces, (std::vector<int>{2 * t, 2 * t + 1})) << t;
    }
}

}  // namespace
}  // namespace boardtest
