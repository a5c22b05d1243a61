// Opening the scores window on a long history: 500 completed puzzles over every picture of the
// built working folder, read from the progress file and shown with their thumbnails, as the
// controller opens it. Reports the time per opening and how much the process grew while the
// window was open.
#include "game/data/Config.h"
#include "game/data/PictureList.h"
#include "game/data/ProgressFile.h"
#include "game/screens/SharedAssets.h"
#include "game/screens/players/ScoresWindow.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"
#include "engine/platform/Display.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Resident memory in bytes.
double ResidentBytes() {
    // /proc/self/statm begins with total size and resident size, both in pages; only the second is
    // used.
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        // A short read leaves the result at 0.
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void BM_OpenScores(benchmark::State& state) {
    // The process id in the folder name keeps concurrent runs apart.
    const fs::path home = fs::temp_directory_path() / ("bench_scores_" + std::to_string(getpid()));
    fs::create_directories(home);
    // Redirects the game's data folder, so progress written during the run goes to the scratch
    // folder.
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const fs::path previous = fs::current_path();
    // Runs from RUN_FOLDER so that pzls.xml and the pictures resolve as relative paths. The
    // previous folder is restored at the end.
    fs::current_path(RUN_FOLDER);
    engine::SetDisplayOverride({1024, 768}, {{1024, 768, 60}});
    {
        engine::Application game;
        engine::SetCurrentApplication(&game);
        game.UseRecordingDevice(true);
        if (game.Init("Bench", "Scores") != 0) {
            state.SkipWithError("the game does not start");
        } else {
            std::vector<std::string> faces;
            for (const jigsaw::PictureCategory& c : jigsaw::ReadPictureList("pzls.xml"))
                for (const jigsaw::PictureEntry& p : c) faces.push_back(p.preview);
            const std::string progress = (home / "Progress.xml").string();
            const int results = static_cast<int>(state.range(0));
            // Results cycle through the pictures: with 3 pictures, result 4 uses picture 1.
            // Nothing is appended when the list is empty.
            for (int i = 0; i < results && !faces.empty(); ++i)
                jigsaw::AppendProgress(
                    progress, {faces[static_cast<std::size_t>(i) % faces.size()], 100 + i, 48, i % 2 == 0, 60.0 * i});

            double grown = 0.0;
            std::size_t thumbnails = 0;
            const jigsaw::SharedAssets none;  // the rows' pictures are measured, not their texts
            for (auto _ : state) {
                // Growth is measured within each opening, while the window is still alive, and the
                // largest value is kept.
                const double before = ResidentBytes();
                auto board = std::make_unique<jigsaw::ScoresWindow>(none);
                for (const jigsaw::ProgressEntry& e : jigsaw::ReadProgress(progress))
                    board->AddScoreItem(jigsaw::ResultFromEntry(e), e.face);
                // Sampled before the window is freed at the end of the loop body, so the growth
                // covers its rows and thumbnails.
                grown = std::max(grown, ResidentBytes() - before);
                thumbnails = board->ThumbnailCount();
                benchmark::DoNotOptimize(board->RowCount());
            }
            state.counters["pictures"] = static_cast<double>(faces.size());
            state.counters["thumbnails"] = static_cast<double>(thumbnails);
            state.counters["grown_MB"] = grown / (1024.0 * 1024.0);
        }
        // Clears the current application before the game object leaves scope at the closing brace.
        engine::SetCurrentApplication(nullptr);
    }
    // Restores the display and working folder and removes the scratch data folder, so later
    // benchmarks start clean.
    engine::ClearDisplayOverride();
    fs::current_path(previous);
    fs::remove_all(home);
}

// A short history and a long one, to compare how opening cost and memory grow.
BENCHMARK(BM_OpenScores)->Arg(3)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
