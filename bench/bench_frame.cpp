// The cost of one whole frame on the OpenGL device (software rasteriser under the offscreen
// driver): clear, the table picture, the pieces, the scene copy and the swap.
//
// BM_TableFrame draws a table of N pieces, each with its own texture as the board has them,
// every frame whole. Its variants say how the draws reach the device:
//   one_by_one      each draw with all its state and its own vertex upload (as before frames were listed)
//   joined          listed and sent at the end of the frame, runs of one state joined
//   shared_texture  as joined, but every piece on one shared texture: the most an atlas could give
//   atlas           as joined, the pieces in the atlas, as the board makes them
// BM_MovingPiece moves one piece by a pixel a frame: the frame is redrawn where it changed.
// BM_StillTable draws the same frame again and again: listed, compared and neither sent nor
// presented.
// BM_PaintedPieces: every piece painted anew before the frame, as after a cut, so the frame sends
// all their pictures up: each to its own texture (own_textures) or, in the atlas (atlas), each to
// its place on the page.
// Counters per frame: cpu_ms, the process's processor time (the rasteriser's threads included,
// which the CPU column leaves out); quads drawn, draws the device makes and texture binds,
// counted on the recording device for the same frame.
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/MainWindow.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kW = 1024, kH = 768, kPiece = 48;

void BM_CopyFramePixels(benchmark::State& state) {
    std::vector<std::uint32_t> a(kW * kH, 0xFF112233u), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
    }
}

enum Mode { kOneByOne = 0, kJoined = 1, kShared = 2, kAtlas = 3 };

// A table: the picture under everything and `n` pieces with soft edges, each on its texture.
struct Table {
    Table(engine::Renderer& g, int n, int mode) : gfx(g) {
        const bool shared = mode == kShared;
        gfx.SetDesignSize(kW, kH);
        picture = gfx.TextureCreate(kW, kH);
        Paint(picture, kW, kH, 0);
        for (int i = 0; i < n; ++i) {
            if (shared && i > 0) {
                pieces.push_back(pieces[0]);
                continue;
            }
            const std::uint32_t t =
                mode == kAtlas ? gfx.TextureCreateInAtlas(kPiece, kPiece) : gfx.TextureCreate(kPiece, kPiece);
            Paint(t, kPiece, kPiece, i);
            pieces.push_back(t);
        }
    }
    void Paint(std::uint32_t t, int w, int h, int seed) {
        auto* px = static_cast<std::uint32_t*>(gfx.TextureLock(t));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool edge = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
                px[x + y * w] = (edge ? 0x80000000u : 0xFF000000u) |
                                static_cast<std::uint32_t>((x * 3 + y * 5 + seed * 77) & 0xFFFFFF);
            }
        gfx.TextureUnlock(t);
    }
    void PaintPieces() {
        for (std::size_t i = 0; i < pieces.size(); ++i) Paint(pieces[i], kPiece, kPiece, static_cast<int>(i));
    }
    void Draw(int frame) {
        engine::Quad q;
        q.v[1].y = q.v[2].y = static_cast<float>(kH);
        q.v[2].x = q.v[3].x = static_cast<float>(kW);
        q.v[1].v = q.v[2].v = q.v[2].u = q.v[3].u = 1;
        q.texture = picture;
        q.blend = engine::BlendMode::Opaque;
        gfx.DrawQuad(&q, 0, 0, 1, 1, 0, 0, 0);
        engine::Quad p = q;
        p.v[1].y = p.v[2].y = p.v[2].x = p.v[3].x = static_cast<float>(kPiece);
        p.blend = engine::BlendMode::Alpha;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            p.texture = pieces[i];
            const int k = static_cast<int>(i);
            const float x =
                static_cast<float>(k * 37 % (kW - kPiece)) + (i == 0 ? static_cast<float>(frame & 1) : 0.0f);
            gfx.DrawQuad(&p, x, static_cast<float>(k * 53 % (kH - kPiece)), 1, 1, 0, 0, 0);
        }
    }
    // One frame; `oneByOne` sends each draw as it is made, as the device does outside a frame.
    void Frame(int frame, bool oneByOne) {
        if (!oneByOne) {
            gfx.BeginFrame();
            Draw(frame);
            gfx.EndFrame();
            gfx.BeginPostFrame();
            gfx.EndPostFrame();
            return;
        }
        engine::RenderDevice& dev = *gfx.Backend();
        dev.BeginTarget(engine::RenderTarget::Scene, gfx.clearColor);
        Draw(frame);
        dev.EndTarget();
        dev.BeginTarget(engine::RenderTarget::BackBuffer, gfx.clearColor);
        dev.CopySceneToBackBuffer();
        dev.EndTarget();
        dev.Present();
    }
    engine::Renderer& gfx;
    std::uint32_t picture = 0;
    std::vector<std::uint32_t> pieces;
};

double ProcessSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

enum class Kind { Whole, Moving, Still, Painted };

// Quads, device draws and texture binds of one frame, on the recording device.
void CountOnRecorder(benchmark::State& state, int n, int mode, Kind kind) {
    const bool oneByOne = mode == kOneByOne;
    engine::ImageCodec images;
    engine::Display display;
    engine::Renderer gfx{images, display};
    auto owned = std::make_unique<engine::RecordingDevice>();
    engine::RecordingDevice& rec = *owned;
    gfx.Init(std::move(owned), kW, kH);
    Table table(gfx, n, mode);
    table.Frame(0, oneByOne);  // uploads every texture
    const std::size_t calls = rec.calls.size(), uploads = rec.uploads.size() + rec.rectUploads.size();
    const int draws = rec.deviceDraws, binds = rec.textureBinds;
    if (kind == Kind::Whole) gfx.RepaintNextFrame();
    if (kind == Kind::Painted) table.PaintPieces();
    table.Frame(kind == Kind::Moving ? 1 : 0, oneByOne);
    state.counters["quads"] = static_cast<double>(rec.calls.size() - calls);
    state.counters["draws"] = rec.deviceDraws - draws;
    state.counters["binds"] = rec.textureBinds - binds;
    state.counters["uploads"] = static_cast<double>(rec.uploads.size() + rec.rectUploads.size() - uploads);
}

struct Window {
    Window() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        app.width = kW;
        app.height = kH;
        ok = app.Open("bench");
        if (ok) gfx.Init(app.CreateDevice(), kW, kH);
    }
    engine::MainWindow app;
    engine::ImageCodec images;
    engine::Display display;
    engine::Renderer gfx{images, display};
    bool ok = false;
};

void Run(benchmark::State& state, int n, int mode, Kind kind) {
    CountOnRecorder(state, n, mode, kind);
    const bool oneByOne = mode == kOneByOne;
    Window w;
    if (!w.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    Table table(w.gfx, n, mode);
    table.Frame(0, oneByOne);
    int frame = 0;
    double cpu0 = ProcessSeconds(), paused = 0;
    for (auto _ : state) {
        if (kind == Kind::Whole) w.gfx.RepaintNextFrame();
        if (kind == Kind::Painted) {
            state.PauseTiming();
            const double p0 = ProcessSeconds();
            table.PaintPieces();
            paused += ProcessSeconds() - p0;
            state.ResumeTiming();
        }
        table.Frame(kind == Kind::Moving ? ++frame : 0, oneByOne);
    }
    cpu0 += paused;
    state.counters["cpu_ms"] = (ProcessSeconds() - cpu0) * 1000.0 / static_cast<double>(state.iterations());
}

void BM_TableFrame(benchmark::State& state, int mode) {
    Run(state, static_cast<int>(state.range(0)), mode, Kind::Whole);
}

void BM_MovingPiece(benchmark::State& state) { Run(state, static_cast<int>(state.range(0)), kJoined, Kind::Moving); }

void BM_StillTable(benchmark::State& state) { Run(state, static_cast<int>(state.range(0)), kJoined, Kind::Still); }

void BM_PaintedPieces(benchmark::State& state, int mode) {
    Run(state, static_cast<int>(state.range(0)), mode, Kind::Painted);
}

BENCHMARK(BM_CopyFramePixels)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TableFrame, one_by_one, 0)->ArgName("pieces")->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TableFrame, joined, 1)->ArgName("pieces")->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TableFrame, shared_texture, 2)
    ->ArgName("pieces")
    ->Arg(300)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TableFrame, atlas, 3)->ArgName("pieces")->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovingPiece)->ArgName("pieces")->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StillTable)->ArgName("pieces")->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintedPieces, own_textures, 1)->ArgName("pieces")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintedPieces, atlas, 3)->ArgName("pieces")->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
