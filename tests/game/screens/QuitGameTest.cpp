// Closing the window and TERM end the game from anywhere, a message waiting for its OK included
// (in the game's own window, or the system's box of the start-up failures), and the puzzle in
// play is kept on the way out.
#include "game/board/Board.h"
#include "game/board/KeptPuzzle.h"
#include "game/data/PlayerStore.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "GameRun.h"
#include "PlayScript.h"
#include "engine/platform/Display.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using screens::Board;
using screens::GameRun;

bool PushClose() {
    GameRun::PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    return true;
}

// SDL turns TERM into a quit while its handler is in place; without it the signal would end the
// test program itself.
bool SendTerm() {
    struct sigaction term {};
    if (sigaction(SIGTERM, nullptr, &term) != 0 || term.sa_handler == SIG_DFL || term.sa_handler == SIG_IGN) {
        ADD_FAILURE() << "nothing catches TERM";
        return false;
    }
    return kill(getpid(), SIGTERM) == 0;
}

// A puzzle in play with a move made and nothing kept yet: the quit must write it.
void PlayAMove(GameRun& run, std::string& keptFile) {
    run.maxFrames = 3000;
    run.onWait = [&run] { run.now += 22; };
    run.Then([&keptFile] {
        puzzle->profile->GetSettings()->showTips = false;
        keptFile = jigsaw::KeptPuzzle::FileIn(puzzle->profile->GetPlayerDir());
    });
    run.Wait(3);
    screens::StartTile(run, 4);
    screens::WaitForFlyIn(run);
    screens::Drag(
        run,
        [] {
            engine::Point at{};
            EXPECT_TRUE(screens::FreePoint(Board()->grid[0], &at));
            return at;
        },
        [] { return screens::EmptyTable(); });
    run.Wait(40);
    run.Then([&keptFile] { EXPECT_FALSE(fs::exists(keptFile)) << "nothing kept before the quit"; });
}

struct Quit {
    const char* name;
    bool (*quit)();
};
constexpr Quit kQuits[] = {{"the close button", PushClose}, {"TERM", SendTerm}};

TEST(QuitGame, CloseAndTermEndTheGameWhileTheSystemMessageBoxWaitsAndThePuzzleIsKept) {
    for (const Quit& c : kQuits) {
        SCOPED_TRACE(c.name);
        // A player who does not click OK: the box answers only once the case is over, or on its own
        // after ten seconds, which is the fault (the game waited for it).
        auto answer = std::make_shared<std::promise<void>>();
        std::shared_future<void> answered = answer->get_future().share();
        auto opened = std::make_shared<std::atomic<bool>>(false);
        auto answeredAlone = std::make_shared<std::atomic<bool>>(false);
        const engine::MessageBoxRunner old = engine::SetMessageBoxRunner(
            [answered, opened, answeredAlone, quit = c.quit](const std::string&, const std::string&) {
                opened->store(true);
                if (quit() && answered.wait_for(std::chrono::seconds(10)) == std::future_status::timeout)
                    answeredAlone->store(true);
            });
        std::string keptFile;
        {
            GameRun run(1024, 768);
            PlayAMove(run, keptFile);
            run.Then([] { engine::ShowMessageBox("a message waiting for its OK", "Test"); });
            run.Wait(20);  // never reached: the quit ends the loop
            EXPECT_EQ(run.Run(), 0);
            EXPECT_TRUE(opened->load()) << "the box was shown";
            EXPECT_FALSE(answeredAlone->load()) << "the game waited for the box's OK";
            EXPECT_EQ(run.current, run.steps.size() - 1) << "the quit ended the loop";
            EXPECT_TRUE(fs::is_regular_file(keptFile)) << "the puzzle in play was kept";
        }
        answer->set_value();
        engine::SetMessageBoxRunner(old);
    }
}

TEST(QuitGame, CloseAndTermEndTheGameWhileTheGamesMessageWindowWaitsAndThePuzzleIsKept) {
    for (const Quit& c : kQuits) {
        SCOPED_TRACE(c.name);
        std::string keptFile;
        GameRun run(1024, 768);
        PlayAMove(run, keptFile);
        run.Then([] { jigsaw::ShowMessage("a message waiting for its OK"); });
        run.Do([] { return puzzle->messages.Shown() != nullptr; });
        run.Then([quit = c.quit] { EXPECT_TRUE(quit()); });
        run.Wait(20);  // never reached: the quit ends the loop
        EXPECT_EQ(run.Run(), 0);
        EXPECT_EQ(run.current, run.steps.size() - 1) << "the quit ended the loop, the message still open";
        EXPECT_TRUE(fs::is_regular_file(keptFile)) << "the puzzle in play was kept";
    }
}

}  // namespace
