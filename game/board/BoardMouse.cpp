// Handling pieces with the mouse, the rubber-band selection and the board's per-frame work.
#include "game/board/Board.h"

#include "game/board/BoardEnv.h"
#include "game/board/FloatingPictureWindow.h"
#include "game/board/Pocket.h"
#include "engine/gui/DiscEmitter.h"
#include "engine/audio/SoundSystem.h"
#include "engine/gui/ParticleEmitter.h"
#include "engine/gui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace jigsaw {

namespace {
// Sparks sent out around each hinted piece every time the hint timer in AdvanceAnimations reaches
// its period.
constexpr int kHintSparks = 12;
}  // namespace

// A pocketed piece counts as shut away when the pocket is closed, and also when the board has no
// pocket at all.
bool Board::InClosedPocket(const Piece* p) const { return p->inPocket != 0 && !(pocket && pocket->open); }

bool Board::Pickable(const Piece* p) const {
    // In edge-only mode a loose interior piece is hidden and cannot be picked; edge pieces and any
    // grouped piece stay visible.
    const bool visible = p->edge || !edgeOnly || p->groupNumber != 0;
    return visible && !InClosedPocket(p);
}

// Returns a 1-based place in the board's order, or 0 for nothing. The scan starts at order[0],
// where pickups move pieces, so the topmost hit wins. For example, 3 means order[2].
int Board::PieceAt(int x, int y) const {
    // The mouse is converted twice because pocketed pieces live in the pocket's coordinates and
    // the others in the table's.
    const engine::PointF onTable = MouseAt({x, y}, false), inPocket = MouseAt({x, y}, true);
    for (size_t i = 0; i < order.size(); ++i) {
        const Piece* p = order[i];
        const engine::PointF m = p->inPocket != 0 ? inPocket : onTable;
        if (Pickable(p) && p->Contains(static_cast<int>(m.x), static_cast<int>(m.y))) return static_cast<int>(i) + 1;
    }
    return 0;
}

void Board::ClearSelection() {
    for (Piece* p : order) p->selected = false;
}

void Board::ClearHint() {
    // Turning the hint off also clears every piece's flag, so no hinted piece is left over for
    // HandleTurn or HandlePress to check.
    hintOn = false;
    for (Piece* p : order) p->hinted = false;
}

bool Board::ToggleEdgeOnly() {
    // AdvanceAnimations sets ringStep to -2 after the ring's last step; from then on the toggle is
    // refused and the current mode is returned.
    if (ringStep == -2) return edgeOnly;
    edgeOnly = !edgeOnly;
    Play(edgeOnly ? sounds.toolOn : sounds.toolOff);
    return edgeOnly;
}

bool Board::ToggleMagnifier() {
    magnifier = !magnifier;
    // On switching on, the magnifier's sprite is given the current screen as its texture.
    if (magnifier && magnifierSprite) magnifierSprite->SetTexture(env::Gfx()->GetScreen());
    Play(magnifier ? sounds.toolOn : sounds.toolOff);
    return magnifier;
}

// Starts a band of zero size at the mouse. Anything held is dropped and the old selection cleared,
// so the band always selects from nothing.
void Board::BeginBandSelection() {
    if (selectionSprite) {
        selectionSprite->SetPos(0, 0);
        selectionSprite->SetSizePix(0, 0);
    }
    ClearSelection();
    const engine::Input& in = env::Input();
    grabbed = 0;
    selecting = true;
    selStart = selEnd = engine::Point(in.GetMouseX(), in.GetMouseY());
    if (selectionSprite) selectionSprite->SetPos(selStart.x, selStart.y);
}

