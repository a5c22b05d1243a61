/*
 * Buffers each frame's device calls in `pending`, from the first BeginTarget outside a frame up to
 * Present. At Present it sends nothing, sends the frame with the rectangle where it differs from
 * `last`, or sends it whole. Texture calls and resizes go straight to the inner device. Before
 * they do, they flush any listed draws that must still see the old state, and they mark what the
 * targets hold as stale through redrawAll, textureVersions and changedTextures. `sent` counts the
 * commands of `pending` already submitted; once it is nonzero the frame can no longer be skipped
 * or sent in part.
 */
#include "engine/gfx/FrameListDevice.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace engine {

FrameListDevice::FrameListDevice(std::unique_ptr<RenderDevice> device) : inner(std::move(device)) {}

void FrameListDevice::Flush() {
    // Submits only the commands after `sent`, with no change rectangle, so a device redraws them
    // whole; a second call in a row sends nothing.
    if (sent < pending.Commands().size()) inner->Submit(pending, sent, nullptr);
    sent = pending.Commands().size();
}

bool FrameListDevice::Resize(int w, int h) {
    // Commands already listed go out against the targets they were drawn for, before the inner
    // device makes those targets anew.
    if (open) Flush();
    redrawAll = true;
    ++resizes;
    backW = w;
    backH = h;
    return inner->Resize(w, h);
}

void FrameListDevice::Changing(unsigned id) {
    // Draws listed before the upload must still see the old pixels.
    if (open && pending.Uses(id, sent)) Flush();
    ++textureVersions[id];
    changedTextures.push_back(id);  // twice does no harm: it is only looked up, and cleared each frame
}

void FrameListDevice::UploadTexture(unsigned id, const std::uint32_t* pixels, int w, int h) {
    Changing(id);
    inner->UploadTexture(id, pixels, w, h);
}

void FrameListDevice::UploadTextureRect(unsigned id, const std::uint32_t* pixels, int x, int y, int w, int h) {
    // Every draw of the texture counts as changed, not only those that sample the rectangle.
    Changing(id);
    inner->UploadTextureRect(id, pixels, x, y, w, h);
}

void FrameListDevice::DeleteTexture(unsigned id) {
    if (open && pending.Uses(id, sent)) Flush();
    // The id may come back for another picture.
    redrawAll = true;
    ++textureVersions[id];
    inner->DeleteTexture(id);
}

void FrameListDevice::BeginTarget(RenderTarget target, std::uint32_t clearArgb) {
    // Only a Begin outside a frame opens one. It drops the previous frame's commands, which
    // Present either swapped into `pending` or left there when the frame was skipped.
    if (!open) {
        open = true;
        pending.Clear();
        sent = 0;
    }
    pending.Begin(target, clearArgb);
}

void FrameListDevice::BeginTarget(RenderTarget target, std::uint32_t clearArgb, const PixelRect& clip, bool keep) {
    if (open) pending.Begin(target, clearArgb, clip, keep);
}

bool FrameListDevice::LeaveUncleared() { return open && sent < pending.Commands().size() && pending.LeaveUncleared(); }

void FrameListDevice::EndTarget() {
    if (open) pending.End();
    else inner->EndTarget();
}

void FrameListDevice::CopySceneToBackBuffer() {
    if (open) {
        pending.CopyScene();
        return;
    }
    // A copy or draw outside a frame changes the targets without `last` recording it, so the next
    // frame must go out whole.
    redrawAll = true;
    inner->CopySceneToBackBuffer();
}

void FrameListDevice::Draw(Primitive p, const DeviceVertex* v, int count, const DrawState& s) {
    if (open) {
        pending.Draw(p, v, count, s);
        return;
    }
    redrawAll = true;
    inner->Draw(p, v, count, s);
}

void FrameListDevice::Present() {
    if (!open) {
        inner->Present();
        return;
    }
    open = false;
    // Skipping or sending in part is tried only when nothing of this frame has gone out yet; after
    // a mid-frame flush, commands are already on the device whole.
    if (skipUnchanged && !redrawAll && sent == 0) {
        std::optional<FrameChange> change = pending.ChangedSince(last, changedTextures, inner->SceneTexture());
        // Both rectangles are clipped to the back buffer, so a change lying wholly off screen
        // becomes empty.
        if (change) *change = {change->scene.Within(backW, backH), change->back.Within(backW, backH)};
        if (change && change->back.Empty()) {
            // Nothing the picture shows changed; a texture that did is not on it.
            changedTextures.clear();
            ++framesSkipped;
            // A skipped frame is neither submitted nor presented and `last` stays as is, so the
            // next frame is compared with what the window still shows.
            return;
        }
        if (change) {
            inner->Submit(pending, 0, &*change);
            // Every command now counts as sent, so the Flush below submits nothing more.
            sent = pending.Commands().size();
            lastChange = *change;
            ++framesInPart;
        }
    }
    Flush();
    inner->Present();
    // The presented frame becomes `last`; the older one sits in `pending` until the next frame's
    // first Begin clears it.
    std::swap(last, pending);
    redrawAll = false;
    changedTextures.clear();
    ++framesSent;
}

bool FrameListDevice::ReadPixels(RenderTarget target, std::vector<std::uint32_t>& out, int& w, int& h) {
    if (open) Flush();
    return inner->ReadPixels(target, out, w, h);
}

}  // namespace engine
