#pragma once
// The settings slot of the first frame: invisible, it answers at once, so that the first frame
// applies the player's preferences as a closing settings window does.
#include "game/screens/settings/SettingsSlot.h"

namespace jigsaw {

// Invisible; answers OK at once.
class StartupPlaceholder : public SettingsSlot {
public:
    int Update() override { return 1; }
    int Render() override { return 0; }
    bool GetCursorState() const override { return true; }
    float GetMusicVolume() const override { return 0.0f; }
    float GetSoundVolume() const override { return 0.0f; }
};

}  // namespace jigsaw
