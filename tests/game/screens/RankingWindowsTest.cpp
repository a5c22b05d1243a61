// The scores screen, the leaderboard and the trophy screen on their own, with the shipped
// pictures, driven through SDL events; what they draw is read back from the recording device.
#include "game/data/Config.h"
#include "game/data/PlayerRecord.h"
#include "game/data/ProgressFile.h"
#include "game/data/TrophyRules.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/players/ScoreRow.h"
#include "game/screens/players/LeaderboardWindow.h"
#include "game/screens/players/ScoresWindow.h"
#include "game/screens/players/TrophyIcon.h"
#include "game/screens/players/TrophiesWindow.h"
#include "engine/core/PackReader.h"
#include "engine/core/Files.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/Slider.h"
#include "WindowHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace {

using jigsaw::LeaderboardEntry;
using testsupport::WindowHarness;

// Builds the window on the heap from the forwarded arguments, so each test owns it through a
// unique_ptr and can end its life with a plain reset.
template <class W, class... A>
std::unique_ptr<W> OpenWithGuiPack(A&&... args) {
    return std::make_unique<W>(std::forward<A>(args)...);
}

// Clicks at the sprite's position, cut to whole pixels, and returns the harness's result for that
// click, which the tests compare with the dialog codes.
int ClickOn(WindowHarness& b, const engine::Sprite* s, const std::function<int()>& update) {
    return b.Click(static_cast<int>(s->pos.x), static_cast<int>(s->pos.y), update);
}

bool Contains(const std::u16string& text, const std::u16string& part) {
    return text.find(part) != std::u16string::npos;
}

// OK and Enter close every one of the three windows; a click beside the buttons does not.
TEST(RankingWindows, OkAndEnterCloseAndOtherClicksDoNot) {
    WindowHarness b;
    jigsaw::PlayerRecord record = jigsaw::NewPlayerRecord(0, false);
    using Maker = std::function<std::unique_ptr<engine::Sprite>()>;
    // Each entry makes a fresh window, so every way of closing is tried on a window that has not
    // been closed before; the trophy maker captures the record by reference, so the record must
    // outlive every window it makes.
    const std::pair<const char*, Maker> windows[] = {
        {"scores", [&b] { return OpenWithGuiPack<jigsaw::ScoresWindow>(b.assets); }},
        {"leaderboard", [&b] { return OpenWithGuiPack<jigsaw::LeaderboardWindow>(b.assets); }},
        {"trophies", [&b, &record] { return OpenWithGuiPack<jigsaw::TrophiesWindow>(b.assets, &record); }},
    };
    for (const auto& [name, make] : windows) {
        for (const char* how : {"OK", "Enter", "beside"}) {
            std::unique_ptr<engine::Sprite> w = make();
            auto update = [&w] { return w->Update(); };
            int r = 0;
            // The mode is compared as a std::string because comparing the literals directly would
            // compare pointers, not text.
            if (std::string(how) == "OK") {
                const engine::Sprite* ok = nullptr;
                // At most one of the three casts succeeds for a given window, so ok ends up as the
                // button of whichever type was made; it stays null only if the window is none of
                // them.
                if (auto* s = dynamic_cast<jigsaw::ScoresWindow*>(w.get())) ok = s->okButton;
                if (auto* l = dynamic_cast<jigsaw::LeaderboardWindow*>(w.get())) ok = l->okButton;
                if (auto* t = dynamic_cast<jigsaw::TrophiesWindow*>(w.get())) ok = t->okButton;
                ASSERT_NE(ok, nullptr);
                // A width above 8 pixels shows the button got its full picture before it is
                // clicked.
                EXPECT_GT(ok->imageSize.x, 8) << name << ": the real OK picture";
                r = ClickOn(b, ok, update);
            } else if (std::string(how) == "Enter") {
                r = b.Tap(SDLK_RETURN, update);
            } else {
                // (20, 20) is a corner of the 1024 x 768 screen, away from the window's buttons,
                // so this click must leave the dialog open.
                r = b.Click(20, 20, update);
            }
            // Only the click beside the buttons expects kDialogOpen; OK and Enter both expect
            // kDialogOk.
            EXPECT_EQ(r, std::string(how) == "beside" ? engine::kDialogOpen : engine::kDialogOk) << name << " " << how;
        }
    }
}

