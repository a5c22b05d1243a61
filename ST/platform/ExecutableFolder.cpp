/*
 * Returns the executable's folder as SDL reports it, or an empty string when SDL cannot tell.
 */
#include "ST/platform/ExecutableFolder.h"

#include <SDL.h>

namespace ZEL {

std::string ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string out = base;
    SDL_free(base);
    return out;
}

} // namespace ZEL
