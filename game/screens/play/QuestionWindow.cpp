/*
 * Builds small OK/Cancel question windows with a picture on the left and a line of text beside it,
 * and provides factories for the game's three questions. Reset centres the window and places the
 * picture and buttons; Render draws it all each frame. The resume question can swap in a
 * scaled-down preview of the kept puzzle, after which it lays itself out again.
 */
#include "game/screens/play/QuestionWindow.h"

#include "game/data/Config.h"
#include "game/data/PictureSource.h"
#include "game/screens/SharedAssets.h"
#include "engine/core/PackReader.h"
#include "engine/gui/BitmapFont.h"

#include <algorithm>

namespace jigsaw {

QuestionWindow::QuestionWindow(const SharedAssets& shared, engine::BitmapFont* font_, const char* pictureName,
                               const char* text_)
    : ModalWindow(shared, Resources().smallWindow, Buttons::OkAndCancel, Veil::Screen),
      font(font_),
      text(text_ ? text_ : "") {
    picture = new engine::Sprite(assets.InterfacePack(), pictureName);
    Reset();
}

QuestionWindow::~QuestionWindow() { delete picture; }

void QuestionWindow::Reset() {
    Centre();
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
    picture->SetAnchor(engine::Anchor::Centre);
    // The picture is centred in the left quarter of the window.
    picture->SetPos(x - PictureWidth() / 4, y);
    // The buttons meet on the window's centre line and straddle its bottom edge.
    PlaceButtons(x, EdgeButtonsY());
}

int QuestionWindow::Render() {
    RenderWindow();
    picture->Render();
    if (font) {
        font->SetColor(Tuning().mainTextColor);
        font->align = engine::Anchor::LeftCentre;
        // Beside the picture as drawn (a preview is drawn smaller than its image).
        font->Draw(static_cast<int>(picture->pos.x) + static_cast<int>(picture->QuadWidth()) / 2,
                   static_cast<int>(pos.y), text.c_str());
    }
    RenderButtons();
    return 1;
}

QuestionWindow* NewQuitQuestion(const SharedAssets& assets) {
    return new QuestionWindow(assets, assets.fonts.heading.get(), Resources().quitQuestionPicture,
                              Texts().quitQuestion);
}

QuestionWindow* NewSaveQuestion(const SharedAssets& assets) {
    return new QuestionWindow(assets, assets.fonts.heading.get(), Resources().saveQuestionPicture,
                              Texts().saveQuestion);
}

QuestionWindow* NewResumeKeptQuestion(const SharedAssets& assets, const std::string& preview) {
    auto* q = new QuestionWindow(assets, assets.fonts.heading.get(), Resources().saveQuestionPicture,
                                 Texts().resumeKeptQuestion);
    engine::Sprite* shown = nullptr;
    // The reader for the preview pack lives only while the sprite loads.
    if (const PictureSource::Place place = PictureSource::Small(preview); place.ok) {
        engine::PackReader pack(place.pack, place.pass);
        shown = new engine::Sprite(pack, place.name.c_str());
    }
    // A preview that failed to load keeps the question's own picture.
    if (shown && shown->PictureWidth() > 0 && shown->PictureHeight() > 0) {
        // Within a third of the window's width and half its height, clear of its frame.
        const float w = static_cast<float>(shown->PictureWidth()), h = static_cast<float>(shown->PictureHeight());
        // Only shrinks, never enlarges. For example, a 600×400 window and a 300×300 preview give
        // min(1, 0.68, 0.667), so the preview is drawn at 200×200.
        const float fit = std::min({1.0f, 0.34f * static_cast<float>(q->PictureWidth()) / w,
                                    0.5f * static_cast<float>(q->PictureHeight()) / h});
        shown->SetSizePix(static_cast<int>(w * fit), static_cast<int>(h * fit));
        delete q->picture;
        q->picture = shown;
        // Laid out again so the new picture is anchored and placed like the old one.
        q->Reset();
    } else {
        // A preview with no size is dropped.
        delete shown;
    }
    return q;
}

}  // namespace jigsaw
