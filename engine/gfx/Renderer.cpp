/*
 * Keeps every texture as pixels in memory under a handle and puts it on the device only when a
 * draw first needs it. Pictures placed in the atlas share pages that go up as padded rectangles.
 * Drawing calls map design coordinates to back-buffer pixels and resolve the handle through
 * DeviceTexture. They then emit device vertices either into the open layer list or to a
 * FrameListDevice wrapped around the real device. Frames follow BeginFrame, EndFrame,
 * BeginPostFrame, EndPostFrame, tracked by frameState 0 to 3, and each call made out of turn
 * returns -1. Texture calls take the recursive storeMutex, and device textures of freed pictures
 * are deleted at the next BeginFrame.
 */
#include "engine/gfx/Renderer.h"

#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"

#include <algorithm>
#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

namespace {
// The first Renderer constructed becomes current when none is set; its destructor clears the
// pointer only if it is still the current one.
Renderer* gCurrent = nullptr;
// DrawParticles sends its points in draws of at most this many vertices.
constexpr int kPointBatch = 500;
// The least image size made in pages of its own among many, TexturesCreateInAtlas: a page's
// rounding then costs at most a sixteenth.
constexpr std::size_t kOwnPagesFrom = 64 * 1024;

// Only a picture tiled past its edges needs to wrap; along an axis where it is drawn within
// them it clamps.
void Wrap(const QuadVertex* v, int n, DrawState& st) {
    // Both flags start false and are set by any coordinate outside 0..1: u running 0 to 2 with v
    // within 0..1 gives repeatU only.
    st.repeatU = st.repeatV = false;
    for (int i = 0; i < n; ++i) {
        st.repeatU = st.repeatU || v[i].u < 0.0f || v[i].u > 1.0f;
        st.repeatV = st.repeatV || v[i].v < 0.0f || v[i].v > 1.0f;
    }
}
// Pixels let go of sit between other allocations, where the allocator keeps them resident
// for its own reuse; handing them back is what makes a large puzzle's memory go down.
void ReturnFreedMemory() {
#ifdef __GLIBC__
    // Only on glibc; elsewhere freed pixels are left to the allocator.
    malloc_trim(0);
#endif
}

}  // namespace

Renderer* Renderer::Current() { return gCurrent; }
void Renderer::SetCurrent(Renderer* gfx) { gCurrent = gfx; }

Renderer::Renderer(const ImageDecoder& decoder, const DisplayModeSource& modes) : images(decoder), displays(modes) {
    Diag("Grafix init... ");
    // Failed loads return this 8x8 white handle. DeviceTexture returns nothing for it, so every
    // draw that uses it is dropped, and TextureLock and TextureFree refuse it.
    defaultTexture = Store(8, 8, std::vector<std::uint32_t>(64, 0xFFFFFFFFu));
    // A handle with no entry in `textures`: DeviceTexture maps it to the device's scene texture
    // and GetTextureWH to the back-buffer size.
    screenTexture = ++nextHandle;
    if (!gCurrent) gCurrent = this;
}

Renderer::~Renderer() {
    if (device) {
        for (auto& [handle, t] : textures)
            if (t.device) device->DeleteTexture(t.device);
        for (const AtlasPage& p : pages)
            if (p.device) device->DeleteTexture(p.device);
    }
    if (gCurrent == this) gCurrent = nullptr;
}

int Renderer::Init(std::unique_ptr<RenderDevice> dev, int w, int h) {
    // Returns -2 only when no device is given; a failed Resize is logged and Init still returns 0.
    if (!dev) return -2;
    device = std::make_unique<FrameListDevice>(std::move(dev));
    // A setting made through SetSkipUnchangedFrames before Init carries over to the new wrapper.
    device->SetSkipUnchanged(skipUnchanged);
    backW = w;
    backH = h;
    modeWidth = w;
    modeHeight = h;
    if (!device->Resize(w, h)) {
        Diag("!!!PipeC!!!");
    }
    SetDefaultView();
    // State 0 lets the next BeginFrame open a frame.
    frameState = 0;
    Diag("Grafix ok");
    return 0;
}

