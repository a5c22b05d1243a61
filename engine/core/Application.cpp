#include "engine/core/Application.h"

#include "engine/core/Clock.h"
#include "engine/core/MachineSettings.h"

#include "engine/core/Diag.h"
#include "engine/core/Utf.h"
#include "engine/core/Files.h"
#include "engine/core/PackReader.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"
#include "engine/core/XmlFile.h"

#include <pugixml.hpp>

#include "engine/core/TestHooks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace engine {

std::recursive_mutex cs;

namespace {
Application* gOverride = nullptr;
constexpr int kMinW = 1024, kMinH = 768;
// game.xml holds one element with its attributes.
constexpr XmlLimits kConfigLimits{64u << 10, 64, 8};

// A game object with no game set: every hook does nothing.
GameHooks& NoHooks() {
    static GameHooks none;
    return none;
}

// The platform's side of the renderer. Both are stateless, so one of each serves every game
// object; made on first use, whatever order the program's statics come up in.
const ImageDecoder& PlatformImages() {
    static const ImageCodec codec{};
    return codec;
}
const DisplayModeSource& PlatformDisplay() {
    static const Display display{};
    return display;
}
}  // namespace

Application* CurrentApplication() {
    if (gOverride) return gOverride;
    static Application* game = new Application;  // lives until the process ends, as everything it owns
    return game;
}

void SetCurrentApplication(Application* game) { gOverride = game; }

std::string ProfileFolder() { return CurrentApplication()->UserDataFolder(); }
std::string GameProfileFolder() { return CurrentApplication()->GameDataFolder(); }

ScreenSettings CurrentScreenSettings() {
    const Application* g = CurrentApplication();
    ScreenSettings s;
    s.resX = g->resX;
    s.resY = g->resY;
    s.desktopW = g->desktop.x;
    s.desktopH = g->desktop.y;
    s.pixelCount = g->pixelCount;
    s.fullScreen = g->fullScreenConfig;
    return s;
}

void WriteScreenSettings(int resX, int resY, bool fullScreen) {
    CurrentApplication()->CreateConfig(resX, resY, fullScreen, false);
}

std::string MachineLanguage() { return CurrentApplication()->language; }

void WriteMachineLanguage(const std::string& code) {
    Application* g = CurrentApplication();
    g->language = code;
    g->CreateConfig(g->resX, g->resY, g->fullScreenConfig, false);
}

Application::Application() : gfx(PlatformImages(), PlatformDisplay()) {
    hooks = &NoHooks();
    desktop = DesktopSize();
    Renderer::SetCurrent(&gfx);
}

Application::~Application() {
    JoinLoading();
    if (Renderer::Current() == &gfx) Renderer::SetCurrent(nullptr);
    if (gOverride == this) gOverride = nullptr;
}

void Application::JoinLoading() {
    if (loadingThread.joinable()) loadingThread.join();
}

void Application::SetHooks(GameHooks* game) { hooks = game ? game : &NoHooks(); }

void Application::SetProductName(const char* name) { windowName = name ? std::string(name).substr(0, 63) : ""; }

void Application::SetWindowName(const std::string& utf8) { app.SetTitle(utf8.c_str()); }

void Application::SetLoadingScreen(engine::SceneObject* screen) {
    gfx.SetBlendMode(BlendMode::Alpha);
    loadingScreen = screen;
}

const char* Application::UserDataFolder() {
    dirBuffer = engine::UserDataFolder() + "/" + companyName + "/";
    return dirBuffer.c_str();
}

const char* Application::GameDataFolder() {
    dirBuffer = engine::UserDataFolder() + "/" + companyName + "/" + productName + "/";
    return dirBuffer.c_str();
}

std::string Application::ConfigPath() { return std::string(GameDataFolder()) + "game.xml"; }

int Application::Init(const char* company, const char* product) {
    desktop = DesktopSize();
    if (desktop.x < kMinW || desktop.y < kMinH) return -2;
    companyName = company ? company : "";
    productName = product ? product : "";
    executionDir = CurrentFolder();
    Diag("Execution dir is " + executionDir);
    if (!FileExists(GameDataFolder())) CreateDefaultConfig();
    const bool rendering = LoadGameConfig();
    hooks->OnConfigLoaded();  // also when rendering failed: the game tells it in its language
    if (!rendering) return -3;
    middle = engine::Point(app.width / 2, app.height / 2);
    if (hooks != &NoHooks()) {
        loading = 2;
        loadingThread = std::thread([this] {
            hooks->LoadAssets();
            loading = 0;
        });
    }
    return 0;
}