void Board::UpdateBandSelection() {
    const int frameGroup = EdgeGroup();
    // The band is drawn on the screen; each piece is tested in its own coordinates.
    const engine::PointF tableA = MouseAt(selStart, false), tableB = MouseAt(selEnd, false);
    const engine::PointF pocketA = MouseAt(selStart, true), pocketB = MouseAt(selEnd, true);
    // The loop has no increment of its own: each branch advances i, and for a group the index
    // returned by SelectGroupAt is the only advance.
    for (int i = 0; i < static_cast<int>(order.size());) {
        Piece* p = order[i];
        const engine::PointF a = p->inPocket != 0 ? pocketA : tableA, b = p->inPocket != 0 ? pocketB : tableB;
        // A piece can be selected only if it is inside the band in its own coordinates, is not
        // part of the placed edge group, is not shut in a closed pocket, is not fixed, and is on
        // the same side of the pocket as where the press began.
        const bool eligible =
            p->InsideRect(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y)) &&
            !(EdgeGroupPlaced() && p->groupNumber != 0 && p->groupNumber == frameGroup) && !InClosedPocket(p) &&
            !p->fixed && ((p->inPocket != 0) == pressInPocket);
        if (!eligible) {
            p->selected = false;
            ++i;
        } else if (p->groupNumber != 0) {
            i = SelectGroupAt(i);
        } else {
            p->selected = true;
            ++i;
        }
    }
}

// Counts the selected units (each loose piece once, the first group once) only far enough to tell
// one unit from more. If the band caught a single piece or a single group, it leaves no selection;
// for example, one group of four gives a count of 1 and is cleared.
void Board::DropSingleSelection() {
    int count = 0, firstGroup = 0;
    for (const Piece* p : grid) {
        if (!p->selected) continue;
        if (p->groupNumber == 0) ++count;
        else if (firstGroup == 0) {
            firstGroup = p->groupNumber;
            ++count;
        } else if (p->groupNumber != firstGroup) {
            // Members of a second group are counted one by one, which is enough because any count
            // above 1 keeps the selection.
            ++count;
        }
    }
    if (count <= 1) ClearSelection();
}

void Board::MoveSelectionToPocket(bool put) {
    // The first grid piece's cell width is used as the size for every piece placed.
    const int cw0 = grid.empty() ? 0 : grid[0]->cellW;
    for (Piece* p : order) {
        // Only loose selected pieces change side; grouped ones are left where they are.
        if (!p->selected || p->groupNumber != 0) continue;
        SetPocketed(p, put ? 1 : 0);
        if (put && pocket && !pocket->open) PlaceInClosedPocket(p, cw0);
    }
}

void Board::PlaceInClosedPocket(Piece* p, int cellW) {
    // Somewhere in the pocket's area, which is screen pixels; the pieces' coordinates are at the
    // table's scale.
    const float s = view.Scale();
    // The position is a random spot that keeps a cell inside the pocket's area scaled to table
    // units. For example, areaH 400 px at scale 2 gives 200 units; with cellW 50, y is drawn from
    // 0 up to 150.
    const int y = env::Random().Int(0, static_cast<int>(pocket->areaH / s) - cellW, 0);
    const int x = env::Random().Int(0, static_cast<int>(pocket->areaW / s) - cellW, 0);
    p->SetPos(static_cast<float>(x), static_cast<float>(y));
}

void Board::TakeGroupOutOfPocket(int group) {
    // Every member of the group leaves the pocket, so that after a join a group never straddles
    // the pocket and the table.
    for (Piece* p : order)
        if (p->groupNumber == group) SetPocketed(p, 0);
}

// The mouse, one frame at a time, in the order a frame looks at it: the floating picture's window,
// the right button (turns), a left press (pick up), a held left button (drag), its release (drop)
// and, with no button down, the hover.
BoardEvent Board::HandleMouse() {
    engine::Input& in = env::Input();
    MouseFrame hand;
    hand.x = in.GetMouseX();
    hand.y = in.GetMouseY();
    // Without a pocket, both pocket flags stay false.
    hand.overPocket = pocket && pocket->MouseInPocket();
    hand.pocketOpen = pocket && pocket->open;

    // The floating picture first: a click or drag on it goes nowhere else.
    if (!hand.overPocket && floatingPicture && floatingWindow && grabbed == 0 && !selecting) {
        BoardEvent event = BoardEvent::None;
        if (HandleFloatingWindow(event)) return event;
    }
    // The buttons read 1 on the press frame, 2 or more while held, -1 on release and 0 when up.
    // The right button is checked first, so a right click in a frame wins over that frame's
    // left-button work.
    if (in.RightButton() == 1 && !selecting) return HandleTurn(hand);
    if (in.LeftButton() == 1) return HandlePress(hand);
    if (in.LeftButton() >= 2) return HandleDrag(hand);
    if (in.LeftButton() == -1) return HandleRelease(hand);
    // No hover highlight is shown while the magnifier is on.
    if (in.LeftButton() == 0 && !magnifier) HandleHover(hand);
    return BoardEvent::None;
}

