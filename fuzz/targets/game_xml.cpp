// game.xml, the window size and mode, read by the engine before anything is shown.
#include "FuzzSupport.h"

#include "ST/core/ST_GAME.h"

ZEL_FUZZ_TARGET(game_xml) {
    ZEL::ST_GAME& game = zelfuzz::Game();
    const std::string path = std::string(game.GetGameProfileDirg()) + "game.xml";
    if (!zelfuzz::WriteBytes(path, data, size)) return 0;
    zelfuzz::Expect(game.LoadGameConfig(), "the recording device refused to start");
    // Whatever the file says, the window fits the desktop and is not below the least size.
    zelfuzz::Expect(game.resX >= 1024 && game.resY >= 768, "a window below 1024 x 768");
    zelfuzz::Expect(game.resX <= game.desktop.x && game.resY <= game.desktop.y, "a window beyond the desktop");
    return 0;
}
