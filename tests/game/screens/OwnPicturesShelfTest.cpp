// The shelf of own pictures driven through the real input path: previews arrive from the worker
// for the page shown only, the arrows turn pages, and listing draws nothing from the game's
// random numbers.
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/OwnPicturesShelf.h"
#include "game/screens/SharedAssets.h"
#include "engine/gui/FourStateButton.h"
#include "support/HeadlessGame.h"
#include "support/InputDriver.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using jigsaw::OwnPicturesShelf;

class OwnShelf : public ::testing::Test {
protected:
    void Open(int pictures) {
        for (int i = 0; i < pictures; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/p%02d.png", i);
            // Every third one stands upright.
            const bool portrait = i % 3 == 0;
            // For i = 0, 3, 6 … the image is 240 wide and 320 high, otherwise 320 by 240, so
            // picture 0 is upright and picture 1 lies flat, as the first test expects of their cut
            // sizes.
            testsupport::WriteFile(folder.path() + name, testsupport::PngOf(portrait ? 240 : 320, portrait ? 320 : 240,
                                                                            [](int, int) { return 0xFF336699u; }));
        }
        // The shelf is built only after every file is written, so that the first Refresh lists all
        // of them; each input frame then runs the shelf's Update.
        shelf = std::make_unique<OwnPicturesShelf>(assets, folder.path(), cache.path(), 0xFF000000u);
        shelf->Reset(1024, 768);
        shelf->Refresh();
        input.update = [this] { return shelf->Update(); };
    }
    // A cut size of zero width means that no preview is held for picture i, either not yet loaded
    // or let go again.
    bool HasPreview(int i) const { return shelf->frames[static_cast<size_t>(i)]->cutSize.x != 0; }
    // Frames until `done`, the worker given real time; false after ten seconds.
    bool Until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            input.Frame();
            // The pause gives the worker thread real time between frames to finish previews.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Pictures first up to, but not including, end.
    bool PageReady(int first, int end) {
        return Until([this, first, end] {
            for (int i = first; i < end; ++i)
                if (!HasPreview(i)) return false;
            return true;
        });
    }

    testsupport::HeadlessGame game;
    testsupport::InputDriver input{*game};
    testsupport::TempDir folder, cache;
    const jigsaw::SharedAssets assets;  // none loaded: tiles and pages draw no figures
    std::unique_ptr<OwnPicturesShelf> shelf;
};

TEST_F(OwnShelf, OnlyThePageShownHoldsItsPreviews) {
    Open(20);
    ASSERT_EQ(shelf->Count(), 20);
    ASSERT_TRUE(PageReady(0, 8));
    // Twenty pictures make three pages of eight; only 0–7 may hold previews while page 0 shows.
    for (int i = 8; i < 20; ++i) EXPECT_FALSE(HasPreview(i)) << i;
    EXPECT_EQ(shelf->frames[0]->cutSize, engine::Point(240, 320));
    EXPECT_EQ(shelf->frames[1]->cutSize, engine::Point(320, 240));

    const engine::Sprite* next = shelf->nextButton;
    // The click goes through the input driver at the next button's position rather than calling
    // the shelf directly.
    input.Click(static_cast<int>(next->pos.x), static_cast<int>(next->pos.y));
    EXPECT_EQ(shelf->pageIndex, 1);
    EXPECT_EQ(shelf->selected, 8) << "turning a page selects its first picture";
    ASSERT_TRUE(PageReady(8, 16));
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(HasPreview(i)) << "page 1 let go of picture " << i;
    EXPECT_EQ(shelf->SelectedEntry()->displayName, "p08.png");
}

TEST_F(OwnShelf, ListingDrawsNoRandomNumbersAndSeesNewFiles) {
    Open(3);
    // The generator's state is read before a second listing so that any draw during Refresh would
    // change it.
    const std::uint32_t before = game->GetRandom().GetState();
    shelf->Refresh();
    EXPECT_EQ(game->GetRandom().GetState(), before) << "the shipped tiles and the scatter keep their numbers";
    // The file appears after the shelf was opened, so only the next Refresh can count it.
    testsupport::WriteFile(folder.path() + "/new.png",
                           testsupport::PngOf(320, 240, [](int, int) { return 0xFF808080u; }));
    shelf->Refresh();
    EXPECT_EQ(shelf->Count(), 4);
    EXPECT_TRUE(PageReady(0, 4));
}

}  // namespace
