// One frame of the controller: exactly one of the open windows takes the input, in a fixed
// precedence; without any, the main menu (or the puzzle) does. Then the drawing.
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/data/Config.h"
#include "GAME/data/PROFILE.h"
#include "GAME/data/PictureList.h"
#include "GAME/screens/PUZZLE.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/menu/FRAME.h"
#include "GAME/screens/menu/FRAME_CHOISE_GROUP.h"
#include "GAME/screens/menu/OWN_SHELF.h"
#include "GAME/screens/menu/PUZZLE_BOOK.h"
#include "GAME/screens/play/FAQ_SCREEN.h"
#include "GAME/screens/play/PLAY_PANEL.h"
#include "GAME/screens/play/PUZZLE_QUESTS.h"
#include "GAME/screens/players/PROFILE_SCREEN.h"
#include "GAME/screens/settings/PUZZLE_OPTIONS_GAME.h"
#include "GAME/screens/settings/PUZZLE_SETTINGS.h"
#include "GAME/screens/settings/SETTINGS_SLOT.h"
#include "ST/core/Diag.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/BUTTONACT.h"
#include "ST/gui/JBUTTON.h"
#include "ST/gui/JFONT.h"
#include "ST/gui/PARTIC.h"

#include <cstdlib>

namespace GAME {

namespace {

ZEL::ST_INPUT& Input() { return *ZEL::GetGame()->GetInput(); }
bool Pressed(int vk) { return Input().Key(vk) == 1; }

// How long the cursor rests before its trail stops showing new sparks: a screen where nothing
// moves is then the same frame over and over, which costs nothing to show.
constexpr float kTrailRest = 0.5f;

} // namespace

int PUZZLE::Update(int, float) {
    ZEL::ST_INPUT& in = Input();
    // Once per press of the pair: a failed save keeps the game, and must not be retried (and
    // reported) every frame the keys stay down. The frame goes on; the loop ends after it.
    if (in.Key(ZEL::VK::CONTROL) && in.Key('Q') && (in.Key(ZEL::VK::CONTROL) == 1 || in.Key('Q') == 1)) GoodCloseGame();
    TickKeeping();
    const int mx = in.GetMouseX(), my = in.GetMouseY();
    if (in.Lkm() == 1) {
        clickBurst->ShootAt(30, mx, my);
        // A click while the magnifier is on only switches it off.
        if (board && board->magnifier) {
            MagnifierOffByClick();
            return 0;
        }
    }
    if (in.Rkm() == 1 && board && board->magnifier) {
        MagnifierOffByClick();
        return 0;
    }
    if (mx != trailMouse.x || my != trailMouse.y) {
        trailMouse = {mx, my};
        trailRest = 0.0f;
    } else {
        trailRest += ZEL::GetGame()->GetDt();
    }
    cursorTrail->quiet = trailRest > kTrailRest;
    cursorTrail->SetPos(static_cast<float>(mx + 16), static_cast<float>(my + 24));
    cursorTrail->Update(0, 0.0f);
    clickBurst->Update(0, 0.0f);

    if (settings) {
        UpdateSettings();
        return 0;
    }
    if (UpdatePlayerSelection()) return 0;
    if (keptQuest) {
        UpdateKeptQuestion();
        return 0;
    }
    if (faq) {
        if (faq->Update(0, 0.0f) != 0) {
            if (board) board->tipPending = true;  // from now on the board may ask for the pocket help
            delete faq;
            faq = nullptr;
            return 0;
        }
        if (faq->shown) return 0;  // until it shows, the puzzle goes on under it
    }
    if (quitQuest && UpdateQuitQuestion()) return 0;

    if (liders) {
        if (liders->Update(0, 0.0f) == -1) OnOffLiders();
    } else if (scores) {
        if (scores->Update(0, 0.0f) == -1) OnOffScores();
    } else if (trophies) {
        if (trophies->Update(0, 0.0f) == -1) OnOffTrofeis();
    } else if (screenState == PLAYING && gameOptions && !saveQuest) {
        UpdateGameOptions();
    } else if (screenState == PLAYING) {
        UpdatePlay();
    } else if (screenState == OPTIONS_SCREEN) {
        UpdateOptionsScreen();
    } else {
        UpdateMenu();
    }
    return 0;
}

// True when the frame ends with the settings window.
bool PUZZLE::UpdateSettings() {
    const int r = settings->Update(0, 0.0f);
    switch (r) {
    case 7: ApplyCursor(settings->GetCursorState()); break;
    case 1:
    case -1:
        SetPrefences();
        SettingsOff();
        RefreshTexts();  // Cancel may have put the language back
        break;
    case PUZZLE_SETTINGS::kLanguage: RefreshTexts(); break;
    case 5: SetVolumeMelody(settings->GetMusicVolume()); break;
    case 6: SetVolume(settings->GetSoundVolume()); break;
    case -15:
        ApplyResolutionStep();
        settings->Update(15, 0.0f);
        break;
    default: break;
    }
    return true;
}

// True when the frame ends with the question; false when the game loop was ended and the frame
// goes on.
bool PUZZLE::UpdateQuitQuestion() {
    const int r = quitQuest->Update(0, 0.0f);
    if (r == 0) return true;
    delete quitQuest;
    quitQuest = nullptr;
    if (r == -1) return true;
    SavePlayerSettings();
    if (screenState == PLAYING) {
        LeavePuzzle();
        return true;
    }
    ZEL::GetGame()->Off();
    return false;
}

void PUZZLE::UpdateMenu() {
    // For measuring a table headless: ZEL_START_PIECES=N starts the selected picture, cut into
    // about N pieces, on the menu's first frame.
    if (!startHookAsked) {
        startHookAsked = true;
        const char* pieces = std::getenv("ZEL_START_PIECES");
        FRAME_CHOISE_GROUP* g = CurrentGroup();
        if (FRAME* f = pieces && g ? g->Selected() : nullptr) {
            f->minPieces = f->GetMinFromCount(std::atoi(pieces));
            ZEL::Diag("ZEL_START_PIECES: " + std::to_string(f->GetCountFromMin(f->minPieces)) + " pieces");
            StartNow();
            return;
        }
    }
    if (!keptOffered) {
        OfferKeptPuzzle();
        if (keptQuest) return;
    }
    TickOwnPictures();
    if (screenState != MENU) return;
    if (upPanel->Update(0, 0.0f) == 1) ChangePlayer();
    playButton->Update(0, 0.0f);
    if (scoreButton->Update(0, 0.0f) && scoreButton->active) {
        PlaySound(eButton);
        OnOffScores();
    }
    if (cutButton->active) cutButton->Update(0, 0.0f);
    if (topButton->Update(0, 0.0f)) {
        PlaySound(eButton);
        OnOffLiders();
    }
    if (trophyButton->Update(0, 0.0f)) {
        PlaySound(eButton);
        OnOffTrofeis();
    }
    if (optionsButton->Update(0, 0.0f) == 1) {
        PlaySound(eButton);
        SetMainOptions();
    }
    exitButton->Update(0, 0.0f);
    if (Pressed(ZEL::VK::ESCAPE)) OnPuzzleExit();
    if (Pressed(ZEL::VK::RETURN)) StartNow();
    book->Update();
    UpdateSavesTab();
    if (FRAME_CHOISE_GROUP* g = CurrentGroup())
        if (g->Update() == FRAME_CHOISE_GROUP::kStart) StartNow();
    if (page == kOwnTab && ownShelf && ownShelf->Update() == FRAME_CHOISE_GROUP::kStart) StartNow();
}

int PUZZLE::Render(int) {
    if (screenState != PLAYING) return 0;
    background->Render(0);
    RenderMenuBorder();
    if (board) board->Render(0);
    if (playPanel) playPanel->Render(0);
    return 0;
}

void PUZZLE::PostRender() {
    if (screenState == PLAYING) {
        PostRenderPlay();
    } else if (screenState == OPTIONS_SCREEN) {
        RenderOptionsScreen();
    } else {
        PostRenderMenu();
    }
    RenderKeepingFailure();
    cursorTrail->Render(0);
    clickBurst->Render(0);
}

void PUZZLE::PostRenderPlay() {
    if (gameOptions) gameOptions->Render(0);
    if (saveQuest) saveQuest->Render(0);
    if (quitQuest) quitQuest->Render(0);
    if (playPanel) playPanel->PostRender();
    if (board) board->PostRender();
    if (faq) faq->Render(0);
}

void PUZZLE::PostRenderMenu() {
    background->Render(0);
    ZEL::ZELGFX* gfx = ZEL::ZELGFX::Current();
    gfx->SetAnisotropic(true);
    leftCorner->Render(0);
    rightCorner->Render(0);
    gfx->SetAnisotropic(false);
    RenderMenuBorder();
    menuPanel->Render(0);
    upPanel->Render(0);
    changePlayer->Render(0);
    if (comix && chTEXT_CHANGE_PLAYER) {
        comix->SetColor(C_FONT_MAIN_COLOR);
        comix->align = 7;
        comix->Rende(static_cast<int>(changePlayer->pos.x) - 43, static_cast<int>(changePlayer->pos.y) + 16,
                     chTEXT_CHANGE_PLAYER);
    }
    profileScreen->RenderName(width / 2, static_cast<int>(0.4f * upPanel->GetMyTexHeight(1) + 5));
    book->Render();
    if (FRAME_CHOISE_GROUP* g = CurrentGroup()) g->Render();
    if (page == kOwnTab && ownShelf) ownShelf->Render();
    RenderSavesTab();
    book->RenderActiveButtons();
    BUTTONACT* const bar[] = {optionsButton, scoreButton, cutButton, exitButton, playButton, trophyButton, topButton};
    for (BUTTONACT* b : bar) b->Render(0);
    for (BUTTONACT* b : bar) b->RenderTip();
    profileScreen->Render();
    if (settings) settings->Render(0);
    if (liders) liders->Render(0);
    if (scores) scores->Render(0);
    if (trophies) trophies->Render(0);
    if (quitQuest) quitQuest->Render(0);
    if (keptQuest) keptQuest->Render(0);
}

void PUZZLE::ActivateButton(int n) {
    PlaySound(eButton);
    book->DropButton(n);
    cutButton->Activate(true);
    if (n == kSavesTab && !hasSaves) return;
    if (n != kSavesTab && n != kOwnTab && (n < 1 || n > PUZZLE_PACK_COUNT)) return;
    page = n;
    // The folder is listed each time the shelf is opened: pictures put there since appear.
    if (n == kOwnTab && ownShelf) ownShelf->Refresh();
    if (n == kSavesTab) cutButton->Activate(false);  // saved puzzles cannot be cut anew
}

} // namespace GAME
