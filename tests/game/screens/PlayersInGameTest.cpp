// The players in the running game, from the built working folder and the real loop: the first
// start opens the selection over the menu, a new player is typed in and chosen, players are
// switched and deleted, and the bottom bar opens the scores, the leaderboard and the trophies.
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/data/ProgressFile.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/Book.h"
#include "game/screens/players/ScoreRow.h"
#include "game/screens/players/LeaderboardWindow.h"
#include "game/screens/players/PlayerSelectionWindow.h"
#include "game/screens/players/PlayerPanel.h"
#include "game/screens/players/ScoresWindow.h"
#include "game/screens/players/TrophiesWindow.h"
#include "GameRun.h"
#include "PlayScript.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/PlainButton.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/ListBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using screens::GameRun;

using screens::At;
using screens::RowOf;
using screens::Type;

jigsaw::PlayerStore& Store() { return *puzzle->profile; }
jigsaw::PlayerSelectionWindow* Selection() { return puzzle->profileScreen->GetManager(); }

std::string Read(const std::string& path) { return fs::exists(path) ? testsupport::ReadFile(path) : "<missing>"; }

TEST(PlayersInGame, FirstStartNewPlayerSwitchingAndDeleting) {
    GameRun run(1024, 768, {}, true);
    const std::string game = run.GameFolder();
    run.Wait(3);
    run.Then([&] {
        ASSERT_NE(Selection(), nullptr) << "the selection is open over the first menu";
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::Settings), nullptr);
        EXPECT_EQ(Selection()->GetNames(), std::vector<std::string>{"Игрок"});
        EXPECT_EQ(Read(game + "LC.pzl"), "Игрок");
    });
    // While it is open, the menu behind it hears nothing.
    run.Click([] { return At(puzzle->book->tabs[2]); });
    run.Key(SDLK_ESCAPE);
    run.Then([] {
        EXPECT_EQ(puzzle->page, 1);
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::QuitQuestion), nullptr);
    });

    run.Click([] { return At(Selection()->addButton); });
    Type(run, {"А", "н", "я"});
    run.Shot("game_new_player");
    run.Key(SDLK_RETURN);
    run.Then([] {
        ASSERT_TRUE(Selection()->listMode);
        EXPECT_EQ(Selection()->SelectedName(), "Аня");
        EXPECT_EQ(Store().GetPlayerName(), "Игрок") << "a listed name is not yet a player";
    });
    run.Click([] { return At(Selection()->okButton); });
    run.Then([&] {
        EXPECT_EQ(Selection(), nullptr);
        EXPECT_EQ(Store().GetPlayerName(), "Аня");
        EXPECT_EQ(Read(game + "LC.pzl"), "Аня");
        ASSERT_TRUE(fs::exists(game + "Аня/set.bin"));
        EXPECT_EQ(fs::file_size(game + "Аня/set.bin"), 76u);
        // Аня's own settings, kept apart from Игрок's.
        Store().GetSettings()->musicVolume = 0.9f;
        ASSERT_TRUE(Store().SaveSettings());
    });
    run.Shot("game_greeting");

    // Back to Игрок from the top panel, while another category is shown.
    run.Click([] { return At(puzzle->book->tabs[2]); });
    run.Click([] { return At(puzzle->upPanel); });
    run.Then([] {
        ASSERT_NE(Selection(), nullptr);
        EXPECT_EQ(Selection()->SelectedName(), "Аня") << "the current player is selected";
    });
    run.Click([] { return RowOf("Игрок"); });
    run.Click([] { return At(Selection()->okButton); });
    run.Then([&] {
        EXPECT_EQ(Store().GetPlayerName(), "Игрок");
        EXPECT_EQ(Read(game + "LC.pzl"), "Игрок");
        EXPECT_FLOAT_EQ(Store().GetSettings()->musicVolume, jigsaw::kDefaultVolume);
        EXPECT_EQ(puzzle->page, 1) << "the book is back at its first category";
    });

    // Deleting Аня, then the only player left: Игрок comes back with a new, empty folder.
    run.Then([&] { testsupport::WriteFile(game + "Игрок/1.pzl", "a save"); });
    run.Click([] { return At(puzzle->upPanel); });
    run.Click([] { return RowOf("Аня"); });
    run.Click([] { return At(Selection()->deleteButton); });
    run.Then([&] {
        ASSERT_NE(Selection(), nullptr) << "the window stays open after a delete";
        EXPECT_FALSE(fs::exists(game + "Аня"));
        EXPECT_EQ(Selection()->GetNames(), std::vector<std::string>{"Игрок"});
        EXPECT_EQ(Store().GetPlayerName(), "Игрок");
    });
    run.Click([] { return At(Selection()->deleteButton); });
    run.Then([&] {
        EXPECT_EQ(Selection()->GetNames(), std::vector<std::string>{"Игрок"});
        EXPECT_EQ(Store().GetPlayerName(), "Игрок");
        EXPECT_TRUE(fs::is_directory(game + "Игрок"));
        EXPECT_FALSE(fs::exists(game + "Игрок/1.pzl"));
        EXPECT_EQ(Read(game + "LC.pzl"), "Игрок");
    });
    run.Click([] { return At(Selection()->cancelButton); });
    run.Then([] { EXPECT_EQ(Selection(), nullptr); });

    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size()) << "the script did not finish";
}

