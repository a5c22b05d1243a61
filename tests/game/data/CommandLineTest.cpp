/*
 * Checks the game's command-line parsing, its help text and its version string against each other.
 * Parse puts a program name in front of the arguments and hands the list to ParseCommandLine, and
 * each case then compares the chosen action, a piece of the error text and the picture to open.
 * The help test runs every option word found in HelpText back through Parse, so the help cannot
 * list an option the parser refuses. The version test requires a three-part numeric release and a
 * version line built from it.
 */
#include "game/data/CommandLine.h"
#include "game/data/GameIdentity.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Action = jigsaw::CommandLine::Action;

jigsaw::CommandLine Parse(std::vector<const char*> args) {
    // argv[0] is the program name, so each case lists only the real arguments.
    args.insert(args.begin(), "jigsaw-table");
    return jigsaw::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, EachArgumentListDecidesWhatTheGameDoes) {
    struct Case {
        std::vector<const char*> args;
        Action action;
        const char* error;    // part of the message, for Action::Error
        const char* picture;  // the picture to open
    };
    // Arguments are read left to right and the first that decides wins: --version before --help
    // gives Version, --help before an unknown option gives Help, and the reverse order gives
    // Error. Options must match exactly, so a change of case or an =value makes one unknown.
    const Case cases[] = {
        {{}, Action::Play, "", ""},
        {{"--help"}, Action::Help, "", ""},
        {{"-h"}, Action::Help, "", ""},
        {{"--version"}, Action::Version, "", ""},
        {{"--version", "--help"}, Action::Version, "", ""},
        {{"--help", "--no-such"}, Action::Help, "", ""},
        {{"--no-such", "--help"}, Action::Error, "unknown option '--no-such'", ""},
        {{"-x"}, Action::Error, "unknown option '-x'", ""},
        {{"--HELP"}, Action::Error, "unknown option '--HELP'", ""},
        {{"--help=yes"}, Action::Error, "unknown option '--help=yes'", ""},
        // One picture, as the desktop passes it; any bytes a file name may hold.
        {{"/home/ann/Pictures/cat.jpg"}, Action::Play, "", "/home/ann/Pictures/cat.jpg"},
        {{"caf\xc3\xa9 \xff.png"}, Action::Play, "", "caf\xc3\xa9 \xff.png"},
        {{"cat.jpg", "--help"}, Action::Help, "", ""},
        {{"cat.jpg", "--no-such"}, Action::Error, "unknown option '--no-such'", ""},
        {{"cat.jpg", "dog.jpg"}, Action::Error, "unexpected argument 'dog.jpg'", ""},
        // After "--" a name that looks like an option is a picture too.
        {{"--", "-cat.jpg"}, Action::Play, "", "-cat.jpg"},
        {{"--", "--help"}, Action::Play, "", "--help"},
        {{"--", "-"}, Action::Play, "", "-"},
        {{"--", "a.jpg", "b.jpg"}, Action::Error, "unexpected argument 'b.jpg'", ""},
        {{"-"}, Action::Error, "unexpected argument '-'", ""},
        {{""}, Action::Error, "empty picture name", ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* a : c.args) shown += std::string(" [") + a + "]";
        const jigsaw::CommandLine r = Parse(c.args);
        EXPECT_EQ(r.action, c.action) << shown;
        // An empty expected text is found at position 0 of any message, so only the error cases
        // really check the text.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << shown << ": " << r.error;
        EXPECT_EQ(r.picture, c.picture) << shown;
    }
}

// Every option the help shows is one the parser takes, and each has a line of its own.
TEST(CommandLine, HelpShowsOnlyWhatTheParserTakes) {
    const std::string help = jigsaw::HelpText("jigsaw-table");
    EXPECT_EQ(help.rfind("Usage: jigsaw-table", 0), 0u) << help;
    std::istringstream lines(help);
    std::string line;
    int optionLines = 0;
    // Captures lowercase words with one or two dashes that start a line or follow a space or
    // comma, such as both words in "-h, --help".
    const std::regex option("(^|[ ,])(-{1,2}[a-z][a-z-]*)");
    while (std::getline(lines, line)) {
        const auto first = line.find_first_not_of(' ');
        // Only indented lines whose first non-space character is a dash count as option lines; the
        // unindented Usage line and blank lines are skipped.
        if (first == std::string::npos || first == 0 || line[first] != '-') continue;
        ++optionLines;
        int onLine = 0;
        for (std::sregex_iterator m(line.begin(), line.end(), option), end; m != end; ++m, ++onLine) {
            const std::string word = (*m)[2];
            // Each option word the help shows must parse on its own without an error.
            EXPECT_NE(Parse({word.c_str()}).action, Action::Error) << word;
        }
        EXPECT_GE(onLine, 1) << line;
    }
    EXPECT_GE(optionLines, 2) << help;
    for (const char* shown : {"-h, --help", "--version", "[PICTURE]", "  PICTURE  "})
        EXPECT_NE(help.find(shown), std::string::npos) << shown;
}

TEST(CommandLine, VersionIsTheReleaseTheBuildSet) {
    // The release must be three dot-separated numbers, and the version text is the game's name
    // followed by it.
    EXPECT_TRUE(std::regex_match(jigsaw::GameVersion(), std::regex(R"(\d+\.\d+\.\d+)"))) << jigsaw::GameVersion();
    EXPECT_EQ(jigsaw::VersionText(), std::string("Jigsaw Table ") + jigsaw::GameVersion());
}

}  // namespace
