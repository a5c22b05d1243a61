#pragma once
// The screen controller: after loading it runs the game. It owns the main menu (the table, the
// book and the button bar), the board while a puzzle is open and the stack of windows over them,
// and routes each frame's input to exactly one of them.
//
// The class is split by what it routes:
//   ScreenController.cpp             construction, the texts, the picture list, volumes
//   ScreenControllerLayout.cpp       layout for the screen size, the player's preferences, scores
//   ScreenControllerMenu.cpp         one frame: the window stack, then the menu; drawing
//   ScreenControllerWindows.cpp      the windows opened and their answers, leaving the game
//   ScreenControllerPlay.cpp         starting a puzzle, the playing frame, the board's events
//   ScreenControllerSettings.cpp     the cut options, the settings, in-game options, help tips
//   ScreenControllerPlayers.cpp      a change of player, leaderboard, scores and trophies windows
//   ScreenControllerSaves.cpp        the saves tab, resuming a save, recording a finished puzzle
//   ScreenControllerKeeping.cpp      the kept puzzle: written as it goes, offered at start
//   ScreenControllerOwnPictures.cpp  the player's own pictures: import and start
#include "game/screens/WindowStack.h"
#include "game/screens/play/HelpTip.h"
#include "game/screens/widgets/MessageWindows.h"
#include "game/board/KeptPuzzle.h"
#include "game/screens/SharedAssets.h"
#include "engine/gui/SceneObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}
namespace engine {
class PlainButton;
}
namespace engine {
class ActionButton;
}
namespace jigsaw {
class SavesPanel;
}
namespace jigsaw {
class ToolPanel;
}
namespace engine {
class ParticleEmitter;
}
namespace jigsaw {
class CutOptionsStrip;
}

namespace jigsaw {

class Gallery;
class OwnPicturesShelf;
class PlayerPanel;
class Book;
class PlayerStore;
class Board;
enum class BoardEvent;
enum class Tool;
class SettingsSlot;
class HelpTip;

// The board's windows: the resolution notice of a loaded save and the completion dialog, written
// in `fonts` (which outlive the board).
void InstallBoardWindows(Board& board, const SharedAssets& assets);

// A table text (shown as it stands) that the player must not miss, queued for the game's message
// window; before the controller exists, the system's message box.
void ShowMessage(const char* text);

// The number of picture categories, set by LoadPictureList.
extern int categoryCount;

class ScreenController : public engine::SceneObject {
public:
    // The screen on show: the book, the cut options of a picture, or the table.
    enum class Screen { Menu, CutOptions, Playing };

    // On the loading thread, under the loading lock, over the shared assets it draws with.
    explicit ScreenController(const SharedAssets& assets);
    ~ScreenController() override;
    ScreenController(const ScreenController&) = delete;
    ScreenController& operator=(const ScreenController&) = delete;

    // One frame; returns 0. The first after loading is OnFirstFrame's.
    int Update() override;
    // The board layer (while playing); returns 0.
    int Render() override;
    // Everything over the board.
    void PostRender();

    void SelectTab(int n);
    void StartSelected();
    void OpenCutOptionsForSelection();
    void LoadPictureList();
    void AskToLeave();
    void SaveAndQuit();
    void SetVolume(float v);
    void SetMusicVolume(float v);
    void RenderMenuBorder();

    // Layout, preferences and records.
    void Reset(int resolutionCode);
    // The window changed size or went in or out of full screen: everything is laid out for the
    // new screen, and the player's full-screen setting follows.
    void FitScreen();
    void LoadSaves();
    void ReloadSaves();
    void ApplyPlayerPreferences();
    void CloseSettings();
    // After a change of language: the texts the controller keeps copies of (the bar's tips).
    void RefreshTexts();
    void OpenSettingsWindow();
    void ToggleInGameOptions();
    void ToggleLeaderboard();
    void ToggleScores();
    void ToggleTrophies();
    // Opens a window of the bottom bar (scores, leaderboard or trophies): it has all the input
    // until it answers, then it closes.
    void OpenRanking(WindowKind kind, std::unique_ptr<engine::SceneObject> window);
    void ShowHelpTip(HelpTip::Kind kind);
    // Whether the board just started is the player's first of HelpTip::kBigTableFrom pieces or more.
    bool BigTableTipDue() const;
    bool RefreshScores();
    // Board event 54: the finished puzzle goes into the player's progress file, once per board.
    void RecordFinishedPuzzle();
    // The screen as saves record it and loading compares it: the pixel count of the screen in
    // use, whatever player setting chose it.
    int SaveResolutionCode() const;
    std::string GetDataDirectory();

