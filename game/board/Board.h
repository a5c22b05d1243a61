#pragma once
// The board: one puzzle from the chosen picture to the last join. It owns the picture, the cut
// pieces and their groups and stacking order, the table, the pocket and the join bookkeeping.
#include "game/board/AssemblyTools.h"
#include "game/board/BoardInput.h"
#include "game/board/BoardSaveFile.h"
#include "game/board/CutGeometry.h"
#include "game/board/JoinStats.h"
#include "game/board/PieceStack.h"
#include "game/board/Snapping.h"
#include "game/board/Trays.h"
#include "game/board/Piece.h"
#include "game/board/TableView.h"
#include "game/board/SortMenu.h"
#include "game/board/TrayPanels.h"
#include "engine/gui/Effect.h"
#include "engine/gui/SceneObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class PackReader;
class Sprite;
}
namespace jigsaw {
class Pocket;
}

namespace engine {
struct XmlLimits;
class Random;
class Sound;
class BitmapFont;
class ParticleEmitter;
class DiscEmitter;
}  // namespace engine

namespace jigsaw {

struct PlayerRecord;
struct PuzzleResult;
class BoardWindow;
class FloatingPictureWindow;
class ScoreCounter;

// The sounds the board plays; any of them may be missing (silent).
struct BoardSounds {
    engine::Sound* pickUp = nullptr;
    engine::Sound* put = nullptr;
    engine::Sound* rotation = nullptr;
    engine::Sound* rotationWrong = nullptr;
    engine::Sound* conHigh = nullptr;
    engine::Sound* conMid = nullptr;
    engine::Sound* conLow = nullptr;
    engine::Sound* levelWin = nullptr;
    engine::Sound* toolOn = nullptr;
    engine::Sound* toolOff = nullptr;
    engine::Sound* toolSort = nullptr;
    engine::Sound* toolHint = nullptr;
    engine::Sound* usePocket = nullptr;
    engine::Sound* closePocket = nullptr;
};

// What the board asks of the screens around it; each may be left empty.
struct BoardHooks {
    // The edge became one part and edge-only mode ended: the play panel releases its button.
    std::function<void()> frameComplete;
    // The notice that a loaded puzzle was saved at another screen resolution.
    std::function<BoardWindow*()> resolutionNotice;
    // The completion dialog. It takes over the result record and the small picture (null when
    // the picture could not be named safely); its answer -1 ends the puzzle.
    std::function<BoardWindow*(PuzzleResult* record, engine::Sprite* smallPicture)> completionDialog;
};

// The shared fonts the board writes with; not owned, either may be missing.
struct BoardFonts {
    engine::BitmapFont* score = nullptr;     // the score at the top
    engine::BitmapFont* expense = nullptr;   // the points of a join
    engine::BitmapFont* text = nullptr;      // the trays' titles
    engine::BitmapFont* progress = nullptr;  // the pieces placed, under a big table's score
};

// The player's settings the handling follows.
struct BoardSetup {
    bool fastCollector = false;
    bool showTips = false;
};

// "1.pzl", "12.pzl": the names the board gives its numbered saves.
bool IsNumberedSaveName(const std::string& name);

// How far a board has come: nothing yet, its picture shown, the cut lines over it, the cut due on
// the next update, in play.
enum class BoardPhase { Idle, Picture, PictureWithGrid, CutDue, Playing };

// Where one of the completion's glow runs stands: the run round the finished edge, or the flashes
// over the whole picture after the last join. Not begun, lighting one piece after another, over.
enum class GlowRun { NotStarted, Running, Over };

// What one frame of the board tells the screen controller.
enum class BoardEvent {
    None = 0,
    OneFragmentLeft = 1,           // every piece is in one group: the tool panel stops
    Completed = 54,                // the puzzle is finished: record it, once
    Left = -8,                     // the completion dialog or the resolution notice let the player go
    HintEnded = 1004,              // the hint is over: its button comes up
    FloatingPictureClosed = 1005,  // the floating picture's window was closed: its button comes up
    MagnifierOff = 1007,           // the magnifier was put away: its button comes up
    PocketTipDue = 126,            // the pocket was used for the first time: its help tip is due
};

class Board : public engine::SceneObject {
public:
    // The table's own pictures and sparks come from `effects`; a board made without it reads plain
    // files of the working folder (the tests' boards).
    explicit Board(engine::PackReader& effects);
    Board();
    ~Board() override;
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // The picture `img` of the pack `pack` (null or empty: a plain file; a player's own picture is
    // always one).
    void Init(const char* pack, const char* img, int shortSidePieces, int areaHeight, PlayerRecord* profile,
              bool turningAllowed, float distortion, int edgeStyle);
    void SetOptions(int shortSidePieces, float distortion, bool turningAllowed, int edgeStyle);
    void Reset(int areaHeight);
    void SetPlayArea(int w, int h);
    void SetSmallPicture(const char* path) { smallPicturePath = path ? path : ""; }
    void SetTableColor(std::uint32_t colour);
    // The picture's mean brightness, 0 black .. 1 white (0.5 when it cannot be read).
    float PictureBrightness() const;
    // One frame: time, input, animations; says what the controller has to know.
    BoardEvent Advance();
    int Update() override { return static_cast<int>(Advance()); }
    // One step of the board's sparks. The game takes it every frame a board is in play, before
    // anything else, also while the board itself waits for a dialog or a panel.
    void UpdateSparks();
    int Render() override;
    void PostRender();

