/*
 * Turns millisecond clock readings into a per-update delta in seconds, capped at maxDelta.
 */
#include "engine/core/FrameTimer.h"

namespace engine {

FrameTimer::FrameTimer(float maxDelta_, ClockFn clock_) : maxDelta(maxDelta_), clock(std::move(clock_)) { Init(); }

std::uint32_t FrameTimer::Now() const { return clock ? clock() : ClockMs(); }

int FrameTimer::Init() {
    const std::uint32_t now = Now();
    startTime = curTime = prevTime = now;
    delta = 0.0f;
    slowdown = 0.0f;
    return 0;
}

int FrameTimer::Update() {
    const std::uint32_t now = Now();
    curTime = now;
    // Unsigned subtraction keeps the gap right when the clock wraps.
    delta = static_cast<float>(static_cast<std::uint32_t>(now - prevTime) / 1000.0);
    prevTime = now;
    // Zero means no cap; with a cap of 0.1, a 0.4 s gap gives slowdown 0.25 and delta 0.1.
    if (maxDelta != 0.0f && delta > maxDelta) {
        slowdown = maxDelta / delta;
        delta = maxDelta;
    }
    if (delta < 0.0f) delta = 0.0f;
    return 0;
}

}  // namespace engine
