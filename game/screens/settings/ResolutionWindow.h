#pragma once
// Choosing the screen size and full screen. The choice stays a working copy: the controller
// shows it while KeepResolutionCountdown counts down, and only a confirmed mode reaches the player's
// record (and with it set.bin and game.xml). Without confirmation the old mode comes back.
#include "game/screens/settings/KeepResolutionCountdown.h"
#include "game/screens/widgets/ModalWindow.h"

namespace engine {
class BitmapFont;
}

namespace jigsaw {

struct SharedAssets;

struct Fonts;

class LabelledCheckBox;
struct PlayerRecord;

// Drawn over the settings window, which lays the veil under it.
class ResolutionWindow : public ModalWindow {
public:
    enum { kUnchanged = engine::kDialogOk, kClosed = engine::kDialogCancel, kFullScreenToggled = 3, kApply = -15 };
    static constexpr int kXga = 786432, kMacAir = 1296000, kFullHd = 2073600, kSystem = 0;

    // With the GUI pack current.
    // Labels in the text font, the title in the heading font.
    ResolutionWindow(const SharedAssets& assets, PlayerRecord* profile);
    ~ResolutionWindow() override;

    // 0, kUnchanged, kClosed, kFullScreenToggled, kApply (show PendingMode, or when none is
    // pending apply the record).
    int Update() override;
    int Render() override;
    void Reset();
    // Selects the radio box of a resolution code (the system box for any other code).
    void SelectResolution(int screen);
    void ClearResolutionSelection();
    // The mode waiting for confirmation; false when none.
    bool PendingMode(int& screen, bool& full) const;
    // Full screen went on or off by its key while the window is open: the tick shows it.
    void FollowFullScreen(bool full);

    PlayerRecord* profile = nullptr;  // not owned
    int screen = 0;                   // the working copy
    bool fullScreen = false;
    int openedScreen = 0;  // the record's values at opening
    bool openedFullScreen = false;
    engine::Sprite* backPicture = nullptr;
    LabelledCheckBox* box1024 = nullptr;
    LabelledCheckBox* box1440 = nullptr;
    LabelledCheckBox* box1920 = nullptr;
    LabelledCheckBox* boxSystem = nullptr;
    LabelledCheckBox* boxFullScreen = nullptr;
    KeepResolutionCountdown* apply = nullptr;
    engine::BitmapFont* font = nullptr;
    engine::BitmapFont* titleFont = nullptr;
    bool confirmed = false;  // confirmed and applied: closes on the next update

private:
    void Select(LabelledCheckBox* box);
    void ShowFullScreen();
};

}  // namespace jigsaw