void Renderer::SetSkipUnchangedFrames(bool on) {
    skipUnchanged = on;
    if (device) device->SetSkipUnchanged(on);
}

void Renderer::RepaintNextFrame() {
    if (device) device->Invalidate();
}

// ---- textures ----

std::uint32_t Renderer::Store(int w, int h, std::vector<std::uint32_t> pixels) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    // Handles come from one counter, shared with screenTexture, and each Store takes the next.
    const std::uint32_t handle = ++nextHandle;
    Texture& t = textures[handle];
    t.w = w;
    t.h = h;
    t.pixels = std::move(pixels);
    // New pixels are uploaded on the first draw that uses the handle, not here.
    t.dirty = true;
    lastTexture = handle;
    lastTexSize = engine::Point(w, h);
    return handle;
}

std::uint32_t Renderer::TextureFromMemory(const void* bytes, std::size_t size, const char* what) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    std::string err;
    if (!images.Decode(bytes, size, w, h, px, &err)) {
        Diag(std::string("Zip textue not load 2 ") + (what ? what : "") + " (" + err + ")");
        // A failed decode yields the default texture rather than 0, so callers always get a
        // drawable handle.
        return defaultTexture;
    }
    return Store(w, h, std::move(px));
}

std::uint32_t Renderer::TextureLoad(const char* path) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    if (!images.DecodeFile(path, w, h, px, nullptr)) {
        Diag(std::string("\n\nTextue not load ") + (path ? path : ""));
        return defaultTexture;
    }
    return Store(w, h, std::move(px));
}

std::uint32_t Renderer::TextureLoad(PackReader& pack, const char* name) {
    const std::string n = name ? name : "";
    // Outside a pack the name is loaded as a file path.
    if (!pack.IsPack()) return TextureLoad(n.c_str());
    if (!pack.IsOpen()) {
        Diag("Zip open failed zip " + pack.Path() + " ! name " + n);
        Diag("Zip textue not load 1 " + n);
        return defaultTexture;
    }
    if (!pack.Find(n)) {
        Diag("\n\n\nZip find fail " + pack.Path() + " " + n);
        Diag("Zip textue not load 3 " + n);
        return defaultTexture;
    }
    const std::optional<std::vector<char>> bytes = pack.Read(n);
    if (!bytes) {
        Diag("Zip textue not load 2 " + n);
        return defaultTexture;
    }
    return TextureFromMemory(bytes->data(), bytes->size(), n.c_str());
}

std::uint32_t Renderer::TextureCreate(int w, int h) {
    // Non-positive sizes and pixel counts past the cap return 0, unlike failed loads, which return
    // the default texture.
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > (64ll << 20)) return 0;
    return Store(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, 0u));
}

void Renderer::PlaceInAtlas(std::uint32_t handle, int w, int h) {
    if (!atlas) {
        // The atlas is made at its first placement. A positive device limit below kAtlasPageSize
        // sets the page size; a device reporting 0 leaves kAtlasPageSize.
        const int most = device ? device->MaxTextureSize() : 0;
        atlas =
            std::make_unique<TextureAtlas>(most > 0 ? std::min(kAtlasPageSize, most) : kAtlasPageSize, kAtlasPadding);
    }
    const std::optional<TextureAtlas::Place> place = atlas->Add(w, h);
    // With no place found the picture stays standalone and later gets a device texture of its own.
    if (!place) return;
    if (static_cast<std::size_t>(place->page) >= pages.size()) pages.resize(static_cast<std::size_t>(place->page) + 1);
    textures[handle].place = *place;
    // Queued so that the page's next UploadPage sends this picture.
    pages[static_cast<std::size_t>(place->page)].dirty.push_back(handle);
}

