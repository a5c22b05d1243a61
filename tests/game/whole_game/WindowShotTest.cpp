// The completion dialog and the resolution notice drawn by the real renderer from the shipped
// data, saved for a look: build/screenshots/completion_dialog.png and resolution_notice.png.
#include "game/data/Config.h"
#include "game/data/PuzzleResult.h"
#include "game/screens/SharedAssets.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/play/CompletionDialog.h"
#include "game/screens/play/ResolutionNotice.h"
#include "game/screens/players/TrophyIcon.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/Sprite.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"
#include "support/TestSupport.h"
#include "support/WorkFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

// Sets up a real application on a faked 1024 x 768 desktop, loads the two shipped fonts and three
// menu sprites from their packs, and makes a one-pixel veil sprite stretched over the screen. Shot
// draws the table image in the main frame, then the caller's drawing in the post frame. It reads
// the back buffer back, writes it as a PNG under the binary folder's screenshots folder and
// returns the pixels. Each test builds one widget from the shared assets, checks that its pictures
// loaded and saves a shot of it.
const std::string kRun = std::string(TEST_BINARY_DIR) + "/run";

class WindowShot : public ::testing::Test {
protected:
    void SetUp() override {
        // Back to default settings, so values a previous test changed do not shape these pictures.
        ResetConfigToDefaults();
        // The per-user data folder is pointed at the temporary folder, and the environment is put
        // back when the optional is destroyed with the fixture.
        dataHome.emplace("XDG_DATA_HOME", home.path());
        // A fake desktop offering only one 1024 x 768 mode, so the screenshots come out the same
        // on any machine.
        engine::SetDisplayOverride({1024, 768}, {{1024, 768, 60}});
        game = std::make_unique<engine::Application>();
        // Made current before Init, so that code run during start-up that asks for the current
        // application finds this one.
        engine::SetCurrentApplication(game.get());
        ASSERT_EQ(game->Init("Test", "WindowShot"), 0);
        game->SelectResolution(1024, 768, false);
        {
            // Each pack reader lives only inside its braces; everything taken from it is read
            // while it is open.
            engine::PackReader fontsPack(Resources().fontsPack, kFontsPackPassword);
            assets.fonts.heading = std::make_unique<engine::BitmapFont>(fontsPack, Resources().bigFont);
            assets.fonts.text = std::make_unique<engine::BitmapFont>(fontsPack, Resources().smallFont);
        }
        // Spacing is set after loading, overriding whatever the font itself carries.
        assets.fonts.heading->spacing = Resources().bigFontSpacing;
        assets.fonts.text->spacing = Resources().smallFontSpacing;
        {
            engine::PackReader menu(Resources().menuPack, kMenuPackPassword);
            assets.sprites.turnsMark = std::make_unique<engine::Sprite>(menu, Resources().turnsMark);
            assets.sprites.noTurnsMark = std::make_unique<engine::Sprite>(menu, Resources().noTurnsMark);
            table = std::make_unique<engine::Sprite>(menu, Resources().tableBackground);
        }
        engine::Renderer* gfx = game->GetGfx();
        auto& veil = assets.sprites.veil;
        // A single texel filled with the veil colour, written through the lock as one 32-bit
        // pixel, then stretched to cover the whole 1024 x 768 screen from its centre.
        veil = std::make_unique<engine::Sprite>(gfx->TextureCreate(1, 1));
        *static_cast<std::uint32_t*>(gfx->TextureLock(veil->GetTexture())) =
            static_cast<std::uint32_t>(Tuning().dialogVeilColor);
        gfx->TextureUnlock(veil->GetTexture());
        veil->SetSizePix(1024, 768);
        veil->SetAnchor(engine::Anchor::Centre);
        veil->SetPos(512, 384);
    }
    void TearDown() override {
        // Assets and the table are released before the application, since their textures come from
        // its renderer; only then is the current application cleared and the real display
        // restored.
        assets = {};
        table.reset();
        game.reset();
        engine::SetCurrentApplication(nullptr);
        engine::ClearDisplayOverride();
    }

    // One frame: the table, then `draw`; the picture is saved under `name`.
    std::vector<std::uint32_t> Shot(const std::string& name, const std::function<void()>& draw) {
        engine::Renderer* gfx = game->GetGfx();
        gfx->BeginFrame();
        table->SetSizePix(1024, 768);
        // Texel coordinates of 1024 / image width and 768 / image height map one texel to one
        // screen pixel instead of stretching. For example, a 512-wide image gets u from 0 to 2.
        table->SetTexelCoord(0, 0, 1024.0f / table->imageSize.x, 768.0f / table->imageSize.y);
        table->SetHotSpot(0, 0);
        table->Render(0.f, 0.f);
        gfx->EndFrame();
        // The widget is drawn in the post frame, over the table rendered in the main frame.
        gfx->BeginPostFrame();
        draw();
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        // Read while the post frame is still open, so the buffer holds the table and the widget
        // together.
        EXPECT_TRUE(gfx->Device()->ReadPixels(engine::RenderTarget::BackBuffer, px, w, h));
        gfx->EndPostFrame();
        const std::string shots = std::string(TEST_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(engine::SavePng((shots + "/" + name).c_str(), px.data(), w, h));
        return px;
    }

    testsupport::TempDir home;
    std::optional<testsupport::ScopedEnv> dataHome;  // the per-user folder, for this test only
    testsupport::WorkFolder work;
    testsupport::ScopedCwd cwd{work.path()};
    std::unique_ptr<engine::Application> game;
    jigsaw::SharedAssets assets;
    std::unique_ptr<engine::Sprite> table;
};

TEST_F(WindowShot, CompletionDialogWithThreeTrophies) {
    auto* r = new jigsaw::PuzzleResult;
    r->pieces = 48;
    r->score = 1250;
    r->rotation = 1;
    r->minutes = 5;
    r->seconds = 7;
    r->trophyLevels[jigsaw::kCollector] = 1;
    r->trophyLevels[jigsaw::kEndurance] = 1;
    r->trophyLevels[jigsaw::kInconstancy] = 1;
    std::unique_ptr<jigsaw::CompletionDialog> dialog;
    { dialog = std::make_unique<jigsaw::CompletionDialog>(Resources().standardWindow, "", assets, r, 25, 10, 10, 50); }
    // Three trophy levels were set on the result, so exactly three icons are expected.
    ASSERT_EQ(dialog->trophies.size(), 3u);
    // A width above 8 is taken as proof that a real trophy image was loaded.
    for (const jigsaw::TrophyIcon* t : dialog->trophies) EXPECT_GT(t->imageSize.x, 8) << "trophy picture missing";
    // Hover the middle trophy so its tip shows.
    dialog->trophies[0]->hovered = true;
    // Setting the timer to the full fade time makes the hint draw as if its fade had already
    // finished.
    dialog->trophies[0]->timer = jigsaw::TrophyIcon::kFadeTime;
    Shot("completion_dialog.png", [&] {
        dialog->Render();
        // The hint is drawn after the dialog, so it lies on top.
        dialog->trophies[0]->RenderHint();
    });
}

TEST_F(WindowShot, ResolutionNotice) {
    std::unique_ptr<jigsaw::ResolutionNotice> notice;
    { notice = std::make_unique<jigsaw::ResolutionNotice>(assets, assets.fonts.text.get()); }
    EXPECT_GT(notice->imageSize.x, 8) << "window picture missing";
    Shot("resolution_notice.png", [&] { notice->Render(); });
}

}  // namespace
