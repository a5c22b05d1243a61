#pragma once
// Lines of the game's log that scripts read: tools/soak.sh counts the cuts, bench/still_cpu.sh
// waits for a started puzzle, and scripts outside the repository wait for the menu and a first
// start. Change one only together with what reads it.
namespace jigsaw::log_lines {

inline constexpr const char* kMenuReady = "Init Complete";     // the menu is ready
inline constexpr const char* kFirstStart = "FirstTimeStart";   // followed by the new player's name
inline constexpr const char* kPuzzleStarted = "StartNow";      // a puzzle started from the menu
inline constexpr const char* kCut = "cut: ";                   // "cut: <N> pieces", once per cut
inline constexpr const char* kStartPieces = "start pieces: ";  // "start pieces: <P> pieces"

}  // namespace jigsaw::log_lines
