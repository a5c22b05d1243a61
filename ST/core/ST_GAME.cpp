/*
 * Runs the engine's single game object. GetGame hands out an instance made on first use, unless a
 * test has set another one. Init reads or creates game.xml in the per-user profile folder, opens
 * the window and renderer from it, and starts the loading thread. Run then loops: loading frames
 * while loading is above zero, otherwise update and paced render frames, with window events pumped
 * and a wait between frames. Each configuration write goes through CreateConfig, which also sets
 * the in-memory resolution fields. Window events pass through the On handlers, which turn window
 * pixels into design pixels before input sees them.
 */
#include "ST/core/ST_GAME.h"

#include "ST/core/MachineSettings.h"

#include "ST/core/Diag.h"
#include "ST/core/Utf.h"
#include "ST/core/iFile.h"
#include "ST/platform/Display.h"
#include "ST/platform/ImageCodec.h"
#include "ST/core/XmlFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace ZEL {

// Locked by Loading for each loading frame; being recursive, it can be locked again by the thread
// that already holds it.
std::recursive_mutex cs;

namespace {
// When set, GetGame returns it in place of the default object; a game object clears it in its
// destructor if it points to that object.
ST_GAME* gOverride = nullptr;
// Init refuses a desktop smaller than this with -2, and a configured resolution below it is raised
// to it.
constexpr int kMinW = 1024, kMinH = 768;
// game.xml holds one element with five attributes.
constexpr XmlLimits kConfigLimits{64u << 10, 64, 8};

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
} // namespace

ST_GAME* GetGame() {
    if (gOverride) return gOverride;
    static ST_GAME* game = new ST_GAME;  // lives until the process ends, as everything it owns
    return game;
}

void SetGame(ST_GAME* game) { gOverride = game; }

// The returned pointer is copied into a string at once, because the next call of either folder
// method overwrites the buffer behind it.
std::string ProfileFolder() { return GetGame()->GetProfileDirg(); }
std::string GameProfileFolder() { return GetGame()->GetGameProfileDirg(); }

ScreenSettings CurrentScreenSettings() {
    const ST_GAME* g = GetGame();
    ScreenSettings s;
    s.resX = g->resX;
    s.resY = g->resY;
    s.desktopW = g->desktop.x;
    s.desktopH = g->desktop.y;
    s.pixelCount = g->pixelCount;
    s.fullScreen = g->fullScreenConfig;
    return s;
}

// Rewrites game.xml with logging off and updates the in-memory resolution and pixel count; the
// video mode itself is not changed here.
void WriteScreenSettings(int resX, int resY, bool fullScreen) { GetGame()->CreateConfig(resX, resY, fullScreen, false); }

std::string MachineLanguage() { return GetGame()->language; }

// The language is saved by rewriting the whole file with the current resolution and full-screen
// setting.
void WriteMachineLanguage(const std::string& code) {
    ST_GAME* g = GetGame();
    g->language = code;
    g->CreateConfig(g->resX, g->resY, g->fullScreenConfig, false);
}

// The renderer gets the shared image decoder and display-mode source, and it is made current so
// that code reaching it through ZELGFX finds this object's renderer.
ST_GAME::ST_GAME() : gfx(PlatformImages(), PlatformDisplay()) {
    desktop = DesktopSize();
    ZELGFX::SetCurrent(&gfx);
}

ST_GAME::~ST_GAME() {
    JoinLoading();
    // Clears the current renderer only if it is still this object's one.
    if (ZELGFX::Current() == &gfx) ZELGFX::SetCurrent(nullptr);
    if (gOverride == this) gOverride = nullptr;
}

void ST_GAME::JoinLoading() {
    if (loadingThread.joinable()) loadingThread.join();
}

// A null name gives an empty window name, and longer names are cut to 63 bytes.
void ST_GAME::SetGameName(const char* name) { windowName = name ? std::string(name).substr(0, 63) : ""; }