std::uint32_t Renderer::TextureCreateInAtlas(int w, int h) {
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > (64ll << 20)) return 0;
    // The lock is recursive because Store, called under it, takes it again.
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    const std::uint32_t handle = Store(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, 0u));
    PlaceInAtlas(handle, w, h);
    return handle;
}

std::vector<std::uint32_t> Renderer::TexturesCreateInAtlas(int w, int h, int count) {
    std::vector<std::uint32_t> handles;
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > (64ll << 20) || count <= 0) return handles;
    // Large images cleared one by one are each a fresh allocation faulted in 4 kB at a time, the
    // most of a small cut's time; one block comes cleared and in large pages. Smaller images come
    // from the allocator as before, which keeps such blocks for reuse, and rounding each up to
    // whole pages would waste much of a page on each.
    const std::size_t bytes = static_cast<std::size_t>(w) * h * sizeof(std::uint32_t);
    // Blocks are allocated before the lock is taken. With 128x128 pictures, 65536 bytes reaches
    // kOwnPagesFrom and they come in blocks; 100x100 is 40000 bytes and comes from the allocator.
    // An empty result from Parts makes every picture fall back to TextureCreateInAtlas.
    std::vector<PageBlock> blocks = bytes >= kOwnPagesFrom ? PageBlock::Parts(bytes, count) : std::vector<PageBlock>();
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    handles.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (blocks.empty()) {
            handles.push_back(TextureCreateInAtlas(w, h));  // no block: the pictures come one by one
            continue;
        }
        // Stored with no vector; its pixels live in the block, which TextureOpaque and Pixels
        // read.
        const std::uint32_t handle = Store(w, h, {});
        textures[handle].block = std::move(blocks[static_cast<std::size_t>(i)]);
        PlaceInAtlas(handle, w, h);
        handles.push_back(handle);
    }
    return handles;
}

std::uint32_t Renderer::TextureFromPixels(int w, int h, std::vector<std::uint32_t> pixels) {
    // Rejects a pixel vector whose size is not exactly w*h, returning 0.
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return 0;
    return Store(w, h, std::move(pixels));
}

void Renderer::TextureKeepOnDeviceOnly(std::uint32_t tex) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    // The shared default texture keeps its pixels; any other handle drops them once uploaded (see
    // Uploaded).
    if (tex == defaultTexture) return;
    if (auto it = textures.find(tex); it != textures.end()) it->second.deviceOnly = true;
}

bool Renderer::TextureOpaque(std::uint32_t tex) const {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    const auto it = textures.find(tex);
    if (it == textures.end() || !it->second.HasPixels()) return false;
    const Texture& t = it->second;
    const std::uint32_t* px = t.block.Empty() ? t.pixels.data() : static_cast<const std::uint32_t*>(t.block.Data());
    // Opaque means every pixel has alpha 0xFF, which is exactly the words at or above 0xFF000000.
    // Unknown handles and pictures whose pixels were dropped answer false.
    return std::all_of(px, px + static_cast<std::size_t>(t.w) * t.h, [](std::uint32_t p) { return p >= 0xFF000000u; });
}

void* Renderer::TextureLock(std::uint32_t tex) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    // The default texture is shared by every failed load: painting it would paint them all.
    if (tex == defaultTexture) return nullptr;
    auto it = textures.find(tex);
    if (it == textures.end()) return nullptr;
    // The size is recorded even when the call returns null because the pixels were dropped.
    lastTexSize = engine::Point(it->second.w, it->second.h);
    if (!it->second.HasPixels()) return nullptr;  // on the device only
    // Marked dirty before the pointer is handed out: whatever the caller writes goes up at the
    // next draw that samples it.
    MarkDirty(tex, it->second);
    return it->second.Pixels();
}

void Renderer::Uploaded(Texture& t) {
    t.dirty = false;
    // Device-only pictures drop their pixels after their first upload; pixelsLetGo makes
    // EndPostFrame hand the memory back once.
    if (!t.deviceOnly) return;
    t.DropPixels();
    pixelsLetGo = true;
}

