/*
 * Sets up a started ST_GAME at 1024x768 for window tests and drives it one frame at a time through
 * an InputDriver. With `gl` false it draws to a recording device with a generated test font; with
 * `gl` true it uses the shipped fonts. The constructor publishes fonts and sprites through the
 * shared globals `big`, `comix`, `blackTranslucent` and `whiteSplain`, and the destructor clears
 * them before the game goes. Click, Type and Tap each run one frame with the input held and one
 * after its release, returning the first nonzero update result. Drawn and QuadsOfSize scan the
 * recorded calls from a given index, and Shot saves one frame as a PNG.
 */
#include "WindowBench.h"

#include "GAME/data/Config.h"
#include "GAME/screens/SharedGlobals.h"
#include "ST/core/PackSelection.h"
#include "ST/gui/JFONT.h"
#include "ST/gui/JSPRITE.h"
#include "ST/platform/Display.h"
#include "ST/platform/ImageCodec.h"
#include "support/Fixtures.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace players {

// Working directory for the whole bench; the pack names used below are read relative to it.
const std::string kRunDir = std::string(ZEL_TEST_BINARY_DIR) + "/run";

namespace {

// Fills an 8x8 texture with one colour and stretches it to w x h. The hot spot at its middle,
// placed at (w/2, h/2), makes it cover 0..w by 0..h. If TextureLock returns null, the texture is
// left unfilled. The caller deletes the sprite.
JSPRITE* Solid(ZEL::ZELGFX* gfx, int w, int h, std::uint32_t argb) {
    const std::uint32_t tex = gfx->TextureCreate(8, 8);
    if (auto* px = static_cast<std::uint32_t*>(gfx->TextureLock(tex))) {
        for (int i = 0; i < 64; ++i) px[i] = argb;
        gfx->TextureUnlock(tex);
    }
    auto* s = new JSPRITE(tex);
    s->SetSizePix(w, h);
    s->SetTexelCoord(0.0f, 0.0f, 1.0f, 1.0f);
    s->SetHotSpot(w / 2, h / 2);
    s->SetPos(w / 2, h / 2);
    return s;
}

} // namespace

WindowBench::WindowBench(bool gl_) : gl(gl_) {
    ResetConfigToDefaults();
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    cwd = std::make_unique<testsupport::ScopedCwd>(kRunDir);
    ZEL::SetDisplayOverride({1024, 768}, {{1024, 768, 60}});
    game = std::make_unique<ZEL::ST_GAME>();
    ZEL::SetGame(game.get());
    // The device is chosen before Init, which builds the graphics on it.
    game->UseRecordingDevice(!gl);
    // A constructor cannot return Init's error code, so a failed start throws instead.
    if (game->Init("Test", "Players") != 0) throw std::runtime_error("the game does not start");
    game->ChangeResolution(1024, 768, false);
    drive = std::make_unique<testsupport::InputDriver>(*game);

    if (gl) {
        ZEL::PackSelection pack(C_NAME_PACK_FONTS, C_PAS_FONTS);
        bigFont = std::make_unique<ZEL::JFONT>(chFONT_BIG);
        smallFont = std::make_unique<ZEL::JFONT>(chFONT_COMIX);
        bigFont->spacing = FONT_SPACE_BIG;
        smallFont->spacing = FONT_SPACE_SMALL;
    } else {
        // Both fonts share one generated file; its 20 and 10 match the 10 by 20 glyph quads that
        // Drawn looks for.
        const std::string font = testsupport::WriteTestFont(scratch, 20, 10);
        bigFont = std::make_unique<ZEL::JFONT>(font.c_str());
        smallFont = std::make_unique<ZEL::JFONT>(font.c_str());
    }
    big = bigFont.get();
    comix = smallFont.get();
    ZEL::ZELGFX* gfx = game->GetGfx();
    // Owned by the bench through the global and deleted in the destructor.
    blackTranslucent = Solid(gfx, 1024, 768, static_cast<std::uint32_t>(BLACK_TRANSLUVENT));
    // This selection lasts to the end of the constructor, so both menu sprites below load from the
    // menu pack.
    ZEL::PackSelection pack(C_NAME_PACK_MENU, C_PAS_MENY);
    whiteSplain = new JSPRITE(chWhitePlain);
    table = std::make_unique<JSPRITE>(chMAIN_MENU_LENOLIUM);
    table->SetSizePix(1024, 768);
    table->StreckenTexelz();
    table->SetHotSpot(0, 0);
}

