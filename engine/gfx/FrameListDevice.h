#pragma once
// The device the renderer draws through. It stands in front of the real one and lists each
// frame's commands, from the frame's first target to its present, then sends them whole. A frame
// whose picture cannot differ from the last one sent (same commands and vertices, no texture it
// draws with uploaded since, the target size unchanged) is neither sent nor presented: the window
// keeps the last picture. A frame that differs in places is sent with the rectangle where it
// does, so a device that keeps its targets redraws only there. Outside a frame every call goes
// straight through, as do the texture calls.
#include "engine/gfx/FrameList.h"
#include "engine/gfx/RenderDevice.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class FrameListDevice : public RenderDevice {
public:
    explicit FrameListDevice(std::unique_ptr<RenderDevice> device);

    RenderDevice& Inner() const { return *inner; }
    // Off: every frame is sent whole and presented, equal or not.
    void SetSkipUnchanged(bool on) { skipUnchanged = on; }
    // The next frame goes out whole, whatever it holds (the window lost or resized its picture).
    void Invalidate() { redrawAll = true; }
    int FramesSent() const { return framesSent; }
    int FramesSentInPart() const { return framesInPart; }
    int FramesSkipped() const { return framesSkipped; }
    // How often texture `id` took new pixels or went, and how often the targets were made anew:
    // what a picture kept on the device was drawn with may have changed since.
    int TextureVersion(unsigned id) const {
        const auto it = textureVersions.find(id);
        return it == textureVersions.end() ? 0 : it->second;
    }
    int Resizes() const { return resizes; }
    // Where the last frame sent in part differed from the one before it.
    const FrameChange& LastChange() const { return lastChange; }

    bool Resize(int backW, int backH) override;
    unsigned CreateTexture(int w, int h) override { return inner->CreateTexture(w, h); }
    void UploadTexture(unsigned id, const std::uint32_t* pixels, int w, int h) override;
    void UploadTextureRect(unsigned id, const std::uint32_t* pixels, int x, int y, int w, int h) override;
    void DeleteTexture(unsigned id) override;
    unsigned SceneTexture() const override { return inner->SceneTexture(); }
    unsigned KeptTexture() const override { return inner->KeptTexture(); }
    void BeginTarget(RenderTarget target, std::uint32_t clearArgb) override;
    // Within an open frame: a target begun in part or again (FrameList::Begin).
    void BeginTarget(RenderTarget target, std::uint32_t clearArgb, const PixelRect& clip, bool keep);
    // Within an open frame: the target just begun, nothing drawn into it yet, is not cleared, as
    // what the frame draws next covers it whole; false when that cannot be (it went out already).
    bool LeaveUncleared();
    void CopySceneToBackBuffer() override;
    void EndTarget() override;
    void Present() override;
    void Draw(Primitive p, const DeviceVertex* v, int count, const DrawState& s) override;
    // Inside a frame, what it listed so far is sent first: a screenshot shows the frame as drawn.
    bool ReadPixels(RenderTarget target, std::vector<std::uint32_t>& out, int& w, int& h) override;
    float MaxAnisotropy() const override { return inner->MaxAnisotropy(); }
    int MaxTextureSize() const override { return inner->MaxTextureSize(); }

private:
    // Sends the open frame's commands not sent yet, whole.
    void Flush();
    // Before `id` takes new pixels: draws listed with its old ones go out first, and it counts
    // as changed.
    void Changing(unsigned id);

    std::unique_ptr<RenderDevice> inner;
    FrameList pending, last;
    std::size_t sent = 0;  // commands of `pending` already on the device
    bool open = false;
    // The targets no longer hold `last`'s picture (or never did): the next frame goes out whole.
    bool redrawAll = true;
    std::vector<unsigned> changedTextures;  // uploaded since `last` went out
    bool skipUnchanged = true;
    int backW = 0, backH = 0;
    int framesSent = 0, framesInPart = 0, framesSkipped = 0;
    std::unordered_map<unsigned, int> textureVersions;
    int resizes = 0;
    FrameChange lastChange;
};

}  // namespace engine
