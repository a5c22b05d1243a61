/*
 * Builds a single game window for tests and drives it frame by frame. The constructor starts a
 * real game at a 1024x768 display override, either on the recording device with a generated test
 * font or on OpenGL with the packed fonts. It also prepares the shared veil, white plate and table
 * sprites. Frame installs update and draw callbacks on the input driver for exactly one frame, and
 * Click, Type and Tap build on it. Drawn and QuadsOfSize read back the recording device's calls
 * from a Mark onward.
 */
#include "WindowHarness.h"

#include "game/data/Config.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/PackReader.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/Sprite.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"
#include "support/Fixtures.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {

// Fills an 8x8 texture with one colour and stretches it to w x h. With the hot spot and position
// both at the centre, the quad covers (0,0) to (w,h). If the lock fails, the texture is left
// unfilled.
std::unique_ptr<engine::Sprite> Solid(engine::Renderer* gfx, int w, int h, std::uint32_t argb) {
    const std::uint32_t tex = gfx->TextureCreate(8, 8);
    if (auto* px = static_cast<std::uint32_t*>(gfx->TextureLock(tex))) {
        for (int i = 0; i < 64; ++i) px[i] = argb;
        gfx->TextureUnlock(tex);
    }
    auto s = std::make_unique<engine::Sprite>(tex);
    s->SetSizePix(w, h);
    s->SetTexelCoord(0.0f, 0.0f, 1.0f, 1.0f);
    s->SetHotSpot(w / 2, h / 2);
    s->SetPos(w / 2, h / 2);
    return s;
}

}  // namespace

WindowHarness::WindowHarness(bool gl_) : gl(gl_) {
    ResetConfigToDefaults();
    // Changes into the work folder before the game starts so that it finds its data packs there.
    cwd = std::make_unique<testsupport::ScopedCwd>(work.path());
    // The override must be set before the Application exists so that Init sees a 1024x768 desktop.
    engine::SetDisplayOverride({1024, 768}, {{1024, 768, 60}});
    game = std::make_unique<engine::Application>();
    // Registered before Init so that code reached during start-up can find the current
    // application.
    engine::SetCurrentApplication(game.get());
    game->UseRecordingDevice(!gl);
    if (game->Init("Test", "Players") != 0) throw std::runtime_error("the game does not start");
    game->SelectResolution(1024, 768, false);
    drive = std::make_unique<testsupport::InputDriver>(*game);

    if (gl) {
        engine::PackReader pack(Resources().fontsPack, kFontsPackPassword);
        assets.fonts.heading = std::make_unique<engine::BitmapFont>(pack, Resources().bigFont);
        assets.fonts.text = std::make_unique<engine::BitmapFont>(pack, Resources().smallFont);
        assets.fonts.heading->spacing = Resources().bigFontSpacing;
        assets.fonts.text->spacing = Resources().smallFontSpacing;
    } else {
        // Without OpenGL, one generated font serves both roles and is read from plain files, so
        // glyph codes can be recovered by Drawn.
        const std::string font = testsupport::WriteTestFont(scratch, 20, 10);
        assets.fonts.heading = std::make_unique<engine::BitmapFont>(testsupport::PlainFiles(), font.c_str());
        assets.fonts.text = std::make_unique<engine::BitmapFont>(testsupport::PlainFiles(), font.c_str());
    }
    engine::Renderer* gfx = game->GetGfx();
    // The veil is built as a full-screen solid quad from the tuned colour.
    assets.sprites.veil = Solid(gfx, 1024, 768, static_cast<std::uint32_t>(Tuning().dialogVeilColor));
    engine::PackReader menu(Resources().menuPack, kMenuPackPassword);
    assets.sprites.whitePlate = std::make_unique<engine::Sprite>(menu, Resources().whitePlate);
    table = std::make_unique<engine::Sprite>(menu, Resources().tableBackground);
    table->SetSizePix(1024, 768);
    // The table background is tiled across 1024x768 and anchored at its top-left corner.
    table->RepeatTextureOverQuad();
    table->SetHotSpot(0, 0);
}

