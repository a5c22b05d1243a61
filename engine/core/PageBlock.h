#pragma once
// Zeroed memory taken from the system in whole pages, for buffers of megabytes that are made at
// once and written straight away (a cut's piece images and its maps of the picture). The system
// is asked for large pages, so the first write costs a fault per 2 MB rather than one per 4 kB,
// and nothing is cleared twice. A block can be taken as many equal parts, each handed back on its
// own: the memory goes part by part, as each is done with.
#include <cstddef>
#include <vector>

namespace engine {

class PageBlock {
public:
    PageBlock() = default;
    // At least `bytes` zeroed bytes; empty when the system has no room (or for 0 bytes).
    explicit PageBlock(std::size_t bytes);
    // `count` zeroed parts of at least `bytes` each, taken from the system at once; none when it
    // has no room.
    static std::vector<PageBlock> Parts(std::size_t bytes, int count);

    PageBlock(PageBlock&& other) noexcept;
    PageBlock& operator=(PageBlock&& other) noexcept;
    PageBlock(const PageBlock&) = delete;
    PageBlock& operator=(const PageBlock&) = delete;
    ~PageBlock() { Release(); }

    void* Data() const { return data; }
    std::size_t Size() const { return size; }
    bool Empty() const { return data == nullptr; }
    // Hands the memory back to the system; the block is empty after.
    void Release();

private:
    PageBlock(void* at, std::size_t bytes) : data(at), size(bytes) {}
    void* data = nullptr;
    std::size_t size = 0;
};

}  // namespace engine
