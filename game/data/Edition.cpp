/*
 * Loads the edition's two splash names from editions.xml in the edition pack into the global
 * edition. The global is reset first, so every early return leaves both names empty and Splash
 * falls back to logo1.png and logo2.png. Both nodes must exist, and each non-empty name must be a
 * plain file name, or neither name is taken.
 */
#include "game/data/Edition.h"

#include "game/data/Config.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/core/SafeName.h"

#include <pugixml.hpp>

#include <memory>

namespace jigsaw {

Edition edition;

std::string Edition::Splash(int which) const {
    const std::string& name = which == 1 ? splash1 : splash2;
    if (!name.empty()) return name;
    return which == 1 ? "logo1.png" : "logo2.png";
}

void LoadEdition() {
    edition = Edition{};
    engine::PackReader pack(kEditionPack, kEditionPackPassword);
    engine::Diag("LoadEdition...");
    std::unique_ptr<pugi::xml_document> doc(GetXML(pack, "editions.xml"));
    if (!doc) return;
    pugi::xml_node root = doc->first_child();
    while (root && root.type() != pugi::node_element) root = root.next_sibling();
    const pugi::xml_node one = root.child("splash1");
    const pugi::xml_node two = root.child("splash2");
    if (!one) {
        engine::Diag(" node \"nodeSplash1\" not found");
        return;
    }
    if (!two) {
        engine::Diag(" node \"nodeSplash2\" not found");
        return;
    }
    const std::string name1 = one.attribute("param").value();
    const std::string name2 = two.attribute("param").value();
    // The names are looked up in the working folder: a path elsewhere is not a splash picture.
    for (const std::string* n : {&name1, &name2}) {
        if (!n->empty() && !engine::IsPlainName(*n)) {
            engine::Diag("editions.xml: splash \"" + *n + "\" is no plain file name; the default pictures are used");
            return;
        }
    }
    edition.splash1 = name1;
    edition.splash2 = name2;
    engine::Diag("LoadEdition... OK");
}

}  // namespace jigsaw
