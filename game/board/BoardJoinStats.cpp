// Scoring a join: the pieces on each side, the edge's progress, the points and the completion.
#include "game/board/Board.h"

#include "game/board/ScoreCounter.h"
#include "engine/audio/SoundSystem.h"

namespace jigsaw {

namespace {

struct Sides {
    int a = 0, b = 0;
};

}  // namespace

int Board::ScoreJoin(int i, int j) {
    const Piece *a = order[i], *b = order[j];
    const int frameBefore = EdgeGroup();
    const bool aFrame = a->groupNumber != 0 && a->groupNumber == frameBefore;
    const bool bFrame = b->groupNumber != 0 && b->groupNumber == frameBefore;
    // The members of groups `ga` and `gb` (-1: none), and the edge joins the join makes: two
    // groups that both hold edge pieces, or `looseEdge` joining a group that holds one.
    auto countSides = [this](int ga, int gb, bool looseEdge) {
        Sides s;
        bool edgeA = false, edgeB = false;
        for (const Piece* p : order) {
            if (p->groupNumber == 0) continue;
            if (p->groupNumber == ga) {
                ++s.a;
                edgeA |= p->edge;
            }
            if (p->groupNumber == gb) {
                ++s.b;
                edgeB |= p->edge;
            }
        }
        if (!looseEdge && edgeA && edgeB) --stats.edgeJoinsLeft;
        if (looseEdge && (edgeA || edgeB)) --stats.edgeJoinsLeft;
        return s;
    };
    --stats.fragmentsLeft;
    Sides sides;
    if (a->groupNumber == 0 && b->groupNumber == 0) {
        sides = {1, 1};
        if (a->edge && b->edge) --stats.edgeJoinsLeft;
    } else if (a->groupNumber == 0 || b->groupNumber == 0) {
        const Piece* loose = a->groupNumber == 0 ? a : b;
        const Piece* grouped = a->groupNumber == 0 ? b : a;
        // The loose side counts 1; the group's members are counted into the group's side.
        const int members = countSides(grouped->groupNumber, -1, loose->edge).a;
        sides = a->groupNumber == 0 ? Sides{1, members} : Sides{members, 1};
    } else {
        sides = countSides(a->groupNumber, b->groupNumber, false);
    }
    const int joinSize = sides.a + sides.b;
    if (stats.edgeJoinsLeft < 2) {
        if (stats.edgeGroupPieces == 0) {
            edgeOnly = false;
            if (hooks.frameComplete) hooks.frameComplete();
            stats.edgeGroupPieces = joinSize;
        } else {
            if (aFrame) stats.edgeGroupPieces += sides.b;
            if (bFrame) stats.edgeGroupPieces += sides.a;
        }
        if (stats.fragmentsLeft >= 2 && ringRun == GlowRun::NotStarted) {
            ringRun = GlowRun::Running;
            ringPiece = 0;
        }
    }
    if (stats.sinceLastJoin > 0.0f) {
        if (joinSize > 10) Play(sounds.conHigh);
        else if (sides.a >= 2 && sides.b >= 2) Play(sounds.conMid);
        else Play(sounds.conLow);
    }
    const int points = stats.AddJoin(joinSize);
    if (stats.fragmentsLeft < 2) {
        stats.AddCompletion(countX * countY);
        if (winRun == GlowRun::NotStarted) {
            winRun = GlowRun::Running;
            winPiece = 0;
            ShowWholePicture();
            Play(sounds.levelWin);
        }
    }
    if (score) score->SetScore(stats.score);
    return points;
}

}  // namespace jigsaw
