/*
 * Keeps the mouse and keyboard state that the event pump writes and the game reads between
 * updates. Event handlers bump per-button and per-key counters and record the last key, position
 * and wheel. Update then ages every nonzero counter and clears the values that last one update.
 * While noting, hit tests also log the areas they checked, and each Update moves those into the
 * last-frame list.
 */
#include "engine/core/Input.h"

#include "engine/core/Diag.h"
#include "engine/core/Utf.h"

#include <string>

namespace engine {

// A press from up or released records where it happened, and repeated downs keep counting; a
// release of a held button sets -1, which Update then ages to 0.
void Input::Button(int& counter, bool down, int button) {
    if (down && counter <= 0) pressedAt[button] = mouse.position;
    if (down) counter += 1;
    else if (counter > 0) counter = -1;
}

int Input::Update() {
    for (int* c : {&leftButton, &middleButton, &rightButton}) {
        // Wrapping to 2 before the step keeps a long hold above 1, so it never reads as a fresh
        // press.
        if (*c > 127) *c = 2;
        if (*c != 0) *c += 1;
    }
    for (int k = 0; k < 256; ++k) {
        // The latch slot is skipped so it stays exactly 1 while Shift is down; a released key's -1
        // steps to 0 here.
        if (k == key::SHIFT_LATCH || keys[k] == 0) continue;
        int v = keys[k] + 1;
        if (v > 127) v = 2;
        keys[k] = static_cast<signed char>(v);
    }
    // This frame's areas become last frame's, and the list starts empty for the next frame.
    if (noting) {
        lastHitAreas.swap(hitAreas);
        hitAreas.clear();
    }
    lastKey = 0;
    lastChar = 0;
    event = false;
    doubleClick = false;
    mouse.offset = {0, 0};
    wheel = 0;
    return 1;
}

void Input::EventMouseMove(int x, int y) {
    mouse.previousPosition = mouse.position;
    mouse.position = {x, y};
    mouse.offset = mouse.position - mouse.previousPosition;
}

void Input::EventKeyDown(int vk) {
    if (vk < 0 || vk > 255) return;
    Diag("key " + std::to_string(vk));
    // Shift only sets the latch and counts its own slot; it sets no last key and raises no event.
    if (vk == key::SHIFT) {
        if (keys[key::SHIFT_LATCH] == 1) {
            if (keys[key::SHIFT] < 127) keys[key::SHIFT] = static_cast<signed char>(keys[key::SHIFT] + 1);
        } else {
            keys[key::SHIFT_LATCH] = 1;
            keys[key::SHIFT] = 1;
        }
        return;
    }
    // Saturating at 127 keeps a held key's repeats from overflowing the signed char.
    if (keys[vk] < 127) keys[vk] = static_cast<signed char>(keys[vk] + 1);
    lastKey = vk;
    lastChar = static_cast<char>(vk);
    // Editing and movement keys are read through Key and GetLastKey only; they never raise the
    // text event.
    switch (vk) {
        case key::BACK:
        case key::RETURN:
        case key::CONTROL:
        case key::END:
        case key::HOME:
        case key::LEFT:
        case key::UP:
        case key::RIGHT:
        case key::DOWN:
        case key::INSERT:
        case key::DELETE_:
        case key::ADD: return;
        default: break;
    }
    // The event fires only when SetTypedText gave this key some text, so GetLastChar reports a
    // character only then.
    if (typedText[0] != 0) event = true;
}

void Input::EventKeyUp(int vk) {
    if (vk < 0 || vk > 255) return;
    if (vk == key::SHIFT) {
        keys[key::SHIFT_LATCH] = 0;
        Diag("shift unlock");
    }
    // Only a key that was counted gets -1; an up for a key never seen down stays 0.
    if (keys[vk] != 0) keys[vk] = -1;
}

void Input::GetMousePos(int* x, int* y) const {
    if (x) *x = mouse.position.x;
    if (y) *y = mouse.position.y;
}

void Input::GetMousePos(float* x, float* y) const {
    if (x) *x = static_cast<float>(mouse.position.x);
    if (y) *y = static_cast<float>(mouse.position.y);
}

void Input::GetMouseOffset(int* x, int* y) const {
    if (x) *x = mouse.offset.x;
    if (y) *y = mouse.offset.y;
}

bool Input::IsMouseNear(float x, float y, float r) const {
    // Logs the square of side 1.4r centred on the point; its corners lie at about 0.99r, inside
    // the circle. Radii under 1 and a list already holding 4096 are skipped.
    if (noting && r >= 1.0f && hitAreas.size() < 4096)
        hitAreas.push_back({static_cast<int>(x - r * 0.7f), static_cast<int>(y - r * 0.7f), static_cast<int>(r * 1.4f),
                            static_cast<int>(r * 1.4f)});
    const float dx = static_cast<float>(mouse.position.x) - x;
    const float dy = static_cast<float>(mouse.position.y) - y;
    return dx * dx + dy * dy < r * r;
}

bool Input::IsMouseInFrame(int x, int y, int w, int h) const {
    // Logs the frame shrunk by one pixel on each side, matching the strict comparisons below that
    // exclude the edges.
    if (noting && w > 2 && h > 2 && hitAreas.size() < 4096) hitAreas.push_back({x + 1, y + 1, w - 2, h - 2});
    const int mx = mouse.position.x;
    const int my = mouse.position.y;
    return x < mx && mx < x + w && y < my && my < y + h;
}

void Input::SetTypedText(std::u16string_view text) {
    // Clamped to kTypedMax so the terminator always fits; a 20-unit text keeps its first 15.
    std::size_t n = text.size() < static_cast<std::size_t>(kTypedMax) ? text.size() : kTypedMax;
    for (std::size_t i = 0; i < n; ++i) typedText[i] = text[i];
    typedText[n] = 0;
}

std::u16string Input::ComposeTypedText(std::u16string_view layoutText, char16_t unshifted, bool shiftLatched) {
    std::u16string out;
    // A single cased letter follows the latch: 'a' gives 'A' with the latch set and 'a' without,
    // whatever Shift the layout applied.
    if (layoutText.size() == 1 && IsCased16(layoutText[0])) {
        out.push_back(shiftLatched ? ToUpper16(layoutText[0]) : ToLower16(layoutText[0]));
        return out;
    }
    // With the latch set, the key's printable uncased character is used instead, so Shift plus '1'
    // gives '1' rather than the layout's shifted symbol.
    if (shiftLatched && unshifted >= 0x20 && unshifted != 0x7F && !IsCased16(unshifted)) {
        out.push_back(unshifted);
        return out;
    }
    out.assign(layoutText.begin(), layoutText.end());
    return out;
}

}  // namespace engine