bool Board::HandleFloatingWindow(BoardEvent& event) {
    engine::Input& in = env::Input();
    const int answer = floatingWindow->Update();
    // Answers 1 to 3 go straight to SetSize, and 4 moves the window by this frame's mouse offset.
    // Any non-zero answer, even one not handled here, counts as the window taking the mouse.
    if (answer >= 1 && answer <= 3) {
        floatingWindow->SetSize(answer);
    } else if (answer == 4) {
        int dx = 0, dy = 0;
        in.GetMouseOffset(&dx, &dy);
        floatingWindow->Move(dx, dy);
    } else if (answer == 5) {
        ToggleFloatingPicture();
        event = BoardEvent::FloatingPictureClosed;
        return true;
    }
    return answer != 0;
}

BoardEvent Board::HandleTurn(const MouseFrame& hand) {
    const int mx = hand.x, my = hand.y;
    // A right click while the magnifier is on only turns the magnifier off.
    if (magnifier) {
        magnifier = false;
        grabbed = 0;
        return BoardEvent::MagnifierOff;
    }
    if (!turningAllowed) {
        Play(sounds.rotationWrong);
        return BoardEvent::None;
    }
    bool once = false;
    // With nothing held, the piece under the mouse is turned for this click only: `once` makes
    // release() set grabbed back to 0. A piece already being dragged stays held after the turn.
    if (grabbed == 0) {
        grabbed = PieceAt(mx, my);
        once = true;
        if (grabbed == 0) {
            if (hintOn) {
                ClearHint();
                return BoardEvent::HintEnded;
            }
            return BoardEvent::None;
        }
    }
    Piece* p = order[grabbed - 1];
    auto release = [&] {
        if (once) grabbed = 0;
    };
    if (InClosedPocket(p)) {
        Play(sounds.rotationWrong);
        release();
        return BoardEvent::None;
    }
    if (p->selected) {
        Play(sounds.rotation);
        // Every selected piece that is not already turning starts a quarter turn about the mouse,
        // taken in that piece's own coordinates.
        for (Piece* q : order) {
            if (!q->selected || q->Turning()) continue;
            const engine::PointF at = MouseAt({mx, my}, q->inPocket != 0);
            q->StartQuarterTurn(at.x, at.y);
        }
    } else if (p->groupNumber != 0) {
        if (EdgeGroupPlaced() && p->groupNumber == EdgeGroup()) {
            Play(sounds.rotationWrong);
            release();
            return BoardEvent::None;
        }
        Play(sounds.rotation);
        const engine::PointF at = MouseAt({mx, my}, p->inPocket != 0);
        TurnGroup(p->groupNumber, at.x, at.y);
    } else {
        // A loose table piece cannot be turned while the pointer is over the pocket; HandleHover
        // keeps pressInPocket up to date between presses.
        if (p->inPocket == 0 && pressInPocket) {
            Play(sounds.rotationWrong);
            release();
            return BoardEvent::None;
        }
        if (!p->Turning()) {
            Play(sounds.rotation);
            const engine::PointF at = MouseAt({mx, my}, p->inPocket != 0);
            p->StartQuarterTurn(at.x, at.y);
        }
    }
    release();
    // Turning the hinted piece keeps the hint; turning anything else ends it.
    if (p->hinted) return BoardEvent::None;
    ClearHint();
    return BoardEvent::HintEnded;
}

