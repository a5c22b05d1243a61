// The titles over the book's category tabs: a title of the strings table as it stands, the
// number of the category where the table has no title for it.
#include "GAME/data/Config.h"
#include "GAME/screens/PUZZLE.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/menu/PUZZLE_BOOK.h"
#include "ST/gui/JFONT.h"
#include "support/Fixtures.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BookTitles, FewerTitlesThanCategoriesShowNumbersAndATitleIsNeverAFormat) {
    ResetConfigToDefaults();
    testsupport::HeadlessGame game;
    testsupport::TempDir dir;
    ZEL::JFONT font(testsupport::WriteTestFont(dir, 20, 10).c_str());
    testsupport::ScopedCwd cwd(std::string(ZEL_TEST_BINARY_DIR) + "/run");
    const int savedCount = GAME::PUZZLE_PACK_COUNT;
    GAME::PUZZLE_PACK_COUNT = 3;
    GAME::PUZZLE_BOOK book;
    comix = &font;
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
        chCATEGORIES_NAMES = c.titles;
        const size_t before = game.Device().calls.size();
        book.RenderActiveButtons();
        EXPECT_EQ(game.Device().calls.size() - before, c.glyphs + own) << (c.titles.empty() ? "no titles" : c.titles[0]);
    }
    comix = nullptr;
    GAME::PUZZLE_PACK_COUNT = savedCount;
    ResetConfigToDefaults();
}

} // namespace
