// The trays on the board fixture, driven through SDL events in the real loop: pieces and groups
// dragged in and out at two zooms, the send key, the panels' wheel, fold and close, names typed
// over the title, trays moved, docked and sized, joins inside a tray, and what a piece in a tray
// no longer takes part in on the table.
#include "BoardFixture.h"

#include "game/data/Config.h"
#include "engine/core/Input.h"
#include "engine/core/Utf.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace boardtest {
namespace {

using jigsaw::Piece;
using jigsaw::TrayPanels;

// Board fixture whose input arrives as SDL events through an InputDriver, so each step goes
// through the real loop.
class TrayPanelsOnBoard : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // The driver runs over the game; its update and render hooks call the board's own Update
        // and Render.
        drive = std::make_unique<testsupport::InputDriver>(Game());
        drive->update = [this] { return board->Update(); };
        drive->render = [this] {
            // The recorder's calls are cleared before each render, leaving only the latest frame's
            // draw calls.
            Game().Recorder()->calls.clear();
            board->Render();
        };
    }
    void TearDown() override {
        // The driver is released before the base fixture tears down, since its hooks capture this
        // and the board.
        drive.reset();
        BoardFixture::TearDown();
    }
    // A table larger than the screen, as a big puzzle has.
    void BigTable(float w = 4096, float h = 3072) {
        // The default 4096 by 3072 table gets clip bounds 50 in from each side: 50 to 4046 across
        // and 50 to 3022 down.
        board->bigTable = true;
        board->view.SetTable(w, h);
        board->clipLeft = board->clipTop = 50;
        board->clipRight = static_cast<int>(w) - 50;
        board->clipBottom = static_cast<int>(h) - 50;
    }
    engine::Point OnScreen(const Piece* p) const {
        const engine::PointF s = board->view.ToScreen(board->TablePos(p));
        // Adding 0.5 before the int cast rounds positive screen coordinates to the nearest pixel.
        return {static_cast<int>(s.x + 0.5f), static_cast<int>(s.y + 0.5f)};
    }
    static engine::Point Middle(const TrayPanels::Rect& r) {
        // Centre of a panel rectangle, truncated to whole pixels.
        return {static_cast<int>(r.x + r.w / 2.0f), static_cast<int>(r.y + r.h / 2.0f)};
    }
    const TrayPanels& Panels() const { return board->Panels(); }
    const jigsaw::Trays& Trays() const { return board->PieceTrays(); }
    void Group(std::initializer_list<Piece*> pieces, int number) {
        for (Piece* p : pieces) p->groupNumber = number;
    }
    void DoubleClick(engine::Point at) {
        drive->Click(at.x, at.y);
        // A click followed by a second press with click count 2 is reported as a double click.
        drive->Press(at.x, at.y, SDL_BUTTON_LEFT, 2);
        drive->Frame();
        drive->Release(at.x, at.y);
        drive->Frame();
    }
    // Text with no key, as an input method sends it: its text key is let go on the next frame.
    void Type(const std::string& text) {
        // Two frames: the first delivers the text, the second lets its text key go.
        drive->TextOnly(text);
        drive->Frame();
        drive->Frame();
    }
    // Backspace over the whole name in the field.
    void EraseName(int tray) {
        // One backspace per UTF-16 unit of the name, so a name of 4 Cyrillic letters takes 4
        // backspaces, not one per UTF-8 byte.
        const std::size_t units = engine::Utf8ToUtf16(Trays()[tray].name).size();
        for (std::size_t i = 0; i < units; ++i) drive->Tap(SDLK_BACKSPACE);
    }
    std::unique_ptr<testsupport::InputDriver> drive;
};

