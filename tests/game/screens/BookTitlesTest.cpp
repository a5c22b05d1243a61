// The titles over the book's category tabs: a title of the strings table as it stands, the
// number of the category where the table has no title for it.
#include "game/data/Config.h"
#include "game/data/ConfigForTests.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedAssets.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/Book.h"
#include "engine/gui/BitmapFont.h"
#include "support/Fixtures.h"
#include "support/HeadlessGame.h"
#include "support/WorkFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BookTitles, FewerTitlesThanCategoriesShowNumbersAndATitleIsNeverAFormat) {
    ResetConfigToDefaults();
    testsupport::HeadlessGame game;
    testsupport::TempDir dir;
    jigsaw::SharedAssets assets;
    assets.fonts.text = std::make_unique<engine::BitmapFont>(testsupport::PlainFiles(),
                                                             testsupport::WriteTestFont(dir, 20, 10).c_str());
    const testsupport::WorkFolder work;
    testsupport::ScopedCwd cwd(work.path());
    const int savedCount = jigsaw::categoryCount;
    jigsaw::categoryCount = 3;
    jigsaw::Book book(assets);
    // The tab of the player's own pictures follows the categories with its own title.
    const size_t own = std::u16string(u"Мои картинки").size();
    struct Case {
        std::vector<std::string> titles;
        size_t glyphs;  // the letters drawn for the three tabs
    } cases[] = {
        {{"%s"}, 2 + 1 + 1},              // "%s", "2", "3"
        {{"%s%n%s", "Море"}, 6 + 4 + 1},  // "%s%n%s", "Море", "3"
        {{}, 1 + 1 + 1},                  // "1", "2", "3"
        {{"a", "b", "c", "d"}, 1 + 1 + 1},
    };
    for (const Case& c : cases) {
        EditTexts().categoryTitles = c.titles;
        const size_t before = game.Device().calls.size();
        book.DrawTabTitles();
        EXPECT_EQ(game.Device().calls.size() - before, c.glyphs + own)
            << (c.titles.empty() ? "no titles" : c.titles[0]);
    }
    jigsaw::categoryCount = savedCount;
    ResetConfigToDefaults();
}

}  // namespace
