/*
 * Turns each frame's mouse state into board actions and reports a BoardEvent to the caller.
 * HandleMouse gives the floating picture window the first claim, then dispatches by button state
 * to turn, press, drag, release or hover. State carried across frames: held, the place in
 * board.order of the piece in hand; selecting with selStart and selEnd for a band; lastMouse for
 * drag deltas; and pressInPocket, whether the press or last hover was over the pocket. A press
 * sets held and lastMouse for the drag and release after it, and since pressing and joining
 * reorder board.order, indexes are looked up again after each reordering.
 */
#include "game/board/BoardInput.h"

#include "game/board/Board.h"
#include "game/board/BoardEnv.h"
#include "game/board/FloatingPictureWindow.h"
#include "game/board/Pocket.h"
#include "engine/gui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace jigsaw {

namespace {
// The piece under a screen point, as its place in the board's order.
std::optional<int> PieceUnder(const Board& board, int x, int y) {
    // PieceAt counts from 1 with 0 for none; this gives the 0-based place or nothing.
    const int who = board.PieceAt(x, y);
    if (who == 0) return std::nullopt;
    return who - 1;
}
}  // namespace

// Drops any held piece and clears the selection, then anchors a zero-size band at the mouse.
void BoardInput::BeginBandSelection() {
    if (board.selectionSprite) {
        board.selectionSprite->SetPos(0, 0);
        board.selectionSprite->SetSizePix(0, 0);
    }
    board.ClearSelection();
    const engine::Input& in = env::Input();
    held.reset();
    selecting = true;
    selStart = selEnd = engine::Point(in.GetMouseX(), in.GetMouseY());
    if (board.selectionSprite) board.selectionSprite->SetPos(selStart.x, selStart.y);
}

void BoardInput::UpdateBandSelection() {
    const int frameGroup = board.EdgeGroup();
    // The band is drawn on the screen; each piece is tested in its own coordinates.
    const engine::PointF tableA = board.MouseAt(selStart, false), tableB = board.MouseAt(selEnd, false);
    const engine::PointF pocketA = board.MouseAt(selStart, true), pocketB = board.MouseAt(selEnd, true);
    // A piece counts when inside the band, on the same side of the pocket as the press, and not
    // the placed frame, in a closed pocket, fixed or in the tray; anything else is deselected. One
    // eligible member selects its group's whole run, even members outside the band or ones passed
    // and deselected before, and the loop resumes past that run.
    for (int i = 0; i < static_cast<int>(board.order.size());) {
        Piece* p = board.order[i];
        const engine::PointF a = p->inPocket != 0 ? pocketA : tableA, b = p->inPocket != 0 ? pocketB : tableB;
        const bool eligible =
            p->InsideRect(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y)) &&
            !(board.EdgeGroupPlaced() && p->groupNumber != 0 && p->groupNumber == frameGroup) &&
            !board.InClosedPocket(p) && !p->fixed && !p->inTray && ((p->inPocket != 0) == pressInPocket);
        if (!eligible) {
            p->selected = false;
            ++i;
        } else if (p->groupNumber != 0) {
            i = board.SelectGroupAt(i);
        } else {
            p->selected = true;
            ++i;
        }
    }
}

// Counts units in the selection: each loose piece, the first group once, and every piece of any
// other group. A selection of a single loose piece or a single group is dropped, so a band keeps
// only what holds two or more.
void BoardInput::DropSingleSelection() {
    int count = 0, firstGroup = 0;
    for (const Piece* p : board.grid) {
        if (!p->selected) continue;
        if (p->groupNumber == 0) ++count;
        else if (firstGroup == 0) {
            firstGroup = p->groupNumber;
            ++count;
        } else if (p->groupNumber != firstGroup) {
            ++count;
        }
    }
    if (count <= 1) board.ClearSelection();
}

