/*
 * A piece's sprite, outline and animation state. Setup makes the sprite and aims its fly-in,
 * Update advances lift, quarter turn, fade and flight by dt each frame, and the Render calls draw
 * it with tint, glow and shadow. A quarter turn moves the sprite about a pivot over several frames
 * through Rotation, while its outline is turned at once in StartQuarterTurn. The piece owns its
 * sprite and outline and frees both when destroyed.
 */
#include "game/board/Piece.h"

#include "game/board/Raster.h"
#include "engine/core/Clock.h"
#include "engine/gui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace jigsaw {

namespace {
constexpr float kQuarter = 1.5707964f;
}

Piece::~Piece() {
    delete sprite;
    DeleteOutline(outline);
}

void Piece::SetOutline(PieceOutline* list) {
    // Setting the same list again must not free the outline that is kept.
    if (list == outline) return;
    DeleteOutline(outline);
    outline = list;
}

void Piece::TurnOutlineQuarter() {
    if (!outline) return;
    // The first node is left as it is; each later point goes (x, y) to (-y, x), e.g. (3, 1)
    // becomes (-1, 3).
    for (PieceOutline* n = outline->next; n; n = n->next) {
        const float x = n->x;
        n->x = -n->y;
        n->y = x;
    }
}

void Piece::Setup(const PieceSetup& o, float k) {
    delete sprite;
    sprite = new engine::Sprite(o.texture);
    sprite->SetPosF(static_cast<float>(o.startX), static_cast<float>(o.startY));
    col = o.col;
    row = o.row;
    cellW = o.cellW;
    cellH = o.cellH;
    edge = o.edge;
    flightTarget = engine::Point(o.destX, o.destY);
    // Update adds velocity times dt, so with k 0.5 and 100 px to go the piece starts at 50 px per
    // second.
    flightVelocity =
        engine::Point(static_cast<int>((o.destX - o.startX) * k), static_cast<int>((o.destY - o.startY) * k));
    // Negative turns wrap into 0..3: -1 gives 3.
    quarterTurns = ((o.quarterTurns % 4) + 4) % 4;
    sprite->angle = static_cast<float>(quarterTurns) * kQuarter;
    for (int i = 0; i < quarterTurns; ++i) TurnOutlineQuarter();
    alpha = 1.0f;
}

void Piece::Update(bool edgeOnly, float dt) {
    // Rising or sinking runs until the lift reaches its end.
    if (liftDir > 0) {
        // At 2 per second a full rise or sink takes half a second.
        lift = std::min(1.0f, lift + 2.0f * dt);
        if (lift >= 1.0f) liftDir = 0;
    } else if (liftDir < 0) {
        lift = std::max(0.0f, lift - 2.0f * dt);
        if (lift <= 0.0f) liftDir = 0;
    }
    if (turnProgress != 0.0f) {
        // At 9 per second the turn ends once progress passes about 1, roughly 0.11 s.
        turnProgress += 9.0f * dt;
        Rotation();
    }
    // Loose pieces off the edge fade out at one alpha per second while only edges are shown, and
    // back in otherwise.
    if (groupNumber == 0 && !edge) alpha += edgeOnly ? -dt : dt;
    else alpha += dt;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (!sprite) return;
    // Fly in per axis: snap onto the destination when a step would cross it; close enough, stop.
    auto fly = [dt](float& p, int& v, int d) {
        if (v == 0) return;
        // Within 6 px of the target the axis simply stops, without snapping.
        if (std::abs(static_cast<int>(p) - d) >= 6) {
            const float np = p + static_cast<float>(v) * dt;
            // E.g. p 95, target 100, v 200, dt 0.05: np is 105, past the target, so p snaps to
            // 100.
            if ((p < d && np >= d) || (p > d && np <= d)) {
                p = static_cast<float>(d);
                v = 0;
            } else {
                p = np;
            }
        } else {
            v = 0;
        }
    };
    fly(sprite->pos.x, flightVelocity.x, flightTarget.x);
    fly(sprite->pos.y, flightVelocity.y, flightTarget.y);
}

void Piece::Move(float dx, float dy) {
    if (sprite) {
        sprite->pos.x += dx;
        sprite->pos.y += dy;
    }
    // Target, pivot and turn start move with the piece, so a flight or turn in progress follows a
    // drag.
    flightTarget.x = static_cast<int>(flightTarget.x + dx);
    flightTarget.y = static_cast<int>(flightTarget.y + dy);
    turnPivot += engine::PointF(dx, dy);
    turnFrom += engine::PointF(dx, dy);
}

void Piece::SetPos(float x, float y) {
    if (sprite) sprite->SetPosF(x, y);
    flightTarget = engine::Point(static_cast<int>(x), static_cast<int>(y));
}

void Piece::FlyTo(engine::Point p) {
    flightTarget = p;
    // Velocity equals the distance, about a second of flight at that speed.
    flightVelocity = engine::Point(static_cast<int>(p.x - GetPosX()), static_cast<int>(p.y - GetPosY()));
}

