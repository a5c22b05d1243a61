// The controller's side of the new-puzzle options screen and of the settings, in-game options and
// help windows.
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/data/Config.h"
#include "GAME/data/CutResolution.h"
#include "GAME/data/PROFILE.h"
#include "GAME/screens/PUZZLE.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/menu/FRAME.h"
#include "GAME/screens/menu/FRAME_CHOISE_GROUP.h"
#include "GAME/screens/menu/PUZZLE_IMG_HCANGE_SCREEN.h"
#include "GAME/screens/play/FAQ_SCREEN.h"
#include "GAME/screens/play/PLAY_PANEL.h"
#include "GAME/screens/settings/PUZZLE_OPTIONS_GAME.h"
#include "GAME/screens/settings/PUZZLE_SETTINGS.h"
#include "ST/core/Diag.h"
#include "ST/core/PackSelection.h"
#include "ST/core/ST_GAME.h"

namespace GAME {

// Opens nothing on the saves tab, hands the own-picture tab to StartOwnPicture, and on any other
// tab opens the options screen on the selected picture, keeping its group for later.
void PUZZLE::SetPzlOpt() {
    ZEL::Diag("PUZZLE::SetPzlOpt()");
    GetDataDirectory();
    PlaySound(eButton);
    if (page == kSavesTab) return;
    if (page == kOwnTab) {
        StartOwnPicture(true);
        return;
    }
    FRAME_CHOISE_GROUP* g = CurrentGroup();
    FRAME* picture = g ? g->Selected() : nullptr;
    // Without a picture there is nothing to preview: the menu stays as it is.
    if (!picture) return;
    group = g;
    OpenOptionsScreen(picture->fullName, picture->previewName);
}

// The options screen is built first because Init needs its strip width: the board is given twice
// the screen's middle y less that width. Each PackSelection is scoped, so the GUI pack is selected
// only while the screen is built and the image pack only while the board loads.
void PUZZLE::OpenOptionsScreen(const std::string& full, const std::string& small) {
    ownImport.reset();  // a picture chosen meanwhile wins over an own picture still being copied
    delete optionsScreen;
    optionsScreen = nullptr;
    {
        ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
        optionsScreen = new PUZZLE_IMG_HCANGE_SCREEN;
    }
    picturePath = full;
    ZEL::Diag("Starting " + picturePath);
    if (board) CloseBoard("Piece Sys Destroyed ");
    board = CreateBoard();
    {
        ZEL::PackSelection pack(C_NAME_PACK_IMAGE_SMAL, C_PAS_IMAGE);
        board->Init(picturePath.c_str(), 3, 2 * ZEL::GetGame()->middle.y - optionsScreen->GetWidth(),
                    profile->GetSettings(), optionsScreen->GetRotAccept(), 0.0f, 0);
    }
    board->SetSmImg(small.c_str());
    board->state = 2;
    board->DrawGrid(0xFFFFFFFFu, 1, 0);
    board->SetColored(static_cast<std::uint32_t>(profile->GetSettings()->color));
    screenState = OPTIONS_SCREEN;
}

// Without a screen or board there is nothing to show, so the menu returns. kChanged re-cuts the
// preview with the new count, rotation and distortion (the screen's percent over 100, so 35
// becomes 0.35); kBack deletes both board and screen.
void PUZZLE::UpdateOptionsScreen() {
    if (!optionsScreen || !board) {
        screenState = MENU;
        return;
    }
    switch (optionsScreen->Update()) {
    case PUZZLE_IMG_HCANGE_SCREEN::kChanged:
        board->SetOptions(optionsScreen->GetCount(), optionsScreen->GetDistort() / 100.0f,
                          optionsScreen->GetRotAccept(), 0);
        board->DrawGrid(0xFFFFFFFFu, 1, 0);
        break;
    case PUZZLE_IMG_HCANGE_SCREEN::kPlay:
        // The board is set up again with the options already chosen on the screen: its min,
        // rotation, distortion and border.
        if (board->Min >= kFineCutFrom) {
            // The preview was drawn over the book's picture; a fine cut is made from the large one.
            const ZEL::PackSelection pack(C_NAME_PACK_IMAGE_SMAL, C_PAS_IMAGE);
            board->Init(picturePath.c_str(), board->Min, 2 * ZEL::GetGame()->middle.y - optionsScreen->GetWidth(),
                        profile->GetSettings(), board->rt, board->distort, board->typeborder);
        }
        // The play panel and track start after the state change; OnOffFAQ(1) shows the turning or
        // non-turning tip only when tips are on.
        screenState = PLAYING;
        board->state = 3;
        InitPlayPanel();
        PlayTrack(2);
        OnOffFAQ(1);
        break;
    case PUZZLE_IMG_HCANGE_SCREEN::kBack:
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

// Drawn back to front: background, the screen with the distortion as a whole percent and the piece
// count as columns times rows, the board, then the menu border.
void PUZZLE::RenderOptionsScreen() {
    background->Render(0);
    if (optionsScreen && board)
        optionsScreen->Render(static_cast<int>(board->distort * 100.0f), board->layout.size.countX * board->layout.size.countY);
    if (board) board->Render(0);
    RenderMenuBorder();
}

// The options screen stays allocated after play starts, and its strip keeps narrowing the board.
int PUZZLE::OptionsStripWidth() const { return optionsScreen ? optionsScreen->GetWidth() : 0; }

// A second call while the window is open does nothing.
void PUZZLE::SetMainOptions() {
    if (settings) return;
    ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    settings = new PUZZLE_SETTINGS("DATA/PP.png", "DATA/Button.png", chPTNS_GM_SLIDER, chPTNS_GM_CHBOX, "DATA/PP.png",
                                   "DATA/PP.png", comix, profile->GetSettings());
}

// A mode code is width times height, as SaveResolutionCode makes it: 1024 x 768 gives 786432. Code
// 0 means the desktop size in full screen; an unknown code keeps the current size and full-screen
// flag. With no pending mode only the preferences are applied again.
void PUZZLE::ApplyResolutionStep() {
    int code = 0;
    bool full = false;
    if (!settings || !settings->PendingMode(code, full)) {
        SetPrefences();
        return;
    }
    // Shown only: neither the record nor game.xml learns of it before it is confirmed.
    ZEL::ST_GAME* g = ZEL::GetGame();
    switch (code) {
    case 786432: g->ChangeResolution(1024, 768, full); break;
    case 1296000: g->ChangeResolution(1440, 900, full); break;
    case 2073600: g->ChangeResolution(1920, 1080, full); break;
    case 0: g->ChangeResolution(g->desktop.x, g->desktop.y, true); break;
    default: g->ChangeResolution(g->resX, g->resY, g->fullScreenConfig); break;
    }
    Reset(code);
}

// Toggles: a second call closes the window; opening it also rests the play panel.
void PUZZLE::LevelOptOnOff() {
    if (gameOptions) {
        delete gameOptions;
        gameOptions = nullptr;
        return;
    }
    ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    gameOptions = new PUZZLE_OPTIONS_GAME(profile->GetSettings());
    if (playPanel) playPanel->Rest();
}

// Needs an open window, since gameOptions is used unchecked. On 1 or -1 the stored preferences and
// colour are applied again, then LevelOptOnOff closes the window.
void PUZZLE::UpdateGameOptions() {
    switch (gameOptions->Update(0, 0.0f)) {
    case 8:
        if (board) board->SetColored(gameOptions->GetColor());
        break;
    case 7: ApplyCursor(gameOptions->GetCursorState()); break;
    case 5: SetVolumeMelody(gameOptions->GetMusicVolume()); break;
    case 6: SetVolume(gameOptions->GetSoundVolume()); break;
    case 1:
    case -1:
        SetPrefences();
        if (board) board->SetColored(static_cast<std::uint32_t>(profile->GetSettings()->color));
        LevelOptOnOff();
        break;
    default: break;
    }
}

// At most one help window, and only while tips are on. Kind 1 shows screen 0 when the board's
// pieces turn and 1 otherwise; any other kind shows screen 2 and turns tips off.
void PUZZLE::OnOffFAQ(int kind) {
    PUZZLE_PLAYER_PROFILE* p = profile->GetSettings();
    if (!p || !p->showTips || faq) return;
    ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    if (kind == 1) {
        faq = new FAQ_SCREEN(board && board->rt ? 0 : 1);
        return;
    }
    faq = new FAQ_SCREEN(2);
    p->showTips = false;
    // Kept at once: the pocket tip is never shown twice, even if the game ends before the
    // settings are saved again.
    SavePlayerSettings();
}

} // namespace GAME