    // The cut.
    void DrawCutPreview(std::uint32_t colour, int thick, std::uint32_t texture);
    void Cut();
    // Every piece's texture in grid order, cut from the picture's pixels along the grid layer's lines.
    std::vector<std::uint32_t> CutPieceTextures(const std::uint32_t* picturePixels, bool* tiles = nullptr);
    // Threads the piece images are made on; 0 for one per core. The images never depend on it.
    int cutThreads = 0;
    // The cut's pieces made and sent on their flight to the table.
    void LayPieces(const std::vector<std::uint32_t>& textures);
    void BuildEdgeRing();

    // Groups and snapping. The join test lives in Snap(); JoinPieces is the join it asks for.
    Snapping& Snap() { return snap; }
    void AlignToNeighbour(int moved, int other);
    void JoinPieces(int i, int j);
    void RenumberGroup(int oldGroup, int newGroup);
    void MovePieceOrGroup(int i, float dx, float dy);
    void MoveGroup(int group, float dx, float dy);
    void MoveSelection(float dx, float dy);
    void MoveGridPiece(int g, float dx, float dy);
    void TurnGroup(int group, float px, float py);
    void BringGroupToTop(int group, int start, bool rise);
    void SendGroupToBottom(int group, bool sink);
    int SinkLoosePiece(int i);
    void BringSelectionToTop();
    int SelectGroupAt(int i);
    void LiftGroup(int dir, int group, bool now);
    void LiftSelection(int dir);
    void HighlightGroup(int group);
    int DrawGroupRun(int i);
    bool SnapHomeIfClose(int i);
    void FixInPlace(int i);
    void AlignGroupMembers();

    // Handling. The mouse is Input()'s; the selection and the pocket's pieces are the board's.
    BoardInput& Input() { return input; }
    const BoardInput& Input() const { return input; }
    // The piece under a screen point: 1 + its place in `order`, 0 for none.
    int PieceAt(int x, int y) const;
    void ClearSelection();
    void MoveSelectionToPocket(bool put);
    void TakeGroupOutOfPocket(int group);
    bool ToggleMagnifier();
    void AdvanceAnimations();
    void ClearHint() { tools.ClearHint(); }
    bool ToggleEdgeOnly();

    // Assistance tools, kept by Assembly(); the panel's calls are passed on.
    AssemblyTools& Assembly() { return tools; }
    const AssemblyTools& Assembly() const { return tools; }
    void Sort() { tools.Sort(); }
    bool ShowHint() { return tools.ShowHint(); }
    bool ToggleGuidePicture() { return tools.ToggleGuidePicture(); }
    bool ToggleFloatingPicture() { return tools.ToggleFloatingPicture(); }
    void PlaceEdgeGroupHome();
    void SendGroupsToBottom();

