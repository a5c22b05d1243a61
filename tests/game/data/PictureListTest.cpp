// The picture list and the piece counts the book offers: hostile pzls.xml files never crash the
// galleries, never leave a selection outside its gallery, and every stored count is one the cut
// can make.
#include "game/data/PictureList.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/SharedAssets.h"
#include "support/HeadlessGame.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using jigsaw::PiecesFor;
using jigsaw::ShortSidePiecesFor;

TEST(PieceCount, ShortSideFromTheOfferedCount) {
    struct Case {
        int count, w, h, min;
        bool clamped;
    } cases[] = {
        {100, 400, 300, 9, false},  // long side 11, then 100 / 11 = 9 along the short side
        {100, 300, 400, 9, false},  // the same picture upright
        {48, 400, 300, 6, false},         {1000, 400, 300, 27, false},  // a 1000-piece picture keeps its count
        {1, 400, 300, 3, true},                                    // tiny counts are raised to what the cut can make
        {2, 100, 1000, 3, true},                                   // 2 / 0 would have been asked here
        {2000000000, 400, 300, 40, true}, {100, 0, 0, 10, false},  // no picture size: counted as square
    };
    for (const Case& c : cases) {
        bool clamped = !c.clamped;
        EXPECT_EQ(ShortSidePiecesFor(c.count, c.w, c.h, &clamped), c.min) << c.count << " " << c.w << "x" << c.h;
        EXPECT_EQ(clamped, c.clamped) << c.count;
    }
    EXPECT_EQ(PiecesFor(6, 400, 300), 48);  // 8 x 6
    EXPECT_EQ(PiecesFor(5, 64, 64), 25);
    EXPECT_EQ(PiecesFor(3, 0, 10), 9);
}

// A panorama's copy is 896 pixels wide and a few dozen tall: 40 along its short side would have cut
// 664 x 40 pieces a pixel wide. The long side takes 149 at most, either way up, whatever its size;
// shapes the game ships stay as they were.
TEST(PictureList, APanoramaIsNotCutIntoPiecesAPixelWide) {
    struct Case {
        int m, w, h;
        jigsaw::PieceGrid grid;
    } cases[] = {
        {40, 896, 54, {133, 8}},     // a 4000 x 240 photo's copy
        {40, 54, 896, {8, 133}},     // the same, upright
        {40, 4000, 240, {133, 8}},   // its large copy counts alike
        {5, 896, 54, {83, 5}},       // few pieces are not touched
        {40, 896, 13, {207, 3}},     // the longest picture there can be: never fewer than 3
        {40, 2560, 1080, {95, 40}},  // 21:9
        {40, 1024, 768, {53, 40}},
    };
    for (const Case& c : cases) {
        const jigsaw::PieceGrid g = jigsaw::GridFor(c.m, c.w, c.h);
        EXPECT_EQ(g.x, c.grid.x) << c.w << "x" << c.h << " at " << c.m;
        EXPECT_EQ(g.y, c.grid.y) << c.w << "x" << c.h << " at " << c.m;
    }
}

class HostileList : public ::testing::Test {
protected:
    std::string Write(const std::string& xml) {
        const std::string path = dir / "pzls.xml";
        testsupport::WriteFile(path, xml);
        return path;
    }
    testsupport::TempDir dir;
};

std::string Pictures(int n, const std::string& amount = "24") {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "<p adrSm=\"p" + std::to_string(i) + ".jpg\" adrFm=\"f" + std::to_string(i) + ".jpg\" amount=\"" + amount +
             "\" rot=\"true\"/>";
    return s;
}

TEST_F(HostileList, MissingMalformedOrEmptyGiveNoCategories) {
    EXPECT_TRUE(jigsaw::ReadPictureList((dir / "none.xml").c_str()).empty());
    EXPECT_TRUE(jigsaw::ReadPictureList(nullptr).empty());
    EXPECT_TRUE(jigsaw::ReadPictureList(Write("<pictures><category><p adrSm=").c_str()).empty());
    EXPECT_TRUE(jigsaw::ReadPictureList(Write("").c_str()).empty());
    EXPECT_TRUE(jigsaw::ReadPictureList(Write("<pictures/>").c_str()).empty());
    EXPECT_TRUE(jigsaw::ReadPictureList(dir.path().c_str()).empty());  // a folder in the file's place
}

