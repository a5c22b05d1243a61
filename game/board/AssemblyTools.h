#pragma once
// The tools that help a player assemble: sorting the loose pieces, the hint that shows two
// neighbours, the guide picture under the pieces and the floating picture in its own window.
// Each works on the board's pieces and view; what a tool keeps between frames is kept here.
#include "engine/core/Point.h"

namespace engine {
class DiscEmitter;
}

namespace jigsaw {

class Board;
class Piece;
class FloatingPictureWindow;

class AssemblyTools {
public:
    explicit AssemblyTools(Board& board) : board(board) {}
    ~AssemblyTools();
    AssemblyTools(const AssemblyTools&) = delete;
    AssemblyTools& operator=(const AssemblyTools&) = delete;

    // Spreads the loose pieces on the table over the four quarters of the part in view and sends
    // the corner pieces to the corners.
    void Sort();

    // Shows two neighbours that can join, avoiding the rows and columns of the last pair; false
    // when none are found.
    bool ShowHint();
    void ClearHint();
    bool HintOn() const { return hintOn; }
    // (row, column) of each piece of the last hinted pair.
    engine::Point HintPiece(int k) const { return hintPair[k]; }
    // Sets the last pair, which the next hint keeps away from.
    void SetLastHint(engine::Point first, engine::Point second) {
        hintPair[0] = first;
        hintPair[1] = second;
    }
    // The hinted pieces' sparkle, every `period` seconds, and the clock that times it.
    void EmitHintSparks(engine::DiscEmitter* sparks, float period) const;
    void AdvanceHintClock(float dt, float period);

    bool ToggleGuidePicture();
    bool GuidePicture() const { return guidePicture; }

    bool ToggleFloatingPicture();
    bool FloatingPicture() const { return floatingPicture; }
    FloatingPictureWindow* FloatingWindow() const { return floatingWindow; }
    // Takes the floating picture's window, made for a picture drawn at `fit` of its size.
    void SetFloatingWindow(FloatingPictureWindow* window, float fit);
    void DrawFloatingPicture();

private:
    // Brings a piece, or its group unless that is the frame, to the top of the stack.
    void BringToTop(Piece* p);
    // Moves the view so a hinted pair is in it.
    void ShowPair(const Piece* a, const Piece* b);

    Board& board;
    bool hintOn = false;
    engine::Point hintPair[2]{};  // (row, column) of each hinted piece
    float hintTimer = 0.0f;
    bool guidePicture = false;
    bool floatingPicture = false;
    FloatingPictureWindow* floatingWindow = nullptr;  // the floating picture's window
    float previewFit = 1.0f;                          // the floating picture's size to the picture's
};

}  // namespace jigsaw
