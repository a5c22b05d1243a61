#pragma once
// The join test: whether two pieces lie at join distance, are neighbours in the picture and meet
// side to side as it shows them, and the joins of a piece or a group with every neighbour it meets.
// It reads the pieces through the stacking order and asks the table around it where a piece lies,
// how close counts, and to move and join pieces, so it can be tried on a few pieces alone.
#include "engine/core/Point.h"

namespace jigsaw {

class Piece;
class PieceStack;

class Snapping {
public:
    // What the test needs of the board: places, the tolerance, and the moves and joins it asks for.
    class Table {
    public:
        virtual ~Table() = default;
        // A piece's place in table coordinates, wherever it lies.
        virtual engine::PointF TablePos(const Piece* p) const = 0;
        // How far apart two sides may lie and still join, in table pixels.
        virtual int SnapTolerance() const = 0;
        // Moves the piece at `i` in the order with its group or the selection it belongs to.
        virtual void MovePieceOrGroup(int i, float dx, float dy) = 0;
        // Joins the two pieces at `i` and `j` in the order into one group.
        virtual void JoinPieces(int i, int j) = 0;
    };

    Snapping(const PieceStack& order, Table& table) : order(order), table(table) {}

    // The pieces at `i` and `j` in the order are picture neighbours, equally turned, in different
    // groups and fully shown: 1 side by side in the picture, 2 one above the other, 0 otherwise.
    int GridNeighbourSide(int i, int j) const;
    // Two pieces that would join wherever they lay: picture neighbours turned alike, not yet in one
    // group. The trays join by this, where table places mean nothing.
    static bool PictureNeighbours(const Piece* a, const Piece* b);
    // Their centres lie a cell's width or height apart, within the tolerance.
    bool AtJoinDistance(int i, int j) const;
    // The side of `j` that `i` lies against is the side their picture places share.
    bool SidesMeet(int i, int j) const;
    // Moves `i` (with its group) so that it sits exactly against `j`.
    void SnapOnto(int i, int j);
    // Joins the piece at `i` with every piece that passes the three tests; true when any did.
    bool JoinNeighbours(int i);
    // Joins the piece at `i`, or every member of its group, until nothing more joins.
    void JoinGroupNeighbours(int i);

private:
    int Tx(const Piece* p) const { return static_cast<int>(table.TablePos(p).x); }
    int Ty(const Piece* p) const { return static_cast<int>(table.TablePos(p).y); }

    const PieceStack& order;
    Table& table;
};

}  // namespace jigsaw