    // Play: the panel for a new puzzle.
    void InitPlayPanel();
    // Releases a tool's panel button when the board ended the tool itself; nothing without a panel.
    // The tool's button shown released (the board switched the tool off).
    void ReleaseToolButton(Tool tool);

    // The gallery of the current category tab; null on the saves tab or without categories.
    Gallery* CurrentGroup() const;

    Screen screenState = Screen::Menu;
    int height = 0, width = 0;
    int page = 1;
    bool hasSaves = false;
    std::vector<Gallery*> groups;
    std::string picturePath;
    std::string dataDir;
    int resolution = 480000;
    Board* board = nullptr;
    engine::Sprite* menuPanel = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* border = nullptr;
    engine::Sprite* changePlayer = nullptr;
    engine::Sprite* leftCorner = nullptr;
    engine::Sprite* rightCorner = nullptr;
    engine::PlainButton* upPanel = nullptr;
    engine::ActionButton* optionsButton = nullptr;
    engine::ActionButton* scoreButton = nullptr;
    engine::ActionButton* playButton = nullptr;
    engine::ActionButton* cutButton = nullptr;
    engine::ActionButton* exitButton = nullptr;
    engine::ActionButton* trophyButton = nullptr;
    engine::ActionButton* topButton = nullptr;
    engine::ParticleEmitter* cursorTrail = nullptr;
    engine::Point trailMouse{0, 0};  // where the mouse was last frame, and how long it has rested there
    float trailRest = 0.0f;
    engine::ParticleEmitter* clickBurst = nullptr;
    PlayerStore* profile = nullptr;
    PlayerPanel* profileScreen = nullptr;  // the store's selection window and greeting
    Gallery* group = nullptr;              // not owned: the gallery a puzzle was last started from
    Book* book = nullptr;
    OwnPicturesShelf* ownShelf = nullptr;  // the book's tab of the player's own pictures
    // Every window open over the menu or the puzzle, the settings and the questions alike; the
    // player store's selection is in it while open (the panel owns that window).
    WindowStack windows;
    jigsaw::SavesPanel* savePanel = nullptr;  // the saved-puzzles tab's tiles
    jigsaw::CutOptionsStrip* cutOptions = nullptr;
    // The table's colour when the in-game options opened: Cancel puts it back.
    std::uint32_t colorBeforeOptions = 0;
    jigsaw::ToolPanel* playPanel = nullptr;
    // The puzzle in play, kept as it goes (ScreenControllerKeeping.cpp).
    KeptPuzzle keeper;
    Board* keptBoard = nullptr;  // the kept puzzle, loaded, waiting for the resume question's answer
    bool keptOffered = false;    // asked (or nothing to ask) for the current player
    const SharedAssets& Assets() const { return assets; }
    // Messages to the player: over everything, updated first and drawn last.
    MessageWindows messages;

    // Keeps the puzzle in play at once: the window lost focus or is closing, or Ctrl+Q.
    void KeepPuzzleNow();
    // The window closes: the puzzle is kept and the write finished before the process ends.
    void KeepBeforeClosing();

private:
    const SharedAssets& assets;