// Button values as read here: 1 pressed this frame, 2 or more held, -1 released, 0 up. The right
// button turns unless a band is being drawn; hover highlighting is skipped while the magnifier is
// on.
BoardEvent BoardInput::HandleMouse() {
    engine::Input& in = env::Input();
    MouseFrame hand;
    hand.x = in.GetMouseX();
    hand.y = in.GetMouseY();
    hand.overPocket = board.pocket && board.pocket->MouseInPocket();
    hand.pocketOpen = board.pocket && board.pocket->open;

    // The floating picture first: a click or drag on it goes nowhere else.
    if (!hand.overPocket && board.tools.FloatingPicture() && board.tools.FloatingWindow() && !held && !selecting) {
        BoardEvent event = BoardEvent::None;
        if (HandleFloatingWindow(event)) return event;
    }
    if (in.RightButton() == 1 && !selecting) return HandleTurn(hand);
    if (in.LeftButton() == 1) return HandlePress(hand);
    if (in.LeftButton() >= 2) return HandleDrag(hand);
    if (in.LeftButton() == -1) return HandleRelease(hand);
    if (in.LeftButton() == 0 && !board.magnifier) HandleHover(hand);
    return BoardEvent::None;
}

// Window answers: 1 to 3 set its size, 4 drags it by the mouse offset, 5 closes the floating
// picture; any nonzero answer takes the mouse for this frame.
bool BoardInput::HandleFloatingWindow(BoardEvent& event) {
    engine::Input& in = env::Input();
    FloatingPictureWindow* window = board.tools.FloatingWindow();
    const int answer = window->Update();
    if (answer >= 1 && answer <= 3) {
        window->SetSize(answer);
    } else if (answer == 4) {
        int dx = 0, dy = 0;
        in.GetMouseOffset(&dx, &dy);
        window->Move(dx, dy);
    } else if (answer == 5) {
        board.ToggleFloatingPicture();
        event = BoardEvent::FloatingPictureClosed;
        return true;
    }
    return answer != 0;
}

// A right click while the magnifier is on only switches it off. Without a piece in hand the piece
// under the mouse is turned and let go again afterwards; a held piece stays held.
BoardEvent BoardInput::HandleTurn(const MouseFrame& hand) {
    const int mx = hand.x, my = hand.y;
    if (board.magnifier) {
        board.magnifier = false;
        held.reset();
        return BoardEvent::MagnifierOff;
    }
    if (!board.turningAllowed) {
        board.Play(board.sounds.rotationWrong);
        return BoardEvent::None;
    }
    bool once = false;
    if (!held) {
        held = PieceUnder(board, mx, my);
        once = true;
        if (!held) {
            if (board.tools.HintOn()) {
                board.ClearHint();
                return BoardEvent::HintEnded;
            }
            return BoardEvent::None;
        }
    }
    Piece* p = board.order[*held];
    auto release = [&] {
        if (once) held.reset();
    };
    if (board.InClosedPocket(p)) {
        board.Play(board.sounds.rotationWrong);
        release();
        return BoardEvent::None;
    }
    // Each selected piece turns about the mouse point in its own coordinates, pocket or table,
    // skipping those already turning.
    if (p->selected) {
        board.Play(board.sounds.rotation);
        for (Piece* q : board.order) {
            if (!q->selected || q->Turning()) continue;
            const engine::PointF at = board.MouseAt({mx, my}, q->inPocket != 0);
            q->StartQuarterTurn(at.x, at.y);
        }
    } else if (p->groupNumber != 0) {
        if (board.EdgeGroupPlaced() && p->groupNumber == board.EdgeGroup()) {
            board.Play(board.sounds.rotationWrong);
            release();
            return BoardEvent::None;
        }
        board.Play(board.sounds.rotation);
        const engine::PointF at = board.MouseAt({mx, my}, p->inPocket != 0);
        board.TurnGroup(p->groupNumber, at.x, at.y);
    } else {
        // A loose table piece cannot be turned when the press, or the last hover, was over the
        // pocket.
        if (p->inPocket == 0 && pressInPocket) {
            board.Play(board.sounds.rotationWrong);
            release();
            return BoardEvent::None;
        }
        if (!p->Turning()) {
            board.Play(board.sounds.rotation);
            const engine::PointF at = board.MouseAt({mx, my}, p->inPocket != 0);
            p->StartQuarterTurn(at.x, at.y);
        }
    }
    release();
    // Turning the hinted piece keeps the hint; any other turn ends it.
    if (p->hinted) return BoardEvent::None;
    board.ClearHint();
    return BoardEvent::HintEnded;
}

