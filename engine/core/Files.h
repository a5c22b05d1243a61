#pragma once
// Plain files and folders: whole-file reads that refuse anything but a regular file, atomic
// writes, the record format of set.bin, folder listings and the per-user data folder.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Largest file ReadWholeFile reads when its caller names no smaller limit.
constexpr std::size_t kMaxPlainFile = 64u << 20;
// The reasons ReadWholeFile and OpenRegularFile give for a path where nothing is, for something
// else than a regular file in its place, and (ReadWholeFile) for a file over the limit; callers
// tell them apart.
constexpr const char* kMissing = "missing";
constexpr const char* kNotRegular = "not a regular file";
constexpr const char* kTooLarge = "too large";

// Whole file as bytes, when it is a regular file of at most `maxBytes`. Nullopt for a missing
// file and for anything else in its place: a named pipe, a device (also through a link), a
// folder, a larger file or one that cannot be read. The open never blocks and never more than
// `maxBytes` + 1 bytes are read, whatever sits at `path`. `why` gets the reason.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes = kMaxPlainFile,
                                         std::string* why = nullptr);
// A descriptor of `path` opened for reading when it is a regular file (checked on the open
// descriptor, opened without blocking); -1 otherwise, with the reason in `why`. The caller
// closes it.
int OpenRegularFile(const std::string& path, std::string* why = nullptr);
// Writes `bytes` to a temporary file beside `path`, then renames it into place, so the old
// content survives any failure. True on success. Temporaries of `path` that a killed write
// left behind (more than a minute old) are removed first.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
// A damaged file is never deleted: it is renamed to the first free <path>.bad, <path>.bad2,
// ... <path>.bad100. The new name, or empty when it could not be moved.
std::string SetAside(const std::string& path);

bool FileExists(const char* path);
inline bool FileExists(const std::string& path) { return FileExists(path.c_str()); }
// Empties an existing file; false when it did (a missing file is not created).
bool CreateEmptyFile(const char* path);
// The file as text, created empty when missing.
std::optional<std::string> ReadTextFile(const char* path);
// Removes a file; false when it was there to remove.
bool RemoveFile(const char* path);
inline bool RemoveFile(const std::string& path) { return RemoveFile(path.c_str()); }
// Removes a folder with everything in it, read-only files too; a link is removed itself, never
// what it points at, and a link to a folder is no folder to empty. True when it is gone.
bool RemoveFolderTree(const char* path);
inline bool RemoveFolderTree(const std::string& path) { return RemoveFolderTree(path.c_str()); }

enum class MadeFolder { Made, AlreadyThere, Failed };
// One level: the parent must exist.
MadeFolder MakeFolder(const char* path);

enum class FolderEntries { All, FoldersOnly };
// Names in `dir` (the working folder when empty) matching `pattern` ("*", "*.pzl", ...), in
// ascending byte order, so the players and the saves come out the same on every filesystem.
// Empty when the folder cannot be read.
std::vector<std::string> ListFolder(const std::string& dir, const char* pattern,
                                    FolderEntries which = FolderEntries::All);

// `text` as a new last line (true on success); the file is made when missing, but only a
// regular file is ever written.
bool AppendLine(const char* path, const char* text);
// `text` as a new first line, written atomically (true on success).
bool PrependLine(const char* path, const char* text);

// The record format: every 0x0A is preceded by 0x0D on disk, and read back as one 0x0A.
std::string ExpandRecord(std::string_view record);
std::string CollapseRecord(std::string_view disk);
// A record of `size` bytes written atomically in the record format; true on success.
bool WriteRecordFile(const char* path, const void* record, int size);
// Reads a record of exactly `size` bytes into `record`; on any failure (missing, not a regular
// file, too long, short) `record` is left untouched and false comes back.
bool ReadRecordFile(const char* path, void* record, int size);

// The working folder; empty when it cannot be told.
std::string CurrentFolder();
// Changes the working folder; a failure is logged.
void SetCurrentFolder(const char* path);
// The per-user data folder; empty when the platform has none.
std::string UserDataFolder();

}  // namespace engine
