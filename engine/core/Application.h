#pragma once
// The game object: window, timer, random numbers, input, renderer and sounds for the whole
// run, the main loop with its frame pacing, and the loading thread.
#include "engine/audio/SoundSystem.h"
#include "engine/core/Point.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/FrameTimer.h"
#include "engine/core/GameHooks.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/gui/SceneObject.h"
#include "engine/platform/MainWindow.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace pugi {
class xml_node;
}

namespace engine {

class PackReader;

// The one lock shared with the loading thread (re-entrant, as a critical section is).
extern std::recursive_mutex cs;

// Whether the loop runs its frames or waits for the window to come back.
enum class RunState { Active, Paused };

class Application : public WindowEvents {
public:
    struct Preferences {
        bool pauseOnFocusLoss = true;
    };

    Application();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // 0; -2 when the desktop is smaller than 1024 x 768; -3 when no renderer can be made.
    virtual int Init(const char* company, const char* product);
    virtual void Render();
    virtual int Update();
    virtual int Run();
    int Loading(int);

    void SetProductName(const char* name);
    void SetWindowName(const std::string& utf8);
    // The game's side of the loop; not owned, and it must outlive the loop and the loading thread.
    // Null puts back hooks that do nothing.
    void SetHooks(GameHooks* game);
    GameHooks& Hooks() { return *hooks; }
    void SetClearColor(int argb) { gfx.SetClearColor(static_cast<std::uint32_t>(argb)); }
    void SetLoadingScreen(engine::SceneObject* screen);

    void SelectResolution(int w, int h, bool full);
    // The layout takes the window's own size (the desktop-size choice): full screen at the
    // desktop's size, or a window the player resizes and maximises. SelectResolution goes back to
    // a fixed size scaled into the window.
    void FollowWindow(bool full);
    bool FollowsWindow() const { return followWindow; }
    // F11 and Alt+Enter: full screen on or off, whichever size is chosen; game.xml follows.
    void ToggleFullScreen();
    // The least window the layout is made for.
    static constexpr int kMinWindowW = 1024, kMinWindowH = 640;
    void SetState(RunState s);
    // The sound `name` of `pack`; null when it cannot be read or decoded.
    Sound* LoadSound(PackReader& pack, const char* name);

    const char* UserDataFolder();
    const char* GameDataFolder();
    void CreateDefaultConfig();
    void CreateConfig(int resX, int resY, bool fullScreen, bool log);
    // false when neither a window nor a renderer could be made.
    bool LoadGameConfig();

    // Ends the loop after this frame.
    void Quit() {
        running = false;
        stopRequested = true;
    }
    bool Running() const { return running; }
    // True once anything asked the loop to end, even before it started: the loading thread
    // reads it to give up instead of loading for a game that is closing.
    bool StopRequested() const { return stopRequested; }

    float GetDt() const { return timer.GetDelta(); }
    Renderer* GetGfx() { return &gfx; }
    Input* GetInput() { return &input; }
    Random& GetRandom() { return random; }
    FrameTimer& GetTimer() { return timer; }
    SoundSystem& GetSoundSystem() { return sound; }
    MainWindow& GetWindow() { return app; }
    int GetScreenWidth() const { return gfx.ScreenWidth(); }
    int GetScreenHeight() const { return gfx.ScreenHeight(); }
    void ShowCursor(bool show) { app.ShowSystemCursor(show); }
    // Waits for the loading thread, if one is running.
    void JoinLoading();

    // Test seams: a recording device instead of OpenGL (no window), and the loop's waiting.
    void UseRecordingDevice(bool on) { recording = on; }
    RecordingDevice* Recorder() { return recording ? static_cast<RecordingDevice*>(gfx.Backend()) : nullptr; }
    std::function<void(int ms)> waitFn;
    // Design pixels of a window position, as the mouse reaches the game.
    engine::Point WindowToDesign(int x, int y) const;

    // WindowEvents
    void OnMouseMove(int x, int y) override;
    void OnButton(int button, bool down, int clicks) override;
    void OnWheel(int steps) override { input.EventMouseWheel(steps); }
    void OnKeyDown(int vk, const std::u16string& text, char16_t unshifted) override;
    void OnKeyUp(int vk) override;
    void OnFocus(bool gained, bool minimise) override;
    void OnClose() override {
        hooks->OnClose();
        Quit();
    }
    void OnRepaint() override;
    void OnResized(int w, int h) override;
    void OnDropFile(const std::string& path) override { hooks->OnFileDropped(path); }
    bool AimPoint(std::uint32_t pick, int& x, int& y) override;

    Preferences prefs;
    bool fullScreen = false;
    engine::Point middle{0, 0};
    std::atomic<int> loading{0};
    std::string windowName;
    std::string executionDir;
    int renderRate = 90;
    float renderAccumulator = 0.0f;
    RunState state = RunState::Active;
    int resX = 1024, resY = 768;
    engine::Point desktop{0, 0};
    bool desktopFitsMinimum = false;
    bool fullScreenConfig = false;
    int pixelCount = 0;
    // game.xml's language code, empty until one is chosen; kept through every rewrite of the file.
    std::string language;
    // The window out of full screen, as game.xml remembers it; unknown until it is first seen.
    WindowPlace windowPlace;
    bool windowPlaceKnown = false;
    std::string productName, companyName;

private:
    void Idle();
    std::string ConfigPath();

    MainWindow app;
    FrameTimer timer{0.18f};
    Random random;
    Input input;
    Renderer gfx;
    SoundSystem sound;
    engine::SceneObject* loadingScreen = nullptr;
    GameHooks* hooks = nullptr;  // never null once made: no game means hooks that do nothing
    std::atomic<bool> running{false};
    std::atomic<bool> stopRequested{false};
    bool recording = false;
    bool followWindow = false;
    bool fullScreenShown = false;  // what the game was last laid out for
    // The screen takes this size now: the renderer and the mouse's scale; `tell`: the game's
    // layout too, when anything changed.
    void TakeScreenSize(int w, int h, bool tell);
    // The window's place out of full screen: the one to open with, and game.xml's.
    WindowPlace WindowedPlace() const;
    void ReadWindowPlace(const pugi::xml_node& main);
    void NoteWindowPlace();
    // game.xml written again when the window's place changed in this run.
    void KeepWindowPlace();
    float renderTimeSum = 0.0f;
    std::thread loadingThread;
    std::string dirBuffer;
};

// The game object of this process, made on the first call (before any thread starts).
Application* CurrentApplication();
// Makes another game object current (tests); null goes back to the process's own.
void SetCurrentApplication(Application* game);

}  // namespace engine
