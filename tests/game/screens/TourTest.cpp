// One game from the splash to the quit question, through the real loop with scripted input: every
// screen a player meets on the way, each left behind as a screenshot in build/screenshots/tour/
// and all of them on one contact sheet; the same in English in build/screenshots/tour-en/. The
// checks only say that each screen was reached; the pictures are for looking at.
#include "ContactSheet.h"
#include "game/board/BoardWindow.h"
#include "game/board/FloatingPictureWindow.h"
#include "game/board/Piece.h"
#include "game/board/Board.h"
#include "game/board/Pocket.h"
#include "game/data/PlayerStore.h"
#include "game/data/PictureList.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/menu/Book.h"
#include "game/screens/play/HelpTip.h"
#include "game/screens/play/CompletionDialog.h"
#include "game/screens/play/ToolPanel.h"
#include "game/screens/play/QuestionWindow.h"
#include "game/screens/players/PlayerSelectionWindow.h"
#include "game/screens/players/PlayerPanel.h"
#include "game/screens/settings/CreditsWindow.h"
#include "game/screens/settings/InGameSettingsWindow.h"
#include "game/screens/settings/ResolutionWindow.h"
#include "game/screens/settings/MenuSettingsWindow.h"
#include "GameRun.h"
#include "PlayScript.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/PlainButton.h"
#include "engine/gui/FourStateButton.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using jigsaw::Piece;
using jigsaw::ScreenController;
using screens::At;
using screens::Board;
using screens::GameRun;

jigsaw::PlayerSelectionWindow* Selection() { return puzzle->profileScreen->GetManager(); }
jigsaw::MenuSettingsWindow* Settings() {
    return puzzle->windows.Find<jigsaw::MenuSettingsWindow>(jigsaw::WindowKind::Settings);
}
// The open window of the bottom bar, if any.
bool Ranking() {
    using jigsaw::WindowKind;
    return puzzle->windows.Find(WindowKind::Scores) || puzzle->windows.Find(WindowKind::Leaderboard) ||
           puzzle->windows.Find(WindowKind::Trophies);
}
jigsaw::HelpTip* Tip() { return puzzle->windows.Find<jigsaw::HelpTip>(jigsaw::WindowKind::HelpTip); }
engine::Point PocketButton() { return At(Board()->pocket->button); }

// A loose piece on the table with a point where a press reaches it; null when there is none.
const Piece* LoosePiece(engine::Point* at) {
    for (const Piece* p : Board()->grid)
        if (p->groupNumber == 0 && p->inPocket == 0 && screens::FreePoint(p, at)) return p;
    return nullptr;
}

// The shots in the order taken, numbered as they come.
class Tour {
public:
    Tour(GameRun& r, std::string folder) : run(r), folder(std::move(folder)) {}
    void Shot(const std::string& name) { run.Shot(Next(name)); }
    // A number and a name for a shot taken outside the script (the loading phase's come first).
    std::string Reserve(const std::string& name) { return Next(name); }
    // Each screen reached: a failed check names the screen it was waiting for.
    // A screen not reached ends the run, unless `fatal` is false.
    void Reach(const std::string& what, std::function<bool()> done, int frames = 400, bool fatal = true) {
        auto left = std::make_shared<int>(frames);
        GameRun& r = run;
        run.Do([&r, what, done, left, fatal] {
            if (done()) return true;
            if (--*left > 0) return false;
            ADD_FAILURE() << "never reached: " << what;
            if (fatal) r.game->Quit();
            return true;
        });
    }
    std::vector<std::string> names;

private:
    std::string Next(const std::string& name) {
        const std::string n = std::to_string(names.size() + 1);
        names.push_back(folder + "/" + std::string(n.size() < 2 ? "0" : "") + n + "-" + name);
        return names.back();
    }
    GameRun& run;
    std::string folder;
};

// What differs between the runs: where the pictures go, the language and the names typed.
struct TourRun {
    std::string folder;  // under build/screenshots/
    int w = 1024, h = 768;
    std::string locale;              // empty: the game's own Russian
    std::string player;              // the first player, who has played before
    std::vector<std::string> typed;  // the second player's name, a letter a key
};

