#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

// Node of the name list ListFolder returns. Deleting the head deletes the whole list.
template <typename T>
struct NameListNode {
    int index = 0;
    T name{};
    NameListNode* next = nullptr;

    NameListNode() = default;
    NameListNode(const NameListNode&) = delete;
    NameListNode& operator=(const NameListNode&) = delete;
    ~NameListNode() {
        // Iterative, so a long listing cannot exhaust the stack.
        NameListNode* n = next;
        while (n) {
            NameListNode* after = n->next;
            n->next = nullptr;
            delete n;
            n = after;
        }
    }
};

using DirList = NameListNode<std::string>;

// What is known about the pack member last examined.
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

// File utility: members of the password-protected data packs, small files and folders.
// One instance, `fileStore`; the pack functions are used by one thread at a time.
class FileStore {
public:
    // Largest member the game will inflate; a bigger size in a pack's directory is damage.
    static constexpr std::uint64_t kMaxMemberSize = 256ull << 20;

    FileStore() = default;
    ~FileStore();
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // --- data packs (1 is success) ---
    void ZipSetCurrentPack(const char* path) { currentPack = path; }
    void ZipSetCurrentPass(const char* pass) { currentPass = pass; }
    const char* ZipGetCurrentPack() const { return currentPack; }
    const char* ZipGetCurrentPass() const { return currentPass; }
    int OpenPack(const char* path);
    int FindMember(const char* name);
    int ReadMemberData(const char* pass);
    void ReleaseMemberData();
    void ClosePack();
    int ReadMember(const char* name);

    // Bytes of the member last read (ReadMemberData), valid until ReleaseMemberData.
    const char* GetData() const { return data.get(); }
    std::size_t GetDataSize() const { return data ? static_cast<std::size_t>(memberInfo.uncompressedSize) : 0; }
    const PackMemberInfo& GetMemberInfo() const { return memberInfo; }
    const std::string& GetMemberName() const { return memberName; }
    bool ZipIsOpen() const { return zipHandle != nullptr; }

    // The whole loader sequence in one call: with a current pack, open it, find `name`, read it
    // with the current password and close it again; without one, read the plain file `name`.
    // On failure `out` is empty, a line is logged and false comes back.
    bool ReadResource(const char* name, std::vector<char>& out);

    // --- files and folders ---
    bool FileExists(const char* path) const;
    bool CreateEmptyFile(const char* path);
    std::optional<std::string> ReadTextFile(const char* path);
    bool RemoveFile(const char* path);
    bool RemoveFolderTree(const char* path);
    int MakeFolder(const char* path);
    // Entries of `dir` matching `pattern` ("*", "*.pzl", ...), sorted by name; mode 0 every
    // entry, mode 1 folders only. The head is the last entry (highest index); null when empty.
    DirList* ListFolder(const char* dir, const char* pattern, int mode);
    int AppendLine(const char* path, const char* text);
    int PrependLine(const char* path, const char* text);
    int WriteRecordFile(const char* path, const void* p, int size);
    int ReadRecordFile(const char* path, void* p, int size);
    const char* GetCurrentDir();
    int SetCurrentDir(const char* path);
    // The per-user data folder; empty when the platform has none.
    std::string GetFolderPath() const;

    // Writes `bytes` to a temporary file beside `path`, then renames it into place, so the old
    // content survives any failure. True on success. Temporaries of `path` that a killed write
    // left behind (more than a minute old) are removed first.
    static bool WriteFileAtomic(const std::string& path, std::string_view bytes);
    // Largest file ReadWholeFile reads when its caller names no smaller limit.
    static constexpr std::size_t kMaxPlainFile = 64u << 20;
    // Whole file as bytes, when it is a regular file of at most `maxBytes`. Nullopt for a missing
    // file and for anything else in its place: a named pipe, a device (also through a link), a
    // folder, a larger file or one that cannot be read. The open never blocks and never more than
    // `maxBytes` + 1 bytes are read, whatever sits at `path`. `why` gets the reason.
    static std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes = kMaxPlainFile,
                                                    std::string* why = nullptr);
    // A descriptor of `path` opened for reading when it is a regular file (checked on the open
    // descriptor, opened without blocking); -1 otherwise, with the reason in `why`. The caller
    // closes it.
    static int OpenRegularFile(const std::string& path, std::string* why = nullptr);
    // The reasons both give for a path where nothing is, for something else than a regular
    // file in its place, and (ReadWholeFile) for a file over the limit; callers tell them apart.
    static constexpr const char* kMissing = "missing";
    static constexpr const char* kNotRegular = "not a regular file";
    static constexpr const char* kTooLarge = "too large";
    // A damaged file is never deleted: it is renamed to the first free <path>.bad, <path>.bad2,
    // ... <path>.bad100. The new name, or empty when it could not be moved.
    static std::string SetAside(const std::string& path);

    // The record format: every 0x0A is preceded by 0x0D on disk, and read back as one 0x0A.
    static std::string ExpandRecord(std::string_view record);
    static std::string CollapseRecord(std::string_view disk);

private:
    std::string dirBuffer;
    std::string memberName;
    const char* currentPack = nullptr;
    const char* currentPass = nullptr;
    std::unique_ptr<char[]> data;
    PackMemberInfo memberInfo;
    zip* zipHandle = nullptr;
};

extern FileStore fileStore;

}  // namespace engine
