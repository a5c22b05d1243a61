/*
 * Shows one of four mouse hints in a modal window without a veil. The window size, pictures and
 * lines depend on the kind. Update counts time every frame but returns the window's answer only
 * once Render has drawn the tip. Render stays silent until the timer passes kShowAfter, then lays
 * out again and draws on every call.
 */
#include "game/screens/play/HelpTip.h"

#include "game/screens/SharedAssets.h"

#include "game/data/Config.h"
#include "engine/core/Application.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

// The two-line kinds and the big-table tip use the standard window, and the others the small one.
HelpTip::HelpTip(const SharedAssets& shared, int kind_)
    : ModalWindow(shared,
                  kind_ == kTurnAndMove || kind_ == kBigTable ? Resources().standardWindow : Resources().smallWindow,
                  Buttons::Ok, Veil::None),
      timer(kind_ == kPocket ? 5.0f : 0.0f),
      kind(kind_ == kTurnAndMove || kind_ == kPocket || kind_ == kBigTable ? kind_ : kMove),
      textFont(shared.fonts.text.get()),
      titleFont(shared.fonts.heading.get()) {
    // The big-table tip reuses the move picture, and kMove shares the turn picture with
    // kTurnAndMove.
    picture1 = new engine::Sprite(assets.InterfacePack(), kind == kPocket     ? Resources().helpTipPocketPicture
                                                          : kind == kBigTable ? Resources().helpTipMovePicture
                                                                              : Resources().helpTipTurnPicture);
    // Only kTurnAndMove has a second picture.
    if (kind == kTurnAndMove) picture2 = new engine::Sprite(assets.InterfacePack(), Resources().helpTipMovePicture);
    Reset();
}

HelpTip::~HelpTip() {
    delete picture1;
    delete picture2;
}

void HelpTip::Reset() {
    Centre();
    const engine::Point m(static_cast<int>(pos.x), static_cast<int>(pos.y));
    const int W = PictureWidth(), H = PictureHeight();
    picture1->SetAnchor(engine::Anchor::Centre);
    if (picture2) {
        // Two pictures stack in the left quarter at ±H/6 from the centre; a single picture sits on
        // the centre line.
        picture1->SetPos(m.x - W / 4, m.y - H / 6);
        picture2->SetAnchor(engine::Anchor::Centre);
        picture2->SetPos(m.x - W / 4, m.y + H / 6);
    } else {
        picture1->SetPos(m.x - W / 4, m.y);
    }
    PlaceButtons(m.x, DroppedButtonsY());
}

int HelpTip::Update() {
    // The timer runs from the first frame, before the tip is visible.
    timer += engine::CurrentApplication()->GetDt();
    // Nothing the player does can close a tip they have not seen yet.
    if (!shown) return engine::kDialogOpen;
    return ModalWindow::Update();
}

int HelpTip::Render() {
    // Returns 0 while hidden and 1 once drawn.
    if (timer <= kShowAfter) return 0;
    shown = true;
    // Laid out again on every draw, so the tip follows changes in screen size.
    Reset();
    RenderWindow();
    picture1->Render();
    if (picture2) picture2->Render();
    RenderButtons();
    const int H = PictureHeight(), W = PictureWidth();
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
    // In the standard window, the title sits higher, at 0.4 of the height instead of 0.25.
    DrawCentred(titleFont, x, static_cast<int>(y - (kind == kTurnAndMove || kind == kBigTable ? 0.4f : 0.25f) * H),
                Texts().helpTipTitle);
    if (!textFont) return 1;
    textFont->SetColor(Tuning().mainTextColor);
    textFont->align = engine::Anchor::LeftCentre;
    // Text starts left of centre at W/8, right of the pictures in the left quarter.
    const int tx = x - W / 8;
    auto text = [&](int ty, const char* t) {
        if (t) textFont->Draw(tx, ty, t);
    };
    switch (kind) {
        case kTurnAndMove:
            // Each line is level with its picture.
            text(static_cast<int>(picture1->pos.y), Texts().helpTipTurnWithRightButton);
            text(static_cast<int>(picture2->pos.y), Texts().helpTipMoveWithLeftButton);
            break;
        case kMove: text(y, Texts().helpTipMoveWithLeftButton); break;  // moving only: pieces do not turn
        case kBigTable: text(y, Texts().helpTipBigTable); break;
        // The pocket line sits 20 px above the centre.
        default: text(y - 20, Texts().helpTipPocket); break;
    }
    return 1;
}

}  // namespace jigsaw