void ST_GAME::SetWindowName(const std::string& utf8) { app.fSetWindowName(utf8.c_str()); }

void ST_GAME::SetLoadingScreen(JST::ST* screen) {
    gfx.SetBlendMode(1);
    loadingScreen = screen;
}

// Both folder methods return a pointer into dirBuffer, which the next call of either one
// overwrites.
const char* ST_GAME::GetProfileDirg() {
    dirBuffer = ifile.GetFolderPath() + "/" + companyName + "/";
    return dirBuffer.c_str();
}

const char* ST_GAME::GetGameProfileDirg() {
    dirBuffer = ifile.GetFolderPath() + "/" + companyName + "/" + productName + "/";
    return dirBuffer.c_str();
}

std::string ST_GAME::ConfigPath() { return std::string(GetGameProfileDirg()) + "game.xml"; }

// Returns -2 for a too-small desktop, -3 when the renderer cannot start, else 0. The company and
// product names must be set before any profile path is built, as every path includes them.
int ST_GAME::Init(const char* company, const char* product) {
    desktop = DesktopSize();
    if (desktop.x < kMinW || desktop.y < kMinH) return -2;
    companyName = company ? company : "";
    productName = product ? product : "";
    executionDir = ifile.GetCurrentDir();
    Diag("Execution dir is " + executionDir);
    // A first run with no profile folder gets the default config before the file is read.
    if (!ifile.CheckFileExist(GetGameProfileDirg())) CreateDefaultConfig();
    const bool rendering = LoadGameConfig();
    if (configLoaded) configLoaded();  // also when rendering failed: the game tells it in its language
    if (!rendering) return -3;
    ifile.Log(windowName.c_str(), false);
    middle = JST::iPOINT(app.width / 2, app.height / 2);
    if (ini) {
        loading = 2;
        // With loading at 2, Run draws loading frames in place of update and render frames while
        // loading stays above zero; ini runs on its own thread with a null argument.
        loadingThread = std::thread(ini, nullptr);
    }
    return 0;
}

// The in-memory fields are set before the write, so they hold the new values even when the write
// fails; 1280 by 720, for example, gives a pixel count of 921600. The file is written atomically
// as UTF-8 with a byte order mark.
void ST_GAME::CreateConfig(int x, int y, bool full, bool log) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    pugi::xml_node main = doc.append_child("Config").append_child("Main");
    main.append_attribute("resX") = x;
    main.append_attribute("resY") = y;
    main.append_attribute("support1024") = support1024;
    main.append_attribute("FullScreen") = full;
    main.append_attribute("Log") = log;
    // Written only once chosen, so a file of a machine that never chose stays as it was.
    if (!language.empty()) main.append_attribute("Language") = language.c_str();
    resX = x;
    resY = y;
    fullScreenConfig = full;
    pixelCount = x * y;
    // A fresh account may not even have its per-user data folder yet.
    std::error_code ec;
    // A failure here is only logged, and the write is still attempted.
    std::filesystem::create_directories(GetGameProfileDirg(), ec);
    if (ec) Diag("cannot create " + std::string(GetGameProfileDirg()) + ": " + ec.message());
    std::ostringstream out;
    doc.save(out, "", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8);
    if (!iFile::WriteFileAtomic(ConfigPath(), out.str())) Diag("game.xml cannot be written: " + ConfigPath());
    Diag("Config created");
}

// support1024 is true only when some mode is exactly 1024 by 768; then the default is the desktop
// size, otherwise 1024 by 768, and always full screen.
void ST_GAME::CreateDefaultConfig() {
    std::vector<JST::iPOINT> modes;
    gfx.fGetAvailableResolution(modes);
    support1024 = std::any_of(modes.begin(), modes.end(), [](const JST::iPOINT& m) { return m.x == 1024 && m.y == 768; });
    Diag("support resolutions");
    const JST::iPOINT size = support1024 ? desktop : JST::iPOINT(kMinW, kMinH);
    CreateConfig(size.x, size.y, true, false);
}

