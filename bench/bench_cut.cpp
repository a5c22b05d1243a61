// The cut of a 1024 x 768 picture: drawing the grid, the per-piece image work and the whole
// raster side of the cut, beside one plain copy of the picture's pixels. Each cut runs on one
// thread and on every core; the second argument is the thread count. The whole cut at 40 pieces
// along the short side cuts a 3400 x 2560 picture, the size a 53 x 40 puzzle is made from.
// The fine cut from a shipped picture's large source runs the board's real path: load, scale, cut.
#include "game/board/CutGeometry.h"
#include "game/board/Raster.h"

#include "game/board/Piece.h"
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/OwnPictureStore.h"
#include "game/data/PictureSource.h"
#include "engine/core/Files.h"
#include "engine/core/PackReader.h"
#include "engine/gfx/Renderer.h"
#include "engine/gui/Sprite.h"
#include "engine/core/Application.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <set>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using jigsaw::raster::Pixel;
constexpr int W = 1024, H = 768;

std::vector<Pixel> Picture(int w = W, int h = H) {
    std::vector<Pixel> p(static_cast<size_t>(w) * h);
    for (int i = 0; i < w * h; ++i) p[i] = 0xFF000000u | (i * 2654435761u >> 8);
    return p;
}

void BM_CopyPicture(benchmark::State& state) {
    const std::vector<Pixel> picture = Picture();
    std::vector<Pixel> copy(picture.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), picture.data(), picture.size() * sizeof(Pixel));
        benchmark::DoNotOptimize(copy.data());
    }
}

void BM_DrawCutLines(benchmark::State& state) {
    const int shortSidePieces = static_cast<int>(state.range(0));
    std::vector<Pixel> mask(W * H);
    for (auto _ : state) {
        jigsaw::CutLayout L = jigsaw::ComputeCutLayout(W, H, shortSidePieces, 0.5f);
        jigsaw::raster::Fill(0xFFFFFFFF, mask.data(), {W, H});
        jigsaw::DrawCutLines(L, mask.data(), {W, H}, 0x00FFFFFF);
        benchmark::DoNotOptimize(mask.data());
    }
}

// Every piece image of the cut, from a drawn mask: the fill, the bevel and the smoother, into
// cleared images.
void BM_PieceImages(benchmark::State& state) {
    const int shortSidePieces = static_cast<int>(state.range(0));
    const std::vector<Pixel> picture = Picture();
    jigsaw::CutLayout L = jigsaw::ComputeCutLayout(W, H, shortSidePieces, 0.5f);
    std::vector<Pixel> mask(W * H, 0xFFFFFFFF);
    jigsaw::DrawCutLines(L, mask.data(), {W, H}, 0x00FFFFFF);
    const engine::Point tsize{L.size.pieceW + 1, L.size.pieceH + 1};
    const size_t one = static_cast<size_t>(tsize.x) * tsize.y;
    std::vector<Pixel> images(one * L.size.countX * L.size.countY);
    std::vector<jigsaw::raster::PieceJob> jobs;
    for (int r = 0; r < L.size.countY; ++r)
        for (int c = 0; c < L.size.countX; ++c)
            jobs.push_back({L.SeedPoint(c, r), L.CellCentre(c, r), &images[jobs.size() * one]});
    for (auto _ : state) {
        std::fill(images.begin(), images.end(), 0u);
        jigsaw::raster::CutPieces(picture.data(), mask.data(), {W, H}, tsize, jobs, static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(images.data());
    }
    state.counters["pieces"] = L.size.countX * L.size.countY;
}

// The whole cut as the board runs it: scratch copy, grid, every piece image, outlines, scatter.
void BM_Cut(benchmark::State& state) {
    char tmpl[] = "/tmp/jigsaw-bench-cut.XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    engine::SetDisplayOverride({1024, 768}, {{1024, 768, 60}});
    auto game = std::make_unique<engine::Application>();
    engine::SetCurrentApplication(game.get());
    game->UseRecordingDevice(true);
    game->Init("Bench", "Cut");
    const bool large = state.range(0) == 40;
    const int w = large ? 3400 : W, h = large ? 2560 : H;
    const std::vector<Pixel> picture = Picture(w, h);
    const std::string file = dir + "/picture.png";
    engine::SavePng(file.c_str(), picture.data(), w, h);
    int pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<jigsaw::Board>();
        board->Init(nullptr, file.c_str(), static_cast<int>(state.range(0)), 0, nullptr, true, 0.5f, 0);
        board->cutThreads = static_cast<int>(state.range(1));
        state.ResumeTiming();
        board->Cut();
        state.PauseTiming();
        pieces = static_cast<int>(board->grid.size());
        board.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = pieces;
    engine::SetCurrentApplication(nullptr);
    game.reset();
    std::system(("rm -rf '" + dir + "'").c_str());
}

// The process's memory, from the kernel's account of it: a line of /proc/self/status in kB: "VmRSS" now, "VmHWM" the
// peak since ResetPeakResident.
long StatusKB(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    const std::string format = std::string(field) + ": %ld kB";
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, format.c_str(), &kb) == 1) break;
    std::fclose(f);
    return kb;
}
long ResidentKB() { return StatusKB("VmRSS"); }

