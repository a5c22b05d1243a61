#pragma once
// A four-state button that also calls a function when clicked, plays a sound when the pointer
// starts hovering over it and can show a tool tip above itself.
#include "engine/gui/FourStateButton.h"

#include <cstdint>
#include <string>

namespace engine {

class Sound;
class BitmapFont;

class ActionButton : public FourStateButton {
public:
    // Seconds the pointer rests on the button before its tip shows.
    static constexpr float kTipDelay = 0.6f;

    ActionButton(PackReader& pack, const char* picture, void (*onClick)());
    ActionButton(PackReader& pack, const char* picture, void (*f)(void*), void* arg);
    // f is called with the button itself; value is kept in userValue.
    ActionButton(PackReader& pack, const char* picture, void (*f)(void*), int value);

    // 1 on a click (after the functions were called), else 0. The functions may delete the
    // button: nothing of it is touched after they run.
    int Update() override;
    int Render() override { return Sprite::Render(); }
    // Owners call it after drawing all their buttons, so the tip lies on top. The tip is drawn
    // opaque, whatever the alpha of its colours.
    void RenderTip();

    void SetOver(engine::Sound* sound) { overSound = sound; }
    void PlayHoverSound();
    void RearmHoverSound() { overPlayed = false; }

    int userValue = 0;
    engine::Sound* overSound = nullptr;
    engine::BitmapFont* tipFont = nullptr;
    bool overPlayed = false;
    void (*onClick)() = nullptr;
    void (*onClickArg)(void*) = nullptr;
    void* clickArg = nullptr;
    float tipTimer = 0.0f;
    std::string tipText;
    // The top of the tip's box as it shows now, so a menu opened from the button can stay clear.
    float TipTop() const;
    bool showTip = false;
    std::uint32_t tipFill = 0x88000000u;
    std::uint32_t tipLine = 0xffffcc00u;
    std::uint32_t tipTextColor = 0xff000000u;
};

}  // namespace engine
