/*
 * Turns the arguments into a CommandLine and writes the help and version texts. The parser and the
 * help both read the kOptions table, so each listed option is accepted and each accepted option is
 * listed. The parser stops at the first option it knows or the first error; otherwise it gathers
 * at most one picture name.
 */
#include "game/data/CommandLine.h"

#include "game/data/GameIdentity.h"

#include <algorithm>
#include <utility>
#include <string_view>

namespace jigsaw {

namespace {

struct Option {
    const char* shortName;  // may be null
    const char* longName;
    CommandLine::Action action;
    const char* help;
};

constexpr Option kOptions[] = {
    {"-h", "--help", CommandLine::Action::Help, "show this help and quit"},
    {nullptr, "--version", CommandLine::Action::Version, "show the version and quit"},
};

constexpr const char* kPictureHelp = "a PNG, JPEG or WebP file to make a puzzle of";

std::string HelpLine(std::string names, const char* help) {
    // Names are padded to at least 18 characters, always with two spaces or more after them. "-h,
    // --help" (10 characters) is padded to 18, so with the two leading spaces each help text
    // starts in column 21.
    names.resize(std::max<std::size_t>(names.size() + 2, 18), ' ');
    return "  " + names + help + "\n";
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    bool optionsEnded = false;
    // Returns a copy of result marked as an error, with any picture gathered so far cleared.
    auto fail = [&result](std::string error) {
        result.action = CommandLine::Action::Error;
        result.error = std::move(error);
        result.picture.clear();
        return result;
    };
    for (int i = 1; i < argc; ++i) {
        // A null argument is read as empty and so ends in the "an empty picture name" error.
        const std::string_view arg = argv[i] ? argv[i] : "";
        if (!optionsEnded) {
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            const Option* found = nullptr;
            for (const Option& o : kOptions) {
                if (arg == o.longName || (o.shortName && arg == o.shortName)) found = &o;
            }
            // The first option found decides, and the arguments after it are not read.
            if (found) {
                result.action = found->action;
                result.picture.clear();
                return result;
            }
            if (arg.size() > 1 && arg.front() == '-') return fail("unknown option '" + std::string(arg) + "'");
            // "-" names no file here: standard input is not read.
            if (arg == "-") return fail("unexpected argument '-'");
        }
        // After "--", names such as "-" or "-x" are taken as pictures, and so is a second "--".
        if (arg.empty()) return fail("an empty picture name");
        if (!result.picture.empty())
            return fail("unexpected argument '" + std::string(arg) + "': one picture at a time");
        result.picture = std::string(arg);
    }
    return result;
}

std::string HelpText(const std::string& program) {
    std::string text = "Usage: " + program + " [OPTION] [PICTURE]\n" + kProductName + ", a jigsaw puzzle game.\n\n";
    for (const Option& o : kOptions) {
        // An option with no short name gets four spaces, so its long name lines up with the one
        // after "-h, ".
        std::string names = std::string(o.shortName ? o.shortName : "  ") + (o.shortName ? ", " : "  ") + o.longName;
        text += HelpLine(std::move(names), o.help);
    }
    text += HelpLine("PICTURE", kPictureHelp);
    return text;
}

std::string VersionText() { return std::string(kProductName) + " " + GameVersion(); }

}  // namespace jigsaw
