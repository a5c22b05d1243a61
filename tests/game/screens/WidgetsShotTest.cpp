// Every widget at once with the shipped pictures and fonts, on a 1280 x 800 screen showing the
// 1024 x 768 game: build/screenshots/widgets.png.
#include "game/data/Config.h"
#include "game/screens/WidgetLooks.h"
#include "game/screens/widgets/LabelledCheckBox.h"
#include "game/screens/widgets/NineSlicePanel.h"
#include "engine/core/Application.h"
#include "engine/core/PackReader.h"
#include "engine/core/Files.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/GameCursor.h"
#include "engine/gui/Slider.h"
#include "engine/gui/TextField.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"
#include "support/InputDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fonts and packs are read from the working folder under the test binary directory, the one the
// game runs in.
const std::string kRun = std::string(TEST_BINARY_DIR) + "/run";

// Loads from one pack of the working folder while it lives.
class FromPack : public engine::PackReader {
public:
    // The pack path is the working folder joined with the pack's name. Each block below opens its
    // own reader and lets it go at the block's end, once the objects read from it are built.
    FromPack(const char* pack, const char* pass) : PackReader(kRun + "/" + pack, pass) {}
};

// The click action of the four buttons: the test clicks none of them.
void Nothing() {}

TEST(WidgetsShot, EveryWidgetWithTheShippedPictures) {
    ResetConfigToDefaults();
    // The temporary folder becomes XDG_DATA_HOME for the length of the test, so whatever the game
    // keeps under that variable lands there.
    testsupport::TempDir home;
    const testsupport::ScopedEnv dataHome("XDG_DATA_HOME", home.path());
    // The desktop reports 1280 x 800 and offers 1024 x 768 among its modes, which the game then
    // picks full screen.
    engine::SetDisplayOverride({1280, 800}, {{1280, 800, 60}, {1024, 768, 60}});
    auto game = std::make_unique<engine::Application>();
    engine::SetCurrentApplication(game.get());
    ASSERT_EQ(game->Init("Test", "Widgets"), 0);
    game->SelectResolution(1024, 768, true);  // full screen on a 1280 x 800 desktop: borders left and right
    engine::Renderer* gfx = game->GetGfx();
    ASSERT_EQ(gfx->BufferWidth(), 1280);
    // The 1024 x 768 picture scaled to 800 high is 1024 * 800 / 768 = 1066.67 wide, leaving (1280
    // - 1066.67) / 2 = 106.67, so 106 pixels of border on the left.
    ASSERT_EQ(gfx->shiftX, 106);

    std::unique_ptr<engine::BitmapFont> big, comix;
    {
        FromPack p(Resources().fontsPack, kFontsPackPassword);
        big = std::make_unique<engine::BitmapFont>(p, (kRun + "/" + Resources().bigFont).c_str());
        comix = std::make_unique<engine::BitmapFont>(p, (kRun + "/" + Resources().smallFont).c_str());
    }
    // Spacing is set from the resources after loading, before anything measures or draws text.
    big->spacing = Resources().bigFontSpacing;
    comix->spacing = Resources().smallFontSpacing;
    // A guard that the big font really came out of the pack and isn't an empty set of glyphs.
    ASSERT_GT(big->glyphCount, 100);

    std::unique_ptr<engine::Sprite> table;
    std::unique_ptr<engine::GameCursor> cursor;
    {
        FromPack p(Resources().menuPack, kMenuPackPassword);
        table = std::make_unique<engine::Sprite>(p, Resources().tableBackground);
        cursor = std::make_unique<engine::GameCursor>(p, Resources().cursor);
    }
    // The table picture is tiled over the whole design screen, drawn from its top left corner.
    table->SetSizePix(1024, 768);
    table->RepeatTextureOverQuad();
    table->SetHotSpot(0, 0);
    cursor->SetHotSpot(0, 0);

    // A book page: the right page of the spread, all nine pieces.
    std::unique_ptr<jigsaw::NineSlicePanel> page;
    {
        FromPack p(Resources().bookPack, kBookPackPassword);
        page = std::make_unique<jigsaw::NineSlicePanel>(
            p, Resources().bookSlices[0][2], Resources().bookSlices[0][3], Resources().bookSlices[0][4],
            Resources().bookSlices[1][2], Resources().bookSlices[1][3], Resources().bookSlices[1][4],
            Resources().bookSlices[2][2], Resources().bookSlices[2][3], Resources().bookSlices[2][4]);
    }
    page->SetSizePix(1004, 350);
    page->SetPos(512, 588);  // (10, 413)-(1014, 763)

    // Four buttons in their four states; the second is hovered and shows its tip.
    std::vector<std::unique_ptr<engine::ActionButton>> buttons;
    std::unique_ptr<jigsaw::LabelledCheckBox> ticked, unticked;
    std::unique_ptr<engine::SliderWithArrows> slider;
    std::unique_ptr<engine::NewNameDialog> dialog;
    std::unique_ptr<engine::ListBox> list;
    {
        FromPack p(Resources().guiPack, kGuiPackPassword);
        for (int i = 0; i < 4; ++i) {
            // All four buttons share one picture; only their states differ.
            buttons.push_back(std::make_unique<engine::ActionButton>(p, Resources().okButton, Nothing));
            buttons.back()->SetPos(60 + 90 * i, 110);
        }
        // The fourth one is switched off and so drawn in its disabled state.
        buttons[3]->Activate(false);
        buttons[1]->tipFont = comix.get();
        buttons[1]->tipText = "Готово";
        ticked = std::make_unique<jigsaw::LabelledCheckBox>(p, "Свой курсор", comix.get());
        unticked = std::make_unique<jigsaw::LabelledCheckBox>(p, "Быстрый сборщик", comix.get());
        slider = std::make_unique<engine::SliderWithArrows>(p, Resources().slider, Resources().sliderMinusButton,
                                                            Resources().sliderPlusButton);
        list = std::make_unique<engine::ListBox>(p, jigsaw::NameListLook());
        dialog = std::make_unique<engine::NewNameDialog>(p, jigsaw::NewNameLook(big.get(), comix.get(), nullptr),
                                                         Resources().nameField, big.get());
    }
    ticked->SetPos(620, 470);
    // The first box is ticked and the second left as built, so both looks are in the picture.
    ticked->box->checked = 1;
    unticked->SetPos(620, 520);
    slider->SetTotalSize(320);
    slider->SetPos(620, 620);
    slider->SetValue(40);
    list->SetPos(40, 440);
    list->SetSize(400, 176);  // four rows of the selection bar
    for (const char* name : {"Вера", "Олег", "Анна-Мария", "Player 2", "Ёжик", "Сергей"})
        list->AddElement(big.get(), name);
    // The list starts one row down, so six names in four rows show a scrolled view.
    list->scrollBar->SetValue(1);
    for (engine::ListBox::Item* e : list->elements) e->selected = false;
    list->elements[3]->selected = true;  // "Player 2", as a click on its row would
    list->selected = 3;

    // The dialog is modal and centred on the screen; here it sits top right so nothing hides.
    game->middle = {700, 210};

    auto driver = std::make_unique<testsupport::InputDriver>(*game);
    testsupport::InputDriver& drive = *driver;
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    bool shoot = false;
    // Each frame updates every widget. The driver gets back whatever the dialog's update returns.
    drive.update = [&] {
        for (auto& b : buttons) b->Update();
        // The third button is forced to pressed after its own update, so that update can't change
        // the state that gets drawn.
        buttons[2]->SetState(engine::FourStateButton::PRESSED);
        ticked->Update();
        unticked->Update();
        slider->Update();
        list->Update();
        cursor->Update();
        return dialog->Update();
    };
    // Tips are drawn after everything else so no widget covers them.
    drive.render = [&] {
        table->Render();
        page->Render();
        for (auto& b : buttons) b->Render();
        comix->SetColor(Tuning().mainTextColor);
        ticked->Render();
        comix->SetColor(Tuning().mainTextColor);
        unticked->Render();
        slider->Render();
        list->Render();
        dialog->Render();
        for (auto& b : buttons) b->RenderTip();
    };
    // The cursor is drawn over the finished scene. The back buffer is read only on the frame where
    // `shoot` is set, so `px` holds that one frame.
    drive.post = [&] {
        cursor->Render();
        if (shoot) {
            ASSERT_TRUE(gfx->Device()->ReadPixels(engine::RenderTarget::BackBuffer, px, w, h));
        }
    };

    // The name typed through the keyboard, a capital first; the mouse rests on the second button.
    drive.KeyDown(SDLK_LSHIFT);
    // Each key carries the text an input method would send with it: Shift and d give the capital,
    // and the three taps give the rest of the name.
    drive.KeyDown(SDLK_d, "В");
    drive.Frame();
    drive.KeyUp(SDLK_d);
    drive.KeyUp(SDLK_LSHIFT);
    drive.Frame();
    for (auto [key, text] : {std::pair{SDLK_t, "е"}, {SDLK_h, "р"}, {SDLK_f, "а"}}) drive.Tap(key, text);
    // The four letters reached the dialog's field through key events alone.
    ASSERT_EQ(dialog->textBox->text, u"Вера");
    list->scrollBar->SetValue(1);
    // Window pixels of the design point (150, 110): 106 + k * x, k * y with k = 800 / 768.
    drive.Move(106 + 150 * 800 / 768, 110 * 800 / 768);
    // The loop counts frames at 12 ms each and runs until that sum passes the tip delay, so the
    // hovered button has had time to show its tip.
    for (int i = 0; i * 0.012f <= engine::ActionButton::kTipDelay; ++i) drive.Frame();
    ASSERT_TRUE(buttons[1]->showTip);
    ASSERT_EQ(buttons[1]->GetState(), engine::FourStateButton::OVER);
    dialog->textBox->cursor.timer = 0.0f;  // the insertion cursor in its visible half
    shoot = true;
    drive.Frame();
    // The whole window was read, the black borders included, not just the game's 1024 x 768.
    ASSERT_EQ(w, 1280);

    const std::string shots = std::string(TEST_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(shots);
    ASSERT_TRUE(engine::SavePng((shots + "/widgets.png").c_str(), px.data(), w, h));

    // The borders are black from top to bottom, and the picture begins right after them.
    auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y) * w + x] & 0xFFFFFFu; };
    // These rows are the top, middle and bottom. The picture runs from 106 to 106 + 1066.67, so
    // columns 0 to 105 and 1174 to 1279 lie in the borders.
    for (int y : {0, 400, 799}) {
        EXPECT_EQ(at(0, y), 0u);
        EXPECT_EQ(at(105, y), 0u);
        EXPECT_EQ(at(1174, y), 0u);
        EXPECT_EQ(at(1279, y), 0u);
    }
    EXPECT_NE(at(110, 780), 0u) << "the book page reaches down there";

    // Things are torn down in order: the driver, then the widgets, then the fonts and pictures
    // they use, then the application. Last the global application and the display override are
    // cleared so later tests start clean.
    driver.reset();
    dialog.reset();
    list.reset();
    slider.reset();
    ticked.reset();
    unticked.reset();
    buttons.clear();
    page.reset();
    cursor.reset();
    table.reset();
    big.reset();
    comix.reset();
    game.reset();
    engine::SetCurrentApplication(nullptr);
    engine::ClearDisplayOverride();
}

}  // namespace
