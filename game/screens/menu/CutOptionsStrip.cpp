/*
 * Runs the strip of cut options. The constructor builds its controls from the interface pack,
 * Reset places them for the screen size, and Update polls them in a fixed order and returns one
 * result per frame. The count field and the count slider mirror each other: the field shows the
 * slider's total piece count except while it is focused. Leaving the field, or pressing Enter in
 * it, sends the typed text through TakeTypedCount. Any count not fully taken leaves a timed note,
 * which Render draws over the field.
 */
#include "game/screens/menu/CutOptionsStrip.h"

#include "game/data/Config.h"
#include "game/data/PictureList.h"
#include "game/data/TextFormat.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/SharedAssets.h"
#include "engine/core/Application.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/TextField.h"
#include "engine/core/Utf.h"

#include <algorithm>
#include <string>

namespace jigsaw {

CutOptionsStrip::CutOptionsStrip(const SharedAssets& shared) : assets(shared), font(shared.fonts.text.get()) {
    engine::PackReader& gui = assets.InterfacePack();
    backdrop = new engine::Sprite(gui, Resources().standardWindow);
    panel = new engine::Sprite(gui, Resources().standardWindow);
    // Only the top third of the window picture: a strip.
    panel->SetSizePix(panel->PictureWidth(), static_cast<int>(0.333 * panel->PictureHeight()));
    panel->SetTexelCoord(0.0f, 0.0f, 1.0f, 0.333f);
    panel->SetAnchor(engine::Anchor::Centre);
    countSlider = new engine::SliderWithArrows(gui, Resources().slider, Resources().sliderMinusButton,
                                               Resources().sliderPlusButton);
    countSlider->SetMin(jigsaw::kMinPieces);
    countSlider->SetMax(jigsaw::kMaxPieces);
    // Both sliders start at 0; Choose later moves them to the player's options.
    countSlider->SetValue(0);
    distortSlider = new engine::SliderWithArrows(gui, Resources().slider, Resources().sliderMinusButton,
                                                 Resources().sliderPlusButton);
    distortSlider->SetValue(0);
    rotateBox = new engine::CheckBox(gui, Resources().turnCheckBox);
    rotateBox->showBox = false;
    okButton = new engine::FourStateButton(gui, Resources().okButton);
    cancelButton = new engine::FourStateButton(gui, Resources().cancelButton);
    rotationText = new engine::Sprite(gui, Resources().turnLabel);
    countField = new engine::TextField(gui, Resources().nameField, font);
    countField->margin = 6;
    // Room for five digits: more than any cut has pieces, and a huge number still shows as one.
    countField->SetWidth(countField->cellWidth * 6);
    // The field starts unfocused, matching wasFocused, so the first Update sees no change of
    // focus.
    countField->focused = false;
    Reset();
    // CountOf reads pictureSize, which stays 0 x 0 until SetPictureSize.
    ShowCountInField();
}

CutOptionsStrip::~CutOptionsStrip() {
    delete backdrop;
    delete panel;
    delete countSlider;
    delete distortSlider;
    delete rotateBox;
    delete okButton;
    delete cancelButton;
    delete rotationText;
    delete countField;
}

void CutOptionsStrip::Reset() {
    engine::Application* g = engine::CurrentApplication();
    const int W = g->GetScreenWidth(), H = g->GetScreenHeight();
    backdrop->SetSizePix(W, H);
    backdrop->SetAnchor(engine::Anchor::Centre);
    backdrop->SetPos(W / 2, H / 2);
    const float pw = panel->QuadWidth(), ph = panel->QuadHeight();
    // The panel is centred half its height above the bottom edge, so it rests on the bottom of the
    // screen.
    panel->SetPos(W / 2, static_cast<int>(H - ph / 2));
    // Our window picture is taller than the strip's controls need: they sit 45 pixels higher
    // than on the old picture, so the lowest ones stay clear of the screen frame.
    const float base = H - 0.5f * ph + 30.0f - 45.0f;
    const int okX = static_cast<int>(pw / 4 + W / 2 + 50);
    okButton->SetPos(okX, static_cast<int>(base + 45));
    // Cancel sits to the right of OK, offset by OK's height.
    cancelButton->SetPos(okX + okButton->GetHeight(), static_cast<int>(base + 45));
    const float sh = countSlider->pictureHeight;
    countSlider->SetTotalSize(0.45f * pw);
    distortSlider->SetTotalSize(0.45f * pw);
    countSlider->SetPos(W / 2 - 0.4f * pw, base + 15 + 0.7f * sh);
    distortSlider->SetPos(W / 2 - 0.4f * pw, base + 30 - 0.7f * sh);
    rotateBox->SetPos(static_cast<int>(pw / 8 + W / 2 + 30), static_cast<int>(base - 13));
    rotationText->SetAnchor(engine::Anchor::BottomRight);
    rotationText->SetPos(static_cast<int>(rotateBox->pos.x), static_cast<int>(rotateBox->pos.y) - 23);
    // Right of the count slider's plus button, level with its track.
    const engine::FourStateButton* plus = countSlider->plusButton;
    countField->SetPos(plus->pos.x + static_cast<float>(plus->hitSize.x) / 2.0f + 12.0f,
                       countSlider->trackY - 0.5f * countField->height);
}

void CutOptionsStrip::Choose(int shortSidePieces, int distortionPercent) {
    // Out-of-range options are clamped: a stored distortion of 150 becomes 100, and a count below
    // kMinPieces becomes kMinPieces.
    countSlider->SelectValue(std::clamp(shortSidePieces, jigsaw::kMinPieces, jigsaw::kMaxPieces));
    distortSlider->SelectValue(std::clamp(distortionPercent, 0, 100));
    ShowCountInField();
}

int CutOptionsStrip::CountOf(int shortSidePieces) const {
    return jigsaw::PiecesFor(shortSidePieces, pictureSize.x, pictureSize.y);
}

void CutOptionsStrip::ShowCountInField() {
    countField->DelAllElement();
    // The field is emptied and refilled with the total piece count, and the cursor is put after
    // its last character.
    countField->AddElement(engine::Utf8ToUtf16(std::to_string(CountOf(ShortSidePieces()))), 0);
    countField->cursor.index = static_cast<int>(countField->text.size());
}

int CutOptionsStrip::TakeTypedCount() {
    // The verdict is kept for LastVerdict. The field loses focus, and wasFocused is cleared so
    // Update does not treat this as a new loss of focus.
    const std::string typed = engine::Utf16ToUtf8(countField->text);
    const TypedCount count = ReadTypedCount(typed, pictureSize.x, pictureSize.y);
    lastVerdict = count.verdict;
    countField->focused = false;
    wasFocused = false;
    const int before = ShortSidePieces();
    // A refused text leaves the slider where it was; any other verdict moves the slider to the
    // short-side count that ReadTypedCount settled on.
    if (count.verdict == TypedCount::Verdict::Refused) {
        jigsaw::PlaySound(assets.sounds.buttonDisabled.get());
    } else {
        countSlider->SelectValue(count.shortSidePieces);
    }
    // Whatever was typed, the field now shows the count the slider stands at.
    ShowCountInField();
    // Only a fully taken count clears the note. Every other verdict shows the allowed range as
    // total piece counts for this picture and restarts the note's timer.
    if (count.verdict == TypedCount::Verdict::Taken) {
        note.clear();
    } else {
        note = jigsaw::FormatChecked(Texts().cutOptionsCountRange, "Целое число от %i до %i",
                                     CountOf(jigsaw::kMinPieces), CountOf(jigsaw::kMaxPieces));
        noteTime = 0.0f;
    }
    // Short-side counts are compared, so a typed number that leaves the slider in the same place
    // returns 0.
    return ShortSidePieces() != before ? kChanged : 0;
}

int CutOptionsStrip::Update() {
    backdrop->Update();
    panel->Update();
    // The note goes once kNoteSeconds of frame time have passed since it was set.
    if (!note.empty()) {
        noteTime += engine::CurrentApplication()->GetDt();
        if (noteTime >= kNoteSeconds) note.clear();
    }
    countField->Update();
    // A click into the field starts a new count; one outside it takes what was typed.
    if (countField->focused && !wasFocused) {
        countField->DelAllElement();
        note.clear();
    }
    if (!countField->focused && wasFocused) {
        wasFocused = false;
        // Left without a character typed: the count stays as it was, without a word.
        if (countField->text.empty()) {
            ShowCountInField();
            return 0;
        }
        return TakeTypedCount();
    }
    // Set after the focus checks, so the next frame can tell a change of focus from this one.
    wasFocused = countField->focused;
    // Enter while typing takes the count and returns before the OK check, so the same key press
    // does not also start play.
    if (countField->focused && KeyPressed(engine::key::RETURN)) return TakeTypedCount();
    // Outside the field, Enter counts as OK and Escape as Cancel. A pressed OK returns before
    // Cancel and the sliders are updated this frame.
    if (okButton->Update() == 1 || KeyPressed(engine::key::RETURN)) return kPlay;
    if (cancelButton->Update() == 1 || KeyPressed(engine::key::ESCAPE)) {
        jigsaw::PlaySound(assets.sounds.buttonPress.get());
        return kBack;
    }
    // At most one control reports a change per frame: once the count slider moves, the distortion
    // slider and the check box wait until the next frame. The field follows the slider only while
    // nobody is typing in it.
    bool changed = countSlider->Update() != 0;
    if (changed && !countField->focused) ShowCountInField();
    if (!changed) changed = distortSlider->Update() != 0;
    if (!changed) changed = rotateBox->Update() != 0;
    return changed ? kChanged : 0;
}

void CutOptionsStrip::Render(int distortPercent, int pieceCount) {
    panel->Render();
    rotationText->Render();
    if (font) {
        font->SetColor(Tuning().mainTextColor);
        font->align = engine::Anchor::LeftCentre;
        // The label is the table's rotation word, a colon, then yes or no; any missing word
        // becomes empty.
        const std::string rot = std::string(Texts().completionRotation ? Texts().completionRotation : "") + ": " +
                                ((TurningAllowed() ? Texts().yes : Texts().no) ?: "");
        font->Draw(static_cast<int>(rotationText->pos.x - 0.9f * rotationText->hotSpot.x - 35),
                   static_cast<int>(rotationText->pos.y - 0.86f * rotationText->hotSpot.y), rot.c_str());
    }
    okButton->Render();
    cancelButton->Render();
    const float knob = countSlider->grabRadius;
    auto label = [&](const engine::SliderWithArrows* s, const std::string& text) {
        if (!font) return;
        font->SetColor(Tuning().mainTextColor);
        font->align = engine::Anchor::TopLeft;
        font->Draw(static_cast<int>(s->trackX + 20), static_cast<int>(s->trackY - 1.5f * knob), text.c_str());
    };
    countSlider->Render();
    // The label shows the piece count passed in from the board, not one computed by the strip.
    label(countSlider, jigsaw::FormatChecked(Texts().cutOptionsPieces, "Количество кусочков %i", pieceCount));
    countField->Render();
    if (font && !note.empty()) {
        // Over the field, in the colour of a refusal, as plain text.
        font->SetColor(static_cast<int>(0xFFC0282Du));
        font->align = engine::Anchor::BottomRight;
        font->Draw(static_cast<int>(countField->posX + countField->width), static_cast<int>(countField->posY) - 2,
                   note.c_str());
    }
    distortSlider->Render();
    label(distortSlider, jigsaw::FormatChecked(Texts().cutOptionsDistortion, "Искажение %i", distortPercent));
    rotateBox->Render();
}

// The slider's value is truncated to an int.
int CutOptionsStrip::ShortSidePieces() const { return static_cast<int>(countSlider->GetValue()); }

int CutOptionsStrip::DistortionPercent() const { return static_cast<int>(distortSlider->GetValue()); }

// Any nonzero state of the check box means turning is allowed.
bool CutOptionsStrip::TurningAllowed() const { return rotateBox->GetState() != 0; }

// The panel's drawn height, a third of the window picture as sized in the constructor.
int CutOptionsStrip::StripHeight() const { return static_cast<int>(panel->QuadHeight()); }

}  // namespace jigsaw
