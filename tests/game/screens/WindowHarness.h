#pragma once
// A window of the game tested on its own: a game object in the working folder the build
// assembles (its data packs give the windows their real pictures), the fonts to give them, the
// shared veil and white plate they draw with, and input through SDL events.
//
// On the recording device the fonts are the test font (glyph codes readable from the draws);
// on the real OpenGL device they are the shipped fonts, for screenshots.
#include "engine/core/Application.h"
#include "game/screens/SharedAssets.h"
#include "support/InputDriver.h"
#include "support/TestSupport.h"
#include "support/WorkFolder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}
namespace engine {
class BitmapFont;
}

namespace testsupport {

extern const std::string kRunDir;

class WindowHarness {
public:
    explicit WindowHarness(bool gl = false);
    ~WindowHarness();
    WindowHarness(const WindowHarness&) = delete;
    WindowHarness& operator=(const WindowHarness&) = delete;

    engine::RecordingDevice& Device() { return *game->Recorder(); }
    std::size_t Mark() { return game->Recorder() ? Device().calls.size() : 0; }
    // The characters the test font drew since `from`, in drawing order.
    std::u16string Drawn(std::size_t from = 0);
    // Textured draws since `from` whose quad is w x h (back-buffer pixels), in drawing order.
    std::vector<const engine::RecordingDevice::Call*> QuadsOfSize(int w, int h, std::size_t from = 0);

    // One frame with `draw` over the menu's table, saved as build/screenshots/<name>.png (the
    // OpenGL device only); true when the picture was written. `pixels` receives the picture.
    bool Shot(const std::string& name, const std::function<void()>& draw, std::vector<std::uint32_t>* pixels = nullptr);

    // One frame that updates `update` and draws `draw`; update's code.
    int Frame(const std::function<int()>& update, const std::function<void()>& draw = {});
    // A press and its release on two frames at (x, y), each frame updating `update`; the first
    // non-zero code.
    int Click(int x, int y, const std::function<int()>& update);
    // Each text as one key press (a key down with that text, then up); the first with Shift
    // held, as a name's capital is typed. The first non-zero code.
    int Type(const std::vector<std::string>& texts, const std::function<int()>& update);
    // A key down and up without text; as Click.
    int Tap(SDL_Keycode key, const std::function<int()>& update);

    testsupport::TempDir home;
    testsupport::ScopedEnv dataHome{"XDG_DATA_HOME", home.path()};  // put back when the harness goes
    testsupport::TempDir scratch;
    testsupport::WorkFolder work;
    std::unique_ptr<testsupport::ScopedCwd> cwd;
    std::unique_ptr<engine::Application> game;
    std::unique_ptr<testsupport::InputDriver> drive;
    jigsaw::SharedAssets assets;  // the fonts, sounds and sprites the windows are given
    std::unique_ptr<engine::Sprite> table;
    bool gl;
};

}  // namespace testsupport
