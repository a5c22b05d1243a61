// A category's gallery driven through the real input path: pages, arrows, selection and the
// double click that starts a picture.
#include "game/data/PictureList.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/SharedAssets.h"
#include "engine/gui/FourStateButton.h"
#include "support/HeadlessGame.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

jigsaw::PictureCategory Category(int n) {
    jigsaw::PictureCategory c;
    for (int i = 0; i < n; ++i) c.push_back({"p" + std::to_string(i) + ".jpg", "f.jpg", 24, i % 2 == 0});
    return c;
}

class Gallery : public ::testing::Test {
protected:
    void Open(int pictures) {
        gallery = std::make_unique<jigsaw::Gallery>(assets, Category(pictures));
        gallery->SetPos(512, 384);
        input.update = [this] { return last = gallery->Update(); };
    }
    engine::Point At(const engine::Sprite* s) const { return {static_cast<int>(s->pos.x), static_cast<int>(s->pos.y)}; }
    int ClickAt(const engine::Sprite* s, int button = SDL_BUTTON_LEFT) {
        const engine::Point p = At(s);
        return input.Click(p.x, p.y, button);
    }

    testsupport::HeadlessGame game;
    testsupport::InputDriver input{*game};
    const jigsaw::SharedAssets assets;  // none loaded: tiles and pages draw no figures
    std::unique_ptr<jigsaw::Gallery> gallery;
    int last = 0;
};

TEST_F(Gallery, PagesAndArrowsFollowThePictureCount) {
    struct Case {
        int pictures, pages;
        bool nextOnFirst;
    } cases[] = {{1, 1, false}, {8, 1, false}, {9, 2, true}, {10, 2, true}, {17, 3, true}};
    for (const Case& c : cases) {
        Open(c.pictures);
        EXPECT_EQ(gallery->pageCount, c.pages) << c.pictures;
        EXPECT_FALSE(gallery->prevButton->active) << c.pictures;
        EXPECT_EQ(gallery->nextButton->active, c.nextOnFirst) << c.pictures;
        // The second picture starts selected; a gallery of one selects its only picture.
        EXPECT_EQ(gallery->selected, c.pictures > 1 ? 1 : 0);
    }
}

TEST_F(Gallery, ArrowsTurnThePagesAndSelectTheFirstPictureOfTheNewOne) {
    Open(10);
    ClickAt(gallery->nextButton);
    EXPECT_EQ(gallery->pageIndex, 1);  // "2/2"
    EXPECT_EQ(gallery->selected, 8);
    EXPECT_FALSE(gallery->nextButton->active);
    EXPECT_TRUE(gallery->prevButton->active);
    ClickAt(gallery->nextButton);  // inactive: the page stays
    EXPECT_EQ(gallery->pageIndex, 1);
    ClickAt(gallery->prevButton);
    EXPECT_EQ(gallery->pageIndex, 0);  // "1/2"
    EXPECT_EQ(gallery->selected, 0);
}

TEST_F(Gallery, EitherButtonSelectsADoubleClickStarts) {
    Open(10);
    // Pictures 1 to 4 form the upper row, 5 to 8 the lower one.
    EXPECT_LT(gallery->frames[0]->pos.y, gallery->frames[4]->pos.y);
    EXPECT_EQ(ClickAt(gallery->frames[5]), 5);
    EXPECT_EQ(gallery->selected, 5);
    EXPECT_EQ(ClickAt(gallery->frames[2], SDL_BUTTON_RIGHT), 2);
    EXPECT_EQ(gallery->selected, 2);
    // A double click on a picture that was not selected selects it and asks for the start.
    const engine::Point p = At(gallery->frames[6]);
    input.Move(p.x, p.y);
    input.Press(p.x, p.y, SDL_BUTTON_LEFT, 2);
    EXPECT_EQ(input.Frame(), jigsaw::Gallery::kStart);
    EXPECT_EQ(gallery->selected, 6);
    // Pictures of another page do not react: their place belongs to the shown page's picture.
    EXPECT_EQ(ClickAt(gallery->frames[9]), 1);
    EXPECT_EQ(gallery->selected, 1);
}

// A long category costs one page of previews: only the page shown has them, and a page turned
// to gets its own as the one left gives them up.
TEST_F(Gallery, OnlyThePageShownHasItsPreviews) {
    Open(1000);
    auto withPreview = [this] {
        std::vector<int> pages;
        for (size_t i = 0; i < gallery->frames.size(); ++i)
            if (gallery->frames[i]->HasPreview()) pages.push_back(static_cast<int>(i) / jigsaw::Gallery::kPerPage);
        return pages;
    };
    EXPECT_EQ(withPreview(), std::vector<int>(8, 0));
    ClickAt(gallery->nextButton);
    ASSERT_EQ(gallery->pageIndex, 1);
    EXPECT_EQ(withPreview(), std::vector<int>(8, 1));
    for (int i = 8; i < 16; ++i) {
        const jigsaw::PictureTile* f = gallery->frames[static_cast<size_t>(i)];
        EXPECT_GE(f->minPieces, jigsaw::kMinPieces);
        EXPECT_LE(f->minPieces, jigsaw::kMaxPieces);
    }
    // The new page's pictures answer where they are drawn.
    EXPECT_EQ(ClickAt(gallery->frames[13]), 13);
    ClickAt(gallery->prevButton);
    EXPECT_EQ(withPreview(), std::vector<int>(8, 0));
}

}  // namespace
