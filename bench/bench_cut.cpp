// The cut of a 1024 x 768 picture: drawing the grid, the per-piece image work and the whole
// raster side of the cut, beside one plain copy of the picture's pixels. Each cut runs on one
// thread and on every core; the second argument is the thread count. The whole cut at 40 pieces
// along the short side cuts a 3400 x 2560 picture, the size a 53 x 40 puzzle is made from.
// The fine cut from a shipped picture's large source runs the board's real path: load, scale, cut.
#include "GAME/board/CutGeometry.h"
#include "GAME/board/GAMETOOLS.h"

#include "GAME/board/PUZZLE_PIECES.h"
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/data/Config.h"
#include "ST/core/iFile.h"
#include "ST/gfx/ZELGFX.h"
#include "ST/gui/JSPRITE.h"
#include "ST/core/ST_GAME.h"
#include "ST/platform/Display.h"
#include "ST/platform/ImageCodec.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using GAMETOOLS::Pixel;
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

void BM_DrawGrid(benchmark::State& state) {
    const int Min = static_cast<int>(state.range(0));
    std::vector<Pixel> mask(W * H);
    for (auto _ : state) {
        GAME::CutLayout L = GAME::ComputeCutLayout(W, H, Min, 0.5f);
        GAMETOOLS::PillAll(0xFFFFFFFF, mask.data(), {W, H});
        GAME::DrawCutLines(L, mask.data(), {W, H}, 0x00FFFFFF);
        benchmark::DoNotOptimize(mask.data());
    }
}

// Every piece image of the cut, from a drawn mask: the fill, the bevel and the smoother, into
// cleared images.
void BM_PieceImages(benchmark::State& state) {
    const int Min = static_cast<int>(state.range(0));
    const std::vector<Pixel> picture = Picture();
    GAME::CutLayout L = GAME::ComputeCutLayout(W, H, Min, 0.5f);
    std::vector<Pixel> mask(W * H, 0xFFFFFFFF);
    GAME::DrawCutLines(L, mask.data(), {W, H}, 0x00FFFFFF);
    const JST::iPOINT tsize{L.size.pieceW + 1, L.size.pieceH + 1};
    const size_t one = static_cast<size_t>(tsize.x) * tsize.y;
    std::vector<Pixel> images(one * L.size.countX * L.size.countY);
    std::vector<GAMETOOLS::PieceJob> jobs;
    for (int r = 0; r < L.size.countY; ++r)
        for (int c = 0; c < L.size.countX; ++c)
            jobs.push_back({L.SeedPoint(c, r), L.CellCentre(c, r), &images[jobs.size() * one]});
    for (auto _ : state) {
        std::fill(images.begin(), images.end(), 0u);
        GAMETOOLS::CutPieces(picture.data(), mask.data(), {W, H}, tsize, jobs, static_cast<int>(state.range(1)));
        benchmark::DoNotOptimize(images.data());
    }
    state.counters["pieces"] = L.size.countX * L.size.countY;
}

// The whole cut as the board runs it: scratch copy, grid, every piece image, outlines, scatter.
void BM_Narezator(benchmark::State& state) {
    char tmpl[] = "/tmp/zelcut.XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    ZEL::SetDisplayOverride({1024, 768}, {{1024, 768, 60}});
    auto game = std::make_unique<ZEL::ST_GAME>();
    ZEL::SetGame(game.get());
    game->UseRecordingDevice(true);
    game->Init("Bench", "Cut");
    const bool large = state.range(0) == 40;
    const int w = large ? 3400 : W, h = large ? 2560 : H;
    const std::vector<Pixel> picture = Picture(w, h);
    const std::string file = dir + "/picture.png";
    ZEL::SavePng(file.c_str(), picture.data(), w, h);
    int pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
        board->Init(file.c_str(), static_cast<int>(state.range(0)), 0, nullptr, true, 0.5f, 0);
        board->cutThreads = static_cast<int>(state.range(1));
        state.ResumeTiming();
        board->Narezator();
        state.PauseTiming();
        pieces = static_cast<int>(board->grid.size());
        board.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = pieces;
    ZEL::SetGame(nullptr);
    game.reset();
    std::system(("rm -rf '" + dir + "'").c_str());
}