TEST_F(TrayPanelsOnBoard, PiecesAndGroupsGoInAndComeOutUnderTheHandAtEveryZoom) {
    // Run at zoom 1 and 0.5 so the screen-to-table conversion is checked at both.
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
        // a and b share group 7, and lastGroupNumber follows it.
        Group({a, b}, 7);
        board->lastGroupNumber = 7;

        // In: dropped anywhere over the panel's body.
        const engine::Point over = Middle(Panels().BodyOf(0));
        engine::Point from = OnScreen(loose);
        drive->Drag(from.x, from.y, over.x, over.y);
        EXPECT_TRUE(loose->inTray) << scale;
        EXPECT_EQ(Trays().TrayOf(board->CutNumber(loose)), 0);
        from = OnScreen(b);
        // Dropping b 40 pixels lower carries all of group 7 in as a single item, which makes 2
        // items with the loose piece.
        drive->Drag(from.x, from.y, over.x, over.y + 40);
        EXPECT_TRUE(a->inTray && b->inTray) << "the whole group goes in";
        EXPECT_EQ(a->groupNumber, 7);
        EXPECT_EQ(Panels().ItemsOf(0).size(), 2u) << "a group is one item";
        // PieceAt returns 0 where a lay: a piece in a tray cannot be picked up from the table.
        EXPECT_EQ(board->PieceAt(OnScreen(a).x, OnScreen(a).y), 0) << "not under the hand on the table";
        EXPECT_FALSE(board->Input().Held());
        EXPECT_TRUE(board->Stats().pocketUsed) << "a tray counts as the pocket";

        // Out: pressed in its cell, let go on the table, it lies under the hand at the table's zoom.
        engine::Point cell = Middle(Panels().CellOf(0, 1));
        // The loose piece went in first, so cell 1 holds the group.
        drive->Drag(cell.x, cell.y, 300, 250);
        EXPECT_FALSE(a->inTray || b->inTray) << scale;
        EXPECT_EQ(a->groupNumber, 7) << "it comes out joined";
        EXPECT_EQ(b->groupNumber, 7);
        EXPECT_NEAR(b->GetPosX() - a->GetPosX(), 100.0f, 0.01f) << "and in its shape";
        const engine::PointF under = board->view.ToTable({300, 250});
        // Tolerance 2 / scale allows two screen pixels in table units: 2 at zoom 1, 4 at zoom 0.5.
        EXPECT_NEAR(a->GetPosX(), under.x, 2.0f / scale) << scale;
        EXPECT_NEAR(a->GetPosY(), under.y, 2.0f / scale) << scale;

        cell = Middle(Panels().CellOf(0, 0));
        drive->Drag(cell.x, cell.y, 350, 200);
        EXPECT_FALSE(loose->inTray);
        EXPECT_NEAR(loose->GetPosX(), board->view.ToTable({350, 200}).x, 2.0f / scale) << scale;
        // With both items out, the tray's piece list is empty.
        EXPECT_TRUE(Trays()[0].pieces.empty());
    }
}

TEST_F(TrayPanelsOnBoard, ARubberBandSelectionGoesInWholeAndComesOutPieceByPieceAtEveryZoom) {
    // c and d, selected by a band, go into the tray together but come out one at a time.
    for (const float scale : {1.0f, 0.5f}) {
        MakePuzzle(3, 3, 100);
        BigTable();
        board->view.Set(scale, {600, 500});
        ASSERT_EQ(board->MakeTray(), 0);
        Piece *c = GridPiece(0, 2), *d = GridPiece(2, 2), *left = GridPiece(1, 1);
        Place(c, 500, 500);
        Place(d, 650, 500);
        Place(left, 900, 900);

        // The band round the two, from empty table to empty table.
        const engine::PointF from = board->view.ToScreen({420, 420}), to = board->view.ToScreen({730, 580});
        // The band spans table (420, 420) to (730, 580), enclosing c at (500, 500) and d at (650,
        // 500) but not left at (900, 900); both ends lie on empty table, so the drag draws a band
        // instead of moving a piece.
        drive->Drag(static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x), static_cast<int>(to.y));
        ASSERT_TRUE(c->selected && d->selected) << scale;
        ASSERT_FALSE(left->selected);

        const engine::Point over = Middle(Panels().BodyOf(0));
        const engine::Point at = OnScreen(c);
        drive->Drag(at.x, at.y, over.x, over.y);
        EXPECT_TRUE(c->inTray && d->inTray) << scale << ": the whole selection goes in";
        EXPECT_FALSE(left->inTray);
        EXPECT_FALSE(c->selected || d->selected) << "and is no selection there";
        // The selection enters as two separate items, not as a group.
        EXPECT_EQ(Panels().ItemsOf(0).size(), 2u);

        for (const engine::Point out : {engine::Point(300, 250), engine::Point(350, 300)}) {
            // Cell 0 each time: once the first item leaves, the other takes its cell.
            const engine::Point cell = Middle(Panels().CellOf(0, 0));
            drive->Drag(cell.x, cell.y, out.x, out.y);
        }
        EXPECT_FALSE(c->inTray || d->inTray) << scale;
        // c came out first at (300, 250) and d second at (350, 300).
        EXPECT_NEAR(c->GetPosX(), board->view.ToTable({300, 250}).x, 2.0f / scale) << scale;
        EXPECT_NEAR(d->GetPosX(), board->view.ToTable({350, 300}).x, 2.0f / scale) << scale;
    }
}

