// The loading screen alone: which logo is on show, a click skipping one, and its pictures drawn
// by the real renderer (build/screenshots/loading_*.png).
#include "game/data/Config.h"
#include "game/data/Edition.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/SharedGlobals.h"
#include "GameRun.h"
#include "engine/core/Clock.h"
#include "engine/core/PackReader.h"
#include "engine/core/Files.h"
#include "engine/gui/BitmapFont.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"
#include "support/HeadlessGame.h"
#include "support/TestSupport.h"
#include "support/WorkFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using screens::kRun;

// Runs with its working folder in `dir` and the clock in its hands.
class Splash : public ::testing::Test {
protected:
    void SetUp() override {
        oldDir = engine::CurrentFolder();
        engine::SetClock([this] { return now; });
    }
    void TearDown() override {
        engine::SetClock({});
        engine::SetCurrentFolder(oldDir.c_str());
    }
    std::unique_ptr<jigsaw::LoadingScreen> Open(const std::string& dir) {
        engine::SetCurrentFolder(dir.c_str());
        return std::make_unique<jigsaw::LoadingScreen>(nullptr);
    }
    void Frame(jigsaw::LoadingScreen& s, int ms, bool click = false) {
        now += static_cast<std::uint32_t>(ms);
        if (click) game->GetInput()->OnLeftButton(true);
        s.Update();
        if (click) game->GetInput()->OnLeftButton(false);
    }
    testsupport::HeadlessGame game;
    testsupport::TempDir folder;
    std::string oldDir;
    std::uint32_t now = 1000;
};

TEST_F(Splash, EachLogoTwoSecondsAClickSkipsTheOneOnShow) {
    const testsupport::WorkFolder work;
    auto s = Open(work.path());
    ASSERT_NE(s->firstLogo, nullptr);
    ASSERT_NE(s->secondLogo, nullptr);
    EXPECT_FLOAT_EQ(s->splashTime, 4.0f);
    Frame(*s, 1000);
    EXPECT_EQ(s->ShownLogo(), s->firstLogo);
    Frame(*s, 10, true);  // a click during the first logo shows the second at once
    EXPECT_EQ(s->ShownLogo(), s->secondLogo);
    Frame(*s, 500);
    EXPECT_EQ(s->ShownLogo(), s->secondLogo);
    Frame(*s, 10, true);  // and one during the second ends the splash
    EXPECT_LT(s->splashTime, 0.0f);
    EXPECT_EQ(s->ShownLogo(), nullptr);
}

TEST_F(Splash, AKeySkipsAsAClickDoesButOnlyAfterAMoment) {
    const testsupport::WorkFolder work;
    auto s = Open(work.path());
    engine::Input* input = game->GetInput();
    input->EventKeyDown(' ');  // in the first logo's first frames: it stays for its moment
    Frame(*s, 50);
    input->EventKeyUp(' ');
    EXPECT_EQ(s->ShownLogo(), s->firstLogo);
    Frame(*s, 100);
    EXPECT_EQ(s->ShownLogo(), s->firstLogo);
    Frame(*s, 100);  // the moment is over: the press, made long before, takes it away
    EXPECT_EQ(s->ShownLogo(), s->secondLogo);
    EXPECT_GT(s->splashTime, 1.9f) << "the second logo gets its whole time";
    Frame(*s, 300);
    input->EventKeyDown(' ');
    Frame(*s, 10);
    input->EventKeyUp(' ');
    EXPECT_LT(s->splashTime, 0.0f);
    EXPECT_EQ(s->ShownLogo(), nullptr);
}

TEST_F(Splash, MissingLogosTakeNoTime) {
    auto none = Open(folder.path());
    EXPECT_EQ(none->splashTime, 0.0f);
    Frame(*none, 12);
    EXPECT_LT(none->splashTime, 0.0f);  // the loading picture from the first frame
    EXPECT_EQ(none->ShownLogo(), nullptr);

    std::filesystem::copy_file(kRun + "/logo2.png", folder / "logo2.png");
    auto one = Open(folder.path());
    EXPECT_EQ(one->firstLogo, nullptr);
    EXPECT_FLOAT_EQ(one->splashTime, 2.0f);
    Frame(*one, 1500);
    EXPECT_EQ(one->ShownLogo(), one->secondLogo);
    Frame(*one, 600);
    EXPECT_EQ(one->ShownLogo(), nullptr);
}

// The real renderer draws both phases at the two screen sizes the tests look at.
class LoadingShot : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LoadingShot, SplashAndLoadingPicture) {
    const auto [w, h] = GetParam();
    testsupport::TempDir home;
    const testsupport::ScopedEnv dataHome("XDG_DATA_HOME", home.path());
    engine::SetDisplayOverride({w, h}, {{1024, 768, 60}, {w, h, 60}});
    const std::string oldDir = engine::CurrentFolder();
    const testsupport::WorkFolder work;
    engine::SetCurrentFolder(work.path().c_str());
    LoadConfig();
    {
        auto game = std::make_unique<engine::Application>();
        engine::SetCurrentApplication(game.get());
        ASSERT_EQ(game->Init("Test", "Loading"), 0);
        std::unique_ptr<engine::BitmapFont> font;
        {
            engine::PackReader pack(Resources().fontsPack, kFontsPackPassword);
            font = std::make_unique<engine::BitmapFont>(pack, Resources().loadingFont);
            font->spacing = Resources().loadingFontSpacing;
            font->SetColor(static_cast<int>(0xFFFFFFFFu));
        }
        // The screen's sprites go back to the renderer, so the screen goes before the game.
        auto owned = std::make_unique<jigsaw::LoadingScreen>(font.get());
        jigsaw::LoadingScreen& screen = *owned;
        screen.percent = 42;
        engine::Renderer* gfx = game->GetGfx();
        const std::string dir = std::string(TEST_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(dir);
        for (float splash : {3.0f, -1.0f}) {
            screen.splashTime = splash;
            gfx->BeginFrame();
            gfx->EndFrame();
            ASSERT_EQ(gfx->BeginPostFrame(), 0);
            screen.Render();
            std::vector<std::uint32_t> px;
            int bw = 0, bh = 0;
            ASSERT_TRUE(gfx->Device()->ReadPixels(engine::RenderTarget::BackBuffer, px, bw, bh));
            gfx->EndPostFrame();
            ASSERT_EQ(bw, w);
            const std::string name = std::string(splash > 0 ? "loading_splash_" : "loading_picture_") +
                                     std::to_string(w) + "x" + std::to_string(h);
            EXPECT_TRUE(engine::SavePng((dir + "/" + name + ".png").c_str(), px.data(), bw, bh));
            // Something is drawn in the middle of the screen, not just the clear colour.
            EXPECT_GT(screens::CountNotNear(px, bw, w / 2 - 100, h / 2 - 100, w / 2 + 100, h / 2 + 100, 0xFF000000u),
                      5000);
        }
        owned.reset();
        font.reset();
        game.reset();
        engine::SetCurrentApplication(nullptr);
    }
    engine::ClearDisplayOverride();
    engine::SetCurrentFolder(oldDir.c_str());
    ResetConfigToDefaults();
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoadingShot, ::testing::Values(std::make_pair(1024, 768), std::make_pair(1440, 900)));

}  // namespace