TEST_F(HostileList, CategoriesPastTheTabsAreLeftOutAndCommentsAreNoCategories) {
    std::string xml = "<pictures><!-- first --><c>" + Pictures(1) + "<!-- x --></c>";
    for (int i = 0; i < 12; ++i) xml += "<c>" + Pictures(2) + "</c>";
    const auto list = jigsaw::ReadPictureList(Write(xml + "</pictures>").c_str());
    ASSERT_EQ(static_cast<int>(list.size()), jigsaw::kMaxCategories);  // tab 10 stays the saves tab
    EXPECT_EQ(list[0].size(), 1u);
    EXPECT_EQ(list[0][0].preview, "p0.jpg");
    EXPECT_EQ(list[0][0].full, "f0.jpg");
    EXPECT_TRUE(list[0][0].rotation);
}

TEST_F(HostileList, ACategoryKeepsAtMostItsBoundOfPictures) {
    const std::string many = "<c>" + Pictures(100000) + "</c>";
    const auto list =
        jigsaw::ReadPictureList(Write("<pictures>" + many + "<c>" + Pictures(3) + "</c></pictures>").c_str());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(static_cast<int>(list[0].size()), jigsaw::kMaxPicturesPerCategory);
    EXPECT_EQ(list[0].back().preview, "p" + std::to_string(jigsaw::kMaxPicturesPerCategory - 1) + ".jpg");
    EXPECT_EQ(list[1].size(), 3u) << "the next category is read as usual";
}

TEST_F(HostileList, EveryGalleryKeepsItsSelectionInsideAndItsCountsInRange) {
    testsupport::HeadlessGame game;
    struct Case {
        const char* what;
        std::string category;
        int pictures;
    } cases[] = {
        {"empty category", "<c/>", 0},
        {"one picture", "<c>" + Pictures(1) + "</c>", 1},
        {"missing attributes", "<c><p/><p/></c>", 2},
        {"negative amount", "<c>" + Pictures(3, "-50") + "</c>", 3},
        {"tiny amount", "<c>" + Pictures(3, "1") + "</c>", 3},
        {"huge amount", "<c>" + Pictures(3, "2147483647") + "</c>", 3},
        {"amount that is no number", "<c>" + Pictures(9, "lots") + "</c>", 9},
        {"amount the cut cannot make", "<c>" + Pictures(2, "101") + "</c>", 2},
    };
    const jigsaw::SharedAssets assets;
    for (const Case& c : cases) {
        const auto list = jigsaw::ReadPictureList(Write("<pictures>" + c.category + "</pictures>").c_str());
        ASSERT_EQ(list.size(), 1u) << c.what;
        jigsaw::Gallery gallery(assets, list[0]);
        gallery.SetPos(512, 384);
        ASSERT_EQ(static_cast<int>(gallery.frames.size()), c.pictures) << c.what;
        for (const jigsaw::PictureTile* f : gallery.frames) {
            EXPECT_GE(f->minPieces, jigsaw::kMinPieces) << c.what;
            EXPECT_LE(f->minPieces, jigsaw::kMaxPieces) << c.what;
            // The box shows what the cut will make, whatever the list asked for.
            EXPECT_LT(f->info->count, 100000) << c.what;
            EXPECT_EQ(f->info->count, f->PiecesFor(f->minPieces)) << c.what;
        }
        if (c.pictures == 0) {
            EXPECT_EQ(gallery.Selected(), nullptr);
            EXPECT_EQ(gallery.Update(), -1) << c.what;
        } else {
            ASSERT_NE(gallery.Selected(), nullptr) << c.what;
            EXPECT_LT(gallery.selected, c.pictures) << c.what;
            EXPECT_EQ(gallery.Update(), 0) << c.what;
        }
        gallery.Render();
    }
}

}  // namespace
