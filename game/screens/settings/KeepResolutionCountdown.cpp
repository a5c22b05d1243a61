#include "game/screens/settings/KeepResolutionCountdown.h"

#include "game/data/Config.h"
#include "game/data/PlayerRecord.h"
#include "game/data/TextFormat.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/widgets/LabelledCheckBox.h"
#include "engine/core/Clock.h"
#include "engine/core/PackSelection.h"
#include "engine/core/Application.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/BitmapFont.h"
#include <string>

namespace jigsaw {

namespace {

void PlaceButtons(engine::FourStateButton* ok, engine::FourStateButton* cancel, int x, int y) {
    ok->SetPos(x - ok->GetW() / 2, y);
    cancel->SetPos(x + ok->GetW() / 2, y);
}

}  // namespace

KeepResolutionCountdown::KeepResolutionCountdown() : engine::Sprite(Resources().smallWindow) {
    okButton = new engine::FourStateButton(Resources().okButton);
    cancelButton = new engine::FourStateButton(Resources().cancelButton);
    started = engine::ClockMs();
    Reset();
}

KeepResolutionCountdown::~KeepResolutionCountdown() {
    delete okButton;
    delete cancelButton;
}

void KeepResolutionCountdown::Reset() {
    const engine::Point m = engine::CurrentApplication()->middle;
    SetAnchor(engine::Anchor::Centre);
    SetPos(m.x, m.y);
    PlaceButtons(okButton, cancelButton, m.x, m.y + PictureHeight() / 2 - okButton->GetHeight() / 4);
}

float KeepResolutionCountdown::Remaining() const {
    const float left = Tuning().resolutionConfirmSeconds - static_cast<float>(engine::ClockMs() - started) / 1000.0f;
    return left > 0.0f ? left : 0.0f;
}

int KeepResolutionCountdown::Update() {
    if (Remaining() <= 0.0f) return kRevert;
    if (okButton->Update() == 1 || KeyPressed(engine::key::RETURN)) return kKeep;
    if (cancelButton->Update() == 1 || KeyPressed(engine::key::ESCAPE)) return kRevert;
    return 0;
}

int KeepResolutionCountdown::Render() {
    engine::Sprite::Render();
    if (comix) {
        comix->SetColor(Tuning().mainTextColor);
        comix->align = engine::Anchor::Centre;
        if (Texts().keepResolutionQuestion)
            comix->Draw(static_cast<int>(pos.x), static_cast<int>(pos.y), Texts().keepResolutionQuestion);
        const int below = static_cast<int>(1.2f * comix->TextHeight("0"));
        comix->Draw(static_cast<int>(pos.x), static_cast<int>(pos.y) + below,
                    std::to_string(static_cast<int>(Remaining() + 0.5f)).c_str());
    }
    okButton->Render();
    cancelButton->Render();
    return 1;
}

}  // namespace jigsaw