// Globals are nulled as their objects go; the sprites, fonts and driver are released before the
// game they were made through.
WindowBench::~WindowBench() {
    delete blackTranslucent;
    blackTranslucent = nullptr;
    delete whiteSplain;
    whiteSplain = nullptr;
    big = comix = nullptr;
    table.reset();
    bigFont.reset();
    smallFont.reset();
    drive.reset();
    game.reset();
    ZEL::SetGame(nullptr);
    ZEL::ClearDisplayOverride();
}

// A recorded call counts as a glyph when its first two vertices lie 10 apart in x and 20 in y,
// within 0.01. Its character comes from the first vertex's u coordinate. Calls with fewer than two
// vertices are skipped.
std::u16string WindowBench::Drawn(std::size_t from) {
    std::u16string s;
    const auto& calls = Device().calls;
    for (std::size_t i = from; i < calls.size(); ++i) {
        const auto& v = calls[i].vertices;
        if (v.size() < 2) continue;
        if (std::abs((v[1].x - v[0].x) - 10) < 0.01f && std::abs((v[1].y - v[0].y) - 20) < 0.01f)
            s.push_back(static_cast<char16_t>(testsupport::GlyphCode(v[0].u)));
    }
    return s;
}

// Only textured calls with exactly six vertices are measured. Their bounding box must match w x h
// within half a pixel, so a 100x40 quad drawn at any position qualifies.
std::vector<const ZEL::RecordingDevice::Call*> WindowBench::QuadsOfSize(int w, int h, std::size_t from) {
    std::vector<const ZEL::RecordingDevice::Call*> out;
    const auto& calls = Device().calls;
    for (std::size_t i = from; i < calls.size(); ++i) {
        const auto& c = calls[i];
        if (c.state.texture == 0 || c.vertices.size() != 6) continue;
        float x0 = c.vertices[0].x, x1 = x0, y0 = c.vertices[0].y, y1 = y0;
        for (const auto& v : c.vertices) {
            x0 = std::min(x0, v.x); x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y); y1 = std::max(y1, v.y);
        }
        if (std::abs((x1 - x0) - static_cast<float>(w)) < 0.5f && std::abs((y1 - y0) - static_cast<float>(h)) < 0.5f)
            out.push_back(&c);
    }
    return out;
}

// The callbacks are installed for this single frame and removed afterwards, so later frames run
// without them.
int WindowBench::Frame(const std::function<int()>& update, const std::function<void()>& draw) {
    drive->update = update;
    drive->post = draw;
    const int r = drive->Frame();
    drive->update = nullptr;
    drive->post = nullptr;
    return r;
}

// The press frame's result wins when it is nonzero. For example, down 0 and up 3 returns 3.
int WindowBench::Click(int x, int y, const std::function<int()>& update) {
    drive->Move(x, y);
    drive->Press(x, y);
    const int down = Frame(update);
    drive->Release(x, y);
    const int up = Frame(update);
    return down ? down : up;
}

// Each text arrives with an 'a' key-down; shift is held only for the first text's frame. The first
// nonzero result over all frames is kept; an empty list returns 0.
int WindowBench::Type(const std::vector<std::string>& texts, const std::function<int()>& update) {
    int first = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i == 0) drive->KeyDown(SDLK_LSHIFT);
        drive->KeyDown(SDLK_a, texts[i]);
        const int down = Frame(update);
        drive->KeyUp(SDLK_a);
        if (i == 0) drive->KeyUp(SDLK_LSHIFT);
        const int up = Frame(update);
        if (!first) first = down ? down : up;
    }
    return first;
}

int WindowBench::Tap(SDL_Keycode key, const std::function<int()>& update) {
    drive->KeyDown(key);
    const int down = Frame(update);
    drive->KeyUp(key);
    const int up = Frame(update);
    return down ? down : up;
}

// The capture runs inside the post-frame callback, after the table and `draw`. A failed ReadPixels
// returns false with nothing saved. `pixels` receives the image even when SavePng fails.
bool WindowBench::Shot(const std::string& name, const std::function<void()>& draw, std::vector<std::uint32_t>* pixels) {
    bool saved = false;
    Frame(nullptr, [&] {
        table->Render(0.0f, 0.0f);
        draw();
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        if (!game->GetGfx()->Device()->ReadPixels(ZEL::RenderTarget::BackBuffer, px, w, h)) return;
        const std::string dir = std::string(ZEL_TEST_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(dir);
        saved = ZEL::SavePng((dir + "/" + name + ".png").c_str(), px.data(), w, h);
        if (pixels) *pixels = std::move(px);
    });
    return saved;
}

} // namespace players
