/*
 * Keeps the puzzle in play on disk through a background writer. Tick compares the board's text
 * without its clock against the last text asked to be written, at most once every kIntervalMs, and
 * writes only when they differ; KeepNow writes at once if changed, and FollowSave writes at once
 * regardless. Each call that may write, and TakeFailureNotice, first collects the writer's last
 * result. Begin must run when a board starts, so that its first state becomes the baseline instead
 * of a change.
 */
#include "game/board/KeptPuzzle.h"

#include "game/board/Board.h"
#include "engine/core/Clock.h"
#include "engine/core/Diag.h"

#include <utility>

namespace jigsaw {

std::string KeptPuzzle::FileIn(const std::string& playerDir) { return playerDir + "unfinished.state"; }

void KeptPuzzle::Begin() {
    Collect();
    lastCheck = engine::ClockMs();
    haveBaseline = false;
    lastShape.clear();
}

void KeptPuzzle::Collect() {
    const std::optional<bool> r = writer.TakeResult();
    // No finished write since the last call: nothing to count.
    if (!r) return;
    if (*r) {
        failures = 0;
        return;
    }
    engine::Diag("the puzzle in play could not be kept; trying again at the next chance");
    lastShape.clear();  // not on disk: the next chance writes it again
    // Raised once only, after kFailuresToTell failures in a row: with 2, the second failure in a
    // row sets failureDue, while a success between them resets the count to 0.
    if (++failures >= kFailuresToTell && !failureTold) failureDue = true;
}

void KeptPuzzle::Tick(const Board& board, const std::string& playerDir, int resolution) {
    Collect();
    if (!board.CanBeKept()) return;
    if (!haveBaseline) {
        // The first moment the puzzle is in play: what it looks like now needs no writing.
        haveBaseline = true;
        lastShape = board.KeptText(resolution, false);
        lastCheck = engine::ClockMs();
        return;
    }
    // The interval is checked before building the text, so KeptText runs at most once per interval
    // here.
    if (engine::ClockMs() - lastCheck < kIntervalMs) return;
    lastCheck = engine::ClockMs();
    std::string shape = board.KeptText(resolution, false);
    if (shape != lastShape) Write(board, playerDir, resolution, std::move(shape));
}

void KeptPuzzle::KeepNow(const Board& board, const std::string& playerDir, int resolution) {
    Collect();
    if (!board.CanBeKept() || playerDir.empty()) return;
    std::string shape = board.KeptText(resolution, false);
    // Only an existing baseline lets an unchanged state be skipped; the first KeepNow after Begin
    // always writes.
    if (haveBaseline && shape == lastShape) return;
    haveBaseline = true;
    lastCheck = engine::ClockMs();
    Write(board, playerDir, resolution, std::move(shape));
}

void KeptPuzzle::FollowSave(const Board& board, const std::string& playerDir, int resolution) {
    Collect();
    if (playerDir.empty()) return;
    if (!board.CanBeKept()) {
        Forget(playerDir);
        return;
    }
    haveBaseline = true;
    lastCheck = engine::ClockMs();
    Write(board, playerDir, resolution, board.KeptText(resolution, false));
}

void KeptPuzzle::Write(const Board& board, const std::string& playerDir, int resolution, std::string&& shape) {
    if (playerDir.empty()) return;
    // Comparing without the clock keeps elapsed time alone from counting as a change, while the
    // file gets the full text with it. lastShape is set when the write is asked for; a later
    // failure clears it in Collect, so the next chance writes again.
    lastShape = std::move(shape);
    writer.Write(FileIn(playerDir), board.KeptText(resolution, true));
}

void KeptPuzzle::Forget(const std::string& playerDir) {
    haveBaseline = false;
    lastShape.clear();
    if (!playerDir.empty()) writer.Remove(FileIn(playerDir));
}

bool KeptPuzzle::TakeFailureNotice() {
    Collect();
    if (!failureDue) return false;
    // failureTold stays set, so no second notice is ever raised by this object.
    failureDue = false;
    failureTold = true;
    return true;
}

}  // namespace jigsaw
