/*
 * Builds the whole game in a temporary per-user home with a fixed display, a clock only the run
 * moves and a chosen working folder, then plays a script of steps from the game's own update hook.
 * The constructor sets process-wide state (display override, clock, current folder, edition,
 * config, current application), and the destructor puts each of them back, so runs can follow one
 * another in one test. Input helpers only push SDL events; the game's pump consumes them on a
 * later frame. A screenshot is asked for by a step and taken after that frame's overlay.
 */
#include "GameRun.h"

#include "game/data/Config.h"
#include "game/data/Edition.h"
#include "game/screens/GameCallbacks.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

namespace screens {

// Read once at static initialisation; LinkedWorkFolder links into it and never writes there.
const std::string kRun = testsupport::BuiltWorkFolder();

GameRun::GameRun(int w, int h, const std::string& workDir, bool firstStart) {
    // A player folder plus LC.pzl naming it make the game find a known player, so the player
    // selection does not open.
    if (!firstStart) {
        std::filesystem::create_directories(GameFolder() + "Игрок");
        testsupport::WriteFile(GameFolder() + "LC.pzl", "Игрок");
    }
    // 1024 x 768 is always offered; the requested size is added only when it differs, so the list
    // never holds a duplicate.
    std::vector<engine::DisplayMode> modes{{1024, 768, 60}};
    if (w != 1024 || h != 768) modes.push_back({w, h, 60});
    engine::SetDisplayOverride({w, h}, modes);
    // The clock reads `now`, which only waitFn and the tests move, so frame timing does not depend
    // on the host.
    engine::SetClock([this] { return now; });
    // Kept for the destructor, which restores the folder the test process had.
    oldDir = engine::CurrentFolder();
    // With no folder given, the run owns a copy and keeps it as a member so its path outlives
    // construction.
    if (workDir.empty()) ownWork = std::make_unique<testsupport::WorkFolder>();
    engine::SetCurrentFolder((ownWork ? ownWork->path() : workDir).c_str());
    // Reset before loading so an edition left by an earlier run cannot leak into this one.
    jigsaw::edition = jigsaw::Edition{};
    jigsaw::LoadEdition();
    LoadConfig();
    game = std::make_unique<engine::Application>();
    engine::SetCurrentApplication(game.get());
    game->SetHooks(hooks.get());
    // A fixed seed makes cuts and placements the same on every run.
    game->GetRandom().Seed(1.0f);
    game->waitFn = [this](int ms) {
        // The logos pass in fewer frames than a player would see: 40 ms of clock a loading frame.
        if (game->loading > 0) ms = std::max(ms, 40);
        now += static_cast<std::uint32_t>(ms > 0 ? ms : 1);
        if (onWait) onWait();
    };
}

GameRun::~GameRun() {
    // The loading thread is joined first so none of its work is still running while the hooks and
    // the game go.
    game->JoinLoading();
    game->SetHooks(nullptr);
    hooks.reset();
    game.reset();
    engine::SetCurrentApplication(nullptr);
    engine::SetClock({});
    engine::ClearDisplayOverride();
    engine::SetCurrentFolder(oldDir.c_str());
    ResetConfigToDefaults();
    jigsaw::edition = jigsaw::Edition{};
    // Events pushed but never pumped are dropped so they cannot reach the next run.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

int GameRun::Run() {
    // Each ScopedEnv restores its variable when the block ends; LANG is unset when `locale` is
    // empty.
    int init = 0;
    {
        // Only Init reads the locale; the test's own environment is put back after it.
        const testsupport::ScopedEnv all("LC_ALL", std::nullopt), messages("LC_MESSAGES", std::nullopt),
            lang("LANG", locale.empty() ? std::nullopt : std::optional<std::string>(locale));
        init = game->Init("Test", "Screens");
    }
    // -100 tells a failed Init apart from any value the loop returns.
    if (init != 0) return -100;
    return game->Run();
}

int GameRun::ScriptedGame::Update() {
    GameRun& r = run;
    GameCallbacks::Update();
    ++r.frames;
    if (r.onUpdate) r.onUpdate();
    if (r.current < r.steps.size()) {
        // A step that returns false is called again on the next frame; Wait counts down this way.
        if (r.steps[r.current]()) ++r.current;
    } else {
        r.game->Quit();
    }
    // Past maxFrames the loop quits with steps left, which the tests see as `current` below
    // `steps.size()`.
    if (r.frames > r.maxFrames) r.game->Quit();  // a script that cannot finish must not hang the suite
    return 0;
}

void GameRun::ScriptedGame::RenderOverlay() {
    GameRun& r = run;
    GameCallbacks::RenderOverlay();
    // Taken after the overlay so the picture holds all of this frame's drawing; the name is
    // cleared so each request saves one file.
    if (r.pendingShot.empty()) return;
    r.ShotNow(r.pendingShot);
    r.pendingShot.clear();
}

bool GameRun::ShotNow(const std::string& name) {
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    if (!game->GetGfx()->Device()->ReadPixels(engine::RenderTarget::BackBuffer, px, w, h)) return false;
    const std::filesystem::path file = std::string(TEST_BINARY_DIR) + "/screenshots/" + name + ".png";
    std::filesystem::create_directories(file.parent_path());
    if (!engine::SavePng(file.c_str(), px.data(), w, h)) return false;
    // Only files actually saved are recorded.
    shotsTaken.push_back(name);
    return true;
}

void GameRun::Wait(int n) {
    // The counter lives outside the lambda because std::function copies it; Wait(2) finishes on
    // its second call, and Wait(0) still spends one frame.
    auto left = std::make_shared<int>(n);
    Do([left] { return --*left <= 0; });
}

void GameRun::Click(std::function<engine::Point()> where, int button) {
    // Shared by the press and release steps so the release lands where the press did, even if
    // `where` would now answer differently.
    auto p = std::make_shared<engine::Point>();
    Then([=] {
        *p = where();
        PushMotion(p->x, p->y);
        PushButton(button, true, p->x, p->y);
    });
    Then([=] { PushButton(button, false, p->x, p->y); });
    // Press, release and this wait make each click span three frames.
    Wait(1);
}

void GameRun::Key(SDL_Keycode key) {
    Then([key] { PushKey(key, true); });
    Then([key] { PushKey(key, false); });
    Wait(1);
}

void GameRun::Shot(const std::string& name) {
    // Only records the name; RenderOverlay of the frame this step runs in writes the file.
    Then([this, name] { pendingShot = name; });
}

void GameRun::PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void GameRun::PushButton(int button, bool down, int x, int y, int clicks) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // A count of 2 is what a double click carries.
    e.button.clicks = static_cast<Uint8>(clicks);
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void GameRun::PushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void GameRun::PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&e);
}

