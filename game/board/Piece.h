#pragma once
// One piece of the puzzle: its image sprite, outline, grid place, turn, lift and fly-in.
#include "game/board/PieceOutline.h"
#include "engine/core/Point.h"

#include <cstdint>

namespace engine {
class Sprite;
}

namespace jigsaw {

struct PieceSetup {
    std::uint32_t texture = 0;
    int col = 0, row = 0;
    int destX = 0, destY = 0;
    int cellW = 0, cellH = 0;
    int startX = 0, startY = 0;
    int quarterTurns = 0;
    bool edge = false;
};

class Piece {
public:
    Piece() = default;
    ~Piece();
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;

    // `flightK` is the random flight-speed factor in [0.5, 0.8] the board draws for the piece.
    void Setup(const PieceSetup& opt, float flightK);
    void SetOutline(PieceOutline* list);  // takes ownership
    void Update(bool edgeOnly, float dt);
    void Render();
    void Render(float x, float y);
    void RenderShadow();
    void RenderShadow(float x, float y);
    void DrawGlow(float strength);
    void Move(float dx, float dy);
    void StartQuarterTurn(float px, float py);
    void Rotation();
    void TurnOutlineToRotation();
    bool InsideRect(int x1, int y1, int x2, int y2) const;
    void FlyTo(engine::Point p);
    void SetPos(float x, float y);
    void GetPos(float* x, float* y) const;
    float GetPosX() const;
    float GetPosY() const;
    bool Flying() const { return flightVelocity.x != 0 || flightVelocity.y != 0; }
    bool Turning() const { return turnProgress != 0.0f; }
    // Cell extents turned with the piece.
    int RotW() const { return (quarterTurns & 1) ? cellH : cellW; }
    int RotH() const { return (quarterTurns & 1) ? cellW : cellH; }
    // Whether (x, y), relative to the sprite centre, lies inside the outline.
    bool Contains(int x, int y) const;

    int row = 0, col = 0;
    int cellW = 0, cellH = 0;
    int quarterTurns = 0;
    int groupNumber = 0;
    bool selected = false;
    bool edge = false;
    bool highlight = false;
    int inPocket = 0;
    bool inTray = false;  // in one of the player's trays, and so off the table
    float lift = 0.0f;
    int liftDir = 0;
    float turnProgress = 0.0f;
    PieceOutline* outline = nullptr;
    bool hinted = false;
    float alpha = 1.0f;
    engine::PointF turnPivot, turnFrom;
    engine::Point flightVelocity{0, 0};
    bool fixed = false;
    engine::Point flightTarget{0, 0};
    engine::Sprite* sprite = nullptr;

private:
    void TurnOutlineQuarter();
    void Draw(float x, float y, bool checkFixed);
    void DrawGlowAt(float x, float y, float s);
};

}  // namespace jigsaw
