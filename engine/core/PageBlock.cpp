#include "engine/core/PageBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <utility>

namespace engine {

namespace {

std::size_t PageSize() {
    static const std::size_t page = [] {
        const long p = sysconf(_SC_PAGESIZE);
        return p > 0 ? static_cast<std::size_t>(p) : std::size_t{4096};
    }();
    return page;
}

std::size_t WholePages(std::size_t bytes) { return (bytes + PageSize() - 1) / PageSize() * PageSize(); }

// A fresh private mapping reads as zeroes: nothing to clear.
void* Map(std::size_t bytes) {
    void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
    // Only advice: where the system keeps no large pages the block works the same, more slowly.
    madvise(at, bytes, MADV_HUGEPAGE);
#endif
    return at;
}

}  // namespace

PageBlock::PageBlock(std::size_t bytes) {
    if (bytes == 0) return;
    const std::size_t whole = WholePages(bytes);
    if (void* at = Map(whole)) {
        data = at;
        size = whole;
    }
}

std::vector<PageBlock> PageBlock::Parts(std::size_t bytes, int count) {
    std::vector<PageBlock> parts;
    if (bytes == 0 || count <= 0) return parts;
    const std::size_t part = WholePages(bytes);
    if (part > static_cast<std::size_t>(-1) / static_cast<std::size_t>(count)) return parts;
    parts.reserve(static_cast<std::size_t>(count));
    auto* at = static_cast<unsigned char*>(Map(part * static_cast<std::size_t>(count)));
    if (!at) return parts;
    // Each part is whole pages of the one mapping, so each can be unmapped by itself.
    for (int i = 0; i < count; ++i) parts.push_back(PageBlock(at + part * static_cast<std::size_t>(i), part));
    return parts;
}

PageBlock::PageBlock(PageBlock&& other) noexcept
    : data(std::exchange(other.data, nullptr)), size(std::exchange(other.size, 0)) {}

PageBlock& PageBlock::operator=(PageBlock&& other) noexcept {
    if (this != &other) {
        Release();
        data = std::exchange(other.data, nullptr);
        size = std::exchange(other.size, 0);
    }
    return *this;
}

void PageBlock::Release() {
    if (data) munmap(data, size);
    data = nullptr;
    size = 0;
}

}  // namespace engine
