// The completion dialog and the resolution notice drawn by the real renderer from the shipped
// data, saved for a look: build/screenshots/completion_dialog.png and resolution_notice.png.
#include "GAME/data/Config.h"
#include "GAME/data/REG.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/play/JDIALOGWIN.h"
#include "GAME/screens/play/PUZZLE_MESSAGE_RESOLUTION.h"
#include "GAME/screens/players/TROFEI.h"
#include "ST/core/PackSelection.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/BUTTONACT.h"
#include "ST/gui/JFONT.h"
#include "ST/gui/JSPRITE.h"
#include "ST/platform/Display.h"
#include "ST/platform/ImageCodec.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

// Working directory for the fixture's `cwd`; the shipped packs are opened relative to it.
const std::string kRun = std::string(ZEL_TEST_BINARY_DIR) + "/run";

// Starts a real ST_GAME at 1024x768 and loads fonts and sprites from the shipped packs. It
// publishes them through the shared globals that the dialog and notice read.
class WindowShot : public ::testing::Test {
protected:
    void SetUp() override {
        ResetConfigToDefaults();
        // Points the XDG data directory at the fixture's temporary directory instead of the user's
        // own.
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        // Set before the game is created, so Init sees a 1024x768 display with one 60 Hz mode.
        ZEL::SetDisplayOverride({1024, 768}, {{1024, 768, 60}});
        game = std::make_unique<ZEL::ST_GAME>();
        ZEL::SetGame(game.get());
        ASSERT_EQ(game->Init("Test", "WindowShot"), 0);
        game->ChangeResolution(1024, 768, false);
        {
            // Each PackSelection lives only for its block, so these fonts come from the fonts pack
            // and the sprites below from the menu pack.
            ZEL::PackSelection fonts(C_NAME_PACK_FONTS, C_PAS_FONTS);
            bigFont = std::make_unique<ZEL::JFONT>(chFONT_BIG);
            comixFont = std::make_unique<ZEL::JFONT>(chFONT_COMIX);
        }
        bigFont->spacing = FONT_SPACE_BIG;
        comixFont->spacing = FONT_SPACE_SMALL;
        {
            ZEL::PackSelection menu(C_NAME_PACK_MENU, C_PAS_MENY);
            rot = std::make_unique<JSPRITE>(chROT_YES);
            noRot = std::make_unique<JSPRITE>(chROT_NO);
            table = std::make_unique<JSPRITE>(chMAIN_MENU_LENOLIUM);
        }
        ZEL::ZELGFX* gfx = game->GetGfx();
        // One translucent pixel, written through the lock, is stretched over the whole 1024x768
        // screen and placed at its middle.
        veil = std::make_unique<JSPRITE>(gfx->TextureCreate(1, 1));
        *static_cast<std::uint32_t*>(gfx->TextureLock(veil->GetTexture())) = static_cast<std::uint32_t>(BLACK_TRANSLUVENT);
        gfx->TextureUnlock(veil->GetTexture());
        veil->SetSizePix(1024, 768);
        veil->CalculateHotSpot(0);
        veil->SetPos(512, 384);
        // The globals point at fixture-owned objects; TearDown nulls them before freeing those
        // objects.
        big = bigFont.get();
        comix = comixFont.get();
        sprRotPzl = rot.get();
        sprNotRotPzl = noRot.get();
        blackTranslucent = veil.get();
    }
    // Globals go first, then the sprites and fonts, then the game they were made through, then the
    // game and display overrides.
    void TearDown() override {
        big = comix = nullptr;
        sprRotPzl = sprNotRotPzl = blackTranslucent = nullptr;
        bigFont.reset();
        comixFont.reset();
        rot.reset();
        noRot.reset();
        table.reset();
        veil.reset();
        game.reset();
        ZEL::SetGame(nullptr);
        ZEL::ClearDisplayOverride();
    }

    // One frame: the table, then `draw`; the picture is saved under `name`.
    std::vector<std::uint32_t> Shot(const std::string& name, const std::function<void()>& draw) {
        ZEL::ZELGFX* gfx = game->GetGfx();
        gfx->BeginFrame();
        table->SetSizePix(1024, 768);
        // Samples 1024/imageSize.x of the texture's width so its pixels are not scaled. For
        // example, a 2048-wide image gets u from 0 to 0.5 and shows its left 1024 pixels.
        table->SetTexelCoord(0, 0, 1024.0f / table->imageSize.x, 768.0f / table->imageSize.y);
        table->SetHotSpot(0, 0);
        table->Render(0.f, 0.f);
        gfx->EndFrame();
        gfx->BeginPostFrame();
        // `draw` runs in the post frame, and the read-back comes before EndPostFrame, so the image
        // holds both the table and the window.
        draw();
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(gfx->Device()->ReadPixels(ZEL::RenderTarget::BackBuffer, px, w, h));
        gfx->EndPostFrame();
        const std::string shots = std::string(ZEL_TEST_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(ZEL::SavePng((shots + "/" + name).c_str(), px.data(), w, h));
        return px;
    }

    testsupport::TempDir home;
    // Switches to kRun when the fixture is built and keeps that directory for its whole life.
    testsupport::ScopedCwd cwd{kRun};
    std::unique_ptr<ZEL::ST_GAME> game;
    std::unique_ptr<ZEL::JFONT> bigFont, comixFont;
    std::unique_ptr<JSPRITE> rot, noRot, table, veil;
};

TEST_F(WindowShot, CompletionDialogWithThreeTrophies) {
    auto* r = new GAME::REG;
    r->pieces = 48;
    r->score = 1250;
    r->rotation = 1;
    r->minutes = 5;
    r->seconds = 7;
    r->trofei[GAME::kCollector] = 1;
    r->trofei[GAME::kEndurance] = 1;
    r->trofei[GAME::kInconstancy] = 1;
    std::unique_ptr<GAME::JDIALOGWIN> dialog;
    {
        ZEL::PackSelection gui(C_NAME_PACK_GUI, C_PAS_GUI);
        // Built while the GUI pack is selected, so its pictures load from there.
        dialog = std::make_unique<GAME::JDIALOGWIN>(chSTBACK, "", comix, r, 25, 10, 10, 50);
    }
    // Fatal here so the test stops before indexing the trophy list.
    ASSERT_EQ(dialog->trophies.size(), 3u);
    for (const TROFEI* t : dialog->trophies) EXPECT_GT(t->imageSize.x, 8) << "trophy picture missing";
    // Hover the middle trophy so its tip shows.
    dialog->trophies[0]->hovered = true;
    // With the timer already at the full fade time, the single rendered frame shows the tip as it
    // is after the fade.
    dialog->trophies[0]->timer = TROFEI::kFadeTime;
    Shot("completion_dialog.png", [&] {
        dialog->Render(0);
        // Drawn after the dialog so the tip lies on top of it.
        dialog->trophies[0]->RenderHint();
    });
}

TEST_F(WindowShot, ResolutionNotice) {
    std::unique_ptr<PUZZLE_MESSAGE_RESOLUTION> notice;
    {
        ZEL::PackSelection gui(C_NAME_PACK_GUI, C_PAS_GUI);
        notice = std::make_unique<PUZZLE_MESSAGE_RESOLUTION>();
    }
    // A width above 8 pixels shows that the window picture loaded.
    EXPECT_GT(notice->imageSize.x, 8) << "window picture missing";
    Shot("resolution_notice.png", [&] { notice->Render(); });
}

} // namespace
