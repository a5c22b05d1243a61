#pragma once
#include <string>

namespace engine {

// The folder that holds the running executable, ending with "/"; empty when the system cannot
// tell.
std::string ExecutableFolder();

}  // namespace engine
