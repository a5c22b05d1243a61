// A data pack: a ZIP archive with encrypted members, read through the game's pack functions.
#include "FuzzSupport.h"

#include "engine/core/PackReader.h"

#include <vector>

FUZZ_TARGET(pack) {
    static const std::string path = fuzzsupport::FreshFolder("pack") + "/pack";
    if (!fuzzsupport::WriteBytes(path, data, size)) return 0;
    engine::PackReader pack(path, "qelm7");
    // A missing name walks the whole directory; the others are the seeds' members. Each is read
    // twice: a failed or damaged read must leave the pack as readable as before.
    for (int round = 0; round < 2; ++round) {
        for (const char* name : {"missing", "a.txt", "editions.xml", "b.png"}) {
            const std::optional<engine::PackMemberInfo> info = pack.Find(name);
            if (const std::optional<std::vector<char>> bytes = pack.Read(name)) {
                fuzzsupport::Expect(bytes->size() <= engine::PackReader::kMaxMemberSize,
                                    "a member larger than any of ours");
                fuzzsupport::Expect(info && info->uncompressedSize == bytes->size(), "a member unlike its entry");
            }
        }
    }
    return 0;
}
