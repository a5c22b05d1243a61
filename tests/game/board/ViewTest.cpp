// The table as a zoomable, pannable view on the board fixture: the hand, the snap, the pocket,
// the hint and the sort at zooms other than the screen's own, driven through the input object.
#include "BoardFixture.h"

#include "game/board/Pocket.h"
#include "engine/core/Input.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

namespace boardtest {
namespace {

using jigsaw::Piece;
using jigsaw::TableRect;
using jigsaw::TableView;

class BoardView : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        drive = std::make_unique<testsupport::InputDriver>(Game());
        drive->update = [this] { return board->Update(); };
        drive->render = [this] {
            Game().Recorder()->calls.clear();
            // Only the pieces are drawn, after the recorder is cleared, so each frame's calls
            // count just the pieces drawn.
            board->RenderPieces(true);
        };
    }
    void TearDown() override {
        drive.reset();
        BoardFixture::TearDown();
    }
    std::unique_ptr<testsupport::InputDriver> drive;
    engine::Input& In() { return *Game().GetInput(); }
    // A table larger than the screen, as a big puzzle has.
    void BigTable(float w = 4096, float h = 3072) {
        // The table is larger than the screen, with a clip box 50 pixels in from each side; the
        // tests set this before any scale below 1.
        board->bigTable = true;
        board->view.SetTable(w, h);
        board->clipLeft = board->clipTop = 50;
        board->clipRight = static_cast<int>(w) - 50;
        board->clipBottom = static_cast<int>(h) - 50;
    }
    engine::Point OnScreen(const Piece* p) const {
        const engine::PointF s = board->view.ToScreen(board->TablePos(p));
        // Adding 0.5 and truncating rounds to the nearest pixel for the positive coordinates used
        // here.
        return {static_cast<int>(s.x + 0.5f), static_cast<int>(s.y + 0.5f)};
    }
    // Press at `from`, move in steps to `to`, release: screen pixels.
    void DragOnScreen(engine::Point from, engine::Point to, int steps = 4) {
        // The steps are integer fractions of the way, so with 4 steps a 100-pixel drag moves 25,
        // 50, 75 and 100, with a frame after each so the board sees every step.
        Press(from.x, from.y);
        for (int s = 1; s <= steps; ++s) {
            MoveMouse(from.x + (to.x - from.x) * s / steps, from.y + (to.y - from.y) * s / steps);
            Frame();
        }
        Release();
    }
    void Key(int vk, int frames = 1) {
        // The key is held for the given number of frames, then released, and one more frame runs
        // so the release is seen.
        In().EventKeyDown(vk);
        for (int i = 0; i < frames; ++i) Frame();
        In().EventKeyUp(vk);
        Frame();
    }
};

TEST_F(BoardView, AtEveryZoomThePieceFollowsTheHandAndJoinsFromTheSameDistanceOnScreen) {
    const struct {
        float scale;
        int gapOnScreen;  // how far right of its place the piece is let go, in screen pixels
        bool joins;
    } cases[] = {
        {1.0f, 8, true},   {1.0f, 14, false},
        {2.0f, 8, true},   {2.0f, 14, false},  // 7 table pixels: within reach at the screen's own scale, not here
        {0.5f, 8, true},                       // 16 table pixels: out of reach at the screen's own scale
        {0.5f, 30, false},
    };
    // Each case builds a fresh two-piece puzzle, so a join left from the previous case cannot
    // carry over.
    for (const auto& c : cases) {
        MakePuzzle(2, 1, 100);
        if (c.scale < 1.0f) BigTable();
        board->view.Set(c.scale, {400, 300});
        Place(GridPiece(0, 0), 300, 300);
        // The right piece starts far from its place, 100 right of the left piece, so only the drag
        // can bring it near.
        Place(GridPiece(1, 0), 420, 520);
        const engine::Point from = OnScreen(GridPiece(1, 0));
        const engine::PointF target = board->view.ToScreen({400, 300});
        // The drop point is gapOnScreen pixels right of the place on screen: at scale 2, 8 screen
        // pixels are 4 table pixels, and at 0.5 they are 16.
        const engine::Point to{static_cast<int>(target.x + 0.5f) + c.gapOnScreen, static_cast<int>(target.y + 0.5f)};
        DragOnScreen(from, to);
        EXPECT_EQ(GridPiece(1, 0)->groupNumber != 0, c.joins) << "scale " << c.scale << " gap " << c.gapOnScreen;
        if (c.joins) {
            // A join snaps the piece to exactly one piece width, 100, right of its neighbour.
            EXPECT_NEAR(GridPiece(1, 0)->GetPosX() - GridPiece(0, 0)->GetPosX(), 100.0f, 0.01f);
        } else {
            // Where the hand let it go, in table pixels.
            EXPECT_NEAR(GridPiece(1, 0)->GetPosX(), 420 + (to.x - from.x) / c.scale, 1.0f) << c.scale;
            EXPECT_NEAR(GridPiece(1, 0)->GetPosY(), 520 + (to.y - from.y) / c.scale, 1.0f) << c.scale;
        }
    }
}