    // The saved state, kept by SaveFile(). Saving writes only a board that can be resumed (see
    // CanBeSaved) and reports whether the file was written; loading refuses a file that fails any
    // check, and then cuts nothing.
    BoardSaveFile& SaveFile() { return saveFile; }
    const BoardSaveFile& SaveFile() const { return saveFile; }
    bool CanBeSaved() const;
    bool SavePuzzleState(const char* folder, int resolution) { return saveFile.Save(folder, resolution); }
    bool LoadPuzzleState(const char* file, PlayerRecord* profile, int resolution) {
        return saveFile.Load(file, profile, resolution);
    }
    static const engine::XmlLimits& SaveFileLimits() { return BoardSaveFile::Limits(); }
    using Tools = BoardSaveFile::Tools;
    const Tools& ToolsToResume() const { return saveFile.ToolsToResume(); }
    // A puzzle in play that is worth keeping as it goes: cut, on the table, not yet completing.
    bool CanBeKept() const;
    std::string KeptText(int resolution, bool withClock) const { return saveFile.KeptText(resolution, withClock); }

    // Join bookkeeping, effects and completion.
    // The number for the group the next join makes: one above the last, never above the pieces.
    int NewGroupNumber() const;
    int ScoreJoin(int i, int j);
    void Complete();
    void UpdateEffects();
    void RenderEffects();
    void AddEffect(engine::Effect* effect);
    void ShowPointsPopup(const char* text, int x, int y);
    void LaunchScoreSpark(int x, int y);
    void ShowJoinEffect(int x, int y, const char* text);
    bool RemoveFinishedSave(const char* playerFolder) { return saveFile.RemoveFinished(playerFolder); }

    // Drawing helpers.
    // The pieces on the table; `cull`: only those in view (a kept picture needs them all, so that
    // a pan finds what it uncovers).
    void RenderPieces(bool cull);
    void DrawPocketAndLiftedPieces();

    // Whether the frame group is complete and locked in place.
    bool EdgeGroupPlaced() const { return stats.edgeJoinsLeft == 1; }
    int EdgeGroup() const { return grid.empty() ? 0 : grid[0]->groupNumber; }
    int FragmentsLeft() const { return stats.fragmentsLeft; }

    // Options.
    int shortSidePieces = 6;
    float distortion = 0.0f;
    bool turningAllowed = false;
    int edgeStyle = 0;
    PlayerRecord* profile = nullptr;
    std::string picturePath, smallPicturePath, picturePack;

    // The table and the screen's view of it. Pieces on the table keep table coordinates; pieces
    // in the pocket keep pocket coordinates, drawn at the view's scale from the pocket's corner.
    TableView view;
    // Fine cuts are played on a table that grows with the picture, the others on the screen.
    bool bigTable = false;
    // The screen the table was laid for at the cut, which it keeps however the window changes
    // later (0 x 0 before the cut). A save names it, so the table is the same wherever it resumes.
    engine::Point TableLaidFor() const { return laidFor; }
    // The point the assembled picture is centred on.
    engine::Point TableMiddle() const;
    // A big table in play whose cloth, opaque, covers the whole screen: nothing drawn under the
    // board shows, and left undrawn, the table's kept picture stands for the whole scene.
    bool TableCoversScreen() const;
    // A piece's place in table coordinates, wherever it lies.
    engine::PointF TablePos(const Piece* p) const;
    // Moves a piece into (1) or out of (0) the pocket, keeping it where it shows on the screen.
    void SetPocketed(Piece* p, int bk);
    // The mouse in the coordinates of the pocket's pieces or of the table's.
    engine::PointF MouseAt(engine::Point screen, bool inPocket) const;
    // How far apart, in table pixels, two sides may lie and still join: the same few screen
    // pixels at every zoom.
    int SnapTolerance() const;
    // The zoom and pan keys, wheel and drags; true while a drag pans, which the pieces then miss.
    bool UpdateView();
    // Zooms out to the whole picture, as the completion does.
    void ShowWholePicture();
    bool panning = false;
    // Where the hand took hold of the table and the view's shift then: a pan keeps that table
    // point under the hand.
    engine::Point panFrom;
    engine::PointF panFromShift;
    // When the view last zoomed (the clock's milliseconds): until the zoom rests the table's kept
    // picture is shown scaled, then drawn sharp at the new scale.
    std::optional<std::uint32_t> lastZoom;
    bool ZoomSettling() const;