void Renderer::MarkDirty(std::uint32_t handle, Texture& t) {
    // Pixels let go of cannot go up again; what is on the device stays.
    if (!t.HasPixels()) return;
    // The dirty flag keeps a handle from being queued twice on its page while an upload is still
    // due.
    if (t.place.page >= 0 && !t.dirty) pages[static_cast<std::size_t>(t.place.page)].dirty.push_back(handle);
    t.dirty = true;
}

int Renderer::TextureUnlock(std::uint32_t tex) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    auto it = textures.find(tex);
    if (it == textures.end()) return -1;
    MarkDirty(tex, it->second);
    return 0;
}

int Renderer::TextureFree(std::uint32_t tex) {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    if (tex == defaultTexture || tex == screenTexture) return -1;
    auto it = textures.find(tex);
    if (it == textures.end()) return -1;
    // The device texture is queued rather than deleted, and goes at the next BeginFrame through
    // FlushDeletes.
    if (it->second.device) pendingDeletes.push_back(it->second.device);
    LeavePage(it->second);
    textures.erase(it);
    return 0;
}

void Renderer::LeavePage(Texture& t) {
    if (t.place.page < 0) return;
    // When Remove reports true, the page's device texture is queued for deletion and the page is
    // reset to empty.
    if (atlas->Remove(t.place, t.w, t.h)) {
        AtlasPage& page = pages[static_cast<std::size_t>(t.place.page)];
        if (page.device) pendingDeletes.push_back(page.device);
        page = AtlasPage{};
    }
    t.place = TextureAtlas::Place{};
    // Marked dirty so that a later upload, to its own texture or to a new place, sends its pixels.
    t.dirty = true;
}

void Renderer::FlushDeletes() {
    std::vector<unsigned> del;
    {
        std::lock_guard<std::recursive_mutex> lock(storeMutex);
        // The queue is taken under the lock, and the device calls run after it is released.
        del.swap(pendingDeletes);
    }
    if (device)
        for (unsigned d : del) device->DeleteTexture(d);
}

int Renderer::GetTextureW(std::uint32_t tex) const { return GetTextureWH(tex).x; }
int Renderer::GetTextureH(std::uint32_t tex) const { return GetTextureWH(tex).y; }

engine::Point Renderer::GetTextureWH(std::uint32_t tex) const {
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    // The screen handle reports the back-buffer size; an unknown handle reports {-1, -1}.
    if (tex == screenTexture) return {backW, backH};
    auto it = textures.find(tex);
    if (it == textures.end()) return {-1, -1};
    return {it->second.w, it->second.h};
}

std::optional<Renderer::Sampling> Renderer::DeviceTexture(std::uint32_t tex, bool whole) {
    if (!device) return std::nullopt;
    // Handle 0 draws untextured, with an empty Sampling.
    if (tex == 0) return Sampling{};
    if (tex == screenTexture) return Sampling{device->SceneTexture()};
    // Callers drop the draw whenever this returns nothing: without a device, for the default
    // texture, and for unknown handles.
    if (tex == defaultTexture) return std::nullopt;
    std::lock_guard<std::recursive_mutex> lock(storeMutex);
    auto it = textures.find(tex);
    if (it == textures.end()) return std::nullopt;
    Texture& t = it->second;
    // A page cannot repeat one of its pictures: that picture gets a texture of its own for good,
    // unless its pixels are on the page only; then it draws from there.
    if (whole && t.HasPixels()) LeavePage(t);
    if (t.place.page >= 0) {
        const AtlasPage& page = pages[static_cast<std::size_t>(t.place.page)];
        // A page goes up when it has no device texture yet or still has pictures queued.
        if (!page.device || !page.dirty.empty()) UploadPage(t.place.page);
        const float size = static_cast<float>(atlas->PageSize());
        // The picture's place as fractions of the page: on a 1024 page, x 256 and width 128 give
        // u0 0.25 and du 0.125.
        return Sampling{page.device, t.place.x / size, t.place.y / size, t.w / size, t.h / size};
    }
    if (t.dirty) {
        // A standalone picture gets its device texture at its first upload.
        if (!t.device) t.device = device->CreateTexture(t.w, t.h);
        device->UploadTexture(t.device, t.Pixels(), t.w, t.h);
        Uploaded(t);
    }
    return Sampling{t.device};
}

