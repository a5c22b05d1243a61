// The bookkeeping of joins: fragments, edge fragments, the frame group's size, and the points.
#include "game/board/Board.h"

#include "game/board/ScoreCounter.h"
#include "engine/audio/SoundSystem.h"

namespace jigsaw {

namespace {

// Sums are made as before (in float for the bonus and the points) and then kept at the maximum.
int Capped(float v) { return v >= static_cast<float>(Board::kMaxScore) ? Board::kMaxScore : static_cast<int>(v); }

int Capped(long long v) { return v >= Board::kMaxScore ? Board::kMaxScore : static_cast<int>(v); }

}  // namespace

void Board::ResetJoinStats() {
    regT = regTa = 0.0f;
    regH = regCg = regSc = regPf = 0;
    regBr = 2 * (countX + countY - 2);
    regF = countX * countY;
    regGVN = regGVN2 = false;
    regFastGlue = regFinishP = 0;
    joinSize = sideA = sideB = 0;
}

void Board::CountSides(int a, int b, bool edge) {
    sideA = sideB = 0;
    bool edgeA = false, edgeB = false;
    for (const Piece* p : order) {
        if (p->groupNumber == 0) continue;
        if (p->groupNumber == a) {
            ++sideA;
            edgeA |= p->edge;
        }
        if (p->groupNumber == b) {
            ++sideB;
            edgeB |= p->edge;
        }
    }
    joinSize = sideA + sideB;
    if (!edge && edgeA && edgeB) --regBr;
    if (edge && (edgeA || edgeB)) --regBr;
}

int Board::ScoreJoin(int i, int j) {
    const Piece *a = order[i], *b = order[j];
    const int frameBefore = EdgeGroup();
    const bool aFrame = a->groupNumber != 0 && a->groupNumber == frameBefore;
    const bool bFrame = b->groupNumber != 0 && b->groupNumber == frameBefore;
    --regF;
    if (a->groupNumber == 0 && b->groupNumber == 0) {
        sideA = sideB = 1;
        if (a->edge && b->edge) --regBr;
        joinSize = 2;
    } else if (a->groupNumber == 0 || b->groupNumber == 0) {
        const Piece* loose = a->groupNumber == 0 ? a : b;
        const Piece* grouped = a->groupNumber == 0 ? b : a;
        // The loose side counts 1; the group's members are counted into the group's side.
        CountSides(grouped->groupNumber, -1, loose->edge);
        if (a->groupNumber == 0) {
            sideB = sideA;
            sideA = 1;
        } else {
            sideB = 1;
        }
        joinSize = sideA + sideB;
    } else {
        CountSides(a->groupNumber, b->groupNumber, false);
    }
    joinSize = sideA + sideB;
    if (regBr < 2) {
        if (regFinishP == 0) {
            edgeOnly = false;
            if (hooks.frameComplete) hooks.frameComplete();
            regFinishP = joinSize;
        } else {
            if (aFrame) regFinishP += sideB;
            if (bFrame) regFinishP += sideA;
        }
        if (regF >= 2 && ringStep == -1) ringStep = 0;
    }
    ++regCg;
    if (regT > 0.0f) {
        if (joinSize > 10) Play(sounds.conHigh);
        else if (sideA >= 2 && sideB >= 2) Play(sounds.conMid);
        else Play(sounds.conLow);
    }
    const float k = regT == 0.0f ? 2.0f : 2.0f / regT;
    // A time from a save can be as short as a float allows: the counters stop at their maximum
    // instead of running over.
    regPf = Capped(static_cast<float>(regPf) + k);
    const int points = Capped(static_cast<float>(joinSize) * k + 12.0f);
    regSc = Capped(static_cast<long long>(regSc) + points);
    if (regF < 2) {
        regSc = Capped(static_cast<long long>(regSc) + countX * countY);
        if (winStep == -1) {
            winStep = 0;
            ShowWholePicture();
            Play(sounds.levelWin);
        }
    }
    if (score) score->SetScore(regSc);
    regT = 0.0f;
    return points;
}

}  // namespace jigsaw
