#pragma once
// The player store's screen side: the selection window it opens over the menu, carried out through
// the store's public calls, and the greeting with the current player's name.
#include <string>

namespace engine {
class BitmapFont;
}

namespace jigsaw {

struct SharedAssets;

struct Fonts;

class PlayerSelectionWindow;
class PlayerStore;

class PlayerPanel {
public:
    // `store` outlives the screen; `font` is the greeting's.
    // The name in the heading font; the selection window's labels in the text font.
    PlayerPanel(PlayerStore& store, const SharedAssets& assets);
    ~PlayerPanel();
    PlayerPanel(const PlayerPanel&) = delete;
    PlayerPanel& operator=(const PlayerPanel&) = delete;

    enum Event { kPlayerChanged = -5, kSelectionBusy = -6 };
    // Opens the selection window with every player listed and the current one selected; its
    // pictures come from the GUI pack. Nothing happens while it is open already.
    void OpenSelection();
    // Passes the frame to the open selection window and carries out its decision: 0 (nothing
    // open, or cancelled), kSelectionBusy while it is still choosing, kPlayerChanged after OK or
    // Delete (the saves, preferences and book of the new current player are due).
    int Update();
    void Render();
    // The greeting with the player's name, centred at x, at 0.8 y.
    void DrawGreeting(int x, int y);
    // The screen size changed.
    void Reset(int w, int h);
    PlayerSelectionWindow* GetManager() const { return manager; }
    engine::BitmapFont* GetFont() const { return font; }
    // False when the last change of player could not be written to disk (LC.pzl, the player's
    // folder or set.bin); the game goes on with the player in memory.
    bool LastChangeSaved() const { return lastChangeSaved; }

private:
    void CloseSelection();

    PlayerStore& store;
    const SharedAssets& assets;
    engine::BitmapFont* font = nullptr;
    engine::BitmapFont* labelFont = nullptr;
    PlayerSelectionWindow* manager = nullptr;  // the open selection window, owned
    bool lastChangeSaved = true;
};

}  // namespace jigsaw