WindowHarness::~WindowHarness() {
    // Sprites and fonts created from the game's renderer are released before the game itself. The
    // current application is cleared only after the game is gone.
    table.reset();
    assets = {};
    drive.reset();
    game.reset();
    engine::SetCurrentApplication(nullptr);
    engine::ClearDisplayOverride();
}

std::u16string WindowHarness::Drawn(std::size_t from) {
    std::u16string s;
    const auto& calls = Device().calls;
    for (std::size_t i = from; i < calls.size(); ++i) {
        const auto& v = calls[i].vertices;
        // A draw counts as a glyph when its first two vertices differ by 10 in x and 20 in y. The
        // character code is then taken from the first vertex's u coordinate.
        if (v.size() < 2) continue;
        if (std::abs((v[1].x - v[0].x) - 10) < 0.01f && std::abs((v[1].y - v[0].y) - 20) < 0.01f)
            s.push_back(static_cast<char16_t>(testsupport::GlyphCode(v[0].u)));
    }
    return s;
}

std::vector<const engine::RecordingDevice::Call*> WindowHarness::QuadsOfSize(int w, int h, std::size_t from) {
    std::vector<const engine::RecordingDevice::Call*> out;
    const auto& calls = Device().calls;
    for (std::size_t i = from; i < calls.size(); ++i) {
        const auto& c = calls[i];
        // Only textured draws with exactly six vertices, two triangles, are taken as quads.
        if (c.state.texture == 0 || c.vertices.size() != 6) continue;
        float x0 = c.vertices[0].x, x1 = x0, y0 = c.vertices[0].y, y1 = y0;
        for (const auto& v : c.vertices) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
        // The bounding box must match w x h to within half a pixel.
        if (std::abs((x1 - x0) - static_cast<float>(w)) < 0.5f && std::abs((y1 - y0) - static_cast<float>(h)) < 0.5f)
            out.push_back(&c);
    }
    return out;
}

int WindowHarness::Frame(const std::function<int()>& update, const std::function<void()>& draw) {
    drive->update = update;
    drive->post = draw;
    const int r = drive->Frame();
    // The callbacks are cleared so that a later frame does not run closures whose captures may be
    // gone.
    drive->update = nullptr;
    drive->post = nullptr;
    return r;
}

int WindowHarness::Click(int x, int y, const std::function<int()>& update) {
    drive->Move(x, y);
    drive->Press(x, y);
    const int down = Frame(update);
    drive->Release(x, y);
    const int up = Frame(update);
    // The press frame's code wins. For example, down 0 and up 3 gives 3, while down 2 and up 3
    // gives 2.
    return down ? down : up;
}

int WindowHarness::Type(const std::vector<std::string>& texts, const std::function<int()>& update) {
    int first = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Shift is held only around the first text. For {"A", "b"}, only "A" is typed shifted.
        if (i == 0) drive->KeyDown(SDLK_LSHIFT);
        drive->KeyDown(SDLK_a, texts[i]);
        const int down = Frame(update);
        drive->KeyUp(SDLK_a);
        if (i == 0) drive->KeyUp(SDLK_LSHIFT);
        const int up = Frame(update);
        // This keeps the first non-zero code across all texts and frames.
        if (!first) first = down ? down : up;
    }
    return first;
}

int WindowHarness::Tap(SDL_Keycode key, const std::function<int()>& update) {
    drive->KeyDown(key);
    const int down = Frame(update);
    drive->KeyUp(key);
    const int up = Frame(update);
    return down ? down : up;
}

bool WindowHarness::Shot(const std::string& name, const std::function<void()>& draw,
                         std::vector<std::uint32_t>* pixels) {
    bool saved = false;
    Frame(nullptr, [&] {
        table->Render(0.0f, 0.0f);
        draw();
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        // On a device that cannot read back pixels, the closure returns early, so nothing is
        // saved, the result stays false and `pixels` is untouched.
        if (!game->GetGfx()->Device()->ReadPixels(engine::RenderTarget::BackBuffer, px, w, h)) return;
        const std::string dir = std::string(TEST_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(dir);
        saved = engine::SavePng((dir + "/" + name + ".png").c_str(), px.data(), w, h);
        if (pixels) *pixels = std::move(px);
    });
    return saved;
}

}  // namespace testsupport
