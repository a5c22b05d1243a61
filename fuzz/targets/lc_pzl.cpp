// LC.pzl, the name of the current player, read when the player store starts.
#include "FuzzSupport.h"

#include "game/data/PlayerStore.h"
#include "engine/core/Application.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

FUZZ_TARGET(lc_pzl) {
    engine::Application& game = fuzzsupport::Game();
    const fs::path gameDir = game.GameDataFolder();
    const fs::path companyDir = game.UserDataFolder();
    // A game folder with its game.xml and nothing else: every player comes from LC.pzl.
    std::error_code ec;
    std::vector<fs::path> stale;
    for (const auto& e : fs::directory_iterator(gameDir, ec))
        if (e.path().filename() != "game.xml") stale.push_back(e.path());
    for (const fs::path& p : stale) fs::remove_all(p, ec);
    if (!fuzzsupport::WriteBytes((gameDir / "LC.pzl").string(), data, size)) return 0;

    jigsaw::PlayerStore profile;
    fuzzsupport::Expect(jigsaw::IsValidPlayerName(profile.GetPlayerName()), "the current player has no valid name");
    // Nothing may appear beside the game folder, and the player's folder is directly inside it.
    for (const auto& e : fs::directory_iterator(companyDir, ec))
        fuzzsupport::Expect(e.path().filename() == gameDir.parent_path().filename(),
                            "something was made beside the game folder");
    const fs::path playerDir = fs::path(profile.GetPlayerDir()).parent_path();
    fuzzsupport::Expect(playerDir.parent_path() == gameDir.parent_path(),
                        "the player's folder is not inside the game folder");
    fuzzsupport::Expect(fs::is_directory(playerDir), "the current player has no folder");
    return 0;
}
