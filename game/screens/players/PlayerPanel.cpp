/*
 * Connects the player store to the selection window. OpenSelection fills a new window from the
 * store, Update forwards each frame and turns the window's answer into store calls, and
 * CloseSelection frees the window. At most one window is owned at a time, and Render and Reset do
 * nothing while none is open.
 */
#include "game/screens/players/PlayerPanel.h"

#include "game/screens/SharedAssets.h"

#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/data/TextFormat.h"
#include "game/screens/players/PlayerSelectionWindow.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

PlayerPanel::PlayerPanel(PlayerStore& s, const SharedAssets& shared)
    : store(s), assets(shared), font(shared.fonts.heading.get()), labelFont(shared.fonts.text.get()) {}

PlayerPanel::~PlayerPanel() { CloseSelection(); }

void PlayerPanel::OpenSelection() {
    if (manager) return;
    manager = new PlayerSelectionWindow(assets, Resources().standardWindow, Resources().nameField, font, labelFont);
    for (const std::string& name : store.GetNames()) manager->AddName(name);
    // The current player is listed (and selected) even if its folder could not be made, so OK
    // right away keeps it.
    manager->AddName(store.GetPlayerName());
    manager->Select(store.GetPlayerName());
}

void PlayerPanel::CloseSelection() {
    delete manager;
    manager = nullptr;
}

int PlayerPanel::Update() {
    if (!manager) return 0;
    switch (manager->Update()) {
        case PlayerSelectionWindow::kOpen: return kSelectionBusy;
        case PlayerSelectionWindow::kOk: {
            const std::string name = manager->SelectedName();
            engine::Diag("manager send new name");
            engine::Diag("name lengh " + std::to_string(name.size()));
            // The window is closed here, so Update returns 0 until OpenSelection is called again.
            lastChangeSaved = store.SelectPlayer(name);
            CloseSelection();
            return kPlayerChanged;
        }
        case PlayerSelectionWindow::kDelete: {
            const std::string name = manager->SelectedName();
            manager->RemoveSelectedName();
            // The name selected after removal becomes the store's next player; if the list was
            // emptied, this is the default name that RemoveSelectedName put back.
            const std::string next = manager->SelectedName();
            const bool gone = store.DeletePlayer(name, next);
            // A folder that could not be removed is still a player: it stays listed.
            if (!gone && manager->AddName(name)) manager->Select(store.GetPlayerName());
            lastChangeSaved = gone;
            // Unlike OK, Delete leaves the window open.
            return kPlayerChanged;
        }
        // Cancel, and any other answer, closes the window.
        default: CloseSelection(); return 0;
    }
}

void PlayerPanel::Render() {
    if (manager) manager->Render();
}

void PlayerPanel::DrawGreeting(int x, int y) {
    if (!font) return;
    // The name is an argument here, never part of the format.
    const std::string text = FormatChecked(Texts().greeting, "%s", store.GetPlayerName().c_str());
    font->SetColor(Tuning().mainTextColor);
    font->align = engine::Anchor::Centre;
    font->Draw(x, static_cast<int>(y * 0.8), text.c_str());
}

void PlayerPanel::Reset(int w, int h) {
    if (manager) manager->Reset(w, h);
}

}  // namespace jigsaw
