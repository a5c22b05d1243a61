// The shipped sprites, fonts and particle pictures drawn by the real renderer, saved for a look:
// build/screenshots/scene.png.
#include "game/data/Config.h"
#include "engine/core/Application.h"
#include "engine/core/PackReader.h"
#include "engine/core/Files.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/ParticleEmitter.h"
#include "engine/gui/Sprite.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

// The working folder the build assembles beside the test binary. It holds the packs and the plain
// font descriptions.
const std::string kRun = std::string(TEST_BINARY_DIR) + "/run";

class SceneShot : public ::testing::Test {
protected:
    // Order matters. The per-user folder and the display override are in place before the
    // Application exists, and the Application is made current before Init, so Init sees a single
    // 1024 × 768 display mode.
    void SetUp() override {
        ResetConfigToDefaults();
        // XDG_DATA_HOME points at the temporary folder, so anything the game writes per user lands
        // there.
        dataHome.emplace("XDG_DATA_HOME", home.path());
        engine::SetDisplayOverride({1024, 768}, {{1024, 768, 60}});
        game = std::make_unique<engine::Application>();
        engine::SetCurrentApplication(game.get());
        ASSERT_EQ(game->Init("Test", "Scene"), 0);
        game->SelectResolution(1024, 768, false);
    }
    // TearDown undoes SetUp in reverse order. The Application is destroyed before the current
    // pointer is cleared and before the display override is removed.
    void TearDown() override {
        game.reset();
        engine::SetCurrentApplication(nullptr);
        engine::ClearDisplayOverride();
    }
    // home is declared before dataHome, so dataHome is destroyed first. The variable is therefore
    // restored before the folder is removed.
    testsupport::TempDir home;
    std::optional<testsupport::ScopedEnv> dataHome;  // the per-user folder, for this test only
    std::unique_ptr<engine::Application> game;
};

// Count of pixels in a rectangle that differ clearly from the colour at its top-left corner.
int Ink(const std::vector<std::uint32_t>& px, int w, int x0, int y0, int x1, int y1) {
    // The corner pixel is the reference, so each box must start on background. Only the low three
    // bytes are compared, with alpha ignored. A pixel counts when its channel differences sum
    // above 90; for example, 40 in each of three channels is 120 and counts.
    const std::uint32_t bg = px[x0 + y0 * w];
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = px[x + y * w];
            int d = 0;
            for (int s : {0, 8, 16}) d += std::abs(int((p >> s) & 0xFF) - int((bg >> s) & 0xFF));
            n += d > 90;
        }
    return n;
}

