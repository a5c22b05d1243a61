/*
 * Returns SDL's base path as a std::string, freeing SDL's buffer; empty on null.
 */
#include "engine/platform/ExecutableFolder.h"

#include <SDL.h>

namespace engine {

std::string ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string out = base;
    SDL_free(base);
    return out;
}

}  // namespace engine
