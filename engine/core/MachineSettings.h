#pragma once
// What the game's records need of the running game without reaching its window: the per-user
// folders and the screen settings and language of this machine (game.xml). Kept apart from Application.h so that
// code which only keeps data never sees a drawing header.
#include <string>

namespace engine {

struct ScreenSettings {
    int resX = 1024, resY = 768;     // the window size game.xml asks for
    int desktopW = 0, desktopH = 0;  // the desktop's size
    int pixelCount = 0;              // game.xml's screen size as a pixel count
    bool fullScreen = false;         // game.xml's full-screen flag
};

// The user's data folder and the game's folder inside it, both ending with "/".
std::string ProfileFolder();
std::string GameProfileFolder();
ScreenSettings CurrentScreenSettings();
// Writes game.xml with this window size and full-screen flag.
void WriteScreenSettings(int resX, int resY, bool fullScreen);
// The language code game.xml keeps (empty when none was chosen), and game.xml written again with
// a new one beside the screen settings. The engine keeps the code without reading it.
std::string MachineLanguage();
void WriteMachineLanguage(const std::string& code);

}  // namespace engine
