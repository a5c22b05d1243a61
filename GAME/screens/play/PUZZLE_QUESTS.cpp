/*
 * Builds the game's small question windows. QUESTION_WINDOW loads its window picture, side picture
 * and two buttons, then lays them out once with Reset. Its Update answers 1 for OK or Enter and -1
 * for Cancel or Esc, checking OK first. The three question classes differ only in the picture and
 * text they pass on. PUZZLE_KEPT_QUEST may replace the picture with a scaled preview and then lay
 * the window out again. The resolution notice has buttons only and reads no keys.
 */
#include "GAME/screens/play/PUZZLE_QUESTS.h"

#include "GAME/data/Config.h"
#include "GAME/data/PictureSource.h"
#include "GAME/screens/SharedGlobals.h"
#include "ST/core/PackSelection.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/BUTTONACT.h"
#include "ST/gui/JFONT.h"

#include <algorithm>

namespace GAME {

namespace {

JST::iPOINT Middle() { return ZEL::GetGame()->middle; }

// Only a key state of exactly 1 counts as a press.
int KeyPressed(int vk) { return ZEL::GetGame()->GetInput()->Key(vk) == 1; }

} // namespace

QUESTION_WINDOW::QUESTION_WINDOW(const char* pictureName, const char* text_)
    : JSPRITE(chWINDOWMINI), text(text_ ? text_ : "") {
    picture = new JSPRITE(pictureName);
    okButton = new JBUTTONMAP4(chBUTTON_OK);
    cancelButton = new JBUTTONMAP4(chBUTTON_CANCEL);
    Reset();
}

QUESTION_WINDOW::~QUESTION_WINDOW() {
    delete picture;
    delete okButton;
    delete cancelButton;
}

void QUESTION_WINDOW::Reset() {
    const JST::iPOINT m = Middle();
    const int W = GetMyTexWidth(1), H = GetMyTexHeight(1);
    CalculateHotSpot(0);
    SetPos(m.x, m.y);
    picture->CalculateHotSpot(0);
    // The picture is centred a quarter of the window width left of the screen centre; for a
    // 400-pixel window that is 100 pixels left.
    picture->SetPos(m.x - W / 4, m.y);
    // The buttons meet on the window's centre line and straddle its bottom edge.
    const int b = okButton->GetW(), bh = okButton->GetHeight();
    // For example, with a window 300 pixels high and buttons 60 high, the buttons sit 150 - 15 =
    // 135 pixels below the centre.
    okButton->SetPos(m.x - b / 2, m.y + H / 2 - bh / 4);
    cancelButton->SetPos(m.x + b / 2, m.y + H / 2 - bh / 4);
}

int QUESTION_WINDOW::Update(int, float) {
    // Enter answers OK even without a click; it is checked before Cancel and Esc.
    if (okButton->Update(0, 0.0f) == 1 || KeyPressed(ZEL::VK::RETURN)) {
        PlaySound(eButton);
        return 1;
    }
    if (cancelButton->Update(0, 0.0f) == 1 || KeyPressed(ZEL::VK::ESCAPE)) {
        PlaySound(eButton);
        return -1;
    }
    return 0;
}

int QUESTION_WINDOW::Render(int) {
    // The dark overlay, if present, is drawn under the window.
    if (blackTranslucent) blackTranslucent->Render(0);
    JSPRITE::Render(0);
    picture->Render(0);
    if (big) {
        big->SetColor(C_FONT_MAIN_COLOR);
        big->align = 7;
        // Beside the picture as drawn (a preview is drawn smaller than its image).
        big->Rende(static_cast<int>(picture->pos.x) + static_cast<int>(picture->QuadWidth()) / 2, static_cast<int>(pos.y),
                   text.c_str());
    }
    okButton->Render(0);
    cancelButton->Render(0);
    return 1;
}

PUZZLE_QUIT_QUEST::PUZZLE_QUIT_QUEST() : QUESTION_WINDOW(chEXITQ, chTEXT_EXIT_GAME) {}

PUZZLE_SAVE_QUEST::PUZZLE_SAVE_QUEST() : QUESTION_WINDOW(chSAVELOGO, chTEXT_SAVE_PUZZLE) {}

PUZZLE_KEPT_QUEST::PUZZLE_KEPT_QUEST(const std::string& preview) : QUESTION_WINDOW(chSAVELOGO, chTEXT_KEPT_QUESTION) {
    JSPRITE* shown = nullptr;
    if (const PictureSource::Place place = PictureSource::Small(preview); place.ok) {
        // The preview pack is selected only while this block loads the sprite.
        ZEL::PackSelection pack(place.pack, place.pass);
        shown = new JSPRITE(place.name.c_str());
    }
    // A preview that failed to load keeps the question's own picture.
    if (shown && shown->GetMyTexWidth(1) > 0 && shown->GetMyTexHeight(1) > 0) {
        // Within a third of the window's width and half its height, clear of its frame.
        const float w = static_cast<float>(shown->GetMyTexWidth(1)), h = static_cast<float>(shown->GetMyTexHeight(1));
        // Worked case: for a 400×300 window and a 256×256 preview, fit = min(1, 0.531, 0.586) =
        // 0.53125, giving 136×136. A smaller preview is never enlarged.
        const float fit = std::min({1.0f, 0.34f * static_cast<float>(GetMyTexWidth(1)) / w,
                                    0.5f * static_cast<float>(GetMyTexHeight(1)) / h});
        shown->SetSizePix(static_cast<int>(w * fit), static_cast<int>(h * fit));
        // The default picture is freed. Reset then places the new picture and the buttons again.
        delete picture;
        picture = shown;
        Reset();
    } else {
        // Deletes a preview that did not load; when no preview was made this deletes null.
        delete shown;
    }
}

PUZZLE_MESSAGE_RESOLUTION::PUZZLE_MESSAGE_RESOLUTION() : JSPRITE(chWINDOWMINI) {
    okButton = new BUTTONACT(chBUTTON_OK, static_cast<void (*)()>(nullptr));
    cancelButton = new BUTTONACT(chBUTTON_CANCEL, static_cast<void (*)()>(nullptr));
    Reset();
}

PUZZLE_MESSAGE_RESOLUTION::~PUZZLE_MESSAGE_RESOLUTION() {
    delete okButton;
    delete cancelButton;
}

void PUZZLE_MESSAGE_RESOLUTION::Reset() {
    const JST::iPOINT m = Middle();
    CalculateHotSpot(0);
    SetPos(m.x, m.y);
    const int b = okButton->GetW();
    // The button row sits below the centre by a fraction of the window's height.
    const int y = m.y + static_cast<int>(BUTTONSOKANDCANCELINDENTY * GetMyTexHeight(1));
    okButton->SetPos(m.x - b / 2, y);
    cancelButton->SetPos(m.x + b / 2, y);
}

int PUZZLE_MESSAGE_RESOLUTION::Update() {
    // Cancel is polled first, so it wins if both buttons report a click in the same frame.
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

void PUZZLE_MESSAGE_RESOLUTION::Render() {
    JSPRITE::Render(0);
    okButton->Render(0);
    cancelButton->Render(0);
    // The text is drawn only when both the font and the text exist.
    if (comix && chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES) {
        comix->align = 0;
        comix->Rende(static_cast<int>(pos.x), static_cast<int>(pos.y), chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES);
    }
}

} // namespace GAME
