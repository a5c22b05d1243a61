#pragma once
// The mouse on the board, one frame at a time: picking up, carrying and dropping pieces, turning
// them, the rubber-band selection and the hover. It holds what the hand holds between frames; the
// pieces, the selection and the pocket stay the board's.
#include "engine/core/Point.h"

#include <optional>

namespace jigsaw {

class Board;
enum class BoardEvent;

class BoardInput {
public:
    explicit BoardInput(Board& board) : board(board) {}
    BoardInput(const BoardInput&) = delete;
    BoardInput& operator=(const BoardInput&) = delete;

    // Where the mouse is this frame and what it is over.
    struct MouseFrame {
        int x = 0, y = 0;
        bool overPocket = false, pocketOpen = false;
    };

    // One frame of the mouse, in the order a frame looks at it: the floating picture's window, the
    // right button (turns), a left press (pick up), a held left button (drag), its release (drop)
    // and, with no button down, the hover.
    BoardEvent HandleMouse();
    // The parts of HandleMouse. The floating window's is true when the window took the mouse.
    bool HandleFloatingWindow(BoardEvent& event);
    BoardEvent HandleTurn(const MouseFrame& hand);
    BoardEvent HandlePress(const MouseFrame& hand);
    BoardEvent HandleDrag(const MouseFrame& hand);
    BoardEvent HandleRelease(const MouseFrame& hand);
    void HandleHover(const MouseFrame& hand);

    // The place in the board's order of the piece in the hand, if any.
    std::optional<int> Held() const { return held; }
    // Whether a rubber band is being drawn, and its corners on the screen.
    bool Selecting() const { return selecting; }
    engine::Point BandStart() const { return selStart; }
    engine::Point BandEnd() const { return selEnd; }
    // Selects what the band covers, as it stands this frame.
    void UpdateBandSelection();
    // Forgets the band without selecting anything more.
    void StopSelecting() { selecting = false; }
    // The hand lets go of what it holds without dropping it (it went into a tray).
    void LetGo() { held.reset(); }

private:
    void BeginBandSelection();
    void DropSingleSelection();

    Board& board;
    std::optional<int> held;
    bool selecting = false;
    engine::Point selStart{0, 0}, selEnd{0, 0};
    engine::Point lastMouse{0, 0};
    bool pressInPocket = false;  // the press began over the pocket
};

}  // namespace jigsaw
