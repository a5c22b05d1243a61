#pragma once
// Choosing the screen size and full screen. The choice stays a working copy: the controller
// shows it while APPLY_RESOLUTION counts down, and only a confirmed mode reaches the player's
// record (and with it set.bin and game.xml). Without confirmation the old mode comes back.
#include "ST/gui/JSPRITE.h"

#include <cstdint>

class JBUTTONMAP4;
namespace ZEL {
class JFONT;
}

namespace GAME {

class CHEBOX_TEXT;
struct PUZZLE_PLAYER_PROFILE;

// "Keep this mode?" with a countdown on the wall clock: it runs out even while the window has
// lost focus and the frames stand still.
class APPLY_RESOLUTION : public JSPRITE {
public:
    enum { kKeep = 1, kRevert = -15 };
    // With the GUI pack current.
    APPLY_RESOLUTION();
    ~APPLY_RESOLUTION() override;
    APPLY_RESOLUTION(const APPLY_RESOLUTION&) = delete;
    APPLY_RESOLUTION& operator=(const APPLY_RESOLUTION&) = delete;

    // 0 waiting, kKeep, kRevert.
    int Update(int, float) override;
    int Render(int) override;
    int Message(int) override { return 1; }
    void Reset();
    // Seconds left, never below 0.
    float Remaining() const;

    JBUTTONMAP4* okButton = nullptr;
    JBUTTONMAP4* cancelButton = nullptr;
    std::uint32_t started = 0;  // wall-clock milliseconds at opening
};

class PUZZLE_RESOLUTION : public JSPRITE {
public:
    enum { kUnchanged = 1, kClosed = -1, kFullScreenToggled = 3, kApply = -15 };
    static constexpr int kXga = 786432, kMacAir = 1296000, kFullHd = 2073600, kSystem = 0;

    // With the GUI pack current.
    PUZZLE_RESOLUTION(ZEL::JFONT* font, PUZZLE_PLAYER_PROFILE* profile);
    ~PUZZLE_RESOLUTION() override;
    PUZZLE_RESOLUTION(const PUZZLE_RESOLUTION&) = delete;
    PUZZLE_RESOLUTION& operator=(const PUZZLE_RESOLUTION&) = delete;

    // 0, kUnchanged, kClosed, kFullScreenToggled, kApply (show PendingMode, or when none is
    // pending apply the record).
    int Update(int, float) override;
    int Render(int) override;
    int Message(int) override { return 1; }
    void Reset();
    // Selects the radio box of a resolution code (the system box for any other code).
    void ChangeResolution(int screen);
    void DeselectAllResolution();
    // The mode waiting for confirmation; false when none.
    bool PendingMode(int& screen, bool& full) const;

    PUZZLE_PLAYER_PROFILE* profile = nullptr;  // not owned
    int screen = 0;                            // the working copy
    bool fullScreen = false;
    int openedScreen = 0;                      // the record's values at opening
    bool openedFullScreen = false;
    JSPRITE* backPicture = nullptr;
    CHEBOX_TEXT* box1024 = nullptr;
    CHEBOX_TEXT* box1440 = nullptr;
    CHEBOX_TEXT* box1920 = nullptr;
    CHEBOX_TEXT* boxSystem = nullptr;
    CHEBOX_TEXT* boxFullScreen = nullptr;
    APPLY_RESOLUTION* apply = nullptr;
    ZEL::JFONT* font = nullptr;
    JBUTTONMAP4* okButton = nullptr;
    JBUTTONMAP4* cancelButton = nullptr;
    bool confirmed = false;  // confirmed and applied: closes on the next update

private:
    void Select(CHEBOX_TEXT* box);
    void ShowFullScreen();
};

} // namespace GAME
