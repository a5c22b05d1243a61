// A data pack: a ZIP archive with encrypted members, read through the game's pack functions.
#include "FuzzSupport.h"

#include "engine/core/PackSelection.h"
#include "engine/core/FileStore.h"

#include <vector>

FUZZ_TARGET(pack) {
    static const std::string path = fuzzsupport::FreshFolder("pack") + "/pack";
    if (!fuzzsupport::WriteBytes(path, data, size)) return 0;
    engine::FileStore& f = engine::fileStore;
    const engine::PackSelection pack(path.c_str(), "qelm7");
    std::vector<char> bytes;
    // A missing name walks the whole directory; the others are the seeds' members.
    for (const char* name : {"missing", "a.txt", "editions.xml", "b.png"}) {
        if (f.ReadResource(name, bytes))
            fuzzsupport::Expect(bytes.size() <= engine::FileStore::kMaxMemberSize, "a member larger than any of ours");
        f.ReadMember(name);
    }
    fuzzsupport::Expect(!f.ZipIsOpen() && f.GetData() == nullptr, "a pack left open");
    return 0;
}
