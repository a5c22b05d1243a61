// The help tips' texts: each kind of tip shows its own, drawn as it stands.
#include "game/data/Config.h"
#include "game/data/ConfigForTests.h"
#include "game/screens/SharedAssets.h"
#include "game/screens/play/HelpTip.h"
#include "engine/core/PackReader.h"
#include "engine/gui/BitmapFont.h"
#include "support/Fixtures.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HelpTipText, EachKindShowsItsOwnText) {
    ResetConfigToDefaults();
    testsupport::HeadlessGame game;
    testsupport::TempDir dir;
    jigsaw::SharedAssets noText, withText;
    noText.packFolder = withText.packFolder = std::string(TEST_BINARY_DIR) + "/run/";
    withText.fonts.text = std::make_unique<engine::BitmapFont>(testsupport::PlainFiles(),
                                                               testsupport::WriteTestFont(dir, 20, 10).c_str());
    // Texts of different lengths tell which of them a tip draws: one letter, two, four.
    EditTexts().helpTipTurnWithRightButton = "a";
    EditTexts().helpTipMoveWithLeftButton = "%s";
    EditTexts().helpTipPocket = "cccc";
    struct Case {
        int kind;
        size_t letters;
    } cases[] = {
        {jigsaw::HelpTip::kTurnAndMove, 1 + 2},  // handling and turning
        {jigsaw::HelpTip::kMove, 2},             // moving only
        {jigsaw::HelpTip::kPocket, 4},
    };
    for (const Case& c : cases) {
        jigsaw::HelpTip silent(noText, c.kind), tip(withText, c.kind);
        silent.timer = tip.timer = jigsaw::HelpTip::kShowAfter + 1.0f;
        size_t before = game.Device().calls.size();
        silent.Render();
        const size_t withoutText = game.Device().calls.size() - before;
        before = game.Device().calls.size();
        tip.Render();
        EXPECT_EQ(game.Device().calls.size() - before - withoutText, c.letters) << "kind " << c.kind;
    }
    ResetConfigToDefaults();
}

}  // namespace
