#pragma once
// The OpenGL 3.3 core device: a framebuffer object as the scene target, one dynamic vertex
// buffer, a small shader for the blend modes and point sprites. A submitted frame goes up as one
// vertex upload, with one draw for each run of draws in one state and only the state that
// changes set between them. A frame that changed in one rectangle is drawn only there, behind a
// scissor: the scene target keeps the rest, and so does the back buffer when the window system
// says what it still holds (a pixel buffer, or the age of the buffer). Main thread only.
#include "engine/gfx/FrameList.h"
#include "engine/gfx/RenderDevice.h"

#include <optional>
#include <vector>

struct SDL_Window;

namespace engine {

class GLDevice : public RenderDevice {
public:
    // Uses the GL context current on this thread; `window` is swapped on Present (may be null).
    explicit GLDevice(SDL_Window* window);
    ~GLDevice() override;
    bool Ok() const { return ok; }

    bool Resize(int backW, int backH) override;
    unsigned CreateTexture(int w, int h) override;
    void UploadTexture(unsigned id, const std::uint32_t* pixels, int w, int h) override;
    void UploadTextureRect(unsigned id, const std::uint32_t* pixels, int x, int y, int w, int h) override;
    void DeleteTexture(unsigned id) override;
    unsigned SceneTexture() const override { return sceneTex; }
    unsigned KeptTexture() const override { return keptTex; }
    void BeginTarget(RenderTarget target, std::uint32_t clearArgb) override;
    void EndTarget() override {}
    void CopySceneToBackBuffer() override;
    void Present() override;
    void Draw(Primitive p, const DeviceVertex* v, int count, const DrawState& s) override;
    void Submit(const FrameList& list, std::size_t from, const FrameChange* changed) override;
    bool ReadPixels(RenderTarget target, std::vector<std::uint32_t>& out, int& w, int& h) override;
    float MaxAnisotropy() const override { return maxAniso; }
    int MaxTextureSize() const override { return maxTextureSize; }

private:
    SDL_Window* window = nullptr;
    bool ok = false;
    int backW = 0, backH = 0;
    unsigned program = 0, vao = 0, vbo = 0;
    unsigned copyProgram = 0;  // the texture read alone, for the kept picture scaled
    int copySize = -1;
    unsigned fbo = 0, sceneTex = 0;
    unsigned keptFbo = 0, keptTex = 0;
    unsigned samplers[2][2][2] = {};  // [smooth][repeat across][repeat down]
    int uSize = -1, uMode = -1, uTextured = -1, uPoints = -1, uFlip = -1, uPointSize = -1;
    float maxAniso = 1.0f;
    int maxTextureSize = 0;
    RenderTarget current = RenderTarget::BackBuffer;

    // The pipeline state last set, so runs in a row set only what differs.
    struct Bound {
        bool known = false;
        unsigned texture = 0, sampler = 0;
        int blend = -1, mode = -1, textured = -1, points = -1, flip = -1;
        float pointSize = -1;
    };
    void UsePipeline();
    void Apply(Primitive p, const DrawState& s, Bound& b);
    void Scissor(const std::optional<PixelRect>& r);
    void Blit(const PixelRect& r);
    // An opaque, point-sampled draw of the kept picture as rectangles on whole pixels, copied
    // instead (scaled, drawn by the plainest program); false, nothing done, for any other. True
    // leaves the pipeline's state and vertices unknown.
    bool CopyKept(const FrameList& list, const FrameList::Run& run);
    struct Copy {
        int x0, y0, x1, y1, u0, v0, u1, v1;
    };
    std::vector<Copy> copies;
    std::vector<DeviceVertex> quads;
    // The framebuffer a target draws into (0: the window's).
    unsigned Framebuffer(RenderTarget target) const;
    // A texture of the back buffer's size bound to `framebuffer`; false when incomplete.
    bool AttachTarget(unsigned framebuffer, unsigned texture);
    // How many presents ago the back buffer held what it holds now; 0 when nobody says.
    int BackBufferAge();
    // Where the back buffer must be drawn for a frame that changed in `now`; nothing: all of it.
    std::optional<PixelRect> BackRegion(const PixelRect& now);
    std::vector<FrameList::Run> runs;

    // What each frame presented changed, newest first (nothing: all of it), as far back as a
    // back buffer's age may reach.
    std::vector<std::optional<PixelRect>> changes;
    // This frame so far: one submit in part and nothing else keeps it a part.
    int submits = 0;
    bool whole = false;
    PixelRect part;
    bool submitting = false;
    // The window system's surface last asked about, and what it said.
    void* surface = nullptr;
    bool pixelBuffer = false, bufferAge = false;
};

}  // namespace engine
