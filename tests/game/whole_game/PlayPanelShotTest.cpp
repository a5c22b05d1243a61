// The play panel and the floating picture's controls drawn by the real renderer at the smallest
// and the largest screen, with the mouse on a button: build/screenshots/play-panel-*.png.
#include "game/board/FloatingPictureWindow.h"
#include "game/data/Config.h"
#include "game/screens/play/ToolPanel.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/Sprite.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"
#include "support/InputDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

// Packs and the font are opened by absolute paths under the build folder, so this test does not
// depend on the current folder.
const std::string kRun = std::string(TEST_BINARY_DIR) + "/run";

class PlayPanelShot : public ::testing::TestWithParam<engine::Point> {
protected:
    void SetUp() override {
        ResetConfigToDefaults();
        dataHome.emplace("XDG_DATA_HOME", home.path());
        const engine::Point s = GetParam();
        // The display offers 1024 x 768 and the size under test; for the 1024 x 768 case the same
        // mode is simply listed twice.
        engine::SetDisplayOverride({s.x, s.y}, {{1024, 768, 60}, {s.x, s.y, 60}});
        game = std::make_unique<engine::Application>();
        engine::SetCurrentApplication(game.get());
        ASSERT_EQ(game->Init("Test", "PanelShot"), 0);
        game->SelectResolution(s.x, s.y, false);
        std::filesystem::create_directories(shots);
    }
    void TearDown() override {
        game.reset();
        engine::SetCurrentApplication(nullptr);
        engine::ClearDisplayOverride();
    }
    testsupport::TempDir home;
    std::optional<testsupport::ScopedEnv> dataHome;  // the per-user folder, for this test only
    std::unique_ptr<engine::Application> game;
    const std::string shots = std::string(TEST_BINARY_DIR) + "/screenshots";
};

TEST_P(PlayPanelShot, PanelWithATipAndTheFloatingPictureControls) {
    const int W = GetParam().x, H = GetParam().y;
    std::unique_ptr<engine::Sprite> table;
    {
        engine::PackReader menu(kRun + "/" + Resources().menuPack, kMenuPackPassword);
        table = std::make_unique<engine::Sprite>(menu, Resources().tableBackground);
    }
    // The table texture is tiled over the whole screen rather than stretched.
    table->SetSizePix(W, H);
    table->SetAnchor(engine::Anchor::TopLeft);
    table->RepeatTextureOverQuad();
    std::unique_ptr<engine::BitmapFont> comix;
    {
        engine::PackReader fonts(kRun + "/" + Resources().fontsPack, kFontsPackPassword);
        comix = std::make_unique<engine::BitmapFont>(fonts, (kRun + "/" + Resources().smallFont).c_str());
    }
    comix->spacing = Resources().smallFontSpacing;
    std::unique_ptr<jigsaw::ToolPanel> panel;
    std::unique_ptr<jigsaw::FloatingPictureWindow> frame;
    {
        engine::PackReader level(kRun + "/" + Resources().tablePack, kTablePackPassword);
        panel = std::make_unique<jigsaw::ToolPanel>(level, Resources().toolPanel, comix.get());
        frame = std::make_unique<jigsaw::FloatingPictureWindow>(level, 640, 480);
    }
    // The panel is centred across the screen at 97% of its height; rowY below uses the same
    // numbers so that the mouse lies on the panel's row.
    panel->SetPos(W / 2, static_cast<int>(0.97 * H));
    panel->ShowPressed(jigsaw::Tool::FloatingPicture);  // the floating picture is on
    frame->SetPos(50, 50);
    frame->SetSize(2);
    // A stand-in for the picture the board draws under the controls.
    engine::Renderer* gfx = game->GetGfx();
    engine::Sprite picture(gfx->TextureCreate(64, 48));
    auto* px = static_cast<std::uint32_t*>(gfx->TextureLock(picture.GetTexture()));
    // Red rises 2 per column and green 3 per row: at most 0x30 + 126 = 174 and 0x60 + 141 = 237,
    // so no channel overflows into the next.
    for (int i = 0; i < 64 * 48; ++i)
        px[i] = 0xFF000000u | (0x30 + (i % 64) * 2) << 16 | (0x60 + (i / 64) * 3) << 8 | 0xC0;
    gfx->TextureUnlock(picture.GetTexture());
    picture.SetAnchor(engine::Anchor::TopLeft);

    std::vector<std::uint32_t> shot;
    int sw = 0, sh = 0;
    bool take = false;
    testsupport::InputDriver drive(*game);
    drive.update = [&] {
        frame->Update();
        return panel->Update();
    };
    drive.render = [&] {
        table->Render();
        // The picture is stretched every frame to the frame window's current size and drawn at its
        // position; the window's controls and the panel are drawn over it.
        picture.SetSizePix(frame->GetWidth(), frame->GetHeight());
        picture.Render(frame->pos.x, frame->pos.y);
        frame->Render();
        panel->Render();
    };
    drive.post = [&] {
        panel->PostRender();
        // Pixels are read only once take is set, so the vector holds the last frame alone.
        if (take) gfx->Device()->ReadPixels(engine::RenderTarget::BackBuffer, shot, sw, sh);
    };
    const int hintX = W / 2, rowY = static_cast<int>(0.97 * H);
    // Between hint and sort: both grow, the hint's tip is shown.
    for (int i = 0; i * 0.012f <= engine::ActionButton::kTipDelay; ++i) {
        drive.Move(hintX + 30, rowY);
        drive.Frame();
    }
    take = true;
    drive.Frame();
    // The saved image must match the screen exactly, because the indexing below uses W as the row
    // stride.
    ASSERT_EQ(sw, W);
    ASSERT_EQ(sh, H);
    const std::string name = shots + "/play-panel-" + std::to_string(W) + "x" + std::to_string(H) + ".png";
    ASSERT_TRUE(engine::SavePng(name.c_str(), shot.data(), sw, sh));
    EXPECT_TRUE(panel->GetButton(jigsaw::Tool::Hint)->showTip);
    // The tip box lies above the grown hint button: its fill differs from the table there.
    const engine::ActionButton* hint = panel->GetButton(jigsaw::Tool::Hint);
    // pos.y is the button's centre, so subtracting half its scaled height gives its top edge, and
    // 4 more pixels lands just above it. For example, pos.y 745, imageSize.y 40 and scale 1.2 give
    // 745 - 24 - 4 = 717.
    const int tipY = static_cast<int>(hint->pos.y - hint->imageSize.y * hint->scale.y / 2) - 4;
    // Pixel (5, 5) serves as the plain table colour; alpha is masked off in the comparison.
    const std::uint32_t under = shot[hintX + tipY * W], table0 = shot[5 + 5 * W];
    EXPECT_NE(under & 0xFFFFFF, table0 & 0xFFFFFF);
}

// The name generator turns each size into a test name such as 1024x768 or 1920x1080.
INSTANTIATE_TEST_SUITE_P(Screens, PlayPanelShot, ::testing::Values(engine::Point{1024, 768}, engine::Point{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
