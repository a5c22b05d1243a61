#include "GAME/screens/players/PROFILE_SCREEN.h"

#include "GAME/data/Config.h"
#include "GAME/data/PROFILE.h"
#include "GAME/data/TextFormat.h"
#include "GAME/screens/players/PAZZLE_PROFILE_MANAGER.h"
#include "ST/core/Diag.h"
#include "ST/core/PackSelection.h"
#include "ST/gui/JFONT.h"

namespace GAME {

PROFILE_SCREEN::PROFILE_SCREEN(PROFILE& s, ZEL::JFONT* f) : store(s), font(f) {}

PROFILE_SCREEN::~PROFILE_SCREEN() { CloseSelection(); }

void PROFILE_SCREEN::AddProfile() {
    if (manager) return;
    ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    manager = new PAZZLE_PROFILE_MANAGER(chSTBACK, chEDITBOX, font);
    for (const std::string& name : store.GetNames()) manager->AddName(name);
    // The current player is listed (and selected) even if its folder could not be made, so OK
    // right away keeps it.
    manager->AddName(store.GetPlayerName());
    manager->Select(store.GetPlayerName());
}

void PROFILE_SCREEN::CloseSelection() {
    delete manager;
    manager = nullptr;
}

int PROFILE_SCREEN::Update() {
    if (!manager) return 0;
    switch (manager->Update(0, 0.0f)) {
    case PAZZLE_PROFILE_MANAGER::OPEN: return SELECTION_BUSY;
    case PAZZLE_PROFILE_MANAGER::OK: {
        const std::string name = manager->GetCurString();
        ZEL::Diag("manager send new name");
        ZEL::Diag("name lengh " + std::to_string(name.size()));
        lastChangeSaved = store.SelectPlayer(name);
        CloseSelection();
        return PLAYER_CHANGED;
    }
    case PAZZLE_PROFILE_MANAGER::DELETE: {
        const std::string name = manager->GetCurString();
        manager->DelName();
        const std::string next = manager->GetCurString();
        const bool gone = store.DeletePlayer(name, next);
        // A folder that could not be removed is still a player: it stays listed.
        if (!gone && manager->AddName(name)) manager->Select(store.GetPlayerName());
        lastChangeSaved = gone;
        return PLAYER_CHANGED;
    }
    default: CloseSelection(); return 0;
    }
}

void PROFILE_SCREEN::Render() {
    if (manager) manager->Render(0);
}

void PROFILE_SCREEN::RenderName(int x, int y) {
    if (!font) return;
    // The name is an argument here, never part of the format.
    const std::string text = FormatChecked(chTEXT_MAIN_HEADER, "%s", store.GetPlayerName().c_str());
    font->SetColor(C_FONT_MAIN_COLOR);
    font->align = 0;
    font->Rende(x, static_cast<int>(y * 0.8), text.c_str());
}

void PROFILE_SCREEN::Reset(int w, int h) {
    if (manager) manager->Reset(w, h);
}

} // namespace GAME
