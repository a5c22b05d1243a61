// What the hand may reach and the board's own handling: the pickable pieces, the selection and
// hint cleared, the toggles, the pocket's pieces and the per-frame animations.
#include "game/board/Board.h"

#include "game/board/BoardEnv.h"
#include "game/board/Pocket.h"
#include "engine/gui/DiscEmitter.h"
#include "engine/gui/ParticleEmitter.h"
#include "engine/gui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace jigsaw {

// A pocketed piece counts as in a closed pocket when there is no pocket object or it is not open.
bool Board::InClosedPocket(const Piece* p) const { return p->inPocket != 0 && !(pocket && pocket->open); }

// With edgeOnly set, loose interior pieces cannot be reached while joined pieces always can;
// pieces in a closed pocket or in the tray never can.
bool Board::Pickable(const Piece* p) const {
    const bool visible = p->edge || !edgeOnly || p->groupNumber != 0;
    return visible && !InClosedPocket(p) && !p->inTray;
}

// Returns the 1-based place in `order` of the topmost reachable piece under the screen point, or
// 0; pocketed pieces are tested in the pocket's coordinates, the rest in the table's.
int Board::PieceAt(int x, int y) const {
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

Piece* Board::GridAt(engine::Point rowCol) const {
    // rowCol.x is the row and rowCol.y the column; a place outside the grid gives null.
    const int k = rowCol.y + rowCol.x * countX;
    return k >= 0 && k < static_cast<int>(grid.size()) ? grid[k] : nullptr;
}

bool Board::ToggleEdgeOnly() {
    // Once the edge ring's glow has run out the toggle is locked and the state comes back
    // unchanged.
    if (ringRun == GlowRun::Over) return edgeOnly;
    edgeOnly = !edgeOnly;
    Play(edgeOnly ? sounds.toolOn : sounds.toolOff);
    return edgeOnly;
}

bool Board::ToggleMagnifier() {
    magnifier = !magnifier;
    if (magnifier && magnifierSprite) magnifierSprite->SetTexture(env::Gfx()->GetScreen());
    Play(magnifier ? sounds.toolOn : sounds.toolOff);
    return magnifier;
}

// Only loose selected pieces change pocket; selected groups stay where they are. Into a closed
// pocket each is scattered at random.
void Board::MoveSelectionToPocket(bool put) {
    const int cw0 = grid.empty() ? 0 : grid[0]->cellW;
    for (Piece* p : order) {
        if (!p->selected || p->groupNumber != 0) continue;
        SetPocketed(p, put ? 1 : 0);
        if (put && pocket && !pocket->open) PlaceInClosedPocket(p, cw0);
    }
}

void Board::PlaceInClosedPocket(Piece* p, int cellW) {
    // Somewhere in the pocket's area, which is screen pixels; the pieces' coordinates are at the
    // table's scale.
    const float s = view.Scale();
    // Example: scale 0.5 and areaH 300 give 600 table units, less one cell so the piece fits
    // inside.
    const int y = env::Random().Int(0, static_cast<int>(pocket->areaH / s) - cellW, 0);
    const int x = env::Random().Int(0, static_cast<int>(pocket->areaW / s) - cellW, 0);
    p->SetPos(static_cast<float>(x), static_cast<float>(y));
}

void Board::TakeGroupOutOfPocket(int group) {
    for (Piece* p : order)
        if (p->groupNumber == group) SetPocketed(p, 0);
}

void Board::AdvanceAnimations() {
    const float dt = env::Dt();
    const float hintPeriod = shortSidePieces * 0.003f;
    // Time the button has been held; JoinPieces counts a join under two seconds as quick.
    if (input.Held()) grabTime += dt;
    else grabTime = 0.0f;

    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        Piece* p = order[i];
        p->Update(edgeOnly, dt);
        // Highlights are cleared every frame after the piece's update, so input must set them
        // again each frame.
        p->highlight = false;
        // Lifted, flying and tray pieces are left alone; the rest drift back at 1000 units a
        // second (16 at dt 0.016) when their centre comes within half a cell of a clip edge,
        // dragging their group or selection along.
        if (p->lift != 0.0f || p->Flying() || p->inTray) continue;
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
            // Pocket pieces are pushed back only from the right and bottom of the pocket's area.
            if (x > pocket->areaW / s - p->cellW / 1.2f) MovePieceOrGroup(i, -step, 0);
            if (y > pocket->areaH / s - p->cellH / 1.2f) MovePieceOrGroup(i, 0, -step);
        }
    }
    // The group freed by a join sinks to the bottom as soon as any member has landed.
    if (sinkGroup > 0) {
        for (const Piece* p : order) {
            if (p->groupNumber == sinkGroup && p->lift == 0.0f) {
                SendGroupToBottom(sinkGroup, false);
                sinkGroup = -1;
                break;
            }
        }
    }
    tools.EmitHintSparks(helpSparks, hintPeriod);
    if (stats.edgeJoinsLeft < 2) PlaceEdgeGroupHome();
    if (glowGroup > 0) {
        // glowPhase goes from 0 to pi in one second, so the join glow rises and falls once.
        glowPhase += 3.14159265f * dt;
        if (glowPhase > 3.14159265f) {
            glowPhase = 0.0f;
            glowGroup = -1;
        }
    }
    if (ringRun == GlowRun::Running) {
        ringTimer += dt;
        // The ring glow steps one piece per ringStepTime; past the last piece the run is over.
        if (ringTimer > ringStepTime) {
            ringTimer = 0.0f;
            ++ringPiece;
            if (ringPiece >= static_cast<int>(ring.size())) ringRun = GlowRun::Over;
        }
    }
    if (winRun == GlowRun::Running) {
        winTimer += dt;
        // Every 0.3 seconds a random piece glows, until winFlashes is used up.
        if (winTimer > 0.3f) {
            winTimer = 0.0f;
            if (winFlashes > 0) {
                --winFlashes;
                winPiece = env::Random().Int(0, countX * countY - 1, 0);
            } else {
                winRun = GlowRun::Over;
            }
        }
    }
    tools.AdvanceHintClock(dt, hintPeriod);
    if (spark) spark->angle += 6.0f * dt;
}

}  // namespace jigsaw
