// The trays on the board fixture, driven through SDL events in the real loop: pieces and groups
// dragged in and out at two zooms, the send key, the panels' wheel, fold and close, and what a
// piece in a tray no longer takes part in on the table.
#include "BoardFixture.h"

#include "game/data/Config.h"
#include "engine/core/Input.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

namespace boardtest {
namespace {

using jigsaw::Piece;
using jigsaw::TrayPanels;

class TrayPanelsOnBoard : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        drive = std::make_unique<testsupport::InputDriver>(Game());
        drive->update = [this] { return board->Update(); };
        drive->render = [this] {
            Game().Recorder()->calls.clear();
            board->Render();
        };
    }
    void TearDown() override {
        drive.reset();
        BoardFixture::TearDown();
    }
    // A table larger than the screen, as a big puzzle has.
    void BigTable(float w = 4096, float h = 3072) {
        board->bigTable = true;
        board->view.SetTable(w, h);
        board->clipLeft = board->clipTop = 50;
        board->clipRight = static_cast<int>(w) - 50;
        board->clipBottom = static_cast<int>(h) - 50;
    }
    engine::Point OnScreen(const Piece* p) const {
        const engine::PointF s = board->view.ToScreen(board->TablePos(p));
        return {static_cast<int>(s.x + 0.5f), static_cast<int>(s.y + 0.5f)};
    }
    static engine::Point Middle(const TrayPanels::Rect& r) {
        return {static_cast<int>(r.x + r.w / 2.0f), static_cast<int>(r.y + r.h / 2.0f)};
    }
    const TrayPanels& Panels() const { return board->Panels(); }
    const jigsaw::Trays& Trays() const { return board->PieceTrays(); }
    void Group(std::initializer_list<Piece*> pieces, int number) {
        for (Piece* p : pieces) p->groupNumber = number;
    }
    std::unique_ptr<testsupport::InputDriver> drive;
};

TEST_F(TrayPanelsOnBoard, PiecesAndGroupsGoInAndComeOutUnderTheHandAtEveryZoom) {
    for (const float scale : {1.0f, 0.5f}) {
        MakePuzzle(3, 3, 100);
        BigTable();
        board->view.Set(scale, {600, 500});
        ASSERT_EQ(board->MakeTray(), 0);
        Piece* loose = GridPiece(2, 2);
        Piece *a = GridPiece(0, 0), *b = GridPiece(1, 0);
        Place(loose, 500, 450);
        Place(a, 400, 300);
        Place(b, 500, 300);
        Group({a, b}, 7);
        board->lastGroupNumber = 7;

        // In: dropped anywhere over the panel's body.
        const engine::Point over = Middle(Panels().BodyOf(0));
        engine::Point from = OnScreen(loose);
        drive->Drag(from.x, from.y, over.x, over.y);
        EXPECT_TRUE(loose->inTray) << scale;
        EXPECT_EQ(Trays().TrayOf(board->CutNumber(loose)), 0);
        from = OnScreen(b);
        drive->Drag(from.x, from.y, over.x, over.y + 40);
        EXPECT_TRUE(a->inTray && b->inTray) << "the whole group goes in";
        EXPECT_EQ(a->groupNumber, 7);
        EXPECT_EQ(Panels().ItemsOf(0).size(), 2u) << "a group is one item";
        EXPECT_EQ(board->PieceAt(OnScreen(a).x, OnScreen(a).y), 0) << "not under the hand on the table";
        EXPECT_FALSE(board->Input().Held());
        EXPECT_TRUE(board->Stats().pocketUsed) << "a tray counts as the pocket";

        // Out: pressed in its cell, let go on the table, it lies under the hand at the table's zoom.
        engine::Point cell = Middle(Panels().CellOf(0, 1));
        drive->Drag(cell.x, cell.y, 300, 250);
        EXPECT_FALSE(a->inTray || b->inTray) << scale;
        EXPECT_EQ(a->groupNumber, 7) << "it comes out joined";
        EXPECT_EQ(b->groupNumber, 7);
        EXPECT_NEAR(b->GetPosX() - a->GetPosX(), 100.0f, 0.01f) << "and in its shape";
        const engine::PointF under = board->view.ToTable({300, 250});
        EXPECT_NEAR(a->GetPosX(), under.x, 2.0f / scale) << scale;
        EXPECT_NEAR(a->GetPosY(), under.y, 2.0f / scale) << scale;

        cell = Middle(Panels().CellOf(0, 0));
        drive->Drag(cell.x, cell.y, 350, 200);
        EXPECT_FALSE(loose->inTray);
        EXPECT_NEAR(loose->GetPosX(), board->view.ToTable({350, 200}).x, 2.0f / scale) << scale;
        EXPECT_TRUE(Trays()[0].pieces.empty());
    }
}

TEST_F(TrayPanelsOnBoard, APieceInATrayIsOutOfEveryTableTool) {
    MakePuzzle(2, 1, 100);
    Piece *left = GridPiece(0, 0), *right = GridPiece(1, 0);
    Place(left, 300, 300);
    Place(right, 500, 500);
    board->PutInTray(board->MakeTray(), left);
    drive->Frame();

    // The hint finds no pair, the sort leaves it where it lay, a band does not select it.
    EXPECT_FALSE(board->ShowHint());
    board->Sort();
    EXPECT_FALSE(left->Flying());
    drive->Drag(250, 250, 350, 350);
    EXPECT_FALSE(left->selected);

    // A neighbour let go right beside where it lay does not join it.
    const engine::Point from = OnScreen(right);
    drive->Drag(from.x, from.y, 400, 300);
    EXPECT_EQ(right->groupNumber, 0);
    EXPECT_EQ(left->groupNumber, 0);
}

