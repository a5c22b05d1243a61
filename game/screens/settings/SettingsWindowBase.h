#pragma once
// What the settings window and the in-game options share: the music and sound sliders, the own-
// cursor box, the three decorations, and the working copies the controller reads while the
// window is open. The record changes only on OK; OK and Cancel play no sound.
#include "game/screens/settings/SettingsSlot.h"

namespace engine {
class BitmapFont;
class CheckBox;
class SliderWithArrows;
}  // namespace engine

namespace jigsaw {

struct Fonts;
struct SharedAssets;

struct PlayerRecord;

class SettingsWindowBase : public SettingsSlot {
public:
    ~SettingsWindowBase() override;
    SettingsWindowBase(const SettingsWindowBase&) = delete;
    SettingsWindowBase& operator=(const SettingsWindowBase&) = delete;

    bool GetCursorState() const override { return cursor; }
    float GetMusicVolume() const override { return musicVolume; }
    float GetSoundVolume() const override { return soundVolume; }

    PlayerRecord* profile = nullptr;  // not owned
    const Fonts& fonts;
    engine::BitmapFont* font = nullptr;  // not owned
    engine::BitmapFont* titleFont = nullptr;
    engine::SliderWithArrows* musicSlider = nullptr;
    engine::SliderWithArrows* soundSlider = nullptr;
    engine::CheckBox* cursorBox = nullptr;
    engine::Sprite* gear = nullptr;
    engine::Sprite* piano = nullptr;
    engine::Sprite* violin = nullptr;
    float musicVolume = 0.0f, soundVolume = 0.0f;
    bool cursor = false;

protected:
    // With the GUI pack current; `what` names the window in the log when the record is missing.
    // Labels in the text font, the title in the heading font.
    SettingsWindowBase(PlayerRecord* record, const SharedAssets& assets, const char* checkBox, const char* what);
    // The window centred and the shared controls around it; `gearGap` between the title and the
    // gear.
    void Place(const char* title, int gearGap);
    // Music, sound, cursor: the first change this frame as its code, else 0.
    int UpdateShared();
    void WriteShared() const;
    // Overlay, window, decorations, the title at (titleX, y - 0.37 H), the three labels, the
    // sliders and the box.
    void RenderShared(const char* title, int titleX);
    void Label(const char* text, float x, float y, engine::Anchor align);
};

}  // namespace jigsaw
