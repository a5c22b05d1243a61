/*
 * Lays nine owned sprites out as a framed rectangle whose positions are piece centres, as the
 * half-size offsets in the arithmetic show. SetPos builds the frame outward from the centre piece
 * and then shifts all nine together so the outer rectangle is centred on the requested point.
 * SetSizePix stretches the edges and centre between the corners through Stretch, then calls SetPos
 * again to re-centre on the stored position. Every coordinate goes through Round, so pieces sit on
 * whole pixels and seams meet. Render skips any piece without a texture, and DisableSprite
 * releases one piece chosen by a row-column code.
 */
#include "game/screens/widgets/NineSlicePanel.h"

#include "engine/core/PackReader.h"
#include "engine/gui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace jigsaw {

namespace {
// std::lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3; the result is
// turned back into a float so it mixes freely with positions.
float Round(float v) { return static_cast<float>(std::lround(v)); }
float W(const engine::Sprite* s) { return s->QuadWidth(); }
float H(const engine::Sprite* s) { return s->QuadHeight(); }
// Writes the position directly, with no anchor change; the tiled pieces get a centre anchor in
// Stretch, and the layout math treats every position as a centre.
void Place(engine::Sprite* s, float x, float y) { s->pos = engine::PointF(x, y); }
}  // namespace

// Each name loads its own sprite from the same pack; nothing is placed here, so the pieces keep a
// new sprite's position until SetPos or SetSizePix runs.
NineSlicePanel::NineSlicePanel(engine::PackReader& pack, const char* tl, const char* t, const char* tr, const char* l,
                               const char* c, const char* r, const char* bl, const char* b, const char* br)
    : topLeft(new engine::Sprite(pack, tl)),
      top(new engine::Sprite(pack, t)),
      topRight(new engine::Sprite(pack, tr)),
      left(new engine::Sprite(pack, l)),
      centre(new engine::Sprite(pack, c)),
      right(new engine::Sprite(pack, r)),
      bottomLeft(new engine::Sprite(pack, bl)),
      bottom(new engine::Sprite(pack, b)),
      bottomRight(new engine::Sprite(pack, br)) {}

NineSlicePanel::~NineSlicePanel() {
    // The panel owns all nine sprites, and copying is deleted, so each one is deleted exactly once
    // here.
    for (engine::Sprite* s : {topLeft, top, topRight, left, centre, right, bottomLeft, bottom, bottomRight}) delete s;
}

void NineSlicePanel::SetPos(int xi, int yi) {
    const float x = static_cast<float>(xi), y = static_cast<float>(yi);
    pos = engine::PointF(x, y);
    Place(centre, x, y);
    const float hw = Round(W(centre) / 2), hh = Round(H(centre) / 2);
    // Example: a 100x60 centre at (400, 300) gives hw 50 and hh 30; a 20x20 top-left corner then
    // sits at (400 - 60, 300 - 40) = (340, 260).
    Place(topLeft, x - Round(hw + W(topLeft) / 2), y - Round(hh + H(topLeft) / 2));
    // The top edge and top-right corner share the top-left corner's y; the left and right edges
    // take the corner columns' x.
    Place(top, x, Round(topLeft->pos.y));
    Place(topRight, x + Round(hw + W(topRight) / 2), Round(topLeft->pos.y));
    Place(left, Round(topLeft->pos.x), y);
    Place(right, Round(topRight->pos.x), y);
    // The bottom row's offset uses bottomLeft's height only, and bottomRight takes the right
    // edge's column.
    const float by = Round(hh + H(bottomLeft) / 2);
    Place(bottomLeft, Round(topLeft->pos.x), y + by);
    Place(bottom, x, y + by);
    Place(bottomRight, Round(right->pos.x), y + by);

    // Unequal corners would shift the frame: centre the outer rectangle instead of the middle piece.
    const int L = static_cast<int>(Round(topLeft->pos.x - W(topLeft) / 2));
    const int R = static_cast<int>(Round(bottomRight->pos.x + W(bottomRight) / 2));
    const int T = static_cast<int>(Round(topLeft->pos.y - H(topLeft) / 2));
    const int B = static_cast<int>(Round(bottomRight->pos.y + H(bottomRight) / 2));
    // Example: top-left 20 wide at x 340 gives L 330; a 40-wide right column at 470 gives R 490.
    // (R + L) / 2 is 410, so dx is -10 and every piece moves 10 left, making the frame span
    // 320..480 around 400. The integer division truncates, so an odd width leaves the extra pixel
    // on the right.
    const float dx = Round(centre->pos.x - static_cast<float>((R + L) / 2));
    const float dy = Round(centre->pos.y - static_cast<float>((B + T) / 2));
    for (engine::Sprite* s : {topLeft, top, topRight, left, centre, right, bottomLeft, bottom, bottomRight}) {
        s->pos.x += dx;
        s->pos.y += dy;
    }
}