BoardEvent Board::HandlePress(const MouseFrame& hand) {
    const int mx = hand.x, my = hand.y;
    const bool overPocket = hand.overPocket, pocketOpen = hand.pocketOpen;
    selecting = false;
    // A left press while the magnifier is on only turns the magnifier off.
    if (magnifier) {
        magnifier = false;
        return BoardEvent::MagnifierOff;
    }
    pressInPocket = overPocket;
    lastMouse = engine::Point(mx, my);
    grabbed = PieceAt(mx, my);
    if (grabbed == 0) {
        // A press on empty space starts a band, unless it lands on a closed pocket.
        if (!(overPocket && !pocketOpen)) BeginBandSelection();
        return BoardEvent::None;
    }
    if (setup.showTips && tipPending) {
        grabbed = 0;  // the press brings the pocket tip; it picks nothing up
        return BoardEvent::PocketTipDue;
    }
    Piece* p = order[grabbed - 1];
    BoardEvent event = BoardEvent::None;
    // Pieces that cannot be picked up, and pieces on the table when the press is over the pocket,
    // get a band instead of being lifted.
    if (InClosedPocket(p) || p->fixed) {
        // Not to be picked up: the press draws a selection instead.
        grabbed = 0;
        BeginBandSelection();
        return BoardEvent::None;
    } else if (p->selected) {
        if (p->inPocket == 0 && pressInPocket) {
            grabbed = 0;
            BeginBandSelection();
            return BoardEvent::None;
        }
        BringSelectionToTop();
        Play(sounds.pickUp);
        // With the pocket open, lifting a selection pockets its loose pieces.
        if (pocketOpen) MoveSelectionToPocket(true);
    } else if (p->groupNumber != 0) {
        if ((EdgeGroupPlaced() && p->groupNumber == EdgeGroup()) || (p->inPocket == 0 && pressInPocket)) {
            grabbed = 0;
            BeginBandSelection();
            return BoardEvent::None;
        }
        HighlightGroup(p->groupNumber);
        BringGroupToTop(p->groupNumber, 0, true);
        Play(sounds.pickUp);
        // BringGroupToTop is called with 0 to put the group at the top; grabbed is then set to 1
        // before being looked up again below.
        grabbed = 1;
    } else {
        if (p->inPocket == 0 && pressInPocket) {
            grabbed = 0;
            BeginBandSelection();
            return BoardEvent::None;
        }
        // The piece goes to order[0], so grabbed = 1 still names it if the hint event returns
        // early below.
        order.Move(grabbed - 1, 0);
        p->liftDir = 1;
        p->highlight = true;
        if (pocketOpen) SetPocketed(p, 1);
        Play(sounds.pickUp);
        grabbed = 1;
        if (hintOn && !p->hinted) {
            ClearHint();
            event = BoardEvent::HintEnded;
        }
        // A loose piece reaching this branch is never selected, so picking it up always drops the
        // current selection.
        if (!p->selected) ClearSelection();
    }
    if (event != BoardEvent::None) return event;
    // The pickups above reorder the pieces, so the held index is taken again from what is now
    // under the mouse.
    grabbed = PieceAt(mx, my);
    return BoardEvent::None;
}

BoardEvent Board::HandleDrag(const MouseFrame& hand) {
    const int mx = hand.x, my = hand.y;
    if (grabbed > 0 && grabbed <= static_cast<int>(order.size())) {
        Piece* p = order[grabbed - 1];
        // The hand moves in screen pixels; the pieces in the table's, which the zoom scales.
        const float s = view.Scale();
        // The mouse moves in screen pixels and pieces in table units. For example, a 10 px move at
        // scale 2 moves the piece or its group 5 units.
        MovePieceOrGroup(grabbed - 1, float(mx - lastMouse.x) / s, float(my - lastMouse.y) / s);
        // The highlight is set again every frame because AdvanceAnimations clears it after each
        // update.
        if (p->groupNumber != 0) HighlightGroup(p->groupNumber);
        else p->highlight = true;
        lastMouse = engine::Point(mx, my);
    } else if (selecting) {
        selEnd = engine::Point(mx, my);
        if (selectionSprite) {
            // The sprite is anchored at the smaller corner with absolute sizes, so the band works
            // when dragged in any direction. For example, a start of (100,80) and an end of
            // (60,120) give position (60,80) and size 40×40.
            selectionSprite->SetPos(std::min(selStart.x, selEnd.x), std::min(selStart.y, selEnd.y));
            selectionSprite->SetSizePix(std::abs(selEnd.x - selStart.x), std::abs(selEnd.y - selStart.y));
        }
    }
    return BoardEvent::None;
}