// A press while the magnifier is on only closes it. pressInPocket and lastMouse are kept for the
// drag and release that follow.
BoardEvent BoardInput::HandlePress(const MouseFrame& hand) {
    const int mx = hand.x, my = hand.y;
    const bool overPocket = hand.overPocket, pocketOpen = hand.pocketOpen;
    selecting = false;
    if (board.magnifier) {
        board.magnifier = false;
        return BoardEvent::MagnifierOff;
    }
    pressInPocket = overPocket;
    lastMouse = engine::Point(mx, my);
    held = PieceUnder(board, mx, my);
    if (!held) {
        // Empty space starts a band, except over a closed pocket.
        if (!(overPocket && !pocketOpen)) BeginBandSelection();
        return BoardEvent::None;
    }
    if (board.setup.showTips && board.tipPending) {
        held.reset();  // the press brings the pocket tip; it picks nothing up
        return BoardEvent::PocketTipDue;
    }
    Piece* p = board.order[*held];
    BoardEvent event = BoardEvent::None;
    if (board.InClosedPocket(p) || p->fixed) {
        // Not to be picked up: the press draws a selection instead.
        held.reset();
        BeginBandSelection();
        return BoardEvent::None;
    } else if (p->selected) {
        if (p->inPocket == 0 && pressInPocket) {
            held.reset();
            BeginBandSelection();
            return BoardEvent::None;
        }
        // The whole selection rises; with the pocket open its loose pieces go into it.
        board.BringSelectionToTop();
        board.Play(board.sounds.pickUp);
        if (pocketOpen) board.MoveSelectionToPocket(true);
    } else if (p->groupNumber != 0) {
        // The placed frame, and a table group pressed from over the pocket, cannot be taken; the
        // press draws a band instead.
        if ((board.EdgeGroupPlaced() && p->groupNumber == board.EdgeGroup()) || (p->inPocket == 0 && pressInPocket)) {
            held.reset();
            BeginBandSelection();
            return BoardEvent::None;
        }
        board.HighlightGroup(p->groupNumber);
        board.BringGroupToTop(p->groupNumber, 0, true);
        board.Play(board.sounds.pickUp);
        held = 0;  // now on top
    } else {
        if (p->inPocket == 0 && pressInPocket) {
            held.reset();
            BeginBandSelection();
            return BoardEvent::None;
        }
        // The loose piece moves to the top place, lifts and, with the pocket open, goes into it;
        // picking any piece but the hinted one ends the hint.
        board.order.Move(*held, 0);
        p->liftDir = 1;
        p->highlight = true;
        if (pocketOpen) board.SetPocketed(p, 1);
        board.Play(board.sounds.pickUp);
        held = 0;  // now on top
        if (board.tools.HintOn() && !p->hinted) {
            board.ClearHint();
            event = BoardEvent::HintEnded;
        }
        if (!p->selected) board.ClearSelection();
    }
    if (event != BoardEvent::None) return event;
    // Raising reorders `order`, so the piece in hand is found again under the mouse; the held = 0
    // set above stands only when the hint-ended return comes first.
    held = PieceUnder(board, mx, my);
    return BoardEvent::None;
}

BoardEvent BoardInput::HandleDrag(const MouseFrame& hand) {
    const int mx = hand.x, my = hand.y;
    if (held && *held < static_cast<int>(board.order.size())) {
        Piece* p = board.order[*held];
        // The hand moves in screen pixels; the pieces in the table's, which the zoom scales.
        const float s = board.view.Scale();
        // Mouse pixels are divided by the zoom: at scale 2 a 10-pixel move is 5 table units.
        // lastMouse is updated every drag frame so each delta counts once.
        board.MovePieceOrGroup(*held, float(mx - lastMouse.x) / s, float(my - lastMouse.y) / s);
        if (p->groupNumber != 0) board.HighlightGroup(p->groupNumber);
        else p->highlight = true;
        lastMouse = engine::Point(mx, my);
    } else if (selecting) {
        selEnd = engine::Point(mx, my);
        if (board.selectionSprite) {
            // The band sprite spans from the smaller corner with absolute size, whichever way the
            // band is drawn.
            board.selectionSprite->SetPos(std::min(selStart.x, selEnd.x), std::min(selStart.y, selEnd.y));
            board.selectionSprite->SetSizePix(std::abs(selEnd.x - selStart.x), std::abs(selEnd.y - selStart.y));
        }
    }
    return BoardEvent::None;
}