// So the peak counts one cut, not the set-up before it or the cut of another run.
void ResetPeakResident() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// A 3000 x 4000 photo of the player's own, imported as the game imports one (its copy and its
// large copy in the own pictures' folder): smooth gradients with some noise, so the JPEGs are of
// a photo's size. Returns its name for Board::Init, or empty when the import failed.
std::string OwnPhoto(const std::string& dir) {
    const int w = 3000, h = 4000;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    std::uint32_t noise = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const std::uint32_t n = noise >> 28;
            const std::uint32_t r = (x * 255 / w + n) & 0xFF, g = (y * 255 / h + n) & 0xFF,
                                b = ((x + y) / 28 + n) & 0xFF;
            pixels[static_cast<std::size_t>(y) * w + x] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    const std::string source = dir + "/photo.jpg";
    {
        const std::string jpeg = engine::EncodeJpeg(pixels.data(), w, h, 90);
        std::FILE* f = std::fopen(source.c_str(), "wb");
        if (!f) return {};
        std::fwrite(jpeg.data(), 1, jpeg.size(), f);
        std::fclose(f);
    }
    jigsaw::PictureSource::SetOwnFolder(dir + "/own");
    const jigsaw::OwnPictureStore::Stored stored =
        jigsaw::OwnPictureStore(jigsaw::PictureSource::OwnFolder()).Copy(source, 0xFF000000u);
    if (!stored.ok() || stored.largePath.empty()) return {};
    return std::string(jigsaw::PictureSource::kOwnPrefix) + stored.fileName;
}

