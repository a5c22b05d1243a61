/*
 * Rectangle arithmetic for the change regions, and the plain replay of a listed frame that a
 * device uses unless it overrides Submit.
 */
#include "engine/gfx/RenderDevice.h"

#include "engine/gfx/FrameList.h"

#include <algorithm>

namespace engine {

void PixelRect::Add(const PixelRect& o) {
    // Union as a bounding box. An empty operand is ignored, and adding to an empty rectangle
    // copies the other: {0,0,10,10} plus {5,5,20,8} gives {0,0,20,10}.
    if (o.Empty()) return;
    if (Empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

PixelRect PixelRect::Within(int w, int h) const {
    PixelRect r{std::max(x0, 0), std::max(y0, 0), std::min(x1, w), std::min(y1, h)};
    // Clamped to [0,w) x [0,h); a rectangle wholly outside becomes the zero rectangle, so every
    // empty result compares equal.
    return r.Empty() ? PixelRect{} : r;
}

void RenderDevice::Submit(const FrameList& list, std::size_t from, const FrameChange*) {
    const std::vector<FrameList::Command>& commands = list.Commands();
    const DeviceVertex* v = list.Vertices().data();
    // Each command from `from` on is replayed through this device's own virtual calls, whatever
    // `changed` says. Each draw points into the list's shared vertex array at its `first` offset.
    for (std::size_t i = from; i < commands.size(); ++i) {
        const FrameList::Command& c = commands[i];
        switch (c.kind) {
            case FrameList::Command::Begin: BeginTarget(c.target, c.clear); break;
            case FrameList::Command::End: EndTarget(); break;
            case FrameList::Command::CopyScene: CopySceneToBackBuffer(); break;
            case FrameList::Command::Draw: Draw(c.primitive, v + c.first, c.count, c.state); break;
        }
    }
}

}  // namespace engine
