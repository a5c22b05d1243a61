// config.xml, the numbers, colours and the company and product names, read at start-up.
#include "FuzzSupport.h"

#include "game/data/Config.h"
#include "engine/core/SafeName.h"

FUZZ_TARGET(config) {
    static const std::string dir = fuzzsupport::FreshFolder("tables-config");
    if (!fuzzsupport::WriteBytes(dir + "/config.xml", data, size)) return 0;
    LoadConfig(dir.c_str());
    // The per-user folders are built from these names.
    fuzzsupport::Expect(engine::IsPlainName(EffectiveCompanyName()), "the company folder is no plain name");
    fuzzsupport::Expect(engine::IsPlainName(EffectiveProductName()), "the product folder is no plain name");
    ResetConfigToDefaults();
    return 0;
}
