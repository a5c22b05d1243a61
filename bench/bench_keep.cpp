// The cost of keeping the puzzle in play: building the kept file's text (on the main thread, the
// part a frame pays) and writing it atomically (on the writer's thread), at 300 and about 2,000
// pieces of a 1024 x 768 picture.
#include "game/board/Board.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int W = 1024, H = 768;

// A cut board of `shortSidePieces` pieces along the short side, on a headless game object.
struct CutBoard {
    explicit CutBoard(int shortSidePieces) {
        char tmpl[] = "/tmp/jigsaw-bench-keep.XXXXXX";
        dir = mkdtemp(tmpl);
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        engine::SetDisplayOverride({W, H}, {{W, H, 60}});
        game = std::make_unique<engine::Application>();
        engine::SetCurrentApplication(game.get());
        game->UseRecordingDevice(true);
        game->Init("Bench", "Keep");
        std::vector<std::uint32_t> picture(W * H);
        for (int i = 0; i < W * H; ++i) picture[i] = 0xFF000000u | (i * 2654435761u >> 8);
        const std::string file = dir + "/picture.png";
        engine::SavePng(file.c_str(), picture.data(), W, H);
        board = std::make_unique<jigsaw::Board>();
        board->Init(nullptr, file.c_str(), shortSidePieces, 0, nullptr, true, 0.5f, 0);
        board->Cut();
        board->state = jigsaw::BoardPhase::Playing;
        board->Stats().fragmentsLeft = static_cast<int>(board->grid.size());
    }
    ~CutBoard() {
        board.reset();
        engine::SetCurrentApplication(nullptr);
        game.reset();
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    std::string dir;
    std::unique_ptr<engine::Application> game;
    std::unique_ptr<jigsaw::Board> board;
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
        if (!engine::WriteFileAtomic(path, text)) state.SkipWithError("write failed");
    }
    state.counters["pieces"] = static_cast<double>(b.board->grid.size());
}

BENCHMARK(BM_KeptText)->ArgName("short_side")->Arg(15)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptWrite)->ArgName("short_side")->Arg(15)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
