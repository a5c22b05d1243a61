#pragma once
// What the settings window of the menu and the in-game options share with the controller: the
// codes their frames answer and the values it reads after them.
#include "game/screens/widgets/ModalWindow.h"

namespace jigsaw {

class SettingsSlot : public ModalWindow {
public:
    using ModalWindow::ModalWindow;
    // What a frame of a settings window says: the result of its Update.
    enum Event {
        kOpen = engine::kDialogOpen,
        kOk = engine::kDialogOk,
        kCancel = engine::kDialogCancel,
        kFullScreenToggled = 3,     // the full-screen tick changed (shown, not yet applied)
        kMusic = 5,                 // the music volume moved
        kSound = 6,                 // the sound volume moved
        kCursor = 7,                // the own-cursor tick changed
        kFastCollectorChanged = 8,  // the menu's window: the fast-collector tick changed
        kTableColorChosen = 8,      // the in-game window: a table colour was picked
        kLanguage = 9,              // another language was chosen
        kApplyResolution = -15,     // a screen size is to be applied, then Relayout
    };
    // Read after kCursor, kMusic and kSound.
    virtual bool GetCursorState() const = 0;
    virtual float GetMusicVolume() const = 0;
    virtual float GetSoundVolume() const = 0;
    // A screen mode shown but not yet confirmed (resolution code, full screen); false when none.
    virtual bool PendingMode(int& screen, bool& full) const {
        (void)screen;
        (void)full;
        return false;
    }
};

}  // namespace jigsaw
