// The assistance tools on the board fixture: sorting, the hint, and the finished frame.
#include "BoardFixture.h"

#include "game/board/FloatingPictureWindow.h"
#include "game/board/Pocket.h"
#include "engine/core/Application.h"
#include "engine/gui/Sprite.h"

#include <gtest/gtest.h>

namespace boardtest {
namespace {

using jigsaw::Piece;

// Adds two helpers to the board fixture: a timed run of frames and a count of hinted pieces.
class Tools : public BoardFixture {
protected:
    void RunFor(float seconds) {
        // Steps the board in frames of 1/90 s until the summed time reaches the given span, so
        // RunFor(1.2f) runs about 108 frames; float rounding in the sum can add one more.
        for (float t = 0; t < seconds; t += 1.0f / 90.0f) Frame();
    }
    int Hinted() const {
        int n = 0;
        // The hinted flag is summed as a number, so each flagged piece adds one; the walk covers
        // the whole stack, so pocketed pieces are counted too.
        for (const Piece* p : board->Stack()) n += p->hinted;
        return n;
    }
};

TEST_F(Tools, SortSpreadsOnlyLooseVisiblePiecesIntoTheirQuarters) {
    MakePuzzle(4, 4, 100);
    // Present besides loose pieces: a group, a pocketed, an invisible and a fixed piece.
    GridPiece(3, 0)->groupNumber = GridPiece(3, 1)->groupNumber = 9;
    // The board's lastGroupNumber is set to match the group number given by hand to (3, 0) and (3,
    // 1).
    board->lastGroupNumber = 9;
    GridPiece(3, 3)->inPocket = 1;
    GridPiece(1, 1)->alpha = 0.0f;
    GridPiece(2, 2)->fixed = true;
    // Flight targets before the sort, stored in grid order (index col + row * 4), so pieces that
    // must stay can be compared with their old target.
    std::vector<engine::Point> destBefore;
    for (const Piece* p : board->grid) destBefore.push_back(p->flightTarget);

    board->Sort();
    EXPECT_TRUE(board->Stats().sortUsed);

    // The pieces on the table in grid order, split into four runs of q = 15 / 4 + 1 = 4.
    std::vector<Piece*> table;
    for (Piece* p : board->grid)
        if (p->inPocket == 0) table.push_back(p);
    // The 16 pieces less the pocketed corner (3, 3).
    ASSERT_EQ(table.size(), 15u);
    // q is 15 / 4 + 1 = 4 pieces per quarter, c is the 100-pixel margin kept from each edge, and
    // (mx, my) is the screen centre.
    const int q = 4, c = 100, mx = 512, my = 384;
    for (int k = 0; k < static_cast<int>(table.size()); ++k) {
        const Piece* p = table[k];
        // Only loose pieces (ungrouped, visible and not fixed) get a new target; the grouped pair,
        // the invisible piece and the fixed one keep theirs.
        const bool moves = p->groupNumber == 0 && p->alpha != 0.0f && !p->fixed;
        const size_t g = static_cast<size_t>(p->col + p->row * 4);
        if (!moves) {
            EXPECT_EQ(p->flightTarget, destBefore[g]) << p->col << "," << p->row;
            EXPECT_FALSE(p->Flying());
            continue;
        }
        // Grid indices 0 and 12 are the corners (0, 0) and (0, 3); they go to the table's corners
        // rather than into a quarter.
        const bool corner = g == 0 || g == 12;
        if (corner) continue;  // checked below
        const int quarter = k / q;
        // Quarters run top-left, top-right, bottom-left, bottom-right: an odd quarter takes the
        // right half, a quarter below 2 the top half. E.g. k = 5 gives quarter 1, so x lies in
        // [612, clipRight - 100] and y in [clipTop + 100, 284].
        const int x0 = quarter % 2 ? mx + c : board->clipLeft + c, x1 = quarter % 2 ? board->clipRight - c : mx - c;
        const int y0 = quarter < 2 ? board->clipTop + c : my + c, y1 = quarter < 2 ? my - c : board->clipBottom - c;
        EXPECT_GE(p->flightTarget.x, x0) << "piece " << k << " quarter " << quarter;
        EXPECT_LE(p->flightTarget.x, x1) << "piece " << k;
        EXPECT_GE(p->flightTarget.y, y0) << "piece " << k;
        EXPECT_LE(p->flightTarget.y, y1) << "piece " << k;
    }
    // The pocketed corner is not in the table list, so it is checked on its own here.
    EXPECT_FALSE(GridPiece(3, 3)->Flying()) << "the pocketed corner stays in the pocket";

    // About 108 frames, long enough for every flight the sort started to land.
    RunFor(1.2f);
    // Loose corners of the picture end at the table's corners; the grouped corner stays.
    EXPECT_NEAR(GridPiece(0, 0)->GetPosX(), board->clipLeft + c, 6);
    EXPECT_NEAR(GridPiece(0, 0)->GetPosY(), board->clipTop + c, 6);
    EXPECT_NEAR(GridPiece(0, 3)->GetPosX(), board->clipLeft + c, 6);
    EXPECT_NEAR(GridPiece(0, 3)->GetPosY(), board->clipBottom - c, 6);
    for (const Piece* p : board->grid) {
        EXPECT_FALSE(p->Flying());
        // The grouped pair kept its old target, so only ungrouped pieces on the table are compared
        // with theirs.
        if (p->groupNumber == 0 && p->inPocket == 0) {
            EXPECT_NEAR(p->GetPosX(), p->flightTarget.x, 6);
        }
    }
    // Index 10 is (2, 2): 2 + 2 * 4.
    EXPECT_EQ(GridPiece(2, 2)->GetPosX(), static_cast<float>(destBefore[10].x)) << "the fixed piece stays";
}

TEST_F(Tools, TheFirstHintAvoidsRowAndColumnZeroAndShowsTwoNeighbours) {
    // Twelve seeds, each on a fresh puzzle with the last hint cleared, so every run is a first
    // hint.
    for (unsigned seed = 0; seed < 12; ++seed) {
        MakePuzzle(4, 4, 100);
        board->Assembly().SetLastHint({0, 0}, {0, 0});
        // Seeding the application's random source makes each hint choice repeatable.
        engine::CurrentApplication()->GetRandom().Seed(static_cast<float>(seed));
        ASSERT_TRUE(board->ShowHint()) << seed;
        const Piece* p = GridPiece(board->Assembly().HintPiece(0).y, board->Assembly().HintPiece(0).x);
        const Piece* q = GridPiece(board->Assembly().HintPiece(1).y, board->Assembly().HintPiece(1).x);
        EXPECT_GT(p->row, 0) << seed;
        EXPECT_GT(p->col, 0) << seed;
        // A Manhattan distance of one: the two pieces share a side in the picture.
        EXPECT_EQ(std::abs(p->row - q->row) + std::abs(p->col - q->col), 1) << "grid neighbours";
        EXPECT_TRUE(p->hinted && q->hinted);
        EXPECT_EQ(Hinted(), 2);
        EXPECT_TRUE(board->Assembly().HintOn());
        EXPECT_EQ(board->Stats().hints, 1);
        // Both come to the top of the stack.
        EXPECT_LE(OrderIndex(p), 1);
        EXPECT_LE(OrderIndex(q), 1);
    }
}

// Three boards on which no hint pair exists; each must show no hint, flag no piece and count no
// hint.
TEST_F(Tools, HintFailsCleanlyWithoutAPair) {
    struct Case {
        const char* what;
        // The captureless lambdas below convert to this plain function pointer.
        void (*arrange)(jigsaw::Board&);
    } cases[] = {
        {"every neighbour lies in the closed pocket",
         [](jigsaw::Board& b) {
             // Pieces with an even col + row go into the pocket: 5 of the 3 by 3 grid. Each of the
             // 4 left on the table has odd parity, so every side neighbour of it is pocketed.
             for (Piece* p : b.grid) p->inPocket = (p->col + p->row) % 2 == 0 ? 1 : 0;
             // The table holds only pieces whose neighbours are all pocketed.
         }},
        {"one fragment is left",
         [](jigsaw::Board& b) {
             // Everything already forms one group, so there is nothing left to join.
             for (Piece* p : b.grid) p->groupNumber = 1;
             b.Stats().fragmentsLeft = 1;
         }},
        {"no pieces at all",
         [](jigsaw::Board& b) {
             // The pieces are deleted through the stack, and grid is cleared as well so it keeps
             // no pointers to deleted pieces.
             for (Piece* p : b.Stack()) delete p;
             b.Stack().clear();
             b.grid.clear();
         }},
    };
    for (const Case& c : cases) {
        MakePuzzle(3, 3, 100);
        c.arrange(*board);
        EXPECT_FALSE(board->ShowHint()) << c.what;
        EXPECT_FALSE(board->Assembly().HintOn()) << c.what;
        EXPECT_EQ(Hinted(), 0) << c.what;
        EXPECT_EQ(board->Stats().hints, 0) << c.what;
    }
}

TEST_F(Tools, AHintNeverLiftsTheLockedFrame) {
    MakePuzzle(4, 4, 100);
    // The edge and the inner piece (1, 1) are the locked frame group, at the bottom of the stack.
    for (Piece* p : board->grid)
        if (p->edge || (p->col == 1 && p->row == 1)) p->groupNumber = 1;
    board->lastGroupNumber = 1;
    board->SendGroupToBottom(1, false);
    // Stats set to match the arrangement: the 12 edge pieces plus (1, 1) make 13 in the frame
    // group, and the frame plus the other three inner pieces make 4 fragments.
    board->Stats().edgeJoinsLeft = 1;
    board->Stats().fragmentsLeft = 4;
    board->Stats().edgeGroupPieces = 13;
    for (unsigned seed = 0; seed < 20; ++seed) {
        engine::CurrentApplication()->GetRandom().Seed(static_cast<float>(seed));
        board->Assembly().SetLastHint({0, 0}, {0, 0});
        board->ShowHint();
        // With the frame sent to the bottom, the three loose pieces must still hold the top three
        // places after any hint, so the hint never brings the frame group up.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(board->Stack()[i]->groupNumber, 0) << "seed " << seed;
    }
}

// A board with no pieces: every tool and several frames with rendering must run without error.
TEST_F(Tools, ABoardWithoutPiecesSurvivesEveryTool) {
    board->picture = new engine::Sprite((*engine::CurrentApplication()).GetGfx()->TextureCreate(200, 200));
    board->shortSidePieces = 2;  // too few to cut: the cut is refused
    board->state = jigsaw::BoardPhase::CutDue;
    Frame();
    // The refused cut still moves the board on to Playing, with an empty stack.
    ASSERT_EQ(board->state, jigsaw::BoardPhase::Playing);
    ASSERT_TRUE(board->Stack().empty());
    board->Sort();
    EXPECT_FALSE(board->ShowHint());
    board->ToggleGuidePicture();
    board->ToggleFloatingPicture();
    board->ToggleEdgeOnly();
    board->Stats().edgeJoinsLeft = 1;  // even a stray frame state finds no frame to move
    for (int i = 0; i < 5; ++i) {
        Frame();
        board->Render();
    }
}

// A 4 by 3 frame built upside down in edge-only mode must, once complete, turn upright and settle
// at the screen centre.
TEST_F(Tools, TheFinishedEdgeTurnsUprightAndSettlesCentred) {
    MakePuzzle(4, 3, 100, true);
    int released = 0;
    // Counts calls of the frameComplete hook; it must fire exactly once, also after the settling
    // run.
    board->hooks.frameComplete = [&] { ++released; };
    ASSERT_TRUE(board->ToggleEdgeOnly());
    // Every piece turned half round: the picture lies upside down, (0, 0) at the lower right.
    for (Piece* p : board->grid) p->quarterTurns = 2;
    // Anchor for (0, 0); with the picture turned half round, every other piece belongs up and left
    // of it.
    const float ax = 800, ay = 450;
    Place(GridPiece(0, 0), ax, ay);
    int spot = 0;
    for (Piece* p : board->ring) {
        if (p == GridPiece(0, 0)) continue;
        // The other ring pieces are laid out three to a row at 110 by 130 spacing, clear of each
        // other.
        Place(p, 110.0f + 110 * (spot % 3), 130.0f + 130 * (spot / 3));
        ++spot;
    }
    for (Piece* p : board->ring) {
        if (p == GridPiece(0, 0)) continue;
        // Each is dropped at its upside-down place, ax - 100 * col and ay - 100 * row, a few
        // pixels off, and must still join the anchor's group.
        DragPiece(p, ax - 100 * p->col + 3, ay - 100 * p->row - 2);
        ASSERT_EQ(p->groupNumber, GridPiece(0, 0)->groupNumber) << p->col << "," << p->row;
    }
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(board->edgeOnly);
    EXPECT_TRUE(board->EdgeGroupPlaced());

    // The 400 by 300 picture centred on the 1024 by 768 screen has its top-left at (312, 234), so
    // piece (0, 0)'s centre is at (362, 284).
    RunFor(1.0f);
    // Upright, with (0, 0) on its place in the picture centred on the screen: (362, 284).
    for (const Piece* p : board->ring) {
        EXPECT_EQ(p->quarterTurns, 0);
        EXPECT_NEAR(p->GetPosX(), 362 + 100 * p->col, 1.0) << p->col << "," << p->row;
        EXPECT_NEAR(p->GetPosY(), 284 + 100 * p->row, 1.0) << p->col << "," << p->row;
    }
    EXPECT_EQ(released, 1) << "edge-only mode ends once";
    EXPECT_EQ(board->Stats().edgeJoinsLeft, 1);
}

// Each toggle returns the state it switched to.
TEST_F(Tools, TogglesAnswerTheirNewStateAndEdgeOnlyStopsAfterTheRun) {
    MakePuzzle(3, 3, 100);
    EXPECT_TRUE(board->ToggleGuidePicture());
    EXPECT_EQ(board->picture->pos, engine::PointF(512, 384)) << "the guide lies at the screen centre";
    EXPECT_EQ(board->picture->GetColor(), static_cast<int>(0xAAFFFFFFu));
    EXPECT_FALSE(board->ToggleGuidePicture());
    EXPECT_TRUE(board->ToggleFloatingPicture());
    EXPECT_FALSE(board->ToggleFloatingPicture());
    EXPECT_TRUE(board->ToggleEdgeOnly());
    board->ringRun = jigsaw::GlowRun::Over;  // the edge-completion run has finished
    // Once the ring run is Over, ToggleEdgeOnly leaves edgeOnly set and keeps returning true; only
    // clearing the flag by hand lets it answer false.
    EXPECT_TRUE(board->ToggleEdgeOnly()) << "no longer toggles";
    board->edgeOnly = false;
    EXPECT_FALSE(board->ToggleEdgeOnly());
}

// The floating picture's window answering as its buttons would.
class ScriptedPreview : public jigsaw::FloatingPictureWindow {
public:
    // A 400 by 300 window whose Update returns answer in place of real button handling.
    ScriptedPreview() : FloatingPictureWindow(testsupport::PlainFiles(), 400, 300) {}
    int Update() override { return answer; }
    int answer = 0;
};

TEST_F(Tools, TheFloatingPictureTakesTheMouseFirst) {
    MakePuzzle(3, 3, 100);
    auto* preview = new ScriptedPreview;
    // The board takes this window as its floating picture at scale 1.
    board->Assembly().SetFloatingWindow(preview, 1.0f);
    preview->SetPos(50, 50);
    ASSERT_TRUE(board->ToggleFloatingPicture());
    Piece* p = GridPiece(1, 1);
    Place(p, 500, 500);

    MoveMouse(600, 300);  // away from the pocket's button
    preview->answer = 3;
    // Answer 3 shrinks the window to scale 0.9, so its width becomes 400 * 0.9 = 360; the frame
    // itself returns 0.
    EXPECT_EQ(Frame(), 0);
    EXPECT_FLOAT_EQ(preview->scale.x, 0.9f);
    EXPECT_EQ(preview->width, 360);

    preview->answer = 0;
    MoveMouse(100, 100);
    Frame();
    preview->answer = 4;  // dragged: it follows the mouse
    MoveMouse(130, 110);
    Frame();
    // The window moved with the mouse's (30, 10) step: (50, 50) becomes (80, 60).
    EXPECT_EQ(preview->pos, engine::PointF(80, 60));

    preview->answer = -3;  // over it: a press does not reach the piece below
    Press(500, 500);
    // The press over the piece is taken by the window, so the board holds nothing.
    EXPECT_FALSE(board->Input().Held());
    Release();

    preview->answer = 5;
    // Answer 5 closes the window, and that frame returns 1005.
    EXPECT_EQ(Frame(), 1005) << "closed from itself";
    EXPECT_FALSE(board->Assembly().FloatingPicture());

    // Kept on the screen with its current size.
    preview->SetSize(3);
    preview->SetPos(2000, -40);
    // x is clamped to 1024 - 360 = 664 so the right side stays on screen, and y is clamped to 0.
    EXPECT_EQ(preview->pos, engine::PointF(1024 - 360, 0));
}

}  // namespace
}  // namespace boardtest