void RunTour(const TourRun& t) {
    const std::string dir = std::string(TEST_BINARY_DIR) + "/screenshots/" + t.folder;
    testsupport::RemoveInside(std::string(TEST_BINARY_DIR) + "/screenshots", dir);
    fs::create_directories(dir);
    const auto started = std::chrono::steady_clock::now();

    GameRun run(t.w, t.h);
    run.maxFrames = 4000;
    run.locale = t.locale;
    if (t.player != "Игрок") {
        fs::rename(run.GameFolder() + "Игрок", run.GameFolder() + t.player);
        testsupport::WriteFile(run.GameFolder() + "LC.pzl", t.player);
    }
    std::string second;
    for (const std::string& letter : t.typed) second += letter;
    Tour tour(run, t.folder);
    const std::vector<std::string> loadingShots{tour.Reserve("splash-first-logo"), tour.Reserve("splash-second-logo"),
                                                tour.Reserve("loading")};
    // The splash logos, one each, and the loading picture once it is well on its way.
    size_t loadingShot = 0;
    run.onWait = [&] {
        run.now += 22;  // the clock runs faster than the frames: pieces fly and tips come sooner
        std::lock_guard<std::recursive_mutex> lock(engine::cs);
        const jigsaw::LoadingScreen* loading = run.Loading();
        if (!loading) return;
        const float t = loading->splashTime;
        if ((loadingShot == 0 && t > 2.5f && t < 3.5f) || (loadingShot == 1 && t > 0.5f && t < 1.5f) ||
            (loadingShot == 2 && t <= 0.0f && loading->percent >= 40))
            run.ShotNow(loadingShots[loadingShot++]);
    };
    auto tab = [](int n) { return [n] { return At(puzzle->book->tabs[static_cast<size_t>(n - 1)]); }; };
    auto menu = [] { return puzzle->screenState == ScreenController::Screen::Menu && !Board(); };

    // ---- the menu, each category ----
    run.Wait(3);
    run.Then([] { ASSERT_NE(puzzle, nullptr); });
    run.Then([] { EXPECT_EQ(jigsaw::categoryCount, 5); });
    for (int n = 1; n <= 5; ++n) {
        run.Click(tab(n));
        run.Wait(20);  // the click burst fades
        run.Then([n] { EXPECT_EQ(puzzle->page, n); });
        tour.Shot("menu-category-" + std::to_string(n));
    }
    run.Click(tab(1));

    // ---- the options screen and back ----
    run.Click([] { return At(puzzle->cutButton); });
    tour.Reach("options screen",
               [] { return puzzle->screenState == ScreenController::Screen::CutOptions && puzzle->cutOptions; });
    run.Wait(5);
    tour.Shot("options-screen");
    run.Key(SDLK_ESCAPE);
    tour.Reach("menu after the options screen", menu);

    // ---- a new player's first puzzle: the tips, every tool, the pocket, to the end ----
    screens::StartTile(run, 4);
    tour.Reach("playing", [] { return Board() && puzzle->screenState == ScreenController::Screen::Playing; });
    run.Do([] { return Board()->state == jigsaw::BoardPhase::Playing; });
    run.Wait(4);
    tour.Shot("play-pieces-flying-in");
    screens::WaitForFlyIn(run);
    tour.Reach("the mouse tip", [] { return Tip() && Tip()->shown; });
    run.Wait(2);
    tour.Shot("help-mouse-tip");
    run.Click([] { return At(Tip()->okButton); });
    tour.Reach("the mouse tip closed", [] { return !Tip(); });
    // A press on a piece brings the pocket tip.
    auto piece = std::make_shared<engine::Point>();
    run.Then([piece] {
        ASSERT_NE(LoosePiece(piece.get()), nullptr);
        GameRun::PushMotion(piece->x, piece->y);
        GameRun::PushButton(SDL_BUTTON_LEFT, true, piece->x, piece->y);
    });
    run.Then([piece] { GameRun::PushButton(SDL_BUTTON_LEFT, false, piece->x, piece->y); });
    run.Wait(1);
    run.Then([] { EXPECT_FALSE(Board()->Input().Held()) << "released before the tip shows"; });
    tour.Reach("the pocket tip", [] { return Tip() && Tip()->kind == jigsaw::HelpTip::kPocket && Tip()->shown; });
    run.Wait(2);
    tour.Shot("help-pocket-tip");
    run.Click([] { return At(Tip()->okButton); });
    tour.Reach("the pocket tip closed", [] { return !Tip(); });
    run.Then([] { EXPECT_FALSE(Board()->Input().Held()) << "the press the tip answered holds no piece"; });

    auto away = [] { GameRun::PushMotion(puzzle->width / 2, 40); };
    screens::ClickPanel(run, jigsaw::Tool::GuidePicture);
    run.Then([&] {
        EXPECT_TRUE(Board()->Assembly().GuidePicture());
        away();
    });
    run.Wait(3);
    tour.Shot("tool-guide-picture");
    screens::ClickPanel(run, jigsaw::Tool::GuidePicture);
    screens::ClickPanel(run, jigsaw::Tool::EdgeOnly);
    run.Then([&] {
        EXPECT_TRUE(Board()->edgeOnly);
        away();
    });
    run.Wait(3);
    tour.Shot("tool-edge-pieces-only");
    screens::ClickPanel(run, jigsaw::Tool::EdgeOnly);
    screens::ClickPanel(run, jigsaw::Tool::Hint);
    run.Then([&] {
        EXPECT_TRUE(Board()->Assembly().HintOn());
        away();
    });
    run.Wait(8);
    tour.Shot("tool-hint");
    run.Click(screens::EmptyTable, SDL_BUTTON_RIGHT);
    screens::ClickPanel(run, jigsaw::Tool::FloatingPicture);
    run.Then([] {
        EXPECT_TRUE(Board()->Assembly().FloatingPicture());
        GameRun::PushMotion(puzzle->width / 2, puzzle->height / 2);
    });
    run.Wait(10);
    tour.Shot("tool-floating-picture");
    run.Click([] { return At(Board()->Assembly().FloatingWindow()->closeButton); });
    tour.Reach(
        "the floating picture closed by its button", [] { return !Board()->Assembly().FloatingPicture(); }, 20, false);
    auto stillOpen = std::make_shared<bool>();
    run.Then([stillOpen] {
        // Closed from the panel instead, so that the tour goes on.
        *stillOpen = Board()->Assembly().FloatingPicture();
        const engine::Point b = screens::Button(jigsaw::Tool::FloatingPicture);
        GameRun::PushMotion(b.x, b.y);
        if (*stillOpen) GameRun::PushButton(SDL_BUTTON_LEFT, true, b.x, b.y);
    });
    run.Then([stillOpen] {
        const engine::Point b = screens::Button(jigsaw::Tool::FloatingPicture);
        if (*stillOpen) GameRun::PushButton(SDL_BUTTON_LEFT, false, b.x, b.y);
    });
    run.Wait(2);
    screens::ClickPanel(run, jigsaw::Tool::Sort);
    run.Click([] { return Board()->SortChoices().EntryMiddle(0); });
    run.Then([] { EXPECT_TRUE(Board()->Stats().sortUsed); });
    screens::WaitForFlyIn(run);
    run.Then(away);
    run.Wait(2);
    tour.Shot("tool-sorted");
    screens::ClickPanel(run, jigsaw::Tool::Magnifier);
    run.Then([] {
        EXPECT_TRUE(Board()->magnifier);
        GameRun::PushMotion(puzzle->width / 2 + 60, puzzle->height / 2 - 40);
    });
    run.Wait(3);
    tour.Shot("tool-magnifier");
    run.Click([] { return engine::Point{puzzle->width / 2 + 60, puzzle->height / 2 - 40}; });
    run.Then([] { EXPECT_FALSE(Board()->magnifier); });

    // The in-game options from the panel.
    screens::ClickPanel(run, jigsaw::Tool::Settings);
    tour.Reach("the in-game options",
               [] { return puzzle->windows.Find(jigsaw::WindowKind::InGameOptions) != nullptr; });
    run.Wait(2);
    tour.Shot("in-game-options");
    run.Key(SDLK_ESCAPE);
    tour.Reach("the in-game options closed", [] { return !puzzle->windows.Find(jigsaw::WindowKind::InGameOptions); });

    // A piece into the closed pocket, the pocket opened, the piece out onto the table again.
    auto pocketed = std::make_shared<const Piece*>();
    screens::Drag(
        run,
        [pocketed] {
            engine::Point at{};
            *pocketed = LoosePiece(&at);
            EXPECT_NE(*pocketed, nullptr);
            return at;
        },
        PocketButton);
    run.Then([pocketed] {
        ASSERT_TRUE(*pocketed);
        EXPECT_NE((*pocketed)->inPocket, 0)
            << "the piece is in the pocket; it lies at " << (*pocketed)->GetPosX() << "," << (*pocketed)->GetPosY()
            << ", held " << Board()->Input().Held().value_or(-1) << ", button at " << PocketButton().x << ","
            << PocketButton().y;
    });
    run.Click(PocketButton);
    tour.Reach("the pocket open", [] { return Board()->pocket->open && Board()->pocket->motion == 0; });
    run.Then([] { GameRun::PushMotion(puzzle->width - 60, puzzle->height / 2); });
    run.Wait(2);
    tour.Shot("pocket-open-with-a-piece");
    screens::Drag(
        run,
        [pocketed] {
            engine::Point at{};
            EXPECT_TRUE(screens::FreePoint(*pocketed, &at)) << "the pocketed piece can be reached";
            return at;
        },
        screens::EmptyTable);
    run.Then([pocketed] { EXPECT_EQ((*pocketed)->inPocket, 0) << "out of the pocket"; });
    run.Click(PocketButton);
    tour.Reach("the pocket closed", [] { return !Board()->pocket->open && Board()->pocket->motion == 0; });

    run.Do(screens::Assemble(
        [] { return Board()->FragmentsLeft() == 1 || Board()->winRun != jigsaw::GlowRun::NotStarted; }));
    run.Wait(3);
    tour.Shot("assembled");
    tour.Reach(
        "the completion dialog",
        [] { return Board() && Board()->winRun == jigsaw::GlowRun::Over && Board()->completionDialog; }, 1500);
    run.Wait(5);
    tour.Shot("completion-dialog");
    run.Click([] { return At(dynamic_cast<jigsaw::CompletionDialog*>(Board()->completionDialog)->okButton); });
    tour.Reach("the menu after the completed puzzle", menu);
    run.Wait(10);
    tour.Shot("menu-after-the-first-puzzle");

    // ---- a second puzzle, saved after one join, resumed from the saves tab, left again ----
    screens::StartTile(run, 5);
    screens::WaitForFlyIn(run);
    run.Do(screens::Assemble([] { return Board()->Stats().joins >= 1; }));
    run.Wait(3);
    tour.Shot("second-puzzle-one-join");
    run.Key(SDLK_ESCAPE);
    tour.Reach("the quit question in play",
               [] { return puzzle->windows.Find(jigsaw::WindowKind::QuitQuestion) != nullptr; });
    tour.Shot("quit-question-in-play");
    run.Key(SDLK_RETURN);
    tour.Reach("the save question", [] { return puzzle->windows.Find(jigsaw::WindowKind::SaveQuestion) != nullptr; });
    tour.Shot("save-question");
    run.Key(SDLK_RETURN);
    tour.Reach("the menu after saving", menu);
    run.Then([] { EXPECT_TRUE(puzzle->hasSaves); });
    run.Click([] { return At(puzzle->book->SavesTab()); });
    run.Wait(10);
    run.Then([] { EXPECT_EQ(puzzle->page, jigsaw::kSavesTab); });
    tour.Shot("saves-tab");
    run.Click([] { return At(puzzle->playButton); });
    tour.Reach("the resumed puzzle",
               [] { return Board() && puzzle->screenState == ScreenController::Screen::Playing; });
    run.Wait(10);
    run.Then([] { EXPECT_EQ(Board()->resolutionNotice, nullptr) << "saved on this screen: no resolution notice"; });
    tour.Shot("resumed-puzzle");
    run.Key(SDLK_ESCAPE);
    run.Key(SDLK_RETURN);
    tour.Reach("the save question again",
               [] { return puzzle->windows.Find(jigsaw::WindowKind::SaveQuestion) != nullptr; });
    run.Key(SDLK_RETURN);
    tour.Reach("the menu after the resumed puzzle", menu);

    // ---- a second player, chosen, and back to the first ----
    run.Click([] { return At(puzzle->upPanel); });
    tour.Reach("the player selection", [] { return Selection() != nullptr; });
    run.Wait(2);
    tour.Shot("player-selection");
    run.Click([] { return At(Selection()->addButton); });
    screens::Type(run, t.typed);
    tour.Shot("player-new-name");
    run.Key(SDLK_RETURN);
    run.Click([] { return At(Selection()->okButton); });
    tour.Reach("the second player chosen",
               [second] { return !Selection() && puzzle->profile->GetPlayerName() == second; });
    run.Wait(10);
    tour.Shot("menu-second-player");
    run.Click([] { return At(puzzle->upPanel); });
    tour.Reach("the player selection again", [] { return Selection() != nullptr; });
    run.Click([&t] { return screens::RowOf(t.player); });
    run.Click([] { return At(Selection()->okButton); });
    tour.Reach("the first player back", [&t] { return !Selection() && puzzle->profile->GetPlayerName() == t.player; });

    // ---- scores, leaderboard, trophies ----
    run.Then([] { EXPECT_TRUE(puzzle->scoreButton->active) << "the first puzzle has a result"; });
    const std::pair<const char*, engine::ActionButton * ScreenController::*> rankings[] = {
        {"scores", &ScreenController::scoreButton},
        {"leaderboard", &ScreenController::topButton},
        {"trophies", &ScreenController::trophyButton}};
    for (const auto& [name, button] : rankings) {
        const std::string what = name;
        run.Click([button = button] { return At(puzzle->*button); });
        tour.Reach(what, [] { return Ranking(); });
        run.Wait(3);
        tour.Shot(what);
        run.Key(SDLK_RETURN);
        tour.Reach(what + " closed", [] { return !Ranking(); });
    }

    // ---- the settings, the resolution window, the credits ----
    run.Click([] { return At(puzzle->optionsButton); });
    tour.Reach("the settings", [] { return Settings() != nullptr; });
    run.Wait(2);
    tour.Shot("settings");
    run.Click([] { return At(Settings()->resolutionButton); });
    tour.Reach("the resolution window", [] { return Settings()->resolution != nullptr; });
    run.Wait(2);
    tour.Shot("resolution");
    run.Click([] { return At(Settings()->resolution->cancelButton); });
    tour.Reach("the resolution window closed", [] { return !Settings()->resolution; });
    run.Click([] { return At(Settings()->creditsButton); });
    tour.Reach("the credits", [] { return Settings()->credits != nullptr; });
    run.Wait(2);
    tour.Shot("credits");
    run.Key(SDLK_RETURN);
    tour.Reach("the credits closed", [] { return !Settings()->credits; });
    run.Click([] { return At(Settings()->cancelButton); });
    tour.Reach("the settings closed", [] { return puzzle->windows.Find(jigsaw::WindowKind::Settings) == nullptr; });

    // ---- leaving ----
    run.Click([] { return At(puzzle->exitButton); });
    tour.Reach("the quit question", [] { return puzzle->windows.Find(jigsaw::WindowKind::QuitQuestion) != nullptr; });
    run.Wait(2);
    tour.Shot("quit-question");
    run.Key(SDLK_RETURN);
    run.Wait(100);  // not reached: yes ends the loop

    EXPECT_EQ(run.Run(), 0);
    EXPECT_LT(run.current, run.steps.size()) << "the quit question's yes ended the loop";
    EXPECT_LT(run.frames, run.maxFrames);

    std::vector<std::string> files, labels;
    for (const std::string& name : tour.names) {
        const std::string file = std::string(TEST_BINARY_DIR) + "/screenshots/" + name + ".png";
        EXPECT_TRUE(fs::is_regular_file(file)) << name;
        files.push_back(file);
        labels.push_back(fs::path(name).filename().string());
    }
    EXPECT_TRUE(screens::WriteContactSheet(files, labels, dir + "/contact-sheet.png"));
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
    std::printf("%s: %zu screens in %d frames, %lld s\n", t.folder.c_str(), tour.names.size(), run.frames,
                static_cast<long long>(seconds.count()));
}

