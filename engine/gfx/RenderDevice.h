#pragma once
// What the renderer needs from a graphics device. Positions arrive in back-buffer pixels
// (y downward); textures are the device's own ids. Two implementations: OpenGL (platform),
// and the recording device that keeps every draw for tests.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct DeviceVertex {
    float x = 0, y = 0, z = 0;
    std::uint32_t color = 0xFFFFFFFFu;  // ARGB
    float u = 0, v = 0;
};

// Kept: a picture at the back buffer's size that a device may keep from frame to frame, drawn
// into and sampled like any texture (KeptTexture); kept between frames, it costs nothing to show
// again.
enum class RenderTarget { Scene, BackBuffer, Kept };
enum class Primitive { Triangles, Lines, Points };

// A blend beyond BlendMode's: the source's colours are already multiplied by its alpha, as a
// kept picture's are where it was cleared to nothing and drawn over.
constexpr int kBlendPremultiplied = 6;

struct DrawState {
    unsigned texture = 0;  // 0: untextured
    // A BlendMode, or kBlendPremultiplied.
    int blend = 1;
    bool smooth = false;  // linear/anisotropic filtering, else point sampling
    float pointSize = 1;  // back-buffer pixels, for points
    // Texture coordinates beyond 0..1 wrap along that axis; else they clamp to the edge.
    bool repeatU = true, repeatV = true;
    bool operator==(const DrawState&) const = default;
};

// A rectangle of back-buffer pixels, [x0, x1) x [y0, y1), y downward.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    void Add(const PixelRect& o);
    PixelRect Within(int w, int h) const;
    bool operator==(const PixelRect&) const = default;
};

// Where a frame's picture can differ from the frame before it: on the scene target, and on the
// back buffer (which takes the scene's changes with its copy).
struct FrameChange {
    PixelRect scene, back;
    bool operator==(const FrameChange&) const = default;
};

class FrameList;

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // (Re)creates the scene target at the back-buffer size.
    virtual bool Resize(int backW, int backH) = 0;
    virtual unsigned CreateTexture(int w, int h) = 0;
    // Pixels as 32-bit words 0xAARRGGBB (bytes B, G, R, A), rows top to bottom.
    virtual void UploadTexture(unsigned id, const std::uint32_t* pixels, int w, int h) = 0;
    // The same for the w x h rectangle of the texture whose top-left pixel is (x, y).
    virtual void UploadTextureRect(unsigned id, const std::uint32_t* pixels, int x, int y, int w, int h) = 0;
    virtual void DeleteTexture(unsigned id) = 0;
    // The scene target as a texture, sampled with (0, 0) at its top-left.
    virtual unsigned SceneTexture() const = 0;
    // The kept picture as a texture, sampled like the scene; 0 for a device that keeps none.
    virtual unsigned KeptTexture() const { return 0; }
    virtual void BeginTarget(RenderTarget target, std::uint32_t clearArgb) = 0;
    // The finished scene onto the whole back buffer, pixel for pixel.
    virtual void CopySceneToBackBuffer() = 0;
    virtual void EndTarget() = 0;
    virtual void Present() = 0;
    virtual void Draw(Primitive p, const DeviceVertex* v, int count, const DrawState& s) = 0;
    // A frame's commands from `from` on, in order. `changed`, when given, is where this frame's
    // picture can differ from the one sent before it (which the targets still hold); outside it
    // a device may keep what it has. This replays every command one by one; a device may join
    // the draws that share a state.
    virtual void Submit(const FrameList& list, std::size_t from, const FrameChange* changed = nullptr);
    // The target's pixels, rows top to bottom, as 0xAARRGGBB.
    virtual bool ReadPixels(RenderTarget target, std::vector<std::uint32_t>& out, int& w, int& h) = 0;
    virtual float MaxAnisotropy() const { return 1.0f; }
    // The widest texture the device takes; 0 when it sets no limit.
    virtual int MaxTextureSize() const { return 0; }
};

}  // namespace engine
