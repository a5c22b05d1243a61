#pragma once
// The confirmation after a new screen size: keep it, or the old one comes back when the
// countdown runs out.
#include "engine/gui/Sprite.h"
#include <cstdint>

namespace engine {
class FourStateButton;
}

namespace jigsaw {

// "Keep this mode?" with a countdown on the wall clock: it runs out even while the window has
// lost focus and the frames stand still.
class KeepResolutionCountdown : public engine::Sprite {
public:
    enum { kKeep = 1, kRevert = -15 };
    // With the GUI pack current.
    KeepResolutionCountdown();
    ~KeepResolutionCountdown() override;
    KeepResolutionCountdown(const KeepResolutionCountdown&) = delete;
    KeepResolutionCountdown& operator=(const KeepResolutionCountdown&) = delete;

    // 0 waiting, kKeep, kRevert.
    int Update() override;
    int Render() override;
    void Reset();
    // Seconds left, never below 0.
    float Remaining() const;

    engine::FourStateButton* okButton = nullptr;
    engine::FourStateButton* cancelButton = nullptr;
    std::uint32_t started = 0;  // wall-clock milliseconds at opening
};

}  // namespace jigsaw
