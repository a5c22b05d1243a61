/*
 * Records a frame as a list of commands over one shared vertex array: Begin and End bracket a
 * render target, CopyScene stands alone, and each Draw holds a primitive, a draw state and its
 * range of vertices. Runs merges neighbouring draws that can go to the device as one, Uses tells
 * whether a texture is drawn from some command on, and Same and ChangedSince compare this frame
 * with an earlier one, the latter giving the pixel areas of the scene and back buffer that differ.
 */
#include "engine/gfx/FrameList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// Draws are compared with memcmp: a vertex must be its fields and nothing else.
static_assert(sizeof(DeviceVertex) == 6 * 4, "DeviceVertex has padding");

// Also forgets the texture index that Uses builds, so indexing starts again from the first
// command.
void FrameList::Clear() {
    commands.clear();
    vertices.clear();
    lastDraw.clear();
    indexed = 0;
}

void FrameList::Begin(RenderTarget target, std::uint32_t clearArgb) {
    Command c;
    c.kind = Command::Begin;
    c.target = target;
    c.clear = clearArgb;
    commands.push_back(c);
}

// Sets the clip and keep flag on the Begin just pushed.
void FrameList::Begin(RenderTarget target, std::uint32_t clearArgb, const PixelRect& clip, bool keep) {
    Begin(target, clearArgb);
    commands.back().clip = clip;
    commands.back().keep = keep;
}

// Only the latest command, and only a Begin not already kept; false means nothing was changed.
bool FrameList::LeaveUncleared() {
    if (commands.empty() || commands.back().kind != Command::Begin || commands.back().keep) return false;
    commands.back().keep = true;
    return true;
}

void FrameList::End() {
    Command c;
    c.kind = Command::End;
    commands.push_back(c);
}

void FrameList::CopyScene() {
    Command c;
    c.kind = Command::CopyScene;
    commands.push_back(c);
}

void FrameList::Draw(Primitive p, const DeviceVertex* v, int count, const DrawState& s) {
    if (count <= 0) return;
    Command c;
    c.kind = Command::Draw;
    c.primitive = p;
    c.state = s;
    // Draws append their vertices in record order, so each draw's range follows the previous
    // one's.
    c.first = static_cast<int>(vertices.size());
    c.count = count;
    commands.push_back(c);
    vertices.insert(vertices.end(), v, v + count);
}

bool FrameList::Same(const FrameList& o) const {
    if (commands.size() != o.commands.size() || vertices.size() != o.vertices.size()) return false;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const Command &a = commands[i], &b = o.commands[i];
        if (a.kind != b.kind || a.target != b.target || a.clear != b.clear || a.clip != b.clip || a.keep != b.keep ||
            a.primitive != b.primitive || !(a.state == b.state) || a.first != b.first || a.count != b.count)
            return false;
    }
    // Bytewise, so -0.0f and 0.0f differ while identical NaN bits match.
    return vertices.empty() ||
           std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(DeviceVertex)) == 0;
}

bool FrameList::Uses(unsigned texture, std::size_t from) const {
    // Indexes only the commands added since the last call, each texture keeping the index of its
    // latest draw; true when that index is at least from.
    for (; indexed < commands.size(); ++indexed)
        if (commands[indexed].kind == Command::Draw) lastDraw[commands[indexed].state.texture] = indexed;
    const auto it = lastDraw.find(texture);
    return it != lastDraw.end() && it->second >= from;
}

// Adjacent in the vertex array with the same primitive and state: draws at 0 with 6 vertices and
// at 6 with 6 join into one run of 12 made of 2 draws.
bool FrameList::Joinable(const Command& a, const Command& b) {
    return a.kind == Command::Draw && b.kind == Command::Draw && a.primitive == b.primitive && a.state == b.state &&
           a.first + a.count == b.first;
}

void FrameList::Runs(std::size_t from, std::vector<Run>& out) const {
    out.clear();
    for (std::size_t i = from; i < commands.size(); ++i) {
        const Command& c = commands[i];
        // A command that is not a draw is a run by itself, with no draws.
        Run r{&c, c.first, c.count, c.kind == Command::Draw ? 1 : 0};
        while (c.kind == Command::Draw && i + 1 < commands.size() && Joinable(commands[i], commands[i + 1])) {
            ++i;
            r.count += commands[i].count;
            ++r.draws;
        }
        out.push_back(r);
    }
}