void Application::CreateConfig(int x, int y, bool full, bool log) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    pugi::xml_node main = doc.append_child("Config").append_child("Main");
    main.append_attribute("resX") = x;
    main.append_attribute("resY") = y;
    main.append_attribute("support1024") = desktopFitsMinimum;
    main.append_attribute("FullScreen") = full;
    main.append_attribute("Log") = log;
    // Written only once chosen, so a file of a machine that never chose stays as it was.
    if (!language.empty()) main.append_attribute("Language") = language.c_str();
    // The same for the window out of full screen: only once the player has had one.
    if (windowPlaceKnown) {
        main.append_attribute("WindowW") = windowPlace.w;
        main.append_attribute("WindowH") = windowPlace.h;
        if (windowPlace.placed) {
            main.append_attribute("WindowX") = windowPlace.x;
            main.append_attribute("WindowY") = windowPlace.y;
        }
        main.append_attribute("WindowMaximised") = windowPlace.maximised;
    }
    resX = x;
    resY = y;
    fullScreenConfig = full;
    pixelCount = x * y;
    // A fresh account may not even have its per-user data folder yet.
    std::error_code ec;
    std::filesystem::create_directories(GameDataFolder(), ec);
    if (ec) Diag("cannot create " + std::string(GameDataFolder()) + ": " + ec.message());
    std::ostringstream out;
    doc.save(out, "", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8);
    if (!WriteFileAtomic(ConfigPath(), out.str())) Diag("game.xml cannot be written: " + ConfigPath());
    Diag("Config created");
}

void Application::CreateDefaultConfig() {
    std::vector<engine::Point> modes;
    gfx.AvailableResolutions(modes);
    desktopFitsMinimum =
        std::any_of(modes.begin(), modes.end(), [](const engine::Point& m) { return m.x == 1024 && m.y == 768; });
    Diag("support resolutions");
    // The first start fills the desktop, whatever its shape: the layout follows the screen.
    CreateConfig(desktop.x, desktop.y, true, false);
}

bool Application::LoadGameConfig() {
    const std::string path = ConfigPath();
    Diag(" LOAD GAME CONF: " + path);
    pugi::xml_document doc;
    pugi::xml_node main;
    if (LoadXmlFile(doc, path.c_str(), pugi::parse_default, kConfigLimits)) main = doc.child("Config").child("Main");
    if (!main) {
        // A lost or damaged file would leave a 0 x 0 window: write the defaults again instead.
        Diag("game.xml missing or unreadable: writing the defaults");
        CreateDefaultConfig();
        LoadXmlFile(doc, path.c_str(), pugi::parse_default, kConfigLimits);
        main = doc.child("Config").child("Main");
    }
    resX = main.attribute("resX").as_int();
    resY = main.attribute("resY").as_int();
    if (resX > desktop.x || resY > desktop.y) {
        resX = desktop.x;
        resY = desktop.y;
    }
    if (resX < kMinW || resY < kMinH) {
        resX = kMinW;
        resY = kMinH;
    }
    desktopFitsMinimum = main.attribute("support1024").as_bool();
    fullScreenConfig = main.attribute("FullScreen").as_bool();
    pixelCount = resX * resY;
    language = main.attribute("Language").as_string();
    ReadWindowPlace(main);
    // The desktop's size is no fixed size: the layout follows the window, full screen or not.
    const bool follow = resX == desktop.x && resY == desktop.y;

    std::unique_ptr<RenderDevice> device;
    int bw = fullScreenConfig ? desktop.x : resX, bh = fullScreenConfig ? desktop.y : resY;
    if (follow && !fullScreenConfig) {
        bw = WindowedPlace().w;
        bh = WindowedPlace().h;
    }
    if (recording) {
        device = std::make_unique<RecordingDevice>();
        // Headless game tests look at every frame's draws, equal to the last or not.
        gfx.SetSkipUnchangedFrames(false);
    } else {
        app.width = bw;
        app.height = bh;
        app.fullScreen = fullScreenConfig;
        if (app.Open(windowName)) device = app.CreateDevice();
        input.NoteHitAreas(app.RandomInputOn());
    }
    gfx.SetQuality(0);
    if (gfx.Init(std::move(device), bw, bh) != 0) return false;
    if (follow) FollowWindow(fullScreenConfig);
    else if (!fullScreenConfig) SelectResolution(resX, resY, false);
    else SelectResolution(desktop.x, desktop.y, true);
    Diag("Config loaded");
    return true;
}

