#include "game/board/TableView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using jigsaw::TableRect;
using jigsaw::TableView;

namespace {

TableView Make(float tableW, float tableH, int screenW = 1024, int screenH = 768) {
    TableView v;
    v.SetScreen(screenW, screenH);
    v.SetTable(tableW, tableH);
    return v;
}

void ExpectPoint(engine::PointF a, engine::PointF b, float tol = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

}  // namespace

TEST(TableView, ATableTheSizeOfTheScreenIsShownAsItIsAndZoomsInToTwice) {
    TableView v = Make(1024, 768);
    EXPECT_EQ(v.Scale(), 1.0f);
    EXPECT_EQ(v.Shift(), engine::PointF(0, 0));
    EXPECT_TRUE(v.Whole());
    // Exactly the screen's pixels: nothing the board drew before the view existed moves.
    EXPECT_EQ(v.ToTable({333, 251}), engine::PointF(333, 251));

    v.ZoomAt(0.5f, {100, 100});  // out past the whole table: stays whole
    EXPECT_EQ(v.Scale(), 1.0f);
    for (int i = 0; i < 10; ++i) v.ZoomAt(TableView::kZoomStep, {512, 384});
    EXPECT_FLOAT_EQ(v.Scale(), TableView::kMaxScale);
    EXPECT_FALSE(v.Whole());
    v.ShowAll();
    EXPECT_EQ(v.Shift(), engine::PointF(0, 0));
}

TEST(TableView, ZoomingKeepsThePointUnderTheCursorWhereItIs) {
    TableView v = Make(6000, 4500);
    EXPECT_NEAR(v.MinScale(), 768.0f / 4500.0f, 1e-6);
    v.Set(0.5f, {3000, 2250});
    const struct {
        float factor;
        engine::PointF cursor;
    } cases[] = {{1.25f, {200, 150}}, {0.8f, {900, 700}}, {1.25f, {512, 384}}, {1.25f, {1000, 20}}};
    for (const auto& c : cases) {
        const engine::PointF under = v.ToTable(c.cursor);
        v.ZoomAt(c.factor, c.cursor);
        ExpectPoint(v.ToScreen(under), c.cursor, 0.05f);
    }
}

TEST(TableView, TheViewNeverLeavesTheTable) {
    TableView v = Make(6000, 4500);
    v.Set(1.0f, {3000, 2250});
    v.Pan(100000, 100000);  // towards the top-left corner and far past it
    EXPECT_FLOAT_EQ(v.Visible().left, 0.0f);
    EXPECT_FLOAT_EQ(v.Visible().top, 0.0f);
    v.Pan(-100000, -100000);
    EXPECT_NEAR(v.Visible().right, 6000.0f, 0.01f);
    EXPECT_NEAR(v.Visible().bottom, 4500.0f, 0.01f);
    // Zoomed out to the whole table, it sits in the middle whatever the pan.
    v.ShowAll();
    v.Pan(300, -300);
    const TableRect all = v.Visible();
    EXPECT_NEAR((all.left + all.right) / 2.0f, 3000.0f, 0.5f);
    EXPECT_NEAR(all.top, 0.0f, 0.01f);
    EXPECT_NEAR(all.bottom, 4500.0f, 0.01f);
}

TEST(TableView, ShowMovesTheLeastAndZoomsOutOnlyWhenTheRectDoesNotFit) {
    TableView v = Make(6000, 4500);
    v.Set(1.0f, {3000, 2250});
    const TableRect before = v.Visible();

    // Already in view: nothing moves.
    v.Show({2800, 2100, 2900, 2200});
    EXPECT_EQ(v.Visible().left, before.left);
    EXPECT_EQ(v.Scale(), 1.0f);

    // Off to the right: the view pans at the same scale until it is in, with room to spare.
    const TableRect right{4000, 2200, 4200, 2300};
    v.Show(right);
    EXPECT_EQ(v.Scale(), 1.0f);
    EXPECT_GE(v.Visible().right, right.right);
    EXPECT_LE(v.Visible().left, right.left);
    EXPECT_EQ(v.Visible().top, before.top);

    // Two pieces far apart: zoomed out until both are in.
    const TableRect wide{500, 500, 5000, 900};
    v.Show(wide);
    EXPECT_LT(v.Scale(), 1.0f);
    EXPECT_LE(v.Visible().left, wide.left);
    EXPECT_GE(v.Visible().right, wide.right);
}

TEST(TableView, AKeptViewIsBroughtIntoRangeAndSurvivesAScreenChange) {
    TableView v = Make(6000, 4500);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float scale;
        engine::PointF centre;
        float expectScale;
    } cases[] = {
        {1.5f, {1000, 1000}, 1.5f},
        {50.0f, {1000, 1000}, TableView::kMaxScale},
        {0.001f, {1000, 1000}, 768.0f / 4500.0f},
        {nan, {1000, 1000}, 768.0f / 4500.0f},
        {1.0f, {nan, -1e30f}, 1.0f},
    };
    for (const auto& c : cases) {
        v.Set(c.scale, c.centre);
        EXPECT_NEAR(v.Scale(), c.expectScale, 1e-5) << c.scale;
        EXPECT_TRUE(std::isfinite(v.Shift().x) && std::isfinite(v.Shift().y));
        const TableRect r = v.Visible();
        EXPECT_GE(r.left, -0.01f);
        EXPECT_GE(r.top, -0.01f);
    }
    v.Set(1.5f, {1000, 1200});
    const engine::PointF centre = v.Centre();
    ExpectPoint(centre, {1000, 1200});
    // A new window size keeps the middle and the scale; a whole view stays whole.
    v.SetScreen(1920, 1080);
    ExpectPoint(v.Centre(), centre);
    EXPECT_FLOAT_EQ(v.Scale(), 1.5f);
    v.ShowAll();
    v.SetScreen(800, 600);
    EXPECT_TRUE(v.Whole());
}
