#pragma once
// What the game is asked to do from its command line. Everything it takes is listed once, in
// CommandLine.cpp, so the help text and the parser cannot drift apart.
#include <string>

namespace jigsaw {

struct CommandLine {
    enum class Action { Play, Help, Version, Error };
    Action action = Action::Play;
    std::string error;    // what was wrong, for Action::Error
    std::string picture;  // a picture file to make a puzzle of (the desktop passes one); may be empty
};

// Reads the arguments after the program name, in order; the first that asks for help or the
// version, or that is not understood, decides. One argument that is no option names a picture;
// after "--" every argument is one, so a file named like an option can be given too.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text: one line for each thing the command line takes.
std::string HelpText(const std::string& program);

// "Jigsaw Table 1.2.3".
std::string VersionText();

}  // namespace jigsaw
