/*
 * Keeps the puzzle in play on disk, in the player's folder, while it is played. Every call first
 * collects the writer's last result. Tick compares the board's text without the clock against the
 * text last handed to the writer, at most once per interval, and writes the full text with the
 * clock only when they differ, so a ticking clock alone never causes a write. Begin resets the
 * baseline, KeepNow writes at once unless nothing changed, and Forget drops the baseline and
 * removes the file.
 */
#include "GAME/board/KEPT_PUZZLE.h"

#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "ST/core/Clock.h"
#include "ST/core/Diag.h"

#include <utility>

namespace GAME {

// The file name is appended as it stands, so playerDir must already end with its separator.
std::string KEPT_PUZZLE::PathIn(const std::string& playerDir) { return playerDir + "unfinished.state"; }

void KEPT_PUZZLE::Begin() {
    Collect();
    lastCheck = ZEL::ClockMs();
    haveBaseline = false;
    lastShape.clear();
}

void KEPT_PUZZLE::Collect() {
    const std::optional<bool> r = writer.TakeResult();
    if (!r) return;
    if (*r) {
        failures = 0;
        return;
    }
    ZEL::Diag("the puzzle in play could not be kept; trying again at the next chance");
    lastShape.clear();  // not on disk: the next chance writes it again
    // A run of failures raises the notice only once; failureTold is never cleared here, so a later
    // run of failures is not told again.
    if (++failures >= kFailuresToTell && !failureTold) failureDue = true;
}

void KEPT_PUZZLE::Tick(const PUZZLE_PIECES_SYSTEM& board, const std::string& playerDir, int resolution) {
    Collect();
    if (!board.CanBeKept()) return;
    if (!haveBaseline) {
        // The first moment the puzzle is in play: what it looks like now needs no writing.
        haveBaseline = true;
        lastShape = board.KeptText(resolution, false);
        lastCheck = ZEL::ClockMs();
        return;
    }
    if (ZEL::ClockMs() - lastCheck < kIntervalMs) return;
    lastCheck = ZEL::ClockMs();
    std::string shape = board.KeptText(resolution, false);
    if (shape != lastShape) Write(board, playerDir, resolution, std::move(shape));
}

void KEPT_PUZZLE::KeepNow(const PUZZLE_PIECES_SYSTEM& board, const std::string& playerDir, int resolution) {
    Collect();
    if (!board.CanBeKept() || playerDir.empty()) return;
    std::string shape = board.KeptText(resolution, false);
    if (haveBaseline && shape == lastShape) return;
    haveBaseline = true;
    lastCheck = ZEL::ClockMs();
    Write(board, playerDir, resolution, std::move(shape));
}

void KEPT_PUZZLE::Write(const PUZZLE_PIECES_SYSTEM& board, const std::string& playerDir, int resolution,
                        std::string&& shape) {
    if (playerDir.empty()) return;
    lastShape = std::move(shape);
    writer.Write(PathIn(playerDir), board.KeptText(resolution, true));
}

void KEPT_PUZZLE::Forget(const std::string& playerDir) {
    haveBaseline = false;
    lastShape.clear();
    if (!playerDir.empty()) writer.Remove(PathIn(playerDir));
}

bool KEPT_PUZZLE::TakeFailureNotice() {
    Collect();
    if (!failureDue) return false;
    failureDue = false;
    failureTold = true;
    return true;
}

} // namespace GAME
