#pragma once
// The confirmation after a new screen size: keep it, or the old one comes back when the
// countdown runs out.
#include "game/screens/widgets/ModalWindow.h"

#include <cstdint>

namespace engine {
class BitmapFont;
}
namespace jigsaw {

struct SharedAssets;

// "Keep this mode?" with a countdown on the wall clock: it runs out even while the window has
// lost focus and the frames stand still. Drawn over the resolution window, without a veil.
class KeepResolutionCountdown : public ModalWindow {
public:
    // With the GUI pack current.
    KeepResolutionCountdown(const SharedAssets& assets, engine::BitmapFont* font);

    // kDialogOpen waiting, kDialogOk keep the mode, kDialogCancel (Cancel, Esc or the time run
    // out) bring the old one back.
    int Update() override;
    int Render() override;
    void Reset();
    // Seconds left, never below 0.
    float Remaining() const;

    std::uint32_t started = 0;  // wall-clock milliseconds at opening

private:
    engine::BitmapFont* font;
};

}  // namespace jigsaw
