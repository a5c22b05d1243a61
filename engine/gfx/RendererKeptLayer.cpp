// The kept layer: the part of a frame the device keeps as a picture, sent only where that picture
// does not hold it already (Renderer.h).
#include "engine/gfx/Renderer.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

bool Whole(float v) { return std::isfinite(v) && v == std::round(v); }

// `v` wrapped into [0, n).
int Wrap(int v, int n) { return ((v % n) + n) % n; }

}  // namespace

void Renderer::BeginKeptLayer() {
    if (layerOpen || frameState != 1 || !KeepsLayers()) return;
    layerNow.Clear();
    // Listed without the shift, so that a pan leaves the draws as they were.
    layerShift = sceneShift;
    sceneShift = engine::PointF(0.0f, 0.0f);
    layerOpen = true;
}

void Renderer::BeginKeptPicture(const PixelRect& clip) {
    device->EndTarget();
    // Cleared to nothing: what the frame drew under the layer shows through where it draws
    // nothing, as it would without the picture.
    device->BeginTarget(RenderTarget::Kept, 0, clip, false);
}

void Renderer::ResumeScene() {
    device->EndTarget();
    device->BeginTarget(RenderTarget::Scene, clearColor, PixelRect{}, true);
}

void Renderer::EmitLayer(const FrameList& layer, engine::PointF by, const PixelRect& within) {
    const int dx0 = static_cast<int>(std::floor(by.x)), dy0 = static_cast<int>(std::floor(by.y));
    std::vector<DeviceVertex> moved;
    for (const FrameList::Command& c : layer.Commands()) {
        if (c.kind != FrameList::Command::Draw) continue;
        const PixelRect b = layer.Bounds(c);
        if (!PixelRect{b.x0 + dx0, b.y0 + dy0, b.x1 + dx0 + 1, b.y1 + dy0 + 1}.Overlaps(within)) continue;
        moved.assign(layer.Vertices().begin() + c.first, layer.Vertices().begin() + c.first + c.count);
        for (DeviceVertex& v : moved) {
            v.x += by.x;
            v.y += by.y;
        }
        device->Draw(c.primitive, moved.data(), c.count, c.state);
    }
}

void Renderer::EmitKeptPicture(float x0, float y0, float x1, float y1, bool smoothly) {
    DrawState st;
    st.texture = device->KeptTexture();
    st.blend = kBlendPremultiplied;
    st.smooth = smoothly;
    // The ring read from its origin on, across its edges.
    st.repeatU = st.repeatV = true;
    const float u0 = static_cast<float>(kept.origin.x) / static_cast<float>(backW), u1 = u0 + 1.0f;
    const float v0 = static_cast<float>(kept.origin.y) / static_cast<float>(backH), v1 = v0 + 1.0f;
    const DeviceVertex a{x0, y0, 0, 0xFFFFFFFFu, u0, v0}, b{x1, y0, 0, 0xFFFFFFFFu, u1, v0};
    const DeviceVertex c{x1, y1, 0, 0xFFFFFFFFu, u1, v1}, d{x0, y1, 0, 0xFFFFFFFFu, u0, v1};
    const DeviceVertex tri[6] = {a, c, d, a, b, c};
    device->Draw(Primitive::Triangles, tri, 6, st);
}

void Renderer::DrawIntoRing(const PixelRect& strip, engine::PointF shift) {
    // The strip's place on the ring may wrap across its right or bottom edge: up to four parts.
    for (int across = 0; across < 2; ++across) {
        for (int down = 0; down < 2; ++down) {
            const int dx = kept.origin.x - across * backW, dy = kept.origin.y - down * backH;
            const PixelRect part =
                PixelRect{strip.x0 + dx, strip.y0 + dy, strip.x1 + dx, strip.y1 + dy}.Within(backW, backH);
            if (part.Empty()) continue;
            BeginKeptPicture(part);
            EmitLayer(layerNow, {shift.x + static_cast<float>(dx), shift.y + static_cast<float>(dy)}, part);
        }
    }
}