void Renderer::UploadPage(int index) {
    AtlasPage& page = pages[static_cast<std::size_t>(index)];
    const int size = atlas->PageSize(), pad = atlas->Padding();
    // A new page's pixels stay undefined where no picture is: a draw samples only its picture's
    // place and border, and each painted picture goes up with its border, so a place given back
    // and taken again keeps no trace of its last picture either.
    if (!page.device) page.device = device->CreateTexture(size, size);
    for (std::uint32_t handle : page.dirty) {
        auto it = textures.find(handle);
        // Entries that are stale are skipped: handles freed, moved off this page, or already
        // uploaded.
        if (it == textures.end() || it->second.place.page != index || !it->second.dirty) continue;
        Texture& t = it->second;
        // The cell is the picture with `pad` zero pixels on each side: a 10-wide picture with pad
        // 2 makes a 14-wide cell, placed 2 pixels up and left of its place.
        const int cw = t.w + 2 * pad, ch = t.h + 2 * pad;
        cell.assign(static_cast<std::size_t>(cw) * ch, 0u);
        for (int y = 0; y < t.h; ++y)
            std::copy_n(t.Pixels() + static_cast<std::size_t>(y) * t.w, t.w,
                        &cell[static_cast<std::size_t>(y + pad) * cw + pad]);
        device->UploadTextureRect(page.device, cell.data(), t.place.x - pad, t.place.y - pad, cw, ch);
        Uploaded(t);
    }
    page.dirty.clear();
}

engine::PointF Renderer::DesignToScreenUV(float x, float y) const {
    const engine::PointF b{static_cast<float>(shiftX) + percentCompressionX * x,
                           static_cast<float>(shiftY) + percentCompressionY * y};
    // Design coordinates go to back-buffer pixels, then become fractions of the back buffer. With
    // shift 160, compression 0.9375 and back width 1280, x 512 maps to 640 and then to 0.5. A zero
    // size gives 0.
    return {backW ? b.x / backW : 0.0f, backH ? b.y / backH : 0.0f};
}

// ---- frames ----

int Renderer::BeginFrame() {
    // The clock advances on every call, even one that is refused.
    frameClock += 0.013f;
    if (frameState != 0 || !device) return -1;
    // Deletes run before the frame opens, so the wrapper passes them straight through.
    FlushDeletes();
    device->BeginTarget(RenderTarget::Scene, clearColor);
    frameState = 1;
    // sceneFresh stays true until Emit sends a draw to the device.
    sceneFresh = true;
    return 0;
}

int Renderer::EndFrame() {
    if (frameState != 1) return -1;
    device->EndTarget();
    frameState = 2;
    return 0;
}

int Renderer::BeginPostFrame() {
    if (frameState != 2) return -1;
    device->BeginTarget(RenderTarget::BackBuffer, clearColor);
    frameState = 3;
    SetDefaultView();
    // The scene is copied first, so the post frame's draws land on top of it, with alpha blending
    // and the design view applied again.
    device->CopySceneToBackBuffer();
    SetBlendMode(BlendMode::Alpha);
    if (designWidth && designHeight) SetDesignSize(designWidth, designHeight);
    return 0;
}

int Renderer::EndPostFrame() {
    if (frameState != 3) return -1;
    device->EndTarget();
    // The wrapper may skip this present when the frame cannot differ from the one before.
    device->Present();
    frameState = 0;
    // Once a frame, however many pictures went up in it: trimming walks the whole heap.
    if (pixelsLetGo) ReturnFreedMemory();
    pixelsLetGo = false;
    return 0;
}

