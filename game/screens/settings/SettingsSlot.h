#pragma once
// The controller's settings slot holds one of two windows: the start-up placeholder, which makes
// the first frame after loading apply the player's preferences on the main thread, or the
// settings window. Both answer the controller's codes through this interface.
#include "engine/gui/Sprite.h"

namespace jigsaw {

class SettingsSlot : public engine::Sprite {
public:
    using engine::Sprite::Sprite;
    // Read after the codes 7 (cursor), 5 (music) and 6 (sound) of Update.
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

// Invisible; answers 1 at once.
class StartupPlaceholder : public SettingsSlot {
public:
    int Update(int, float) override { return 1; }
    int Render(int) override { return 0; }
    int Message(int) override { return 1; }
    bool GetCursorState() const override { return true; }
    float GetMusicVolume() const override { return 0.0f; }
    float GetSoundVolume() const override { return 0.0f; }
};

} // namespace jigsaw
