// Reading one 2 MB member out of a data pack, beside a plain copy of the same bytes.
#include "engine/core/Files.h"
#include "engine/core/PackReader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Fixture {
    std::string dir;
    std::string pack;
    std::vector<char> bytes;

    Fixture() {
        char tmpl[] = "/tmp/jigsaw-bench-pack.XXXXXX";
        dir = mkdtemp(tmpl);
        bytes.resize(2u << 20);
        // Picture-like data: smooth runs with noise, so deflate works about as hard as on a PNG.
        unsigned s = 12345;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            s = s * 1103515245u + 12345u;
            bytes[i] = static_cast<char>((i / 64) + ((s >> 16) & 7));
        }
        const std::string member = dir + "/picture.bin";
        FILE* f = std::fopen(member.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        pack = dir + "/pack";
        const std::string cmd = std::string(PACKBUILDER_PATH) + " --password qelm7 " + pack + " " + member;
        if (std::system(cmd.c_str()) != 0) std::abort();
    }
    ~Fixture() { engine::RemoveFolderTree(dir); }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

void BM_PackReadMember2MB(benchmark::State& state) {
    Fixture& fx = Shared();
    // Opened every time, as a loader given one picture opens its pack.
    for (auto _ : state) {
        engine::PackReader pack(fx.pack, "qelm7");
        std::optional<std::vector<char>> out = pack.Read("picture.bin");
        if (!out) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fx.bytes.size()));
}
BENCHMARK(BM_PackReadMember2MB)->Unit(benchmark::kMillisecond);

void BM_BaselineMemcpy2MB(benchmark::State& state) {
    Fixture& fx = Shared();
    std::vector<char> out(fx.bytes.size());
    for (auto _ : state) {
        std::memcpy(out.data(), fx.bytes.data(), fx.bytes.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(fx.bytes.size()));
}
BENCHMARK(BM_BaselineMemcpy2MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
