// The player's progress file: one element per completed puzzle.
#include "FuzzSupport.h"

#include "game/data/ProgressFile.h"

#include <cmath>
#include <filesystem>

FUZZ_TARGET(progress) {
    // Fresh each time: a damaged file is kept as .bad, .bad2, ... beside the new one.
    const std::string path = fuzzsupport::FreshFolder("progress") + "/Progress.xml";
    if (!fuzzsupport::WriteBytes(path, data, size)) return 0;
    const std::vector<jigsaw::ProgressEntry> before = jigsaw::ReadProgress(path);
    for (const jigsaw::ProgressEntry& e : before)
        fuzzsupport::Expect(std::isfinite(e.time) && e.time >= 0.0 && e.time <= 2147483647.0,
                            "a time beyond its range");
    // The completion appends to whatever is there; the file read afterwards ends with the new entry.
    const jigsaw::ProgressEntry next{"face.png", 120, 48, true, 61.5};
    if (jigsaw::AppendProgress(path, next)) {
        const std::vector<jigsaw::ProgressEntry> after = jigsaw::ReadProgress(path);
        fuzzsupport::Expect(!after.empty() && after.back().face == next.face && after.back().score == next.score,
                            "the appended entry is not the last one");
        fuzzsupport::Expect(after.size() >= before.size() + 1, "entries that could be read were lost");
    }
    return 0;
}
