#pragma once
// A 64-bit fingerprint of bytes (XXH3), the same on every run and machine: the name of a file
// kept by what it holds or by what it was made from.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct XXH3_state_s;

namespace engine {

class Digest {
public:
    Digest();
    ~Digest();
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    Digest& Add(const void* bytes, std::size_t size);
    Digest& Add(std::string_view bytes) { return Add(bytes.data(), bytes.size()); }
    // A number as its eight bytes, lowest first, so the fingerprint is the same on any machine.
    Digest& Add(std::uint64_t value);

    std::uint64_t Value() const;
    // Sixteen lower-case hexadecimal digits.
    std::string Hex() const;

private:
    struct Free {
        void operator()(XXH3_state_s* s) const;
    };
    std::unique_ptr<XXH3_state_s, Free> state;
};

}  // namespace engine
