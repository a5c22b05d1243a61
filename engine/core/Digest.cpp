/*
 * Wraps an XXH3 64-bit streaming state. The constructor allocates and resets it, each Add feeds it
 * bytes, and Value or Hex read the hash so far.
 */
#include "engine/core/Digest.h"

#include <xxhash.h>

#include <cstdio>
#include <new>

namespace engine {

void Digest::Free::operator()(XXH3_state_s* s) const { XXH3_freeState(s); }

Digest::Digest() : state(XXH3_createState()) {
    // A failed allocation throws, so every Digest that exists holds a state.
    if (!state) throw std::bad_alloc();
    XXH3_64bits_reset(state.get());
}

Digest::~Digest() = default;

Digest& Digest::Add(const void* bytes, std::size_t size) {
    // Null or empty input adds nothing and leaves the hash unchanged.
    if (bytes && size > 0) XXH3_64bits_update(state.get(), bytes, size);
    return *this;
}

Digest& Digest::Add(std::uint64_t value) {
    unsigned char b[8];
    // Split by shifting, so 0x0102 gives bytes 02 01 00 00 00 00 00 00 on any host byte order.
    for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(value >> (8 * i));
    return Add(b, sizeof b);
}

std::uint64_t Digest::Value() const { return XXH3_64bits_digest(state.get()); }

std::string Digest::Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Value()));
    return text;
}

}  // namespace engine
