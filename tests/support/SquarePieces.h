#pragma once
// A board of countX x countY square pieces of `cell` pixels on blank textures, laid without a
// cut: what tests and benchmarks of the board's handling need, in a moment. For the tests and the
// benchmarks alike (no test framework here).
#include "engine/core/Point.h"

#include <functional>

namespace jigsaw {
class Board;
}
namespace engine {
class Renderer;
}

namespace testsupport {

// Each piece starts and lands where `place` says for its column and row; the board is ready to
// play (registers, ring, state 4).
void LaySquarePieces(jigsaw::Board& board, engine::Renderer& gfx, int countX, int countY, int cell,
                     const std::function<engine::Point(int c, int r)>& place);

}  // namespace testsupport
