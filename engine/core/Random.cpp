#include "engine/core/Random.h"

#include <cmath>

namespace engine {

void Random::Step(unsigned seed) {
    state = seed == 0 ? state + 1u : seed;
    state = state * 214013u + 2531011u;
}

int Random::Int(int lo, int hi, unsigned seed) {
    Step(seed);
    if (hi < lo) return lo;  // a range turned inside out still consumes its draw, so sequences stay aligned
    const std::uint32_t v = (state >> 15) ^ state;
    const std::uint32_t span = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo) + 1u;
    // span 0 means the full 32-bit range: every value is already inside it.
    const std::uint32_t r = span == 0 ? v : v % span;
    return static_cast<int>(static_cast<std::uint32_t>(lo) + r);
}

float Random::Float(float lo, float hi, unsigned seed) {
    Step(seed);
    const float k = 1.0f / 65535.0f;
    return lo + (hi - lo) * (static_cast<float>(state >> 16) * k);
}

void Random::Seed(float s) {
    // Truncate toward zero and keep the low 32 bits, whatever the magnitude.
    if (!std::isfinite(s)) {
        state = 0;
        return;
    }
    const double t = std::trunc(static_cast<double>(s));
    const double m = std::fmod(t, 4294967296.0);
    const long long low = static_cast<long long>(m);
    state = static_cast<std::uint32_t>(low);
}

namespace {
int LinearCongruence(int x) {
    const std::uint32_t t = static_cast<std::uint32_t>(x) * 1103515245u + 12345u;
    return static_cast<std::int32_t>(t) / 65536;
}
}  // namespace

int Random::KeyedValue(int key) { return LinearCongruence(key) & 0x7FFF; }

bool Random::KeyedCoin(int key) { return (LinearCongruence(key) & 1) != 0; }

}  // namespace engine