void Application::ReadWindowPlace(const pugi::xml_node& main) {
    const pugi::xml_attribute w = main.attribute("WindowW"), h = main.attribute("WindowH");
    windowPlaceKnown = w && h;
    if (!windowPlaceKnown) return;
    windowPlace.w = w.as_int();
    windowPlace.h = h.as_int();
    const pugi::xml_attribute x = main.attribute("WindowX"), y = main.attribute("WindowY");
    windowPlace.placed = x && y;
    windowPlace.x = x.as_int();
    windowPlace.y = y.as_int();
    windowPlace.maximised = main.attribute("WindowMaximised").as_bool();
}

WindowPlace Application::WindowedPlace() const {
    WindowPlace p = windowPlace;
    if (!windowPlaceKnown) {
        // A window never had: most of the desktop, in its middle.
        p = {};
        p.w = desktop.x * 4 / 5;
        p.h = desktop.y * 4 / 5;
    }
    p.w = std::clamp(p.w, kMinWindowW, std::max(kMinWindowW, desktop.x));
    p.h = std::clamp(p.h, kMinWindowH, std::max(kMinWindowH, desktop.y));
    // A place off the desktop (another monitor since unplugged) is no place: centred instead.
    if (p.placed && (p.x + p.w / 2 < 0 || p.y < 0 || p.x + p.w / 2 > desktop.x || p.y > desktop.y - 32))
        p.placed = false;
    return p;
}

void Application::TakeScreenSize(int w, int h, bool tell) {
    w = std::max(1, w);
    h = std::max(1, h);
    const bool same = w == gfx.BufferWidth() && h == gfx.BufferHeight() && w == gfx.ScreenWidth() &&
                      h == gfx.ScreenHeight() && fullScreen == fullScreenShown;
    gfx.ChangeVideoMode(w, h, fullScreen);
    gfx.SetDesignSize(w, h);
    gfx.RepaintNextFrame();
    app.width = w;
    app.height = h;
    middle = engine::Point(w / 2, h / 2);
    fullScreenShown = fullScreen;
    // While loading, the game is still being made on the other thread: its first frame lays it
    // out for whatever size the screen has by then.
    if (same || !tell || loading > 0) return;
    Diag("screen " + std::to_string(w) + " x " + std::to_string(h) + (fullScreen ? " full screen" : " window"));
    hooks->OnScreenResized();
}

void Application::FollowWindow(bool full) {
    // Already so: the window keeps the size and place the player gave it.
    if (followWindow && full == fullScreen && app.Exists()) return;
    Diag(std::string("following the window, ") + (full ? "full screen" : "windowed"));
    followWindow = true;
    fullScreen = full;
    app.AllowResize(true, kMinWindowW, kMinWindowH);
    if (full) {
        app.SetFullScreen(true);
        TakeScreenSize(desktop.x, desktop.y, false);
    } else {
        app.PlaceWindow(WindowedPlace());
        const engine::Point drawn = app.InPixels(app.Place().w, app.Place().h);
        TakeScreenSize(drawn.x, drawn.y, false);
    }
}

void Application::ToggleFullScreen() {
    const bool full = !fullScreen;
    Diag(std::string("full screen ") + (full ? "on" : "off"));
    if (followWindow) {
        if (full) NoteWindowPlace();
        FollowWindow(full);
        fullScreenShown = !fullScreen;  // the game hears of it even when the size stays
        TakeScreenSize(app.width, app.height, true);
    } else {
        // A fixed size keeps its layout, only scaled into the desktop or not.
        SelectResolution(gfx.ScreenWidth(), gfx.ScreenHeight(), full);
        hooks->OnScreenResized();
    }
    CreateConfig(resX, resY, full, false);
}

void Application::NoteWindowPlace() {
    if (!followWindow || fullScreen || recording || !app.Exists()) return;
    windowPlace = app.Place();
    windowPlaceKnown = true;
}

