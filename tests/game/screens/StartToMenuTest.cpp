// The game from start-up to the main menu, run from the built working folder by the real loop:
// the loading phase, the hand-over, the book and its galleries, the quit question.
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/menu/Book.h"
#include "game/screens/play/QuestionWindow.h"
#include "GameRun.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/GameCursor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>

namespace {

using screens::GameRun;

engine::Point At(const engine::Sprite* s) { return {static_cast<int>(s->pos.x), static_cast<int>(s->pos.y)}; }

// What the loading phase looked like from the main thread.
struct LoadingWatch {
    std::vector<int> percents;
    bool sawSplash = false, sawPicture = false;
    void Look(const jigsaw::LoadingScreen* loading) {
        std::lock_guard<std::recursive_mutex> lock(engine::cs);
        if (!loading) return;
        if (percents.empty() || percents.back() != loading->percent) percents.push_back(loading->percent);
        (loading->splashTime > 0.0f ? sawSplash : sawPicture) = true;
    }
};

bool AllSharedExist(GameRun& run) {
    const jigsaw::SharedAssets& a = run.Assets();
    for (const jigsaw::Sounds::Slot s : jigsaw::Sounds::All())
        if (!(a.sounds.*s)) return false;
    const jigsaw::Fonts& fonts = a.fonts;
    const jigsaw::Sprites& sprites = a.sprites;
    return fonts.loading && fonts.text && fonts.heading && fonts.points && sprites.tileShadow && sprites.whitePlate &&
           sprites.turnsMark && sprites.noTurnsMark && sprites.infoBack && sprites.veil && a.cursor &&
           a.music.menuTrack && a.music.tableTrack && puzzle && !run.Loading();
}

TEST(StartToMenu, LoadingRisesHandsOverAndTheMenuAnswersTheScript) {
    GameRun run(1024, 768);
    LoadingWatch watch;
    run.onWait = [&] { watch.Look(run.Loading()); };
    bool sharedAtHandOver = false;
    run.onUpdate = [&] {
        if (run.frames == 1) sharedAtHandOver = AllSharedExist(run);
    };
    auto tab = [](int n) { return [n] { return At(puzzle->book->tabs[static_cast<size_t>(n - 1)]); }; };

    run.Wait(3);  // the first frame applies the preferences
    run.Then([&] {
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu);
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::Settings), nullptr);  // the first frame opens no window
        EXPECT_EQ(puzzle->page, 1);
        EXPECT_EQ(jigsaw::categoryCount, 5);
    });
    for (int n = 2; n <= 5; ++n) {
        run.Click(tab(n));
        run.Then([n] {
            EXPECT_EQ(puzzle->page, n);
            EXPECT_EQ(puzzle->CurrentGroup(), puzzle->groups[static_cast<size_t>(n - 1)]);
        });
    }
    run.Click(tab(1));
    // Category 1 holds ten pictures: two pages.
    run.Then([] {
        const jigsaw::Gallery* g = puzzle->CurrentGroup();
        ASSERT_EQ(g->frames.size(), 10u);
        EXPECT_EQ(g->pageIndex, 0);  // "1/2"
        EXPECT_EQ(g->pageCount, 2);
        EXPECT_EQ(g->selected, 1);
    });
    run.Click([] { return At(puzzle->CurrentGroup()->nextButton); });
    run.Then([] {
        EXPECT_EQ(puzzle->CurrentGroup()->pageIndex, 1);  // "2/2"
        EXPECT_EQ(puzzle->CurrentGroup()->selected, 8);
    });
    run.Click([] { return At(puzzle->CurrentGroup()->prevButton); });
    run.Click([] { return At(puzzle->CurrentGroup()->frames[6]); });
    run.Wait(1);
    run.Then([&run] {
        const jigsaw::Gallery* g = puzzle->CurrentGroup();
        EXPECT_EQ(g->pageIndex, 0);
        EXPECT_EQ(g->selected, 6);
        // The shadow was drawn under the picture just selected.
        const engine::Sprite* shadow = run.Assets().sprites.tileShadow.get();
        EXPECT_FLOAT_EQ(shadow->pos.x, g->frames[6]->pos.x + 10.0f);
        EXPECT_FLOAT_EQ(shadow->pos.y, g->frames[6]->pos.y + 10.0f);
    });
    // Esc asks, Esc answers no; Esc asks again and Enter answers yes, which ends the loop.
    run.Key(SDLK_ESCAPE);
    run.Then([] { EXPECT_NE(puzzle->windows.Find(jigsaw::WindowKind::QuitQuestion), nullptr); });
    run.Click(tab(4));  // the question has all the input
    run.Then([] { EXPECT_EQ(puzzle->page, 1); });
    run.Key(SDLK_ESCAPE);
    run.Then([&run] {
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::QuitQuestion), nullptr);
        EXPECT_TRUE(run.game->Running());
    });
    run.Key(SDLK_ESCAPE);
    run.Key(SDLK_RETURN);
    run.Wait(100);  // not reached: the loop ends first

    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(sharedAtHandOver);
    EXPECT_LT(run.current, run.steps.size()) << "the quit question did not end the game";
    EXPECT_LT(run.frames, run.maxFrames);
    ASSERT_FALSE(watch.percents.empty());
    for (size_t i = 1; i < watch.percents.size(); ++i) EXPECT_GT(watch.percents[i], watch.percents[i - 1]);
    EXPECT_GE(watch.percents.back(), 99);  // 100 lasts only until the hand-over in the same lock
    EXPECT_TRUE(watch.sawSplash);
    EXPECT_TRUE(watch.sawPicture);
}

