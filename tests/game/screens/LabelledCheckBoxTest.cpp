// The labelled check box: the game's check-box picture with its text to the right.
#include "game/data/Config.h"
#include "game/screens/widgets/LabelledCheckBox.h"
#include "engine/core/Files.h"
#include "engine/core/PackReader.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/BitmapFont.h"
#include "support/Fixtures.h"
#include "support/HeadlessGame.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>

namespace {

// The click points below are placed against the box's radius of 20 and the position set next.
TEST(CheckBoxText, TogglesAndDrawsItsLabelBesideTheBox) {
    ResetConfigToDefaults();
    testsupport::HeadlessGame game;
    testsupport::TempDir dir;
    engine::BitmapFont font(testsupport::PlainFiles(), testsupport::WriteTestFont(dir, 20, 10).c_str());
    const std::string pack = std::string(TEST_BINARY_DIR) + "/run/" + Resources().guiPack;
    engine::PackReader gui(pack, kGuiPackPassword);
    jigsaw::LabelledCheckBox box(gui, "%s ok", &font);
    ASSERT_EQ(box.box->radius, 20) << "the shipped 80 x 40 picture";
    box.SetPos(200, 300);

    testsupport::InputDriver drive(*game);
    drive.update = [&] { return box.Update(); };
    // Position (200, 300) plus (15, 10) falls inside the radius-20 box, so the frame's Update
    // reports the toggle as 1.
    EXPECT_EQ(drive.Click(215, 310), 1);
    EXPECT_EQ(box.box->GetState(), 1);
    // 30 pixels right of the position is past the radius of 20; that is where the label's first
    // character is drawn, at x 230.
    EXPECT_EQ(drive.Click(230, 300), 0) << "the label is not part of the box";
    EXPECT_EQ(box.box->GetState(), 1);

    const auto& calls = game.Device().calls;
    const size_t at = calls.size();
    box.Render();
    // Two draws for the box and its mark, then one per character of "%s ok": the text is drawn
    // without substitution.
    ASSERT_EQ(calls.size(), at + 2 + 5) << "box, mark and the five characters as they are";
    EXPECT_FLOAT_EQ(calls[at + 2].vertices[0].x, 230);
    EXPECT_FLOAT_EQ(calls[at + 2].vertices[0].y, 290) << "vertically centred on the box";
}

}  // namespace