TEST_F(TrayPanelsOnBoard, APieceInATrayIsOutOfEveryTableTool) {
    // A 2 by 1 puzzle whose left piece is put in a tray directly through PutInTray.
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
    // The band from (250, 250) to (350, 350) covers the spot (300, 300) where left lay.
    drive->Drag(250, 250, 350, 350);
    EXPECT_FALSE(left->selected);

    // A neighbour let go right beside where it lay does not join it.
    const engine::Point from = OnScreen(right);
    // right is dropped 100 pixels to the right of left's old place, where it would lie beside it
    // in the picture.
    drive->Drag(from.x, from.y, 400, 300);
    EXPECT_EQ(right->groupNumber, 0);
    EXPECT_EQ(left->groupNumber, 0);
}

TEST_F(TrayPanelsOnBoard, TheSendKeyPutsWhatTheHandPointsAtInTheLastTrayUsed) {
    MakePuzzle(3, 1, 100);
    // The three pieces lie at x 200, 400 and 600 on y 400.
    for (int c = 0; c < 3; ++c) Place(GridPiece(c, 0), 200.0f + 200.0f * c, 400);

    // No tray yet: the key makes one.
    drive->Move(200, 400);
    drive->Frame();
    // The tap sends t with its text; with no tray yet, it makes one named trayName + " 1" and puts
    // the piece under the hand into it.
    drive->Tap(SDLK_t, "t");
    ASSERT_EQ(Trays().Count(), 1);
    EXPECT_TRUE(GridPiece(0, 0)->inTray);
    EXPECT_EQ(Trays()[0].name, std::string(Texts().trayName) + " 1");

    // A second tray used by a drag is the one the key fills next, also with a piece in the hand.
    board->MakeTray();
    const engine::Point second = Middle(Panels().BodyOf(1));
    // Dragging the second piece into tray 1 makes tray 1 the last used.
    drive->Drag(400, 400, second.x, second.y);
    ASSERT_TRUE(GridPiece(1, 0)->inTray);
    // The third piece is held when t is tapped; it must end in tray 1 with nothing held after the
    // release.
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
    // All 64 pieces go into one tray over a big table at half zoom.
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

    // A wheel of -2 over the tray scrolls it two rows and leaves the table's zoom at 0.5.
    drive->Wheel(-2);
    drive->Frame();
    EXPECT_EQ(Trays()[t].scroll, 2.0f);
    EXPECT_EQ(board->view.Scale(), 0.5f) << "the table did not see the wheel";
    drive->Wheel(-100);
    drive->Frame();
    // 64 pieces in 3 columns need (64 + 2) / 3 = 22 rows, so the scroll stops at 22 less the rows
    // shown.
    const int rows = (64 + 2) / 3;
    EXPECT_EQ(Trays()[t].scroll, static_cast<float>(rows - Panels().RowsShown(t))) << "never past the last row";

    // With Ctrl held the wheel zooms the tray; 30 steps push it to the kMostZoom cap, and the cell
    // size becomes 64 times that.
    drive->KeyDown(SDLK_LCTRL);
    drive->Wheel(30);
    drive->Frame();
    drive->KeyUp(SDLK_LCTRL);
    drive->Frame();
    EXPECT_EQ(Trays()[t].zoom, jigsaw::Trays::kMostZoom);
    EXPECT_EQ(Panels().CellSize(t), 64.0f * jigsaw::Trays::kMostZoom);
    EXPECT_EQ(board->view.Scale(), 0.5f);

    // Folded, the panel is only its title, so the point that was over the body belongs to no tray.
    const engine::Point fold = Middle(Panels().FoldMarkOf(t));
    drive->Click(fold.x, fold.y);
    EXPECT_TRUE(Trays()[t].folded);
    EXPECT_EQ(Panels().PanelOf(t).h, TrayPanels::kTitleHeight);
    EXPECT_EQ(Panels().TrayAt(over), -1) << "folded, the table shows below its title";

    // The close mark removes the tray and puts every piece back on the table.
    const engine::Point close = Middle(Panels().CloseMarkOf(t));
    drive->Click(close.x, close.y);
    EXPECT_EQ(Trays().Count(), 0);
    for (const Piece* p : board->grid) EXPECT_FALSE(p->inTray) << "its pieces are back on the table";
}

