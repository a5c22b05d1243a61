#pragma once
// The order the pieces lie in on the table. Index 0 is the top: the piece drawn last and the first
// one a click finds; the last index is the bottom.
#include <cstddef>
#include <deque>

namespace jigsaw {

class Piece;

class PieceStack {
public:
    std::size_t size() const { return pieces.size(); }
    bool empty() const { return pieces.empty(); }
    Piece* operator[](std::size_t i) const { return pieces[i]; }
    Piece* front() const { return pieces.front(); }
    Piece* back() const { return pieces.back(); }
    auto begin() const { return pieces.begin(); }
    auto end() const { return pieces.end(); }
    auto rbegin() const { return pieces.rbegin(); }
    auto rend() const { return pieces.rend(); }

    // Puts a piece at the bottom.
    void push_back(Piece* p) { pieces.push_back(p); }
    void clear() { pieces.clear(); }

    // Where a piece lies; -1 when it is not on the stack.
    int IndexOf(const Piece* p) const;
    // Takes the piece at `from` out and puts it at `to`; the pieces between shift by one. Nothing
    // happens for a negative index or when the two are the same.
    void Move(int from, int to);
    // Moves every piece `pick` accepts to the top, keeping their order among themselves, and
    // calls `moved` on each.
    template <class Pick, class Moved>
    void Raise(Pick pick, Moved moved) {
        int target = 0;
        for (int k = 0; k < static_cast<int>(pieces.size()); ++k) {
            Piece* p = pieces[static_cast<std::size_t>(k)];
            if (!pick(p)) continue;
            Move(k, target++);
            moved(p);
        }
    }

private:
    std::deque<Piece*> pieces;
};

}  // namespace jigsaw