bool Renderer::TexturesAsKept() const {
    for (const auto& [id, version] : kept.textures)
        if (device->TextureVersion(id) != version) return false;
    return true;
}

void Renderer::NoteKeptTextures() {
    kept.resizes = device->Resizes();
    kept.textures.clear();
    unsigned last = 0;
    for (const FrameList::Command& c : kept.draws.Commands()) {
        if (c.kind != FrameList::Command::Draw || !c.state.texture || c.state.texture == last) continue;
        last = c.state.texture;
        bool known = false;
        for (const auto& t : kept.textures) known = known || t.first == last;
        if (!known) kept.textures.emplace_back(last, device->TextureVersion(last));
    }
}

void Renderer::EndKeptLayer(bool settling) {
    if (!layerOpen) return;
    layerOpen = false;
    sceneShift = layerShift;
    const float w = static_cast<float>(backW), h = static_cast<float>(backH);
    const engine::PointF shift(k * layerShift.x, k * layerShift.y);
    const float scale = k * sceneScale;
    // Whether the layer holds what it held last frame, wherever the view has moved it since.
    const bool same =
        kept.scale == scale && kept.resizes == device->Resizes() && TexturesAsKept() && layerNow.Same(kept.draws);
    const engine::PointF by(shift.x - kept.shift.x, shift.y - kept.shift.y);

    if (kept.valid && same && by.x == 0.0f && by.y == 0.0f) {
        ++keptCounts.reused;
    } else if (kept.valid && same && Whole(by.x) && Whole(by.y) && std::abs(by.x) < w && std::abs(by.y) < h) {
        // A pan by whole pixels: the ring turns, and only the strips it uncovers are drawn.
        const int nx = static_cast<int>(by.x), ny = static_cast<int>(by.y);
        kept.origin = {Wrap(kept.origin.x - nx, backW), Wrap(kept.origin.y - ny, backH)};
        if (nx > 0) DrawIntoRing({0, 0, nx, backH}, shift);
        if (nx < 0) DrawIntoRing({backW + nx, 0, backW, backH}, shift);
        if (ny > 0) DrawIntoRing({0, 0, backW, ny}, shift);
        if (ny < 0) DrawIntoRing({0, backH + ny, backW, backH}, shift);
        ResumeScene();
        ++keptCounts.moved;
    } else if (settling && kept.valid) {
        // Until the zoom rests: the old picture, scaled about the table as the view now is. Point
        // sampled: filtering would cost a software rasteriser more than the frame it stands for.
        const float r = scale / kept.scale;
        EmitKeptPicture(shift.x - r * kept.shift.x, shift.y - r * kept.shift.y, shift.x + r * (w - kept.shift.x),
                        shift.y + r * (h - kept.shift.y), false);
        ++keptCounts.scaled;
        return;
    } else if (!same && kept.changing) {
        // Changing frame after frame (a glow, a flight): drawn as it is, the picture waits for
        // the layer to rest.
        EmitLayer(layerNow, shift, PixelRect{0, 0, backW, backH});
        kept.valid = false;
        kept.scale = scale;
        kept.shift = shift;
        std::swap(kept.draws, layerNow);
        NoteKeptTextures();
        ++keptCounts.direct;
        return;
    } else {
        kept.origin = {0, 0};
        BeginKeptPicture(PixelRect{});
        EmitLayer(layerNow, shift, PixelRect{0, 0, backW, backH});
        ResumeScene();
        kept.scale = scale;
        kept.valid = true;
        ++keptCounts.redrawn;
    }
    kept.changing = !same;
    kept.shift = shift;
    std::swap(kept.draws, layerNow);
    NoteKeptTextures();
    EmitKeptPicture(0.0f, 0.0f, w, h, false);
}

}  // namespace engine