TEST_F(TrayPanelsOnBoard, DockedTraysShareTheRightEdgeAndFloatingOnesKeepTheirRectangle) {
    MakePuzzle(2, 2, 100);
    jigsaw::Trays& trays = board->PieceTrays();
    // Trays 0 to 2 keep the right dock at x 768; tray 1 is folded and tray 3 floats, placed by
    // fractions of the window.
    for (int i = 0; i < 4; ++i) board->MakeTray();
    trays[1].folded = true;
    // The fractions are of the 1024 by 768 window: x 0.1 * 1024 = 102.4, y 0.2 * 768 = 153.6, w
    // 0.3 * 1024 = 307.2, h 0.4 * 768 = 307.2.
    trays[3].place = {jigsaw::TrayPlace::Dock::Floating, 0.1f, 0.2f, 0.3f, 0.4f};
    // The dock starts below the pocket's button and ends at the window's foot (no play panel here).
    const TrayPanels::Rect area = Panels().DockArea();
    ASSERT_GT(area.y, 0.0f) << "the pocket's button";
    ASSERT_EQ(area.y + area.h, 768.0f);
    // Two open docked trays share what the folded one's title leaves of the dock.
    const float top = area.y, share = (area.h - TrayPanels::kTitleHeight) / 2.0f;
    const struct {
        int tray;
        float x, y, w, h;
    } cases[] = {
        {0, 768, top, 256, share},
        {1, 768, top + share, 256, TrayPanels::kTitleHeight},
        {2, 768, top + share + TrayPanels::kTitleHeight, 256, share},
        {3, 102.4f, 153.6f, 307.2f, 307.2f},
    };
    for (const auto& c : cases) {
        const TrayPanels::Rect r = Panels().PanelOf(c.tray);
        EXPECT_NEAR(r.x, c.x, 0.01f) << c.tray;
        EXPECT_NEAR(r.y, c.y, 0.01f) << c.tray;
        EXPECT_NEAR(r.w, c.w, 0.01f) << c.tray;
        EXPECT_NEAR(r.h, c.h, 0.01f) << c.tray;
    }
    // (200, 200) lies in the floating tray's 102.4 to 409.6 by 153.6 to 460.8 rectangle; (500,
    // 200) is left of the dock at 768 and in no tray.
    EXPECT_EQ(Panels().TrayAt({200, 200}), 3);
    EXPECT_EQ(Panels().TrayAt({500, 200}), -1);
}