// ---- set-up ----

void Renderer::SetDefaultView() {
    k = 1.0f;
    viewShift = engine::PointF(0, 0);
}

void Renderer::SetDesignSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    designWidth = w;
    designHeight = h;
    // Each axis' ratio is back size over design size. Back 1280x720 with design 1024x768 gives kx
    // 1.25 and ky 0.9375, so kk is 0.9375. That makes the new size 960x720, centred at shift 160,
    // 0.
    const float kx = static_cast<float>(backW - w) / w + 1.0f;
    const float ky = static_cast<float>(backH - h) / h + 1.0f;
    float kk = 1.0f;
    if (kx != 1.0f || ky != 1.0f) kk = std::min(kx, ky);
    percentCompressionX = percentCompressionY = kk;
    widthNew = static_cast<int>(std::lround(kk * w));
    heightNew = static_cast<int>(std::lround(kk * h));
    shiftX = (backW - widthNew) / 2;
    shiftY = (backH - heightNew) / 2;
    SetDefaultView();
    k = kk;
    viewShift = engine::PointF(static_cast<float>(shiftX), static_cast<float>(shiftY));
    // Every post frame re-applies the view; say so only when it changes.
    const std::string line = "shiftWidth " + std::to_string(shiftX) + " shiftHeight " + std::to_string(shiftY) +
                             " widthNew " + std::to_string(widthNew) + " heightNew " + std::to_string(heightNew) +
                             " percentCompressionX " + std::to_string(percentCompressionX) + " percentCompressionY " +
                             std::to_string(percentCompressionY);
    // Logged only when the values change.
    if (line != lastAdaptLine) Diag(line);
    lastAdaptLine = line;
    // Smooth sampling is forced when both axes differ from the back buffer.
    if (designWidth != backW && designHeight != backH) smooth = true;
}

void Renderer::ChangeVideoMode(int w, int h, bool full) {
    // An unchanged mode does nothing. Otherwise the design view is applied again only at the next
    // BeginPostFrame.
    if (w == modeWidth && h == modeHeight && full == modeFull) return;
    Diag("ChangeVideoMode...");
    backW = w;
    backH = h;
    modeWidth = w;
    modeHeight = h;
    modeFull = full;
    if (device) device->Resize(w, h);
    SetDefaultView();
    Diag("change video mode ok");
}

void Renderer::AvailableResolutions(std::vector<engine::Point>& list) {
    list.clear();
    // Only landscape modes refreshing at 59 to 61 Hz are listed.
    for (const DisplayMode& m : displays.Modes())
        if (m.w >= m.h && m.refresh >= 59 && m.refresh <= 61) list.push_back({m.w, m.h});
}

void Renderer::SetAnisotropic(bool on) {
    // When the design size differs from the back buffer on both axes, smoothing stays on whatever
    // is asked.
    if (designWidth && designHeight && designWidth != backW && designHeight != backH) on = true;
    smooth = on;
}

int Renderer::SetBlendMode(BlendMode mode) {
    const int m = static_cast<int>(mode);
    // Returns 1 when the mode is already set, else 0. A value outside 0..5 leaves the current mode
    // in place.
    if (m == blendMode) return 1;
    if (m < 0 || m > 5) return 0;
    blendMode = m;
    return 0;
}

// ---- drawing ----

