// The game's language through the real loop: chosen by the locale or game.xml at start, switched
// in the settings window with the menu behind it following on the next frame.
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/players/PlayerPanel.h"
#include "game/screens/settings/MenuSettingsWindow.h"
#include "game/screens/widgets/LabelledCheckBox.h"
#include "GameRun.h"
#include "PlayScript.h"
#include "engine/core/MachineSettings.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/FourStateButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using jigsaw::Language;
using screens::At;
using screens::GameRun;

jigsaw::MenuSettingsWindow* Settings() {
    return puzzle->windows.Find<jigsaw::MenuSettingsWindow>(jigsaw::WindowKind::Settings);
}

// The menu's texts as they stand: the bar's tips and the header over the book.
void ExpectMenuIn(Language l, const char* when) {
    // One flag chooses which expected text every check below compares against, so the same checks
    // serve both languages.
    const bool en = l == Language::English;
    EXPECT_EQ(CurrentLanguage(), l) << when;
    EXPECT_EQ(puzzle->optionsButton->tipText, en ? "Settings" : "Настройки") << when;
    EXPECT_EQ(puzzle->exitButton->tipText, en ? "Quit" : "Выход") << when;
    EXPECT_EQ(puzzle->topButton->tipText, en ? "Leaderboard" : "Лучшие") << when;
    EXPECT_STREQ(Texts().greeting, en ? "Welcome, %s!" : "Добро пожаловать, %s !") << when;
    EXPECT_STREQ(Texts().playerSelectionHeader, en ? "Change player" : "Выбор игрока") << when;
    // Asserted first so an empty list stops the checks before front() is read.
    ASSERT_FALSE(Texts().categoryTitles.empty());
    EXPECT_EQ(Texts().categoryTitles.front(), en ? "Nature" : "Природа") << when;
}

// Read afresh on each call, so a check sees what is on disk at the step it runs in, not at
// scheduling time.
std::string GameXml(const GameRun& run) { return testsupport::ReadFile(run.GameFolder() + "game.xml"); }

// A press on the box on one frame, the check on the next (the frame that read the press), the
// release after it.
void ClickBoxAndCheck(GameRun& run, jigsaw::LabelledCheckBox* jigsaw::MenuSettingsWindow::*box,
                      std::function<void()> check) {
    // Shared so the point found on the press frame is still there for the release step; each
    // step's lambda holds its own copy of the pointer.
    auto at = std::make_shared<engine::Point>();
    run.Then([at, box] {
        *at = At((Settings()->*box)->box);
        GameRun::PushMotion(at->x, at->y);
        GameRun::PushButton(SDL_BUTTON_LEFT, true, at->x, at->y);
    });
    run.Then([at, check] {
        check();
        // Released where it was pressed, after the check, so the check sees the state left by the
        // press alone.
        GameRun::PushButton(SDL_BUTTON_LEFT, false, at->x, at->y);
    });
    // Lets the release frame pass before any step the caller schedules next.
    run.Wait(1);
}

TEST(Language, SwitchingInTheSettingsChangesTheMenuAtOnceAndOkRemembersIt) {
    GameRun run(1024, 768);
    // Three frames for the menu to come up before anything is checked or clicked.
    run.Wait(3);
    run.Then([] { ExpectMenuIn(Language::Russian, "at start without a locale"); });
    run.Click([] { return At(puzzle->optionsButton); });
    run.Wait(1);
    run.Then([] {
        ASSERT_NE(Settings(), nullptr);
        EXPECT_TRUE(Settings()->russianBox->box->GetState());
        EXPECT_FALSE(Settings()->englishBox->box->GetState());
    });
    ClickBoxAndCheck(run, &jigsaw::MenuSettingsWindow::englishBox, [] {
        ExpectMenuIn(Language::English, "the frame after the press");
        EXPECT_TRUE(Settings()->englishBox->box->GetState());
        EXPECT_FALSE(Settings()->russianBox->box->GetState());
    });
    run.Shot("language-switched-to-english");
    // A press on the ticked box keeps the choice.
    ClickBoxAndCheck(run, &jigsaw::MenuSettingsWindow::englishBox, [] {
        EXPECT_EQ(CurrentLanguage(), Language::English);
        EXPECT_TRUE(Settings()->englishBox->box->GetState());
    });
    // The switch so far is only in memory; game.xml has no Language entry until OK.
    run.Then([&run] { EXPECT_EQ(GameXml(run).find("Language"), std::string::npos) << "nothing written before OK"; });
    // Enter answers the settings window as its OK does.
    run.Key(SDLK_RETURN);
    run.Then([&run] {
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::Settings), nullptr);
        ExpectMenuIn(Language::English, "after OK");
        EXPECT_EQ(engine::MachineLanguage(), "en");
        EXPECT_NE(GameXml(run).find("Language=\"en\""), std::string::npos) << GameXml(run);
    });
    // Back to Russian the same way.
    run.Click([] { return At(puzzle->optionsButton); });
    run.Wait(1);
    ClickBoxAndCheck(run, &jigsaw::MenuSettingsWindow::russianBox,
                     [] { ExpectMenuIn(Language::Russian, "switched back"); });
    run.Key(SDLK_RETURN);
    run.Then([&run] { EXPECT_NE(GameXml(run).find("Language=\"ru\""), std::string::npos) << GameXml(run); });
    // Run returns 0, and the step index reaching the step count shows every scheduled step ran.
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