bool ST_GAME::LoadGameConfig() {
    const std::string path = ConfigPath();
    Diag(" LOAD GAME CONF: " + path);
    pugi::xml_document doc;
    pugi::xml_node main;
    if (LoadXmlFile(doc, path.c_str(), pugi::parse_default, kConfigLimits)) main = doc.child("Config").child("Main");
    if (!main) {
        // A lost or damaged file would leave a 0 x 0 window: write the defaults again instead.
        Diag("game.xml missing or unreadable: writing the defaults");
        CreateDefaultConfig();
        // The result of this second read is not checked. If Main is still missing, the pugixml
        // attributes read as 0, and the minimum clamp below turns that into 1024 by 768.
        LoadXmlFile(doc, path.c_str(), pugi::parse_default, kConfigLimits);
        main = doc.child("Config").child("Main");
    }
    resX = main.attribute("resX").as_int();
    resY = main.attribute("resY").as_int();
    // Both axes are replaced together: a saved 1920 by 768 on a 1366 by 768 desktop becomes 1366
    // by 768, and 800 by 600 then becomes 1024 by 768.
    if (resX > desktop.x || resY > desktop.y) {
        resX = desktop.x;
        resY = desktop.y;
    }
    if (resX < kMinW || resY < kMinH) {
        resX = kMinW;
        resY = kMinH;
    }
    support1024 = main.attribute("support1024").as_bool();
    fullScreenConfig = main.attribute("FullScreen").as_bool();
    pixelCount = resX * resY;
    // A missing attribute gives an empty string, so CreateConfig writes no Language attribute
    // later.
    language = main.attribute("Language").as_string();

    std::unique_ptr<RenderDevice> device;
    // In full screen the back buffer takes the desktop size; in a window it takes the configured
    // size.
    int bw = fullScreenConfig ? desktop.x : resX, bh = fullScreenConfig ? desktop.y : resY;
    // In recording mode no window is opened and draws go to the recording device.
    if (recording) {
        device = std::make_unique<RecordingDevice>();
        // Headless game tests look at every frame's draws, equal to the last or not.
        gfx.SetSkipUnchangedFrames(false);
    } else {
        app.width = bw;
        app.height = bh;
        app.fullScreen = fullScreenConfig;
        if (app.fInit(windowName)) device = app.CreateDevice();
        input.NoteTargets(app.RandomInputOn());
    }
    gfx.SetQuality(0);
    // A false return here makes Init return -3.
    if (gfx.Init(std::move(device), bw, bh) != 0) return false;
    if (!fullScreenConfig) ChangeResolution(resX, resY, false);
    else ChangeResolution(desktop.x, desktop.y, true);
    Diag("Config loaded");
    return true;
}

// The middle point and the adapted design size come from the requested w and h even in full
// screen, where the video mode is the desktop size. Full screen at 1024 by 768 on a 1920 by 1080
// desktop gives middle (512, 384), a 1920 by 1080 mode, and SetAdaptScreen(1024, 768).
void ST_GAME::ChangeResolution(int w, int h, bool full) {
    Diag("System reset " + std::to_string(w) + " " + std::to_string(h));
    middle = JST::iPOINT(w / 2, h / 2);
    if (!full) {
        gfx.ChangeVideoMode(w, h, false);
        app.fResizeWindow(w, h, false, true);
    } else {
        gfx.ChangeVideoMode(desktop.x, desktop.y, true);
        app.fResizeWindow(desktop.x, desktop.y, true, false);
    }
    app.width = full ? desktop.x : w;
    app.height = full ? desktop.y : h;
    gfx.SetAdaptScreen(w, h);
    Diag("change middle screen OK");
    fullScreen = full;
    Diag("System reset complete");
}