void Piece::GetPos(float* x, float* y) const {
    *x = GetPosX();
    *y = GetPosY();
}

float Piece::GetPosX() const { return sprite ? sprite->pos.x : 0.0f; }
float Piece::GetPosY() const { return sprite ? sprite->pos.y : 0.0f; }

void Piece::StartQuarterTurn(float px, float py) {
    if (fixed || !sprite) return;
    turnPivot = engine::PointF(px, py);
    turnFrom = sprite->pos;
    // Any nonzero progress marks the piece as turning; a tiny one starts the turn near its first
    // angle.
    turnProgress = 0.001f;
    TurnOutlineQuarter();
}

void Piece::Rotation() {
    if (!sprite) return;
    const float a = turnProgress * 1.5708f;
    const float sx = turnFrom.x, sy = turnFrom.y, px = turnPivot.x, py = turnPivot.y;
    // Rotates the start point about the pivot by a; at the end the exact quarter is used, e.g.
    // pivot (0, 0) and start (10, 0) give (0, 10).
    if (a < 1.570796f) {
        sprite->angle = a + static_cast<float>(quarterTurns) * 1.5708f;
        const float c = std::cos(a), s = std::sin(a);
        sprite->pos.x = px + (sx - px) * c - (sy - py) * s;
        sprite->pos.y = py + (sy - py) * c + (sx - px) * s;
    } else {
        quarterTurns = (quarterTurns + 1) % 4;
        sprite->angle = static_cast<float>(quarterTurns) * 1.5708f;
        if (sprite->angle >= 6.28319f) sprite->angle = 0.0f;
        sprite->pos.x = px - (sy - py);
        sprite->pos.y = py + (sx - px);
        turnProgress = 0.0f;
    }
}

// Turns the outline by the whole current rotation, so it must be given an unturned outline.
void Piece::TurnOutlineToRotation() {
    for (int i = 0; i < quarterTurns; ++i) TurnOutlineQuarter();
}

bool Piece::InsideRect(int x1, int y1, int x2, int y2) const {
    // Only fully shown pieces are picked, by sprite position alone, with the corners in either
    // order.
    if (alpha != 1.0f) return false;
    const float x = GetPosX(), y = GetPosY();
    return x >= std::min(x1, x2) && x <= std::max(x1, x2) && y >= std::min(y1, y2) && y <= std::max(y1, y2);
}

bool Piece::Contains(int x, int y) const {
    // The point is taken relative to the sprite position.
    return jigsaw::raster::OutlineContains(x - static_cast<int>(GetPosX()), y - static_cast<int>(GetPosY()), outline);
}

namespace {
std::uint32_t Argb(float a, float r, float g, float b) {
    // Channels are clamped and rounded: 0.55 gives 0.55 * 255 + 0.5, so 140.
    auto c = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}
}  // namespace

void Piece::Draw(float x, float y, bool checkFixed) {
    if (!sprite) return;
    sprite->SetBlendMode(engine::BlendMode::Alpha);
    // A selected piece keeps blue and loses some red and green.
    const float rg = selected ? 0.55f : 1.0f;
    sprite->SetColorU(Argb(alpha, rg, rg, 1.0f));
    sprite->Render(x, y);
    if (alpha >= 1.0f && hinted) {
        // The hint glow pulses with strength 1 - sin, from 0 to 2, about every 1257 ms.
        DrawGlowAt(x, y, 1.0f - std::sin(0.005f * static_cast<float>(engine::ClockMs())));
    } else if (highlight && (!checkFixed || !fixed)) {
        DrawGlowAt(x, y, 0.2f);
    }
}

void Piece::Render() { Draw(GetPosX(), GetPosY(), true); }

void Piece::Render(float x, float y) { Draw(x, y, false); }

void Piece::DrawGlow(float s) { DrawGlowAt(GetPosX(), GetPosY(), s); }

void Piece::DrawGlowAt(float x, float y, float s) {
    if (!sprite) return;
    sprite->SetBlendMode(engine::BlendMode::AdditiveBright);
    sprite->SetColorU(Argb(0.4f * s, 1.0f, 1.0f, 1.0f));
    sprite->Render(x, y);
    // The sprite is left opaque white after drawing the glow.
    sprite->SetColorU(0xFFFFFFFFu);
}

void Piece::RenderShadow() { RenderShadow(GetPosX(), GetPosY()); }

void Piece::RenderShadow(float x, float y) {
    if (!sprite || alpha < 1.0f) return;
    // The offset is 2 px at rest and 12 px at full lift, in whole pixels; shadow alpha falls from
    // 0.8 to 0.4 as the piece rises.
    const float off = static_cast<float>(static_cast<int>(lift * 10.0f + 2.0f));
    sprite->SetBlendMode(engine::BlendMode::Alpha);
    sprite->SetColorU(Argb((1.0f - lift) * 0.4f + 0.4f, 0.0f, 0.0f, 0.0f));
    sprite->Render(x + off, y + off);
    sprite->SetColorU(0xFFFFFFFFu);
}

}  // namespace jigsaw