TEST_F(TrayPanelsOnBoard, TheSendKeyPutsWhatTheHandPointsAtInTheLastTrayUsed) {
    MakePuzzle(3, 1, 100);
    for (int c = 0; c < 3; ++c) Place(GridPiece(c, 0), 200.0f + 200.0f * c, 400);

    // No tray yet: the key makes one.
    drive->Move(200, 400);
    drive->Frame();
    drive->Tap(SDLK_t, "t");
    ASSERT_EQ(Trays().Count(), 1);
    EXPECT_TRUE(GridPiece(0, 0)->inTray);
    EXPECT_EQ(Trays()[0].name, std::string(Texts().trayName) + " 1");

    // A second tray used by a drag is the one the key fills next, also with a piece in the hand.
    board->MakeTray();
    const engine::Point second = Middle(Panels().BodyOf(1));
    drive->Drag(400, 400, second.x, second.y);
    ASSERT_TRUE(GridPiece(1, 0)->inTray);
    drive->Press(600, 400);
    drive->Frame();
    ASSERT_TRUE(board->Input().Held());
    drive->Tap(SDLK_t, "t");
    drive->Release(600, 400);
    drive->Frame();
    EXPECT_EQ(Trays().TrayOf(board->CutNumber(GridPiece(2, 0))), 1);
    EXPECT_FALSE(board->Input().Held());
}

TEST_F(TrayPanelsOnBoard, TheWheelScrollsAndZoomsATrayNotTheTableAndTheTitleFoldsAndCloses) {
    MakePuzzle(8, 8, 100);
    BigTable();
    board->view.Set(0.5f, {1000, 800});
    const int t = board->MakeTray();
    for (Piece* p : board->grid) board->PutInTray(t, p);
    drive->Frame();
    ASSERT_EQ(Panels().Columns(t), 3) << "64 pixels a piece in a quarter of the screen";
    const engine::Point over = Middle(Panels().BodyOf(t));
    drive->Move(over.x, over.y);
    drive->Frame();

    drive->Wheel(-2);
    drive->Frame();
    EXPECT_EQ(Trays()[t].scroll, 2.0f);
    EXPECT_EQ(board->view.Scale(), 0.5f) << "the table did not see the wheel";
    drive->Wheel(-100);
    drive->Frame();
    const int rows = (64 + 2) / 3;
    EXPECT_EQ(Trays()[t].scroll, static_cast<float>(rows - Panels().RowsShown(t))) << "never past the last row";

    drive->KeyDown(SDLK_LCTRL);
    drive->Wheel(30);
    drive->Frame();
    drive->KeyUp(SDLK_LCTRL);
    drive->Frame();
    EXPECT_EQ(Trays()[t].zoom, jigsaw::Trays::kMostZoom);
    EXPECT_EQ(Panels().CellSize(t), 64.0f * jigsaw::Trays::kMostZoom);
    EXPECT_EQ(board->view.Scale(), 0.5f);

    const engine::Point fold = Middle(Panels().FoldMarkOf(t));
    drive->Click(fold.x, fold.y);
    EXPECT_TRUE(Trays()[t].folded);
    EXPECT_EQ(Panels().PanelOf(t).h, TrayPanels::kTitleHeight);
    EXPECT_EQ(Panels().TrayAt(over), -1) << "folded, the table shows below its title";

    const engine::Point close = Middle(Panels().CloseMarkOf(t));
    drive->Click(close.x, close.y);
    EXPECT_EQ(Trays().Count(), 0);
    for (const Piece* p : board->grid) EXPECT_FALSE(p->inTray) << "its pieces are back on the table";
}

TEST_F(TrayPanelsOnBoard, DockedTraysShareTheRightEdgeAndFloatingOnesKeepTheirRectangle) {
    MakePuzzle(2, 2, 100);
    jigsaw::Trays& trays = board->PieceTrays();
    for (int i = 0; i < 4; ++i) board->MakeTray();
    trays[1].folded = true;
    trays[3].place = {jigsaw::TrayPlace::Dock::Floating, 0.1f, 0.2f, 0.3f, 0.4f};
    // Two open docked trays share what the folded one's title leaves of 768 pixels.
    const float share = (768.0f - TrayPanels::kTitleHeight) / 2.0f;
    const struct {
        int tray;
        float x, y, w, h;
    } cases[] = {
        {0, 768, 0, 256, share},
        {1, 768, share, 256, TrayPanels::kTitleHeight},
        {2, 768, share + TrayPanels::kTitleHeight, 256, share},
        {3, 102.4f, 153.6f, 307.2f, 307.2f},
    };
    for (const auto& c : cases) {
        const TrayPanels::Rect r = Panels().PanelOf(c.tray);
        EXPECT_NEAR(r.x, c.x, 0.01f) << c.tray;
        EXPECT_NEAR(r.y, c.y, 0.01f) << c.tray;
        EXPECT_NEAR(r.w, c.w, 0.01f) << c.tray;
        EXPECT_NEAR(r.h, c.h, 0.01f) << c.tray;
    }
    EXPECT_EQ(Panels().TrayAt({200, 200}), 3);
    EXPECT_EQ(Panels().TrayAt({500, 200}), -1);
}

}  // namespace
}  // namespace boardtest
