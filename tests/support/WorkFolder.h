#pragma once
// A working folder of one test's own, made from the one the build assembles (build/run): every
// test that starts the game, or reads tables it may write anew, runs in one, so nothing a test's
// game writes there reaches the next test or the soak.
#include "support/TestSupport.h"

#include <string>
#include <string_view>

namespace testsupport {

// The working folder the build assembles: read it, never run the game in it.
std::string BuiltWorkFolder();

class WorkFolder {
public:
    // The built folder's small files are copied (the tables, the picture list, the fonts'
    // descriptions: what the game or a test may write anew); its packs and other large files are
    // links, read-only data too big to copy for every test. Folders are made anew, so a file
    // can be added to or taken from any of them without touching the built one. Without `splash`
    // the logos are left out, so the menu comes at once.
    explicit WorkFolder(bool splash = true);
    const std::string& path() const { return dir.path(); }
    std::string operator/(std::string_view name) const { return dir / name; }

private:
    TempDir dir;
};

}  // namespace testsupport
