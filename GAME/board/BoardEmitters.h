#pragma once
// The board's three particle emitters, published so that the frame callback can update them
// while a board lives: the hint's sparkle, the glitter of a join, the trail of a flying spark.
// The board creates them and clears these pointers again when it goes.
namespace ZEL {
class PARTIC;
class PARTIC_CIRCLE;
} // namespace ZEL

namespace GAME {

extern ZEL::PARTIC_CIRCLE* partHelp;
extern ZEL::PARTIC_CIRCLE* partGlue;
extern ZEL::PARTIC* ePartBullet;

} // namespace GAME