void Renderer::DrawTransformed(const QuadVertex* v, int n, std::uint32_t tex, BlendMode blend, int layer,
                               std::uint32_t color, float x, float y, float sx, float sy, float angle, int cx, int cy,
                               float w, float h) {
    DrawState st;
    Wrap(v, n, st);
    // A picture that must wrap asks for a texture of its own; with no sampling at all, the draw is
    // dropped.
    const std::optional<Sampling> texture = DeviceTexture(tex, st.repeatU || st.repeatV);
    if (!texture) return;
    // A zero vertical scale means uniform scaling by sx.
    if (sy == 0.0f) sy = sx;
    // The picture's extent is measured from the pivot (cx, cy) and scaled: width 100, pivot 50 and
    // sx 2 span -100 to 100.
    const float left = -cx * sx, top = -cy * sy, right = (w - cx) * sx, bottom = (h - cy) * sy;
    // Corners relative to the pivot, in the record's corner order.
    float px[4], py[4];
    // Quad corners run top-left, bottom-left, bottom-right, top-right; a triangle's run top-left,
    // bottom-left, top-right.
    if (n == 4) {
        px[0] = left;
        py[0] = top;
        px[1] = left;
        py[1] = bottom;
        px[2] = right;
        py[2] = bottom;
        px[3] = right;
        py[3] = top;
    } else {
        px[0] = left;
        py[0] = top;
        px[1] = left;
        py[1] = bottom;
        px[2] = right;
        py[2] = top;
    }
    const float c = std::cos(angle), s = std::sin(angle);
    // Layers are clamped to 0..100 and become depth 0..1, so layer 150 draws at depth 1.
    const float z = std::clamp(layer, 0, 100) / 100.0f;
    DeviceVertex out[4];
    for (int i = 0; i < n; ++i) {
        float dx = px[i], dy = py[i];
        if (angle != 0.0f) {
            // Rotation by `angle` radians about the pivot, applied before the offset to (x, y).
            const float rx = dx * c - dy * s, ry = dy * c + dx * s;
            dx = rx;
            dy = ry;
        }
        const engine::PointF b = ToBuffer(x + dx, y + dy);
        // Texture coordinates are mapped into the picture's place, which is all of 0..1 for a
        // standalone texture.
        out[i] = {b.x, b.y, z, color, texture->u0 + v[i].u * texture->du, texture->v0 + v[i].v * texture->dv};
    }
    SetBlendMode(blend);
    st.texture = texture->texture;
    st.blend = blendMode;
    st.smooth = smooth;
    if (n == 4) {
        // The quad goes as two triangles, corners 0-2-1 and 0-3-2.
        const DeviceVertex tri[6] = {out[0], out[2], out[1], out[0], out[3], out[2]};
        Emit(Primitive::Triangles, tri, 6, st);
    } else {
        Emit(Primitive::Triangles, out, 3, st);
    }
}

void Renderer::DrawQuad(Quad* q, float x, float y, float sx, float sy, float angle, int cx, int cy) {
    if (!q) return;
    // The quad's size comes from its vertices: width from corner 3 minus corner 0, height from
    // corner 1 minus corner 0.
    DrawTransformed(q->v, 4, q->texture, q->blend, q->layer, q->color, x, y, sx, sy, angle, cx, cy,
                    q->v[3].x - q->v[0].x, q->v[1].y - q->v[0].y);
}

void Renderer::DrawTriangle(Triangle* t, float x, float y, float sx, float sy, float angle, int cx, int cy) {
    if (!t) return;
    DrawTransformed(t->v, 3, t->texture, t->blend, t->layer, t->color, x, y, sx, sy, angle, cx, cy,
                    t->v[2].x - t->v[0].x, t->v[1].y - t->v[0].y);
}

void Renderer::DrawAsIs(const QuadVertex* v, int n, std::uint32_t tex, BlendMode blend, int layer,
                        std::uint32_t color) {
    DrawState st;
    Wrap(v, n, st);
    const std::optional<Sampling> texture = DeviceTexture(tex, st.repeatU || st.repeatV);
    if (!texture) return;
    DeviceVertex out[4];
    const float z = -std::clamp(layer, 0, 100) / 100.0f;
    for (int i = 0; i < n; ++i) {
        const engine::PointF b = ToBuffer(v[i].x, v[i].y);
        out[i] = {b.x, b.y, z, color, texture->u0 + v[i].u * texture->du, texture->v0 + v[i].v * texture->dv};
    }
    SetBlendMode(blend);
    st.texture = texture->texture;
    st.blend = blendMode;
    st.smooth = smooth;
    if (n == 4) {
        const DeviceVertex tri[6] = {out[0], out[2], out[1], out[0], out[3], out[2]};
        Emit(Primitive::Triangles, tri, 6, st);
    } else {
        Emit(Primitive::Triangles, out, 3, st);
    }
}

