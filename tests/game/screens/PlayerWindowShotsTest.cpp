// The player windows on the real OpenGL device with the shipped pictures and fonts, saved under
// build/screenshots/ for a look: the selection window with a name being typed, the scores, the
// leaderboard and the trophies.
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/data/PlayerRecord.h"
#include "game/data/ProgressFile.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/players/LeaderboardWindow.h"
#include "game/screens/players/PlayerSelectionWindow.h"
#include "game/screens/players/PlayerPanel.h"
#include "game/screens/players/ScoresWindow.h"
#include "game/screens/players/TrophyIcon.h"
#include "game/screens/players/TrophiesWindow.h"
#include "engine/core/PackReader.h"
#include "engine/gui/FourStateButton.h"
#include "WindowHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::WindowHarness;

template <class W, class... A>
std::unique_ptr<W> OpenWithGuiPack(A&&... args) {
    // All it does is forward its arguments to `make_unique`.
    return std::make_unique<W>(std::forward<A>(args)...);
}

// Pixels in a rectangle that differ clearly from `argb`.
int CountNotNear(const std::vector<std::uint32_t>& px, int x0, int y0, int x1, int y1, std::uint32_t argb) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // The row stride is 1024, so the rectangle is read from a 1024-pixel-wide capture, and
            // x1 and y1 are exclusive.
            const std::uint32_t p = px[static_cast<std::size_t>(x + y * 1024)];
            int d = 0;
            // Only the three low bytes are compared, and alpha is ignored. A pixel counts when the
            // summed difference is over 60; for example, 0xFFE0E0E0 against white differs by 31·3
            // = 93 and counts.
            for (int s : {0, 8, 16}) d += std::abs(int((p >> s) & 0xFF) - int((argb >> s) & 0xFF));
            n += d > 60;
        }
    return n;
}

// A window drawn with the default texture shows plain white where its picture should be.
int WhitePixels(const std::vector<std::uint32_t>& px, int x0, int y0, int x1, int y1) {
    const int area = (x1 - x0) * (y1 - y0);
    // For a 360×40 rectangle the area is 14400, so the result is 14400 only when every pixel is
    // near white.
    return area - CountNotNear(px, x0, y0, x1, y1, 0xFFFFFFFFu);
}

class PlayerWindowShots : public ::testing::Test {
protected:
    WindowHarness b{true};
    // Each `Shot` fills this with the captured pixels, and the checks that follow read them.
    std::vector<std::uint32_t> px;
};

TEST_F(PlayerWindowShots, SelectionWithANewNameBeingTyped) {
    jigsaw::PlayerStore store;
    jigsaw::PlayerPanel screen(store, b.assets);
    // Selecting two players lists both names and leaves Игрок current.
    store.SelectPlayer("Вера");
    store.SelectPlayer("Игрок");
    screen.OpenSelection();
    jigsaw::PlayerSelectionWindow* m = screen.GetManager();
    ASSERT_NE(m, nullptr);
    auto update = [&screen] { return screen.Update(); };
    // The window gets one update before the first capture, so it is drawn in its updated state.
    b.Frame(update);
    ASSERT_TRUE(b.Shot(
        "players_list", [&] { screen.Render(); }, &px));

    b.Click(static_cast<int>(m->addButton->pos.x), static_cast<int>(m->addButton->pos.y), update);
    ASSERT_FALSE(m->listMode);
    b.Type({"А", "н", "я"}, update);
    ASSERT_TRUE(b.Shot(
        "players_new_name", [&] { screen.Render(); }, &px));
    // The rectangle lies around the middle of the screen, where more than 50 pixels that are
    // clearly not white must show the field and the typed name.
    EXPECT_GT(CountNotNear(px, 320, 380, 700, 460, 0xFFFFFFFFu), 50) << "the typed name and its field";
}

TEST_F(PlayerWindowShots, Scores) {
    auto board = OpenWithGuiPack<jigsaw::ScoresWindow>(b.assets);
    const jigsaw::ProgressEntry entries[] = {
        {"nature_picos.jpg", 150, 12, false, 3725.9},
        {"animals_dogs.jpg", 4321, 108, true, 425.0},
        {"flowers_meadow.jpg", 980, 160, false, 1800.0},
        {"nature_dune.jpg", 2210, 198, true, 2500.0},
    };
    // Each entry is converted to a result and added together with its own face.
    for (const jigsaw::ProgressEntry& e : entries) board->AddScoreItem(jigsaw::ResultFromEntry(e), e.face);
    ASSERT_TRUE(b.Shot(
        "scores", [&] { board->Render(); }, &px));
    const jigsaw::ScoreRow& first = board->Row(0);
    (void)first;
    // The check expects fewer white pixels than the rectangle's area, that is, at least one pixel
    // that is not white across the band at the top of the window.
    EXPECT_LT(WhitePixels(px, 512 - 180, 100, 512 + 180, 140), 360 * 40) << "the window's picture is there";
}

TEST_F(PlayerWindowShots, LeaderboardWithSixPlayers) {
    auto board = OpenWithGuiPack<jigsaw::LeaderboardWindow>(b.assets);
    const jigsaw::LeaderboardEntry players[] = {{"Игрок", 1250},   {"Вера", 30400}, {"Аня", 870},
                                                {"Максим", 15020}, {"Lena", 99},    {"Дедушка", 4410}};
    for (const jigsaw::LeaderboardEntry& p : players) board->AddEntry(p);
    ASSERT_TRUE(b.Shot(
        "leaderboard", [&] { board->Render(); }, &px));
    // More than 1000 pixels that are clearly not white must appear in the middle of the screen for
    // the six rows.
    EXPECT_GT(CountNotNear(px, 200, 200, 820, 600, 0xFFFFFFFFu), 1000);
}

TEST_F(PlayerWindowShots, TrophiesWithSomeWonAndATip) {
    jigsaw::PlayerRecord record = jigsaw::NewPlayerRecord(0, false);
    record.trophyLevels[jigsaw::kCollector] = 3;
    record.trophyLevels[jigsaw::kEndurance] = 2;
    record.trophyLevels[jigsaw::kInconstancy] = 4;
    record.trophyLevels[jigsaw::kLord] = 1;
    auto panel = OpenWithGuiPack<jigsaw::TrophiesWindow>(b.assets, &record);
    const jigsaw::TrophyIcon& lord = *panel->trophies[jigsaw::kLord];
    // The pointer rests on the icon's position for 40 frames, after which the icon must report
    // that it is hovered.
    b.drive->Move(static_cast<int>(lord.pos.x), static_cast<int>(lord.pos.y));
    for (int i = 0; i < 40; ++i) b.Frame([&] { return panel->Update(); });
    ASSERT_TRUE(lord.hovered);
    ASSERT_TRUE(b.Shot(
        "trophies", [&] { panel->Render(); }, &px));
    // Keeping 4 pixels inside the tip's bounds leaves its outer edge out, so what is counted is
    // the tip's inside.
    EXPECT_GT(CountNotNear(px, lord.tipLeft + 4, lord.tipTop + 4, lord.tipRight - 4, lord.tipBottom - 4, 0xFFFFFFFFu),
              100)
        << "the tip's box and text";
}

}  // namespace