TEST(Tour, FromTheSplashToTheQuitQuestionWithAPictureOfEveryScreen) {
    RunTour({"tour", 1024, 768, "", "Игрок", {"А", "н", "я"}});
}

// The same game for a player whose machine speaks English: every screen in English.
TEST(Tour, InEnglishUnderAnEnglishLocale) {
    RunTour({"tour-en", 1024, 768, "en_GB.UTF-8", "Player", {"A", "n", "n", "a"}});
}

// The English screens on a large desktop, to be looked at when texts or layouts change (not in
// the suite: it would add another three minutes):
//   build/tests/test_game_screens --gtest_filter='Tour.*1920*' --gtest_also_run_disabled_tests
TEST(Tour, DISABLED_InEnglishAt1920x1080) {
    RunTour({"tour-en-1920x1080", 1920, 1080, "en_GB.UTF-8", "Player", {"A", "n", "n", "a"}});
}

// A small laptop's screen and a large desktop's, to be looked at after a change of layout (not in
// the suite, three minutes or more each):
//   build/tests/test_game_screens --gtest_filter='Tour.*At1280x800:Tour.*2560x1440' --gtest_also_run_disabled_tests
// (into build/screenshots/tour-1280x800/ and tour-en-2560x1440/).
TEST(Tour, DISABLED_At1280x800) { RunTour({"tour-1280x800", 1280, 800, "", "Игрок", {"А", "н", "я"}}); }

TEST(Tour, DISABLED_InEnglishAt2560x1440) {
    RunTour({"tour-en-2560x1440", 2560, 1440, "en_GB.UTF-8", "Player", {"A", "n", "n", "a"}});
}

}  // namespace