TEST_F(TrayPanelsOnBoard, ANewTrayIsNamedByTypingOverItsTitleAndTheTableSeesNoneOfTheKeys) {
    const std::string x15(15, 'x');  // as much as one text event carries
    const struct {
        const char* what;
        bool pencil;  // opened by the pencil mark, else by a double click on the title
        bool erase;
        std::vector<std::string> typed;  // texts; "t", "z" and "home" are also the table's keys
        SDL_Keycode end;                 // Enter, Esc, or 0: a press on the table
        std::string wanted;              // empty: the old name stays
    } cases[] = {
        {"Latin, with the table's keys", false, true, {"Sky", "t", "z", "home"}, SDLK_RETURN, "Skytz"},
        {"Cyrillic", true, true, {"Небо", " ", "края"}, SDLK_RETURN, "Небо края"},
        {"Esc drops it", false, true, {"Other"}, SDLK_ESCAPE, ""},
        {"an empty name keeps the old", true, true, {}, SDLK_RETURN, ""},
        {"a press elsewhere keeps it", true, true, {"Left"}, 0, "Left"},
        {"never past 64 characters",
         true,
         true,
         {x15, x15, x15, x15, "0123", "456"},
         SDLK_RETURN,
         x15 + x15 + x15 + x15 + "0123"},
        {"typed after the old name", false, false, {" b"}, SDLK_RETURN, std::string(Texts().trayName) + " 1 b"},
    };
    // Each case makes a tray from the sort menu, opens its name, types and ends the edit; the
    // table must react to none of the keys.
    for (const auto& c : cases) {
        MakePuzzle(3, 3, 100);
        BigTable();
        board->view.Set(0.5f, {1000, 800});
        Place(GridPiece(1, 1), 1000, 800);
        drive->Move(500, 400);
        drive->Frame();
        // Made by the sort menu's last entry.
        board->SortChoices().Open({500, 700});
        drive->Frame();
        // The entry index is the NewTray command's value.
        const engine::Point entry = board->SortChoices().EntryMiddle(static_cast<int>(jigsaw::SortCommand::NewTray));
        drive->Click(entry.x, entry.y);
        ASSERT_EQ(Trays().Count(), 1) << c.what;
        // The generated name is kept for the cases whose wanted name is empty.
        const std::string old = Trays()[0].name;

        if (c.pencil) drive->Click(Middle(Panels().PencilMarkOf(0)).x, Middle(Panels().PencilMarkOf(0)).y);
        else DoubleClick(Middle(Panels().TitleOf(0)));
        ASSERT_EQ(Panels().RenamingTray(), 0) << c.what;
        if (c.erase) EraseName(0);
        for (const std::string& text : c.typed) {
            // "home", "t" and "z" go as key taps (t and z with their text), so they would reach
            // the table's keys if the field let them through; other strings go as text alone.
            // "home" adds no character, giving "Skytz".
            if (text == "home") drive->Tap(SDLK_HOME);
            else if (text == "t") drive->Tap(SDLK_t, "t");
            else if (text == "z") drive->Tap(SDLK_z, "z");
            else Type(text);
        }
        // The mouse returns off the tray before the edit ends.
        drive->Move(500, 400);
        if (c.end != 0) drive->Tap(c.end);
        else drive->Click(300, 300);
        EXPECT_FALSE(Panels().Renaming()) << c.what;
        // In the limit case four 15-character texts and "0123" reach exactly 64 characters, so
        // "456" is dropped.
        EXPECT_EQ(Trays()[0].name, c.wanted.empty() ? old : c.wanted) << c.what;
        EXPECT_EQ(board->view.Scale(), 0.5f) << c.what << ": no close-up, no whole view";
        EXPECT_TRUE(Trays()[0].pieces.empty()) << c.what << ": the send key sent nothing";
    }
}

TEST_F(TrayPanelsOnBoard, ATrayMovesByItsTitleDocksNearAnEdgeAndFloatsAgainOffIt) {
    using Dock = jigsaw::TrayPlace::Dock;
    const struct {
        engine::Point to;
        Dock dock;
    } cases[] = {
        {{5, 400}, Dock::Left},     {{1020, 300}, Dock::Right},   {{500, 4}, Dock::Top},
        {{600, 765}, Dock::Bottom}, {{400, 380}, Dock::Floating},
    };
    for (const auto& c : cases) {
        MakePuzzle(2, 2, 100);
        jigsaw::Trays& trays = board->PieceTrays();
        board->MakeTray();
        // Floating at a quarter of the window in each measure: top-left (256, 192), size 256 by
        // 192.
        trays[0].place = {Dock::Floating, 0.25f, 0.25f, 0.25f, 0.25f};
        const TrayPanels::Rect before = Panels().PanelOf(0);
        // Grabbed 60 across and 10 down inside the panel, on its title: (316, 202) here.
        const engine::Point title = {static_cast<int>(before.x + 60), static_cast<int>(before.y + 10)};
        drive->Drag(title.x, title.y, c.to.x, c.to.y);
        // Targets within a few pixels of the left, right, top or bottom window edge dock there;
        // (400, 380) is near no edge.
        EXPECT_EQ(trays[0].place.dock, c.dock) << c.to.x << "," << c.to.y;
        const TrayPanels::Rect after = Panels().PanelOf(0);
        if (c.dock == Dock::Floating) {
            // A floating move shifts the panel by the drag's offset, (84, 178) here, and keeps its
            // size.
            EXPECT_NEAR(after.x, before.x + static_cast<float>(c.to.x - title.x), 0.5f);
            EXPECT_NEAR(after.y, before.y + static_cast<float>(c.to.y - title.y), 0.5f);
            EXPECT_NEAR(after.w, before.w, 0.5f) << "a move keeps the size";
            continue;
        }
        const TrayPanels::Rect area = Panels().DockArea();
        // Docked, the panel lies inside the dock area and flush with at least one of its edges.
        EXPECT_GE(after.x, area.x);
        EXPECT_GE(after.y, area.y);
        EXPECT_LE(after.x + after.w, area.x + area.w + 0.01f);
        EXPECT_LE(after.y + after.h, area.y + area.h + 0.01f);
        const auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
        EXPECT_TRUE(near(after.x, area.x) || near(after.y, area.y) || near(after.x + after.w, area.x + area.w) ||
                    near(after.y + after.h, area.y + area.h))
            << "against its edge";

        // Dragged away by its title it floats where it is let go, still under the hand.
        const engine::Point from = Middle(Panels().TitleOf(0));
        // Dragged off by the title, the tray floats with its title under the release point.
        drive->Drag(from.x, from.y, 500, 300);
        EXPECT_EQ(trays[0].place.dock, Dock::Floating);
        EXPECT_EQ(Panels().TrayAt({500, 300}), 0);
        EXPECT_TRUE(Panels().TitleOf(0).Contains({500, 300}));
    }
}

