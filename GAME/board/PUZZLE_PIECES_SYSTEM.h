#pragma once
// The board: one puzzle from the chosen picture to the last join. It owns the picture, the cut
// pieces and their groups and stacking order, the table, the pocket and the join bookkeeping.
#include "GAME/board/CutGeometry.h"
#include "GAME/board/PUZZLE_PIECES.h"
#include "GAME/board/TableView.h"
#include "ST/gui/JST.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class JSPRITE;
class PUZZLE_POCKET;

namespace ZEL {
struct XmlLimits;
class ST_A;
class JFONT;
class PARTIC;
class PARTIC_CIRCLE;
} // namespace ZEL

namespace GAME {

struct PUZZLE_PLAYER_PROFILE;
struct REG;
class BoardWindow;
class FLUING_FRAME;
class PUZZLE_SCORE;

// The sounds the board plays; any of them may be missing (silent).
struct BoardSounds {
    ZEL::ST_A* pickUp = nullptr;
    ZEL::ST_A* put = nullptr;
    ZEL::ST_A* rotation = nullptr;
    ZEL::ST_A* rotationWrong = nullptr;
    ZEL::ST_A* conHigh = nullptr;
    ZEL::ST_A* conMid = nullptr;
    ZEL::ST_A* conLow = nullptr;
    ZEL::ST_A* levelWin = nullptr;
    ZEL::ST_A* toolOn = nullptr;
    ZEL::ST_A* toolOff = nullptr;
    ZEL::ST_A* toolSort = nullptr;
    ZEL::ST_A* toolHint = nullptr;
    ZEL::ST_A* usePocket = nullptr;
    ZEL::ST_A* closePocket = nullptr;
};

// What the board asks of the screens around it; each may be left empty.
struct BoardHooks {
    // The edge became one part and edge-only mode ended: the play panel releases its button.
    std::function<void()> frameComplete;
    // The notice that a loaded puzzle was saved at another screen resolution.
    std::function<BoardWindow*()> resolutionNotice;
    // The completion dialog. It takes over the result record and the small picture (null when
    // the picture could not be named safely); its answer -1 ends the puzzle.
    std::function<BoardWindow*(REG* record, JSPRITE* smallPicture)> completionDialog;
};

// The shared fonts the board writes with; not owned, either may be missing.
struct BoardFonts {
    ZEL::JFONT* score = nullptr;    // the score at the top
    ZEL::JFONT* expense = nullptr;  // the points of a join
};

// The player's settings the handling follows.
struct BoardSetup {
    bool fastCollector = false;
    bool showTips = false;
};

// "1.pzl", "12.pzl": the names the board gives its numbered saves.
bool IsNumberedSaveName(const std::string& name);

class PUZZLE_PIECES_SYSTEM : public JST::ST {
public:
    PUZZLE_PIECES_SYSTEM();
    ~PUZZLE_PIECES_SYSTEM() override;
    PUZZLE_PIECES_SYSTEM(const PUZZLE_PIECES_SYSTEM&) = delete;
    PUZZLE_PIECES_SYSTEM& operator=(const PUZZLE_PIECES_SYSTEM&) = delete;

    void Init(const char* img, int Min, int areaHeight, PUZZLE_PLAYER_PROFILE* profile, bool rt, float distort,
              int typeborder);
    void SetOptions(int Min, float distort, bool rt, int typeborder);
    void Reset(int areaHeight);
    void SetClip(int w, int h);
    void SetSmImg(const char* path) { ImgSmAdr = path ? path : ""; }
    void SetColored(std::uint32_t colour);
    int Update(int, float) override;
    int Render(int) override;
    void PostRender();
    virtual int Message(int) { return 0; }
    void Exit() {}

    // The cut.
    void DrawGrid(std::uint32_t colour, int thick, std::uint32_t texture);
    void Narezator();
    // Every piece's texture in grid order, cut from the picture's pixels along the grid layer's lines.
    std::vector<std::uint32_t> CutPieceTextures(const std::uint32_t* picturePixels);
    // Threads the piece images are made on; 0 for one per core. The images never depend on it.
    int cutThreads = 0;
    void CompleteVectorBorder();

    // Groups and snapping.
    int TestTwo(int i, int j) const;
    bool RadiusTest(int i, int j) const;
    bool GlueTest(int i, int j) const;
    void GlueTwo(int i, int j, int = 0);
    void GlueTwoRot(int moved, int other);
    void Campai(int i, int j);
    bool Banzai(int i);
    void GlueNstr(int i);
    void SetNewStrTo(int oldGroup, int newGroup);
    void PieceMove(int i, float dx, float dy);
    void MoveStr(int group, float dx, float dy);
    void MoveVstr(float dx, float dy);
    void PieceMoveRot(int g, float dx, float dy);
    void RotStr(int group, float px, float py);
    void SwapStrDown(int group, int start, bool rise);
    void SwapStrUp(int group, bool sink);
    int SwapDown(int i);
    void SwapVstr();
    int VidelStr(int i);
    void ChangeShadow(int dir, int group, bool now);
    void ChangeShadowVstr(int dir);
    void GlowNstr(int group);
    int DrawPieceShadowNstr(int i);
    bool TestFastCollector(int i);
    void DisablePieces(int i);
    void Debug();

