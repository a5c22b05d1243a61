/*
 * Draws one textured quad through the current renderer and keeps it in step with the sprite's
 * picture. InitQuad and TakeTexture lay out the corners in the order top-left, bottom-left,
 * bottom-right, top-right, with the top-left at 0,0. QuadWidth, QuadHeight, SetSizePix and
 * SetAnchor rely on that order. Each load goes through Release, which frees the old texture first,
 * and the destructor frees the last one.
 */
#include "engine/gui/Sprite.h"

#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"

#include <cmath>

namespace engine {

namespace {
engine::Renderer* CurrentRenderer() { return engine::Renderer::Current(); }
}  // namespace

void Sprite::InitQuad(std::uint32_t texture, float texRight, float texBottom) {
    const float w = static_cast<float>(imageSize.x), h = static_cast<float>(imageSize.y);
    quad.v[0] = {0.0f, 0.0f, 0.0f, 0.0f};
    quad.v[1] = {0.0f, h, 0.0f, texBottom};
    quad.v[2] = {w, h, texRight, texBottom};
    quad.v[3] = {w, 0.0f, texRight, 0.0f};
    quad.texture = texture;
    quad.blend = BlendMode::Alpha;
    quad.layer = 50;
    quad.color = 0xFFFFFFFFu;
    // The hot spot starts at the picture's centre, so the position names the sprite's middle.
    hotSpot = engine::Point(imageSize.x / 2, imageSize.y / 2);
    pos = engine::PointF(0.0f, 0.0f);
    angle = 0.0f;
    scale = engine::PointF(1.0f, 1.0f);
}

namespace {

// The picture `name` from `pack`.
std::uint32_t LoadTexture(engine::Renderer* gfx, engine::PackReader& pack, const char* name, engine::Point& size) {
    // With no renderer the texture is 0 and size keeps its old value.
    if (!gfx) return 0;
    const std::uint32_t tex = gfx->TextureLoad(pack, name ? name : "");
    // The renderer reports the size of the picture just loaded through lastTexSize, which is read
    // right after the load.
    size = gfx->lastTexSize;
    return tex;
}

}  // namespace

Sprite::Sprite(PackReader& pack, const char* name) : gfx(CurrentRenderer()) {
    const std::uint32_t tex = LoadTexture(gfx, pack, name, imageSize);
    textureSize = imageSize;
    InitQuad(tex, 1.0f, 1.0f);
}

Sprite::Sprite(std::nullptr_t) : gfx(CurrentRenderer()) { InitQuad(0, 1.0f, 1.0f); }

void Sprite::LoadPicture(PackReader& pack, const char* name) {
    Release();
    const std::uint32_t tex = LoadTexture(gfx, pack, name, imageSize);
    TakeTexture(tex);
}

void Sprite::LoadPixels(int w, int h, std::vector<std::uint32_t> pixels) {
    Release();
    // If the texture cannot be made, the picture is left at 0 by 0.
    const std::uint32_t tex = gfx ? gfx->TextureFromPixels(w, h, std::move(pixels)) : 0;
    imageSize = tex ? engine::Point(w, h) : engine::Point(0, 0);
    TakeTexture(tex);
}

void Sprite::TakeTexture(std::uint32_t tex) {
    textureSize = imageSize;
    const float w = static_cast<float>(imageSize.x), h = static_cast<float>(imageSize.y);
    quad.v[0] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The new texture is mapped whole, from 0 to 1. Colour, blend, layer, place and turn stay as
    // they were.
    quad.v[1] = {0.0f, h, 0.0f, 1.0f};
    quad.v[2] = {w, h, 1.0f, 1.0f};
    quad.v[3] = {w, 0.0f, 1.0f, 0.0f};
    quad.texture = tex;
    hotSpot = engine::Point(imageSize.x / 2, imageSize.y / 2);
}

Sprite::Sprite(std::uint32_t texture) : gfx(CurrentRenderer()) {
    // The size is the one the renderer last reported, and the texture coordinates stop at 0.99.
    if (gfx) imageSize = textureSize = gfx->lastTexSize;
    InitQuad(texture, 0.99f, 0.99f);
}

Sprite::Sprite() : gfx(CurrentRenderer()) {
    engine::Diag("FAKE_____FAKE");
    InitQuad(0, 1.0f, 1.0f);
}

Sprite::~Sprite() { Release(); }

void Sprite::Release() {
    if (gfx && quad.texture) gfx->TextureFree(quad.texture);
    // The handle is zeroed so that a later Release or the destructor frees nothing twice.
    quad.texture = 0;
}

float Sprite::QuadWidth() const { return quad.v[3].x - quad.v[0].x; }
float Sprite::QuadHeight() const { return quad.v[1].y - quad.v[0].y; }

int Sprite::Render() {
    DrawAt(pos.x, pos.y, scale.x, scale.y, angle, hotSpot.x, hotSpot.y);
    return 0;
}

int Sprite::Render(float x, float y) {
    DrawAt(x, y, scale.x, scale.y, angle, hotSpot.x, hotSpot.y);
    return 0;
}

int Sprite::Render(float x, float y, float a) {
    DrawAt(x, y, scale.x, scale.y, a, hotSpot.x, hotSpot.y);
    // This overload returns 1, where the others return 0.
    return 1;
}

void Sprite::DrawAt(float x, float y, float sx, float sy, float a, int hx, int hy) {
    if (gfx) gfx->DrawQuad(&quad, x, y, sx, sy, a, hx, hy);
}

void Sprite::SetSizePix(int w, int h) {
    // The top-left corner stays and the texture coordinates are untouched, so the picture
    // stretches over the new size.
    const float right = quad.v[0].x + static_cast<float>(w);
    const float bottom = quad.v[0].y + static_cast<float>(h);
    quad.v[2].x = quad.v[3].x = right;
    quad.v[1].y = quad.v[2].y = bottom;
}

void Sprite::SetTexelCoord(float left, float top, float right, float bottom) {
    quad.v[0].u = left;
    quad.v[0].v = top;
    quad.v[1].u = left;
    quad.v[1].v = bottom;
    quad.v[2].u = right;
    quad.v[2].v = bottom;
    quad.v[3].u = right;
    quad.v[3].v = top;
}

void Sprite::RepeatTextureOverQuad() {
    const float iw = imageSize.x > 0 ? static_cast<float>(imageSize.x) : 1.0f;
    const float ih = imageSize.y > 0 ? static_cast<float>(imageSize.y) : 1.0f;
    // The right coordinate becomes the quad's width over the picture's width; e.g. a 200-wide quad
    // over a 50-wide picture gives 4.
    SetTexelCoord(0.0f, 0.0f, QuadWidth() / iw, QuadHeight() / ih);
}

void Sprite::InsetTexCoords() {
    for (auto& c : quad.v) {
        for (float* t : {&c.u, &c.v}) {
            // Only exact edge values move inward; coordinates between the edges stay as they are.
            if (*t == 0.0f) *t = 0.005f;
            else if (*t == 1.0f) *t = 0.995f;
        }
    }
}

void Sprite::SetAnchor(Anchor anchor) {
    const int W = static_cast<int>(std::lround(QuadWidth()));
    const int H = static_cast<int>(std::lround(QuadHeight()));
    const int right = static_cast<int>(std::lround(quad.v[3].x));
    const int bottom = static_cast<int>(std::lround(quad.v[1].y));
    switch (anchor) {
        case Anchor::Centre: hotSpot = engine::Point(W / 2, H / 2); break;
        case Anchor::TopLeft: hotSpot = engine::Point(0, 0); break;
        case Anchor::TopRight: hotSpot = engine::Point(W, 0); break;
        // Bottom and right placements use the corners' own coordinates, the others use the quad's
        // width and height; with the top-left at 0,0 both give the same point.
        case Anchor::BottomLeft: hotSpot = engine::Point(0, bottom); break;
        case Anchor::BottomRight: hotSpot = engine::Point(right, bottom); break;
        case Anchor::TopCentre: hotSpot = engine::Point(W / 2, 0); break;
        case Anchor::LeftCentre: hotSpot = engine::Point(0, H / 2); break;
        case Anchor::RightCentre: hotSpot = engine::Point(right, H / 2); break;
        default: break;  // values outside the list keep the hot spot
    }
}

float Sprite::DistanceInHeights(int x, int y) const {
    const float dx = static_cast<float>(x) - pos.x, dy = static_cast<float>(y) - pos.y;
    // The distance is measured in picture heights rather than quad heights, so resizing the quad
    // does not change it; a zero height counts as 1.
    const float h = imageSize.y != 0 ? static_cast<float>(imageSize.y) : 1.0f;
    return std::sqrt(dx * dx + dy * dy) / h;
}

}  // namespace engine