TEST_F(TrayPanelsOnBoard, EdgesSizeAFloatingTrayWithinItsLimitsAndTheInnerEdgeSizesADock) {
    using Dock = jigsaw::TrayPlace::Dock;
    MakePuzzle(2, 2, 100);
    jigsaw::Trays& trays = board->PieceTrays();
    board->MakeTray();
    const auto floatAt = [&] {
        // Floating rectangle from (200, 200) to (500, 500), given as fractions of the 1024 by 768
        // window.
        trays[0].place = {Dock::Floating, 200.0f / 1024, 200.0f / 768, 300.0f / 1024, 300.0f / 768};
    };
    const struct {
        const char* what;
        int grabX, grabY, dx, dy;
        float x, y, w, h;
    } cases[] = {
        {"the bottom right corner", 498, 498, 50, 40, 200, 200, 350, 340},
        {"the left edge, past the window", 201, 350, -1000, 0, 0, 200, 500, 300},
        {"the right edge, to less than the least", 498, 350, -1000, 0, 200, 200, TrayPanels::kLeastWidth, 300},
        {"the top edge, to less than the least", 350, 201, 0, 1000, 200, 500 - TrayPanels::kLeastHeight, 300,
         TrayPanels::kLeastHeight},
        {"the bottom edge, past the window", 350, 498, 0, 1000, 200, 200, 300, 568},
    };
    for (const auto& c : cases) {
        // Reset before each drag so the cases do not build on each other. Each grab sits 1 or 2
        // pixels inside an edge or corner; the opposite edge stays, so the left edge pulled past
        // the window stops at x 0 (w 500), the bottom at 768 (h 568), and a shrink stops at the
        // least size.
        floatAt();
        drive->Drag(c.grabX, c.grabY, c.grabX + c.dx, c.grabY + c.dy);
        const TrayPanels::Rect r = Panels().PanelOf(0);
        EXPECT_NEAR(r.x, c.x, 0.5f) << c.what;
        EXPECT_NEAR(r.y, c.y, 0.5f) << c.what;
        EXPECT_NEAR(r.w, c.w, 0.5f) << c.what;
        EXPECT_NEAR(r.h, c.h, 0.5f) << c.what;
    }

    // Folded it is its title; unfolded it has its size back.
    floatAt();
    const TrayPanels::Rect open = Panels().PanelOf(0);
    drive->Click(Middle(Panels().FoldMarkOf(0)).x, Middle(Panels().FoldMarkOf(0)).y);
    EXPECT_EQ(Panels().PanelOf(0).h, TrayPanels::kTitleHeight);
    drive->Click(Middle(Panels().FoldMarkOf(0)).x, Middle(Panels().FoldMarkOf(0)).y);
    EXPECT_EQ(Panels().PanelOf(0).h, open.h);

    // Two trays on the right: the inner edge of either sets the dock for both.
    board->MakeTray();
    // Both trays on the right dock.
    trays[0].place.dock = trays[1].place.dock = Dock::Right;
    const TrayPanels::Rect docked = Panels().PanelOf(1);
    // Grabbed 1 pixel inside tray 1's inner edge and moved 100 pixels left: both trays widen by
    // 100 and stay flush with the window's right edge at 1024.
    drive->Drag(static_cast<int>(docked.x + 1), static_cast<int>(docked.y + docked.h / 2),
                static_cast<int>(docked.x - 99), static_cast<int>(docked.y + docked.h / 2));
    EXPECT_NEAR(Panels().PanelOf(0).w, docked.w + 100, 0.5f);
    EXPECT_NEAR(Panels().PanelOf(1).w, docked.w + 100, 0.5f);
    EXPECT_NEAR(Panels().PanelOf(0).x + Panels().PanelOf(0).w, 1024, 0.5f);
}

