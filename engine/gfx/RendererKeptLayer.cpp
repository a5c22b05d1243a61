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
    layerOnClear = sceneFresh;
}

void Renderer::BeginKeptPicture(const PixelRect& clip) {
    device->EndTarget();
    // Cleared to nothing, what the frame drew under the layer shows through where it draws
    // nothing, as it would without the picture; on the cleared scene, to the scene's clear.
    device->BeginTarget(RenderTarget::Kept, kept.opaque ? kept.background : 0u, clip, false);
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

void Renderer::EmitOpaqueRing(int x0, int y0, int x1, int y1) {
    DrawState st;
    st.texture = device->KeptTexture();
    st.blend = static_cast<int>(BlendMode::Opaque);
    st.repeatU = st.repeatV = false;
    const float w = static_cast<float>(backW), h = static_cast<float>(backH);
    // Where the ring's edge falls on the screen, across and down: the parts before it show the
    // ring from its origin on, those after it from its start.
    const int splitX =
        x0 + static_cast<int>(std::lround(static_cast<double>(x1 - x0) * (backW - kept.origin.x) / backW));
    const int splitY =
        y0 + static_cast<int>(std::lround(static_cast<double>(y1 - y0) * (backH - kept.origin.y) / backH));
    const int xs[3] = {x0, splitX, x1}, ys[3] = {y0, splitY, y1};
    const float us[3] = {static_cast<float>(kept.origin.x) / w, 1.0f, 0.0f};
    const float vs[3] = {static_cast<float>(kept.origin.y) / h, 1.0f, 0.0f};
    for (int across = 0; across < 2; ++across) {
        for (int down = 0; down < 2; ++down) {
            if (xs[across] >= xs[across + 1] || ys[down] >= ys[down + 1]) continue;
            const float l = static_cast<float>(xs[across]), r = static_cast<float>(xs[across + 1]);
            const float t = static_cast<float>(ys[down]), b = static_cast<float>(ys[down + 1]);
            const float u0 = across ? 0.0f : us[0], u1 = across ? us[0] : 1.0f;
            const float v0 = down ? 0.0f : vs[0], v1 = down ? vs[0] : 1.0f;
            const DeviceVertex a{l, t, 0, 0xFFFFFFFFu, u0, v0}, bq{r, t, 0, 0xFFFFFFFFu, u1, v0};
            const DeviceVertex c{r, b, 0, 0xFFFFFFFFu, u1, v1}, d{l, b, 0, 0xFFFFFFFFu, u0, v1};
            const DeviceVertex tri[6] = {a, c, d, a, bq, c};
            device->Draw(Primitive::Triangles, tri, 6, st);
        }
    }
}

void Renderer::EmitKeptPicture(float x0, float y0, float x1, float y1, bool smoothly) {
    if (kept.opaque && !smoothly) {
        EmitOpaqueRing(static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                       static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)));
        return;
    }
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
    // Laid on the cleared scene, the picture takes the clear under the layer and so stands for
    // the scene whole: shown in its place, the scene need not be cleared first.
    const bool opaque = layerOnClear;
    // Whether the layer holds what it held last frame, wherever the view has moved it since.
    const bool same = kept.scale == scale && kept.resizes == device->Resizes() && TexturesAsKept() &&
                      kept.opaque == opaque && (!opaque || kept.background == clearColor) && layerNow.Same(kept.draws);
    const engine::PointF by(shift.x - kept.shift.x, shift.y - kept.shift.y);

    if (kept.valid && same && by.x == 0.0f && by.y == 0.0f) {
        if (opaque) device->LeaveUncleared();
        ++keptCounts.reused;
    } else if (kept.valid && same && Whole(by.x) && Whole(by.y) && std::abs(by.x) < w && std::abs(by.y) < h) {
        if (opaque) device->LeaveUncleared();
        // A pan by whole pixels: the ring turns, and only the strips it uncovers are drawn.
        const int nx = static_cast<int>(by.x), ny = static_cast<int>(by.y);
        kept.origin = {Wrap(kept.origin.x - nx, backW), Wrap(kept.origin.y - ny, backH)};
        if (nx > 0) DrawIntoRing({0, 0, nx, backH}, shift);
        if (nx < 0) DrawIntoRing({backW + nx, 0, backW, backH}, shift);
        if (ny > 0) DrawIntoRing({0, 0, backW, ny}, shift);
        if (ny < 0) DrawIntoRing({0, backH + ny, backW, backH}, shift);
        ResumeScene();
        ++keptCounts.moved;
    } else if (settling && kept.valid && kept.opaque == opaque) {
        // Until the zoom rests: the old picture, scaled about the table as the view now is. Point
        // sampled: filtering would cost a software rasteriser more than the frame it stands for.
        const float r = scale / kept.scale;
        const float x0 = shift.x - r * kept.shift.x, y0 = shift.y - r * kept.shift.y;
        const float x1 = shift.x + r * (w - kept.shift.x), y1 = shift.y + r * (h - kept.shift.y);
        // Zoomed out, the scene's clear shows round it.
        if (opaque && std::lround(x0) <= 0 && std::lround(y0) <= 0 && std::lround(x1) >= backW &&
            std::lround(y1) >= backH) {
            device->LeaveUncleared();
            ++keptCounts.copied;
        }
        EmitKeptPicture(x0, y0, x1, y1, false);
        ++keptCounts.scaled;
        return;
    } else if (!same && kept.changing) {
        // Changing frame after frame (a glow, a flight): drawn as it is, the picture waits for
        // the layer to rest.
        EmitLayer(layerNow, shift, PixelRect{0, 0, backW, backH});
        kept.valid = false;
        kept.scale = scale;
        kept.shift = shift;
        kept.opaque = opaque;
        kept.background = clearColor;
        std::swap(kept.draws, layerNow);
        NoteKeptTextures();
        ++keptCounts.direct;
        return;
    } else {
        if (opaque) device->LeaveUncleared();
        kept.origin = {0, 0};
        kept.opaque = opaque;
        kept.background = clearColor;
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
    if (opaque) ++keptCounts.copied;
    EmitKeptPicture(0.0f, 0.0f, w, h, false);
}

}  // namespace engine
