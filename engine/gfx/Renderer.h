#pragma once
// The renderer: textures from files and packs, painted textures, quads in six blend modes,
// lines, boxes and point sprites, the design resolution scaled into the back buffer with
// centred borders, and the four-state frame cycle on an off-screen scene target.
#include "engine/core/PageBlock.h"
#include "engine/core/Point.h"
#include "engine/gfx/DisplayModeSource.h"
#include "engine/gfx/FrameListDevice.h"
#include "engine/gfx/ImageDecoder.h"
#include "engine/gfx/RenderDevice.h"
#include "engine/gfx/TextureAtlas.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/DrawRecords.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class PackReader;

class Renderer {
public:
    // Pictures are decoded and display modes asked through these; both outlive the renderer.
    Renderer(const ImageDecoder& decoder, const DisplayModeSource& modes);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer sprites and fonts draw with (the game object's; tests may set their own).
    static Renderer* Current();
    static void SetCurrent(Renderer* gfx);

    // 0, or -2 when there is no device.
    int Init(std::unique_ptr<RenderDevice> device, int backW, int backH);
    // What the renderer draws through: the given device behind a frame list (null before Init).
    FrameListDevice* Device() const { return device.get(); }
    // The device given to Init.
    RenderDevice* Backend() const { return device ? &device->Inner() : nullptr; }
    // On (the default), a frame equal to the last one sent is neither sent nor presented.
    void SetSkipUnchangedFrames(bool on);
    // The window lost its picture (exposed, resized, restored): the next frame goes out.
    void RepaintNextFrame();

    // Frame cycle (0 idle, 1 frame open, 2 frame closed, 3 post frame open).
    int BeginFrame();
    int EndFrame();
    int BeginPostFrame();
    int EndPostFrame();
    int FrameState() const { return frameState; }

    void SetQuality(int q) {
        if (q == 0 || q == 1) quality = q;
    }
    void ChangeVideoMode(int w, int h, bool full);
    void SetDesignSize(int designW, int designH);
    void AvailableResolutions(std::vector<engine::Point>& list);
    void SetDefaultView();
    void SetAnisotropic(bool on);
    int ScreenWidth() const { return designWidth ? designWidth : backW; }
    int ScreenHeight() const { return designHeight ? designHeight : backH; }
    int BufferWidth() const { return backW; }
    int BufferHeight() const { return backH; }
    void SetClearColor(std::uint32_t argb) { clearColor = argb; }

    // Textures: handles are never 0 for a picture; failed loads give the default texture.
    std::uint32_t TextureLoad(const char* path);
    // Member `name` of `pack` (a file of the working folder for a reader without a pack).
    std::uint32_t TextureLoad(PackReader& pack, const char* name);
    std::uint32_t TextureFromMemory(const void* bytes, std::size_t size, const char* what);
    std::uint32_t TextureCreate(int w, int h);
    // The same, for one of many small pictures drawn together (a puzzle's pieces): it shares a
    // page of the atlas with others, so their draws join into a few. Everything that takes a
    // handle takes it unchanged; its texture coordinates 0..1 are its own picture, mapped onto
    // the page as it is drawn. A picture too large for a page gets a texture of its own.
    std::uint32_t TextureCreateInAtlas(int w, int h);
    // `count` of them at once, all w x h (a cut's piece images): their pixels are taken from the
    // system in one go, each picture's handed back on its own as for any other. Empty for a size
    // TextureCreateInAtlas refuses.
    std::vector<std::uint32_t> TexturesCreateInAtlas(int w, int h, int count);
    // A texture of pixels made elsewhere (0xAARRGGBB, rows top to bottom); 0 for a size that does
    // not match them.
    std::uint32_t TextureFromPixels(int w, int h, std::vector<std::uint32_t> pixels);
    // Lets go of the picture's pixels once they are on the device: for pictures nothing reads
    // back and that are made once (a cut's piece images), held twice otherwise. After its first
    // draw it locks as nullptr and can no longer be repainted; it draws as it was.
    void TextureKeepOnDeviceOnly(std::uint32_t tex);
    // Whether every pixel of the picture is opaque; false when its pixels are on the device only.
    bool TextureOpaque(std::uint32_t tex) const;
    void* TextureLock(std::uint32_t tex);
    int TextureUnlock(std::uint32_t tex);
    int TextureFree(std::uint32_t tex);
    int GetTextureW(std::uint32_t tex) const;
    int GetTextureH(std::uint32_t tex) const;
    engine::Point GetTextureWH(std::uint32_t tex) const;
    std::uint32_t GetScreen() const { return screenTexture; }
    std::uint32_t DefaultTexture() const { return defaultTexture; }
    // A design point as texture coordinates of the screen texture.
    engine::PointF DesignToScreenUV(float x, float y) const;

    // Drawing.
    void DrawQuad(Quad* q, float x, float y, float sx, float sy, float angle, int cx, int cy);
    void DrawQuad(Quad* q);
    void DrawTriangle(Triangle* t, float x, float y, float sx, float sy, float angle, int cx, int cy);
    void DrawTriangle(Triangle* t);
    void DrawLine(float x1, float y1, float x2, float y2, std::uint32_t argb);
    void DrawBox(float x1, float y1, float x2, float y2, std::uint32_t lineArgb, std::uint32_t fillArgb);
    void DrawParticles(ParticleSystem* sys);
    int SetBlendMode(BlendMode mode);
    BlendMode GetBlendMode() const { return static_cast<BlendMode>(blendMode); }

    // A design point in back-buffer pixels.
    engine::PointF ToBuffer(float x, float y) const {
        return {viewShift.x + k * (sceneShift.x + sceneScale * x), viewShift.y + k * (sceneShift.y + sceneScale * y)};
    }
    // A zoomed and panned scene: until cleared, whatever is drawn is scaled by `scale` and then
    // shifted by (dx, dy) design pixels, so a view of a larger world can be drawn in its own
    // coordinates.
    void SetSceneView(float scale, float dx, float dy) {
        sceneScale = scale;
        sceneShift = engine::PointF(dx, dy);
    }
    void ClearSceneView() { SetSceneView(1.0f, 0.0f, 0.0f); }
    float SceneScale() const { return sceneScale; }

    // The kept layer: a part of a frame, drawn under one scene view, that the device keeps as a
    // picture from frame to frame (the still table under everything that moves). Its draws are
    // listed every frame as any others, but reach the device only as far as the kept picture does
    // not already hold them: not at all when they are the last frame's; only the newly shown
    // strips when the view moved by whole pixels; as the old picture scaled while `settling` (a
    // zoom under way, to be drawn sharp once it rests); whole otherwise. Between the two calls
    // draw nothing else and change no view. Without a device that keeps pictures, and outside a
    // frame, the draws go out as any others.
    bool KeepsLayers() const { return device && device->KeptTexture(); }
    void BeginKeptLayer();
    void EndKeptLayer(bool settling);
    // The next kept layer is drawn whole, into a picture of its own.
    void ForgetKeptLayer() { kept.valid = false; }
    // How the kept layers went out so far.
    // `copied`: of those, the frames whose picture stood for the scene whole, copied in its place.
    struct KeptLayerCounts {
        int reused = 0, moved = 0, scaled = 0, redrawn = 0, direct = 0;
        int copied = 0;
    };
    const KeptLayerCounts& KeptCounts() const { return keptCounts; }

    // The atlas's pages (within the device's largest texture), and the transparent border round
    // each picture on them. Filtering at a picture's edge reads the border, never a neighbour:
    // bilinear reaches one texel out, an anisotropic filter without mipmaps about half a screen
    // pixel's footprint, 4 texels at a tenth of the size. Every cut of the book's picture fits one
    // page, so its draws stay one run in any order; the finest cut of a large picture (2,560
    // pieces of 127 x 127) takes three.
    static constexpr int kAtlasPageSize = 4096;
    static constexpr int kAtlasPadding = 4;

    std::uint32_t lastTexture = 0;
    engine::Point lastTexSize{0, 0};
    std::uint32_t clearColor = 0xFF000000u;
    float frameClock = 0.0f;
    int designWidth = 0, designHeight = 0;
    int shiftX = 0, shiftY = 0;
    float percentCompressionX = 1.0f, percentCompressionY = 1.0f;
    int widthNew = 0, heightNew = 0;
    int modeWidth = 0, modeHeight = 0;
    bool modeFull = false;

private:
    struct Texture {
        int w = 0, h = 0;
        std::vector<std::uint32_t> pixels;
        PageBlock block;  // the pixels instead, for a picture made with many others
        std::uint32_t* Pixels() { return block.Empty() ? pixels.data() : static_cast<std::uint32_t*>(block.Data()); }
        bool HasPixels() const { return !pixels.empty() || !block.Empty(); }
        void DropPixels() {
            pixels = std::vector<std::uint32_t>();
            block.Release();
        }
        unsigned device = 0;
        bool dirty = true;
        bool deviceOnly = false;    // its pixels go once uploaded
        TextureAtlas::Place place;  // on a page of the atlas when place.page >= 0; no device of its own
    };
    struct AtlasPage {
        unsigned device = 0;
        std::vector<std::uint32_t> dirty;  // its pictures painted since they last went up
    };
    // How a draw reaches a picture: the device's texture, and where on it the picture lies.
    struct Sampling {
        unsigned texture = 0;
        float u0 = 0, v0 = 0, du = 1, dv = 1;
    };
    std::uint32_t Store(int w, int h, std::vector<std::uint32_t> pixels);
    // Puts a new picture on a page of the atlas, made with its first picture.
    void PlaceInAtlas(std::uint32_t handle, int w, int h);
    void MarkDirty(std::uint32_t handle, Texture& t);
    // After an upload: a picture kept on the device only lets go of its pixels.
    void Uploaded(Texture& t);
    // The device's texture for a draw (0: none, a solid fill), uploading what changed; nullopt
    // for a picture that failed to load (the default texture stands in for it) or was freed:
    // drawing it would put a white box on screen, so its draws do nothing. `whole`: the draw
    // needs the picture to be all of its texture (it repeats past its edges, or is a point
    // sprite), so a picture on a page moves to a texture of its own first.
    std::optional<Sampling> DeviceTexture(std::uint32_t tex, bool whole = false);
    void UploadPage(int page);
    // Takes the picture off its page; a page left empty goes, with its device texture.
    void LeavePage(Texture& t);
    void FlushDeletes();
    void DrawAsIs(const QuadVertex* v, int n, std::uint32_t tex, BlendMode blend, int layer, std::uint32_t color);
    // A draw to the device, or to the kept layer's list while one is open.
    void Emit(Primitive p, const DeviceVertex* v, int count, const DrawState& s);
    // The layer's draws moved by `by` buffer pixels, those that reach `within`.
    void EmitLayer(const FrameList& layer, engine::PointF by, const PixelRect& within);
    // The kept picture onto the scene, the screen's top-left corner at (x0, y0) and its
    // bottom-right at (x1, y1): over what the scene holds, or, an opaque picture, in its place.
    void EmitKeptPicture(float x0, float y0, float x1, float y1, bool smooth);
    // An opaque picture's ring in up to four parts, each within its edges and on whole pixels, so
    // that a device may copy rather than draw them.
    void EmitOpaqueRing(int x0, int y0, int x1, int y1);
    // Draws into the kept picture, in `clip` (all of it when empty), cleared first.
    void BeginKeptPicture(const PixelRect& clip);
    // The layer's draws into `strip` of the screen, at its place on the kept picture's ring.
    void DrawIntoRing(const PixelRect& strip, engine::PointF shift);
    void ResumeScene();
    // Whether every texture the kept picture was drawn with is as it was, and noting them.
    bool TexturesAsKept() const;
    void NoteKeptTextures();
    void DrawTransformed(const QuadVertex* v, int n, std::uint32_t tex, BlendMode blend, int layer, std::uint32_t color,
                         float x, float y, float sx, float sy, float angle, int cx, int cy, float w, float h);

    const ImageDecoder& images;
    const DisplayModeSource& displays;
    std::unique_ptr<FrameListDevice> device;
    bool skipUnchanged = true;
    int backW = 0, backH = 0;
    int quality = 0;
    float k = 1.0f;  // the view in force: design-to-buffer scale and border
    engine::PointF viewShift;
    float sceneScale = 1.0f;
    engine::PointF sceneShift;
    bool smooth = false;
    int blendMode = 8;  // none set yet: the first set always applies
    int frameState = 0;
    std::uint32_t defaultTexture = 0;
    std::uint32_t screenTexture = 0;
    std::uint32_t nextHandle = 0;
    mutable std::recursive_mutex storeMutex;
    std::unordered_map<std::uint32_t, Texture> textures;
    std::unique_ptr<TextureAtlas> atlas;  // made with its first picture
    std::vector<AtlasPage> pages;         // by the atlas's page number
    std::vector<std::uint32_t> cell;      // a picture with its border, on its way up
    bool pixelsLetGo = false;             // a device-only picture dropped its pixels this frame
    std::vector<unsigned> pendingDeletes;
    // The kept layer: what the kept picture holds and how it was drawn.
    struct KeptLayer {
        FrameList draws;  // as drawn into the picture, before the shift
        float scale = 0.0f;
        engine::PointF shift;  // buffer pixels
        // The picture is a ring: the screen's pixel (x, y) is its pixel (x + origin.x, y + origin.y),
        // wrapped, so a pan only moves the origin and draws the strips it uncovers.
        engine::Point origin;
        int resizes = -1;
        std::vector<std::pair<unsigned, int>> textures;  // each texture drawn, and its version
        // Whether the picture holds `draws`, and whether the layer changed last frame.
        bool valid = false;
        bool changing = false;
        // Laid on the cleared scene, the picture holds the clear (`background`) under the layer:
        // it is opaque, and shown in the scene's place instead of blended over it.
        bool opaque = false;
        std::uint32_t background = 0;
    };
    KeptLayer kept;
    FrameList layerNow;
    bool layerOpen = false;
    // Nothing drawn into the scene yet this frame but its clear; and so when the layer began.
    bool sceneFresh = false;
    bool layerOnClear = false;
    engine::PointF layerShift;
    KeptLayerCounts keptCounts;
    std::string lastAdaptLine;
};

}  // namespace engine