// ---- scores ----

TEST(ScoresWindow, RowsShowNumberScorePiecesAndTimeWithTheirThumbnails) {
    WindowHarness b;
    auto board = OpenWithGuiPack<jigsaw::ScoresWindow>(b.assets);
    // 3725.9 seconds is drawn as 62:05, so the fraction is dropped, not rounded up.
    board->AddScoreItem(jigsaw::ResultFromEntry({"nature_picos.jpg", 150, 12, false, 3725.9}), "nature_picos.jpg");
    board->AddScoreItem(jigsaw::ResultFromEntry({"animals_dogs.jpg", 4321, 108, true, 425.0}), "animals_dogs.jpg");
    // The pack has no such picture, so this row is checked below to have no thumbnail.
    board->AddScoreItem(jigsaw::ResultFromEntry({"no_such_picture.jpg", 7, 6, false, 59.0}), "no_such_picture.jpg");
    ASSERT_EQ(board->RowCount(), 3u);

    // Mark records where the device's calls stand, so Drawn(from) reads back only the text of the
    // frame that follows.
    const std::size_t from = b.Mark();
    b.Frame(nullptr, [&] { board->Render(); });
    const std::u16string text = b.Drawn(from);
    // Row numbers, then each row's three lines; 3725.9 s is 62 minutes and 5 seconds.
    const std::u16string parts[] = {u"1.", u"150", u"12", u"62:05", u"2.", u"4321", u"108", u"07:05", u"3.", u"00:59"};
    for (std::size_t i = 0; i < std::size(parts); ++i) EXPECT_TRUE(Contains(text, parts[i])) << "part " << i;
    // Row one's time comes before row two's score in the drawn text, so rows are drawn in the
    // order they were added.
    EXPECT_LT(text.find(u"62:05"), text.find(u"4321"));

    // Thumbnails keep their shape with the longer side at 130; a picture the pack lacks shows none.
    for (std::size_t i = 0; i < 2; ++i) {
        const jigsaw::ScoreRow& row = board->Row(i);
        ASSERT_TRUE(row.hasThumb) << i;
        // The longer side equals kThumbSide, and the shorter side follows the picture's shape.
        EXPECT_EQ(std::max(row.thumbW, row.thumbH), jigsaw::ScoreRow::kThumbSide);
        // Both thumbnails may share a size, so the expected number of quads counts every row with
        // this row's size.
        std::size_t sameSize = 0;  // rows whose thumbnails have this size
        for (std::size_t j = 0; j < 2; ++j)
            sameSize += board->Row(j).thumbW == row.thumbW && board->Row(j).thumbH == row.thumbH;
        EXPECT_EQ(b.QuadsOfSize(row.thumbW, row.thumbH, from).size(), sameSize) << "thumbnail of row " << i;
        // The plate is 10 pixels wider and taller than its thumbnail, 5 on each side, and is drawn
        // once per thumbnail of that size.
        EXPECT_EQ(b.QuadsOfSize(row.thumbW + 10, row.thumbH + 10, from).size(), sameSize) << "white plate of row " << i;
    }
    EXPECT_FALSE(board->Row(2).hasThumb);
}

TEST(ScoresWindow, EachPictureIsLoadedOnceAndFreedWithTheWindow) {
    WindowHarness b;
    engine::Renderer* gfx = b.game->GetGfx();
    auto board = OpenWithGuiPack<jigsaw::ScoresWindow>(b.assets);
    const char* faces[] = {"nature_picos.jpg", "animals_dogs.jpg"};
    // 500 rows alternate between two pictures; a thumbnail count of 2 shows that rows naming the
    // same file share one texture.
    for (int i = 0; i < 500; ++i) board->AddScoreItem(jigsaw::PuzzleResult{}, faces[i % 2]);
    EXPECT_EQ(board->RowCount(), 500u);
    EXPECT_EQ(board->ThumbnailCount(), 2u);
    // Asking again for a name already loaded returns the cached texture instead of adding a third
    // one.
    const std::uint32_t picos = board->LoadTexture("nature_picos.jpg");
    EXPECT_EQ(board->ThumbnailCount(), 2u);
    ASSERT_GT(gfx->GetTextureW(picos), 0);
    b.Frame(nullptr, [&] { board->Render(); });
    board.reset();
    // A width of zero or less after the reset shows the texture was released along with the
    // window.
    EXPECT_LE(gfx->GetTextureW(picos), 0) << "the thumbnail outlived its window";
}

