/*
 * Shows the loading phase in two stages on one countdown. splashTime holds kLogoSeconds for each
 * logo file found, and Update lowers it by the frame delta. While it is above zero, Render draws a
 * solid backdrop with the logo ShownLogo picks. Once it reaches zero, Render draws the tiled
 * table, the loading picture and the percentage, which this file only reads after setting it to 0.
 * All sprites are built in the constructor.
 */
#include "game/screens/LoadingScreen.h"

#include "game/data/Config.h"
#include "game/data/Edition.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"
#include "engine/core/FrameTimer.h"
#include "engine/core/Files.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/Sprite.h"

#include <cmath>

namespace jigsaw {

namespace {

engine::Application* G() { return engine::CurrentApplication(); }

}  // namespace

// Returns null when the file is missing, so a missing logo adds no splash time. Otherwise it
// returns the centred sprite and adds kLogoSeconds of splash. With two logos found splashTime
// starts at 4: the first logo shows from 4 down to 2, the second from 2 down to 0.
engine::Sprite* LoadingScreen::Logo(engine::PackReader& plainFiles, const std::string& path) {
    if (!engine::FileExists(path.c_str())) return nullptr;
    auto* logo = new engine::Sprite(plainFiles, path.c_str());
    logo->SetPos(G()->middle.x, G()->middle.y);
    splashTime += kLogoSeconds;
    return logo;
}

LoadingScreen::LoadingScreen(engine::BitmapFont* font) : font(font) {
    engine::Diag("loading screen made");
    const engine::Point mid = G()->middle;
    {
        // The logos are plain files of the working folder.
        engine::PackReader plain;
        secondLogo = Logo(plain, edition.Splash(2));
        firstLogo = Logo(plain, edition.Splash(1));
    }
    percent = 0;
    {
        engine::PackReader pack(Resources().loadingPack, kLoadingPackPassword);
        // A one-pixel sprite in the splash colour, stretched below to cover the whole screen.
        backdrop = SolidSprite(1, 1, static_cast<std::uint32_t>(Tuning().splashColor));
        backdrop->SetSizePix(2 * mid.x, 2 * mid.y);
        backdrop->SetAnchor(engine::Anchor::Centre);
        backdrop->SetPos(mid.x, mid.y);
        loadBack = new engine::Sprite(pack, Resources().loadingBackground);
    }
    {
        engine::PackReader pack(Resources().menuPack, kMenuPackPassword);
        background = new engine::Sprite(pack, Resources().tableBackground);
        background->SetSizePix(2 * mid.x, 2 * mid.y);
        background->SetAnchor(engine::Anchor::Centre);
        background->RepeatTextureOverQuad();
        background->SetPos(mid.x, mid.y);
    }
    clock = new engine::FrameTimer(0.0f);
}

LoadingScreen::~LoadingScreen() {
    delete secondLogo;
    delete firstLogo;
    delete loadBack;
    delete background;
    delete clock;
    engine::Diag("loading screen gone");
}

int LoadingScreen::Update() {
    clock->Update();
    splashTime -= clock->GetDelta();
    if (splashTime > 0.0f) {
        engine::Input* input = G()->GetInput();
        // A click or a key skips the logo on show, once it has been seen for a moment: the next
        // logo gets its whole time, the last one gives way to the loading picture.
        if (input->LeftButton() == 1 || input->GetLastKey() != 0) skipAsked = true;
        // This is the top of the current logo's window. At splashTime 3.7, ceil(1.85) is 2 and
        // start is 4, so 0.3 seconds have been shown and a pending skip takes effect. At 3.9 only
        // 0.1 has been shown, and the skip waits.
        const float start = kLogoSeconds * std::ceil(splashTime / kLogoSeconds);
        if (skipAsked && start - splashTime >= kLogoMoment) {
            // Moves to just under the window's lower edge. From 3.7 this gives just under 2, which
            // ShownLogo assigns to the second logo. From 1.7 it gives just below zero, so the
            // loading picture follows.
            splashTime = std::nextafter(start - kLogoSeconds, -1.0f);
            skipAsked = false;
        }
        // The engine's own update does not run while loading: age the input here.
        input->Update();
    }
    return 0;
}

engine::Sprite* LoadingScreen::ShownLogo() const {
    if (splashTime > kLogoSeconds) return firstLogo;
    // With one logo found, splashTime never exceeds kLogoSeconds, so whichever logo exists is
    // shown here.
    if (splashTime > 0.0f) return secondLogo ? secondLogo : firstLogo;
    return nullptr;
}

int LoadingScreen::Render() {
    const engine::Point mid = G()->middle;
    if (splashTime > 0.0f) {
        backdrop->Render();
        if (engine::Sprite* logo = ShownLogo()) logo->Render();
    } else {
        background->Render();
        loadBack->Render(float(mid.x), float(mid.y));
        if (font) {
            font->align = engine::Anchor::Centre;
            font->DrawFormatted(mid.x - 10, mid.y + 130, "%i%%", percent);
            font->align = engine::Anchor::Centre;
            if (Texts().copyrightTitle)
                font->Draw(mid.x + Texts().copyrightTitlePos.x, 2 * mid.y + Texts().copyrightTitlePos.y,
                           Texts().copyrightTitle);
        }
    }
    return 1;
}

}  // namespace jigsaw