TEST(Language, CancelPutsBackTheLanguageTheWindowOpenedWith) {
    GameRun run(1024, 768);
    std::string before;
    run.Wait(3);
    // The file as it stood before the window opened, compared byte for byte after Cancel.
    run.Then([&] { before = GameXml(run); });
    run.Click([] { return At(puzzle->optionsButton); });
    run.Wait(1);
    ClickBoxAndCheck(run, &jigsaw::MenuSettingsWindow::englishBox, [] { ExpectMenuIn(Language::English, "switched"); });
    // Esc cancels: the menu goes back to Russian even though English was shown meanwhile.
    run.Key(SDLK_ESCAPE);
    run.Then([&] {
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::Settings), nullptr);
        ExpectMenuIn(Language::Russian, "after Cancel");
        EXPECT_EQ(GameXml(run), before);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

// A first start under each kind of locale; game.xml's remembered choice outranks the locale.
TEST(Language, AFirstStartFollowsTheLocaleAndARememberedChoiceOutranksIt) {
    // One row per first start: the locale, what game.xml already remembers, and the language and
    // default player name expected.
    struct Case {
        const char* locale;
        const char* remembered;  // game.xml's Language, null for a fresh folder
        Language expected;
        const char* player;
    } cases[] = {
        {"en_US.UTF-8", nullptr, Language::English, "Player"},
        {"ru_RU.UTF-8", nullptr, Language::Russian, "Игрок"},
        {"en_US.UTF-8", "ru", Language::Russian, "Игрок"},
        {"", "en", Language::English, "Player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " / " + (c.remembered ? c.remembered : "fresh"));
        GameRun run(1024, 768, {}, true);
        run.locale = c.locale;
        if (c.remembered) {
            // The folder is made first so the remembered game.xml can be written before the game
            // starts.
            std::filesystem::create_directories(run.GameFolder());
            testsupport::WriteFile(run.GameFolder() + "game.xml",
                                   std::string("<Config><Main resX=\"1024\" resY=\"768\" support1024=\"true\" "
                                               "FullScreen=\"false\" Log=\"false\" Language=\"") +
                                       c.remembered + "\"/></Config>");
        }
        run.Wait(3);
        // Captures the case by reference; this holds because run.Run() finishes inside the same
        // loop pass, before c moves on.
        run.Then([&c] {
            ExpectMenuIn(c.expected, "first start");
            EXPECT_EQ(puzzle->profile->GetPlayerName(), c.player);
            EXPECT_STREQ(Texts().newPlayerPrompt,
                         c.expected == Language::English ? "Please enter your name" : "Пожалуйста, введите ваше имя");
        });
        if (!c.remembered) run.Shot(std::string("language-first-start-") + c.locale);
        EXPECT_EQ(run.Run(), 0);
        EXPECT_EQ(run.current, run.steps.size());
        // Only a fresh folder is checked: a locale's choice leaves game.xml without a Language
        // entry.
        if (!c.remembered) {
            EXPECT_EQ(GameXml(run).find("Language"), std::string::npos) << "the locale's choice is not written";
        }
    }
}

}  // namespace

// English screens the tour does not stop at, at both screen sizes, to be looked at:
// build/screenshots/english_tip_*.png, the bar's tips at both ends and in the middle.
class EnglishShots : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(EnglishShots, TheBarsTipsFitTheScreen) {
    const auto [w, h] = GetParam();
    GameRun run(w, h);
    run.locale = "en_GB.UTF-8";
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    run.Wait(3);
    // Each tip's screenshot name paired with the member pointer of the button whose tip it is.
    const std::pair<const char*, engine::ActionButton * jigsaw::ScreenController::*> tips[] = {
        {"trophies", &jigsaw::ScreenController::trophyButton},
        {"cut", &jigsaw::ScreenController::cutButton},
        {"quit", &jigsaw::ScreenController::exitButton}};
    for (const auto& [name, button] : tips) {
        // The member pointer is copied into the closure so each step keeps its own button.
        run.Then([button = button] {
            const engine::Point p = At(puzzle->*button);
            GameRun::PushMotion(p.x, p.y);
        });
        // Waits frame by frame until the pointer has rested long enough for the tip to show.
        run.Do([button = button] { return (puzzle->*button)->showTip; });  // once the pointer has rested
        run.Wait(1);
        run.Shot(std::string("english_tip_") + name + "_" + size);
    }
    EXPECT_EQ(run.Run(), 0);
    // One shot per entry of the table, three in all.
    EXPECT_EQ(run.shotsTaken.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, EnglishShots, ::testing::Values(std::pair{1024, 768}, std::pair{1920, 1080}));