BoardEvent Board::HandleRelease(const MouseFrame& hand) {
    const bool overPocket = hand.overPocket, pocketOpen = hand.pocketOpen;
    if (selecting) {
        if (selectionSprite) {
            selectionSprite->SetPos(0, 0);
            selectionSprite->SetSizePix(0, 0);
        }
        selStart = selEnd = engine::Point(0, 0);
        selecting = false;
        // A band that caught only one piece or one group leaves nothing selected.
        DropSingleSelection();
        return BoardEvent::None;
    }
    if (grabbed > 0 && grabbed <= static_cast<int>(order.size())) {
        Piece* p = order[grabbed - 1];
        Play(sounds.put);
        selStart = selEnd = engine::Point(0, 0);
        selecting = false;
        bool placed = false;
        // The fast snap home is tried before the type of drop is decided, and never over the
        // pocket; its result is used only for a loose piece, at the end.
        if (setup.fastCollector && !overPocket) placed = SnapHomeIfClose(grabbed - 1);
        if (p->selected) {
            LiftSelection(-1);
            // Dropping a selection over the pocket pockets its loose pieces and ends both the hint
            // and the selection; dropping it anywhere else takes them out.
            if (overPocket) {
                MoveSelectionToPocket(true);
                ClearHint();
                ClearSelection();
                grabbed = 0;
                return BoardEvent::HintEnded;
            }
            MoveSelectionToPocket(false);
        } else if (p->groupNumber != 0) {
            // The placed edge group is let go of without being lowered or joined.
            if (EdgeGroupPlaced() && p->groupNumber == EdgeGroup()) {
                grabbed = 0;
                return BoardEvent::None;
            }
            // AdvanceAnimations sends this group to the bottom once one of its members has
            // finished landing.
            sinkGroup = p->groupNumber;
            BringGroupToTop(p->groupNumber, 0, true);
            LiftGroup(-1, p->groupNumber, false);
            snap.JoinGroupNeighbours(order.IndexOf(p));
            if (!order.empty() && order[0]->groupNumber != 0) HighlightGroup(order[0]->groupNumber);
        } else {
            // The piece is taken out of the pocket before it tries to join, so its joins are made
            // on the table.
            SetPocketed(p, 0);
            p->liftDir = -1;
            p->highlight = true;
            bool joined = false;
            // Joins are repeated until none is left, because each join can bring new neighbours
            // into reach. Every time the piece is grouped, the whole group is pulled out of the
            // pocket.
            while (snap.JoinNeighbours(order.IndexOf(p))) {
                joined = true;
                if (p->groupNumber != 0) TakeGroupOutOfPocket(p->groupNumber);
            }
            if (joined) {
                grabbed = 0;
                ClearHint();
                return BoardEvent::HintEnded;
            }
            // A loose piece that joined nothing and is over the pocket goes back into it, at a
            // random spot if the pocket is closed.
            if (overPocket) {
                ClearHint();
                SetPocketed(p, 1);
                if (!pocketOpen && pocket) PlaceInClosedPocket(p, grid.empty() ? 0 : grid[0]->cellW);
                grabbed = 0;
                return BoardEvent::HintEnded;
            }
            if (placed) SinkLoosePiece(order.IndexOf(p));
        }
    }
    grabbed = 0;
    return BoardEvent::None;
}

void Board::HandleHover(const MouseFrame& hand) {
    const bool overPocket = hand.overPocket;
    // Hovering keeps pressInPocket on the pointer's current side, which is what a right click
    // reads when no left press came first.
    pressInPocket = overPocket;
    const int who = PieceAt(hand.x, hand.y);
    if (who > 0) {
        Piece* p = order[who - 1];
        const bool allowed =
            overPocket ? (p->inPocket != 0 && (p->groupNumber != 0 || !(pocket && pocket->motion != 0))) : true;
        if (allowed && !InClosedPocket(p)) {
            if (p->groupNumber != 0) {
                // The placed edge group and the group that is already glowing get no hover
                // highlight.
                if (!(EdgeGroupPlaced() && p->groupNumber == EdgeGroup()) && p->groupNumber != glowGroup)
                    HighlightGroup(p->groupNumber);
            } else {
                p->highlight = true;
            }
        }
    }
}