TEST_F(SceneShot, SpritesTextAtEveryAlignmentAndAParticleBurst) {
    // Each pack opens with its own password, and each sprite reads its picture from the pack it is
    // built on.
    engine::PackReader menu(kRun + "/" + Resources().menuPack, kMenuPackPassword);
    engine::Sprite table(menu, Resources().tableBackground), play(menu, Resources().playButton),
        cursor(menu, Resources().cursor), plate(menu, Resources().whitePlate);
    engine::PackReader gui(kRun + "/" + Resources().guiPack, kGuiPackPassword);
    engine::Sprite window(gui, Resources().smallWindow);
    engine::PackReader trophies(kRun + "/" + Resources().trophyPack, kTrophyPackPassword);
    engine::Sprite trophy1(trophies, (std::string(Resources().sageTrophyStem) + "1.png").c_str());
    engine::Sprite trophy6(trophies, (std::string(Resources().sageTrophyStem) + "6.png").c_str());
    engine::PackReader fonts(kRun + "/" + Resources().fontsPack, kFontsPackPassword);
    engine::BitmapFont big(fonts, (kRun + "/" + Resources().bigFont).c_str()),
        comix(fonts, (kRun + "/" + Resources().smallFont).c_str()),
        numbers(fonts, (kRun + "/" + Resources().pointsFont).c_str());
    // Spacing is taken from the resource tables, so the text is spaced as those tables give it.
    big.spacing = Resources().bigFontSpacing;
    comix.spacing = Resources().smallFontSpacing;
    numbers.spacing = Resources().pointsFontSpacing;
    // This confirms that the big font's description actually loaded glyphs before anything is
    // drawn with it.
    ASSERT_GT(big.glyphCount, 100);
    engine::PackReader effects(kRun + "/" + Resources().effectsPack, kEffectsPackPassword);
    engine::ParticleEmitter burst(effects, Resources().clickBurstParticle, 200);

    burst.UsePreset(engine::ParticlePreset::Sparkle);
    burst.system.scale = 0.25f;
    burst.prototype.vx = 140.0f;  // the preset's drift is slow; spread the burst for the picture
    burst.EmitAt(30, 660, 690);
    // The burst runs 40 steps of 1/60 s, about two thirds of a second, before anything is drawn,
    // so the picture shows the particles already spread.
    for (int i = 0; i < 40; ++i) burst.Step(1.0f / 60.0f);

    engine::Renderer* gfx = game->GetGfx();
    gfx->BeginFrame();
    table.SetSizePix(1024, 768);
    // Texel ends of 1024 and 768 over the image's size map the image pixel for pixel onto the 1024
    // × 768 screen, whatever the image's own size is.
    table.SetTexelCoord(0, 0, 1024.0f / table.imageSize.x, 768.0f / table.imageSize.y);
    table.SetHotSpot(0, 0);
    table.Render(0.f, 0.f);
    // The white plate spans from (20, 14) to (1004, 514), behind all six alignment rows and the
    // red lines.
    plate.SetSizePix(984, 500);
    plate.SetHotSpot(0, 0);
    plate.Render(20.f, 14.f);

    // Six alignments, one per row, all anchored on the red line at x = 512.
    gfx->DrawLine(512, 20, 512, 508, 0xFFD9534F);
    using A = engine::Anchor;
    const A aligns[] = {A::Centre, A::TopLeft, A::TopRight, A::BottomRight, A::LeftCentre, A::RightCentre};
    for (int i = 0; i < 6; ++i) {
        // The rows sit at y = 56, 136, 216, 296, 376 and 456, each with a short red line through
        // its anchor.
        const int y = 56 + i * 80;
        gfx->DrawLine(440, y, 584, y, 0xFFD9534F);
        big.SetColor(static_cast<int>(0xFF2E4577u));
        big.align = aligns[i];
        // The text carries the anchor's numeric value, so each row can be told apart in the saved
        // picture.
        big.DrawFormatted(512, y, "Пазл %d: Ёжик", static_cast<int>(aligns[i]));
        comix.SetColor(static_cast<int>(0xFF2E4577u));
        // Except in the centred row, the small line shares its big line's anchor, 30 pixels lower.
        // The centred row's small line starts top-left at x = 40 instead.
        comix.align = aligns[i] == A::Centre ? A::TopLeft : aligns[i];
        comix.Draw(aligns[i] == A::Centre ? 40 : 512, y + 30, u"Jigsaw, щука & «ёлка» — вторая строка 0123");
    }
    comix.align = engine::Anchor::TopLeft;
    // Tabs lay out a small three-line score table.
    comix.Draw(40, 560, "Очки:\t\t\t1234\nЧастей:\t48\nВремя:\t\t01:23");
    play.Render(512.f, 590.f);
    // Trophy 1 is drawn with 0x33 in the colour's top byte, beside trophy 6 drawn as it is.
    trophy1.SetColor(0x33FFFFFF);
    trophy1.Render(120.f, 700.f);
    trophy6.Render(230.f, 700.f);
    numbers.SetSize(2.0f);
    numbers.align = engine::Anchor::Centre;
    numbers.DrawFormatted(860, 690, "+%d", 20);
    burst.Render();
    cursor.SetHotSpot(0, 0);
    cursor.Render(960.f, 700.f);
    gfx->EndFrame();
    // The back buffer is read after EndFrame, between BeginPostFrame and EndPostFrame.
    gfx->BeginPostFrame();
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(gfx->Device()->ReadPixels(engine::RenderTarget::BackBuffer, px, w, h));
    gfx->EndPostFrame();
    const std::string shots = std::string(TEST_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(shots);
    // The picture is saved before any check, so a failing run still leaves it for a look.
    ASSERT_TRUE(engine::SavePng((shots + "/scene.png").c_str(), px.data(), w, h));

    // Row 1 is left-aligned on x = 512, row 2 right-aligned, row 0 centred.
    const double k = w / 1024.0;
    auto ink = [&](int x0, int y0, int x1, int y1) {
        return Ink(px, w, int(x0 * k), int(y0 * k), int(x1 * k), int(y1 * k));
    };
    // Row 1 is anchored at y = 136, so its text lies below the anchor. The box from 140 to 166
    // stops before the small line at 166. The gap between 508 and 516 keeps the vertical red line
    // out of every box.
    EXPECT_GT(ink(516, 140, 660, 166), 30) << "left-aligned text missing";
    EXPECT_EQ(ink(360, 140, 508, 166), 0) << "left-aligned text reaches left of its anchor";
    // Row 2 is anchored at y = 216. Its boxes, from 220 to 240, lie below both its red line and
    // its big text's anchor.
    EXPECT_GT(ink(360, 220, 508, 240), 30) << "right-aligned text missing";
    EXPECT_EQ(ink(516, 220, 660, 240), 0) << "right-aligned text reaches right of its anchor";
    // The centred row is anchored at y = 56. The boxes from 42 to 56 catch the upper half of its
    // text on each side of the vertical line.
    EXPECT_GT(ink(400, 42, 508, 56), 30) << "centred text missing on the left";
    EXPECT_GT(ink(516, 42, 620, 56), 30) << "centred text missing on the right";
}

}  // namespace
