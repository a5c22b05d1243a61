#include "game/screens/play/ResolutionNotice.h"

#include "game/data/Config.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/Application.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/BitmapFont.h"

ResolutionNotice::ResolutionNotice()
    : engine::Sprite(chWINDOWMINI),
      okButton(new engine::ActionButton(chBUTTON_OK, static_cast<void (*)()>(nullptr))),
      cancelButton(new engine::ActionButton(chBUTTON_CANCEL, static_cast<void (*)()>(nullptr))) {
    Reset();
}

ResolutionNotice::~ResolutionNotice() {
    delete okButton;
    delete cancelButton;
}

void ResolutionNotice::Reset() {
    const engine::Point centre = engine::CurrentApplication() ? engine::CurrentApplication()->middle : engine::Point(0, 0);
    CalculateHotSpot(0);
    SetPos(centre.x, centre.y);
    const float H = static_cast<float>(GetMyTexHeight(1));
    const int y = static_cast<int>(static_cast<float>(centre.y) + BUTTONSOKANDCANCELINDENTY * H);
    for (engine::ActionButton* b : {okButton, cancelButton}) b->CalculateHotSpot(0);
    okButton->SetPos(centre.x - okButton->GetW() / 2, y);
    cancelButton->SetPos(centre.x + cancelButton->GetW() / 2, y);
}

int ResolutionNotice::Update() {
    int answer = 0;
    if (cancelButton->Update(0, 0.0f) != 0) answer = -1;
    else if (okButton->Update(0, 0.0f) != 0) answer = 1;
    if (answer != 0) jigsaw::PlaySound(eButton);
    return answer;
}

void ResolutionNotice::Render() {
    engine::Sprite::Render(0);
    okButton->Render(0);
    cancelButton->Render(0);
    if (!comix) return;
    // Drawn in the main colour: whatever another text left in the shared font could be unreadable.
    comix->SetColor(C_FONT_MAIN_COLOR);
    comix->align = 0;
    comix->Draw(static_cast<int>(pos.x), static_cast<int>(pos.y), chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES);
}