void Application::SelectResolution(int w, int h, bool full) {
    Diag("System reset " + std::to_string(w) + " " + std::to_string(h));
    followWindow = false;
    app.AllowResize(false, 0, 0);
    middle = engine::Point(w / 2, h / 2);
    if (!full) {
        gfx.ChangeVideoMode(w, h, false);
        app.Resize(w, h, false, true);
    } else {
        gfx.ChangeVideoMode(desktop.x, desktop.y, true);
        app.Resize(desktop.x, desktop.y, true, false);
    }
    app.width = full ? desktop.x : w;
    app.height = full ? desktop.y : h;
    gfx.SetDesignSize(w, h);
    Diag("change middle screen OK");
    fullScreen = full;
    fullScreenShown = full;
    Diag("System reset complete");
}

void Application::KeepWindowPlace() {
    const WindowPlace before = windowPlace;
    const bool known = windowPlaceKnown;
    NoteWindowPlace();
    const bool same = known == windowPlaceKnown && before.w == windowPlace.w && before.h == windowPlace.h &&
                      before.placed == windowPlace.placed && before.x == windowPlace.x && before.y == windowPlace.y &&
                      before.maximised == windowPlace.maximised;
    if (!same) CreateConfig(resX, resY, fullScreenConfig, false);
}

void Application::SetState(RunState s) {
    if (s == RunState::Paused) {
        if (prefs.pauseOnFocusLoss) state = RunState::Paused;
        hooks->OnFocus(false);
    } else {
        state = RunState::Active;
        hooks->OnFocus(true);
    }
}

Sound* Application::LoadSound(PackReader& pack, const char* name) {
    if (!pack.IsPack()) return sound.LoadSound(name);
    if (!pack.IsOpen()) {
        Diag("\n\n ZipSound error open sound");
        return nullptr;
    }
    std::optional<std::vector<char>> bytes = pack.Read(name ? name : "");
    if (!bytes) {
        Diag("\n\n ZIP error read file");
        return nullptr;
    }
    return sound.LoadSound(bytes->data(), static_cast<unsigned>(bytes->size()));
}

// ---- the loop ----

int Application::Update() {
    timer.Update();
    hooks->Update();
    input.Update();
    return 0;
}

void Application::Render() {
    const float dt = GetDt();
    renderAccumulator += renderRate * dt;
    renderTimeSum += dt;
    if (renderAccumulator < 1.0f) return;
    timer.SetDelta(renderTimeSum);
    renderAccumulator -= 1.0f;
    // One frame per call: a slow stretch must not leave a backlog of frames to catch up.
    if (renderAccumulator >= 1.0f) renderAccumulator = 0.999f;
    renderTimeSum = 0.0f;
    const int r = gfx.BeginFrame();
    if (r == 2) {
        hooks->OnRendererReset();
        return;
    }
    if (r == -1) return;
    hooks->Render();
    gfx.EndFrame();
    gfx.BeginPostFrame();
    hooks->RenderOverlay();
    gfx.EndPostFrame();
}

int Application::Loading(int) {
    std::lock_guard<std::recursive_mutex> lock(cs);
    if (!loadingScreen) return 0;
    loadingScreen->Update();
    gfx.BeginFrame();
    gfx.EndFrame();
    if (gfx.BeginPostFrame() == 0) {
        loadingScreen->Render();
        gfx.EndPostFrame();
    }
    return 0;
}

void Application::Idle() {
    if (!waitFn) waitFn = [](int ms) { MainWindow::WaitEvent(ms); };
    if (state == RunState::Paused) {
        waitFn(-1);  // paused: nothing to do until the window hears something
        return;
    }
    if (loading > 0) {
        waitFn(1000 / renderRate);
        return;
    }
    // Until the next frame is due.
    const float left = (1.0f - renderAccumulator) / static_cast<float>(renderRate);
    const int ms = static_cast<int>(std::ceil(left * 1000.0f));
    if (ms > 0) waitFn(ms);
}

