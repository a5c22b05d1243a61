#include "game/screens/play/QuestionWindow.h"

#include "game/data/Config.h"
#include "game/data/PictureSource.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/PackSelection.h"
#include "engine/core/Application.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/BitmapFont.h"

#include <algorithm>

namespace jigsaw {

namespace {

engine::Point Middle() { return engine::CurrentApplication()->middle; }

int KeyPressed(int vk) { return engine::CurrentApplication()->GetInput()->Key(vk) == 1; }

} // namespace

QuestionWindow::QuestionWindow(const char* pictureName, const char* text_)
    : engine::Sprite(chWINDOWMINI), text(text_ ? text_ : "") {
    picture = new engine::Sprite(pictureName);
    okButton = new engine::FourStateButton(chBUTTON_OK);
    cancelButton = new engine::FourStateButton(chBUTTON_CANCEL);
    Reset();
}

QuestionWindow::~QuestionWindow() {
    delete picture;
    delete okButton;
    delete cancelButton;
}

void QuestionWindow::Reset() {
    const engine::Point m = Middle();
    const int W = GetMyTexWidth(1), H = GetMyTexHeight(1);
    CalculateHotSpot(0);
    SetPos(m.x, m.y);
    picture->CalculateHotSpot(0);
    picture->SetPos(m.x - W / 4, m.y);
    // The buttons meet on the window's centre line and straddle its bottom edge.
    const int b = okButton->GetW(), bh = okButton->GetHeight();
    okButton->SetPos(m.x - b / 2, m.y + H / 2 - bh / 4);
    cancelButton->SetPos(m.x + b / 2, m.y + H / 2 - bh / 4);
}

int QuestionWindow::Update(int, float) {
    if (okButton->Update(0, 0.0f) == 1 || KeyPressed(engine::key::RETURN)) {
        PlaySound(eButton);
        return 1;
    }
    if (cancelButton->Update(0, 0.0f) == 1 || KeyPressed(engine::key::ESCAPE)) {
        PlaySound(eButton);
        return -1;
    }
    return 0;
}

int QuestionWindow::Render(int) {
    if (blackTranslucent) blackTranslucent->Render(0);
    engine::Sprite::Render(0);
    picture->Render(0);
    if (big) {
        big->SetColor(C_FONT_MAIN_COLOR);
        big->align = 7;
        // Beside the picture as drawn (a preview is drawn smaller than its image).
        big->Draw(static_cast<int>(picture->pos.x) + static_cast<int>(picture->QuadWidth()) / 2, static_cast<int>(pos.y),
                   text.c_str());
    }
    okButton->Render(0);
    cancelButton->Render(0);
    return 1;
}

QuitQuestion::QuitQuestion() : QuestionWindow(chEXITQ, chTEXT_EXIT_GAME) {}

SaveQuestion::SaveQuestion() : QuestionWindow(chSAVELOGO, chTEXT_SAVE_PUZZLE) {}

ResumeKeptQuestion::ResumeKeptQuestion(const std::string& preview) : QuestionWindow(chSAVELOGO, chTEXT_KEPT_QUESTION) {
    engine::Sprite* shown = nullptr;
    if (const PictureSource::Place place = PictureSource::Small(preview); place.ok) {
        engine::PackSelection pack(place.pack, place.pass);
        shown = new engine::Sprite(place.name.c_str());
    }
    // A preview that failed to load keeps the question's own picture.
    if (shown && shown->GetMyTexWidth(1) > 0 && shown->GetMyTexHeight(1) > 0) {
        // Within a third of the window's width and half its height, clear of its frame.
        const float w = static_cast<float>(shown->GetMyTexWidth(1)), h = static_cast<float>(shown->GetMyTexHeight(1));
        const float fit = std::min({1.0f, 0.34f * static_cast<float>(GetMyTexWidth(1)) / w,
                                    0.5f * static_cast<float>(GetMyTexHeight(1)) / h});
        shown->SetSizePix(static_cast<int>(w * fit), static_cast<int>(h * fit));
        delete picture;
        picture = shown;
        Reset();
    } else {
        delete shown;
    }
}

ResolutionNotice::ResolutionNotice() : engine::Sprite(chWINDOWMINI) {
    okButton = new engine::ActionButton(chBUTTON_OK, static_cast<void (*)()>(nullptr));
    cancelButton = new engine::ActionButton(chBUTTON_CANCEL, static_cast<void (*)()>(nullptr));
    Reset();
}

ResolutionNotice::~ResolutionNotice() {
    delete okButton;
    delete cancelButton;
}

void ResolutionNotice::Reset() {
    const engine::Point m = Middle();
    CalculateHotSpot(0);
    SetPos(m.x, m.y);
    const int b = okButton->GetW();
    const int y = m.y + static_cast<int>(BUTTONSOKANDCANCELINDENTY * GetMyTexHeight(1));
    okButton->SetPos(m.x - b / 2, y);
    cancelButton->SetPos(m.x + b / 2, y);
}

int ResolutionNotice::Update() {
    if (cancelButton->Update(0, 0.0f)) {
        PlaySound(eButton);
        return -1;
    }
    if (okButton->Update(0, 0.0f)) {
        PlaySound(eButton);
        return 1;
    }
    return 0;
}

void ResolutionNotice::Render() {
    engine::Sprite::Render(0);
    okButton->Render(0);
    cancelButton->Render(0);
    if (comix && chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES) {
        comix->align = 0;
        comix->Draw(static_cast<int>(pos.x), static_cast<int>(pos.y), chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES);
    }
}

} // namespace jigsaw
