#pragma once
// The display's modes as the renderer needs them to offer resolutions; the platform answers.
#include <vector>

namespace engine {

struct DisplayMode {
    int w = 0, h = 0, refresh = 0;
};

class DisplayModeSource {
public:
    virtual ~DisplayModeSource() = default;
    virtual std::vector<DisplayMode> Modes() const = 0;
};

}  // namespace engine
