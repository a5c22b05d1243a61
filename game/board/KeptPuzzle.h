#pragma once
// The puzzle in play, kept as it goes in the player's folder (a state file the saves tab does not
// list), so a closed window, a crash or a power cut loses at most half a minute of it. It is
// written at most 30 seconds after a change and only after one, at once when asked (focus lost,
// window closed, Ctrl+Q), always on the writer's thread; it is removed when the player leaves the
// puzzle through the questions or completes it.
#include "engine/core/BackgroundWriter.h"

#include <cstdint>
#include <string>

namespace jigsaw {

class Board;

class KeptPuzzle {
public:
    static constexpr std::uint32_t kIntervalMs = 30000;
    // Failed writes in a row before the player is told.
    static constexpr int kFailuresToTell = 2;

    // The kept file of the player whose folder (ending with "/") is given.
    static std::string FileIn(const std::string& playerDir);

    // A board starts (new, resumed or kept): its state as it is now is not a change.
    void Begin();
    // Each frame while the board is open.
    void Tick(const Board& board, const std::string& playerDir, int resolution);
    // At once, when the state changed since it was last kept.
    void KeepNow(const Board& board, const std::string& playerDir, int resolution);
    // The numbered save this puzzle continues was just written: the file follows it at once,
    // changed or not, so the next start never offers less than the save; a puzzle that cannot be
    // kept loses it.
    void FollowSave(const Board& board, const std::string& playerDir, int resolution);
    // The player decided: the file goes.
    void Forget(const std::string& playerDir);
    // Waits for the last write (before the process ends).
    void Finish() { writer.Finish(); }
    // True once, when writes keep failing: the player is to be told.
    bool TakeFailureNotice();

private:
    void Collect();
    void Write(const Board& board, const std::string& playerDir, int resolution, std::string&& shape);

    engine::BackgroundWriter writer;
    std::uint32_t lastCheck = 0;
    bool haveBaseline = false;
    std::string lastShape;  // the state without its clock, as last asked to be written
    int failures = 0;
    bool failureTold = false, failureDue = false;
};

}  // namespace jigsaw
