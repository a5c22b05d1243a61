#pragma once
// What the board reads from the game object: frame time, generator, screen, input, renderer.
#include "engine/core/Application.h"

namespace jigsaw::env {

inline engine::Application* G() { return engine::CurrentApplication(); }
inline float Dt() { return G()->GetDt(); }
inline engine::Random& Random() { return G()->GetRandom(); }
inline engine::Point Middle() { return G()->middle; }
inline engine::Renderer* Gfx() { return G()->GetGfx(); }
inline engine::Input& Input() { return *G()->GetInput(); }
inline int ScreenW() { return Gfx()->ScreenWidth(); }
inline int ScreenH() { return Gfx()->ScreenHeight(); }

}  // namespace jigsaw::env
