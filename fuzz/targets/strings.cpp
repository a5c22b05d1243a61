// strings.xml, the texts, some of which reach printf.
#include "FuzzSupport.h"

#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/data/TextFormat.h"

#include <cstring>

namespace {

// Each STR or STR_UNWRITTEN entry of the included table expands to one Expect, so every text
// listed there gets checked.
void CheckTexts() {
    using fuzzsupport::Expect;
    // A text with a default takes exactly its arguments; one without takes none.
    const TextTable& texts = Texts();
// An empty loaded text passes. Otherwise its conversions must pass SameConversions against the
// compiled-in value.
#define STR(key, member, value)                                            \
    Expect(!*texts.member || jigsaw::SameConversions(texts.member, value), \
           "strings.xml: " #key " takes other arguments");
// A null or empty text passes. Otherwise FormatSignature must give an empty signature, and a text
// it cannot read gets "?", so it fails.
#define STR_UNWRITTEN(key, member)                                                                         \
    Expect(!texts.member || !*texts.member || jigsaw::FormatSignature(texts.member).value_or("?").empty(), \
           "strings.xml: " #key " takes arguments");
// Categories expand to nothing here; their loaded titles are checked one by one in the loop below.
#define STR_CATEGORIES()
#include "game/data/TextTable.inc"
#undef STR
#undef STR_UNWRITTEN
#undef STR_CATEGORIES
    for (const std::string& title : Texts().categoryTitles)
        Expect(jigsaw::FormatSignature(title.c_str()).value_or("?").empty(), "a category title takes arguments");
    Expect(jigsaw::IsValidPlayerName(jigsaw::PlayerStore::DefaultName()), "the default player name is no valid name");
}

}  // namespace

// The folder is made once per process and reused; each input overwrites strings.xml inside it.
FUZZ_TARGET(strings) {
    static const std::string dir = fuzzsupport::FreshFolder("tables-strings");
    // An input that cannot be written is skipped without loading anything.
    if (!fuzzsupport::WriteBytes(dir + "/strings.xml", data, size)) return 0;
    LoadConfig(dir.c_str());
    CheckTexts();
    // Puts the configuration back to its defaults before the next input arrives.
    ResetConfigToDefaults();
    return 0;
}
