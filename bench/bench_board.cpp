// One frame of the puzzle board on the recording device: the board's update and its draws
// listed and sent, for a table of many pieces.
//
// BM_BoardFrame: N loose pieces scattered over the table, nothing moving; every frame is drawn
// whole, as when something else on the screen changes.
// BM_DragGroup: N pieces joined in one group, carried by the mouse a pixel further each frame.
// BM_FirstFrame: the frame after a cut, which sends every piece's new picture to the device.
// BM_SortByColour: N pieces of a photo-like spread of colours sorted into 8 colour trays, and the
// sort undone (the trays made and filled, then emptied and removed), without drawing.
// BM_TrayScrollFrame, BM_TrayZoomFrame: a tray of 1,000 pieces docked at the right over the table
// of the rest, scrolled a row a frame to and fro, or zoomed a little every frame; every frame
// drawn whole. The tray's side of the table's BM_PanFrame and BM_ZoomFrame (bench_frame): a
// frame of it should cost about what the table's does, its pieces one run of the atlas.
// Each has a smaller size beside it, to see how the cost grows with the pieces.
// Counters of one such frame, counted apart from the timing: quads drawn, draws the device makes
// (runs of one state joined), texture binds, and for the first frame the texture uploads.
#include "game/board/Piece.h"
#include "game/board/Board.h"
#include "game/board/TrayPanels.h"
#include "game/board/Trays.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/gui/Sprite.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Display.h"
#include "support/SquarePieces.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A headless game at 1024 x 768 with a board of countX x countY square pieces of `cell` pixels.
class Table {
public:
    Table(int countX, int countY, int cell) {
        char tmpl[] = "/tmp/jigsaw-bench-board.XXXXXX";
        dir = mkdtemp(tmpl);
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(RUN_FOLDER);  // the board's sprites come from the game's packs
        engine::SetDisplayOverride({1024, 768}, {{1024, 768, 60}});
        game = std::make_unique<engine::Application>();
        engine::SetCurrentApplication(game.get());
        game->UseRecordingDevice(true);
        ok = game->Init("Bench", "Board") == 0;
        if (!ok) return;
        game->SelectResolution(1024, 768, false);
        game->GetTimer().SetDelta(1.0f / 60.0f);
        board = std::make_unique<jigsaw::Board>();
        testsupport::LaySquarePieces(*board, *game->GetGfx(), countX, countY, cell,
                                     [cell](int c, int r) { return engine::Point(100 + c * cell, 100 + r * cell); });
        Frame();  // uploads every texture
    }
    ~Table() {
        board.reset();
        game.reset();
        engine::SetCurrentApplication(nullptr);
        engine::ClearDisplayOverride();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    void Scatter() {
        std::mt19937 random(7);
        for (jigsaw::Piece* p : board->Stack())
            p->SetPos(static_cast<float>(60 + random() % 900), static_cast<float>(60 + random() % 640));
    }
    void Join() {
        for (jigsaw::Piece* p : board->Stack()) p->groupNumber = 1;
        board->lastGroupNumber = 1;
    }
    // The board's update, then its draws listed and sent to the device; `whole` draws all of
    // it, else what changed.
    void Frame(bool whole = true) {
        engine::Renderer* gfx = game->GetGfx();
        board->Update();
        game->GetInput()->Update();
        if (whole) gfx->RepaintNextFrame();
        gfx->BeginFrame();
        board->Render();
        board->PostRender();
        gfx->EndFrame();
        gfx->BeginPostFrame();
        gfx->EndPostFrame();
    }
    // One more frame, with what it sent to the recording device as the benchmark's counters.
    void CountFrame(benchmark::State& state, bool whole = true) {
        auto* rec = dynamic_cast<engine::RecordingDevice*>(game->GetGfx()->Backend());
        if (!rec) return;
        const std::size_t calls = rec->calls.size(), uploads = rec->uploads.size() + rec->rectUploads.size();
        const int draws = rec->deviceDraws, binds = rec->textureBinds;
        Frame(whole);
        state.counters["quads"] = static_cast<double>(rec->calls.size() - calls);
        state.counters["draws"] = rec->deviceDraws - draws;
        state.counters["binds"] = rec->textureBinds - binds;
        state.counters["uploads"] = static_cast<double>(rec->uploads.size() + rec->rectUploads.size() - uploads);
    }
    void Mouse(int x, int y) { game->GetInput()->EventMouseMove(x, y); }
    void Button(bool down) { game->GetInput()->OnLeftButton(down); }

    bool ok = false;
    std::unique_ptr<engine::Application> game;
    std::unique_ptr<jigsaw::Board> board;

private:
    std::string dir;
    std::filesystem::path previous;
};

// The table of n loose pieces the frame benchmarks measure (25 x 20 or 50 x 40), scattered and
// drawn once; null, with the benchmark skipped, without a headless game.
std::unique_ptr<Table> ScatteredTable(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int rows = n >= 2000 ? 40 : 20;
    auto table = std::make_unique<Table>(n / rows, rows, 16);
    if (!table->ok) {
        state.SkipWithError("no headless game");
        return nullptr;
    }
    table->Scatter();
    table->Frame();
    return table;
}

void BM_BoardFrame(benchmark::State& state) {
    const std::unique_ptr<Table> scattered = ScatteredTable(state);
    if (!scattered) return;
    Table& table = *scattered;
    for (auto _ : state) table.Frame();
    table.CountFrame(state);
    state.counters["pieces"] = static_cast<double>(table.board->Stack().size());
}

void BM_DragGroup(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Table table(n / 25, 25, 20);
    if (!table.ok) {
        state.SkipWithError("no headless game");
        return;
    }
    table.Join();
    // Take the group by its first piece and carry it back and forth.
    const jigsaw::Piece* first = table.board->grid[0];
    int x = static_cast<int>(first->GetPosX()), y = static_cast<int>(first->GetPosY()), step = 1;
    table.Mouse(x, y);
    table.Button(true);
    table.Frame();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 50 == 0) step = -step;
        x += step;
        table.Mouse(x, y);
        table.Frame();
    }
    state.counters["pieces"] = static_cast<double>(table.board->Stack().size());
    state.counters["carried"] = table.board->Input().Held() ? 1 : 0;
}