    // The big table (BoardBigTable.cpp). The picture's outline at its assembled size, centred on
    // TableMiddle(): where the guide picture lies, the pieces go home and the completion runs.
    TableRect BuildOutline() const;
    // The scale at which a piece is about kCloseUpPiece screen pixels, within the view's range.
    static constexpr float kCloseUpPiece = 64.0f;
    float CloseUpScale() const;
    // From the whole table (or any wider view) to the close-up around a screen point; from the
    // close-up back to the whole table.
    void ToggleCloseUp(engine::PointF screenPoint);
    // The part of the screen the play panel covers, which a new big table's pieces keep clear of;
    // empty while there is no panel.
    TableRect panelArea;
    // Pieces joined to at least one neighbour: what the progress on the score plate counts.
    int PlacedPieces() const;
    // "N of M pieces placed", in the current language.
    std::string ProgressText() const;

    // Geometry.
    int countX = 0, countY = 0;
    CutLayout layout;
    std::vector<engine::Point> cellPoints;
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;

    // Pieces.
    PieceStack order;
    PieceStack& Stack() { return order; }
    const PieceStack& Stack() const { return order; }
    std::vector<Piece*> grid;
    std::vector<Piece*> ring;
    std::vector<engine::Effect*> effects;
    int lastGroupNumber = 0;  // the group number the last join made

    // Sprites and companions.
    engine::Sprite* picture = nullptr;
    engine::Sprite* gridLayer = nullptr;
    engine::Sprite* table = nullptr;
    engine::Sprite* scorePanel = nullptr;
    engine::Sprite* spark = nullptr;
    engine::Sprite* selectionSprite = nullptr;
    engine::Sprite* magnifierSprite = nullptr;
    engine::Sprite* plate = nullptr;  // the white plate under the grid preview; not owned
    jigsaw::Pocket* pocket = nullptr;
    ScoreCounter* score = nullptr;                    // the score display
    BoardWindow* resolutionNotice = nullptr;          // the resolution notice while it is open
    BoardWindow* completionDialog = nullptr;          // the completion dialog once the puzzle is done
    engine::DiscEmitter* helpSparks = nullptr;        // the hint's sparkle
    engine::DiscEmitter* glueSparks = nullptr;        // the glitter of a join
    engine::ParticleEmitter* bulletSparks = nullptr;  // the trail of a spark flying to the score
    BoardSounds sounds;
    BoardFonts fonts;
    BoardSetup setup;
    BoardHooks hooks;

    // State and timers.
    BoardPhase state = BoardPhase::Idle;
    bool magnifier = false;
    bool edgeOnly = false;
    bool scoreSaved = false;
    bool tipPending = false;
    float grabTime = 0.0f;
    int sinkGroup = -1;
    int glowGroup = -1;
    float glowPhase = 0.0f;
    GlowRun ringRun = GlowRun::NotStarted;
    int ringPiece = 0;  // the place in `ring` of the piece glowing while the edge run runs
    float ringTimer = 0.0f, ringStepTime = 0.0f;
    GlowRun winRun = GlowRun::NotStarted;
    int winPiece = 0;  // the place in `grid` of the piece flashing while the completion runs
    float winTimer = 0.0f;
    int winFlashes = 12;
    bool levelWon = false;  // the completion step has run

    // Bookkeeping.
    JoinStats stats;
    JoinStats& Stats() { return stats; }
    const JoinStats& Stats() const { return stats; }

    // The player's trays; a new puzzle starts with none.
    Trays& PieceTrays() { return trays; }
    const Trays& PieceTrays() const { return trays; }
    // The trays on the screen.
    TrayPanels& Panels() { return panels; }
    const TrayPanels& Panels() const { return panels; }
    // The sort button's menu.
    SortMenu& SortChoices() { return sortMenu; }

    // Moving pieces between the trays and the table (BoardTrays.cpp). A piece in a tray is off
    // the table: not drawn, picked, joined or sorted there. A group goes in whole and keeps its
    // number, so it comes out joined.
    // A piece's number in the cut, as the trays and the save name it.
    int CutNumber(const Piece* p) const { return p->row * countX + p->col; }
    // The piece with its group, or the selection it is in with theirs, into the tray; false when
    // nothing could go (the placed frame stays on the table).
    bool PutInTray(int tray, Piece* p);
    // The piece's group out of its tray onto the table, on top, the piece itself at `at` (table
    // coordinates).
    void TakeOutOfTray(Piece* p, engine::PointF at);
    // Pieces the trays let go of (by cut number), back on the table where they lay before.
    void BackOnTable(const std::vector<int>& pieces);
    // The held piece, else the selection, else the piece under the mouse, into the tray used
    // last (a new one when there is none); false when nothing went.
    bool SendToLastTray();
    // A new tray with the default name ("Tray 3"); its index, -1 when there are too many.
    int MakeTray();
    void RemoveTray(int tray);
    // After a load: the pieces know again which of them are in trays.
    void MatchTrayFlags();

