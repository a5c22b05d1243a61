/*
 * A sprite is a four-corner quad in its own pixel space with texture coordinates, drawn by the
 * renderer at pos with scale, angle and a hot spot as pivot. Pictures come from the current pack
 * or the working folder. LoadPicture and LoadPixels swap the picture while keeping place and look,
 * and Release frees the texture on reload and on destruction. SetTexelCoord and its helpers choose
 * which part of the picture the quad shows.
 */
#include "ST/gui/JSPRITE.h"

#include "ST/core/Diag.h"
#include "ST/core/iFile.h"

#include <cmath>

namespace {
// Captured once per sprite; with no renderer, loading yields texture 0 and drawing and freeing do
// nothing.
ZEL::ZELGFX* Renderer() { return ZEL::ZELGFX::Current(); }
} // namespace

void JSPRITE::InitQuad(std::uint32_t texture, float texRight, float texBottom) {
    const float w = static_cast<float>(imageSize.x), h = static_cast<float>(imageSize.y);
    // Corners run top-left, bottom-left, bottom-right, top-right; QuadWidth, QuadHeight,
    // SetSizePix and SetTexelCoord rely on that order.
    quad.v[0] = {0.0f, 0.0f, 0.0f, 0.0f};
    quad.v[1] = {0.0f, h, 0.0f, texBottom};
    quad.v[2] = {w, h, texRight, texBottom};
    quad.v[3] = {w, 0.0f, texRight, 0.0f};
    quad.texture = texture;
    quad.blend = 1;
    quad.layer = 50;
    quad.color = 0xFFFFFFFFu;
    hotSpot = JST::iPOINT(imageSize.x / 2, imageSize.y / 2);
    // Place, angle and scale are reset here, so only the constructors use InitQuad; reloading goes
    // through TakeTexture.
    pos = JST::fPOINT(0.0f, 0.0f);
    angle = 0.0f;
    scale = JST::fPOINT(1.0f, 1.0f);
}

namespace {

// The picture `name` from the current pack, or from the working folder without one.
std::uint32_t LoadTexture(ZEL::ZELGFX* gfx, const char* name, JST::iPOINT& size) {
    if (!gfx) return 0;
    const char* pack = ZEL::ifile.ZipGetCurrentPack();
    const std::uint32_t tex = pack && *pack ? gfx->TextureLoadZip(pack, name ? name : "", ZEL::ifile.ZipGetCurrentPass())
                                            : gfx->TextureLoad(name ? name : "");
    // The size comes from the renderer's last load, so it must be read straight after the call
    // above.
    size = gfx->lastTexSize;
    return tex;
}

} // namespace

JSPRITE::JSPRITE(const char* name, int) : gfx(Renderer()) {
    const std::uint32_t tex = LoadTexture(gfx, name, imageSize);
    textureSize = imageSize;
    InitQuad(tex, 1.0f, 1.0f);
}

JSPRITE::JSPRITE(std::nullptr_t) : gfx(Renderer()) { InitQuad(0, 1.0f, 1.0f); }

void JSPRITE::LoadPicture(const char* name) {
    Release();
    const std::uint32_t tex = LoadTexture(gfx, name, imageSize);
    TakeTexture(tex);
}

void JSPRITE::LoadPixels(int w, int h, std::vector<std::uint32_t> pixels) {
    Release();
    const std::uint32_t tex = gfx ? gfx->TextureFromPixels(w, h, std::move(pixels)) : 0;
    imageSize = tex ? JST::iPOINT(w, h) : JST::iPOINT(0, 0);
    TakeTexture(tex);
}

void JSPRITE::TakeTexture(std::uint32_t tex) {
    // Texture coordinates go back to the whole picture, so a strip chosen with SetTexelCoord must
    // be chosen again after a reload.
    textureSize = imageSize;
    const float w = static_cast<float>(imageSize.x), h = static_cast<float>(imageSize.y);
    quad.v[0] = {0.0f, 0.0f, 0.0f, 0.0f};
    quad.v[1] = {0.0f, h, 0.0f, 1.0f};
    quad.v[2] = {w, h, 1.0f, 1.0f};
    quad.v[3] = {w, 0.0f, 1.0f, 0.0f};
    quad.texture = tex;
    hotSpot = JST::iPOINT(imageSize.x / 2, imageSize.y / 2);
}

JSPRITE::JSPRITE(std::uint32_t texture) : gfx(Renderer()) {
    // The size is the renderer's lastTexSize at this moment, so it matches `texture` only when
    // that texture was the last one loaded.
    if (gfx) imageSize = textureSize = gfx->lastTexSize;
    InitQuad(texture, 0.99f, 0.99f);
}

JSPRITE::JSPRITE() : gfx(Renderer()) {
    ZEL::Diag("FAKE_____FAKE");
    InitQuad(0, 1.0f, 1.0f);
}