// On 1 (focus lost) the state pauses only when pauseOnFocusLoss is set, but killFocus runs either
// way. On 0 the game always resumes. Other values are ignored.
void ST_GAME::SetState(JENUM::GAMESTATE s) {
    if (s == 1) {
        if (prefs.pauseOnFocusLoss) state = 1;
        if (killFocus) killFocus();
    } else if (s == 0) {
        state = 0;
        if (setFocus) setFocus();
    }
}

// With no current pack the sound is read by path. Otherwise it is read from the pack, and each
// failure after the pack opens closes it again and returns null.
ST_A* ST_GAME::GetSound(const char* name) {
    const char* pack = ifile.ZipGetCurrentPack();
    if (!pack || !*pack) return sound.GetSound(name);
    if (ifile.ZipOpen(pack) != 1) {
        Diag("\n\n ZipSound error open sound");
        return nullptr;
    }
    if (ifile.ZipFindFile(name) != 1) {
        Diag("\n\n ZIP ERROR FIND FILE");
        ifile.ZipCloze();
        return nullptr;
    }
    if (ifile.ZipReadFile(ifile.ZipGetCurrentPass()) != 1) {
        Diag("\n\n ZIP error read file");
        ifile.ZipCloze();
        return nullptr;
    }
    ST_A* s = sound.GetSound(const_cast<char*>(ifile.GetData()), static_cast<unsigned>(ifile.GetDataSize()));
    ifile.ZipClearData();
    ifile.ZipCloze();
    return s;
}

// ---- the loop ----

int ST_GAME::Update() {
    timer.Update();
    if (upd) upd();
    input.Update(0);
    return 0;
}

// Paces frames at renderRate. At 60 with dt 0.01, the first call adds 0.6 and draws nothing; the
// next reaches 1.2, draws one frame with a timer delta of 0.02, and keeps 0.2. A stall of 0.1 s
// adds 6.0: after the subtraction 5.0 is left, which is cut to 0.999, so only one frame follows at
// once.
void ST_GAME::Render() {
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
    // A result of 2 runs the reset callback in place of drawing, and -1 skips the frame; both
    // still use up the accumulated time.
    if (r == 2) {
        if (reset) reset();
        return;
    }
    if (r == -1) return;
    if (rnd) rnd();
    // rnd draws in the first pass and postRnd in the post pass.
    gfx.EndFrame();
    gfx.BeginPostFrame();
    if (postRnd) postRnd();
    gfx.EndPostFrame();
}

// During loading only the post pass shows the loading screen; the scene pass is begun and ended
// empty.
int ST_GAME::Loading(int) {
    std::lock_guard<std::recursive_mutex> lock(cs);
    if (!loadingScreen) return 0;
    loadingScreen->Update(0, 0.0f);
    gfx.BeginFrame();
    gfx.EndFrame();
    if (gfx.BeginPostFrame() == 0) {
        loadingScreen->Render(0);
        gfx.EndPostFrame();
    }
    return 0;
}

