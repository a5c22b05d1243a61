// The sort menu's tray commands on the board fixture: edges, colours and lost pieces into trays,
// back to the table, and the menu itself driven through SDL events in the real loop.
#include "BoardFixture.h"

#include "game/data/Config.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <set>

namespace boardtest {
namespace {

using jigsaw::Piece;
using jigsaw::Rgb;

// A picture of four flat bands, top to bottom: red, green, blue, yellow.
std::vector<jigsaw::raster::Pixel> Bands(int w, int h) {
    const jigsaw::raster::Pixel band[4] = {0xFFE02020u, 0xFF20C020u, 0xFF2040E0u, 0xFFF0E020u};
    std::vector<jigsaw::raster::Pixel> px(static_cast<std::size_t>(w * h));
    // Rows pick a band by y * 4 / h, so each quarter of the rows is one band: with h = 40, rows 0
    // to 9 take the first band, 10 to 19 the second, and so on.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y * w + x)] = band[y * 4 / h];
    return px;
}

class TraySorting : public BoardFixture {
protected:
    // Each frame the driver calls Update and then Render; clearing the recorder first leaves only
    // that frame's draw calls in it.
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
        // The driver goes first because its update and render lambdas reach the board, which the
        // fixture's teardown takes away.
        drive.reset();
        BoardFixture::TearDown();
    }
    const jigsaw::Trays& Trays() const { return board->PieceTrays(); }
    std::unique_ptr<testsupport::InputDriver> drive;
};

TEST(CellColours, EachCellIsTheAverageOfItsPart) {
    const std::vector<jigsaw::raster::Pixel> px = Bands(40, 40);
    // A 40 x 40 picture cut 4 x 4 gives 10 x 10 cells, and each row of cells lies inside one band,
    // so cell 0 is red, cell 5 (row 1) green and cell 15 (row 3) yellow.
    const std::vector<Rgb> colours = jigsaw::Board::CellColours(px.data(), {40, 40}, 4, 4);
    ASSERT_EQ(colours.size(), 16u);
    EXPECT_EQ(colours[0], (Rgb{0xE0, 0x20, 0x20}));
    EXPECT_EQ(colours[5], (Rgb{0x20, 0xC0, 0x20}));
    EXPECT_EQ(colours[15], (Rgb{0xF0, 0xE0, 0x20}));
    // Half white, half black averages to grey; no pixels give nothing.
    const std::vector<jigsaw::raster::Pixel> half = {0xFFFFFFFFu, 0xFF000000u};
    // (255 + 0) / 2 = 127.5 comes out as 0x7F, so the mean is rounded down.
    EXPECT_EQ(jigsaw::Board::CellColours(half.data(), {2, 1}, 1, 1)[0], (Rgb{0x7F, 0x7F, 0x7F}));
    // A null picture gives an empty list rather than one colour for the single cell.
    EXPECT_TRUE(jigsaw::Board::CellColours(nullptr, {2, 1}, 1, 1).empty());
}

TEST_F(TraySorting, FourColourBandsGiveFourTraysOfOneBandEachAndBackPutsThemWhereTheyLay) {
    MakePuzzle(4, 4, 100);
    const std::vector<jigsaw::raster::Pixel> px = Bands(400, 400);
    // The colours come from a 400 x 400 banded picture cut 4 x 4, so each row of pieces has one
    // band's colour and grid index n / 4 is its band.
    board->pieceColours = jigsaw::Board::CellColours(px.data(), {400, 400}, 4, 4);
    // The positions are kept so the return from the trays can be checked piece by piece.
    std::vector<engine::PointF> before;
    for (const Piece* p : board->grid) before.emplace_back(p->GetPosX(), p->GetPosY());

    ASSERT_EQ(board->SortByColour(4), 4);
    ASSERT_EQ(Trays().Count(), 4);
    std::set<int> bands;
    std::set<std::string> names;
    for (const jigsaw::Tray& t : Trays().All()) {
        ASSERT_EQ(t.pieces.size(), 4u) << t.name;
        // Every piece in a tray shares the first piece's row, n / 4, so no tray mixes bands.
        for (const int n : t.pieces) EXPECT_EQ(n / 4, t.pieces[0] / 4) << "one band in " << t.name;
        bands.insert(t.pieces[0] / 4);
        names.insert(t.name);
    }
    // Four different rows across four trays of four pieces means each band got a tray of its own.
    EXPECT_EQ(bands.size(), 4u);
    // Only red and blue are checked by name; the trays take the colour-family texts, not numbers.
    EXPECT_TRUE(names.count(Texts().colourRed) && names.count(Texts().colourBlue)) << "named by their colours";
    for (const Piece* p : board->grid) EXPECT_TRUE(p->inTray);
    EXPECT_TRUE(board->Stats().pocketUsed);

    // All 16 pieces come back and the trays they filled are removed, with each piece at the exact
    // spot it had before the sort.
    EXPECT_EQ(board->BackFromTrays(), 16);
    EXPECT_EQ(Trays().Count(), 0);
    for (std::size_t i = 0; i < board->grid.size(); ++i) {
        EXPECT_FALSE(board->grid[i]->inTray);
        EXPECT_EQ(board->grid[i]->GetPosX(), before[i].x);
        EXPECT_EQ(board->grid[i]->GetPosY(), before[i].y);
    }
    // A second call finds nothing left to undo and returns 0.
    EXPECT_EQ(board->BackFromTrays(), 0) << "one command, undone once";
}

TEST_F(TraySorting, EdgePiecesAndLostPiecesGoToTraysOfTheirOwn) {
    MakePuzzle(4, 4, 100);
    // Two edge pieces joined stay on the table with their group.
    Piece *a = GridPiece(0, 0), *b = GridPiece(1, 0);
    // Giving both the same nonzero group joins them; a groupNumber of 0 marks a loose piece.
    a->groupNumber = b->groupNumber = 3;
    // A 4 x 4 puzzle has 12 edge pieces; the joined two stay, so 10 go into a single tray named
    // for edges.
    EXPECT_EQ(board->EdgesToTray(), 10);
    ASSERT_EQ(Trays().Count(), 1);
    EXPECT_EQ(Trays()[0].name, Texts().trayEdges);
    EXPECT_FALSE(a->inTray);
    // Exactly the loose edge pieces are in the tray: inner pieces and the joined pair stay on the
    // table.
    for (const Piece* p : board->grid) EXPECT_EQ(p->inTray, p->edge && p->groupNumber == 0);
    // The edges go back so the lost-piece case starts with no trays.
    board->BackFromTrays();

    // Lost: under the group (which lies above it), or off the part of the table in view.
    Piece *under = GridPiece(1, 1), *away = GridPiece(2, 1), *inSight = GridPiece(2, 2);
    // Pieces are 100 wide, so a overlaps under at (420,310); away at (3000,2500) lies far outside
    // the view set below, and inSight at (700,500) lies inside it.
    Place(a, 400, 300);
    Place(b, 500, 300);
    Place(under, 420, 310);
    Place(away, 3000, 2500);
    Place(inSight, 700, 500);
    board->view.SetTable(4096, 3072);
    board->view.Set(1.0f, {512, 384});
    // The draw stack is reordered so the group covers under, hiding it even though it lies in
    // view.
    board->Stack().Move(OrderIndex(under), static_cast<int>(board->Stack().size()) - 1);
    for (Piece* p : board->grid)
        if (p->groupNumber == 0 && p != under && p != away && p != inSight) board->PutInTray(board->MakeTray(), p);
    const int before = Trays().Count();
    // Only the hidden piece and the piece out of view count as lost; they go together into one new
    // tray added after the existing ones.
    EXPECT_EQ(board->LostToTray(), 2);
    ASSERT_EQ(Trays().Count(), before + 1);
    EXPECT_EQ(Trays()[before].pieces, (std::vector<int>{board->CutNumber(under), board->CutNumber(away)}));
    EXPECT_FALSE(inSight->inTray);
    EXPECT_EQ(Trays()[before].name, Texts().trayLost);
}

TEST_F(TraySorting, TheMenuRunsTheEntryClickedAndAClickElsewhereOnlyClosesIt) {
    MakePuzzle(4, 4, 100);
    jigsaw::SortMenu& menu = board->SortChoices();
    // An entry, or -1 for a click beside the menu.
    auto openAndClick = [&](int entry) {
        // The menu opens at a fixed screen point, and one frame runs so its entries are laid out
        // before EntryMiddle is asked for a position.
        menu.Open({600, 744});
        drive->Frame();
        // (20,20) lies well away from a menu opened at (600,744), so this is a click outside it.
        const engine::Point at = entry >= 0 ? menu.EntryMiddle(entry) : engine::Point{20, 20};
        drive->Click(at.x, at.y);
    };
    // Choosing Edges from the menu runs the command and closes the menu, leaving one tray.
    openAndClick(static_cast<int>(jigsaw::SortCommand::Edges));
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(Trays().Count(), 1);

    openAndClick(-1);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(Trays().Count(), 1) << "nothing ran";

    // NewTray adds an empty tray of the player's own, bringing the count to two.
    openAndClick(static_cast<int>(jigsaw::SortCommand::NewTray));
    EXPECT_EQ(Trays().Count(), 2);
    // Back undoes the Edges command even though NewTray ran after it, so only the tray that
    // command filled is removed.
    openAndClick(static_cast<int>(jigsaw::SortCommand::Back));
    EXPECT_EQ(Trays().Count(), 1) << "the edges' tray went back, the player's own stays";
    for (const Piece* p : board->grid) EXPECT_FALSE(p->inTray);

    // Choosing Spread from the menu sets sortUsed in the stats.
    openAndClick(static_cast<int>(jigsaw::SortCommand::Spread));
    EXPECT_TRUE(board->Stats().sortUsed) << "the old spread is still there";
}

}  // namespace
}  // namespace boardtest
