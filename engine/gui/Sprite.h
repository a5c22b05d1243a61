#pragma once
// The one concrete drawable: a textured quad with position, rotation, scale, colour, blend mode
// and a hot spot. A sprite owns its texture (the renderer refuses to free the shared default).
#include "engine/gfx/Renderer.h"
#include "engine/gui/Anchor.h"
#include "engine/gui/PlacedObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PackReader;

class Sprite : public engine::PlacedObject {
public:
    // The picture `name` from `pack`.
    Sprite(PackReader& pack, const char* name);
    explicit Sprite(std::uint32_t texture);
    Sprite();
    // A sprite whose picture comes later (LoadPicture): no texture, no size yet.
    explicit Sprite(std::nullptr_t);
    ~Sprite() override;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    int Update() override { return 0; }
    int Render() override;

    int Render(float x, float y);
    int Render(float x, float y, float angle);
    void DrawAt(float x, float y, float sx, float sy, float angle, int hx, int hy);

    void Release();
    // Replaces the picture with `name` from `pack`, as the constructor
    // loads it. Place, angle, scale, colour, blend and layer stay; the quad takes the new
    // picture's size and the hot spot its centre.
    void LoadPicture(PackReader& pack, const char* name);
    // The same with a picture made elsewhere (0xAARRGGBB, rows top to bottom).
    void LoadPixels(int w, int h, std::vector<std::uint32_t> pixels);
    void SetPos(int x, int y) { pos = engine::PointF(float(x), float(y)); }
    void SetPosF(float x, float y) { pos = engine::PointF(x, y); }
    void Move(int dx, int dy) {
        pos.x += float(dx);
        pos.y += float(dy);
    }
    void SetSizePix(int w, int h);
    void SetTexelCoord(float left, float top, float right, float bottom);
    void RepeatTextureOverQuad();
    void InsetTexCoords();
    // Puts the hot spot (the point the position names) at the given place of the picture; a
    // value outside the list keeps it where it is.
    void SetAnchor(Anchor anchor);
    void SetHotSpot(int x, int y) { hotSpot = engine::Point(x, y); }
    void SetTexture(std::uint32_t texture) { quad.texture = texture; }
    std::uint32_t GetTexture() const { return quad.texture; }
    void SetBlendMode(BlendMode mode) { quad.blend = mode; }
    void SetColor(int argb) { quad.color = static_cast<std::uint32_t>(argb); }
    void SetColorU(std::uint32_t argb) { quad.color = argb; }
    int GetColor() const { return static_cast<int>(quad.color); }
    void SetLayer(int layer) { quad.layer = layer; }
    // The picture's own size in pixels (its texture may be larger).
    int PictureWidth() const { return imageSize.x; }
    int PictureHeight() const { return imageSize.y; }
    float DistanceInHeights(int x, int y) const;

    // Quad width and height in quad pixels.
    float QuadWidth() const;
    float QuadHeight() const;

    engine::Renderer* gfx = nullptr;
    engine::Quad quad{};
    engine::Point hotSpot;
    engine::Point imageSize;
    engine::Point textureSize;

private:
    void InitQuad(std::uint32_t texture, float texRight, float texBottom);
    // The quad over the whole of `tex`, whose size imageSize already holds.
    void TakeTexture(std::uint32_t tex);
};

}  // namespace engine
