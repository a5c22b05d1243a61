// The effects of a join (glitter, the points popping up, a spark flying to the score) and the
// completion step that follows the last join's flashes.
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"

#include "GAME/board/BoardEnv.h"
#include "GAME/board/BoardWindow.h"
#include "GAME/board/PARTICLE_BULLET.h"
#include "GAME/board/PUZZLE_EXPENSE.h"
#include "GAME/board/PUZZLE_POCKET.h"
#include "GAME/data/Config.h"
#include "GAME/data/PictureSource.h"
#include "GAME/data/PUZZLE_PLAYER_PROFILE.h"
#include "GAME/data/TrophyRules.h"
#include "ST/core/Diag.h"
#include "ST/core/PackSelection.h"
#include "ST/core/SafeName.h"
#include "ST/core/iFile.h"
#include "ST/gui/PARTIC.h"
#include "ST/gui/JSPRITE.h"

#include <sys/stat.h>

#include <filesystem>

namespace GAME {

namespace {
constexpr int kGlueSparks = 40;
} // namespace

void PUZZLE_PIECES_SYSTEM::eAdd(JST::STE* effect) {
    if (effect) effects.push_back(effect);
}

void PUZZLE_PIECES_SYSTEM::UpdateEffects() {
    for (size_t i = 0; i < effects.size();) {
        if (effects[i]->Update() == -1) {
            delete effects[i];
            effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void PUZZLE_PIECES_SYSTEM::RenderEffects() {
    for (JST::STE* e : effects) e->Render();
}

void PUZZLE_PIECES_SYSTEM::eCreateExpense(const char* text, int x, int y) {
    eAdd(new PUZZLE_EXPENSE(fonts.expense, text ? text : "", static_cast<float>(x), static_cast<float>(y)));
}

void PUZZLE_PIECES_SYSTEM::eCreateBulletPartic(int x, int y) {
    eAdd(new PARTICLE_BULLET(bulletSparks, spark, {x, y}, {env::Middle().x, 1}));
}

void PUZZLE_PIECES_SYSTEM::eCreateGlue(int tx, int ty, const char* text) {
    // The join is on the table; what it sets off flies on the screen, to the score.
    const JST::fPOINT at = view.ToScreen({static_cast<float>(tx), static_cast<float>(ty)});
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (glueSparks && glueSparks->system.count < glueSparks->system.maxCount) glueSparks->ShootAt(kGlueSparks, x, y);
    eCreateExpense(text, x, y);
    eCreateBulletPartic(x, y);
}

void PUZZLE_PIECES_SYSTEM::LevelWin() {
    levelWon = true;
    if (pocket) pocket->Close();

    FinishedPuzzle done;
    done.placedPieces = regFinishP;
    done.points = regSc;
    done.pieceCount = countX * countY;
    done.elapsed = regTa;
    done.quickJoins = regFastGlue;
    done.hints = regH;
    done.sortUsed = regGVN2;
    done.pocketUsed = regGVN;
    done.bonus = regPf;
    done.rotation = rt;
    // Without a player the record is still made; the counters go nowhere.
    PUZZLE_PLAYER_PROFILE nobody;
    auto* record = new REG(RecordCompletion(done, profile ? *profile : nobody));

    // The small picture comes from the preview pack under a plain member name, or is the copy
    // of an own picture.
    JSPRITE* small = nullptr;
    if (const PictureSource::Place place = PictureSource::Small(ImgSmAdr); place.ok) {
        const ZEL::PackSelection pack(place.pack, place.pass);
        small = new JSPRITE(place.name.c_str());
    }
    if (hooks.completionDialog) {
        const ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
        dialog = hooks.completionDialog(record, small);
    } else {
        delete record;
        delete small;
    }
    ZEL::Diag("Level win OK");
}

bool PUZZLE_PIECES_SYSTEM::RemoveFinishedSave(const char* playerFolder) {
    if (saveName.empty() || !playerFolder || !*playerFolder || !levelWon) return false;
    namespace fs = std::filesystem;
    const fs::path file(saveName);
    std::error_code ec;
    struct stat st {};
    const bool regular = ::lstat(saveName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!regular || file.extension() != ".pzl" || !fs::equivalent(parent, fs::path(playerFolder), ec) || ec) {
        ZEL::Diag("not removed: " + saveName);
        return false;
    }
    ZEL::ifile.FileDel(saveName.c_str());
    if (ZEL::ifile.CheckFileExist(saveName.c_str())) return false;
    saveName.clear();
    return true;
}

} // namespace GAME
