/*
 * Tests engine::Application: the main loop and its render pacing, pausing on focus loss, closing,
 * the order of work in Init and its refusal of small desktops, game.xml, layout on resize, mouse
 * mapping, aimed input, and buttons and keys. The loop tests install a fake millisecond clock
 * (gNow) through SetClock, together with a waitFn that advances it, so time moves only when the
 * loop waits. LoggingHooks report every callback into the shared gLog, which SetUp resets and
 * which Run points at the game. HeadlessGame supplies a game with a recording device whose
 * presents count the frames actually sent. SetDisplayOverride fakes the desktop size and its modes
 * for Init, and each test clears it once done.
 */
#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/platform/Display.h"
#include "support/HeadlessGame.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <atomic>
#include <string>
#include <vector>

namespace {

// The hooks report into this.
struct Log {
    // Update, Render and RenderOverlay add entries only while fewer than 8 are held, so a long run
    // keeps just its opening sequence. LoadAssets and OnFocus always add theirs.
    std::vector<std::string> events;
    // exitAfter: Update calls Quit once updates reach this count; 0 means the hooks never quit.
    int updates = 0, renders = 0, exitAfter = 0;
    // The GetDt value each render saw, used to check how renders are paced.
    std::vector<float> renderDt;
    // Set before any hook fires; the hooks use it to quit, to read dt and to end loading.
    engine::Application* game = nullptr;
} gLog;

// Fake time in milliseconds, returned by the clock SetUp installs and advanced only by waitFn and
// by the tests themselves.
std::atomic<std::uint32_t> gNow{1000};

struct LoggingHooks : engine::GameHooks {
    void LoadAssets() override {
        // Holds engine::cs while it changes the game's loading state, as a loader has to, then
        // ends loading by setting loading to 0.
        std::lock_guard<std::recursive_mutex> lock(engine::cs);
        gLog.events.push_back("ini");
        gLog.game->loading = 0;
    }
    int Update() override {
        ++gLog.updates;
        if (gLog.events.size() < 8) gLog.events.push_back("upd");
        // Quitting on the exitAfter-th update makes Run return after that iteration.
        if (gLog.exitAfter && gLog.updates >= gLog.exitAfter) gLog.game->Quit();
        return 0;
    }
    void Render() override {
        ++gLog.renders;
        gLog.renderDt.push_back(gLog.game->GetDt());
        if (gLog.events.size() < 8) gLog.events.push_back("rnd");
    }
    void RenderOverlay() override {
        if (gLog.events.size() < 8) gLog.events.push_back("post");
    }
    void OnFocus(bool gained) override { gLog.events.push_back(gained ? "set" : "kill"); }
};

class Loop : public ::testing::Test {
protected:
    // Each test starts from an empty log and the fake clock. TearDown passes an empty function to
    // SetClock, which puts back the default clock.
    void SetUp() override {
        gLog = Log{};
        engine::SetClock([] { return gNow.load(); });
    }
    void TearDown() override { engine::SetClock({}); }

    LoggingHooks hooks;