int Application::Run() {
    Diag("RUN!");
    // For tests of the built game: JIGSAW_TABLE_TEST_QUIT_AFTER_FRAMES=N ends the loop after N frames past
    // the loading phase.
    const char* quitText = TestHookValue("JIGSAW_TABLE_TEST_QUIT_AFTER_FRAMES", "ZEL_QUIT_AFTER_FRAMES");
    const long quitAfter = quitText ? std::strtol(quitText, nullptr, 10) : 0;
    // JIGSAW_TABLE_TEST_FRAME_LOG=1 logs the frames sent so far four times a second, so a script
    // can tell how many a stretch of input made.
    const char* frameLogText = TestHookValue("JIGSAW_TABLE_TEST_FRAME_LOG", nullptr);
    const bool frameLog = frameLogText && std::strtol(frameLogText, nullptr, 10) > 0;
    std::uint32_t lastFrameLog = ClockMs();
    long frames = 0;
    running = true;
    while (running) {
        if (state == RunState::Active) {
            if (loading > 0) Loading(1);
            else {
                Update();
                Render();
                if (quitAfter > 0 && ++frames == quitAfter) {
                    Diag("quitting after " + std::to_string(frames) + " frames (JIGSAW_TABLE_TEST_QUIT_AFTER_FRAMES)");
                    Quit();
                }
            }
        }
        if (!recording) app.Pump(*this);
        if (running) Idle();
        if (frameLog && ClockMs() - lastFrameLog >= 250) {
            lastFrameLog = ClockMs();
            if (const FrameListDevice* d = gfx.Device())
                Diag("frames sent " + std::to_string(d->FramesSent()) + " at " + std::to_string(lastFrameLog) + " ms");
        }
    }
    if (const FrameListDevice* d = gfx.Device())
        Diag("frames sent " + std::to_string(d->FramesSent()) + ", unchanged and skipped " +
             std::to_string(d->FramesSkipped()));
    executionDir = CurrentFolder();
    KeepWindowPlace();
    JoinLoading();
    return 0;
}

// ---- window events ----

engine::Point Application::WindowToDesign(int wx, int wy) const {
    const int x = wx - gfx.shiftX, y = wy - gfx.shiftY;
    const int wn = gfx.widthNew ? gfx.widthNew : 1, hn = gfx.heightNew ? gfx.heightNew : 1;
    return {x - (gfx.widthNew - gfx.designWidth) * x / wn, y - (gfx.heightNew - gfx.designHeight) * y / hn};
}

bool Application::AimPoint(std::uint32_t pick, int& wx, int& wy) {
    const std::vector<Input::HitArea>& hitAreas = input.LastFrameHitAreas();
    if (hitAreas.empty() || gfx.designWidth <= 0 || gfx.designHeight <= 0) return false;
    const Input::HitArea& t = hitAreas[pick % hitAreas.size()];
    // Somewhere in the middle half of the box, back from design to window pixels.
    const int x = t.x + t.w / 4 + static_cast<int>((pick >> 8) % static_cast<std::uint32_t>(t.w / 2 + 1));
    const int y = t.y + t.h / 4 + static_cast<int>((pick >> 20) % static_cast<std::uint32_t>(t.h / 2 + 1));
    wx = gfx.shiftX + x * gfx.widthNew / gfx.designWidth;
    wy = gfx.shiftY + y * gfx.heightNew / gfx.designHeight;
    return true;
}

void Application::OnMouseMove(int x, int y) {
    const engine::Point p = WindowToDesign(x, y);
    input.EventMouseMove(p.x, p.y);
}

void Application::OnButton(int button, bool down, int clicks) {
    switch (button) {
        case 0:
            // A second press in quick succession reports a double click instead of a press.
            if (down && clicks == 2) input.EventMouseDblClick();
            else input.OnLeftButton(down);
            break;
        case 1: input.OnRightButton(down); break;
        case 2: input.OnMiddleButton(down); break;
        default: break;
    }
}

void Application::OnKeyDown(int vk, const std::u16string& text, char16_t unshifted) {
    // Full screen on or off anywhere in the game; the keys go no further, so Enter answers nothing.
    if (vk == key::F11 || (vk == key::RETURN && input.Key(key::MENU) > 0)) {
        ToggleFullScreen();
        return;
    }
    if (text.empty()) input.ClearTypedText();
    else input.SetTypedText(Input::ComposeTypedText(text, unshifted, input.ShiftLatched()));
    input.EventKeyDown(vk);
}

void Application::OnKeyUp(int vk) { input.EventKeyUp(vk); }

void Application::OnFocus(bool gained, bool) { SetState(gained ? RunState::Active : RunState::Paused); }

void Application::OnRepaint() { gfx.RepaintNextFrame(); }

void Application::OnResized(int w, int h) {
    gfx.RepaintNextFrame();
    // A fixed size stays what it is, scaled into the window; full screen is the desktop's size.
    if (!followWindow || fullScreen) return;
    TakeScreenSize(w, h, true);
}

}  // namespace engine
