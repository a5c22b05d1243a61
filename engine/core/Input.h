#pragma once
#include "engine/core/Point.h"

#include <string_view>
#include <vector>

namespace engine {

// Virtual-key codes the game and the event pump use.
namespace key {
constexpr int BACK = 0x08;
constexpr int TAB = 0x09;
constexpr int RETURN = 0x0D;
constexpr int SHIFT = 0x10;
constexpr int CONTROL = 0x11;
constexpr int MENU = 0x12;
constexpr int PAUSE = 0x13;
constexpr int SHIFT_LATCH = 0x14;  // the Caps Lock slot doubles as the Shift latch
constexpr int ESCAPE = 0x1B;
constexpr int SPACE = 0x20;
constexpr int PRIOR = 0x21;
constexpr int NEXT = 0x22;
constexpr int END = 0x23;
constexpr int HOME = 0x24;
constexpr int LEFT = 0x25;
constexpr int UP = 0x26;
constexpr int RIGHT = 0x27;
constexpr int DOWN = 0x28;
constexpr int INSERT = 0x2D;
constexpr int DELETE_ = 0x2E;
constexpr int ADD = 0x6B;
constexpr int SUBTRACT = 0x6D;
constexpr int F1 = 0x70;
constexpr int F11 = 0x7A;
constexpr int OEM_PLUS = 0xBB;   // the = and + key
constexpr int OEM_MINUS = 0xBD;  // the - and _ key
constexpr int PACKET = 0xE7;     // text typed by a key the table does not know, or by no key at all
}  // namespace VK

// Mouse and keyboard state: the event pump feeds it, the game loop ages it once per update.
// Counters read 1 in the update after a press, more than 1 while held, -1 in the update after
// the release and 0 when up.
class Input {
public:
    struct MouseState {
        engine::Point position;
        engine::Point previousPosition;
        engine::Point offset;
    };

    static constexpr int kTypedCapacity = 30;
    static constexpr int kTypedMax = 15;

    int Update();

    void EventMouseMove(int x, int y);
    void EventMouseDblClick() { doubleClick = true; }
    void OnLeftButton(bool down) { Button(leftButton, down, 0); }
    void OnRightButton(bool down) { Button(rightButton, down, 1); }
    void OnMiddleButton(bool down) { Button(middleButton, down, 2); }
    void EventMouseWheel(int steps) { wheel += steps; }
    void EventKeyDown(int vk);
    void EventKeyUp(int vk);

    int LeftButton() const { return leftButton; }
    int RightButton() const { return rightButton; }
    int MiddleButton() const { return middleButton; }
    // Where the mouse was when button 0 (left), 1 (right) or 2 (middle) last went down: motion
    // after the press in the same update has already moved the mouse on.
    engine::Point PressedAt(int button) const {
        return (button >= 0 && button < 3) ? pressedAt[button] : mouse.position;
    }
    // Wheel notches since the last update, positive away from the player.
    int Wheel() const { return wheel; }
    signed char Key(int vk) const { return (vk >= 0 && vk < 256) ? keys[vk] : 0; }
    bool Event() const { return event; }
    char GetLastChar() const { return event ? lastChar : 0; }
    int GetLastKey() const { return lastKey; }
    bool DoubleClick() const { return doubleClick; }

    void GetMousePos(int* x, int* y) const;
    void GetMousePos(float* x, float* y) const;
    int GetMouseX() const { return mouse.position.x; }
    int GetMouseY() const { return mouse.position.y; }
    void GetMouseOffset(int* x, int* y) const;
    bool IsMouseNear(float x, float y, float r) const;
    bool IsMouseInFrame(int x, int y, int w, int h) const;
    void DropMouse() { leftButton = rightButton = middleButton = wheel = 0; }
    // The wheel was taken by something over the rest (a panel scrolled): nothing else sees it.
    void DropWheel() { wheel = 0; }

    // While on (soak testing), every box and circle tested against the mouse in a frame is kept,
    // so random clicks can be aimed at what the frame offered. Design pixels.
    struct HitArea {
        int x, y, w, h;
    };
    void NoteHitAreas(bool on) { noting = on; }
    const std::vector<HitArea>& LastFrameHitAreas() const { return lastHitAreas; }

    bool ShiftLatched() const { return keys[key::SHIFT_LATCH] == 1; }

    // The text of the key-down about to be reported: written before EventKeyDown, at most 15
    // UTF-16 units, zero-terminated.
    void SetTypedText(std::u16string_view text);
    void ClearTypedText() { typedText[0] = 0; }

    // What the game reads as the text of a key press. layoutText is what the keyboard layout
    // produced (with the real modifiers); unshifted is the key's character without modifiers,
    // 0 when unknown. Letters follow the Shift latch (upper case while it is set), everything
    // else comes out unshifted, as the game's keyboard state never shows Shift as pressed.
    static std::u16string ComposeTypedText(std::u16string_view layoutText, char16_t unshifted, bool shiftLatched);

    char16_t typedText[kTypedCapacity] = {};

private:
    void Button(int& counter, bool down, int button);

    MouseState mouse;
    int leftButton = 0;
    int rightButton = 0;
    int middleButton = 0;
    engine::Point pressedAt[3];
    int wheel = 0;
    signed char keys[256] = {};
    int lastKey = 0;
    char lastChar = 0;
    bool event = false;
    bool doubleClick = false;
    bool noting = false;
    mutable std::vector<HitArea> hitAreas;
    std::vector<HitArea> lastHitAreas;
};

}  // namespace engine