TEST(StartToMenu, AClickDuringTheFirstLogoShowsTheSecondAtOnce) {
    GameRun run(1024, 768);
    float before = 0.0f, after = 0.0f;
    int phase = 0;
    run.onWait = [&] {
        std::lock_guard<std::recursive_mutex> lock(engine::cs);
        const jigsaw::LoadingScreen* loading = run.Loading();
        if (!loading) return;
        if (phase == 0 && loading->splashTime > 3.0f && loading->splashTime < 3.8f) {
            before = loading->splashTime;
            GameRun::PushButton(SDL_BUTTON_LEFT, true, 500, 400);
            phase = 1;
        } else if (phase >= 1 && phase < 4) {
            ++phase;  // the press reaches the screen with the loop's next pump
        } else if (phase == 4) {
            after = loading->splashTime;
            GameRun::PushButton(SDL_BUTTON_LEFT, false, 500, 400);
            phase = 5;
        }
    };
    run.Wait(2);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(phase, 5);
    EXPECT_GT(before, 2.0f);
    EXPECT_LE(after, 2.0f);  // the second logo, a few frames after the click
    EXPECT_GT(after, before - 2.5f);
}

TEST(StartToMenu, AClickAndAKeyEachSkipALogoAndTheMenuComesWhenLoadingEnds) {
    GameRun run(1024, 768);
    // Each press comes once its logo has been seen for a moment, each release a few waits later.
    std::uint32_t firstShown = 0, secondShown = 0, splashOver = 0;
    int phase = 0, waits = 0;
    run.onWait = [&] {
        std::lock_guard<std::recursive_mutex> lock(engine::cs);
        const jigsaw::LoadingScreen* loading = run.Loading();
        if (!loading) return;
        const engine::Sprite* logo = loading->ShownLogo();
        if (logo == loading->firstLogo && firstShown == 0) firstShown = run.now;
        if (logo == loading->secondLogo && secondShown == 0) secondShown = run.now;
        if (loading->splashTime < 0.0f && splashOver == 0) splashOver = run.now;
        const bool seen = run.now - (logo == loading->firstLogo ? firstShown : secondShown) >= 300;
        if ((phase == 0 || phase == 2) && logo == (phase == 0 ? loading->firstLogo : loading->secondLogo) && seen) {
            if (phase == 0) GameRun::PushButton(SDL_BUTTON_LEFT, true, 500, 400);
            else GameRun::PushKey(SDLK_SPACE, true);
            ++phase;
            waits = 0;
        } else if ((phase == 1 || phase == 3) && ++waits == 3) {
            if (phase == 1) GameRun::PushButton(SDL_BUTTON_LEFT, false, 500, 400);
            else GameRun::PushKey(SDLK_SPACE, false);
            ++phase;
        }
    };
    run.Wait(3);  // the menu, three frames after the loading ended
    run.Then([&run] {
        ASSERT_NE(puzzle, nullptr);
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu);
        EXPECT_EQ(run.Loading(), nullptr);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(phase, 4);
    ASSERT_GT(firstShown, 0u);
    ASSERT_GT(secondShown, firstShown);
    ASSERT_GT(splashOver, secondShown);
    // Each logo went with its press, not after its two seconds.
    EXPECT_LT(secondShown - firstShown, 600u);
    EXPECT_LT(splashOver - secondShown, 600u);
    EXPECT_EQ(run.current, run.steps.size());
}

TEST(StartToMenu, AStillMenuIsNotSentAMovedMouseIsSentInPartAndAnExposedWindowWhole) {
    GameRun run(1024, 768);
    const engine::Point mouse{1000, 700};
    engine::FrameListDevice* dev = nullptr;
    int sent = 0, inPart = 0;
    auto mark = [&] {
        dev = run.game->GetGfx()->Device();
        sent = dev->FramesSent();
        inPart = dev->FramesSentInPart();
    };
    run.Then([&] { GameRun::PushMotion(mouse.x, mouse.y); });
    run.Wait(400);  // the sparks shown while the mouse moved have died (3.5 s at most)
    run.Then(mark);
    run.Wait(30);
    run.Then([&] {
        EXPECT_EQ(dev->FramesSent() - sent, 0) << "a resting cursor sheds no visible sparks";
        GameRun::PushMotion(mouse.x - 40, mouse.y - 30);
    });
    run.Wait(10);
    run.Then([&] {
        EXPECT_GT(dev->FramesSent() - sent, 0) << "the trail shows new sparks";
        EXPECT_EQ(dev->FramesSentInPart() - inPart, dev->FramesSent() - sent) << "each only in part";
        const engine::FrameChange& c = dev->LastChange();
        EXPECT_TRUE(c.scene.Empty()) << "the scene under it stays as it is";
        EXPECT_GE(c.back.x0, mouse.x - 40 - 64);
        EXPECT_GE(c.back.y0, mouse.y - 30 - 64);
        EXPECT_LE(c.back.x1, mouse.x + 128);
        EXPECT_LE(c.back.y1, mouse.y + 128);
    });
    run.Wait(400);
    run.Then([&] { GameRun::PushWindowEvent(SDL_WINDOWEVENT_EXPOSED); });
    run.Then(mark);  // the pump after the last frame heard the window
    run.Then([&] {
        EXPECT_EQ(dev->FramesSent() - sent, 1);
        EXPECT_EQ(dev->FramesSentInPart() - inPart, 0) << "whole";
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

TEST(StartToMenu, ClosingDuringTheSplashEndsWithinTwoSeconds) {
    GameRun run(1024, 768);
    bool pushed = false;
    std::chrono::steady_clock::time_point closed;
    run.onWait = [&] {
        std::lock_guard<std::recursive_mutex> lock(engine::cs);
        const jigsaw::LoadingScreen* loading = run.Loading();
        if (!pushed && loading && loading->splashTime > 0.0f) {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
            pushed = true;
            closed = std::chrono::steady_clock::now();
        }
    };
    EXPECT_EQ(run.Run(), 0);
    ASSERT_TRUE(pushed);
    EXPECT_LT(std::chrono::steady_clock::now() - closed, std::chrono::seconds(2));
    EXPECT_EQ(run.frames, 0);    // no frame of the game ran
    EXPECT_EQ(puzzle, nullptr);  // nothing more was loaded for a closing game
    EXPECT_EQ(run.Assets().music.menuTrack, nullptr);
}

TEST(StartToMenu, FocusChangesWhileLoadingAndInTheMenuAreHarmless) {
    GameRun run(1024, 768);
    int waits = 0;
    run.onWait = [&] {
        // Lost and regained again and again, before and while sounds load.
        if (++waits % 7 == 0) {
            GameRun::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            GameRun::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        }
    };
    run.Wait(5);
    run.Then([] { GameRun::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); });
    run.Wait(2);  // paused: the loop waits for the window
    run.Then([] { GameRun::PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); });
    run.Wait(5);
    run.Then([&run] { EXPECT_EQ(run.game->state, engine::RunState::Active); });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

TEST(StartToMenu, WithoutTheMusicPackTheGameBootsSilentAndTheMenuWorks) {
    // A working folder like the built one, without DATA/music.
    const testsupport::WorkFolder work;
    testsupport::RemoveInsideTemp(work / "DATA/music");

    GameRun run(1024, 768, work.path());
    run.Wait(3);
    run.Then([&run] {
        for (const jigsaw::Sounds::Slot s : jigsaw::Sounds::All()) EXPECT_EQ(run.Assets().sounds.*s, nullptr);
        EXPECT_EQ(run.Assets().music.menuTrack, nullptr);
        EXPECT_EQ(run.Assets().music.tableTrack, nullptr);
    });
    run.Click([] { return At(puzzle->book->tabs[2]); });
    run.Then([] { EXPECT_EQ(puzzle->page, 3); });
    run.Key(SDLK_ESCAPE);  // the question's sounds are missing too
    run.Key(SDLK_RETURN);
    run.Wait(100);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_LT(run.current, run.steps.size());
}

// The first frame after loading puts the player's record in force on the main thread, before any
// script step sees the game: here the system's cursor instead of the game's own.
TEST(StartToMenu, TheFirstFrameAppliesThePlayersRecord) {
    GameRun run(1024, 768);
    jigsaw::PlayerRecord record = jigsaw::NewPlayerRecord(0, false);
    record.cursor = false;
    ASSERT_TRUE(jigsaw::SavePlayerRecord((run.GameFolder() + "Игрок/set.bin").c_str(), record));
    run.Then([&run] {
        EXPECT_FALSE(puzzle->profile->GetSettings()->cursor);
        ASSERT_NE(run.Assets().cursor, nullptr);
        EXPECT_EQ(static_cast<std::uint32_t>(run.Assets().cursor->GetColor()), 0u) << "the game's own cursor is hidden";
        EXPECT_TRUE(puzzle->windows.Empty());
    });
    // The next frame is the menu's: the first click reaches the book.
    run.Click([] { return At(puzzle->book->tabs[3]); });
    run.Then([] { EXPECT_EQ(puzzle->page, 4); });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

// A window of the bottom bar in the stack: it has every frame's input until it answers -1.
struct CountingWindow : engine::SceneObject {
    int updates = 0, answerAfter = 0;
    int* drawn = nullptr;
    int Update() override { return ++updates >= answerAfter ? -1 : 0; }
    int Render() override { return ++*drawn; }
};

TEST(StartToMenu, AWindowOnTheStackTakesAllInputUntilItAnswers) {
    GameRun run(1024, 768);
    int drawn = 0;
    run.Wait(3);
    run.Then([&drawn] {
        auto* w = new CountingWindow;
        w->answerAfter = 6;
        w->drawn = &drawn;
        puzzle->OpenRanking(jigsaw::WindowKind::Scores, std::unique_ptr<engine::SceneObject>(w));
    });
    run.Click([] { return At(puzzle->book->tabs[3]); });
    run.Then([] { EXPECT_EQ(puzzle->page, 1); });
    run.Wait(3);
    run.Then([&drawn] {
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::Scores),
                  nullptr);  // answered -1: closed and deleted by the controller
        EXPECT_GT(drawn, 3);
    });
    run.Click([] { return At(puzzle->book->tabs[3]); });
    run.Then([] { EXPECT_EQ(puzzle->page, 4); });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

TEST(StartToMenu, CtrlQEndsTheGameAndWritesNoBoardThatCannotBeResumed) {
    GameRun run(1024, 768);
    run.Wait(3);
    // A board that has not been cut yet cannot be resumed.
    run.Then([] { puzzle->board = new jigsaw::Board; });
    run.Then([] {
        GameRun::PushKey(SDLK_LCTRL, true);
        GameRun::PushKey(SDLK_q, true);
    });
    run.Wait(100);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_LT(run.current, run.steps.size());
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(run.home.path()))
        files += e.path().extension() == ".pzl" && e.path().filename() != "LC.pzl";
    EXPECT_EQ(files, 0);
}

// The menu as a player sees it, at the two screen sizes: build/screenshots/menu_*.png.
class MenuShots : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(MenuShots, BookOnTheFirstAndLastCategoryATipAndTheQuitQuestion) {
    const auto [w, h] = GetParam();
    GameRun run(w, h);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    run.Wait(3);
    run.Then([w = w, h = h] {
        EXPECT_EQ(puzzle->width, w);
        EXPECT_EQ(puzzle->height, h);
    });
    run.Click([] { return At(puzzle->CurrentGroup()->frames[3]); });
    run.Wait(30);  // the click burst fades
    run.Shot("menu_category1_" + size);
    run.Click([] { return At(puzzle->book->tabs[4]); });
    run.Wait(30);
    run.Shot("menu_category5_" + size);
    run.Then([] {
        const engine::Point p = At(puzzle->playButton);
        GameRun::PushMotion(p.x, p.y);
    });
    run.Do([] { return puzzle->playButton->showTip; });  // once the pointer has rested
    run.Wait(1);
    run.Shot("menu_tip_" + size);
    run.Key(SDLK_ESCAPE);
    run.Wait(2);
    run.Shot("menu_quit_question_" + size);
    run.Key(SDLK_RETURN);
    run.Wait(100);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.shotsTaken.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuShots, ::testing::Values(std::make_pair(1024, 768), std::make_pair(1440, 900)));

}  // namespace
