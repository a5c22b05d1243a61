// A saved puzzle (N.pzl in the player's folder): the picture, the cut's options and every piece.
#include "FuzzSupport.h"

#include "game/board/Piece.h"
#include "game/board/Board.h"
#include "game/data/Config.h"

#include <filesystem>
#include <memory>

namespace {

constexpr int kResolution = 1024 * 768;

// A working folder whose low picture pack holds one small picture, "pic.png".
const std::string& Work() {
    static const std::string work = [] {
        const std::string dir = fuzzsupport::FreshFolder("state");
        std::filesystem::create_directories(dir + "/DATA");
        std::filesystem::create_directories(dir + "/player");
        if (!fuzzsupport::WritePack(dir + "/" + Resources().smallPicturesPack,
                                    {{"pic.png", fuzzsupport::SmallPng(160, 120)}}, kTablePackPassword))
            fuzzsupport::Violated("cannot write the picture pack");
        return dir;
    }();
    return work;
}

}  // namespace

FUZZ_TARGET(state) {
    fuzzsupport::Game();
    const std::string& work = Work();
    const std::string file = work + "/player/1.pzl";
    if (!fuzzsupport::WriteBytes(file, data, size)) return 0;
    fuzzsupport::InFolder(work, [&] {
        auto board = std::make_unique<jigsaw::Board>();
        board->cutThreads = 1;
        const bool loaded = board->LoadPuzzleState(file.c_str(), nullptr, kResolution);
        if (!loaded) {
            fuzzsupport::Expect(board->grid.empty(), "a refused file left pieces");
            return;
        }
        // A loaded board can be played: every piece is somewhere on the table, turned one of four
        // ways, and the counters agree with the pieces.
        for (const jigsaw::Piece* p : board->grid) {
            fuzzsupport::Expect(p != nullptr, "a hole in the grid");
            fuzzsupport::Expect(p->quarterTurns >= 0 && p->quarterTurns <= 3, "a piece turned beyond a full circle");
            fuzzsupport::Expect(p->groupNumber >= 0 && p->groupNumber <= board->lastGroupNumber,
                                "a group beyond the group counter");
        }
        fuzzsupport::Expect(board->Stats().fragmentsLeft >= 2, "a loaded puzzle that is already assembled");
        board->Update();
        board->Render();
    });
    return 0;
}
