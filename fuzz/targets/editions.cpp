// editions.xml inside the edition pack: which splash pictures the loading screen shows.
#include "FuzzSupport.h"

#include "game/data/Config.h"
#include "game/data/Edition.h"
#include "engine/core/SafeName.h"

#include <filesystem>

FUZZ_TARGET(editions) {
    static const std::string work = fuzzsupport::FreshFolder("editions");
    static const bool folders = std::filesystem::create_directories(work + "/DATA");
    (void)folders;
    const std::string xml(reinterpret_cast<const char*>(data), size);
    if (!fuzzsupport::WritePack(work + "/" + kEditionPack, {{"editions.xml", xml}}, kEditionPackPassword)) return 0;
    fuzzsupport::InFolder(work, [] { jigsaw::LoadEdition(); });
    // The names are looked up in the working folder.
    for (int which : {1, 2})
        fuzzsupport::Expect(engine::IsPlainName(jigsaw::edition.Splash(which)), "a splash outside the working folder");
    return 0;
}