    // Handling.
    int PlayerActivity();
    // The piece under a screen point: 1 + its place in `order`, 0 for none.
    int WhoIn(int x, int y) const;
    void SelectionStart();
    void CheckTheSelection();
    void CheckCountAllocation();
    void ResetAllocation();
    void VK(bool put);
    void VKoffNSTR(int group);
    bool SetMagnifer();
    void Routin();
    void HelpOff();
    bool SetBorder();

    // Assistance tools.
    void Sort();
    bool Help();
    bool bShowFrame();
    bool bShowLitleFrame();
    void RenderLitleFrame();
    void BorderToCenter();
    void PlacementPuzzle();

    // The saved state. Saving writes only a board that can be resumed (see CanBeSaved) and
    // reports whether the file was written; loading refuses a file that fails any check, and
    // then cuts nothing.
    bool CanBeSaved() const;
    bool SavePuzzleState(const char* folder, int resolution);
    bool LoadPuzzleState(const char* file, PUZZLE_PLAYER_PROFILE* profile, int resolution);
    // The file the last successful save wrote.
    const std::string& LastSaveFile() const { return lastSaveFile; }
    // What a save file may be: a few hundred kilobytes for the largest cut, one element a piece.
    static const ZEL::XmlLimits& SaveFileLimits();
    // The highest score and bonus a puzzle keeps; points past them are not counted, and a save
    // holding more is refused.
    static constexpr int kMaxScore = 1000000000;
    // Hints a save may hold: more than a player could ask for in years of play.
    static constexpr int kMaxHints = 1000000;
    // The state file's text. `keptFrom` (a kept puzzle's file only) names the numbered save the
    // puzzle continues; without the clock the text changes only when the table or score does.
    std::string StateText(int resolution, const std::string& keptFrom, bool withClock) const;
    // The tools a kept puzzle had on (a numbered save resumes with them off); the controller
    // switches them on again with their panel buttons.
    struct Tools {
        bool frame = false, fly = false, borderOnly = false;
    };
    Tools toolsToResume;
    // A puzzle in play that is worth keeping as it goes: cut, on the table, not yet completing.
    bool CanBeKept() const;
    // The kept puzzle's text: the state with the numbered save it continues ("-" for none).
    std::string KeptText(int resolution, bool withClock) const;

    // Join bookkeeping, effects and completion.
    // The number for the group the next join makes: one above the last, never above the pieces.
    int NewGroupNumber() const;
    int CalculateRegistr(int i, int j);
    void CheckRegistr(int a, int b, bool edge);
    void ResetRegistr();
    void LevelWin();
    void UpdateEffects();
    void RenderEffects();
    void eAdd(JST::STE* effect);
    void eCreateExpense(const char* text, int x, int y);
    void eCreateBulletPartic(int x, int y);
    void eCreateGlue(int x, int y, const char* text);
    // The saved file this puzzle came from, deleted once the puzzle is completed and its result
    // recorded; only a regular .pzl file directly inside `playerFolder` is removed.
    bool RemoveFinishedSave(const char* playerFolder);

    // Drawing helpers.
    void RenderPieces();
    void Odnoklasniki();

    // Whether the frame group is complete and locked in place.
    bool FrameLocked() const { return regBr == 1; }
    int FrameGroup() const { return grid.empty() ? 0 : grid[0]->nstr; }
    int Fragments() const { return regF; }

    // Options.
    int Min = 6;
    float distort = 0.0f;
    bool rt = false;
    int typeborder = 0;
    PUZZLE_PLAYER_PROFILE* profile = nullptr;
    std::string ImgAdr, ImgSmAdr, ImgPkAdr, saveName;

