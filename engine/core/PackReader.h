#pragma once
// One data pack opened for reading: a ZIP archive whose members may sit under the traditional
// password. Loaders are handed the pack they read from instead of finding it in a global.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

// What the directory says about one member.
struct PackMemberInfo {
    std::uint64_t index = 0;
    std::uint64_t uncompressedSize = 0;
    std::uint64_t compressedSize = 0;
    std::uint32_t crc = 0;
    bool hasCrc = false;
    bool encrypted = false;
    // Stored or deflated, plain or under the traditional password: all our packs ever hold.
    bool ourMethods = false;
};

// Opened with its path and password, closed on destruction. A reader made without a pack (a null
// or empty path) reads plain files of the working folder instead, the way loaders given no pack
// always have. One thread at a time.
class PackReader {
public:
    // Largest member the game will inflate; a bigger size in a pack's directory is damage.
    static constexpr std::uint64_t kMaxMemberSize = 256ull << 20;

    // Plain files of the working folder.
    PackReader() = default;
    // The pack at `path` (null or empty: plain files) with `password` (null: members must be plain).
    PackReader(const char* path, const char* password);
    PackReader(const std::string& path, const char* password) : PackReader(path.c_str(), password) {}
    ~PackReader();
    PackReader(const PackReader&) = delete;
    PackReader& operator=(const PackReader&) = delete;

    // True for a reader of plain files, and for a pack that opened.
    // For handing a temporary one on: PackReader().Self().
    PackReader& Self() { return *this; }

    bool IsOpen() const { return !isPack || archive != nullptr; }
    bool IsPack() const { return isPack; }
    const std::string& Path() const { return path; }

    // The bytes of member `name` (a file of the working folder for a reader without a pack).
    // Nullopt, with a line in the log, for a missing member, one too large, one encrypted
    // without a password or in a way no pack of ours is, a wrong password and damaged data.
    std::optional<std::vector<char>> Read(std::string_view name);

    // The directory entry of `name`; nullopt when it is not there or the directory is damaged.
    std::optional<PackMemberInfo> Find(std::string_view name);

private:
    std::optional<std::vector<char>> ReadFound(const std::string& name, const PackMemberInfo& info);

    std::string path;
    std::string password;
    bool isPack = false;
    bool hasPassword = false;
    zip* archive = nullptr;
};

}  // namespace engine