PixelRect FrameList::Bounds(int first, int count, Primitive p, const DrawState& s) const {
    constexpr float kFar = 1.0e8f;  // beyond any target; also what a coordinate that is not a number may reach
    float x0 = kFar, y0 = kFar, x1 = -kFar, y1 = -kFar;
    for (int i = first; i < first + count; ++i) {
        const DeviceVertex& v = vertices[static_cast<std::size_t>(i)];
        // A NaN vertex makes the draw cover every target, so no change it makes is missed.
        if (std::isnan(v.x) || std::isnan(v.y)) return {-100000000, -100000000, 100000000, 100000000};
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    // No vertices leave the bounds inverted, which gives an empty rectangle.
    if (x0 > x1) return {};
    // A pixel is touched when its centre is inside; a pixel more on every side covers the
    // rasteriser's rounding, half a point more a point sprite's square.
    const float m = 1.0f + (p == Primitive::Points ? std::ceil(s.pointSize / 2.0f) : 0.0f);
    // Clamped before the cast so an infinite coordinate stays within int range.
    auto edge = [&](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
    // Points of size 5 get m = 1 + 3 = 4; a triangle spanning x 10.2 to 20.7 gets columns 9 to 22.
    return {edge(std::floor(x0 - m)), edge(std::floor(y0 - m)), edge(std::ceil(x1 + m)), edge(std::ceil(y1 + m))};
}

namespace {

bool Structural(const FrameList::Command& c) { return c.kind != FrameList::Command::Draw; }

bool SameStructure(const FrameList::Command& a, const FrameList::Command& b) {
    return a.kind == b.kind && (a.kind != FrameList::Command::Begin ||
                                (a.target == b.target && a.clear == b.clear && a.clip == b.clip && a.keep == b.keep));
}

bool DrawsIntoKept(const std::vector<FrameList::Command>& commands) {
    return std::any_of(commands.begin(), commands.end(), [](const FrameList::Command& c) {
        return c.kind == FrameList::Command::Begin && c.target == RenderTarget::Kept;
    });
}

// The targets' boundaries: the indices of every command that is not a draw.
std::vector<std::size_t> Boundaries(const std::vector<FrameList::Command>& commands) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (Structural(commands[i])) out.push_back(i);
    return out;
}

}  // namespace

// Nullopt when no area can be given: either frame draws into the Kept target, or the frames differ
// in their sequence of non-draw commands, or in any Begin's target, clear colour, clip or keep
// flag.
std::optional<FrameChange> FrameList::ChangedSince(const FrameList& before,
                                                   const std::vector<unsigned>& changedTextures,
                                                   unsigned sceneTexture) const {
    const std::vector<Command>& a = before.commands;
    const std::vector<Command>& b = commands;
    if (DrawsIntoKept(a) || DrawsIntoKept(b)) return std::nullopt;
    const std::vector<std::size_t> ea = Boundaries(a), eb = Boundaries(b);
    if (ea.size() != eb.size()) return std::nullopt;
    for (std::size_t k = 0; k < ea.size(); ++k)
        if (!SameStructure(a[ea[k]], b[eb[k]])) return std::nullopt;

    // Draws match by content, not by offset: a changed vertex count early on shifts every later
    // first.
    auto same = [&](const Command& x, const Command& y) {
        return x.primitive == y.primitive && x.count == y.count && x.state == y.state &&
               std::memcmp(&before.vertices[static_cast<std::size_t>(x.first)],
                           &vertices[static_cast<std::size_t>(y.first)],
                           static_cast<std::size_t>(x.count) * sizeof(DeviceVertex)) == 0;
    };
    // Sorted once: after a cut every piece's texture changes and every draw asks.
    std::vector<unsigned> changedSorted(changedTextures);
    std::sort(changedSorted.begin(), changedSorted.end());
    auto changedTexture = [&](unsigned t) {
        return t && std::binary_search(changedSorted.begin(), changedSorted.end(), t);
    };

    FrameChange changed;
    // Draws of the back buffer that both frames make and that sample the scene: they change
    // with it.
    std::vector<std::size_t> sampling;
    RenderTarget target = RenderTarget::BackBuffer;
    // Segment k runs from the boundary before it to boundary k; the last one, with k equal to the
    // boundary count, is what follows the final boundary.
    for (std::size_t k = 0; k <= ea.size(); ++k) {
        // The draws between boundary k - 1 and boundary k, in both frames.
        const std::size_t a0 = k ? ea[k - 1] + 1 : 0, a1 = k < ea.size() ? ea[k] : a.size();
        const std::size_t b0 = k ? eb[k - 1] + 1 : 0, b1 = k < eb.size() ? eb[k] : b.size();
        // Only a Begin changes the target; after End or CopyScene the draws count towards the
        // target last begun.
        if (k && b[eb[k - 1]].kind == Command::Begin) target = b[eb[k - 1]].target;
        const std::size_t na = a1 - a0, nb = b1 - b0;
        // Common head and tail are matched, the tail stopping where the head ended: before A B C D
        // and now A X C D give head 1 and tail 2, and the bounds of B and X are added.
        std::size_t head = 0, tail = 0;
        while (head < na && head < nb && same(a[a0 + head], b[b0 + head])) ++head;
        while (tail < na - head && tail < nb - head && same(a[a1 - 1 - tail], b[b1 - 1 - tail])) ++tail;
        PixelRect here;
        for (std::size_t i = a0 + head; i < a1 - tail; ++i) here.Add(before.Bounds(a[i]));
        for (std::size_t i = b0 + head; i < b1 - tail; ++i) here.Add(Bounds(b[i]));
        for (std::size_t i = b0; i < b1; ++i) {
            const bool matched = i < b0 + head || i >= b1 - tail;
            if (!matched) continue;
            // A matched draw still changes if its texture's contents did; texture 0 never counts
            // as changed.
            if (changedTexture(b[i].state.texture)) here.Add(Bounds(b[i]));
            else if (target == RenderTarget::BackBuffer && sceneTexture && b[i].state.texture == sceneTexture)
                sampling.push_back(i);
        }
        (target == RenderTarget::Scene ? changed.scene : changed.back).Add(here);
    }
    // A changed scene also marks that area of the back buffer, plus the whole bounds of every
    // matched back-buffer draw that samples the scene texture.
    if (!changed.scene.Empty()) {
        changed.back.Add(changed.scene);
        for (std::size_t i : sampling) changed.back.Add(Bounds(b[i]));
    }
    return changed;
}

}  // namespace engine
