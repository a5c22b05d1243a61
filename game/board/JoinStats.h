#pragma once
// The bookkeeping of one puzzle's joins: its clocks, counts and points. Plain values that the
// board updates as pieces join and the save file keeps (under its own attribute names).

namespace jigsaw {

struct JoinStats {
    // The highest score and bonus a puzzle keeps; points past them are not counted, and a save
    // holding more is refused.
    static constexpr int kMaxScore = 1000000000;
    // Hints a save may hold: more than a player could ask for in years of play.
    static constexpr int kMaxHints = 1000000;

    float sinceLastJoin = 0.0f;  // seconds; a quick join earns more
    float elapsed = 0.0f;        // seconds of play, the clock the player sees
    int hints = 0;
    int joins = 0;
    int score = 0;
    int bonus = 0;
    // Edge joins still to make; below 2 the edge is one group. 1 once it is placed.
    int edgeJoinsLeft = 0;
    int fragmentsLeft = 0;  // groups and loose pieces: 1 when the puzzle is done
    bool pocketUsed = false;
    bool sortUsed = false;
    int quickJoins = 0;
    int edgeGroupPieces = 0;  // pieces in the edge group once it is whole; 0 before

    // A fresh puzzle of countX by countY pieces.
    void Reset(int countX, int countY);
    // Counts one join of `pieces` pieces: its points go to the bonus and the score (both stop at
    // kMaxScore) and the quick-join clock starts again. Returns the join's points.
    int AddJoin(int pieces);
    // The completion's extra: a point for every piece.
    void AddCompletion(int pieces);
};

}  // namespace jigsaw