TEST(ScoresWindow, TheScrollBarMovesThreeVisibleRowsByOne) {
    WindowHarness b;
    // With 3 rows everything fits and the plus button must not scroll; with 5 rows it moves the
    // first visible row by one.
    for (int rows : {3, 5}) {
        auto board = OpenWithGuiPack<jigsaw::ScoresWindow>(b.assets);
        for (int i = 0; i < rows; ++i)
            board->AddScoreItem(jigsaw::ResultFromEntry({"x.jpg", 100 + i, 6, false, 1.0}), "x.jpg");
        auto update = [&board] { return board->Update(); };
        ClickOn(b, board->slider->plusButton, update);
        EXPECT_EQ(board->firstVisible, rows > 3 ? 1 : 0) << rows << " rows";
        const std::size_t from = b.Mark();
        b.Frame(nullptr, [&] { board->Render(); });
        const std::u16string text = b.Drawn(from);
        // Score 100 belongs to the first row, so it is drawn only while nothing has scrolled.
        EXPECT_EQ(Contains(text, u"100"), rows == 3) << rows << " rows";
        // Three rows never draw a fourth row number.
        EXPECT_FALSE(Contains(text, u"4.") && rows == 3);
        if (rows > 3) {
            EXPECT_TRUE(Contains(text, u"101") && Contains(text, u"103"));
            // After one step the rows with 101 to 103 show, and 104, the fifth row, stays hidden.
            EXPECT_FALSE(Contains(text, u"104")) << "only three rows are visible";
        }
    }
}

// ---- leaderboard ----

int Highlights(WindowHarness& b, const jigsaw::LeaderboardWindow& board, std::size_t from) {
    // Counts the quads drawn since from that have the highlight picture's size, one for each
    // highlighted row on screen.
    return static_cast<int>(
        b.QuadsOfSize(board.highlight->PictureWidth(), board.highlight->PictureHeight(), from).size());
}

TEST(Leaderboard, HighestFirstWithTheFirstThreeHighlighted) {
    WindowHarness b;
    auto board = OpenWithGuiPack<jigsaw::LeaderboardWindow>(b.assets);
    // Names are drawn as they are, never as a format.
    for (const LeaderboardEntry& e :
         {LeaderboardEntry{"Ten", 10}, LeaderboardEntry{"%s%n", 30}, LeaderboardEntry{"Twenty", 20}})
        board->AddEntry(e);
    // Entries are sorted highest score first as they are added, whatever their order of arrival.
    ASSERT_EQ(board->entries.size(), 3u);
    EXPECT_EQ(board->entries[0].score, 30u);
    EXPECT_EQ(board->entries[1].score, 20u);
    EXPECT_EQ(board->entries[2].score, 10u);

    const std::size_t from = b.Mark();
    b.Frame(nullptr, [&] { board->Render(); });
    // From the first '1' on, each row's rank, name and score run together: 1, %s%n, 30, then 2,
    // Twenty, 20, then 3, Ten, 10; the name with format marks is drawn as it is.
    EXPECT_EQ(b.Drawn(from).substr(b.Drawn(from).find(u'1')), u"1%s%n302Twenty203Ten10");
    EXPECT_EQ(Highlights(b, *board, from), 3);
}

