// The effects of a join (glitter, the points popping up, a spark flying to the score) and the
// completion step that follows the last join's flashes.
#include "game/board/Board.h"

#include "game/board/BoardEnv.h"
#include "game/board/BoardWindow.h"
#include "game/board/ScoreSpark.h"
#include "game/board/PointsPopup.h"
#include "game/board/Pocket.h"
#include "game/data/Config.h"
#include "game/data/PictureSource.h"
#include "game/data/PlayerRecord.h"
#include "game/data/TrophyRules.h"
#include "engine/gui/DiscEmitter.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/core/PackReader.h"
#include "engine/gui/ParticleEmitter.h"
#include "engine/gui/Sprite.h"

namespace jigsaw {

namespace {
constexpr int kGlueSparks = 40;
}  // namespace

void Board::AddEffect(engine::Effect* effect) {
    if (effect) effects.push_back(effect);
}

void Board::UpdateEffects() {
    for (size_t i = 0; i < effects.size();) {
        if (effects[i]->Update() == -1) {
            delete effects[i];
            effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void Board::RenderEffects() {
    for (engine::Effect* e : effects) e->Render();
}

void Board::ShowPointsPopup(const char* text, int x, int y) {
    AddEffect(new PointsPopup(fonts.expense, text ? text : "", static_cast<float>(x), static_cast<float>(y)));
}

void Board::LaunchScoreSpark(int x, int y) {
    AddEffect(new ScoreSpark(bulletSparks, spark, {x, y}, {env::Middle().x, 1}));
}

void Board::ShowJoinEffect(int tx, int ty, const char* text) {
    // The join is on the table; what it sets off flies on the screen, to the score.
    const engine::PointF at = view.ToScreen({static_cast<float>(tx), static_cast<float>(ty)});
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (glueSparks && glueSparks->system.count < glueSparks->system.maxCount) glueSparks->EmitAt(kGlueSparks, x, y);
    ShowPointsPopup(text, x, y);
    LaunchScoreSpark(x, y);
}

void Board::Complete() {
    levelWon = true;
    if (pocket) pocket->Close();

    FinishedPuzzle done;
    done.placedPieces = stats.edgeGroupPieces;
    done.points = stats.score;
    done.pieceCount = countX * countY;
    done.elapsed = stats.elapsed;
    done.quickJoins = stats.quickJoins;
    done.hints = stats.hints;
    done.sortUsed = stats.sortUsed;
    done.pocketUsed = stats.pocketUsed;
    done.bonus = stats.bonus;
    done.rotation = turningAllowed;
    // Without a player the record is still made; the counters go nowhere.
    PlayerRecord nobody;
    auto* record = new PuzzleResult(RecordCompletion(done, profile ? *profile : nobody));

    // The small picture comes from the preview pack under a plain member name, or is the copy
    // of an own picture.
    engine::Sprite* small = nullptr;
    if (const PictureSource::Place place = PictureSource::Small(smallPicturePath); place.ok) {
        engine::PackReader pack(place.pack, place.pass);
        small = new engine::Sprite(pack, place.name.c_str());
    }
    if (hooks.completionDialog) {
        completionDialog = hooks.completionDialog(record, small);
    } else {
        delete record;
        delete small;
    }
    engine::Diag("Level win OK");
}

}  // namespace jigsaw
