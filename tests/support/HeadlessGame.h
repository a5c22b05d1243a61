#pragma once
// A game object on the recording device, with its per-user folder in a temporary place and a
// 1024 x 768 desktop; current for everything that asks for the game.
#include "engine/core/Application.h"
#include "support/TestSupport.h"

#include <memory>

namespace testsupport {

class HeadlessGame {
public:
    explicit HeadlessGame(int w = 1024, int h = 768);
    ~HeadlessGame();
    engine::Application& operator*() { return *game; }
    engine::Application* operator->() { return game.get(); }
    engine::RecordingDevice& Device() { return *game->Recorder(); }
    // One update of the input as the loop does it, with a fixed frame time.
    void SetDt(float dt) { game->GetTimer().SetDelta(dt); }

    TempDir home;
    ScopedEnv dataHome{"XDG_DATA_HOME", home.path()};  // put back when the game goes
    std::unique_ptr<engine::Application> game;
};

}  // namespace testsupport
