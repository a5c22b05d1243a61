/*
 * Turns the player's cut choices into "key value" lines and back. LoadPlayerChoices reads a
 * size-capped file and decodes it, and SavePlayerChoices encodes and writes.
 */
#include "game/data/PlayerChoices.h"

#include "engine/core/Files.h"

#include <algorithm>
#include <charconv>

namespace jigsaw {

namespace {

constexpr std::string_view kPieces = "pieces";
constexpr std::string_view kDistortion = "distortion";
constexpr std::string_view kTableColorChosen = "table_color_chosen";

// The whole text must be the number: "12" gives 12, while "+12", " 12", "12x" or a value outside
// int give nullopt.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

// Example: pieces 12, distortion 30 and a chosen colour give "pieces 12\ndistortion
// 30\ntable_color_chosen 1\n".
std::string EncodePlayerChoices(const PlayerChoices& c) {
    return std::string(kPieces) + " " + std::to_string(c.shortSidePieces) + "\n" + std::string(kDistortion) + " " +
           std::to_string(c.distortionPercent) + "\n" + std::string(kTableColorChosen) + " " +
           (c.tableColorChosen ? "1" : "0") + "\n";
}

PlayerChoices DecodePlayerChoices(std::string_view text) {
    PlayerChoices c;
    while (!text.empty()) {
        // Without a newline, end becomes the text's size, and the min on end + 1 then empties the
        // text, which ends the loop.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t space = line.find(' ');
        // The key ends at the first space, so "pieces  12" with two spaces leaves " 12" and the
        // line is passed over.
        if (space == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, space);
        const std::optional<int> value = WholeNumber(line.substr(space + 1));
        if (!value) continue;
        // A later line with the same key wins, and "pieces 99" gives kMaxPieces.
        if (key == kPieces) c.shortSidePieces = std::clamp(*value, kMinPieces, kMaxPieces);
        else if (key == kDistortion) c.distortionPercent = std::clamp(*value, 0, 100);
        else if (key == kTableColorChosen) c.tableColorChosen = *value != 0;
    }
    return c;
}

std::optional<PlayerChoices> LoadPlayerChoices(const std::string& path) {
    const std::optional<std::string> text = engine::ReadWholeFile(path, kMaxPlayerChoicesFile);
    if (!text) return std::nullopt;
    return DecodePlayerChoices(*text);
}

bool SavePlayerChoices(const std::string& path, const PlayerChoices& choices) {
    return engine::WriteFileAtomic(path, EncodePlayerChoices(choices));
}

}  // namespace jigsaw
