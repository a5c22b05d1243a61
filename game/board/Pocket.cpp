/*
 * Builds the pocket panel from its pack and sizes it to the screen. Each frame it slides one
 * anchor, pos, between the closed point and (innerW, innerH). Update ends a finished slide, then
 * handles the button, whose click flips open and sets motion, then advances pos. Render and
 * MouseInPocket read the same pos, so they follow the moving panel. Fit must run when the screen
 * size changes, since innerW and innerH bound the slide.
 */
#include "game/board/Pocket.h"

#include "game/board/BoardEnv.h"
#include "game/data/Config.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/PackReader.h"
#include "engine/gui/FourStateButton.h"

namespace jigsaw {

namespace {
// The closed anchor on both axes, matching pos's initial value in the header.
constexpr float kClosed = 20.0f;

void Play(engine::Sound* s) {
    if (s) s->Play();
}
}  // namespace

Pocket::Pocket() {
    engine::PackReader pack(Resources().pocketPack, kPocketPackPassword);
    corner = new engine::Sprite(pack, Resources().pocketFill);
    topEdge = new engine::Sprite(pack, Resources().pocketSideEdge);
    sideEdge = new engine::Sprite(pack, Resources().pocketTopEdge);
    fill = new engine::Sprite(pack, Resources().pocketCorner);
    button = new engine::FourStateButton(pack, Resources().pocketButton);

    corner->SetAnchor(engine::Anchor::TopLeft);
    // The button's centre sits half its size in from the screen's top-left corner.
    button->SetPos(button->GetW() / 2, button->GetHeight() / 2);
    // Fit reads the corner size and resizes the other sprites, so it runs after all of them are
    // loaded.
    Fit(jigsaw::env::ScreenW(), jigsaw::env::ScreenH());
}

void Pocket::Fit(int screenW, int screenH) {
    // Sixty percent of the screen: 1280 by 720 gives an area of 768 by 432.
    areaW = static_cast<int>(static_cast<float>(screenW) * 0.6f);
    areaH = static_cast<int>(static_cast<float>(screenH) * 0.6f);
    innerW = areaW - CornerW();
    innerH = areaH - CornerH();
    topEdge->SetSizePix(innerW, topEdge->imageSize.y);
    topEdge->SetAnchor(engine::Anchor::TopRight);
    sideEdge->SetSizePix(sideEdge->imageSize.x, innerH);
    sideEdge->SetAnchor(engine::Anchor::BottomLeft);
    fill->SetSizePix(innerW, innerH);
    fill->SetAnchor(engine::Anchor::BottomRight);
    // An open pocket stands at its new size at once; its pieces drift back inside it.
    if (open && motion == 0) pos = engine::PointF(static_cast<float>(innerW), static_cast<float>(innerH));
}

Pocket::~Pocket() {
    delete corner;
    delete topEdge;
    delete sideEdge;
    delete fill;
    delete button;
}

int Pocket::CornerW() const { return corner ? corner->imageSize.x : 0; }
int Pocket::CornerH() const { return corner ? corner->imageSize.y : 0; }

int Pocket::Update() {
    const float dt = jigsaw::env::Dt();
    // A slide ends only in the direction it runs, so a reversed slide is never cut short.
    if (motion == 1 && (pos.x > innerW - 5 || pos.y > innerH - 5)) {
        pos = engine::PointF(static_cast<float>(innerW), static_cast<float>(innerH));
        motion = 0;
    } else if (motion == -1 && pos.x < CornerW()) {
        pos = engine::PointF(kClosed, kClosed);
        motion = 0;
    }
    int result = 0;
    // A click reverses any slide in progress from wherever pos is.
    if (button->Update() == 1) {
        if (open) {
            Play(closeSound);
            open = false;
            motion = -1;
            button->Activate(true);
        } else {
            Play(useSound);
            open = true;
            motion = 1;
            button->Activate(false);
        }
        result = 1;
    }
    // Speed is twice the area per second: areaW 600 at dt 1/60 moves x by 20 pixels a frame.
    const float sx = static_cast<float>(areaW) * 2.0f * dt, sy = static_cast<float>(areaH) * 2.0f * dt;
    if (motion == 1) pos += engine::PointF(sx, sy);
    else if (motion == -1) pos -= engine::PointF(sx, sy);
    // Hover is reported only when no click happened this frame.
    if (result == 0) {
        const engine::Point hit = button->hitSize;
        const int left = static_cast<int>(button->pos.x) - hit.x / 2, top = static_cast<int>(button->pos.y) - hit.y / 2;
        if (jigsaw::env::Input().IsMouseInFrame(left, top, hit.x, hit.y)) result = -2;
    }
    return result;
}

void Pocket::Render() {
    if (shadow) {
        shadow->SetSizePix(areaW + 10, areaH + 10);
        shadow->SetAnchor(engine::Anchor::BottomRight);
        // The shadow's bottom-right lies 20 pixels right of and below the panel's far edge, and it
        // is 10 pixels larger than the area.
        shadow->Render(static_cast<float>(CornerW()) + pos.x + 20.0f, static_cast<float>(CornerH()) + pos.y + 20.0f);
    }
    for (engine::Sprite* s : {corner, topEdge, sideEdge, fill}) s->Render(pos.x, pos.y);
}

void Pocket::Close() {
    open = false;
    motion = 0;
    pos = engine::PointF(kClosed, kClosed);
    button->Activate(true);
}

void Pocket::RenderButton() { button->Render(); }

bool Pocket::MouseInPocket() const {
    int w, h;
    // Both cases test a frame from just off the top-left corner; an open pocket reaches the
    // panel's far edge, a closed one only just past the button.
    if (open) {
        w = static_cast<int>(static_cast<float>(CornerW()) + pos.x);
        h = static_cast<int>(static_cast<float>(CornerH()) + pos.y);
    } else {
        w = static_cast<int>(button->hitSize.x / 2 + button->pos.x + 2.0f);
        h = static_cast<int>(button->hitSize.y / 2 + button->pos.y + 2.0f);
    }
    return jigsaw::env::Input().IsMouseInFrame(-1, -1, w, h);
}

}  // namespace jigsaw
