#pragma once
// A board of countX x countY square pieces of `cell` pixels on blank textures, laid without a
// cut: what tests and benchmarks of the board's handling need, in a moment. For the tests and the
// benchmarks alike (no test framework here).
#include "ST/core/JST_POINT.h"

#include <functional>

namespace GAME {
class PUZZLE_PIECES_SYSTEM;
}
namespace ZEL {
class ZELGFX;
}

namespace testsupport {

// Each piece starts and lands where `place` says for its column and row; the board is ready to
// play (registers, ring, state 4).
void LaySquarePieces(GAME::PUZZLE_PIECES_SYSTEM& board, ZEL::ZELGFX& gfx, int countX, int countY, int cell,
                     const std::function<JST::iPOINT(int c, int r)>& place);

} // namespace testsupport