JSPRITE::~JSPRITE() { Release(); }

void JSPRITE::Release() {
    if (gfx && quad.texture) gfx->TextureFree(quad.texture);
    // Zeroing the handle makes a second Release, such as the destructor's after a reload, do
    // nothing.
    quad.texture = 0;
}

float JSPRITE::QuadWidth() const { return quad.v[3].x - quad.v[0].x; }
float JSPRITE::QuadHeight() const { return quad.v[1].y - quad.v[0].y; }

int JSPRITE::Render(int) {
    RenderMe(pos.x, pos.y, scale.x, scale.y, angle, hotSpot.x, hotSpot.y);
    return 0;
}

int JSPRITE::Render(float x, float y) {
    RenderMe(x, y, scale.x, scale.y, angle, hotSpot.x, hotSpot.y);
    return 0;
}

int JSPRITE::Render(float x, float y, float a) {
    RenderMe(x, y, scale.x, scale.y, a, hotSpot.x, hotSpot.y);
    return 1;
}

void JSPRITE::RenderMe(float x, float y, float sx, float sy, float a, int hx, int hy) {
    if (gfx) gfx->RenderZEL4(&quad, x, y, sx, sy, a, hx, hy);
}

void JSPRITE::SetSizePix(int w, int h) {
    // Only the corners move and the texture coordinates stay, so a 64-pixel picture set to 128 is
    // stretched to twice its width.
    const float right = quad.v[0].x + static_cast<float>(w);
    const float bottom = quad.v[0].y + static_cast<float>(h);
    quad.v[2].x = quad.v[3].x = right;
    quad.v[1].y = quad.v[2].y = bottom;
}

void JSPRITE::SetTexelCoord(float left, float top, float right, float bottom) {
    quad.v[0].u = left;  quad.v[0].v = top;
    quad.v[1].u = left;  quad.v[1].v = bottom;
    quad.v[2].u = right; quad.v[2].v = bottom;
    quad.v[3].u = right; quad.v[3].v = top;
}

void JSPRITE::StreckenTexelz() {
    const float iw = imageSize.x > 0 ? static_cast<float>(imageSize.x) : 1.0f;
    const float ih = imageSize.y > 0 ? static_cast<float>(imageSize.y) : 1.0f;
    // A 128-wide quad over a 64-wide picture gets u up to 2, so the picture runs past its edge
    // instead of stretching.
    SetTexelCoord(0.0f, 0.0f, QuadWidth() / iw, QuadHeight() / ih);
}

void JSPRITE::CompressTexture() {
    for (auto& c : quad.v) {
        for (float* t : {&c.u, &c.v}) {
            if (*t == 0.0f) *t = 0.005f;
            else if (*t == 1.0f) *t = 0.995f;
        }
    }
}

void JSPRITE::CalculateHotSpot(int kind) {
    // For a 100 by 40 quad starting at the origin, kind 0 gives (50, 20) and kind 8 gives (100,
    // 20).
    const int W = static_cast<int>(std::lround(QuadWidth()));
    const int H = static_cast<int>(std::lround(QuadHeight()));
    const int right = static_cast<int>(std::lround(quad.v[3].x));
    const int bottom = static_cast<int>(std::lround(quad.v[1].y));
    switch (kind) {
    case 0: hotSpot = JST::iPOINT(W / 2, H / 2); break;
    case 1: hotSpot = JST::iPOINT(0, 0); break;
    case 2: hotSpot = JST::iPOINT(W, 0); break;
    case 3: hotSpot = JST::iPOINT(0, bottom); break;
    case 4: hotSpot = JST::iPOINT(right, bottom); break;
    case 5: hotSpot = JST::iPOINT(W / 2, 0); break;
    case 7: hotSpot = JST::iPOINT(0, H / 2); break;
    case 8: hotSpot = JST::iPOINT(right, H / 2); break;
    default: break;  // 6 and unknown values keep the hot spot
    }
}

float JSPRITE::HowFarPsnt(int x, int y) const {
    const float dx = static_cast<float>(x) - pos.x, dy = static_cast<float>(y) - pos.y;
    // Distance is divided by the unscaled picture height; with height 0 it stays in plain pixels.
    const float h = imageSize.y != 0 ? static_cast<float>(imageSize.y) : 1.0f;
    return std::sqrt(dx * dx + dy * dy) / h;
}

void JSPRITE::RenderInfo() {
    if (!gfx) return;
    // Draws one line from the top-left to the bottom-right corner of the scaled quad; the angle is
    // not applied.
    const float x0 = pos.x - hotSpot.x * scale.x, y0 = pos.y - hotSpot.y * scale.y;
    gfx->RenderLine(x0, y0, x0 + QuadWidth() * scale.x, y0 + QuadHeight() * scale.y, 0xFF000000u);
}