LinkedWorkFolder::LinkedWorkFolder(bool splash) {
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(kRun)) {
        const std::string name = e.path().filename().string();
        // Logos are skipped without `splash`, and DATA is made a real folder below so each pack
        // can be replaced on its own.
        if (name == "DATA" || (!splash && (name == "logo1.png" || name == "logo2.png"))) continue;
        fs::create_symlink(e.path(), fs::path(dir.path()) / name);
    }
    fs::create_directory(dir / "DATA");
    for (const auto& e : fs::directory_iterator(kRun + "/DATA"))
        fs::create_symlink(e.path(), fs::path(dir / "DATA") / e.path().filename());
}

std::vector<std::string> LinkedWorkFolder::Entries() const {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    // Named by their place in this folder, never by where the links lead.
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        if (e.is_symlink()) out.push_back(e.path().lexically_relative(dir.path()).string());
    // Sorted so the list compares the same whatever order the filesystem gives.
    std::sort(out.begin(), out.end());
    return out;
}

int CountNotNear(const std::vector<std::uint32_t>& px, int w, int x0, int y0, int x1, int y1, std::uint32_t argb) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = px[static_cast<size_t>(x + y * w)];
            int d = 0;
            // Sums the absolute differences of the three low bytes, leaving alpha out; channels
            // each off by 25 give 75, above 60, so that pixel counts. The rectangle excludes x1
            // and y1, and `w` is the row stride.
            for (int s : {0, 8, 16}) d += std::abs(int((p >> s) & 0xFF) - int((argb >> s) & 0xFF));
            n += d > 60;
        }
    return n;
}

}  // namespace screens
