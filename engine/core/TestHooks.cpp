/*
 * Reads a test hook from the environment, falling back to its former name.
 */
#include "engine/core/TestHooks.h"

#include "engine/core/Diag.h"

#include <cstdlib>
#include <string>

namespace engine {

const char* TestHookValue(const char* name, const char* formerName) {
    if (const char* value = std::getenv(name)) return value;
    // Consulted only when the new name is unset; each call that falls back logs again.
    const char* value = formerName ? std::getenv(formerName) : nullptr;
    if (value) Diag(std::string(formerName) + " is deprecated and will be ignored in the next release: use " + name);
    return value;
}

}  // namespace engine
