/*
 * Drives hand-laid puzzles through BoardFixture's mouse helpers and checks joining, stack order,
 * turning, drifting, scoring and join sparks. A typical case parks two neighbours apart, drags one
 * beside the other and reads groupNumber. A nonzero number shared by both means they joined. Loops
 * call MakePuzzle for every case, which replaces the board, so no case sees another's joins.
 */
#include "BoardFixture.h"

#include "game/board/Raster.h"
#include "engine/gui/DiscEmitter.h"
#include "engine/gui/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <set>

namespace boardtest {
namespace {

using jigsaw::Piece;

class Snapping : public BoardFixture {};

// b is a's right neighbour, so its true spot is 100 to the right of a. An offset of 9 on either
// axis, or on both at once, still joins; 10 on one axis does not.
TEST_F(Snapping, NinePixelsOffSnapsTenDoesNot) {
    struct Case {
        float along, across;
        bool joins;
    } cases[] = {
        {0, 0, true}, {9, 0, true},   {-9, 0, true},  {0, 9, true},
        {9, 9, true}, {10, 0, false}, {0, 10, false}, {-10, 3, false},
    };
    for (const Case& c : cases) {
        MakePuzzle(3, 3, 100);
        Piece *a = GridPiece(1, 1), *b = GridPiece(2, 1);
        Place(a, 300, 300);
        Place(b, 700, 600);
        DragPiece(b, 300 + 100 + c.along, 300 + c.across);
        EXPECT_EQ(b->groupNumber != 0 && b->groupNumber == a->groupNumber, c.joins) << c.along << "," << c.across;
        if (c.joins) {
            EXPECT_FLOAT_EQ(b->GetPosX(), a->GetPosX() + 100) << "a join ends exactly one cell away";
            EXPECT_FLOAT_EQ(b->GetPosY(), a->GetPosY());
        }
    }
}

// From the cases: with both pieces turned once, the right neighbour must lie 100 below; turned
// twice, 100 to the left; three times, 100 above. Pieces with unequal turns never join.
TEST_F(Snapping, OnlyEqualTurnsSnapAndOnlyAsTheTurnedPictureLies) {
    // b is a's right neighbour in the picture; where it must lie on screen for each turn.
    struct Case {
        int rotA, rotB;
        float dx, dy;
        bool joins;
    } cases[] = {
        {0, 0, 100, 0, true},  {0, 1, 100, 0, false}, {1, 1, 0, 100, true},  {1, 1, 100, 0, false},
        {2, 2, -100, 0, true}, {2, 2, 100, 0, false}, {3, 3, 0, -100, true}, {3, 3, 0, 100, false},
    };
    for (const Case& c : cases) {
        MakePuzzle(3, 3, 100, true);
        Piece *a = GridPiece(1, 1), *b = GridPiece(2, 1);
        a->quarterTurns = c.rotA;
        b->quarterTurns = c.rotB;
        Place(a, 400, 400);
        Place(b, 800, 650);
        DragPiece(b, 400 + c.dx, 400 + c.dy);
        EXPECT_EQ(b->groupNumber != 0 && b->groupNumber == a->groupNumber, c.joins)
            << "rot " << c.rotA << "/" << c.rotB << " at " << c.dx << "," << c.dy;
    }
}

TEST_F(Snapping, APartlyVisiblePieceNeverSnaps) {
    MakePuzzle(3, 3, 100);
    Piece *a = GridPiece(1, 1), *b = GridPiece(2, 1);
    Place(a, 300, 300);
    Place(b, 700, 600);
    // A half-transparent a counts as partly visible, so even a perfect drop beside it leaves both
    // pieces loose.
    a->alpha = 0.5f;
    DragPiece(b, 400, 300);
    EXPECT_EQ(b->groupNumber, 0);
    EXPECT_EQ(a->groupNumber, 0);
}

TEST_F(Snapping, OneDropJoinsBothNeighboursWithNewNumbers) {
    MakePuzzle(3, 3, 100);
    Piece *left = GridPiece(0, 1), *mid = GridPiece(1, 1), *right = GridPiece(2, 1);
    Place(left, 300, 300);
    Place(right, 500, 300);
    Place(mid, 700, 600);
    // (402, 304) is within 9 of both slots beside (300, 300) and (500, 300). Each join takes a new
    // number, so the last number is 2 and the fragment count falls from 9 to 7.
    DragPiece(mid, 402, 304);
    EXPECT_NE(mid->groupNumber, 0);
    EXPECT_EQ(left->groupNumber, mid->groupNumber);
    EXPECT_EQ(right->groupNumber, mid->groupNumber);
    EXPECT_EQ(board->lastGroupNumber, 2) << "two joins, each with a new number";
    EXPECT_EQ(mid->groupNumber, 2);
    EXPECT_EQ(board->Stats().fragmentsLeft, 9 - 2);

    // A later join renumbers the whole union to something never used before.
    std::set<int> seen{1, 2};
    Piece* below = GridPiece(1, 2);
    Place(below, 800, 200);
    DragPiece(below, 400, 400);
    EXPECT_EQ(below->groupNumber, mid->groupNumber);
    EXPECT_EQ(seen.count(mid->groupNumber), 0u);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(GridPiece(c, 1)->groupNumber, mid->groupNumber);
}

TEST_F(Snapping, DroppedLoosePieceLandsBelowLoosePiecesAboveGroups) {
    MakePuzzle(3, 3, 100);
    board->setup.fastCollector = true;
    // A group at the bottom of the stack, loose pieces above it.
    Place(GridPiece(0, 0), 200, 200);
    Place(GridPiece(1, 0), 700, 650);
    DragPiece(GridPiece(1, 0), 300, 200);
    ASSERT_NE(GridPiece(0, 0)->groupNumber, 0);
    for (int i = 0; i < 200; ++i) Frame();  // the joined group settles and sinks
    // Drop a loose piece onto its true place: the fast collector fixes it and sends it down.
    Piece* p = GridPiece(2, 2);
    // The 300 x 300 picture centred on a 1024 x 768 screen puts cell (2, 2) at (612, 484).
    DragPiece(p, 612 + 5, 484 - 5);
    ASSERT_TRUE(p->fixed);
    const int at = OrderIndex(p);
    // A lower stack index lies above. So every loose piece must sit before the fixed piece, and
    // every group after it.
    for (int i = 0; i < static_cast<int>(board->Stack().size()); ++i) {
        const Piece* q = board->Stack()[i];
        if (q == p) continue;
        if (q->groupNumber == 0) EXPECT_LT(i, at) << "loose pieces stay above it";
        else EXPECT_GT(i, at) << "groups stay below it";
    }
}

TEST_F(Snapping, FixedPiecesRefusePickUp) {
    MakePuzzle(3, 3, 100);
    Piece* p = GridPiece(1, 1);
    Place(p, 400, 400);
    p->fixed = true;
    // The drag leaves the piece at 400. The press must either have started a selection or be
    // holding nothing.
    DragPiece(p, 600, 500);
    EXPECT_FLOAT_EQ(p->GetPosX(), 400);
    EXPECT_TRUE(board->Input().Selecting() || !board->Input().Held());
}

TEST_F(Snapping, TheCompletedFrameGroupStaysPut) {
    MakePuzzle(3, 3, 100);
    Piece *a = GridPiece(0, 0), *b = GridPiece(1, 0);
    Place(a, 300, 300);
    Place(b, 700, 600);
    DragPiece(b, 400, 300);
    ASSERT_NE(a->groupNumber, 0);
    board->Stats().edgeJoinsLeft = 1;      // the edge is one part: the frame lock holds
    for (int i = 0; i < 10; ++i) Frame();  // the finished frame settles centred first
    const float ax = a->GetPosX(), bx = b->GetPosX();
    // With the frame group complete, dragging a moves neither a nor its partner b.
    DragPiece(a, 500, 500);
    EXPECT_FLOAT_EQ(a->GetPosX(), ax);
    EXPECT_FLOAT_EQ(b->GetPosX(), bx);
}

class Handling : public BoardFixture {};

TEST_F(Handling, SelectionOfOneUnitIsDroppedOfTwoIsKept) {
    MakePuzzle(3, 3, 100);
    Place(GridPiece(0, 0), 300, 300);
    Place(GridPiece(2, 2), 420, 330);
    // Around one loose piece only.
    Press(250, 250);
    MoveMouse(350, 350);
    Frame();
    Release();
    EXPECT_FALSE(GridPiece(0, 0)->selected);
    // Around two loose pieces.
    Press(250, 250);
    MoveMouse(470, 380);
    Frame();
    Release();
    EXPECT_TRUE(GridPiece(0, 0)->selected);
    EXPECT_TRUE(GridPiece(2, 2)->selected);
}

TEST_F(Handling, RightClickTurnsGroupAndSelectionAboutTheMouse) {
    MakePuzzle(3, 3, 100, true);
    Piece *a = GridPiece(0, 0), *b = GridPiece(1, 0);
    Place(a, 300, 300);
    Place(b, 700, 600);
    DragPiece(b, 400, 300);
    ASSERT_EQ(a->groupNumber, b->groupNumber);
    // The 30 frames after the click give the turn time to finish.
    RightClick(310, 300);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(a->quarterTurns, 1);
    EXPECT_EQ(b->quarterTurns, 1);
    // About (310, 300): a at (300, 300) goes to (310, 290); b at (400, 300) to (310, 390).
    EXPECT_NEAR(a->GetPosX(), 310, 0.01);
    EXPECT_NEAR(a->GetPosY(), 290, 0.01);
    EXPECT_NEAR(b->GetPosX(), 310, 1.01);
    EXPECT_NEAR(b->GetPosY(), 390, 1.01);

    // Rotation off: a right click changes nothing.
    board->turningAllowed = false;
    RightClick(310, 300);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(a->quarterTurns, 1);
}

TEST_F(Handling, RightClickOnASelectionTurnsEachPiece) {
    MakePuzzle(3, 3, 100, true);
    Place(GridPiece(0, 0), 300, 300);
    Place(GridPiece(2, 2), 500, 300);
    Press(250, 250);
    MoveMouse(560, 360);
    Frame();
    Release();
    ASSERT_TRUE(GridPiece(0, 0)->selected);
    // Each selected piece turns about the mouse. (500, 300) is 200 to the right of (300, 300) and
    // ends 200 below it, at (300, 500).
    RightClick(300, 300);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(GridPiece(0, 0)->quarterTurns, 1);
    EXPECT_EQ(GridPiece(2, 2)->quarterTurns, 1);
    EXPECT_NEAR(GridPiece(2, 2)->GetPosX(), 300, 0.01);
    EXPECT_NEAR(GridPiece(2, 2)->GetPosY(), 500, 0.01);
}

TEST_F(Handling, PiecesDriftBackOntoTheTable) {
    MakePuzzle(3, 3, 100);
    Piece* p = GridPiece(1, 1);
    // The piece starts 30 past clipRight and must end between clipRight - 62 and clipRight - 50.
    Place(p, static_cast<float>(board->clipRight + 30), 300);
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_LE(p->GetPosX(), board->clipRight - 50);
    EXPECT_GE(p->GetPosX(), board->clipRight - 50 - 12);  // stops within one step of the limit
}

TEST_F(Handling, JoinPointsFollowTheTimeSinceTheLastJoin) {
    struct Case {
        float wait;
        int points;
    } cases[] = {{0.5f, 20}, {4.0f, 13}};
    for (const Case& c : cases) {
        MakePuzzle(3, 3, 100);
        board->Stats().sinceLastJoin = 0;
        Piece *a = GridPiece(1, 1), *b = GridPiece(2, 1);
        Place(a, 300, 300);
        Place(b, 700, 600);
        board->Stats().sinceLastJoin = c.wait;
        const int before = board->Stats().score;
        // Drag and drop in no time, so stats.sinceLastJoin is what was set.
        b->SetPos(400, 300);
        const int i = OrderIndex(b);
        // JoinNeighbours is called directly on b's stack index, so no frame runs and sinceLastJoin
        // stays as set. A wait of 0.5 s scores 20; a wait of 4 s scores 13.
        ASSERT_TRUE(board->Snap().JoinNeighbours(i));
        EXPECT_EQ(board->Stats().score - before, c.points) << c.wait;
    }
}

TEST_F(Snapping, ManyJoinsAtOnceKeepTheSparksWithinWhatTheSystemsHold) {
    MakePuzzle(2, 1, 100);
    // A big puzzle assembled quickly: a thousand joins' glitter and sparks flying to the score.
    for (int i = 0; i < 1000; ++i) board->ShowJoinEffect(100 + i % 700, 300 + i % 300, "+12");
    for (int f = 0; f < 60; ++f) {
        Frame();
        board->UpdateSparks();
        for (engine::ParticleEmitter* sparks :
             {static_cast<engine::ParticleEmitter*>(board->glueSparks), board->bulletSparks}) {
            ASSERT_LE(sparks->system.count, sparks->system.maxCount + 5) << "frame " << f;
        }
    }
}

TEST_F(Snapping, AJoinsSparksDieOutInTheBoardsOwnSparkStep) {
    MakePuzzle(2, 1, 100);
    board->ShowJoinEffect(300, 300, "+12");
    ASSERT_GT(board->glueSparks->system.count, 0);
    // Twenty seconds: longer than any spark lives and than the score spark flies.
    for (int f = 0; f < 1200; ++f) {
        Frame(1.0f / 60.0f);
        board->UpdateSparks();
    }
    EXPECT_EQ(board->glueSparks->system.count, 0);
    EXPECT_EQ(board->bulletSparks->system.count, 0);
}

}  // namespace
}  // namespace boardtest
