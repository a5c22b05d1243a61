/*
 * Picks the folder the game reads its data from. HoldsGameData requires the three XML tables and
 * the DATA folder. ChooseDataFolder tries the working folder first, then each installed candidate
 * in order, and makes the first that passes the working folder, so later relative paths resolve
 * there.
 */
#include "game/data/DataFolder.h"

#include "engine/core/Diag.h"
#include "engine/core/Files.h"
#include "engine/platform/ExecutableFolder.h"

#include <filesystem>
#include <system_error>

namespace jigsaw {

namespace fs = std::filesystem;

bool HoldsGameData(const std::string& dir) {
    std::error_code ec;
    const fs::path base = dir.empty() ? fs::path(".") : fs::path(dir);
    for (const char* table : {"resource.xml", "config.xml", "strings.xml"}) {
        // With the error_code overload, a failed query counts as a missing file instead of
        // throwing.
        if (!fs::is_regular_file(base / table, ec)) return false;
    }
    return HoldsGamePacks(dir);
}

bool HoldsGamePacks(const std::string& dir) {
    std::error_code ec;
    return fs::is_directory((dir.empty() ? fs::path(".") : fs::path(dir)) / "DATA", ec);
}

std::string ChooseDataFolder(const std::vector<std::string>& installed) {
    const std::string here = engine::CurrentFolder();
    if (HoldsGameData(".")) return here;
    std::string tried;
    for (std::string dir : installed) {
        if (dir.empty()) continue;
        if (dir.front() != '/') {
            const std::string exe = engine::ExecutableFolder();
            if (exe.empty()) continue;
            dir = exe + dir;
        }
        if (!HoldsGameData(dir)) {
            tried += " nor in " + dir;
            continue;
        }
        engine::SetCurrentFolder(dir.c_str());
        // The data is read relative to the working folder, so it is checked again after the
        // switch; a failure here ends the search with an empty result.
        if (!HoldsGameData(".")) return {};
        const std::string now = engine::CurrentFolder();
        engine::Diag("game data from " + now);
        return now;
    }
    engine::Diag("no game data in " + here + tried);
    return {};
}

}  // namespace jigsaw