// Paused, it waits with -1, with no timeout. While loading, it waits 1000 / renderRate ms, 16 at
// 60. Otherwise it waits until the accumulator reaches 1: at 0.4 and 60, 0.6 / 60 s rounds up to
// 10 ms, so it never wakes early. When a frame is already due, ms is 0 and there is no wait.
void ST_GAME::Idle() {
    if (!waitFn) waitFn = [](int ms) { JC_APP::WaitEvent(ms); };
    if (state == 1) {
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

int ST_GAME::Run() {
    Diag("RUN!");
    // For tests of the built game: ZEL_QUIT_AFTER_FRAMES=N ends the loop after N frames past
    // the loading phase.
    const char* quitText = std::getenv("ZEL_QUIT_AFTER_FRAMES");
    // A missing or non-numeric value gives 0, which leaves the frame limit off.
    const long quitAfter = quitText ? std::strtol(quitText, nullptr, 10) : 0;
    long frames = 0;
    running = true;
    while (running) {
        if (state == 0) {
            if (loading > 0) Loading(1);
            else {
                Update();
                Render();
                // Only update frames count; loading and paused iterations do not.
                if (quitAfter > 0 && ++frames == quitAfter) {
                    Diag("quitting after " + std::to_string(frames) + " frames (ZEL_QUIT_AFTER_FRAMES)");
                    Exit();
                }
            }
        }
        // Events are pumped on every pass, paused or not, so that a focus change can resume the
        // game.
        if (!recording) app.Pump(*this);
        if (running) Idle();
    }
    if (const FrameListDevice* d = gfx.Device())
        Diag("frames sent " + std::to_string(d->FramesSent()) + ", unchanged and skipped " +
             std::to_string(d->FramesSkipped()));
    executionDir = ifile.GetCurrentDir();
    // The loading thread is joined before Run returns.
    JoinLoading();
    return 0;
}

// ---- window events ----

JST::iPOINT ST_GAME::WindowToDesign(int wx, int wy) const {
    // A zero new width or height is replaced by 1 before dividing. The result is about x *
    // designWidth / widthNew: with a design width of 1024, a new width of 2048 and x = 1000, it
    // gives 1000 - 1024 * 1000 / 2048 = 500.
    const int x = wx - gfx.shiftX, y = wy - gfx.shiftY;
    const int wn = gfx.widthNew ? gfx.widthNew : 1, hn = gfx.heightNew ? gfx.heightNew : 1;
    return {x - (gfx.widthNew - gfx.designWidth) * x / wn, y - (gfx.heightNew - gfx.designHeight) * y / hn};
}

// Returns false with no targets or no design size. pick chooses the target by modulo, and its bits
// from 8 and from 20 choose the offsets inside the box. A box 100 wide puts x between 25 and 75
// from its left edge. The point is then scaled from design to window pixels, the reverse of
// WindowToDesign.
bool ST_GAME::AimPoint(std::uint32_t pick, int& wx, int& wy) {
    const std::vector<ST_INPUT::Target>& targets = input.LastFrameTargets();
    if (targets.empty() || gfx.designWidth <= 0 || gfx.designHeight <= 0) return false;
    const ST_INPUT::Target& t = targets[pick % targets.size()];
    // Somewhere in the middle half of the box, back from design to window pixels.
    const int x = t.x + t.w / 4 + static_cast<int>((pick >> 8) % static_cast<std::uint32_t>(t.w / 2 + 1));
    const int y = t.y + t.h / 4 + static_cast<int>((pick >> 20) % static_cast<std::uint32_t>(t.h / 2 + 1));
    wx = gfx.shiftX + x * gfx.widthNew / gfx.designWidth;
    wy = gfx.shiftY + y * gfx.heightNew / gfx.designHeight;
    return true;
}

void ST_GAME::OnMouseMove(int x, int y) {
    const JST::iPOINT p = WindowToDesign(x, y);
    input.EventMouseMove(p.x, p.y);
}

void ST_GAME::OnButton(int button, bool down, int clicks) {
    switch (button) {
    case 0:
        // A second press in quick succession reports a double click instead of a press.
        if (down && clicks == 2) input.EventMouseDblClick();
        else input.EventMouseLkm(down);
        break;
    case 1: input.EventMouseRkm(down); break;
    case 2: input.EventMouseMkm(down); break;
    default: break;
    }
}

void ST_GAME::OnKeyDown(int vk, const std::u16string& text, char16_t unshifted) {
    // A key without text clears the typed text, so an earlier character is not reported again with
    // it.
    if (text.empty()) input.ClearTypedText();
    else input.SetTypedText(ST_INPUT::ComposeTypedText(text, unshifted, input.ShiftLatched()));
    input.EventKeyDown(vk);
}

void ST_GAME::OnKeyUp(int vk) { input.EventKeyUp(vk); }

// Gaining focus sets state 0 and losing it sets state 1, with the pause rules of SetState.
void ST_GAME::OnFocus(bool gained, bool) { SetState(gained ? 0 : 1); }

void ST_GAME::OnRepaint() { gfx.RepaintNextFrame(); }

} // namespace ZEL
