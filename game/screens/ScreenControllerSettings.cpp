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
#include "engine/core/Files.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"
#include "engine/gui/Sprite.h"

namespace jigsaw {

namespace {
// In the player's folder once the table's tip was shown: an empty file, so the player's record
// keeps its bytes.
constexpr const char* kBigTableTipSeen = "bigtable.tip";
}  // namespace

void ScreenController::OpenCutOptionsForSelection() {
    engine::Diag("cut options for the selected picture");
    GetDataDirectory();
    PlaySound(assets.sounds.buttonPress.get());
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
    delete cutOptions;
    cutOptions = nullptr;
    { cutOptions = new jigsaw::CutOptionsStrip(assets); }
    picturePath = full;
    engine::Diag("Starting " + picturePath);
    if (board) CloseBoard("Piece Sys Destroyed ");
    board = CreateBoard();
    const PlayerChoices& last = profile->Choices();
    board->Init(Resources().smallPicturesPack, picturePath.c_str(), last.shortSidePieces,
                2 * engine::CurrentApplication()->middle.y - cutOptions->StripHeight(), profile->GetSettings(),
                cutOptions->TurningAllowed(), static_cast<float>(last.distortionPercent) / 100.0f, 0);
    if (board->picture) cutOptions->SetPictureSize(board->picture->imageSize);
    cutOptions->Choose(last.shortSidePieces, last.distortionPercent);
    board->SetSmallPicture(small.c_str());
    board->state = jigsaw::BoardPhase::PictureWithGrid;
    board->DrawCutPreview(0xFFFFFFFFu, 1, 0);
    board->SetTableColor(NewPuzzleTableColor());
    screenState = Screen::CutOptions;
}

void ScreenController::RememberCutOptions() {
    if (!cutOptions) return;
    PlayerChoices& choices = profile->Choices();
    if (choices.shortSidePieces == cutOptions->ShortSidePieces() &&
        choices.distortionPercent == cutOptions->DistortionPercent())
        return;
    choices.shortSidePieces = cutOptions->ShortSidePieces();
    choices.distortionPercent = cutOptions->DistortionPercent();
    if (!profile->SaveChoices()) engine::Diag("the cut options could not be remembered");
}

void ScreenController::UpdateOptionsScreen() {
    if (!cutOptions || !board) {
        screenState = Screen::Menu;
        return;
    }
    switch (cutOptions->Update()) {
        case jigsaw::CutOptionsStrip::kChanged:
            board->SetOptions(cutOptions->ShortSidePieces(), cutOptions->DistortionPercent() / 100.0f,
                              cutOptions->TurningAllowed(), 0);
            board->DrawCutPreview(0xFFFFFFFFu, 1, 0);
            break;
        case jigsaw::CutOptionsStrip::kPlay:
            RememberCutOptions();
            if (board->shortSidePieces >= kFineCutFrom) {
                // The preview was drawn over the book's picture; a fine cut is made from the large one.
                board->Init(Resources().smallPicturesPack, picturePath.c_str(), board->shortSidePieces,
                            2 * engine::CurrentApplication()->middle.y - cutOptions->StripHeight(),
                            profile->GetSettings(), board->turningAllowed, board->distortion, board->edgeStyle);
            }
            screenState = Screen::Playing;
            board->state = jigsaw::BoardPhase::CutDue;
            InitPlayPanel();
            PlayTrack(2);
            ShowHelpTip(HelpTip::kMove);
            break;
        case jigsaw::CutOptionsStrip::kBack:
            RememberCutOptions();
            delete board;
            board = nullptr;
            delete cutOptions;
            cutOptions = nullptr;
            screenState = Screen::Menu;
            break;
        default: break;
    }
}

void ScreenController::RenderOptionsScreen() {
    background->Render();
    if (cutOptions && board)
        cutOptions->Render(static_cast<int>(board->distortion * 100.0f),
                           board->layout.size.countX * board->layout.size.countY);
    if (board) board->Render();
    RenderMenuBorder();
}

// The options screen stays allocated after play starts, and its strip keeps narrowing the board.
int ScreenController::OptionsStripHeight() const { return cutOptions ? cutOptions->StripHeight() : 0; }

void ScreenController::OpenSettingsWindow() {
    if (windows.Find(WindowKind::Settings)) return;
    windows.Push(
        WindowKind::Settings,
        std::make_unique<MenuSettingsWindow>("DATA/PP.png", "DATA/Button.png", Resources().slider, Resources().checkBox,
                                             "DATA/PP.png", "DATA/PP.png", assets, profile->GetSettings()),
        [this](engine::SceneObject& w, int answer) { return OnSettingsAnswer(static_cast<SettingsSlot&>(w), answer); });
}

void ScreenController::ApplyResolutionStep(const SettingsSlot& window) {
    int code = 0;
    bool full = false;
    if (!window.PendingMode(code, full)) {
        ApplyPlayerPreferences();
        return;
    }
    // Shown only: neither the record nor game.xml learns of it before it is confirmed.
    engine::Application* g = engine::CurrentApplication();
    switch (code) {
        case 786432: g->SelectResolution(1024, 768, full); break;
        case 1296000: g->SelectResolution(1440, 900, full); break;
        case 2073600: g->SelectResolution(1920, 1080, full); break;
        case 0: g->FollowWindow(full); break;
        default: g->SelectResolution(g->resX, g->resY, g->fullScreenConfig); break;
    }
    Reset(code);
}

void ScreenController::ToggleInGameOptions() {
    if (windows.Find(WindowKind::InGameOptions)) {
        windows.Close(WindowKind::InGameOptions);
        return;
    }
    if (board && board->table) colorBeforeOptions = static_cast<std::uint32_t>(board->table->GetColor());
    windows.Push(WindowKind::InGameOptions, std::make_unique<InGameSettingsWindow>(assets, profile->GetSettings()),
                 [this](engine::SceneObject& w, int answer) {
                     return OnGameOptionsAnswer(static_cast<SettingsSlot&>(w), answer);
                 });
    if (playPanel) playPanel->Rest();
}

// The in-game options have the input of the puzzle in play, not of the other screens.
WindowTurn ScreenController::OnGameOptionsAnswer(SettingsSlot& window, int answer) {
    if (screenState != Screen::Playing) return WindowTurn::Pass;
    switch (answer) {
        case SettingsSlot::kTableColorChosen:
            if (board) board->SetTableColor(static_cast<InGameSettingsWindow&>(window).GetColor());
            break;
        case SettingsSlot::kCursor: ApplyCursor(window.GetCursorState()); break;
        case SettingsSlot::kMusic: SetMusicVolume(window.GetMusicVolume()); break;
        case SettingsSlot::kSound: SetVolume(window.GetSoundVolume()); break;
        case SettingsSlot::kOk:
        case SettingsSlot::kCancel: {
            ApplyPlayerPreferences();
            // Only a swatch picked and confirmed becomes the player's colour; else the table keeps its own.
            const bool picked = answer == SettingsSlot::kOk && static_cast<InGameSettingsWindow&>(window).ColorPicked();
            if (picked && !profile->Choices().tableColorChosen) {
                profile->Choices().tableColorChosen = true;
                if (!profile->SaveChoices()) engine::Diag("the table colour choice could not be remembered");
            }
            if (board)
                board->SetTableColor(picked ? static_cast<std::uint32_t>(profile->GetSettings()->color)
                                            : colorBeforeOptions);
            ToggleInGameOptions();
            break;
        }
        default: break;
    }
    return WindowTurn::Hold;
}

void ScreenController::ShowHelpTip(HelpTip::Kind kind) {
    PlayerRecord* p = profile->GetSettings();
    if (!p || !p->showTips || windows.Find(WindowKind::HelpTip)) return;
    auto onAnswer = [this](engine::SceneObject& w, int answer) {
        return OnHelpTipAnswer(static_cast<const HelpTip&>(w), answer);
    };
    if (kind != HelpTip::kPocket && BigTableTipDue()) {
        // Once per player, in place of the mouse tip: the first puzzle of many pieces shows how to
        // move round its table.
        windows.Push(WindowKind::HelpTip, std::make_unique<HelpTip>(assets, HelpTip::kBigTable), onAnswer);
        if (!engine::WriteFileAtomic(profile->GetPlayerDir() + kBigTableTipSeen, ""))
            engine::Diag("the table's tip could not be remembered");
        return;
    }
    if (kind != HelpTip::kPocket) {
        // The mouse tip tells of turning only where pieces turn.
        windows.Push(
            WindowKind::HelpTip,
            std::make_unique<HelpTip>(assets, board && board->turningAllowed ? HelpTip::kTurnAndMove : HelpTip::kMove),
            onAnswer);
        return;
    }
    windows.Push(WindowKind::HelpTip, std::make_unique<HelpTip>(assets, HelpTip::kPocket), onAnswer);
    p->showTips = false;
    // Kept at once: the pocket tip is never shown twice, even if the game ends before the
    // settings are saved again.
    SavePlayerSettings();
}

bool ScreenController::BigTableTipDue() const {
    if (!board || !board->picture) return false;
    const engine::Point size = board->picture->imageSize;
    const CutSize cut = ComputeCutSize(size.x, size.y, board->shortSidePieces, board->distortion);
    return cut.countX * cut.countY >= HelpTip::kBigTableFrom &&
           !engine::FileExists(profile->GetPlayerDir() + kBigTableTipSeen);
}

}  // namespace jigsaw