// A key event of a Cyrillic layout: SDL names the key by its own letter, which the virtual-key
// table does not know; `scancode` is the key's place (0 for a key with no place of the US
// layout). Down with its text on one frame, up on the next.
void TypeOnLayout(GameRun& run, SDL_Keycode key, SDL_Scancode scancode, const std::string& text, bool shift) {
    run.Then([=] {
        if (shift) GameRun::PushKey(SDLK_LSHIFT, true);
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scancode;
        SDL_PushEvent(&e);
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        SDL_strlcpy(t.text.text, text.c_str(), sizeof t.text.text);
        SDL_PushEvent(&t);
    });
    run.Then([=] {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scancode;
        SDL_PushEvent(&e);
        if (shift) GameRun::PushKey(SDLK_LSHIFT, false);
    });
}

// Text that comes with no key at all, as an input method sends it.
void TypeWithoutKey(GameRun& run, const std::string& text) {
    run.Then([=] {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        SDL_strlcpy(t.text.text, text.c_str(), sizeof t.text.text);
        SDL_PushEvent(&t);
    });
    run.Wait(1);
}

TEST(PlayersInGame, ANameTypedOnACyrillicLayoutArrives) {
    GameRun run(1024, 768);
    const std::string game = run.GameFolder();
    run.Wait(3);
    run.Click([] { return At(puzzle->upPanel); });
    run.Click([] { return At(Selection()->addButton); });
    // "А" on the key that is F in the US layout, "н" on a key with no US place, "я" from an
    // input method with no key.
    TypeOnLayout(run, 0x430, SDL_SCANCODE_F, "А", true);
    TypeOnLayout(run, 0x43D, SDL_SCANCODE_UNKNOWN, "н", false);
    TypeWithoutKey(run, "я");
    run.Shot("game_cyrillic_name");
    run.Key(SDLK_RETURN);
    run.Then([] {
        ASSERT_TRUE(Selection()->listMode);
        EXPECT_EQ(Selection()->SelectedName(), "Аня");
    });
    run.Click([] { return At(Selection()->okButton); });
    run.Then([&] {
        EXPECT_EQ(Selection(), nullptr);
        EXPECT_EQ(Store().GetPlayerName(), "Аня");
        EXPECT_EQ(Read(game + "LC.pzl"), "Аня");
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size()) << "the script did not finish";
}

// A player that cannot be written is refused at once, with a message, and the settings that
// could not be written either are told of once, not at every later try.
TEST(PlayersInGame, ANewPlayerInAReadOnlyFolderIsRefusedWithAMessage) {
    // Before the game starts its threads, so that the read-only folders hold for all of them.
    const testsupport::PermissionBitsCount bits;
    if (!bits.Counts()) GTEST_SKIP() << "root that cannot set its power aside writes anywhere";
    GameRun run(1024, 768);
    const std::string game = run.GameFolder();
    std::unique_ptr<testsupport::ReadOnlyFolder> gameReadOnly, playerReadOnly;
    auto readOnly = [&] {
        gameReadOnly = std::make_unique<testsupport::ReadOnlyFolder>(game);
        playerReadOnly = std::make_unique<testsupport::ReadOnlyFolder>(game + "Игрок");
    };
    auto writable = [&] {
        playerReadOnly.reset();
        gameReadOnly.reset();
    };
    run.Wait(3);
    run.Click([] { return At(puzzle->upPanel); });
    run.Click([] { return At(Selection()->addButton); });
    Type(run, {"B", "o", "b"});
    run.Key(SDLK_RETURN);
    run.Then(readOnly);
    run.Click([] { return At(Selection()->okButton); });
    run.Then([&] {
        writable();
        EXPECT_EQ(Selection(), nullptr);
        EXPECT_EQ(Store().GetPlayerName(), "Игрок");
        EXPECT_FALSE(fs::exists(game + "Bob"));
        EXPECT_EQ(Read(game + "LC.pzl"), "Игрок");
        const std::vector<std::string> messages = puzzle->messages.Waiting();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0], Texts().playerNotCreated);
        EXPECT_EQ(messages[1], Texts().settingsNotSaved) << "Игрок's settings could not be written either";
    });
    run.Shot("game_new_player_refused");
    run.Key(SDLK_RETURN);
    run.Key(SDLK_RETURN);
    run.Then([] { EXPECT_TRUE(puzzle->messages.Waiting().empty()); });
    // Another failed write of the settings: not told again.
    run.Then(readOnly);
    run.Click([] { return At(puzzle->upPanel); });
    run.Then([&] {
        writable();
        EXPECT_NE(Selection(), nullptr);
        EXPECT_TRUE(puzzle->messages.Waiting().empty());
    });
    run.Click([] { return At(Selection()->cancelButton); });
    EXPECT_EQ(run.Run(), 0);
    writable();
    EXPECT_EQ(run.current, run.steps.size()) << "the script did not finish";
}

