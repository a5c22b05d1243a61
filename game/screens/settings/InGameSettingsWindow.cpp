/*
 * Adds a table colour row to the shared settings controls. A swatch click is kept in color at
 * once. The player's record receives it only when OK closes the window after a swatch was picked;
 * Cancel leaves the record as it was.
 */
#include "game/screens/settings/InGameSettingsWindow.h"

#include "game/data/Config.h"
#include "game/data/PlayerRecord.h"
#include "game/screens/settings/TableColorPicker.h"
#include "game/screens/SharedAssets.h"
#include "engine/core/Application.h"
#include "engine/gui/CheckBox.h"

namespace jigsaw {

InGameSettingsWindow::InGameSettingsWindow(const SharedAssets& shared, PlayerRecord* record)
    : SettingsWindowBase(record, shared, Resources().checkBox, " in the in-game settings") {
    // Without a record, the fourth tuning colour is the starting one.
    color = record ? static_cast<std::uint32_t>(record->color) : static_cast<std::uint32_t>(Tuning().tableColors[3]);
    chooser = new TableColorPicker(static_cast<int>(color));
    Reset();
}

InGameSettingsWindow::~InGameSettingsWindow() { delete chooser; }

void InGameSettingsWindow::Reset() {
    Place(Texts().inGameOptionsTitle, 20);
    const engine::Point m = engine::CurrentApplication()->middle;
    PlaceButtons(m.x, EdgeButtonsY());
    // Seven swatches: the row starts just right of its label, to stay inside the window.
    chooser->SetPos(m.x - 110, static_cast<int>(m.y + 0.2f * PictureHeight()));
}

int InGameSettingsWindow::Update() {
    // The swatches are read before the shared controls and the buttons, so a swatch click ends
    // that frame's update with kTableColorChosen.
    const int i = chooser->Update();
    if (i >= 0) {
        color = chooser->colors[i];
        colorPicked = true;
        return kTableColorChosen;
    }
    if (const int r = UpdateShared()) return r;
    switch (Answer()) {
        case engine::kDialogOk:
            WriteShared();
            if (profile && colorPicked) profile->color = static_cast<std::int32_t>(color);
            return kOk;
        case engine::kDialogCancel: return kCancel;
        default: return kOpen;
    }
}

int InGameSettingsWindow::Render() {
    RenderShared(Texts().inGameOptionsTitle, static_cast<int>(pos.x));
    RenderButtons();
    // The label shares the swatches' y and is left-aligned near the window's left edge.
    Label(Texts().tableColor, pos.x - 0.45f * PictureWidth(), static_cast<float>(chooser->y),
          engine::Anchor::LeftCentre);
    chooser->Render();
    return 1;
}

}  // namespace jigsaw
