#pragma once
// What the settings window and the in-game options share: the music and sound sliders, the own-
// cursor box, OK and Cancel, the three decorations, and the working copies the controller reads
// while the window is open. The record changes only on OK.
#include "GAME/screens/settings/SETTINGS_SLOT.h"

class JBUTTONCHK;
class JBUTTONMAP4;
namespace ZEL {
class JFONT;
class JSLIDER_E;
} // namespace ZEL

namespace GAME {

struct PUZZLE_PLAYER_PROFILE;

class SETTINGS_WINDOW : public SETTINGS_SLOT {
public:
    enum { kMusic = 5, kSound = 6, kCursor = 7, kEighth = 8, kReLayout = 15 };

    ~SETTINGS_WINDOW() override;
    SETTINGS_WINDOW(const SETTINGS_WINDOW&) = delete;
    SETTINGS_WINDOW& operator=(const SETTINGS_WINDOW&) = delete;

    int Message(int) override { return 1; }
    bool GetCursorState() const override { return cursor; }
    float GetMusicVolume() const override { return musicVolume; }
    float GetSoundVolume() const override { return soundVolume; }

    PUZZLE_PLAYER_PROFILE* profile = nullptr;  // not owned
    ZEL::JFONT* font = nullptr;                 // not owned
    ZEL::JSLIDER_E* musicSlider = nullptr;
    ZEL::JSLIDER_E* soundSlider = nullptr;
    JBUTTONCHK* cursorBox = nullptr;
    JBUTTONMAP4* okButton = nullptr;
    JBUTTONMAP4* cancelButton = nullptr;
    JSPRITE* gear = nullptr;
    JSPRITE* piano = nullptr;
    JSPRITE* violin = nullptr;
    float musicVolume = 0.0f, soundVolume = 0.0f;
    bool cursor = false;

protected:
    // With the GUI pack current; `what` names the window in the log when the record is missing.
    SETTINGS_WINDOW(PUZZLE_PLAYER_PROFILE* record, ZEL::JFONT* labelFont, const char* checkBox, const char* what);
    // The shared controls around the window centre; `gearGap` between the title and the gear.
    void Place(const char* title, int gearGap);
    // Music, sound, cursor: the first change this frame as its code, else 0.
    int UpdateShared();
    bool OkPressed();
    bool CancelPressed();
    void WriteShared() const;
    // Overlay, window, decorations, the title at (titleX, y - 0.37 H), the three labels, the
    // sliders and the box.
    void RenderShared(const char* title, int titleX);
    void Label(const char* text, float x, float y, int align);
};

} // namespace GAME
