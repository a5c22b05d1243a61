/*
 * Reads members of a zip pack through libzip, or plain files from disk when no pack path was
 * given. The constructor opens the pack from a descriptor already checked to be a regular file.
 * Read finds a member by walking the entries in order. ReadFound then checks its size, encryption
 * and method, reads exactly the size the directory gives and verifies the CRC with zlib. Every
 * failure is logged and comes back as nullopt.
 */
#include "engine/core/PackReader.h"

#include "engine/core/Diag.h"
#include "engine/core/Files.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <new>
#include <unistd.h>

namespace engine {

// hasPassword records whether a password pointer was given at all, so an empty password still
// selects the encrypted open.
PackReader::PackReader(const char* packPath, const char* pass)
    : path(packPath ? packPath : ""), password(pass ? pass : ""), isPack(packPath && *packPath), hasPassword(pass) {
    if (!isPack) return;
    // A pack is a regular file of the working folder; a named pipe in its place would block the
    // open for ever.
    std::string why;
    const int fd = OpenRegularFile(path, &why);
    if (fd < 0) {
        Diag("Zip open failed: " + path + " (" + why + ")");
        return;
    }
    int err = 0;
    // On success the archive owns the descriptor; only when zip_fdopen fails is it closed here.
    archive = zip_fdopen(fd, 0, &err);
    if (!archive) {
        ::close(fd);
        zip_error_t ze;
        // The integer error is wrapped in a zip_error_t only to get its message text.
        zip_error_init_with_code(&ze, err);
        Diag("Zip open failed: " + path + " (" + zip_error_strerror(&ze) + ")");
        zip_error_fini(&ze);
    }
}

// Discarding closes the archive without writing anything back into the pack.
PackReader::~PackReader() {
    if (archive) zip_discard(archive);
}

std::optional<PackMemberInfo> PackReader::Find(std::string_view name) {
    if (!archive) return std::nullopt;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // Stepped through in order rather than looked up: an entry the library cannot describe on
    // the way is damage, and nothing after it is trusted.
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        // Names are compared byte for byte as the entry stores them, since the stat asked for raw
        // encoding.
        if (name != st.name) continue;
        PackMemberInfo info;
        info.index = static_cast<std::uint64_t>(i);
        info.uncompressedSize = st.size;
        // A missing compressed size or CRC is recorded as 0, and hasCrc tells a real CRC of 0
        // apart.
        info.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        info.hasCrc = (st.valid & ZIP_STAT_CRC) != 0;
        info.crc = info.hasCrc ? st.crc : 0;
        info.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        // Only stored or deflated members count as ours, and only when they are unencrypted or use
        // traditional PKWARE encryption.
        info.ourMethods = (st.valid & ZIP_STAT_COMP_METHOD) &&
                          (st.comp_method == ZIP_CM_STORE || st.comp_method == ZIP_CM_DEFLATE) &&
                          (!info.encrypted || st.encryption_method == ZIP_EM_TRAD_PKWARE);
        return info;
    }
    return std::nullopt;
}

std::optional<std::vector<char>> PackReader::Read(std::string_view member) {
    const std::string name(member);
    // Without a pack the member name is a file path, read with the same size cap as a member.
    if (!isPack) {
        std::string why;
        auto bytes = ReadWholeFile(name, kMaxMemberSize, &why);
        if (!bytes) {
            Diag("cannot read file " + name + " (" + why + ")");
            return std::nullopt;
        }
        return std::vector<char>(bytes->begin(), bytes->end());
    }
    std::optional<std::vector<char>> bytes;
    if (archive) {
        if (const std::optional<PackMemberInfo> info = Find(name)) bytes = ReadFound(name, *info);
        else Diag("Zip not find " + name);
    }
    // Any failed pack read is logged here once more with the pack path, including when the archive
    // never opened.
    if (!bytes) {
        Diag("\n\n\nError loading zip file named | " + path + "| file | " + name + "| pass | " + password + " |\n\n\n");
    }
    return bytes;
}

std::optional<std::vector<char>> PackReader::ReadFound(const std::string& name, const PackMemberInfo& info) {
    auto fail = [&name](const std::string& why) -> std::optional<std::vector<char>> {
        Diag("ReadError: " + name + ": " + why);
        return std::nullopt;
    };
    // The cap is checked first, so a huge size claimed by a damaged directory never reaches the
    // allocation.
    if (info.uncompressedSize > kMaxMemberSize)
        return fail("member size " + std::to_string(info.uncompressedSize) + " is beyond any member of ours");
    if (info.encrypted && !hasPassword) return fail("member is encrypted and no password was given");
    // Refused before the library opens it: its error path for an unknown method leaks.
    if (!info.ourMethods) return fail("member is compressed or encrypted in a way no pack of ours is");

    // Which open is used depends only on whether a password was given.
    zip_file_t* f = hasPassword ? zip_fopen_index_encrypted(archive, info.index, 0, password.c_str())
                                : zip_fopen_index(archive, info.index, 0);
    if (!f) return fail(zip_strerror(archive));

    const std::size_t size = static_cast<std::size_t>(info.uncompressedSize);
    std::vector<char> data;
    // resize can still throw for a size under the cap; the member is closed before failing.
    try {
        data.resize(size);
    } catch (const std::bad_alloc&) {
        zip_fclose(f);
        return fail("out of memory");
    }
    std::size_t got = 0;
    bool readError = false;
    // zip_fread may return fewer bytes than asked, so reading loops. A 0 before the size is
    // reached leaves got short, and that is reported as a short member.
    while (got < size) {
        const zip_int64_t n = zip_fread(f, data.data() + got, size - got);
        if (n < 0) {
            readError = true;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // One more read must meet the end: a member longer than its directory entry is damage.
    char extra;
    if (!readError && got == size && zip_fread(f, &extra, 1) != 0) readError = true;
    // The reason is taken before zip_fclose, while the file it comes from still exists.
    const std::string why = readError ? zip_file_strerror(f) : "short member";
    zip_fclose(f);
    if (readError || got != size) return fail(why);
    // A wrong password passes the one-byte header check once in 256 tries; the checksum
    // catches the garbage that comes out then.
    if (info.hasCrc) {
        uLong crc = crc32(0L, Z_NULL, 0);
        std::size_t done = 0;
        while (done < size) {
            // crc32 takes a uInt length, so the buffer is fed in chunks of at most 2^30 bytes.
            const uInt chunk = static_cast<uInt>(std::min<std::size_t>(size - done, 1u << 30));
            crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data() + done), chunk);
            done += chunk;
        }
        if (static_cast<std::uint32_t>(crc) != info.crc)
            return fail("checksum mismatch (wrong password or damaged pack)");
    }
    return data;
}

}  // namespace engine
