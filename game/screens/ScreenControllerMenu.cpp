// One frame of the controller: the window stack has the input first, its top window before the
// others; when none holds it, the main menu (or the puzzle, or the options screen) does. Then the
// drawing.
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/LogLines.h"
#include "game/data/PlayerStore.h"
#include "game/data/PictureList.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/menu/OwnPicturesShelf.h"
#include "game/screens/menu/Book.h"
#include "game/screens/play/HelpTip.h"
#include "game/screens/play/ToolPanel.h"
#include "game/screens/players/PlayerPanel.h"
#include "engine/core/Diag.h"
#include "engine/core/TestHooks.h"
#include "engine/core/Application.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/PlainButton.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/ParticleEmitter.h"

#include <cstdlib>

namespace jigsaw {

namespace {

engine::Input& Input() { return *engine::CurrentApplication()->GetInput(); }
bool Pressed(int vk) { return Input().Key(vk) == 1; }

// How long the cursor rests before its trail stops showing new sparks: a screen where nothing
// moves is then the same frame over and over, which costs nothing to show.
constexpr float kTrailRest = 0.5f;

}  // namespace

int ScreenController::Update() {
    if (board) board->UpdateSparks();
    engine::Input& in = Input();
    // Once per press of the pair: a failed save keeps the game, and must not be retried (and
    // reported) every frame the keys stay down. The frame goes on; the loop ends after it.
    if (in.Key(engine::key::CONTROL) && in.Key('Q') && (in.Key(engine::key::CONTROL) == 1 || in.Key('Q') == 1))
        SaveAndQuit();
    TickKeeping();
    const int mx = in.GetMouseX(), my = in.GetMouseY();
    if (in.LeftButton() == 1) clickBurst->EmitAt(30, mx, my);
    if (mx != trailMouse.x || my != trailMouse.y) {
        trailMouse = {mx, my};
        trailRest = 0.0f;
    } else {
        trailRest += engine::CurrentApplication()->GetDt();
    }
    cursorTrail->quiet = trailRest > kTrailRest;
    cursorTrail->SetPos(static_cast<float>(mx + 16), static_cast<float>(my + 24));
    cursorTrail->Update();
    clickBurst->Update();
    // A message on show has the input over everything else until its OK.
    if (messages.Update()) return 0;
    // A click while the magnifier is on only switches it off.
    if ((in.LeftButton() == 1 || in.RightButton() == 1) && board && board->magnifier) {
        MagnifierOffByClick();
        return 0;
    }

    if (!firstFrameDone) {
        OnFirstFrame();
        return 0;
    }
    if (windows.Update()) return 0;
    if (screenState == Screen::Playing) {
        UpdatePlay();
    } else if (screenState == Screen::CutOptions) {
        UpdateOptionsScreen();
    } else {
        UpdateMenu();
    }
    return 0;
}

void ScreenController::UpdateMenu() {
    // For measuring a table headless: JIGSAW_TABLE_TEST_START_PIECES=N starts the selected picture, cut into
    // about N pieces, on the menu's first frame; with JIGSAW_TABLE_TEST_START_PICTURE=PATH, that picture
    // instead, imported as the player's own.
    if (!startHookAsked) {
        startHookAsked = true;
        const char* pieces = engine::TestHookValue("JIGSAW_TABLE_TEST_START_PIECES", "ZEL_START_PIECES");
        const char* own = engine::TestHookValue("JIGSAW_TABLE_TEST_START_PICTURE", nullptr);
        if (pieces && own && *own) {
            StartOwnPictureForTest(own, std::atoi(pieces));
            return;
        }
        Gallery* g = CurrentGroup();
        if (PictureTile* f = pieces && g ? g->Selected() : nullptr) {
            f->minPieces = f->ShortSidePiecesFor(std::atoi(pieces));
            engine::Diag(log_lines::kStartPieces + std::to_string(f->PiecesFor(f->minPieces)) + " pieces");
            StartSelected();
            return;
        }
    }
    if (!keptOffered) {
        OfferKeptPuzzle();
        if (windows.Find(WindowKind::ResumeQuestion)) return;
    }
    TickOwnPictures();
    if (screenState != Screen::Menu) return;
    if (upPanel->Update() == 1) ChangePlayer();
    playButton->Update();
    if (scoreButton->Update() && scoreButton->active) {
        PlaySound(assets.sounds.buttonPress.get());
        ToggleScores();
    }
    if (cutButton->active) cutButton->Update();
    if (topButton->Update()) {
        PlaySound(assets.sounds.buttonPress.get());
        ToggleLeaderboard();
    }
    if (trophyButton->Update()) {
        PlaySound(assets.sounds.buttonPress.get());
        ToggleTrophies();
    }
    if (optionsButton->Update() == 1) {
        PlaySound(assets.sounds.buttonPress.get());
        OpenSettingsWindow();
    }
    exitButton->Update();
    if (Pressed(engine::key::ESCAPE)) AskToLeave();
    if (Pressed(engine::key::RETURN)) StartSelected();
    book->Update();
    UpdateSavesTab();
    if (Gallery* g = CurrentGroup())
        if (g->Update() == Gallery::kStart) StartSelected();
    if (page == kOwnTab && ownShelf && ownShelf->Update() == Gallery::kStart) StartSelected();
}

int ScreenController::Render() {
    if (screenState != Screen::Playing) return 0;
    // Under a big table that covers the screen they would not show, and the table's kept picture
    // can then stand for the whole scene instead of being laid over it.
    if (!board || !board->TableCoversScreen()) {
        background->Render();
        RenderMenuBorder();
    }
    if (board) board->Render();
    if (playPanel) playPanel->Render();
    return 0;
}

void ScreenController::PostRender() {
    if (screenState == Screen::Playing) {
        PostRenderPlay();
    } else if (screenState == Screen::CutOptions) {
        RenderOptionsScreen();
    } else {
        PostRenderMenu();
    }
    RenderKeepingFailure();
    messages.Render();
    cursorTrail->Render();
    clickBurst->Render();
}

void ScreenController::PostRenderPlay() {
    // The panel's and the board's own windows (the completion dialog, the floating picture) are
    // drawn over the questions; only a help tip is over them.
    windows.Render(WindowKind::InGameOptions, WindowKind::QuitQuestion);
    if (playPanel) playPanel->PostRender();
    if (board) board->PostRender();
    windows.Render(WindowKind::HelpTip, WindowKind::Settings);
}

void ScreenController::PostRenderMenu() {
    background->Render();
    engine::Renderer* gfx = engine::Renderer::Current();
    gfx->SetAnisotropic(true);
    leftCorner->Render();
    rightCorner->Render();
    gfx->SetAnisotropic(false);
    RenderMenuBorder();
    menuPanel->Render();
    upPanel->Render();
    changePlayer->Render();
    if (engine::BitmapFont* font = assets.fonts.text.get(); font && Texts().playerSelectionHeader) {
        font->SetColor(Tuning().mainTextColor);
        font->align = engine::Anchor::LeftCentre;
        font->Draw(static_cast<int>(changePlayer->pos.x) - 43, static_cast<int>(changePlayer->pos.y) + 16,
                   Texts().playerSelectionHeader);
    }
    profileScreen->DrawGreeting(width / 2, static_cast<int>(0.4f * upPanel->PictureHeight() + 5));
    book->Render();
    if (Gallery* g = CurrentGroup()) g->Render();
    if (page == kOwnTab && ownShelf) ownShelf->Render();
    RenderSavesTab();
    book->DrawTabTitles();
    if (page == kOwnTab && ownShelf) ownShelf->RenderReason();
    engine::ActionButton* const bar[] = {optionsButton, scoreButton,  cutButton, exitButton,
                                         playButton,    trophyButton, topButton};
    for (engine::ActionButton* b : bar) b->Render();
    for (engine::ActionButton* b : bar) b->RenderTip();
    windows.Render();
}

void ScreenController::SelectTab(int n) {
    PlaySound(assets.sounds.buttonPress.get());
    book->SelectTab(n);
    cutButton->Activate(true);
    if (n == kSavesTab && !hasSaves) return;
    if (n != kSavesTab && n != kOwnTab && (n < 1 || n > categoryCount)) return;
    page = n;
    // The folder is listed each time the shelf is opened: pictures put there since appear.
    if (n == kOwnTab && ownShelf) ownShelf->Refresh();
    if (n == kSavesTab) cutButton->Activate(false);  // saved puzzles cannot be cut anew
}

}  // namespace jigsaw
