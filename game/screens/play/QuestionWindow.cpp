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

}  // namespace

QuestionWindow::QuestionWindow(const char* pictureName, const char* text_)
    : engine::Sprite(Resources().smallWindow), text(text_ ? text_ : "") {
    picture = new engine::Sprite(pictureName);
    okButton = new engine::FourStateButton(Resources().okButton);
    cancelButton = new engine::FourStateButton(Resources().cancelButton);
    Reset();
}

QuestionWindow::~QuestionWindow() {
    delete picture;
    delete okButton;
    delete cancelButton;
}

void QuestionWindow::Reset() {
    const engine::Point m = Middle();
    const int W = PictureWidth(), H = PictureHeight();
    SetAnchor(engine::Anchor::Centre);
    SetPos(m.x, m.y);
    picture->SetAnchor(engine::Anchor::Centre);
    picture->SetPos(m.x - W / 4, m.y);
    // The buttons meet on the window's centre line and straddle its bottom edge.
    const int b = okButton->GetW(), bh = okButton->GetHeight();
    okButton->SetPos(m.x - b / 2, m.y + H / 2 - bh / 4);
    cancelButton->SetPos(m.x + b / 2, m.y + H / 2 - bh / 4);
}

int QuestionWindow::Update() {
    if (okButton->Update() == 1 || KeyPressed(engine::key::RETURN)) {
        PlaySound(eButton);
        return engine::kDialogOk;
    }
    if (cancelButton->Update() == 1 || KeyPressed(engine::key::ESCAPE)) {
        PlaySound(eButton);
        return engine::kDialogCancel;
    }
    return engine::kDialogOpen;
}

int QuestionWindow::Render() {
    if (blackTranslucent) blackTranslucent->Render();
    engine::Sprite::Render();
    picture->Render();
    if (big) {
        big->SetColor(Tuning().mainTextColor);
        big->align = engine::Anchor::LeftCentre;
        // Beside the picture as drawn (a preview is drawn smaller than its image).
        big->Draw(static_cast<int>(picture->pos.x) + static_cast<int>(picture->QuadWidth()) / 2,
                  static_cast<int>(pos.y), text.c_str());
    }
    okButton->Render();
    cancelButton->Render();
    return 1;
}

QuestionWindow* NewQuitQuestion() { return new QuestionWindow(Resources().quitQuestionPicture, Texts().quitQuestion); }

QuestionWindow* NewSaveQuestion() { return new QuestionWindow(Resources().saveQuestionPicture, Texts().saveQuestion); }

QuestionWindow* NewResumeKeptQuestion(const std::string& preview) {
    auto* q = new QuestionWindow(Resources().saveQuestionPicture, Texts().resumeKeptQuestion);
    engine::Sprite* shown = nullptr;
    if (const PictureSource::Place place = PictureSource::Small(preview); place.ok) {
        engine::PackSelection pack(place.pack, place.pass);
        shown = new engine::Sprite(place.name.c_str());
    }
    // A preview that failed to load keeps the question's own picture.
    if (shown && shown->PictureWidth() > 0 && shown->PictureHeight() > 0) {
        // Within a third of the window's width and half its height, clear of its frame.
        const float w = static_cast<float>(shown->PictureWidth()), h = static_cast<float>(shown->PictureHeight());
        const float fit = std::min({1.0f, 0.34f * static_cast<float>(q->PictureWidth()) / w,
                                    0.5f * static_cast<float>(q->PictureHeight()) / h});
        shown->SetSizePix(static_cast<int>(w * fit), static_cast<int>(h * fit));
        delete q->picture;
        q->picture = shown;
        q->Reset();
    } else {
        delete shown;
    }
    return q;
}

}  // namespace jigsaw
