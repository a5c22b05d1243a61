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
// The big table at 1920 x 1080: 2,120 pieces in the atlas, each with its shadow, over a table
// eleven screens large, seen at a quarter of its size, the view moving by a few whole pixels a
// frame:
//   BM_WholeTableFrame  every frame drawn whole, the pieces out of view left out (as before the
//                       table was kept)
//   BM_PanFrame         the table a kept layer: its picture moves, the uncovered strips are drawn
//   BM_ZoomFrame        a zoom under way, the view scaling a little every frame: the kept picture
//                       scaled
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

#include <cmath>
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

// The big table: a 2,120-piece cut of a tall photo on a wide screen.
constexpr int kBigW = 1920, kBigH = 1080, kBigPieces = 2120, kBigPiece = 100;
constexpr float kTableW = 11528.0f, kTableH = 6485.0f, kBigScale = 0.25f;

struct BigTable {
    explicit BigTable(engine::Renderer& g) : gfx(g) {
        gfx.SetDesignSize(kBigW, kBigH);
        cloth = gfx.TextureCreate(256, 256);
        auto* px = static_cast<std::uint32_t*>(gfx.TextureLock(cloth));
        for (int i = 0; i < 256 * 256; ++i) px[i] = 0xFF204030u | static_cast<std::uint32_t>((i * 7) & 0x0F);
        gfx.TextureUnlock(cloth);
        for (int i = 0; i < kBigPieces; ++i) {
            const std::uint32_t t = gfx.TextureCreateInAtlas(kBigPiece, kBigPiece);
            auto* p = static_cast<std::uint32_t*>(gfx.TextureLock(t));
            for (int y = 0; y < kBigPiece; ++y)
                for (int x = 0; x < kBigPiece; ++x) {
                    const bool out = x < 18 || y < 18 || x >= kBigPiece - 18 || y >= kBigPiece - 18;
                    p[x + y * kBigPiece] =
                        out ? 0u : 0xFF000000u | static_cast<std::uint32_t>((x * 3 + y * 5 + i * 77) & 0xFFFFFF);
                }
            gfx.TextureUnlock(t);
            pieces.push_back(t);
            at.emplace_back(static_cast<float>(i * 7919 % static_cast<int>(kTableW - kBigPiece)),
                            static_cast<float>(i * 6007 % static_cast<int>(kTableH - kBigPiece)));
        }
    }
    // The view at `scale` with the table's middle at the screen's, moved by `pan`.
    void Draw(float scale, engine::Point pan, bool keep, bool settling) {
        const float sx = std::round(kBigW / 2.0f - scale * kTableW / 2.0f) + static_cast<float>(pan.x);
        const float sy = std::round(kBigH / 2.0f - scale * kTableH / 2.0f) + static_cast<float>(pan.y);
        gfx.SetSceneView(scale, sx, sy);
        if (keep) gfx.BeginKeptLayer();
        engine::Quad q;
        q.v[1].y = q.v[2].y = kTableH;
        q.v[2].x = q.v[3].x = kTableW;
        q.v[1].v = q.v[2].v = q.v[2].u = q.v[3].u = 1;
        q.texture = cloth;
        q.blend = engine::BlendMode::Opaque;
        gfx.SetAnisotropic(true);
        gfx.DrawQuad(&q, 0, 0, 1, 1, 0, 0, 0);
        engine::Quad p = q;
        p.v[1].y = p.v[2].y = p.v[2].x = p.v[3].x = static_cast<float>(kBigPiece);
        p.blend = engine::BlendMode::Alpha;
        // Left out when out of view, unless kept: a pan must find them.
        const float l = -sx / scale - kBigPiece, t = -sy / scale - kBigPiece;
        const float r = (kBigW - sx) / scale, b = (kBigH - sy) / scale;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const float x = at[i].x, y = at[i].y;
            if (!keep && (x < l || x > r || y < t || y > b)) continue;
            p.texture = pieces[i];
            p.color = 0x66000000u;
            gfx.DrawQuad(&p, x + 2.0f, y + 2.0f, 1, 1, 0, 0, 0);
            p.color = 0xFFFFFFFFu;
            gfx.DrawQuad(&p, x, y, 1, 1, 0, 0, 0);
        }
        if (keep) gfx.EndKeptLayer(settling);
        gfx.ClearSceneView();
    }
    void Frame(float scale, engine::Point pan, bool keep, bool settling) {
        gfx.BeginFrame();
        Draw(scale, pan, keep, settling);
        gfx.EndFrame();
        gfx.BeginPostFrame();
        gfx.EndPostFrame();
    }
    engine::Renderer& gfx;
    std::uint32_t cloth = 0;
    std::vector<std::uint32_t> pieces;
    std::vector<engine::PointF> at;
};

struct BigWindow {
    BigWindow() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        app.width = kBigW;
        app.height = kBigH;
        ok = app.Open("bench");
        if (ok) gfx.Init(app.CreateDevice(), kBigW, kBigH);
    }
    engine::MainWindow app;
    engine::ImageCodec images;
    engine::Display display;
    engine::Renderer gfx{images, display};
    bool ok = false;
};

enum class View { Whole, Pan, Zoom };

void RunBigTable(benchmark::State& state, View kind) {
    BigWindow w;
    if (!w.ok) {
        state.SkipWithError("no GL context");
        return;
    }
    BigTable table(w.gfx);
    const bool keep = kind != View::Whole;
    table.Frame(kBigScale, {0, 0}, keep, false);  // uploads every texture, draws the kept picture
    int frame = 0;
    const double cpu0 = ProcessSeconds();
    for (auto _ : state) {
        ++frame;
        // To and fro, a few pixels a frame as a hand moves it; a zoom of 2 % a frame.
        const int leg = (frame / 60) % 2 == 0 ? frame % 60 : 60 - frame % 60;
        const engine::Point pan(kind == View::Zoom ? 0 : -5 * leg, kind == View::Zoom ? 0 : 3 * leg);
        const float scale = kind == View::Zoom ? kBigScale * (1.0f + 0.02f * static_cast<float>(leg)) : kBigScale;
        table.Frame(scale, pan, keep, kind == View::Zoom);
    }
    state.counters["cpu_ms"] = (ProcessSeconds() - cpu0) * 1000.0 / static_cast<double>(state.iterations());
    const engine::Renderer::KeptLayerCounts& c = w.gfx.KeptCounts();
    state.counters["moved"] = c.moved;
    state.counters["scaled"] = c.scaled;
    state.counters["redrawn"] = c.redrawn;
}

void BM_WholeTableFrame(benchmark::State& state) { RunBigTable(state, View::Whole); }
void BM_PanFrame(benchmark::State& state) { RunBigTable(state, View::Pan); }
void BM_ZoomFrame(benchmark::State& state) { RunBigTable(state, View::Zoom); }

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
BENCHMARK(BM_WholeTableFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
