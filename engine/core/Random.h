#pragma once
#include <cstdint>

namespace engine {

// Two seeded generators sharing one state, and a stateless hash-like one. The results are
// bit-exact on every machine: the puzzle cut is reproduced from a seed.
class Random {
public:
    int Int(int lo, int hi, unsigned seed);
    float Float(float lo, float hi, unsigned seed);
    void Seed(float s);
    // Stateless: the same key always gives the same 0..32767, and the same coin.
    static int KeyedValue(int key);
    static bool KeyedCoin(int key);

    std::uint32_t GetState() const { return state; }

private:
    void Step(unsigned seed);
    std::uint32_t state = 0;
};

}  // namespace engine
