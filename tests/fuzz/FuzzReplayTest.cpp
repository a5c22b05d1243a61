// Each fuzz target's entry over every file of its committed corpus: the seeds, and every input
// that once broke a loader, are handled without a crash, a leak or undefined behaviour.
#include "FuzzSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// The names are sorted so the parameterised tests come out in a fixed order. Each name is also a
// test name and the name of a corpus folder.
std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : fuzzsupport::Registry()) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

class Corpus : public ::testing::TestWithParam<std::string> {};

TEST_P(Corpus, EveryFileIsHandled) {
    const auto& registry = fuzzsupport::Registry();
    // The test receives only the target's name, so the entry is looked up again by it.
    const auto it =
        std::find_if(registry.begin(), registry.end(), [this](const auto& r) { return r.first == GetParam(); });
    ASSERT_NE(it, registry.end());
    const fs::path dir = fs::path(FUZZ_CORPUS_DIR) / GetParam();
    ASSERT_TRUE(fs::is_directory(dir)) << "no corpus for " << GetParam();
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    // The files are sorted so they run, and their failures are reported, in the same order on
    // every file system.
    std::sort(files.begin(), files.end());
    // An empty folder would pass without replaying anything, so it fails instead.
    ASSERT_FALSE(files.empty()) << "an empty corpus for " << GetParam();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        // The file is read in binary mode so every byte reaches the target unchanged.
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A fuzz entry returns 0 for input it has handled, as the usual fuzzer entry convention
        // has it.
        EXPECT_EQ(it->second(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

// Each instance takes its target's name as its test name, and gtest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(Fuzz, Corpus, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// This is the reverse of the replay. Any entry in the corpus folder, file or folder, whose name is
// no registered target fails here rather than silently never being replayed.
TEST(FuzzCorpus, EveryCorpusFolderBelongsToATarget) {
    const std::vector<std::string> names = TargetNames();
    for (const auto& e : fs::directory_iterator(FUZZ_CORPUS_DIR))
        EXPECT_NE(std::find(names.begin(), names.end(), e.path().filename().string()), names.end())
            << e.path().filename() << " has no target";
}

}  // namespace
