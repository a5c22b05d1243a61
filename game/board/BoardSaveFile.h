#pragma once
// A board's saved state: the text of a save or a kept puzzle, the numbered save files it writes in
// the player's folder, and the loading that cuts a saved puzzle again and puts its pieces back.
// The text is read by games already installed: its names and layout never change.
#include <string>
#include <utility>

namespace engine {
struct XmlLimits;
}

namespace jigsaw {

class Board;
struct PlayerRecord;

class BoardSaveFile {
public:
    explicit BoardSaveFile(Board& board) : board(board) {}
    BoardSaveFile(const BoardSaveFile&) = delete;
    BoardSaveFile& operator=(const BoardSaveFile&) = delete;

    // What a save file may be: a few hundred kilobytes for the largest cut, one element a piece.
    static const engine::XmlLimits& Limits();

    // Writes the board to the file it came from, or to the first free numbered save in `folder`;
    // only a board that can be resumed (Board::CanBeSaved). Says whether the file was written.
    bool Save(const char* folder, int resolution);
    // Cuts the saved puzzle again and puts its pieces back. A file that fails any check is
    // refused, and then nothing is cut.
    bool Load(const char* file, PlayerRecord* profile, int resolution);
    // The state file's text. `keptFrom` (a kept puzzle's file only) names the numbered save the
    // puzzle continues; without the clock the text changes only when the table or score does.
    std::string StateText(int resolution, const std::string& keptFrom, bool withClock) const;
    // The kept puzzle's text: the state with the numbered save it continues ("-" for none).
    std::string KeptText(int resolution, bool withClock) const;
    // The saved file this puzzle came from, deleted once the puzzle is completed and its result
    // recorded; only a regular .pzl file directly inside `playerFolder` is removed.
    bool RemoveFinished(const char* playerFolder);

    // The file the last successful save wrote.
    const std::string& LastSaveFile() const { return lastSaveFile; }
    // The file the puzzle was loaded from and is saved to again; empty for a new numbered save.
    const std::string& Name() const { return name; }
    void SetName(std::string file) { name = std::move(file); }

    // The tools a kept puzzle had on (a numbered save resumes with them off); the controller
    // switches them on again with their panel buttons.
    struct Tools {
        bool guidePicture = false, floatingPicture = false, edgeOnly = false;
    };
    const Tools& ToolsToResume() const { return toolsToResume; }

private:
    Board& board;
    std::string name;
    std::string lastSaveFile;
    Tools toolsToResume;
};

}  // namespace jigsaw
