// The pocket on the board fixture, with the game's pocket pictures: sliding, its button, and
// pieces going in and out.
#include "BoardFixture.h"

#include "game/board/Pocket.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/Sprite.h"

#include <gtest/gtest.h>

namespace boardtest {
namespace {

using jigsaw::Piece;

class Pocket : public BoardFixture {
protected:
    jigsaw::Pocket& pocket() { return *board->pocket; }
    // The button's position truncated to whole pixels; the tests press and drop there, and the
    // first test checks that it equals half the button's width and height.
    engine::Point Button() {
        return {static_cast<int>(pocket().button->pos.x), static_cast<int>(pocket().button->pos.y)};
    }
    void ClickButton() {
        Press(Button().x, Button().y);
        Release();
    }
    // Frames until the pocket stands still; the seconds it took.
    float Settle() {
        float t = 0;
        while (pocket().motion != 0 && t < 5.0f) {
            Frame();
            t += 1.0f / 90.0f;
        }
        return t;
    }
    // Leaves the pocket open and at rest, with its x at innerW, the fully slid-out place the later
    // tests rely on.
    void OpenFully() {
        ClickButton();
        Settle();
        ASSERT_TRUE(pocket().open);
        ASSERT_EQ(pocket().pos.x, static_cast<float>(pocket().innerW));
    }
};

TEST_F(Pocket, SixtyPerCentOfTheScreenHangingFromTheCorner) {
    MakePuzzle(3, 3, 100);
    EXPECT_EQ(pocket().areaW, 614);
    EXPECT_EQ(pocket().areaH, 460);
    // The inner width is the area less the corner picture, so it only differs from areaW once the
    // pocket's pictures are really loaded.
    EXPECT_EQ(pocket().innerW, 614 - pocket().corner->imageSize.x);
    EXPECT_GT(pocket().corner->imageSize.x, 8) << "the pocket's own pictures are loaded";
    EXPECT_FALSE(pocket().open);
    EXPECT_EQ(pocket().pos, engine::PointF(20, 20));
    // The button covers the screen's corner.
    EXPECT_EQ(Button().x, pocket().button->GetW() / 2);
    EXPECT_EQ(Button().y, pocket().button->GetHeight() / 2);
}

TEST_F(Pocket, AClickOpensItInHalfASecondAndASecondClickReversesIt) {
    MakePuzzle(3, 3, 100);
    ClickButton();
    EXPECT_TRUE(pocket().open);
    EXPECT_EQ(pocket().motion, 1);
    EXPECT_TRUE(board->Stats().pocketUsed) << "the pocket was used";
    // Settle does not count the frame the click itself ran, hence one frame off the 0.6 s bound.
    EXPECT_LE(Settle(), 0.6f - 1.0f / 90.0f);  // the click frame was one more
    EXPECT_EQ(pocket().pos, engine::PointF(static_cast<float>(pocket().innerW), static_cast<float>(pocket().innerH)));
    EXPECT_EQ(pocket().ScrollOffset(), engine::PointF(0, 0));

    // Closing, then a click mid-slide: it turns round at once and opens again.
    ClickButton();
    EXPECT_EQ(pocket().motion, -1);
    // Fifteen frames are a sixth of a second, about a third of the slide, so the checks below
    // catch the pocket between its ends.
    for (int i = 0; i < 15; ++i) Frame();
    const float mid = pocket().pos.x;
    ASSERT_LT(mid, pocket().innerW - 50.0f);
    ASSERT_GT(mid, 20.0f);
    ClickButton();
    EXPECT_TRUE(pocket().open);
    EXPECT_EQ(pocket().motion, 1);
    Frame();
    EXPECT_GT(pocket().pos.x, mid);
    Settle();
    EXPECT_EQ(pocket().pos.x, static_cast<float>(pocket().innerW));

    // And closed to the sliver: the content slides out of view with it.
    ClickButton();
    Settle();
    EXPECT_FALSE(pocket().open);
    EXPECT_EQ(pocket().pos, engine::PointF(20, 20));
    // Closed, the content is scrolled back by the whole inner size less the 20-pixel sliver, so
    // none of it shows.
    EXPECT_EQ(pocket().ScrollOffset(), engine::PointF(20.0f - pocket().innerW, 20.0f - pocket().innerH));
}

TEST_F(Pocket, APieceDroppedOnTheClosedPocketsButtonGoesIn) {
    MakePuzzle(3, 3, 100);
    Piece* p = GridPiece(1, 1);
    Place(p, 400, 400);
    DragPiece(p, static_cast<float>(Button().x), static_cast<float>(Button().y));
    // The piece is dragged onto the button while the pocket is closed, so it lands there without
    // the pocket opening.
    EXPECT_EQ(p->inPocket, 1);
    EXPECT_FALSE(pocket().open) << "a drop is no click";
    EXPECT_FALSE(board->Input().Held());
    // Laid at a random spot of the pocket area.
    EXPECT_GE(p->GetPosX(), 0);
    // The random spot keeps x and y at least 100 px short of the area's right and bottom edges.
    EXPECT_LE(p->GetPosX(), pocket().areaW - 100);
    EXPECT_GE(p->GetPosY(), 0);
    EXPECT_LE(p->GetPosY(), pocket().areaH - 100);
}

TEST_F(Pocket, PiecesInTheClosedPocketCannotBeReachedOpenedTheyCanLeave) {
    MakePuzzle(3, 3, 100);
    Piece* p = GridPiece(2, 0);
    p->inPocket = 1;
    Place(p, 300, 250);  // pocket coordinates
    // PieceAt answers a stack index plus one, 0 for no piece; a closed pocket hides its pieces
    // from it and from a press.
    EXPECT_EQ(board->PieceAt(300, 250), 0) << "closed: not under the mouse where it would lie";
    Press(300, 250);
    EXPECT_FALSE(board->Input().Held());
    Release();

    OpenFully();
    EXPECT_EQ(board->Stack()[board->PieceAt(300, 250) - 1], p);
    DragPiece(p, 800, 550);
    EXPECT_EQ(p->inPocket, 0) << "dropped on the table it leaves the pocket";
    EXPECT_NEAR(p->GetPosX(), 800, 1);
}

TEST_F(Pocket, APocketedPieceDriftsBackInside) {
    MakePuzzle(3, 3, 100);
    Piece* p = GridPiece(0, 2);
    p->inPocket = 1;
    // Starts 40 px past the area's right edge; 60 frames (two thirds of a second) bring it to
    // within 12 px left of areaW − 100/1.2, about areaW − 83.
    Place(p, static_cast<float>(pocket().areaW + 40), 100);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_LE(p->GetPosX(), pocket().areaW - 100 / 1.2f);
    EXPECT_GE(p->GetPosX(), pocket().areaW - 100 / 1.2f - 12);
}

TEST_F(Pocket, TheButtonSwitchesTheHintOffAndClearsTheSelection) {
    MakePuzzle(3, 3, 100);
    Place(GridPiece(1, 1), 400, 400);
    Place(GridPiece(2, 1), 600, 400);
    // The hint must be on first, or switching it off would prove nothing.
    ASSERT_TRUE(board->ShowHint());
    GridPiece(0, 0)->selected = true;
    ClickButton();
    EXPECT_FALSE(board->Assembly().HintOn());
    EXPECT_FALSE(GridPiece(0, 0)->selected);
    EXPECT_FALSE(board->Input().Selecting());
}

}  // namespace
}  // namespace boardtest
