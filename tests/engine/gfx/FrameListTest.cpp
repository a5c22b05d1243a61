// Frames listed and sent whole: runs of draws in one state, frames equal to the last one sent
// neither sent nor presented, and what forces a frame out all the same.
#include "GfxFixture.h"

#include "engine/gfx/FrameList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace {

using engine::DeviceVertex;
using engine::DrawState;
using engine::FrameList;
using engine::Primitive;
using gfxtest::Recorder;

const DeviceVertex kTri[3] = {
    {0, 0, 0, 0xFFFFFFFFu, 0, 0}, {10, 0, 0, 0xFFFFFFFFu, 1, 0}, {0, 10, 0, 0xFFFFFFFFu, 0, 1}};

TEST(FrameList, RunsJoinOnlyNeighbouringDrawsOfOnePrimitiveInOneState) {
    const DrawState base{7, 1, false, 1.0f};
    struct Case {
        const char* name;
        std::function<void(FrameList&)> between;  // after the first draw
        Primitive second;
        std::function<void(DrawState&)> change;
        bool joined;
    } cases[] = {
        {"same texture and state", {}, Primitive::Triangles, {}, true},
        {"another texture", {}, Primitive::Triangles, [](DrawState& s) { s.texture = 8; }, false},
        {"another blend mode", {}, Primitive::Triangles, [](DrawState& s) { s.blend = 2; }, false},
        {"filtered", {}, Primitive::Triangles, [](DrawState& s) { s.smooth = true; }, false},
        {"clamped across", {}, Primitive::Triangles, [](DrawState& s) { s.repeatU = false; }, false},
        {"another point size", {}, Primitive::Triangles, [](DrawState& s) { s.pointSize = 2; }, false},
        {"lines after triangles", {}, Primitive::Lines, {}, false},
        {"a target ends between", [](FrameList& f) { f.End(); }, Primitive::Triangles, {}, false},
        {"the scene copy between", [](FrameList& f) { f.CopyScene(); }, Primitive::Triangles, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameList f;
        f.Begin(engine::RenderTarget::Scene, 0xFF000000u);
        f.Draw(Primitive::Triangles, kTri, 3, base);
        if (c.between) c.between(f);
        DrawState s = base;
        if (c.change) c.change(s);
        f.Draw(c.second, kTri, c.second == Primitive::Lines ? 2 : 3, s);
        f.Draw(c.second, kTri, c.second == Primitive::Lines ? 2 : 3, s);  // joins the one before, always

        std::vector<FrameList::Run> runs;
        f.Runs(0, runs);
        int draws = 0, vertices = 0;
        for (const auto& r : runs) {
            if (!r.draws) continue;
            ++draws;
            vertices += r.count;
        }
        EXPECT_EQ(draws, c.joined ? 1 : 2);
        EXPECT_EQ(vertices, static_cast<int>(f.Vertices().size())) << "every vertex drawn once";
        EXPECT_EQ(runs.back().draws, c.joined ? 3 : 2);
    }
}

TEST(FrameList, AChangeIsBoundedByTheDrawsThatDifferOnTheTargetTheyDifferOn) {
    // A frame: the scene (a piece at x, a second piece), the copy, the post layer (a button and
    // a glass that samples the scene texture, 99).
    struct Frame {
        float pieceX = 10;
        bool secondPiece = true;
        float buttonX = 200;
        std::uint32_t clear = 0xFF000000u;
    };
    auto quad = [](FrameList& f, float x, float y, unsigned texture) {
        const DeviceVertex v[6] = {{x, y, 0, 0xFFFFFFFFu, 0, 0},      {x + 10, y + 10, 0, 0xFFFFFFFFu, 1, 1},
                                   {x, y + 10, 0, 0xFFFFFFFFu, 0, 1}, {x, y, 0, 0xFFFFFFFFu, 0, 0},
                                   {x + 10, y, 0, 0xFFFFFFFFu, 1, 0}, {x + 10, y + 10, 0, 0xFFFFFFFFu, 1, 1}};
        f.Draw(Primitive::Triangles, v, 6, DrawState{texture, 1, false, 1.0f});
    };
    auto make = [&](const Frame& fr) {
        FrameList f;
        f.Begin(engine::RenderTarget::Scene, fr.clear);
        quad(f, fr.pieceX, 10, 5);
        if (fr.secondPiece) quad(f, 100, 100, 6);
        f.End();
        f.Begin(engine::RenderTarget::BackBuffer, fr.clear);
        f.CopyScene();
        quad(f, fr.buttonX, 300, 7);
        quad(f, 400, 400, 99);
        f.End();
        return f;
    };
    using R = engine::PixelRect;
    const R piece{9, 9, 21, 21}, moved{19, 9, 31, 21}, second{99, 99, 111, 111}, glass{399, 399, 411, 411};
    auto add = [](R a, const R& b) {
        a.Add(b);
        return a;
    };
    struct Case {
        const char* name;
        Frame next;
        std::vector<unsigned> changedTextures;
        std::optional<engine::FrameChange> change;
    } cases[] = {
        {"the same frame", {}, {}, engine::FrameChange{}},
        {"a texture not drawn changed", {}, {8}, engine::FrameChange{}},
        {"a piece moved: where it was and where it is, and the glass over the scene",
         {20},
         {},
         engine::FrameChange{add(piece, moved), add(add(piece, moved), glass)}},
        {"a piece moved by the least step a float has",
         {std::nextafter(10.0f, 20.0f)},
         {},
         engine::FrameChange{piece, add(piece, glass)}},
        {"the last piece gone", {10, false}, {}, engine::FrameChange{second, add(second, glass)}},
        {"a button of the post layer moved: the scene stays",
         {10, true, 210},
         {},
         engine::FrameChange{{}, {199, 299, 221, 311}}},
        {"a drawn texture changed", {}, {6}, engine::FrameChange{second, add(second, glass)}},
        {"another clear colour: all of it", {10, true, 200, 0xFF000001u}, {}, std::nullopt},
    };
    const FrameList before = make(Frame{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<engine::FrameChange> got = make(c.next).ChangedSince(before, c.changedTextures, 99);
        ASSERT_EQ(got.has_value(), c.change.has_value());
        if (!got) continue;
        EXPECT_EQ(got->scene, c.change->scene);
        EXPECT_EQ(got->back, c.change->back);
    }
}

// ---- frames on the renderer ----

engine::Quad Quad(std::uint32_t tex, float w = 8, float h = 8) {
    engine::Quad q;
    q.v[0] = {0, 0, 0, 0};
    q.v[1] = {0, h, 0, 1};
    q.v[2] = {w, h, 1, 1};
    q.v[3] = {w, 0, 1, 0};
    q.texture = tex;
    return q;
}

void Frame(engine::Renderer& gfx, const std::function<void()>& scene, const std::function<void()>& post = {}) {
    ASSERT_EQ(gfx.BeginFrame(), 0);
    if (scene) scene();
    gfx.EndFrame();
    gfx.BeginPostFrame();
    if (post) post();
    gfx.EndPostFrame();
}

TEST(FrameSkipping, AFrameEqualToTheLastSentIsNeitherSentNorPresented) {
    struct Case {
        const char* name;
        std::function<void(Recorder&, std::uint32_t tex, float& x)> before;  // between the two frames
        std::function<void(Recorder&)> during;                               // in the second frame's post layer
        bool presented;
    } cases[] = {
        {"nothing changed", {}, {}, false},
        {"a quad moved by a pixel", [](Recorder&, std::uint32_t, float& x) { x += 1; }, {}, true},
        {"the drawn texture painted",
         [](Recorder& r, std::uint32_t tex, float&) {
             static_cast<std::uint32_t*>(r.gfx.TextureLock(tex))[0] = 0xFF00FF00u;
             r.gfx.TextureUnlock(tex);
         },
         {},
         true},
        {"a texture not drawn painted",
         [](Recorder& r, std::uint32_t, float&) {
             const std::uint32_t other = r.gfx.TextureCreate(2, 2);
             r.gfx.TextureLock(other);
             r.gfx.TextureUnlock(other);
         },
         {},
         false},
        {"another clear colour",
         [](Recorder& r, std::uint32_t, float&) { r.gfx.SetClearColor(0xFF102030u); },
         {},
         true},
        {"the back buffer resized",
         [](Recorder& r, std::uint32_t, float&) { r.gfx.ChangeVideoMode(800, 600, false); },
         {},
         true},
        {"a repaint asked for", [](Recorder& r, std::uint32_t, float&) { r.gfx.RepaintNextFrame(); }, {}, true},
        {"skipping turned off",
         [](Recorder& r, std::uint32_t, float&) { r.gfx.SetSkipUnchangedFrames(false); },
         {},
         true},
        {"a draw outside any frame",
         [](Recorder& r, std::uint32_t, float&) {
             auto q = Quad(0);
             r.gfx.DrawQuad(&q);
         },
         {},
         true},
        {"the picture read back in the frame",
         {},
         [](Recorder& r) {
             std::vector<std::uint32_t> px;
             int w = 0, h = 0;
             r.gfx.Device()->ReadPixels(engine::RenderTarget::BackBuffer, px, w, h);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        const std::uint32_t tex = r.gfx.TextureCreate(4, 4);
        float x = 10;
        auto frame = [&](const std::function<void()>& during) {
            Frame(
                r.gfx,
                [&] {
                    auto q = Quad(tex);
                    r.gfx.DrawQuad(&q, x, 20, 1, 1, 0, 0, 0);
                },
                [&] {
                    auto q = Quad(0, 4, 4);
                    r.gfx.DrawQuad(&q);
                    if (during) during();
                });
        };
        frame({});
        ASSERT_EQ(r.device->presents, 1);
        const std::size_t calls = r.device->calls.size(), events = r.device->events.size();
        ASSERT_EQ(calls, 2u);
        if (c.before) c.before(r, tex, x);
        const std::size_t outside = r.device->calls.size() - calls;
        frame([&] {
            if (c.during) c.during(r);
        });
        EXPECT_EQ(r.device->presents, c.presented ? 2 : 1);
        EXPECT_EQ(r.device->calls.size() - calls - outside, c.presented ? 2u : 0u);
        if (!c.presented) {
            EXPECT_EQ(r.device->events.size(), events) << "no target begun, nothing copied";
            EXPECT_EQ(r.gfx.Device()->FramesSkipped(), 1);
        }
        EXPECT_EQ(r.gfx.Device()->FramesSent(), c.presented ? 2 : 1);
    }
}

TEST(FrameSkipping, FramesAreComparedWithTheLastOneSent) {
    Recorder r;
    float x = 0;
    auto frame = [&] {
        Frame(r.gfx, [&] {
            auto q = Quad(0);
            r.gfx.DrawQuad(&q, x, 0, 1, 1, 0, 0, 0);
        });
    };
    frame();
    frame();  // skipped
    frame();  // skipped again: still the picture on screen
    EXPECT_EQ(r.device->presents, 1);
    x = 5;
    frame();
    x = 0;
    frame();  // back to the first picture: not the one on screen
    EXPECT_EQ(r.device->presents, 3);
    EXPECT_EQ(r.gfx.Device()->FramesSkipped(), 2);
}

TEST(FrameSkipping, TheSentFrameKeepsItsDrawsOrderAndEvents) {
    Recorder r;
    const std::uint32_t a = r.gfx.TextureCreate(4, 4), b = r.gfx.TextureCreate(4, 4);
    Frame(
        r.gfx,
        [&] {
            for (std::uint32_t t : {a, a, a, b, a}) {
                auto q = Quad(t);
                r.gfx.DrawQuad(&q);
            }
        },
        [&] { r.gfx.DrawLine(0, 0, 5, 5, 0xFFFFFFFFu); });
    ASSERT_EQ(r.device->calls.size(), 6u) << "each draw reaches the device as it was made";
    const std::uint32_t texA = r.device->calls[0].state.texture, texB = r.device->calls[3].state.texture;
    EXPECT_NE(texA, texB);
    for (int i : {0, 1, 2, 4}) EXPECT_EQ(r.device->calls[static_cast<std::size_t>(i)].state.texture, texA) << i;
    EXPECT_EQ(r.device->calls[5].primitive, Primitive::Lines);
    EXPECT_EQ(r.device->calls[5].target, engine::RenderTarget::BackBuffer);
    EXPECT_EQ(r.device->calls[0].target, engine::RenderTarget::Scene);
    // A device that joins runs: a a a | b | a | the line.
    EXPECT_EQ(r.device->deviceDraws, 4);
    EXPECT_EQ(r.device->textureBinds, 4);

    // Outside a frame a draw goes straight to the device, one draw and one bind.
    auto q = Quad(a);
    r.gfx.DrawQuad(&q);
    EXPECT_EQ(r.device->calls.size(), 7u);
    EXPECT_EQ(r.device->deviceDraws, 5);
    EXPECT_EQ(r.device->textureBinds, 5);
}

// Counts the draws that reached the device whenever a texture is uploaded.
struct UploadOrder : engine::RecordingDevice {
    std::vector<std::size_t> drawsAtUpload;
    void UploadTexture(unsigned id, const std::uint32_t* px, int w, int h) override {
        drawsAtUpload.push_back(calls.size());
        RecordingDevice::UploadTexture(id, px, w, h);
    }
};

TEST(FrameSkipping, ATexturePaintedAfterItsDrawInTheSameFrameReachesTheDeviceAfterThatDraw) {
    engine::ImageCodec images;
    engine::Display display;
    engine::Renderer gfx{images, display};
    auto owned = std::make_unique<UploadOrder>();
    UploadOrder& dev = *owned;
    gfx.Init(std::move(owned), 256, 256);
    const std::uint32_t tex = gfx.TextureCreate(4, 4), other = gfx.TextureCreate(4, 4);
    Frame(gfx, [&] {
        auto q = Quad(tex);
        gfx.DrawQuad(&q);
        auto o = Quad(other);
        gfx.DrawQuad(&o);  // its upload does not touch the draw before
        gfx.DrawQuad(&q);
        gfx.TextureLock(tex);
        gfx.TextureUnlock(tex);
        gfx.DrawQuad(&q, 20, 0, 1, 1, 0, 0, 0);
    });
    EXPECT_EQ(dev.drawsAtUpload, (std::vector<std::size_t>{0, 0, 3}));
    EXPECT_EQ(dev.calls.size(), 4u);
    EXPECT_EQ(dev.presents, 1);
}

}  // namespace