    // Runs the loop with a clock that moves `stepMs` per iteration.
    void Run(testsupport::HeadlessGame& g, int stepMs, int iterations) {
        gLog.game = g.game.get();
        gLog.exitAfter = iterations;
        g->SetHooks(&hooks);
        g->waitFn = [stepMs](int ms) {
            if (ms < 0) {  // paused: the next thing the window hears is the focus coming back
                gLog.game->OnFocus(true, false);
                return;
            }
            // Each wait moves fake time by stepMs, so one iteration lasts stepMs. For example,
            // Run(g, 5, 200) is 200 iterations of 5 ms, which is one second.
            gNow += static_cast<std::uint32_t>(stepMs);
        };
        // The loader runs on its own thread and is joined before the loop starts, so the loop
        // begins with loading back at 0 and engine::cs free.
        g->loading = 2;
        std::thread t([this] { hooks.LoadAssets(); });
        t.join();
        // The timer is started after loading, so the first iteration measures from the fake time
        // at that moment.
        g->GetTimer().Init();
        g->Run();
    }
};

TEST_F(Loop, UpdateThenPacedRenderAtNinetyFramesASecond) {
    testsupport::HeadlessGame g;
    // A frame at 90 a second lasts 1000 / 90 ≈ 11.1 ms, so with 5 ms iterations a render falls on
    // every second or third iteration. That gives about 90 renders, each with dt near 1/90 s.
    Run(g, 5, 200);  // 200 iterations a second, for one second
    ASSERT_GE(gLog.events.size(), 4u);
    EXPECT_EQ(gLog.events[0], "ini");
    EXPECT_EQ(gLog.events[1], "upd");
    // Every render is preceded by its update and followed by the post layer.
    for (size_t i = 1; i + 1 < gLog.events.size(); ++i)
        if (gLog.events[i] == "rnd") {
            EXPECT_EQ(gLog.events[i + 1], "post");
        }
    EXPECT_NEAR(gLog.renders, 90, 2);
    // The first render's dt is skipped; the check starts from the second.
    for (size_t i = 1; i < gLog.renderDt.size(); ++i) EXPECT_NEAR(gLog.renderDt[i], 1.0f / 90, 0.004f);
    // Every render must reach the device: with unchanged frames not skipped, presents equal
    // renders.
    EXPECT_EQ(g.Device().presents, gLog.renders);
}

TEST_F(Loop, ASlowLoopRendersEveryIterationWithoutABacklog) {
    testsupport::HeadlessGame g;
    // At 33 ms an iteration lasts longer than a 1/90 s frame. So each iteration renders once, and
    // the accumulator stays under one frame instead of storing missed frames up.
    Run(g, 33, 30);
    EXPECT_GE(gLog.renders, 29);  // all but the very first iteration, which has no time behind it
    EXPECT_LT(g->renderAccumulator, 1.0f);
}

TEST_F(Loop, FocusLossPausesAndResumesWithACappedDelta) {
    testsupport::HeadlessGame g;
    gLog.game = g.game.get();
    g->SetHooks(&hooks);
    // With pauseOnFocusLoss left as it is, losing focus pauses the game and regaining it resumes.
    // Both changes reach the OnFocus hook, in order.
    g->OnFocus(false, false);
    EXPECT_EQ(g->state, engine::RunState::Paused);
    g->OnFocus(true, false);
    EXPECT_EQ(g->state, engine::RunState::Active);
    EXPECT_EQ(gLog.events, (std::vector<std::string>{"kill", "set"}));

    // Turned off, focus loss still calls the hook but leaves the game Active.
    g->prefs.pauseOnFocusLoss = false;
    g->OnFocus(false, false);
    EXPECT_EQ(g->state, engine::RunState::Active) << "still calls back, but keeps running";
    EXPECT_EQ(gLog.events.back(), "kill");

    // A long pause comes back as one capped step.
    g->GetTimer().Init();
    // Ten seconds of fake time pass in a single step, but the step's dt is capped at 0.18 s.
    gNow += 10000;
    g->Update();
    EXPECT_FLOAT_EQ(g->GetDt(), 0.18f);
}

TEST_F(Loop, CloseEndsTheLoop) {
    testsupport::HeadlessGame g;
    gLog.game = g.game.get();
    struct ClosingHooks : engine::GameHooks {
        int closes = 0;
        int Update() override {
            gLog.game->OnClose();
            return 0;
        }
        void OnClose() override { ++closes; }
    } closing;
    g->SetHooks(&closing);
    // Each wait advances the clock by 5 ms, so the loop keeps moving until the close ends it.
    g->waitFn = [](int) { gNow += 5; };
    EXPECT_EQ(g->Run(), 0);
    EXPECT_FALSE(g->Running());
    EXPECT_EQ(closing.closes, 1) << "the game hears of the close before the loop ends";
}

// Init reads game.xml, tells the game, then runs its loader on a thread of its own; the loading
// phase ends when the loader returns, even one that never ended it itself. A game object with no
// game set has nothing to load and no loading phase.
TEST(GameObject, InitTellsTheGameThenRunsItsLoaderOffTheMainThread) {
    struct OrderHooks : engine::GameHooks {
        std::vector<std::string> events;
        std::thread::id loaderThread;
        void OnConfigLoaded() override { events.push_back("config"); }
        void LoadAssets() override {
            std::lock_guard<std::recursive_mutex> lock(engine::cs);
            events.push_back("load");
            loaderThread = std::this_thread::get_id();
        }
    };
    // Each pass gets a fresh data folder and a 1024 x 768 desktop. JoinLoading waits for the
    // loader thread, and loading must be 0 afterwards whether or not a game was set.
    for (const bool withGame : {true, false}) {
        SCOPED_TRACE(withGame ? "a game set" : "no game");
        testsupport::TempDir home;
        const testsupport::ScopedEnv dataHome("XDG_DATA_HOME", home.path());
        engine::SetDisplayOverride({1024, 768}, {{1024, 768, 60}});
        OrderHooks hooks;
        engine::Application game;
        game.UseRecordingDevice(true);
        if (withGame) game.SetHooks(&hooks);
        ASSERT_EQ(game.Init("Test", "Hooks"), 0);
        game.JoinLoading();
        EXPECT_EQ(game.loading, 0);
        if (withGame) {
            EXPECT_EQ(hooks.events, (std::vector<std::string>{"config", "load"}));
            EXPECT_NE(hooks.loaderThread, std::this_thread::get_id());
        } else {
            EXPECT_TRUE(hooks.events.empty());
        }
        engine::ClearDisplayOverride();
    }
}

// A desktop less than 1024 wide or less than 768 high makes Init return -2 before it creates the
// company folder; exactly 1024 x 768 returns 0.
TEST(GameObject, SmallDesktopsAreRefused) {
    struct Case {
        int w, h, result;
    } cases[] = {{1024, 768, 0}, {1023, 768, -2}, {1024, 767, -2}, {800, 600, -2}};
    for (const Case& c : cases) {
        testsupport::TempDir home;
        const testsupport::ScopedEnv dataHome("XDG_DATA_HOME", home.path());
        engine::SetDisplayOverride({c.w, c.h}, {});
        engine::Application game;
        game.UseRecordingDevice(true);
        EXPECT_EQ(game.Init("Test", "Desk"), c.result) << c.w << "x" << c.h;
        if (c.result == -2) {
            EXPECT_FALSE(engine::FileExists((home / "Test").c_str())) << "nothing is written";
        }
        engine::ClearDisplayOverride();
    }
}

// With equal frames skipped, a repeated frame is not presented. Window events that cost the window
// its picture (exposed, shown, resized, size changed, maximised, restored, focus back) force
// exactly one present on the next frame and none on the frame after. Moved and mouse-enter force
// none.
TEST(GameObject, WindowEventsThatCostTheWindowItsPictureSendTheNextFrame) {
    testsupport::HeadlessGame g;
    g->GetGfx()->SetSkipUnchangedFrames(true);  // as on a window: equal frames are not sent
    testsupport::InputDriver drive{*g};
    drive.Frame();
    drive.Frame();
    ASSERT_EQ(g.Device().presents, 1) << "the second frame equals the first";
    struct Case {
        const char* name;
        SDL_WindowEventID event;
        bool sent;
    } cases[] = {
        {"exposed", SDL_WINDOWEVENT_EXPOSED, true},          {"shown", SDL_WINDOWEVENT_SHOWN, true},
        {"resized", SDL_WINDOWEVENT_RESIZED, true},          {"size changed", SDL_WINDOWEVENT_SIZE_CHANGED, true},
        {"maximised", SDL_WINDOWEVENT_MAXIMIZED, true},      {"restored", SDL_WINDOWEVENT_RESTORED, true},
        {"focus back", SDL_WINDOWEVENT_FOCUS_GAINED, true},  {"moved", SDL_WINDOWEVENT_MOVED, false},
        {"the mouse came in", SDL_WINDOWEVENT_ENTER, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = g.Device().presents;
        // A zeroed event is pushed onto SDL's queue and read by the next drive.Frame().
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(c.event);
        SDL_PushEvent(&e);
        drive.Frame();
        EXPECT_EQ(g.Device().presents - before, c.sent ? 1 : 0);
        drive.Frame();
        EXPECT_EQ(g.Device().presents - before, c.sent ? 1 : 0) << "once";
    }
}

TEST(GameObject, GameXmlIsWrittenAsStoredAndClampedWhenRead) {
    testsupport::TempDir root;
    const std::string homePath = root / "not/yet/made";  // a fresh account's folder may not exist
    const testsupport::ScopedEnv dataHome("XDG_DATA_HOME", homePath);
    const std::string file = homePath + "/Co/Prod/game.xml";
    {
        engine::SetDisplayOverride({1920, 1080}, {{1024, 768, 60}, {1920, 1080, 60}});
        engine::Application game;
        game.UseRecordingDevice(true);
        ASSERT_EQ(game.Init("Co", "Prod"), 0);
        // The first start writes game.xml, with a UTF-8 byte-order mark, choosing the desktop's
        // 1920 x 1080 in full screen.
        EXPECT_EQ(testsupport::ReadFile(file),
                  "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Config>\n<Main resX=\"1920\" resY=\"1080\" "
                  "support1024=\"true\" FullScreen=\"true\" Log=\"false\" />\n</Config>\n");
        EXPECT_TRUE(game.fullScreen);
        EXPECT_EQ(game.GetScreenWidth(), 1920);
    }
    {
        // No 1024 x 768 mode: the first start fills the desktop all the same.
        testsupport::TempDir other;
        const testsupport::ScopedEnv otherHome("XDG_DATA_HOME", other.path());
        engine::SetDisplayOverride({1920, 1080}, {{1920, 1080, 60}});
        engine::Application game;
        game.UseRecordingDevice(true);
        ASSERT_EQ(game.Init("Co", "Prod"), 0);
        EXPECT_EQ(game.resX, 1920);
        EXPECT_EQ(game.GetScreenWidth(), 1920);
        EXPECT_TRUE(game.fullScreen);
    }
    {
        // A file from a bigger machine is clamped to this desktop.
        testsupport::WriteFile(file,
                               "<Config><Main resX=\"2560\" resY=\"900\" support1024=\"true\" FullScreen=\"false\" "
                               "Log=\"false\"/></Config>");
        // The stored 2560 is wider than the 1440 desktop and is cut to 1440. The stored 900 fits
        // and stays, and the stored windowed setting is kept.
        engine::SetDisplayOverride({1440, 900}, {{1024, 768, 60}});
        engine::Application game;
        game.UseRecordingDevice(true);
        ASSERT_EQ(game.Init("Co", "Prod"), 0);
        EXPECT_EQ(game.resX, 1440);
        EXPECT_EQ(game.resY, 900);
        EXPECT_FALSE(game.fullScreen);
    }
    {
        // A damaged file is replaced by the defaults rather than opening a 0 x 0 window.
        testsupport::WriteFile(file, "<Config><Ma");
        engine::SetDisplayOverride({1440, 900}, {{1024, 768, 60}});
        testsupport::DiagCapture diag;
        engine::Application game;
        game.UseRecordingDevice(true);
        ASSERT_EQ(game.Init("Co", "Prod"), 0);
        EXPECT_EQ(game.resX, 1440);
        EXPECT_TRUE(diag.Contains("game.xml missing or unreadable"));
    }
    engine::ClearDisplayOverride();
}

// The desktop-size choice lays the game out at the window's own size, every size it is given; a
// fixed size keeps its layout and is only scaled. F11 toggles full screen in both, game.xml follows.
TEST(GameObject, TheLayoutFollowsTheWindowOnlyInTheDesktopSizeChoice) {
    struct ResizeHooks : engine::GameHooks {
        int told = 0;
        void OnScreenResized() override { ++told; }
    } hooks;
    testsupport::HeadlessGame g(1920, 1080);
    g->SetHooks(&hooks);
    g->FollowWindow(false);
    EXPECT_TRUE(g->FollowsWindow());
    // In this choice a new window size lays the game out again: 1300 x 800 gives a 1300-wide
    // buffer, a middle of (650, 400) and one OnScreenResized call.
    g->OnResized(1300, 800);
    EXPECT_EQ(g->GetScreenWidth(), 1300);
    EXPECT_EQ(g->GetScreenHeight(), 800);
    EXPECT_EQ(g->GetGfx()->BufferWidth(), 1300);
    EXPECT_EQ(g->middle, (engine::Point{650, 400}));
    EXPECT_EQ(hooks.told, 1);
    g->OnResized(1300, 800);
    EXPECT_EQ(hooks.told, 1) << "the same size again lays nothing out";
    // F11 goes full screen at the desktop's 1920, calls the hook a second time and rewrites
    // game.xml with FullScreen true.
    g->OnKeyDown(engine::key::F11, u"", 0);
    EXPECT_TRUE(g->fullScreen);
    EXPECT_EQ(g->GetScreenWidth(), 1920);
    EXPECT_EQ(hooks.told, 2);
    g->OnResized(1024, 768);  // full screen is the desktop's, whatever the window says
    EXPECT_EQ(g->GetScreenWidth(), 1920);
    EXPECT_NE(testsupport::ReadFile(g->GameDataFolder() + std::string("game.xml")).find("FullScreen=\"true\""),
              std::string::npos);

    // Choosing a fixed 1024 x 768 stops the layout from following the window. Later resizes keep
    // 1024, and full screen only scales the picture into a 1920-wide buffer.
    g->SelectResolution(1024, 768, false);
    EXPECT_FALSE(g->FollowsWindow());
    g->OnResized(1300, 800);
    EXPECT_EQ(g->GetScreenWidth(), 1024) << "a fixed size keeps its layout";
    g->OnKeyDown(engine::key::F11, u"", 0);
    EXPECT_TRUE(g->fullScreen);
    EXPECT_EQ(g->GetScreenWidth(), 1024);
    EXPECT_EQ(g->GetGfx()->BufferWidth(), 1920) << "scaled into the desktop";
    EXPECT_EQ(hooks.told, 3);
    g->SetHooks(nullptr);
}

TEST(GameObject, MouseMapsBackToTheDesignResolution) {
    testsupport::HeadlessGame g(1920, 1080);
    // 1024 x 768 scaled to the 1080 height gives a factor of 1.40625 and a 1440-wide picture,
    // centred with (1920 - 1440) / 2 = 240 on each side. For example, window point (960, 540) maps
    // to ((960 - 240) / 1.40625, 540 / 1.40625) = (512, 384).
    g->SelectResolution(1024, 768, true);
    // The design picture is 1440 x 1080 from x = 240.
    struct Case {
        int wx, wy, dx, dy;
    } cases[] = {{240, 0, 0, 0}, {960, 540, 512, 384}, {1679, 1079, 1023, 767}};
    for (const Case& c : cases) {
        g->OnMouseMove(c.wx, c.wy);
        EXPECT_NEAR(g->GetInput()->GetMouseX(), c.dx, 1) << c.wx;
        EXPECT_NEAR(g->GetInput()->GetMouseY(), c.dy, 1) << c.wy;
    }
    EXPECT_EQ(g->middle, (engine::Point{512, 384}));
}

// The soak's random input aims at what the last frame tested the mouse against: a point it is
// given, moved back into the game, lands inside that box.
TEST(GameObject, AimedInputLandsInsideWhatTheLastFrameOffered) {
    testsupport::HeadlessGame g(1920, 1080);
    g->SelectResolution(1024, 768, true);
    engine::Input& input = *g->GetInput();
    int x = 0, y = 0;
    EXPECT_FALSE(g->AimPoint(7, x, y)) << "nothing noted while the soak is off";
    // Hit areas are noted only after NoteHitAreas(true), and AimPoint uses them only once Update
    // has closed the frame. The 1 x 1 frame is left out, so two areas remain.
    input.NoteHitAreas(true);
    input.IsMouseInFrame(100, 200, 60, 30);
    input.IsMouseNear(900.0f, 700.0f, 20.0f);
    input.IsMouseInFrame(5, 5, 1, 1);  // too small to aim at
    EXPECT_FALSE(g->AimPoint(7, x, y)) << "only a finished frame counts";
    input.Update();
    ASSERT_EQ(input.LastFrameHitAreas().size(), 2u);
    // Picks across the whole 32-bit range, including 0 and 0xFFFFFFFF, must each land inside one
    // of the two areas.
    for (std::uint32_t pick : {0u, 1u, 0x12345678u, 0xFFFFFFFFu, 0x9E3779B9u}) {
        ASSERT_TRUE(g->AimPoint(pick, x, y));
        g->OnMouseMove(x, y);
        const bool inBox = input.IsMouseInFrame(100, 200, 60, 30);
        const bool inCircle = input.IsMouseNear(900.0f, 700.0f, 20.0f);
        // The box and the circle do not overlap, so exactly one of the two tests holds.
        EXPECT_TRUE(inBox != inCircle) << "pick " << pick << " at " << x << ", " << y;
    }
    // The first Update closes the frame holding the tests made in the loop above; the second
    // closes a frame with none.
    input.Update();
    input.Update();
    EXPECT_TRUE(input.LastFrameHitAreas().empty()) << "a frame that offered nothing leaves nothing";
}

TEST(GameObject, ButtonsKeysAndText) {
    testsupport::HeadlessGame g;
    engine::Input& in = *g->GetInput();
    // Buttons 0 and 1 are read as left and right. A press whose click count is 2 registers as a
    // double click.
    g->OnButton(0, true, 1);
    g->OnButton(1, true, 1);
    EXPECT_EQ(in.LeftButton(), 1);
    EXPECT_EQ(in.RightButton(), 1);
    g->OnButton(0, false, 1);
    g->OnButton(0, true, 2);
    EXPECT_TRUE(in.DoubleClick());
    g->OnKeyDown(0x41, u"a", u'a');
    EXPECT_EQ(in.Key(0x41), 1);
    EXPECT_EQ(std::u16string(in.typedText), u"a");
    // The typed text comes from the text argument, not from the key code or the character: key
    // 0x44 with "в" types "в".
    g->OnKeyDown(0x44, u"в", u'd');
    EXPECT_EQ(std::u16string(in.typedText), u"в");
    g->OnKeyUp(0x41);
    in.Update();
    // Once the key is released and Update runs, its state returns to 0.
    EXPECT_EQ(in.Key(0x41), 0);
}

}  // namespace
