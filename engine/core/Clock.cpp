/*
 * Gives the millisecond clock from the function SetClock installed, or else from the steady clock
 * counted from its first use. The function is copied under the lock and called outside it.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <mutex>

namespace engine {
namespace {

std::uint32_t SteadyMs() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    // Cut to 32 bits, so the count wraps after 2^32 ms, about 49.7 days.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

std::mutex g_clockLock;
ClockFn g_clock;

}  // namespace

std::uint32_t ClockMs() {
    ClockFn clock;
    {
        std::lock_guard lock(g_clockLock);
        clock = g_clock;
    }
    return clock ? clock() : SteadyMs();
}

void SetClock(ClockFn clock) {
    std::lock_guard lock(g_clockLock);
    g_clock = std::move(clock);
}

}  // namespace engine
