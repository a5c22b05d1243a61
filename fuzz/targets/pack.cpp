// A data pack: a ZIP archive with encrypted members, read through the game's pack functions.
#include "FuzzSupport.h"

#include "ST/core/PackSelection.h"
#include "ST/core/iFile.h"

#include <vector>

ZEL_FUZZ_TARGET(pack) {
    static const std::string path = zelfuzz::FreshFolder("pack") + "/pack";
    if (!zelfuzz::WriteBytes(path, data, size)) return 0;
    ZEL::iFile& f = ZEL::ifile;
    const ZEL::PackSelection pack(path.c_str(), "qelm7");
    std::vector<char> bytes;
    // A missing name walks the whole directory; the others are the seeds' members.
    for (const char* name : {"missing", "a.txt", "editions.xml", "b.png"}) {
        if (f.ReadResource(name, bytes))
            zelfuzz::Expect(bytes.size() <= ZEL::iFile::kMaxMemberSize, "a member larger than any of ours");
        f.ZipJustGetMeFile(name);
    }
    zelfuzz::Expect(!f.ZipIsOpen() && f.GetData() == nullptr, "a pack left open");
    return 0;
}
