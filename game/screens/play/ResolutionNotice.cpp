#include "game/screens/play/ResolutionNotice.h"

#include "game/data/Config.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/Application.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

ResolutionNotice::ResolutionNotice()
    : engine::Sprite(Resources().smallWindow),
      okButton(new engine::ActionButton(Resources().okButton, static_cast<void (*)()>(nullptr))),
      cancelButton(new engine::ActionButton(Resources().cancelButton, static_cast<void (*)()>(nullptr))) {
    Reset();
}

ResolutionNotice::~ResolutionNotice() {
    delete okButton;
    delete cancelButton;
}

void ResolutionNotice::Reset() {
    const engine::Point centre =
        engine::CurrentApplication() ? engine::CurrentApplication()->middle : engine::Point(0, 0);
    SetAnchor(engine::Anchor::Centre);
    SetPos(centre.x, centre.y);
    const float H = static_cast<float>(PictureHeight());
    const int y = static_cast<int>(static_cast<float>(centre.y) + Tuning().okCancelButtonsDrop * H);
    for (engine::ActionButton* b : {okButton, cancelButton}) b->SetAnchor(engine::Anchor::Centre);
    okButton->SetPos(centre.x - okButton->GetW() / 2, y);
    cancelButton->SetPos(centre.x + cancelButton->GetW() / 2, y);
}

int ResolutionNotice::Update() {
    int answer = engine::kDialogOpen;
    if (cancelButton->Update() != 0) answer = engine::kDialogCancel;
    else if (okButton->Update() != 0) answer = engine::kDialogOk;
    if (answer != engine::kDialogOpen) jigsaw::PlaySound(eButton);
    return answer;
}

int ResolutionNotice::Render() {
    engine::Sprite::Render();
    okButton->Render();
    cancelButton->Render();
    if (!comix) return 0;
    // Drawn in the main colour: whatever another text left in the shared font could be unreadable.
    comix->SetColor(Tuning().mainTextColor);
    comix->align = engine::Anchor::Centre;
    comix->Draw(static_cast<int>(pos.x), static_cast<int>(pos.y), Texts().savedAtOtherResolution);
    return 0;
}

}  // namespace jigsaw