void Board::AdvanceAnimations() {
    const float dt = env::Dt();
    // The hint period grows with the short side of the puzzle; for example, 10 pieces give 0.03 s.
    const float hintPeriod = shortSidePieces * 0.003f;
    if (grabbed > 0) grabTime += dt;
    else grabTime = 0.0f;

    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        Piece* p = order[i];
        p->Update(edgeOnly, dt);
        // Highlights last one frame: the handlers must set them again every frame.
        p->highlight = false;
        if (p->lift != 0.0f || p->Flying()) continue;
        // A resting piece that has strayed past the clip edges is pushed back by 1000 units per
        // second, for example 16 units at a dt of 0.016. Lifted and flying pieces are left alone.
        const float step = 1000.0f * dt, half = static_cast<float>(p->cellW / 2);
        const float x = p->GetPosX(), y = p->GetPosY();
        if (p->inPocket == 0) {
            if (x > clipRight - half) MovePieceOrGroup(i, -step, 0);
            if (x < clipLeft + half) MovePieceOrGroup(i, step, 0);
            if (y < clipTop + half) MovePieceOrGroup(i, 0, step);
            if (y > clipBottom - half) MovePieceOrGroup(i, 0, -step);
        } else if (pocket) {
            // The pocket's area is screen pixels; its pieces' coordinates are at the table's scale.
            const float s = view.Scale();
            // Inside the pocket, only the right and bottom edges are enforced, against the area
            // scaled to table units.
            if (x > pocket->areaW / s - p->cellW / 1.2f) MovePieceOrGroup(i, -step, 0);
            if (y > pocket->areaH / s - p->cellH / 1.2f) MovePieceOrGroup(i, 0, -step);
        }
    }
    if (sinkGroup > 0) {
        for (const Piece* p : order) {
            // The group is lowered only once a member has landed (lift 0), then sinkGroup is
            // cleared.
            if (p->groupNumber == sinkGroup && p->lift == 0.0f) {
                SendGroupToBottom(sinkGroup, false);
                sinkGroup = -1;
                break;
            }
        }
    }
    if (hintOn && hintTimer >= hintPeriod && helpSparks) {
        const engine::PointF off = pocket ? pocket->ScrollOffset() : engine::PointF();
        const float s = view.Scale();
        for (const engine::Point& h : hintPair) {
            const Piece* p = GridAt(h);
            if (!p) continue;
            // The sparks fly on the table: a pocketed piece's are put where it shows.
            const engine::PointF t = TablePos(p);
            const float x = t.x + (p->inPocket ? off.x / s : 0.0f), y = t.y + (p->inPocket ? off.y / s : 0.0f);
            helpSparks->SetZone(static_cast<int>(x), static_cast<int>(y),
                                std::min(static_cast<int>(p->cellW * 0.7f), static_cast<int>(p->cellH * 0.7f)));
            helpSparks->EmitAt(kHintSparks, static_cast<int>(x), static_cast<int>(y));
        }
    }
    // While fewer than two edge joins remain, the edge group is placed home on every frame.
    if (stats.edgeJoinsLeft < 2) PlaceEdgeGroupHome();
    if (glowGroup > 0) {
        // The phase gains π per second, so a group glows for about one second before glowGroup is
        // reset.
        glowPhase += 3.14159265f * dt;
        if (glowPhase > 3.14159265f) {
            glowPhase = 0.0f;
            glowGroup = -1;
        }
    }
    if (ringStep >= 0) {
        ringTimer += dt;
        if (ringTimer > ringStepTime) {
            ringTimer = 0.0f;
            ++ringStep;
            // After the ring's last step, ringStep becomes -2, which also locks ToggleEdgeOnly.
            if (ringStep >= static_cast<int>(ring.size())) ringStep = -2;
        }
    }
    if (winStep >= 0) {
        winTimer += dt;
        if (winTimer > 0.3f) {
            winTimer = 0.0f;
            // Every 0.3 s one random cell flashes while flashes remain; then winStep becomes -2.
            if (winFlashes > 0) {
                --winFlashes;
                winStep = env::Random().Int(0, countX * countY - 1, 0);
            } else {
                winStep = -2;
            }
        }
    }
    // The timer is reset only after the sparks above have seen it reach the period in this frame.
    if (hintTimer >= hintPeriod) hintTimer = 0.0f;
    hintTimer += dt;
    if (spark) spark->angle += 6.0f * dt;
}

}  // namespace jigsaw