TEST_F(BoardView, TheWheelZoomsAtTheCursorTheKeysZoomPanAndShowAll) {
    MakePuzzle(3, 3, 100);
    BigTable();
    const float whole = board->view.Scale();
    // Fitting the whole 3072-high table into 768 screen pixels gives a starting scale of 0.25.
    ASSERT_NEAR(whole, 768.0f / 3072.0f, 1e-5);

    drive->Move(700, 200);
    drive->Frame();
    // The table point under the cursor before the wheel must still be under it afterwards.
    const engine::PointF under = board->view.ToTable({700, 200});
    drive->Wheel(3);
    drive->Frame();
    // Three notches give 1.953125 = 1.25 cubed times the scale.
    EXPECT_NEAR(board->view.Scale(), whole * 1.953125f, 1e-4);
    const engine::PointF back = board->view.ToScreen(under);
    EXPECT_NEAR(back.x, 700.0f, 0.1f);
    EXPECT_NEAR(back.y, 200.0f, 0.1f);
    drive->Frame();
    EXPECT_NEAR(board->view.Scale(), whole * 1.953125f, 1e-4) << "a turn of the wheel counts once";

    const float before = board->view.Scale();
    // Equals and keypad minus change the scale by the same factor, so zooming in and then out
    // returns to the scale before.
    drive->Tap(SDLK_EQUALS, "=");
    EXPECT_NEAR(board->view.Scale(), before * TableView::kZoomStep, 1e-4);
    drive->Tap(SDLK_KP_MINUS, "-");
    EXPECT_NEAR(board->view.Scale(), before, 1e-4);

    const TableRect v0 = board->view.Visible();
    // Holding right for ten frames pans the view, and the visible left edge must move more than 10
    // table pixels.
    drive->KeyDown(SDLK_RIGHT);
    for (int i = 0; i < 10; ++i) drive->Frame();
    drive->KeyUp(SDLK_RIGHT);
    drive->Frame();
    EXPECT_GT(board->view.Visible().left, v0.left + 10.0f) << "the right arrow shows more to the right";

    drive->Tap(SDLK_HOME);
    EXPECT_TRUE(board->view.Whole());
    // Zooming out from the whole table is clamped, so the view stays whole.
    drive->Wheel(-2);
    drive->Frame();
    EXPECT_TRUE(board->view.Whole()) << "never smaller than the whole table";
}

TEST_F(BoardView, AMiddleOrSpaceDragPansAndLeavesThePiecesAlone) {
    for (const bool space : {false, true}) {
        MakePuzzle(2, 2, 100);
        BigTable();
        board->view.Set(1.0f, {1500, 1200});
        Place(GridPiece(0, 0), 1500, 1200);
        const engine::Point at = OnScreen(GridPiece(0, 0));
        // The shift is taken before the drag, because the pan must change it by exactly the mouse
        // travel.
        const engine::PointF shift = board->view.Shift();
        drive->Move(at.x, at.y);
        drive->Frame();
        // With space held a left drag pans; without it the middle button does. Either way the
        // press lands on a piece.
        if (space) {
            drive->KeyDown(SDLK_SPACE, " ");
            drive->Frame();
        }
        drive->Press(at.x, at.y, space ? SDL_BUTTON_LEFT : SDL_BUTTON_MIDDLE);
        drive->Frame();
        for (int s = 1; s <= 4; ++s) {
            // Four moves of (20,10) bring the cursor to (+80,+40), where the button is released.
            drive->Move(at.x + 20 * s, at.y + 10 * s);
            drive->Frame();
        }
        drive->Release(at.x + 80, at.y + 40, space ? SDL_BUTTON_LEFT : SDL_BUTTON_MIDDLE);
        drive->Frame();
        if (space) drive->KeyUp(SDLK_SPACE);
        drive->Frame();
        // At scale 1 the shift changes by the screen travel, 80 by 40.
        EXPECT_NEAR(board->view.Shift().x - shift.x, 80.0f, 0.01f) << space;
        EXPECT_NEAR(board->view.Shift().y - shift.y, 40.0f, 0.01f) << space;
        EXPECT_EQ(GridPiece(0, 0)->GetPosX(), 1500.0f) << "the piece under the hand stays on the table";
        EXPECT_FALSE(board->Input().Selecting());
        EXPECT_FALSE(board->panning);
        EXPECT_EQ(OnScreen(GridPiece(0, 0)).x, at.x + 80) << "it moved on the screen with the table";
    }
}