// A shipped 4:3 picture (animals_dragonfly.jpg, its large source 3413 x 2560) cut at Min 40 as the
// game starts it: Init loads the picture (and, with large:1, its large source, decoded and scaled
// to the cut's size), then the cut. large:0 has no pack of large pictures: the cut of the 800 x 600
// picture the game made before. Counters: the picture's size, and the bytes of every texture the
// cut holds (picture, grid layer, piece images) at 4 bytes a pixel.
void BM_FineCut(benchmark::State& state) {
    char tmpl[] = "/tmp/zelfine.XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    const std::filesystem::path run = ZEL_RUN_DIR, previous = std::filesystem::current_path();
    std::filesystem::create_directories(dir + "/work/DATA");
    for (const auto& pack : std::filesystem::directory_iterator(run / "DATA"))
        if (state.range(0) || pack.path().filename() != std::filesystem::path(C_NAME_PACK_IMAGE_BIG).filename())
            std::filesystem::create_symlink(pack.path(), std::filesystem::path(dir) / "work/DATA" / pack.path().filename());
    std::filesystem::current_path(dir + "/work");
    ZEL::SetDisplayOverride({1024, 768}, {{1024, 768, 60}});
    auto game = std::make_unique<ZEL::ST_GAME>();
    ZEL::SetGame(game.get());
    game->UseRecordingDevice(true);
    game->Init("Bench", "Cut");
    ZEL::ZELGFX* gfx = ZEL::ZELGFX::Current();
    const int Min = static_cast<int>(state.range(1));
    int pieces = 0;
    JST::iPOINT size{0, 0};
    double textureBytes = 0;
    for (auto _ : state) {
        auto board = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
        board->cutThreads = static_cast<int>(state.range(2));
        ZEL::ifile.ZipSetCurrentPack(C_NAME_PACK_IMAGE_SMAL);
        ZEL::ifile.ZipSetCurrentPass(C_PAS_IMAGE);
        board->Init("animals_dragonfly.jpg", Min, 0, nullptr, true, 0.5f, 0);
        ZEL::ifile.ZipSetCurrentPack(nullptr);
        ZEL::ifile.ZipSetCurrentPass(nullptr);
        board->Narezator();
        state.PauseTiming();
        pieces = static_cast<int>(board->grid.size());
        size = board->picture->imageSize;
        std::set<std::uint32_t> textures{board->picture->GetTexture(), board->gridLayer->GetTexture()};
        for (const GAME::PUZZLE_PIECES* p : board->grid)
            if (p->sprite) textures.insert(p->sprite->GetTexture());
        textureBytes = 0;
        for (std::uint32_t t : textures) textureBytes += 4.0 * gfx->GetTextureW(t) * gfx->GetTextureH(t);
        board.reset();
        state.ResumeTiming();
    }
    state.counters["pieces"] = pieces;
    state.counters["width"] = size.x;
    state.counters["height"] = size.y;
    state.counters["textureMB"] = textureBytes / (1024.0 * 1024.0);
    ZEL::SetGame(nullptr);
    game.reset();
    std::filesystem::current_path(previous);
    std::system(("rm -rf '" + dir + "'").c_str());
}

// Min 6, 10, 15 and 30 (48 to 1200 pieces), on one thread and on every core.
void CutArgs(benchmark::internal::Benchmark* b) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    b->ArgNames({"Min", "threads"});
    for (int Min : {6, 10, 15, 30}) {
        b->Args({Min, 1});
        if (cores > 1) b->Args({Min, cores});
    }
}

BENCHMARK(BM_CopyPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGrid)->Arg(6)->Arg(10)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PieceImages)->Apply(CutArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Narezator)->Apply(CutArgs)->Args({40, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FineCut)
    ->ArgNames({"large", "Min", "threads"})
    ->Args({0, 40, 2})
    ->Args({1, 40, 2})
    ->Args({1, 16, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