// A shipped 4:3 picture (animals_dragonfly.jpg, its large source 3413 x 2560) cut at shortSidePieces 40 as the
// game starts it: Init loads the picture (and, with large:1, its large source, decoded and scaled
// to the cut's size), then the cut. large:0 has no pack of large pictures: the cut of the 800 x 600
// picture the game made before; large:2 is a player's own 3000 x 4000 photo. Counters: the
// picture's size, the bytes of every texture the cut holds on the device (picture, grid layer,
// piece images) at 4 bytes a pixel, and the process's resident memory.
void BM_FineCut(benchmark::State& state) {
    char tmpl[] = "/tmp/jigsaw-bench-fine.XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    const std::filesystem::path run = RUN_FOLDER, previous = std::filesystem::current_path();
    std::filesystem::create_directories(dir + "/work/DATA");
    for (const auto& pack : std::filesystem::directory_iterator(run / "DATA"))
        if (state.range(0) || pack.path().filename() != std::filesystem::path(Resources().largePicturesPack).filename())
            std::filesystem::create_symlink(pack.path(),
                                            std::filesystem::path(dir) / "work/DATA" / pack.path().filename());
    std::filesystem::current_path(dir + "/work");
    engine::SetDisplayOverride({1024, 768}, {{1024, 768, 60}});
    auto game = std::make_unique<engine::Application>();
    engine::SetCurrentApplication(game.get());
    game->UseRecordingDevice(true);
    game->Init("Bench", "Cut");
    engine::Renderer* gfx = engine::Renderer::Current();
    const int shortSidePieces = static_cast<int>(state.range(1));
    int pieces = 0;
    engine::Point size{0, 0};
    double textureBytes = 0;
    long residentKB = 0, peakKB = 0;
    // large:2 is a player's own 3000 x 4000 photo instead of the shipped picture.
    const std::string photo = state.range(0) == 2 ? OwnPhoto(dir) : std::string();
    // An error before the loop skips it; the clean-up below still runs.
    if (state.range(0) == 2 && photo.empty()) state.SkipWithError("the generated photo was not imported");
    for (auto _ : state) {
        auto board = std::make_unique<jigsaw::Board>();
        board->cutThreads = static_cast<int>(state.range(2));
        state.PauseTiming();
        ResetPeakResident();
        state.ResumeTiming();
        board->Init(Resources().smallPicturesPack, photo.empty() ? "animals_dragonfly.jpg" : photo.c_str(),
                    shortSidePieces, 0, nullptr, true, 0.5f, 0);
        board->Cut();
        state.PauseTiming();
        // The first frame of play, as the game goes on from the cut: the pieces go up.
        board->state = jigsaw::BoardPhase::Playing;
        board->Reset(0);
        gfx->BeginFrame();
        board->Render();
        board->PostRender();
        gfx->EndFrame();
        gfx->BeginPostFrame();
        gfx->EndPostFrame();
        pieces = static_cast<int>(board->grid.size());
        size = board->picture->imageSize;
        // The grid layer goes with play's first frame.
        std::set<std::uint32_t> textures{board->picture->GetTexture()};
        if (board->gridLayer) textures.insert(board->gridLayer->GetTexture());
        for (const jigsaw::Piece* p : board->grid)
            if (p->sprite) textures.insert(p->sprite->GetTexture());
        textureBytes = 0;
        for (std::uint32_t t : textures) textureBytes += 4.0 * gfx->GetTextureW(t) * gfx->GetTextureH(t);
        residentKB = ResidentKB();
        peakKB = StatusKB("VmHWM");
        board.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = pieces;
    state.counters["width"] = size.x;
    state.counters["height"] = size.y;
    state.counters["textureMB"] = textureBytes / (1024.0 * 1024.0);
    // The whole process with the cut board open and drawn once (no GPU copies on the recording
    // device); the peak over the picture's load, the cut and that frame.
    state.counters["residentMB"] = static_cast<double>(residentKB) / 1024.0;
    state.counters["peakMB"] = static_cast<double>(peakKB) / 1024.0;
    engine::SetCurrentApplication(nullptr);
    game.reset();
    std::filesystem::current_path(previous);
    std::system(("rm -rf '" + dir + "'").c_str());
}

// shortSidePieces 6, 10, 15 and 30 (48 to 1200 pieces), on one thread and on every core.
void CutArgs(benchmark::internal::Benchmark* b) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    b->ArgNames({"short_side", "threads"});
    for (int shortSidePieces : {6, 10, 15, 30}) {
        b->Args({shortSidePieces, 1});
        if (cores > 1) b->Args({shortSidePieces, cores});
    }
}

BENCHMARK(BM_CopyPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCutLines)->Arg(6)->Arg(10)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PieceImages)->Apply(CutArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cut)->Apply(CutArgs)->Args({40, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FineCut)
    ->ArgNames({"large", "short_side", "threads"})
    ->Args({0, 40, 2})
    ->Args({1, 40, 2})
    ->Args({1, 16, 2})
    ->Args({2, 40, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