TEST_F(TrayPanelsOnBoard, AnItemDroppedOnItsPictureNeighbourInTheTrayJoinsItThere) {
    const struct {
        const char* what;
        int col;  // the dropped piece's column; the one in the tray is (1, 0)
        int turnsDropped, turnsThere;
        bool joins;
    } cases[] = {
        {"neighbours upright", 0, 0, 0, true},
        {"neighbours turned alike", 2, 1, 1, true},
        {"neighbours turned differently", 0, 1, 0, false},
        {"no neighbours", 3, 0, 0, false},
    };
    for (const auto& c : cases) {
        MakePuzzle(4, 1, 100, true);
        // there is column 1; dropped is column 0, 2 or 3, so column 3 has no side in common with
        // it.
        Piece *there = GridPiece(1, 0), *dropped = GridPiece(c.col, 0);
        there->quarterTurns = c.turnsThere;
        dropped->quarterTurns = c.turnsDropped;
        Place(there, 700, 500);
        Place(dropped, 200, 200);
        const int t = board->MakeTray();
        board->PutInTray(t, there);
        board->PutInTray(t, dropped);
        const int joinsBefore = board->Stats().joins, fragmentsBefore = board->Stats().fragmentsLeft;
        drive->Frame();

        // PutInTray order puts there in cell 0 and dropped in cell 1.
        const engine::Point from = Middle(Panels().CellOf(t, 1)), onto = Middle(Panels().CellOf(t, 0));
        drive->Drag(from.x, from.y, onto.x, onto.y);
        EXPECT_TRUE(dropped->inTray && there->inTray) << c.what << ": both stay in the tray";
        // A join keeps both in the tray as one item, adds one to joins and removes one fragment.
        EXPECT_EQ(Panels().ItemsOf(t).size(), c.joins ? 1u : 2u) << c.what;
        EXPECT_EQ(dropped->groupNumber != 0 && dropped->groupNumber == there->groupNumber, c.joins) << c.what;
        EXPECT_EQ(board->Stats().joins, joinsBefore + (c.joins ? 1 : 0)) << c.what << ": counted as a join";
        EXPECT_EQ(board->Stats().fragmentsLeft, fragmentsBefore - (c.joins ? 1 : 0)) << c.what;
        if (!c.joins) continue;

        // Let out, the group has the picture's shape at its turn.
        const engine::Point cell = Middle(Panels().CellOf(t, 0));
        drive->Drag(cell.x, cell.y, 400, 300);
        ASSERT_FALSE(there->inTray) << c.what;
        // along is the picture offset from there to dropped: -100 for column 0, +100 for column 2.
        // Upright it shows across; at one quarter turn it shows down, so column 2 lies 100 below
        // there.
        const float along = static_cast<float>(dropped->col - there->col) * 100.0f;
        EXPECT_NEAR(dropped->GetPosX() - there->GetPosX(), c.turnsThere == 1 ? 0.0f : along, 0.01f) << c.what;
        EXPECT_NEAR(dropped->GetPosY() - there->GetPosY(), c.turnsThere == 1 ? along : 0.0f, 0.01f) << c.what;
    }
}

}  // namespace
}  // namespace boardtest
