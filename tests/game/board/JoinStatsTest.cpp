#include "game/board/JoinStats.h"

#include <gtest/gtest.h>

namespace {

using jigsaw::JoinStats;

TEST(JoinStats, AFreshPuzzleCountsItsEdgeJoinsAndFragments) {
    struct Case {
        int countX, countY, edgeJoins, fragments;
    } cases[] = {{3, 3, 8, 9}, {4, 3, 10, 12}, {40, 53, 182, 2120}};
    for (const Case& c : cases) {
        JoinStats s;
        s.score = 77;
        s.pocketUsed = true;
        s.Reset(c.countX, c.countY);
        EXPECT_EQ(s.edgeJoinsLeft, c.edgeJoins) << c.countX << "x" << c.countY;
        EXPECT_EQ(s.fragmentsLeft, c.fragments) << c.countX << "x" << c.countY;
        EXPECT_EQ(s.score, 0);
        EXPECT_FALSE(s.pocketUsed);
    }
}

// A join's points grow with its pieces and with its speed; the first join of a puzzle (no clock
// yet) counts as a join after one second.
TEST(JoinStats, AJoinEarnsMoreTheBiggerAndTheQuickerItIs) {
    struct Case {
        float sinceLastJoin;
        int pieces, points, bonus;
    } cases[] = {
        {0.0f, 2, 16, 2},   // the first join
        {1.0f, 2, 16, 2},   // a second after the last
        {4.0f, 2, 13, 0},   // slow: half a point a piece
        {0.5f, 10, 52, 4},  // quick and large
    };
    for (const Case& c : cases) {
        JoinStats s;
        s.sinceLastJoin = c.sinceLastJoin;
        EXPECT_EQ(s.AddJoin(c.pieces), c.points) << c.sinceLastJoin << " s, " << c.pieces << " pieces";
        EXPECT_EQ(s.score, c.points);
        EXPECT_EQ(s.bonus, c.bonus);
        EXPECT_EQ(s.joins, 1);
        EXPECT_EQ(s.sinceLastJoin, 0.0f) << "the clock starts again";
    }
}

TEST(JoinStats, ScoreAndBonusStopAtTheMaximum) {
    JoinStats s;
    s.score = JoinStats::kMaxScore - 5;
    s.bonus = JoinStats::kMaxScore - 1;
    s.sinceLastJoin = 1e-45f;  // an instant: the speed factor is infinite
    s.AddJoin(3);
    EXPECT_EQ(s.score, JoinStats::kMaxScore);
    EXPECT_EQ(s.bonus, JoinStats::kMaxScore);
    s.AddCompletion(2120);
    EXPECT_EQ(s.score, JoinStats::kMaxScore);
}

}  // namespace