TEST(Leaderboard, SixPlayersScrollByOneAndTheHighlightFollowsTheRank) {
    WindowHarness b;
    auto board = OpenWithGuiPack<jigsaw::LeaderboardWindow>(b.assets);
    // P6 has the highest score (600) and rank 1, and P1 (100) has rank 6.
    for (int i = 1; i <= 6; ++i) board->AddEntry({"P" + std::to_string(i), static_cast<std::uint32_t>(i * 100)});
    auto update = [&board] { return board->Update(); };

    std::size_t from = b.Mark();
    b.Frame(update, [&] { board->Render(); });
    EXPECT_EQ(Highlights(b, *board, from), 3);
    // Only five rows fit, so rank 6 (P1) is not drawn before scrolling.
    EXPECT_FALSE(Contains(b.Drawn(from), u"P1")) << "the sixth is below the five visible rows";

    // Six entries in five rows allow a first visible row of at most 6 - 5 = 1, so the second click
    // changes nothing.
    ClickOn(b, board->slider->plusButton, update);
    EXPECT_EQ(board->firstVisible, 1);
    ClickOn(b, board->slider->plusButton, update);
    EXPECT_EQ(board->firstVisible, 1) << "six players scroll by one row only";

    from = b.Mark();
    b.Frame(update, [&] { board->Render(); });
    const std::u16string text = b.Drawn(from);
    // After scrolling, the top row reads rank 2, P5, 500.
    EXPECT_TRUE(Contains(text, u"2P5500")) << "rank 2 on the top row";
    EXPECT_TRUE(Contains(text, u"6P1100"));
    EXPECT_FALSE(Contains(text, u"P6"));
    EXPECT_EQ(Highlights(b, *board, from), 2) << "ranks 2 and 3 stay highlighted, rank 1 scrolled away";
}

// ---- trophies ----

TEST(TrophyWindow, ANewPlayersTrophiesAreAllFaintInTheirPlaces) {
    WindowHarness b;
    jigsaw::PlayerRecord record = jigsaw::NewPlayerRecord(0, false);
    auto panel = OpenWithGuiPack<jigsaw::TrophiesWindow>(b.assets, &record);

    using namespace jigsaw;
    // The centre of the 1024 x 768 screen, around which the places are laid out.
    const int cx = 512, cy = 384;
    // The places are derived from each trophy's own picture width, so they hold whatever size the
    // shipped pictures have.
    auto w = [&](int f) { return panel->trophies[f]->PictureWidth(); };
    const struct {
        int family, x, y;
    } places[] = {
        {kMeditation, cx - 3 * (w(kMeditation) / 2) - 30, cy - 100},
        {kCollector, cx - w(kCollector) / 2 - 10, cy - 100},
        {kJigsawMaster, cx + w(kJigsawMaster) / 2 + 10, cy - 100},
        {kEndurance, cx + 3 * (w(kEndurance) / 2) + 30, cy - 100},
        {kLord, cx - w(kLord) - 10, cy + 100},
        {kInconstancy, cx, cy + 100},
        {kSage, cx + w(kSage) + 10, cy + 100},
    };
    for (const auto& p : places) {
        const jigsaw::TrophyIcon& t = *panel->trophies[p.family];
        EXPECT_GT(w(p.family), 8) << p.family << ": the real picture";
        // A new player has won nothing, so every trophy is tinted with kFadedColor.
        EXPECT_EQ(static_cast<std::uint32_t>(t.GetColor()), jigsaw::TrophiesWindow::kFadedColor) << p.family;
        EXPECT_EQ(t.pos.x, p.x) << p.family;
        EXPECT_EQ(t.pos.y, p.y) << p.family;
        EXPECT_FALSE(t.description.empty());
    }
}

TEST(TrophyWindow, ALargePuzzleWithoutAidsShowsTheLordWon) {
    WindowHarness b;
    struct Case {
        const char* name;
        bool hint, sort, pocket;
        bool lord;
    } cases[] = {
        {"no aid", false, false, false, true},
        {"a hint", true, false, false, false},
        {"sorted", false, true, false, false},
        {"the pocket", false, false, true, false},
    };
    for (const Case& c : cases) {
        jigsaw::PlayerRecord record = jigsaw::NewPlayerRecord(0, false);
        jigsaw::FinishedPuzzle p;
        // All 200 pieces placed, 500 points in 900 seconds; each case then switches on at most one
        // aid.
        p.pieceCount = p.placedPieces = 200;
        p.points = 500;
        p.elapsed = 900.0;
        p.hints = c.hint ? 1 : 0;
        p.sortUsed = c.sort;
        p.pocketUsed = c.pocket;
        jigsaw::PuzzleResult r;
        // EvaluateTrophies writes the outcome into the record, which the window reads when it is
        // built, so it must be opened afterwards.
        jigsaw::EvaluateTrophies(p, record, r);
        auto panel = OpenWithGuiPack<jigsaw::TrophiesWindow>(b.assets, &record);
        const std::uint32_t lord = static_cast<std::uint32_t>(panel->trophies[jigsaw::kLord]->GetColor());
        // A won trophy is drawn with 0xFFFFFFFF, untinted; the lord is won only in the case
        // without aids.
        EXPECT_EQ(lord, c.lord ? 0xFFFFFFFFu : jigsaw::TrophiesWindow::kFadedColor) << c.name;
        // Endurance for 200 pieces and one completed puzzle are won either way; meditation is not.
        EXPECT_EQ(static_cast<std::uint32_t>(panel->trophies[jigsaw::kEndurance]->GetColor()), 0xFFFFFFFFu) << c.name;
        EXPECT_EQ(static_cast<std::uint32_t>(panel->trophies[jigsaw::kInconstancy]->GetColor()), 0xFFFFFFFFu) << c.name;
        EXPECT_EQ(static_cast<std::uint32_t>(panel->trophies[jigsaw::kMeditation]->GetColor()),
                  jigsaw::TrophiesWindow::kFadedColor)
            << c.name;
    }
}

