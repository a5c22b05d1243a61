// A tile of the own-pictures shelf that the preview cache says will be refused, on the recording
// device with the test font (the characters drawn can be read back): it draws no piece count, and
// its reason only while the pointer rests on it.
#include "game/data/Config.h"
#include "game/data/OwnPictures.h"
#include "game/data/PreviewCache.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/OwnPicturesShelf.h"
#include "game/screens/menu/PictureTile.h"
#include "WindowHarness.h"
#include "engine/core/PackReader.h"
#include "engine/core/Utf.h"
#include "engine/gui/Sprite.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

using jigsaw::OwnPicturesShelf;

std::u16string WithoutBreaks(const char* text) {
    std::u16string out = engine::Utf8ToUtf16(text ? text : "");
    std::erase(out, u'\n');
    return out;
}

TEST(RefusedTile, DrawsNoCountAndItsReasonOnlyWhileThePointerRestsOnIt) {
    testsupport::WindowHarness h;
    testsupport::TempDir folder, cache;
    for (const char* name : {"/forged.png", "/plain.png"})
        testsupport::WriteFile(folder.path() + name,
                               testsupport::PngOf(320, 240, [](int, int) { return 0xFF336699u; }));
    // A good picture that the cache says is damaged: the shelf believes the cache.
    const jigsaw::PreviewCache keys(cache.path(), OwnPicturesShelf::kPreviewSide, OwnPicturesShelf::kPreviewSide,
                                    0xFF000000u);
    const jigsaw::OwnPictures::Listing listing = jigsaw::OwnPictures::List(folder.path());
    ASSERT_EQ(listing.entries.size(), 2u);
    testsupport::WriteFile(cache.path() + "/" + keys.Key(listing.entries[0]) + ".refused", "Damaged\nforged\n");

    {
        engine::PackReader menu(Resources().menuPack, kMenuPackPassword);
        h.assets.sprites.infoBack = std::make_unique<engine::Sprite>(menu, Resources().whitePlate);
    }
    OwnPicturesShelf shelf(h.assets, folder.path(), cache.path(), 0xFF000000u);
    shelf.Reset(1024, 768);
    shelf.Refresh();
    const auto update = [&shelf] { return shelf.Update(); };
    const auto draw = [&shelf] {
        shelf.Render();
        shelf.RenderReason();
    };
    const jigsaw::PictureTile& forged = *shelf.frames[0];
    const jigsaw::PictureTile& plain = *shelf.frames[1];
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(forged.Refused() && plain.cutSize.x != 0) && std::chrono::steady_clock::now() < end) {
        h.Frame(update);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(forged.Refused());
    ASSERT_NE(plain.cutSize.x, 0);

    const std::u16string plainCount = engine::Utf8ToUtf16(std::to_string(plain.info->count));
    const std::u16string reason = WithoutBreaks(Texts().ownPictureDamaged);
    ASSERT_FALSE(reason.empty());
    // Both pictures are cut alike, so a count drawn twice would be the refused tile's too; the
    // tiles' names (no digits in them) are drawn besides.
    const auto countsDrawn = [&plainCount](const std::u16string& drawn) {
        int n = 0;
        for (std::size_t at = drawn.find(plainCount); at != std::u16string::npos; at = drawn.find(plainCount, at + 1))
            ++n;
        return n;
    };
    std::size_t mark = h.Mark();
    h.Frame(update, draw);
    EXPECT_EQ(countsDrawn(h.Drawn(mark)), 1) << "only the good tile has a count";

    // The pointer comes to rest on the marked tile: its reason, once it has rested a moment.
    h.drive->Move(static_cast<int>(forged.pos.x), static_cast<int>(forged.pos.y));
    mark = h.Mark();
    h.Frame(update, draw);
    EXPECT_EQ(h.Drawn(mark).find(reason), std::u16string::npos) << "not at once";
    for (int i = 0; i < 200 && shelf.ReasonShown() != 0; ++i) h.Frame(update);
    ASSERT_EQ(shelf.ReasonShown(), 0);
    mark = h.Mark();
    h.Frame(update, draw);
    EXPECT_NE(h.Drawn(mark).find(reason), std::u16string::npos);

    // Onto the good tile: the reason goes.
    h.drive->Move(static_cast<int>(plain.pos.x), static_cast<int>(plain.pos.y));
    mark = h.Mark();
    h.Frame(update, draw);
    EXPECT_EQ(shelf.ReasonShown(), -1);
    EXPECT_EQ(countsDrawn(h.Drawn(mark)), 1);
    EXPECT_EQ(h.Drawn(mark).find(reason), std::u16string::npos);
}

}  // namespace
