/*
 * Parses the program's arguments against one table of options and builds the help and version
 * texts from that same table. Parsing stops at the first argument: a known option sets its action,
 * and anything else sets Error with a message. No arguments leaves the default action.
 */
#include "GAME/data/CommandLine.h"

#include "GAME/data/GameIdentity.h"

#include <algorithm>
#include <string_view>

namespace GAME {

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

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        // A null entry is read as an empty string, which ends as "unexpected argument ''".
        const std::string_view arg = argv[i] ? argv[i] : "";
        const Option* found = nullptr;
        for (const Option& o : kOptions) {
            if (arg == o.longName || (o.shortName && arg == o.shortName))
                found = &o;
        }
        if (found) {
            result.action = found->action;
            return result;
        }
        result.action = CommandLine::Action::Error;
        // A picture to open will be taken here; until then a plain argument is a mistake too.
        result.error = (arg.size() > 1 && arg.front() == '-' ? "unknown option '" : "unexpected argument '") +
                       std::string(arg) + "'";
        return result;
    }
    return result;
}

std::string HelpText(const std::string& program)
{
    std::string text = "Usage: " + program + " [OPTION]\n" + kProductName +
                       ", a jigsaw puzzle game.\n\n";
    for (const Option& o : kOptions) {
        std::string names = std::string(o.shortName ? o.shortName : "  ") + (o.shortName ? ", " : "  ") + o.longName;
        // Pads the names to column 18, always leaving at least two spaces. For example, "-h,
        // --help" (10 characters) and "    --version" (13 characters) both become 18 wide, so the
        // help texts line up.
        names.resize(std::max<std::size_t>(names.size() + 2, 18), ' ');
        text += "  " + names + o.help + "\n";
    }
    return text;
}

std::string VersionText()
{
    return std::string(kProductName) + " " + GameVersion();
}

} // namespace GAME
