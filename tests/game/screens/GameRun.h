#pragma once
// The whole game as the entry point starts it, from a working folder (the one the build
// assembles, by default), on the real OpenGL device of the offscreen driver and the real loop.
// A script of steps runs in the update callback, one step a frame, and input reaches the game as
// SDL events, so every press and release passes the window pump as a player's would.
#include "engine/core/Point.h"
#include "engine/core/Application.h"
#include "game/screens/GameCallbacks.h"
#include "support/TestSupport.h"
#include "support/WorkFolder.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace screens {

extern const std::string kRun;  // the working folder the build assembles: read it, never run in it

class GameRun {
public:
    // A `w` x `h` desktop; the game starts in `workDir`, or without one in a copy of the built
    // working folder of its own. The default player has played before, so the menu is free at
    // once; with `firstStart` the per-user folder is empty and the player selection opens over the
    // first menu.
    GameRun(int w, int h, const std::string& workDir = {}, bool firstStart = false);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // What loading made, as the game's hooks own it.
    jigsaw::SharedAssets& Assets() { return hooks->Assets(); }
    // The loading screen while loading runs; read it under the loading lock.
    jigsaw::LoadingScreen* Loading() const { return hooks->Loading(); }

    // Runs the loop until the game ends it or the script gives up; the loop's return value.
    int Run();

    // Script steps: each returns true when it is done; one step a frame after loading.
    using Step = std::function<bool()>;
    void Do(Step step) { steps.push_back(std::move(step)); }
    void Then(std::function<void()> f) {
        Do([f] {
            f();
            return true;
        });
    }
    void Wait(int frames);
    // A press on one frame and its release on the next, where `where` says when the press comes.
    void Click(std::function<engine::Point()> where, int button = SDL_BUTTON_LEFT);
    void Key(SDL_Keycode key);
    // The back buffer of this frame, as build/screenshots/<name>.png.
    void Shot(const std::string& name);
    // The back buffer as it is now, for moments no script step sees (the loading phase, from
    // onWait); false when it could not be read or written.
    bool ShotNow(const std::string& name);

    // Every wait of the loop, loading included (main thread).
    std::function<void()> onWait;
    // Each frame after the game's update callback, before the script step.
    std::function<void()> onUpdate;

    static void PushMotion(int x, int y);
    static void PushButton(int button, bool down, int x, int y, int clicks = 1);
    static void PushKey(SDL_Keycode key, bool down);
    static void PushWindowEvent(SDL_WindowEventID id);

    // The locale the game starts under, as LANG with LC_ALL and LC_MESSAGES unset; empty for none
    // at all, so that the game speaks its own Russian whatever locale runs the tests.
    std::string locale;

    testsupport::TempDir home;
    std::unique_ptr<testsupport::WorkFolder> ownWork;               // when no working folder was given
    testsupport::ScopedEnv dataHome{"XDG_DATA_HOME", home.path()};  // put back when the run goes
    // The game's per-user folder, where LC.pzl and the player folders live.
    std::string GameFolder() const { return home.path() + "/Test/Screens/"; }
    std::unique_ptr<engine::Application> game;
    std::vector<Step> steps;
    size_t current = 0;
    int frames = 0;
    int maxFrames = 6000;
    std::vector<std::string> shotsTaken;
    std::uint32_t now = 5000;

private:
    // The game's own hooks, with the script run after its update and the screenshot taken after
    // its overlay.
    struct ScriptedGame : jigsaw::GameCallbacks {
        explicit ScriptedGame(GameRun& run) : run(run) {}
        int Update() override;
        void RenderOverlay() override;
        GameRun& run;
    };
    // Released before the game object: the assets give their textures back to its renderer.
    std::unique_ptr<ScriptedGame> hooks = std::make_unique<ScriptedGame>(*this);
    std::string oldDir;
    std::string pendingShot;
};

// A working folder of links to the built one's files and to each of its packs, so that a test
// can put something else in the place of any of them (remove the link first).
class LinkedWorkFolder {
public:
    // Without `splash` the logos are left out, so the menu comes at once.
    explicit LinkedWorkFolder(bool splash = true);
    const std::string& path() const { return dir.path(); }
    std::string operator/(std::string_view name) const { return dir / name; }
    // Every file and pack it links to, as paths inside it ("strings.xml", "DATA/menu", ...).
    std::vector<std::string> Entries() const;

private:
    testsupport::TempDir dir;
};

// Pixels of a saved screenshot: count of those that differ clearly from `argb` in a rectangle.
int CountNotNear(const std::vector<std::uint32_t>& px, int w, int x0, int y0, int x1, int y1, std::uint32_t argb);

}  // namespace screens