    // The sort menu's tray commands (BoardSorting.cpp), each undone as one by BackFromTrays. They
    // take the loose pieces on the table and say how many went (or, by colour, how many trays
    // were made).
    int EdgesToTray();
    // Pieces the player may have lost: off the part of the table in view, or under a group.
    int LostToTray();
    // Into `trayCount` (2 to 8) trays of their colour families.
    int SortByColour(int trayCount);
    // The trays the last command made go, their pieces back where they lay; how many came back.
    int BackFromTrays();
    // Each piece's average colour in the picture, by cut number; taken at the cut.
    std::vector<Rgb> pieceColours;
    // The average colour of each cell of a countX x countY grid over the picture, row by row.
    static std::vector<Rgb> CellColours(const raster::Pixel* pixels, engine::Point size, int countX, int countY);

private:
    Trays trays;
    TrayPanels panels{*this};
    SortMenu sortMenu{*this};
    // The mouse and the send key over the trays, before the table sees them; true when the frame's
    // mouse was the trays'.
    bool HandleTrays();
    // Before the view and the pocket: a tray's name being typed has the keys, a tray being moved or
    // sized and the open sort menu have the mouse (true), and the wheel over a tray scrolls or zooms
    // the tray, which the table then does not see.
    bool TraysFirst();
    // The held piece, with its group, let go on a tray's item that holds a picture neighbour of it:
    // into the tray and joined there as the table would join them. False when nothing joined.
    bool JoinInTray(int tray, int item, Piece* p);
    // A new tray of the given pieces, remembered as the last command's; how many went.
    int FillNewTray(const char* name, const std::vector<int>& pieces);
    void AfterTrayCommand();
    void FitPicture(int areaHeight);
    // Sizes the table for the cut just made and shows the whole of it.
    void LayTable();
    // Scene transforms for drawing the table and the pocket's pieces.
    void DrawOnTable() const;
    void DrawInPocket() const;
    void DrawOnScreen() const;
    // The table's size and the pieces' bounds on it, a margin inside its edges.
    void SetTableSize(float w, float h);
    // The part of the table this frame draws, worked out once per frame; whole, nothing is culled.
    void PrepareCulling(bool cull);
    bool InView(const Piece* p) const;
    bool culling = false;
    TableRect shown;
    // Whether the table's picture is opaque, asked once.
    mutable int tableOpaque = -1;
    // Where a new big table's piece lands: around the build outline, never under the panel, the
    // score plate or the pocket of the whole view.
    std::vector<TableRect> ScatterKeepClear(int cellW, int cellH) const;
    engine::Point ScatterSpot(engine::Random& rng, const std::vector<TableRect>& keepClear, int cellW, int cellH) const;
    void DrawBuildOutline() const;
    void DrawHintRings() const;
    void DrawProgress() const;
    // A middle press let go near where it began: the close-up's click, apart from the pan.
    void FollowMiddleClick(engine::Point mouse);
    engine::Point middlePressAt;
    bool middleStill = false;
    void PlaceInClosedPocket(Piece* p, int cellW);
    int screenW = 0, screenH = 0;
    engine::Point laidFor{0, 0};
    void RenderMagnifier();
    bool Pickable(const Piece* p) const;
    bool InClosedPocket(const Piece* p) const;
    void Play(engine::Sound* s);
    void ClearPieces();
    Piece* GridAt(engine::Point rowCol) const;
    std::vector<jigsaw::raster::Pixel> pictureCopy;
    // The save file takes pieces away again when it refuses a loaded state.
    friend class BoardSaveFile;
    BoardSaveFile saveFile{*this};
    // The mouse reaches the board's pickable pieces, its sounds and its pocket.
    friend class BoardInput;
    BoardInput input{*this};
    friend class AssemblyTools;
    AssemblyTools tools{*this};
    // The join test, over `order`, asking the board through snapTable; declared after `order`.
    class SnapTable;
    std::unique_ptr<SnapTable> snapTable;
    Snapping snap;
};

}  // namespace jigsaw
