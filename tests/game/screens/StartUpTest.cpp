// The built game started where it finds no data of its own: it says so, in the locale's
// language and on the terminal, ends with 1 and writes nothing into the folder it was started in.
#include "game/data/Config.h"
#include "game/data/Language.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string err;
};

// Runs the game in `folder` under the locale `lang`, with no display to show a box on.
Outcome RunGameIn(const std::string& folder, const std::string& lang, const std::string& errFile) {
    auto dropped = [](const std::string& v) {
        for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "LANG=", "LC_ALL=", "LC_MESSAGES="})
            if (v.rfind(name, 0) == 0) return true;
        return false;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!dropped(*e)) env.emplace_back(*e);
    env.push_back("LANG=" + lang);
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    // Opened before the fork: the child only passes them on.
    const int err = testsupport::OpenForOutput(errFile);
    const int outFile = testsupport::OpenForOutput(errFile + ".out");
    const pid_t pid = fork();
    if (pid == 0) {
        if (dup2(err, 2) < 0 || dup2(outFile, 1) < 0 || chdir(folder.c_str()) != 0) _exit(127);
        char* argv[] = {const_cast<char*>(GAME_PATH), nullptr};
        execve(GAME_PATH, argv, envp.data());
        _exit(127);
    }
    close(err);
    close(outFile);
    Outcome out;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) out.status = WEXITSTATUS(status);
    out.err = testsupport::ReadFile(errFile);
    return out;
}

TEST(StartUp, WithoutItsDataTheGameSaysSoEndsWithOneAndWritesNothing) {
    struct Case {
        const char* lang;
        jigsaw::Language language;
    };
    for (const Case& c :
         {Case{"ru_RU.UTF-8", jigsaw::Language::Russian}, Case{"en_GB.UTF-8", jigsaw::Language::English}}) {
        testsupport::TempDir empty, logs;
        const Outcome out = RunGameIn(empty.path(), c.lang, logs / "stderr");
        ResetConfigToDefaults();
        SetLanguage(c.language);
        const std::string message = Texts().noGameData;
        ASSERT_FALSE(message.empty());
        EXPECT_EQ(out.status, 1) << c.lang;
        EXPECT_NE(out.err.find(message), std::string::npos) << c.lang << ": " << out.err;
        EXPECT_TRUE(fs::is_empty(empty.path())) << c.lang << ": the folder it started in stays empty";
    }
    ResetConfigToDefaults();
}

}  // namespace
