// resource.xml, the table of file and pack names, read at start-up.
#include "FuzzSupport.h"

#include "game/data/Config.h"
#include "game/data/ProgressFile.h"
#include "engine/core/SafeName.h"

FUZZ_TARGET(resource) {
    static const std::string dir = fuzzsupport::FreshFolder("tables-resource");
    if (!fuzzsupport::WriteBytes(dir + "/resource.xml", data, size)) return 0;
    LoadConfig(dir.c_str());
    // The player's files are named from this table: a name that leaves the folder is refused.
    fuzzsupport::Expect(engine::IsPlainName(jigsaw::ProgressFileName()),
                        "the progress file name leaves the player's folder");
    ResetConfigToDefaults();
    return 0;
}
