// The play panel and the floating picture's controls drawn by the real renderer at the smallest
// and the largest screen, with the mouse on a button: build/screenshots/play-panel-*.png.
#include "GAME/board/FLUING_FRAME.h"
#include "GAME/data/Config.h"
#include "GAME/screens/play/PLAY_PANEL.h"
#include "ST/core/PackSelection.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/BUTTONACT.h"
#include "ST/gui/JFONT.h"
#include "ST/gui/JSPRITE.h"
#include "ST/platform/Display.h"
#include "ST/platform/ImageCodec.h"
#include "support/InputDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Every pack and font path below is built on this absolute folder, since this test never changes
// the working directory.
const std::string kRun = std::string(ZEL_TEST_BINARY_DIR) + "/run";

// Runs once for each screen size given in INSTANTIATE_TEST_SUITE_P.
class PlayPanelShot : public ::testing::TestWithParam<JST::iPOINT> {
protected:
    void SetUp() override {
        ResetConfigToDefaults();
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        const JST::iPOINT s = GetParam();
        // The mode list holds 1024x768 and the tested size; for the 1024x768 case that mode
        // appears twice.
        ZEL::SetDisplayOverride({s.x, s.y}, {{1024, 768, 60}, {s.x, s.y, 60}});
        game = std::make_unique<ZEL::ST_GAME>();
        ZEL::SetGame(game.get());
        ASSERT_EQ(game->Init("Test", "PanelShot"), 0);
        game->ChangeResolution(s.x, s.y, false);
        std::filesystem::create_directories(shots);
    }
    void TearDown() override {
        game.reset();
        ZEL::SetGame(nullptr);
        ZEL::ClearDisplayOverride();
    }
    testsupport::TempDir home;
    std::unique_ptr<ZEL::ST_GAME> game;
    const std::string shots = std::string(ZEL_TEST_BINARY_DIR) + "/screenshots";
};

TEST_P(PlayPanelShot, PanelWithATipAndTheFloatingPictureControls) {
    const int W = GetParam().x, H = GetParam().y;
    std::unique_ptr<JSPRITE> table;
    {
        ZEL::PackSelection menu((kRun + "/" + C_NAME_PACK_MENU).c_str(), C_PAS_MENY);
        table = std::make_unique<JSPRITE>(chMAIN_MENU_LENOLIUM);
    }
    // The table picture is stretched to cover the whole screen, so it fills every pixel around the
    // panel.
    table->SetSizePix(W, H);
    table->CalculateHotSpot(1);
    table->StreckenTexelz();
    std::unique_ptr<ZEL::JFONT> comix;
    {
        ZEL::PackSelection fonts((kRun + "/" + C_NAME_PACK_FONTS).c_str(), C_PAS_FONTS);
        comix = std::make_unique<ZEL::JFONT>((kRun + "/" + chFONT_COMIX).c_str());
    }
    comix->spacing = FONT_SPACE_SMALL;
    std::unique_ptr<PLAY_PANEL> panel;
    std::unique_ptr<GAME::FLUING_FRAME> frame;
    {
        ZEL::PackSelection level((kRun + "/" + C_NAME_PACK_LEVEL).c_str(), C_PAS_LEVEL);
        panel = std::make_unique<PLAY_PANEL>(chGAME_PLAY_PANEL, comix.get());
        frame = std::make_unique<GAME::FLUING_FRAME>(640, 480);
    }
    // The panel row sits at 97% of the screen height, truncated: 744 on a 768 screen, 1047 on a
    // 1080 screen.
    panel->SetPos(W / 2, static_cast<int>(0.97 * H));
    panel->PushButton(PLAY_PANEL::PICTURE);  // the floating picture is on
    frame->SetPos(50, 50);
    frame->SetSize(2);
    // A stand-in for the picture the board draws under the controls.
    ZEL::ZELGFX* gfx = game->GetGfx();
    JSPRITE picture(gfx->TextureCreate(64, 48));
    auto* px = static_cast<std::uint32_t*>(gfx->TextureLock(picture.GetTexture()));
    // Each pixel is opaque, with red 0x30 + 2 * column (up to 0xAE), green 0x60 + 3 * row (up to
    // 0xED) and blue 0xC0, which gives a gradient; << binds tighter than |, so each channel lands
    // in its own byte.
    for (int i = 0; i < 64 * 48; ++i) px[i] = 0xFF000000u | (0x30 + (i % 64) * 2) << 16 | (0x60 + (i / 64) * 3) << 8 | 0xC0;
    gfx->TextureUnlock(picture.GetTexture());
    picture.CalculateHotSpot(1);

    std::vector<std::uint32_t> shot;
    int sw = 0, sh = 0;
    bool take = false;
    testsupport::InputDriver drive(*game);
    drive.update = [&] {
        frame->Update(0, 0.0f);
        return panel->Update(0, 0.0f);
    };
    drive.render = [&] {
        table->Render(0);
        // The picture is resized to the frame at every frame before it is drawn at the frame's
        // position.
        picture.SetSizePix(frame->GetWidth(), frame->GetHeight());
        picture.Render(frame->pos.x, frame->pos.y);
        frame->Render(0);
        panel->Render(0);
    };
    drive.post = [&] {
        panel->PostRender();
        if (take) gfx->Device()->ReadPixels(ZEL::RenderTarget::BackBuffer, shot, sw, sh);
    };
    const int hintX = W / 2, rowY = static_cast<int>(0.97 * H);
    // Between hint and sort: both grow, the hint's tip is shown.
    for (int i = 0; i < 3; ++i) {
        drive.Move(hintX + 30, rowY);
        drive.Frame();
    }
    // Only the frame after this flag is set copies the back buffer into `shot`.
    take = true;
    drive.Frame();
    // The captured buffer must be exactly the screen size, since the pixel indexing below assumes
    // a row width of W.
    ASSERT_EQ(sw, W);
    ASSERT_EQ(sh, H);
    const std::string name = shots + "/play-panel-" + std::to_string(W) + "x" + std::to_string(H) + ".png";
    ASSERT_TRUE(ZEL::SavePng(name.c_str(), shot.data(), sw, sh));
    EXPECT_TRUE(panel->GetButton(PLAY_PANEL::HINT)->showTip);
    // The tip box lies above the grown hint button: its fill differs from the table there.
    const BUTTONACT* hint = panel->GetButton(PLAY_PANEL::HINT);
    // A point 4 pixels above the scaled top edge of the hint button; for example, pos.y 744 with a
    // 64-pixel image at scale 1.2 gives 744 - 38.4 = 705.6, truncated to 705, so 701.
    const int tipY = static_cast<int>(hint->pos.y - hint->imageSize.y * hint->scale.y / 2) - 4;
    // The buffer is row-major, so (x, y) is at x + y * W; the corner pixel at (5, 5) stands for
    // the bare table, and the masks drop alpha so only colour is compared.
    const std::uint32_t under = shot[hintX + tipY * W], table0 = shot[5 + 5 * W];
    EXPECT_NE(under & 0xFFFFFF, table0 & 0xFFFFFF);
}

// Each case is named by its size, such as 1024x768.
INSTANTIATE_TEST_SUITE_P(Screens, PlayPanelShot, ::testing::Values(JST::iPOINT{1024, 768}, JST::iPOINT{1920, 1080}),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

} // namespace