void NineSlicePanel::SetSizePix(int w, int h) {
    // The minimum is one corner from each side; for example, corners 20 and 40 wide turn any w
    // below 60 into 60, so Stretch starts with a non-negative inner span when the corners are
    // matched.
    w = std::max(w, static_cast<int>(Round(W(bottomRight) + W(topLeft))));
    h = std::max(h, static_cast<int>(Round(H(bottomRight) + H(topLeft))));
    // The outer top-left corner stays where it is while the frame grows right and down; the SetPos
    // that follows moves everything back around pos, so the panel keeps its centre.
    const float L = Round(topLeft->pos.x - W(topLeft) / 2), T = Round(topLeft->pos.y - H(topLeft) / 2);
    Stretch(L, T, L + static_cast<float>(w), T + static_cast<float>(h));
    SetPos(static_cast<int>(Round(pos.x)), static_cast<int>(Round(pos.y)));
}

// Takes the outer edges; topLeft is never moved here, bottomRight moves to the far corner, and the
// other two corners copy one coordinate from each of them.
void NineSlicePanel::Stretch(float L, float T, float R, float B) {
    Place(bottomRight, Round(R - W(bottomRight) / 2), Round(B - H(bottomRight) / 2));
    Place(topRight, Round(bottomRight->pos.x), Round(topLeft->pos.y));
    Place(bottomLeft, Round(topLeft->pos.x), Round(bottomRight->pos.y));
    // Corners of different sizes can leave less than nothing between them; a negative size
    // would draw the piece mirrored.
    const int iw = std::max(0, static_cast<int>(Round((R - W(topRight)) - (W(topLeft) + L))));
    // Example: L 0, R 200, a 20-wide left corner and a 40-wide right corner give iw = (200 - 40) -
    // (20 + 0) = 140 pixels between them; ih follows the same rule with the left column's heights.
    const int ih = std::max(0, static_cast<int>(Round((B - H(bottomLeft)) - (H(topLeft) + T))));

    // Each stretched piece is resized and anchored at its centre, so Place puts its middle, and
    // its picture is repeated across the quad instead of scaled.
    auto tile = [](engine::Sprite* s, int w, int h) {
        s->SetSizePix(w, h);
        s->SetAnchor(engine::Anchor::Centre);
        s->RepeatTextureOverQuad();
    };
    tile(centre, iw, ih);
    // The centre goes to the middle of the inner span; with the numbers above, (20 + 0 + 200 - 40)
    // / 2 = 90, halfway between 20 and 160.
    Place(centre, (W(topLeft) + L + R - W(topRight)) / 2, (H(topLeft) + T + B - H(bottomLeft)) / 2);
    tile(top, iw, static_cast<int>(Round(H(top))));
    // The edges are placed on pos, the panel's stored centre, not on the inner midpoint;
    // SetSizePix's following SetPos repositions them anyway.
    Place(top, Round(pos.x), Round(topLeft->pos.y));
    tile(left, static_cast<int>(Round(W(left))), ih);
    Place(left, Round(topLeft->pos.x), Round(pos.y));
    tile(right, static_cast<int>(Round(W(right))), ih);
    Place(right, Round(bottomRight->pos.x), Round(pos.y));
    tile(bottom, iw, static_cast<int>(Round(H(bottom))));
    Place(bottom, Round(pos.x), Round(bottomLeft->pos.y));
    for (engine::Sprite* s : {topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight})
        s->InsetTexCoords();
}

// Draws the bottom row first, then the top row, then the middle row; pieces whose GetTexture
// returns null are skipped. Always returns 0.
int NineSlicePanel::Render() {
    for (engine::Sprite* s : {bottomLeft, bottom, bottomRight, topLeft, top, topRight, left, centre, right})
        if (s->GetTexture()) s->Render();
    return 0;
}

// The code is row * 10 + column with both from 1 to 3, so 23 is the right edge of the middle row;
// any other code does nothing. The pointer is kept, so the layout still reads the piece's size and
// position.
void NineSlicePanel::DisableSprite(int code) {
    engine::Sprite* piece = nullptr;
    switch (code) {
        case 11: piece = topLeft; break;
        case 12: piece = top; break;
        case 13: piece = topRight; break;
        case 21: piece = left; break;
        case 22: piece = centre; break;
        case 23: piece = right; break;
        case 31: piece = bottomLeft; break;
        case 32: piece = bottom; break;
        case 33: piece = bottomRight; break;
        default: break;
    }
    if (piece) piece->Release();
}

}  // namespace jigsaw
