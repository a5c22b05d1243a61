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
        const std::string dir = zelfuzz::FreshFolder("state");
        std::filesystem::create_directories(dir + "/DATA");
        std::filesystem::create_directories(dir + "/player");
        if (!zelfuzz::WritePack(dir + "/" + C_NAME_PACK_IMAGE_SMAL, {{"pic.png", zelfuzz::SmallPng(160, 120)}}, C_PAS_LEVEL))
            zelfuzz::Violated("cannot write the picture pack");
        return dir;
    }();
    return work;
}

} // namespace

FUZZ_TARGET(state) {
    zelfuzz::Game();
    const std::string& work = Work();
    const std::string file = work + "/player/1.pzl";
    if (!zelfuzz::WriteBytes(file, data, size)) return 0;
    zelfuzz::InFolder(work, [&] {
        auto board = std::make_unique<jigsaw::Board>();
        board->cutThreads = 1;
        const bool loaded = board->LoadPuzzleState(file.c_str(), nullptr, kResolution);
        if (!loaded) {
            zelfuzz::Expect(board->grid.empty(), "a refused file left pieces");
            return;
        }
        // A loaded board can be played: every piece is somewhere on the table, turned one of four
        // ways, and the counters agree with the pieces.
        for (const jigsaw::Piece* p : board->grid) {
            zelfuzz::Expect(p != nullptr, "a hole in the grid");
            zelfuzz::Expect(p->rot >= 0 && p->rot <= 3, "a piece turned beyond a full circle");
            zelfuzz::Expect(p->groupNumber >= 0 && p->groupNumber <= board->lastGroupNumber, "a group beyond the group counter");
        }
        zelfuzz::Expect(board->regF >= 2, "a loaded puzzle that is already assembled");
        board->Update(0, 0.0f);
        board->Render(0);
    });
    return 0;
}