void BM_FirstFrame(benchmark::State& state) {
    const std::unique_ptr<Table> scattered = ScatteredTable(state);
    if (!scattered) return;
    Table& table = *scattered;
    engine::Renderer* gfx = table.game->GetGfx();
    for (auto _ : state) {
        state.PauseTiming();
        for (const jigsaw::Piece* p : table.board->Stack()) {
            const std::uint32_t tex = p->sprite->GetTexture();
            gfx->TextureLock(tex);
            gfx->TextureUnlock(tex);
        }
        state.ResumeTiming();
        table.Frame(false);
    }
    for (const jigsaw::Piece* p : table.board->Stack()) {
        gfx->TextureLock(p->sprite->GetTexture());
        gfx->TextureUnlock(p->sprite->GetTexture());
    }
    table.CountFrame(state, false);
    state.counters["pieces"] = static_cast<double>(table.board->Stack().size());
}

void BM_SortByColour(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // A sky-to-meadow picture: hues drift across the pieces with a little noise.
    std::mt19937 random(7);
    std::vector<jigsaw::Rgb> colours;
    std::vector<int> pieces;
    for (int i = 0; i < n; ++i) {
        const int t = i * 255 / n, noise = static_cast<int>(random() % 40);
        colours.push_back({static_cast<std::uint8_t>(std::min(255, t / 2 + noise)),
                           static_cast<std::uint8_t>(std::min(255, 90 + t / 2 + noise)),
                           static_cast<std::uint8_t>(std::min(255, 255 - t + noise / 2))});
        pieces.push_back(i);
    }
    jigsaw::Trays trays;
    for (auto _ : state) {
        benchmark::DoNotOptimize(trays.SortByColour(pieces, colours, 8, nullptr));
        benchmark::DoNotOptimize(trays.UndoLastSort());
    }
}

void RunTray(benchmark::State& state, bool zoom) {
    const int n = static_cast<int>(state.range(0));
    Table table(50, 40, 16);
    if (!table.ok) {
        state.SkipWithError("no headless game");
        return;
    }
    table.Scatter();
    jigsaw::Board& board = *table.board;
    const int t = board.MakeTray();
    for (int i = 0; i < n; ++i) board.PutInTray(t, board.grid[static_cast<std::size_t>(i)]);
    jigsaw::Tray& tray = board.PieceTrays()[t];
    table.Frame();
    const int columns = board.Panels().Columns(t), rows = (n + columns - 1) / columns;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const int leg = (frame / 60) % 2 == 0 ? frame % 60 : 60 - frame % 60;
        if (zoom) tray.zoom = 0.5f + 0.02f * static_cast<float>(leg);
        else tray.scroll = static_cast<float>(leg % std::max(1, rows - board.Panels().RowsShown(t)));
        table.Frame();
    }
    table.CountFrame(state);
    state.counters["in_tray"] = static_cast<double>(tray.pieces.size());
}

void BM_TrayScrollFrame(benchmark::State& state) { RunTray(state, false); }
void BM_TrayZoomFrame(benchmark::State& state) { RunTray(state, true); }

BENCHMARK(BM_BoardFrame)->ArgName("pieces")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragGroup)->ArgName("pieces")->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame)->ArgName("pieces")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByColour)->ArgName("pieces")->Arg(500)->Arg(2120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrayScrollFrame)->ArgName("pieces")->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrayZoomFrame)->ArgName("pieces")->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
