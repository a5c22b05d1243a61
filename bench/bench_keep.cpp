// The cost of keeping the puzzle in play: building the kept file's text (on the main thread, the
// part a frame pays) and writing it atomically (on the writer's thread), at 300 and about 2,000
// pieces of a 1024 x 768 picture.
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "ST/core/ST_GAME.h"
#include "ST/core/iFile.h"
#include "ST/platform/Display.h"
#include "ST/platform/ImageCodec.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int W = 1024, H = 768;

// A cut board of `Min` pieces along the short side, on a headless game object.
struct CutBoard {
    explicit CutBoard(int Min) {
        char tmpl[] = "/tmp/zelkeep.XXXXXX";
        dir = mkdtemp(tmpl);
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        ZEL::SetDisplayOverride({W, H}, {{W, H, 60}});
        game = std::make_unique<ZEL::ST_GAME>();
        ZEL::SetGame(game.get());
        game->UseRecordingDevice(true);
        game->Init("Bench", "Keep");
        std::vector<std::uint32_t> picture(W * H);
        for (int i = 0; i < W * H; ++i) picture[i] = 0xFF000000u | (i * 2654435761u >> 8);
        const std::string file = dir + "/picture.png";
        ZEL::SavePng(file.c_str(), picture.data(), W, H);
        board = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
        board->Init(file.c_str(), Min, 0, nullptr, true, 0.5f, 0);
        board->Narezator();
        board->state = 4;
        board->regF = static_cast<int>(board->grid.size());
    }
    ~CutBoard() {
        board.reset();
        ZEL::SetGame(nullptr);
        game.reset();
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    std::string dir;
    std::unique_ptr<ZEL::ST_GAME> game;
    std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> board;
};

void BM_KeptText(benchmark::State& state) {
    CutBoard b(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = b.board->KeptText(786432, true);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["pieces"] = static_cast<double>(b.board->grid.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_KeptWrite(benchmark::State& state) {
    CutBoard b(static_cast<int>(state.range(0)));
    const std::string text = b.board->KeptText(786432, true), path = b.dir + "/unfinished.state";
    for (auto _ : state) {
        if (!ZEL::iFile::WriteFileAtomic(path, text)) state.SkipWithError("write failed");
    }
    state.counters["pieces"] = static_cast<double>(b.board->grid.size());
}

BENCHMARK(BM_KeptText)->ArgName("Min")->Arg(15)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptWrite)->ArgName("Min")->Arg(15)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