    // The table and the screen's view of it. Pieces on the table keep table coordinates; pieces
    // in the pocket keep pocket coordinates, drawn at the view's scale from the pocket's corner.
    TableView view;
    // Fine cuts are played on a table that grows with the picture, the others on the screen.
    bool bigTable = false;
    // The point the assembled picture is centred on.
    JST::iPOINT TableMiddle() const;
    // A piece's place in table coordinates, wherever it lies.
    JST::fPOINT TablePos(const PUZZLE_PIECES* p) const;
    // Moves a piece into (1) or out of (0) the pocket, keeping it where it shows on the screen.
    void SetPocketed(PUZZLE_PIECES* p, int bk);
    // The mouse in the coordinates of the pocket's pieces or of the table's.
    JST::fPOINT MouseAt(JST::iPOINT screen, bool inPocket) const;
    // How far apart, in table pixels, two sides may lie and still join: the same few screen
    // pixels at every zoom.
    int SnapTolerance() const;
    // The zoom and pan keys, wheel and drags; true while a drag pans, which the pieces then miss.
    bool UpdateView();
    // Zooms out to the whole picture, as the completion does.
    void ShowWholePicture();
    bool panning = false;

    // Geometry.
    int countX = 0, countY = 0;
    CutLayout layout;
    std::vector<JST::iPOINT> cellPoints;
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;

    // Pieces.
    std::deque<PUZZLE_PIECES*> order;
    std::vector<PUZZLE_PIECES*> grid;
    std::vector<PUZZLE_PIECES*> ring;
    std::vector<JST::STE*> effects;
    int cstr = 0;  // the group number the last join made
    int grabbed = 0;

    // Sprites and companions.
    JSPRITE* picture = nullptr;
    JSPRITE* gridLayer = nullptr;
    JSPRITE* table = nullptr;
    JSPRITE* scorePanel = nullptr;
    JSPRITE* spark = nullptr;
    JSPRITE* selectionSprite = nullptr;
    JSPRITE* magnifierSprite = nullptr;
    JSPRITE* plate = nullptr;  // the white plate under the grid preview; not owned
    PUZZLE_POCKET* pocket = nullptr;
    FLUING_FRAME* preview = nullptr;   // the floating picture's window
    float previewFit = 1.0f;           // the floating picture's size to the picture's
    PUZZLE_SCORE* score = nullptr;     // the score display
    BoardWindow* notice = nullptr;     // the resolution notice while it is open
    BoardWindow* dialog = nullptr;     // the completion dialog once the puzzle is done
    ZEL::PARTIC_CIRCLE* helpSparks = nullptr;  // published as partHelp
    ZEL::PARTIC_CIRCLE* glueSparks = nullptr;  // published as partGlue
    ZEL::PARTIC* bulletSparks = nullptr;       // published as ePartBullet
    BoardSounds sounds;
    BoardFonts fonts;
    BoardSetup setup;
    BoardHooks hooks;

    // State and timers.
    int state = 0;
    bool magnifier = false;
    bool borderOnly = false;
    bool frame = false;
    bool fly = false;
    bool scoreSaved = false;
    bool tipPending = false;
    bool selecting = false;
    JST::iPOINT selStart{0, 0}, selEnd{0, 0};
    JST::iPOINT lastMouse{0, 0};
    bool pressInPocket = false;
    bool hintOn = false;
    JST::iPOINT hintPair[2]{};  // (row, column) of each hinted piece
    float hintTimer = 0.0f;
    float grabTime = 0.0f;
    int sinkGroup = -1;
    int glowGroup = -1;
    float glowPhase = 0.0f;
    int ringStep = -1;
    float ringTimer = 0.0f, ringStepTime = 0.0f;
    int winStep = -1;
    float winTimer = 0.0f;
    int winFlashes = 12;
    bool levelWon = false;  // the completion step has run

    // Bookkeeping.
    float regT = 0.0f, regTa = 0.0f;
    int regH = 0, regCg = 0, regSc = 0, regPf = 0, regBr = 0, regF = 0;
    bool regGVN = false, regGVN2 = false;
    int regFastGlue = 0, regFinishP = 0;
    int joinSize = 0, sideA = 0, sideB = 0;


private:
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
    void PrepareCulling();
    bool InView(const PUZZLE_PIECES* p) const;
    bool culling = false;
    TableRect shown;
    void PlaceInClosedPocket(PUZZLE_PIECES* p, int cellW);
    // Moves the view so a hinted pair is in it.
    void ShowPair(const PUZZLE_PIECES* a, const PUZZLE_PIECES* b);
    int screenW = 0, screenH = 0;
    void RenderMagnifier();
    bool Pickable(const PUZZLE_PIECES* p) const;
    bool InClosedPocket(const PUZZLE_PIECES* p) const;
    int Index(const PUZZLE_PIECES* p) const;
    void MoveToIndex(int from, int to);
    void Play(ZEL::ST_A* s);
    void ClearPieces();
    PUZZLE_PIECES* GridAt(JST::iPOINT rowCol) const;
    void BringToTop(PUZZLE_PIECES* p);
    std::vector<GAMETOOLS::Pixel> pictureCopy;
    std::string lastSaveFile;
};

} // namespace GAME
