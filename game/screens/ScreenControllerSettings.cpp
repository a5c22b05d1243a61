// The controller's side of the new-puzzle options screen and of the settings, in-game options and
// help windows.
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/CutResolution.h"
#include "game/data/PlayerStore.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/menu/CutOptionsStrip.h"
#include "game/screens/play/HelpTip.h"
#include "game/screens/play/ToolPanel.h"
#include "game/screens/settings/InGameSettingsWindow.h"
#include "game/screens/settings/MenuSettingsWindow.h"
#include "engine/core/Diag.h"
#include "engine/core/PackSelection.h"
#include "engine/core/Application.h"

namespace jigsaw {

void ScreenController::OpenCutOptionsForSelection() {
    engine::Diag("cut options for the selected picture");
    GetDataDirectory();
    PlaySound(eButton);
    if (page == kSavesTab) return;
    if (page == kOwnTab) {
        StartOwnPicture(true);
        return;
    }
    Gallery* g = CurrentGroup();
    PictureTile* picture = g ? g->Selected() : nullptr;
    // Without a picture there is nothing to preview: the menu stays as it is.
    if (!picture) return;
    group = g;
    OpenOptionsScreen(picture->fullName, picture->previewName);
}

void ScreenController::OpenOptionsScreen(const std::string& full, const std::string& small) {
    ownImport.reset();  // a picture chosen meanwhile wins over an own picture still being copied
    delete optionsScreen;
    optionsScreen = nullptr;
    {
        engine::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
        optionsScreen = new CutOptionsStrip;
    }
    picturePath = full;
    engine::Diag("Starting " + picturePath);
    if (board) CloseBoard("Piece Sys Destroyed ");
    board = CreateBoard();
    {
        engine::PackSelection pack(C_NAME_PACK_IMAGE_SMAL, C_PAS_IMAGE);
        board->Init(picturePath.c_str(), 3, 2 * engine::CurrentApplication()->middle.y - optionsScreen->GetWidth(),
                    profile->GetSettings(), optionsScreen->TurningAllowed(), 0.0f, 0);
    }
    board->SetSmallPicture(small.c_str());
    board->state = 2;
    board->DrawCutPreview(0xFFFFFFFFu, 1, 0);
    board->SetTableColor(static_cast<std::uint32_t>(profile->GetSettings()->color));
    screenState = OPTIONS_SCREEN;
}

void ScreenController::UpdateOptionsScreen() {
    if (!optionsScreen || !board) {
        screenState = MENU;
        return;
    }
    switch (optionsScreen->Update()) {
    case CutOptionsStrip::kChanged:
        board->SetOptions(optionsScreen->GetCount(), optionsScreen->DistortionPercent() / 100.0f,
                          optionsScreen->TurningAllowed(), 0);
        board->DrawCutPreview(0xFFFFFFFFu, 1, 0);
        break;
    case CutOptionsStrip::kPlay:
        if (board->shortSidePieces >= kFineCutFrom) {
            // The preview was drawn over the book's picture; a fine cut is made from the large one.
            const engine::PackSelection pack(C_NAME_PACK_IMAGE_SMAL, C_PAS_IMAGE);
            board->Init(picturePath.c_str(), board->shortSidePieces, 2 * engine::CurrentApplication()->middle.y - optionsScreen->GetWidth(),
                        profile->GetSettings(), board->rt, board->distort, board->edgeStyle);
        }
        screenState = PLAYING;
        board->state = 3;
        InitPlayPanel();
        PlayTrack(2);
        ShowHelpTip(1);
        break;
    case CutOptionsStrip::kBack:
        board->Exit();
        delete board;
        board = nullptr;
        delete optionsScreen;
        optionsScreen = nullptr;
        screenState = MENU;
        break;
    default: break;
    }
}

void ScreenController::RenderOptionsScreen() {
    background->Render(0);
    if (optionsScreen && board)
        optionsScreen->Render(static_cast<int>(board->distort * 100.0f), board->layout.size.countX * board->layout.size.countY);
    if (board) board->Render(0);
    RenderMenuBorder();
}

// The options screen stays allocated after play starts, and its strip keeps narrowing the board.
int ScreenController::OptionsStripWidth() const { return optionsScreen ? optionsScreen->GetWidth() : 0; }

void ScreenController::OpenSettingsWindow() {
    if (settings) return;
    engine::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    settings = new MenuSettingsWindow("DATA/PP.png", "DATA/Button.png", chPTNS_GM_SLIDER, chPTNS_GM_CHBOX, "DATA/PP.png",
                                   "DATA/PP.png", comix, profile->GetSettings());
}

void ScreenController::ApplyResolutionStep() {
    int code = 0;
    bool full = false;
    if (!settings || !settings->PendingMode(code, full)) {
        ApplyPlayerPreferences();
        return;
    }
    // Shown only: neither the record nor game.xml learns of it before it is confirmed.
    engine::Application* g = engine::CurrentApplication();
    switch (code) {
    case 786432: g->SelectResolution(1024, 768, full); break;
    case 1296000: g->SelectResolution(1440, 900, full); break;
    case 2073600: g->SelectResolution(1920, 1080, full); break;
    case 0: g->SelectResolution(g->desktop.x, g->desktop.y, true); break;
    default: g->SelectResolution(g->resX, g->resY, g->fullScreenConfig); break;
    }
    Reset(code);
}

void ScreenController::ToggleInGameOptions() {
    if (gameOptions) {
        delete gameOptions;
        gameOptions = nullptr;
        return;
    }
    engine::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    gameOptions = new InGameSettingsWindow(profile->GetSettings());
    if (playPanel) playPanel->Rest();
}

void ScreenController::UpdateGameOptions() {
    switch (gameOptions->Update(0, 0.0f)) {
    case 8:
        if (board) board->SetTableColor(gameOptions->GetColor());
        break;
    case 7: ApplyCursor(gameOptions->GetCursorState()); break;
    case 5: SetMusicVolume(gameOptions->GetMusicVolume()); break;
    case 6: SetVolume(gameOptions->GetSoundVolume()); break;
    case 1:
    case -1:
        ApplyPlayerPreferences();
        if (board) board->SetTableColor(static_cast<std::uint32_t>(profile->GetSettings()->color));
        ToggleInGameOptions();
        break;
    default: break;
    }
}

void ScreenController::ShowHelpTip(int kind) {
    PlayerRecord* p = profile->GetSettings();
    if (!p || !p->showTips || faq) return;
    engine::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    if (kind == 1) {
        faq = new HelpTip(board && board->rt ? 0 : 1);
        return;
    }
    faq = new HelpTip(2);
    p->showTips = false;
    // Kept at once: the pocket tip is never shown twice, even if the game ends before the
    // settings are saved again.
    SavePlayerSettings();
}

} // namespace jigsaw
