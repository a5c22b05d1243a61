#pragma once
// A device that draws nothing and keeps every draw, so renderer and widget tests check geometry
// and draw order without GL.
#include "engine/gfx/FrameList.h"
#include "engine/gfx/RenderDevice.h"

#include <cstdint>
#include <vector>

namespace engine {

class RecordingDevice : public RenderDevice {
public:
    struct Call {
        Primitive primitive;
        RenderTarget target;
        std::vector<DeviceVertex> vertices;
        DrawState state;
    };
    struct RectUpload {
        unsigned id;
        int x, y, w, h;
    };
    struct Event {
        enum Kind { Begin, End, Present, CopyScene } kind;
        RenderTarget target;
        std::uint32_t clear;
    };

    bool Resize(int w, int h) override {
        backW = w;
        backH = h;
        return true;
    }
    unsigned CreateTexture(int, int) override { return ++nextId; }
    void UploadTexture(unsigned id, const std::uint32_t*, int, int) override { uploads.push_back(id); }
    void UploadTextureRect(unsigned id, const std::uint32_t*, int x, int y, int w, int h) override {
        rectUploads.push_back({id, x, y, w, h});
    }
    void DeleteTexture(unsigned id) override { deleted.push_back(id); }
    unsigned SceneTexture() const override { return 0x7FFFFFFFu; }
    void BeginTarget(RenderTarget t, std::uint32_t clear) override {
        current = t;
        events.push_back({Event::Begin, t, clear});
    }
    void EndTarget() override { events.push_back({Event::End, current, 0}); }
    void CopySceneToBackBuffer() override { events.push_back({Event::CopyScene, current, 0}); }
    void Present() override {
        events.push_back({Event::Present, current, 0});
        ++presents;
    }
    void Draw(Primitive p, const DeviceVertex* v, int n, const DrawState& s) override {
        calls.push_back({p, current, std::vector<DeviceVertex>(v, v + n), s});
        if (!submitting) {
            ++deviceDraws;
            ++textureBinds;
        }
    }
    // Keeps every draw of the frame as Draw does, wherever it changed, and counts what a device
    // that joins draws and keeps its targets sends: one draw for each run of draws in one state
    // that reaches where the frame changed, a texture bind where a run's texture differs from the
    // one before it.
    void Submit(const FrameList& list, std::size_t from, const FrameChange* changed) override {
        submitting = true;
        RenderDevice::Submit(list, from, changed);
        submitting = false;
        list.Runs(from, runs);
        bool bound = false;
        unsigned texture = 0;
        const PixelRect* region = nullptr;
        for (const FrameList::Run& r : runs) {
            const FrameList::Command& c = *r.command;
            if (c.kind == FrameList::Command::Begin && changed)
                region = c.target == RenderTarget::Scene ? &changed->scene : &changed->back;
            if (!r.draws) continue;
            if (region && !region->Overlaps(list.Bounds(r.first, r.count, c.primitive, c.state))) continue;
            ++deviceDraws;
            if (!bound || r.command->state.texture != texture) ++textureBinds;
            bound = true;
            texture = r.command->state.texture;
        }
    }
    bool ReadPixels(RenderTarget, std::vector<std::uint32_t>&, int&, int&) override { return false; }

    std::vector<Call> calls;
    std::vector<Event> events;
    std::vector<unsigned> uploads, deleted;
    std::vector<RectUpload> rectUploads;
    int presents = 0;
    int deviceDraws = 0, textureBinds = 0;  // a draw outside a frame is one of each
    int backW = 0, backH = 0;

private:
    unsigned nextId = 0;
    bool submitting = false;
    std::vector<FrameList::Run> runs;
    RenderTarget current = RenderTarget::BackBuffer;
};

}  // namespace engine