void Renderer::Emit(Primitive p, const DeviceVertex* v, int count, const DrawState& s) {
    // While a layer is open, draws are listed in layerNow and the device sees nothing, so
    // sceneFresh is left as it is.
    if (layerOpen) {
        layerNow.Draw(p, v, count, s);
        return;
    }
    device->Draw(p, v, count, s);
    sceneFresh = false;
}

void Renderer::DrawQuad(Quad* q) {
    if (q) DrawAsIs(q->v, 4, q->texture, q->blend, q->layer, q->color);
}

void Renderer::DrawTriangle(Triangle* t) {
    if (t) DrawAsIs(t->v, 3, t->texture, t->blend, t->layer, t->color);
}

void Renderer::DrawLine(float x1, float y1, float x2, float y2, std::uint32_t argb) {
    if (!device) return;
    const engine::PointF a = ToBuffer(x1, y1), b = ToBuffer(x2, y2);
    const DeviceVertex v[2] = {{a.x, a.y, 0, argb, 0, 0}, {b.x, b.y, 0, argb, 0, 0}};
    // Lines are untextured, one pixel wide, and fall back to blend 1 when the current mode is out
    // of range.
    DrawState st{0, blendMode >= 0 && blendMode <= 5 ? blendMode : 1, false, 1.0f};
    Emit(Primitive::Lines, v, 2, st);
}

void Renderer::DrawBox(float x1, float y1, float x2, float y2, std::uint32_t lineArgb, std::uint32_t fillArgb) {
    // The fill goes first so the four outline lines draw over its edges.
    Quad q;
    q.v[0] = {x1, y1, 0, 0};
    q.v[1] = {x1, y2, 0, 1};
    q.v[2] = {x2, y2, 1, 1};
    q.v[3] = {x2, y1, 1, 0};
    q.texture = 0;
    q.blend = BlendMode::Alpha;
    q.color = fillArgb;
    DrawQuad(&q);
    DrawLine(x1, y1, x2, y1, lineArgb);
    DrawLine(x2, y1, x2, y2, lineArgb);
    DrawLine(x2, y2, x1, y2, lineArgb);
    DrawLine(x1, y2, x1, y1, lineArgb);
}

void Renderer::DrawParticles(ParticleSystem* sys) {
    if (!sys || !sys->particles) return;
    // A point sprite spans all of its texture.
    const std::optional<Sampling> texture = DeviceTexture(sys->texture, true);
    if (!texture) return;
    SetBlendMode(sys->blend);
    // Point size in back-buffer pixels: size 64, scale 0.15, k 1 and sceneScale 1 give 9.6.
    DrawState st{texture->texture, blendMode, true, sys->size * sys->scale * k * sceneScale};
    std::vector<DeviceVertex> batch;
    batch.reserve(kPointBatch);
    // Points go out newest first, the list's order; dead and hidden particles are skipped.
    for (const Particle* p = sys->particles; p; p = p->next) {
        if (!p->alive || !p->shown) continue;
        const engine::PointF b = ToBuffer(p->x, p->y);
        batch.push_back({b.x, b.y, p->z, p->color, 0, 0});
        // A full batch is emitted and the buffer reused; the remainder goes after the loop.
        if (static_cast<int>(batch.size()) == kPointBatch) {
            Emit(Primitive::Points, batch.data(), kPointBatch, st);
            batch.clear();
        }
    }
    if (!batch.empty()) Emit(Primitive::Points, batch.data(), static_cast<int>(batch.size()), st);
}

}  // namespace engine
