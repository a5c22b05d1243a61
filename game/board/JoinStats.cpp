#include "game/board/JoinStats.h"

namespace jigsaw {

namespace {

// Sums are made as before (in float for the bonus and the points) and then kept at the maximum.
int Capped(float v) {
    return v >= static_cast<float>(JoinStats::kMaxScore) ? JoinStats::kMaxScore : static_cast<int>(v);
}

int Capped(long long v) { return v >= JoinStats::kMaxScore ? JoinStats::kMaxScore : static_cast<int>(v); }

}  // namespace

void JoinStats::Reset(int countX, int countY) {
    *this = JoinStats{};
    edgeJoinsLeft = 2 * (countX + countY - 2);
    fragmentsLeft = countX * countY;
}

int JoinStats::AddJoin(int pieces) {
    ++joins;
    const float k = sinceLastJoin == 0.0f ? 2.0f : 2.0f / sinceLastJoin;
    // A time from a save can be as short as a float allows: the counters stop at their maximum
    // instead of running over.
    bonus = Capped(static_cast<float>(bonus) + k);
    const int points = Capped(static_cast<float>(pieces) * k + 12.0f);
    score = Capped(static_cast<long long>(score) + points);
    sinceLastJoin = 0.0f;
    return points;
}

void JoinStats::AddCompletion(int pieces) { score = Capped(static_cast<long long>(score) + pieces); }

}  // namespace jigsaw