TEST(PlayersInGame, TheBottomBarOpensScoresLeaderboardAndTrophies) {
    GameRun run(1024, 768);
    const std::string game = run.GameFolder();
    // Two more players with points; one folder without a settings record is left out.
    for (const auto& [name, points] : {std::pair{"Вера", 30400u}, std::pair{"Максим", 1500u}}) {
        fs::create_directories(game + name);
        jigsaw::PlayerRecord p = jigsaw::NewPlayerRecord(0, false);
        p.totalScore = points;
        ASSERT_TRUE(jigsaw::SavePlayerRecord((game + name + "/set.bin").c_str(), p));
    }
    fs::create_directories(game + "Пусто");
    run.Wait(3);
    run.Then([] {
        EXPECT_EQ(Selection(), nullptr);
        EXPECT_FALSE(puzzle->scoreButton->active) << "no results yet";
    });
    run.Click([] { return At(puzzle->scoreButton); });
    run.Then([] { EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::Scores), nullptr); });

    run.Click([] { return At(puzzle->topButton); });
    run.Then([] {
        auto* board = dynamic_cast<jigsaw::LeaderboardWindow*>(puzzle->windows.Find(jigsaw::WindowKind::Leaderboard));
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->entries.size(), 3u);
        EXPECT_EQ(board->entries[0].name, "Вера");
        EXPECT_EQ(board->entries[1].name, "Максим");
        EXPECT_EQ(board->entries[2].name, "Игрок");
    });
    run.Shot("game_leaderboard");
    // Only the open window hears the frame.
    run.Click([] { return At(puzzle->book->tabs[2]); });
    run.Then([] { EXPECT_EQ(puzzle->page, 1); });
    run.Key(SDLK_RETURN);
    run.Then([] { EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::Leaderboard), nullptr); });

    run.Click([] { return At(puzzle->trophyButton); });
    run.Then([] {
        ASSERT_NE(dynamic_cast<jigsaw::TrophiesWindow*>(puzzle->windows.Find(jigsaw::WindowKind::Trophies)), nullptr);
    });
    run.Shot("game_trophies");
    run.Click([] {
        return At(static_cast<jigsaw::TrophiesWindow*>(puzzle->windows.Find(jigsaw::WindowKind::Trophies))->okButton);
    });
    run.Then([] { EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::Trophies), nullptr); });

    // Two completed puzzles: the scores button comes on and lists both, oldest first.
    run.Then([] {
        bool recorded = false;
        ASSERT_TRUE(jigsaw::RecordCompletedPuzzle(Store(), {"nature_picos.jpg", 150, 12, false, 3725.9}, recorded));
        recorded = false;
        ASSERT_TRUE(jigsaw::RecordCompletedPuzzle(Store(), {"animals_dogs.jpg", 4321, 108, true, 425.0}, recorded));
        puzzle->RefreshScores();
        EXPECT_TRUE(puzzle->scoreButton->active);
    });
    run.Click([] { return At(puzzle->scoreButton); });
    run.Then([] {
        auto* board = dynamic_cast<jigsaw::ScoresWindow*>(puzzle->windows.Find(jigsaw::WindowKind::Scores));
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(board->RowCount(), 2u);
        EXPECT_EQ(board->Row(0).reg.score, 150);
        EXPECT_EQ(board->Row(0).reg.minutes, 62);
        EXPECT_EQ(board->Row(0).reg.seconds, 5);
        EXPECT_EQ(board->Row(1).reg.pieces, 108);
        EXPECT_TRUE(board->Row(0).hasThumb && board->Row(1).hasThumb);
        EXPECT_EQ(board->ThumbnailCount(), 2u);
    });
    run.Shot("game_scores");
    run.Click([] {
        return At(static_cast<jigsaw::ScoresWindow*>(puzzle->windows.Find(jigsaw::WindowKind::Scores))->okButton);
    });
    run.Then([] { EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::Scores), nullptr); });

    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size()) << "the script did not finish";
    EXPECT_EQ(run.shotsTaken.size(), 3u);
}

}  // namespace