TEST(TrophyWindow, TheTipFadesInOverTheHoveredTrophyAndIsDrawnOverAllOfThem) {
    WindowHarness b;
    jigsaw::PlayerRecord record = jigsaw::NewPlayerRecord(0, false);
    auto panel = OpenWithGuiPack<jigsaw::TrophiesWindow>(b.assets, &record);
    auto update = [&panel] { return panel->Update(); };
    jigsaw::TrophyIcon& sage = *panel->trophies[jigsaw::kSage];

    // Puts the pointer 5 pixels right of and 5 above the sage's position, which counts as resting
    // on it.
    b.drive->Move(static_cast<int>(sage.pos.x) + 5, static_cast<int>(sage.pos.y) - 5);
    b.Frame(update);
    ASSERT_TRUE(sage.hovered);
    // After a single frame the fade is between 0 and 0.5, so the tip does not appear at full
    // strength at once.
    const float first = sage.Fade();
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.5f) << "the tip fades in, it does not pop up";
    // Forty more frames are enough for the fade to reach exactly 1.
    for (int i = 0; i < 40; ++i) b.Frame(update);
    EXPECT_FLOAT_EQ(sage.Fade(), 1.0f);
    for (const jigsaw::TrophyIcon* t : panel->trophies) {
        if (t != &sage) {
            EXPECT_FALSE(t->hovered);
        }
    }

    // The tip's box and text come after the last trophy; the text is the sage's description.
    const std::size_t from = b.Mark();
    b.Frame(update, [&] { panel->Render(); });
    const auto& calls = b.Device().calls;
    std::size_t lastTrophy = 0, firstLine = 0;
    for (std::size_t i = from; i < calls.size(); ++i) {
        // A six-vertex call in the faded color is taken as a trophy quad; the last such index
        // marks the last trophy drawn.
        if (calls[i].vertices.size() == 6 && calls[i].vertices[0].color == jigsaw::TrophiesWindow::kFadedColor)
            lastTrophy = i;
        // The first call that draws lines is taken as the tip's box; zero means none was found
        // yet.
        if (!firstLine && calls[i].primitive == engine::Primitive::Lines) firstLine = i;
    }
    EXPECT_GT(firstLine, lastTrophy);
    // The text drawn from the tip's box on contains the sage's thresholds.
    EXPECT_TRUE(Contains(b.Drawn(firstLine), u"5, 10, 15, 30, 50"));
    // 384 + 310 is the bottom edge the test allows the window, so the tip must end above it.
    EXPECT_LT(sage.tipBottom, 384 + 310) << "the tip stays inside the window";

    // Leaving the trophy hides the tip at once; coming back fades it in again.
    b.drive->Move(20, 20);
    b.Frame(update);
    EXPECT_FALSE(sage.hovered);
    // Leaving sets the fade straight to 0, without fading out.
    EXPECT_EQ(sage.Fade(), 0.0f);
    const std::size_t after = b.Mark();
    b.Frame(update, [&] { panel->Render(); });
    // No line drawing after leaving shows that the tip's box is gone.
    for (std::size_t i = after; i < calls.size(); ++i) EXPECT_NE(calls[i].primitive, engine::Primitive::Lines);
}

}  // namespace
