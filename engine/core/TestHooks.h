#pragma once
// The environment variables through which test scripts drive the built game (quit after N frames,
// random input, a puzzle started at once). Scripts outside the repository set them too, so a
// variable's former name is still read for one release, with a line in the log saying so.
namespace engine {

// The value of the hook `name`, else of `formerName` (logged as deprecated), else null.
const char* TestHookValue(const char* name, const char* formerName);

}  // namespace engine
