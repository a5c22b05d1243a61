#pragma once
// The in-game options: volumes, the own cursor and the table colour.
#include "game/screens/settings/SettingsWindowBase.h"

#include <cstdint>

namespace jigsaw {

struct SharedAssets;

class TableColorPicker;

class InGameSettingsWindow : public SettingsWindowBase {
public:
    // With the GUI pack current.
    InGameSettingsWindow(const SharedAssets& assets, PlayerRecord* profile);
    ~InGameSettingsWindow() override;

    // 0, 1 OK, -1 Cancel, 5 music, 6 sound, 7 cursor, 8 a swatch was chosen.
    int Update() override;
    // Lays the window out again after a change of screen mode.
    void Relayout() override { Reset(); }
    int Render() override;
    void Reset();
    std::uint32_t GetColor() const { return color; }
    // A swatch was clicked while the window was open.
    bool ColorPicked() const { return colorPicked; }

    TableColorPicker* chooser = nullptr;
    std::uint32_t color = 0;
    bool colorPicked = false;
};

}  // namespace jigsaw
