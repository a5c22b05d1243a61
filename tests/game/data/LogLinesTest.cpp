// The log lines that scripts read are the ones the game writes, and the scripts in the repository
// grep for exactly them.
#include "game/data/LogLines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogLines, KeepTheirSpellingAndTheScriptsReadThem) {
    namespace L = jigsaw::log_lines;
    // Scripts outside the repository wait for these: they never change.
    EXPECT_STREQ(L::kMenuReady, "Init Complete");
    EXPECT_STREQ(L::kFirstStart, "FirstTimeStart");
    EXPECT_STREQ(L::kPuzzleStarted, "StartNow");
    struct Case {
        const char* line;
        const char* script;
        std::string pattern;
    } cases[] = {
        {L::kCut, "tools/soak.sh", std::string("grep -ac '^") + L::kCut + "'"},
        {L::kStartPieces, "bench/still_cpu.sh", std::string("grep -q \"") + L::kStartPieces + "\""},
    };
    for (const Case& c : cases) {
        const std::string script = ReadSource(c.script);
        ASSERT_FALSE(script.empty()) << c.script;
        EXPECT_NE(script.find(c.pattern), std::string::npos) << c.script << " no longer reads \"" << c.line << "\"";
    }
}

}  // namespace