    // The first frame after loading, on the main thread: the player's preferences applied, which
    // may change the video mode, so it cannot be done while loading.
    void OnFirstFrame();
    // The windows' answers, each frame a window has the input (WindowStack::Handler).
    WindowTurn OnSettingsAnswer(SettingsSlot& window, int answer);
    WindowTurn OnQuitAnswer(int answer);
    WindowTurn OnGameOptionsAnswer(SettingsSlot& window, int answer);
    WindowTurn OnHelpTipAnswer(const HelpTip& tip, int answer);
    WindowTurn OnPlayerSelection(int answer);
    // The player store's selection opened over the menu.
    void OpenPlayerSelection();
    // One frame of the screen under the windows.
    void UpdateMenu();
    void UpdatePlay();
    void UpdateOptionsScreen();
    void RenderOptionsScreen();
    // The settings window answered -15: show the mode it waits to have confirmed, or, when none
    // waits, apply (and save) the player's record.
    void ApplyResolutionStep(const SettingsSlot& window);
    void PostRenderMenu();
    void PostRenderPlay();
    // The player's cursor choice: the game's own cursor, or the system's.
    void ApplyCursor(bool own);
    // The saves of the current player as the saved-puzzles panel lists them.
    int FillSaves();
    // The saved-puzzles tab's frame and drawing in the menu.
    void UpdateSavesTab();
    void RenderSavesTab();
    // StartSelected on the saves tab: the selected save back on the table.
    void ResumeSave();
    // The strip of the options screen that narrows the board's area while it exists.
    int OptionsStripHeight() const;
    // The quit question answered yes while playing.
    void LeavePuzzle();
    // Ctrl+Q while a board is open: false when the board could not be written and stays.
    bool SaveBoardForLater();
    // The player's settings record written; the first failure of the run is told to the player.
    void SavePlayerSettings();
    // The players (ScreenControllerPlayers.cpp): the top panel's click.
    void ChangePlayer();
    // A left or right press while the magnifier is on only switches it off.
    void MagnifierOffByClick();
    // A new puzzle of a picture (`full` is cut, `small` shows it in tiles and windows), and the
    // options screen over its preview.
    void StartPicture(const std::string& full, const std::string& small, int minPieces, bool rotation);
    void OpenOptionsScreen(const std::string& full, const std::string& small);
    // The table of a new puzzle on the board just made: the player's own colour once they picked
    // one, else the palette's colour that stands apart from the picture.
    std::uint32_t NewPuzzleTableColor() const;
    // The cut options the player last chose, remembered for the next options screen.
    void RememberCutOptions();
    // Own pictures: the selected tile copied into the game's folder, then started or shown on the
    // options screen; each menu frame, the copy that finished and the file that waits (dropped on
    // the window or named on the command line, it opens the options screen).
    void StartOwnPicture(bool options);
    void ImportOwnPicture(const std::string& path, bool options, int minPieces);
    // The test hook's start: the picture at `path` imported and played cut into about `pieces`.
    void StartOwnPictureForTest(const std::string& path, int pieces);
    void TickOwnPictures();
    struct OwnImport;
    std::shared_ptr<OwnImport> ownImport;  // the copy being made, null when none
    // Play: a new board for a picture, the board's answers, the panel's buttons, leaving.
    void NewBoard();
    // A board whose table, score panel and sparks come from the effects pack, set up with the
    // shared sounds and the player's settings; the caller owns it.
    Board* CreateBoard();
    void SetUpBoard(Board* b);
    void CloseBoard(const char* logLine);
    WindowTurn OnSaveAnswer(int answer);
    void OnBoardEvent(BoardEvent event);
    void OnTool(Tool tool);
    // Music track 2 while a puzzle is on the table, track 1 otherwise.
    void PlayTrack(int track);
    // Keeping (ScreenControllerKeeping.cpp): each frame of play; the player left or completed the puzzle;
    // the current player's kept puzzle offered once the menu has the input; its question's frame
    // (ends the frame); the line that tells the player keeping fails.
    void TickKeeping();
    void ForgetKeptPuzzle();
    void OfferKeptPuzzle();
    WindowTurn OnResumeAnswer(int answer);
    void RenderKeepingFailure();
    std::uint32_t keepFailureShownAt = 0;
    bool keepFailureShowing = false;

    bool firstFrameDone = false;
    bool startHookAsked = false;  // JIGSAW_TABLE_TEST_START_PIECES, looked at once
};

}  // namespace jigsaw