BoardEvent BoardInput::HandleRelease(const MouseFrame& hand) {
    const bool overPocket = hand.overPocket, pocketOpen = hand.pocketOpen;
    // Ending a band hides it and drops a selection of a single piece or group.
    if (selecting) {
        if (board.selectionSprite) {
            board.selectionSprite->SetPos(0, 0);
            board.selectionSprite->SetSizePix(0, 0);
        }
        selStart = selEnd = engine::Point(0, 0);
        selecting = false;
        DropSingleSelection();
        return BoardEvent::None;
    }
    if (held && *held < static_cast<int>(board.order.size())) {
        Piece* p = board.order[*held];
        board.Play(board.sounds.put);
        selStart = selEnd = engine::Point(0, 0);
        selecting = false;
        bool placed = false;
        // The fast collector tries to snap the piece home first, except over the pocket; placed is
        // used only for a loose piece below.
        if (board.setup.fastCollector && !overPocket) placed = board.SnapHomeIfClose(*held);
        if (p->selected) {
            board.LiftSelection(-1);
            // Dropping the selection over the pocket pockets its loose pieces, anywhere else takes
            // them out.
            if (overPocket) {
                board.MoveSelectionToPocket(true);
                board.ClearHint();
                board.ClearSelection();
                held.reset();
                return BoardEvent::HintEnded;
            }
            board.MoveSelectionToPocket(false);
        } else if (p->groupNumber != 0) {
            if (board.EdgeGroupPlaced() && p->groupNumber == board.EdgeGroup()) {
                held.reset();
                return BoardEvent::None;
            }
            // A dropped group is raised, set to sink and, through sinkGroup, sent to the bottom
            // once it lands; its index is asked afresh because raising moved it.
            board.sinkGroup = p->groupNumber;
            board.BringGroupToTop(p->groupNumber, 0, true);
            board.LiftGroup(-1, p->groupNumber, false);
            board.Snap().JoinGroupNeighbours(board.order.IndexOf(p));
            if (!board.order.empty() && board.order[0]->groupNumber != 0)
                board.HighlightGroup(board.order[0]->groupNumber);
        } else {
            board.SetPocketed(p, 0);
            p->liftDir = -1;
            p->highlight = true;
            bool joined = false;
            // Joins repeat while they succeed, each possibly growing the group further; a grown
            // group is taken out of the pocket.
            while (board.Snap().JoinNeighbours(board.order.IndexOf(p))) {
                joined = true;
                if (p->groupNumber != 0) board.TakeGroupOutOfPocket(p->groupNumber);
            }
            if (joined) {
                held.reset();
                board.ClearHint();
                return BoardEvent::HintEnded;
            }
            // Unjoined over the pocket, the piece goes back in, scattered at random when the
            // pocket is closed.
            if (overPocket) {
                board.ClearHint();
                board.SetPocketed(p, 1);
                if (!pocketOpen && board.pocket)
                    board.PlaceInClosedPocket(p, board.grid.empty() ? 0 : board.grid[0]->cellW);
                held.reset();
                return BoardEvent::HintEnded;
            }
            // A piece snapped home sinks below the other loose pieces.
            if (placed) board.SinkLoosePiece(board.order.IndexOf(p));
        }
    }
    held.reset();
    return BoardEvent::None;
}

void BoardInput::HandleHover(const MouseFrame& hand) {
    const bool overPocket = hand.overPocket;
    // Hover keeps pressInPocket current, so a right click with no press still knows the pocket
    // side.
    pressInPocket = overPocket;
    const int who = board.PieceAt(hand.x, hand.y);
    if (who > 0) {
        Piece* p = board.order[who - 1];
        // Over the pocket only pocketed pieces light up, loose ones not while the pocket's motion
        // is nonzero; the placed frame and the group now glowing are not highlighted.
        const bool allowed =
            overPocket ? (p->inPocket != 0 && (p->groupNumber != 0 || !(board.pocket && board.pocket->motion != 0)))
                       : true;
        if (allowed && !board.InClosedPocket(p)) {
            if (p->groupNumber != 0) {
                if (!(board.EdgeGroupPlaced() && p->groupNumber == board.EdgeGroup()) &&
                    p->groupNumber != board.glowGroup)
                    board.HighlightGroup(p->groupNumber);
            } else {
                p->highlight = true;
            }
        }
    }
}

}  // namespace jigsaw
