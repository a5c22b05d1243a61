#pragma once
// The board's three particle emitters, published so that the frame callback can update them
// while a board lives: the hint's sparkle, the glitter of a join, the trail of a flying spark.
// The board creates them and clears these pointers again when it goes.
namespace engine {
class ParticleEmitter;
class DiscEmitter;
}  // namespace engine

namespace jigsaw {

extern engine::DiscEmitter* partHelp;
extern engine::DiscEmitter* partGlue;
extern engine::ParticleEmitter* ePartBullet;

}  // namespace jigsaw
