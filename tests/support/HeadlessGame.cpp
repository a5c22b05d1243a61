/*
 * Starts a game on the recording device over a faked desktop of the chosen size, and undoes that
 * setup in reverse on destruction.
 */
#include "support/HeadlessGame.h"

#include "engine/platform/Display.h"

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

HeadlessGame::HeadlessGame(int w, int h) {
    // 1024 x 768 is always offered among the modes, so the resolution picked below exists whatever
    // size the desktop is given.
    engine::SetDisplayOverride({w, h}, {{1024, 768, 60}, {w, h, 60}});
    game = std::make_unique<engine::Application>();
    engine::SetCurrentApplication(game.get());
    game->UseRecordingDevice(true);
    if (game->Init("Test", "Headless") != 0) throw std::runtime_error("headless game does not start");
    game->SelectResolution(1024, 768, false);
    // A fixed 1/90 s time step keeps updates the same from run to run.
    game->GetTimer().SetDelta(1.0f / 90.0f);
}

HeadlessGame::~HeadlessGame() {
    game.reset();
    engine::SetCurrentApplication(nullptr);
    engine::ClearDisplayOverride();
}

}  // namespace testsupport
