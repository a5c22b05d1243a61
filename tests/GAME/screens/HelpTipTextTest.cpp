// The help tips' texts: each kind of tip shows its own, drawn as it stands.
#include "GAME/data/Config.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/play/FAQ_SCREEN.h"
#include "ST/core/PackSelection.h"
#include "ST/gui/JFONT.h"
#include "support/Fixtures.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HelpTipText, EachKindShowsItsOwnText) {
    ResetConfigToDefaults();
    testsupport::HeadlessGame game;
    testsupport::TempDir dir;
    ZEL::JFONT font(testsupport::WriteTestFont(dir, 20, 10).c_str());
    // Texts of different lengths tell which of them a tip draws: one letter, two, four.
    chTEXT_FAQ_MOUSE = const_cast<char*>("a");
    chTEXT_FAQ_MOUSE_ROTATION = const_cast<char*>("%s");
    chTEXT_FAQ_POCKET = const_cast<char*>("cccc");
    struct Case {
        int kind;
        size_t letters;
    } cases[] = {
        {GAME::FAQ_SCREEN::kMouseRotation, 1 + 2},  // handling and turning
        {GAME::FAQ_SCREEN::kMouse, 2},              // moving only
        {GAME::FAQ_SCREEN::kPocket, 4},
    };
    for (const Case& c : cases) {
        ZEL::PackSelection pack((std::string(ZEL_TEST_BINARY_DIR) + "/run/" + C_NAME_PACK_GUI).c_str(), C_PAS_GUI);
        GAME::FAQ_SCREEN tip(c.kind);
        tip.timer = GAME::FAQ_SCREEN::kShowAfter + 1.0f;
        comix = nullptr;
        size_t before = game.Device().calls.size();
        tip.Render(0);
        const size_t withoutText = game.Device().calls.size() - before;
        comix = &font;
        before = game.Device().calls.size();
        tip.Render(0);
        EXPECT_EQ(game.Device().calls.size() - before - withoutText, c.letters) << "kind " << c.kind;
        comix = nullptr;
    }
    ResetConfigToDefaults();
}

} // namespace