TEST_F(BoardView, APieceGoingIntoThePocketAndOutStaysWhereItShows) {
    MakePuzzle(2, 2, 100);
    BigTable();
    board->view.Set(1.6f, {900, 700});
    Piece* p = GridPiece(1, 1);
    Place(p, 820, 640);
    const engine::Point before = OnScreen(p);
    // Pocketing converts the piece into the pocket's coordinates: its stored position times 1.6
    // equals its screen position, so it does not jump.
    board->SetPocketed(p, 1);
    EXPECT_EQ(p->inPocket, 1);
    // The open pocket draws its pieces at the table's scale from the screen's corner.
    EXPECT_NEAR(p->GetPosX() * 1.6f, static_cast<float>(before.x), 1.0f);
    EXPECT_NEAR(p->GetPosY() * 1.6f, static_cast<float>(before.y), 1.0f);
    EXPECT_EQ(OnScreen(p), before);
    // Taking it out converts back to the table place it had, 820 by 640.
    board->SetPocketed(p, 0);
    EXPECT_NEAR(p->GetPosX(), 820.0f, 0.01f);
    EXPECT_NEAR(p->GetPosY(), 640.0f, 0.01f);

    // A piece let go over the closed pocket lies within the pocket's area at this scale.
    board->pocket->open = false;
    p->selected = true;
    board->MoveSelectionToPocket(true);
    EXPECT_EQ(p->inPocket, 1);
    EXPECT_LE(p->GetPosX() * 1.6f, static_cast<float>(board->pocket->areaW));
    EXPECT_LE(p->GetPosY() * 1.6f, static_cast<float>(board->pocket->areaH));
}

TEST_F(BoardView, TheHintBringsThePairIntoViewAndTheSortKeepsToIt) {
    MakePuzzle(2, 1, 100);
    BigTable();
    Place(GridPiece(0, 0), 3500, 2600);
    Place(GridPiece(1, 0), 3000, 2900);
    board->view.Set(2.0f, {600, 500});
    // Two fragments left means there is one pair to hint, and the last hint is set to none.
    board->Stats().fragmentsLeft = 2;
    board->Assembly().SetLastHint({-1, -1}, {-1, -1});  // no hint before
    // The pair lies far outside a view at scale 2, so ShowHint has to move the view until both
    // pieces are visible.
    ASSERT_TRUE(board->ShowHint());
    const TableRect v = board->view.Visible();
    for (const Piece* p : board->grid) {
        EXPECT_TRUE(v.Contains({p->GetPosX(), p->GetPosY()})) << p->col;
        EXPECT_TRUE(p->hinted);
    }

    MakePuzzle(5, 4, 100);
    BigTable();
    board->view.Set(1.5f, {1000, 900});
    const TableRect shown = board->view.Visible();
    // Sort must send every piece to a target inside the part of the table that was shown before it
    // ran.
    board->Sort();
    for (const Piece* p : board->grid) {
        EXPECT_GE(p->flightTarget.x, shown.left) << p->col << "," << p->row;
        EXPECT_LE(p->flightTarget.x, shown.right) << p->col << "," << p->row;
        EXPECT_GE(p->flightTarget.y, shown.top) << p->col << "," << p->row;
        EXPECT_LE(p->flightTarget.y, shown.bottom) << p->col << "," << p->row;
    }
}

TEST_F(BoardView, ZoomedInOnlyThePiecesInViewAreDrawn) {
    MakePuzzle(10, 10, 100);
    BigTable();
    // The pieces are spread 350 by 280 apart, so at scale 2 only some of them fall in view.
    for (Piece* p : board->grid) Place(p, 200.0f + p->col * 350.0f, 200.0f + p->row * 280.0f);
    int inView = 0;
    board->view.Set(2.0f, {700, 600});
    for (const Piece* p : board->grid) {
        // A piece counts as in view when a 200 x 200 box around its position overlaps the visible
        // rect; the draw count is checked against this rule.
        const float r = 100.0f;
        inView += TableRect{p->GetPosX() - r, p->GetPosY() - r, p->GetPosX() + r, p->GetPosY() + r}.Overlaps(
                      board->view.Visible())
                      ? 1
                      : 0;
    }
    // Between 1 and 19 pieces in view makes the check meaningful: some are drawn and most are
    // skipped.
    ASSERT_GT(inView, 0);
    ASSERT_LT(inView, 20);
    auto pieceDraws = [this] {
        drive->Frame();
        return static_cast<int>(Game().Recorder()->calls.size());
    };
    EXPECT_EQ(pieceDraws(), 2 * inView) << "a shadow and a piece for each piece in view";
    board->view.ShowAll();
    // ShowAll brings all 100 pieces into view, which gives 200 draws.
    EXPECT_EQ(pieceDraws(), 2 * 100);
}

}  // namespace
}  // namespace boardtest
