// game.xml, the window size and mode, read by the engine before anything is shown.
#include "FuzzSupport.h"

#include "engine/core/Application.h"

FUZZ_TARGET(game_xml) {
    engine::Application& game = fuzzsupport::Game();
    const std::string path = std::string(game.GameDataFolder()) + "game.xml";
    if (!fuzzsupport::WriteBytes(path, data, size)) return 0;
    fuzzsupport::Expect(game.LoadGameConfig(), "the recording device refused to start");
    // Whatever the file says, the window fits the desktop and is not below the least size.
    fuzzsupport::Expect(game.resX >= 1024 && game.resY >= 768, "a window below 1024 x 768");
    fuzzsupport::Expect(game.resX <= game.desktop.x && game.resY <= game.desktop.y, "a window beyond the desktop");
    return 0;
}
