// The cut options screen through the real loop: a piece count typed beside the slider (taken,
// clamped or refused), and the player's last count and distortion remembered for the next visit
// and the next session.
#include "game/board/Board.h"
#include "game/data/PictureList.h"
#include "game/data/PlayerChoices.h"
#include "game/data/PlayerStore.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/CutOptionsStrip.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/menu/PictureTile.h"
#include "GameRun.h"
#include "PlayScript.h"
#include "engine/core/Utf.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/Slider.h"
#include "engine/gui/TextField.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using screens::At;
using screens::GameRun;
using Verdict = jigsaw::TypedCount::Verdict;

// The strip is looked up through the global game each time, so a step reads the screen as it is on
// the frame it runs.
jigsaw::CutOptionsStrip* Strip() { return puzzle->cutOptions; }
// Columns times rows of the cut preview board: 15 x 20 gives 300.
int BoardCount() { return puzzle->board->layout.size.countX * puzzle->board->layout.size.countY; }
// Converted to UTF-8 so it compares directly with std::to_string.
std::string FieldText() { return engine::Utf16ToUtf8(Strip()->countField->text); }

// The book's second picture of the first category (800 x 600) on the options screen.
void OpenOptions(GameRun& run) {
    // The position is worked out when the press is pushed, after the menu has laid out its frames.
    run.Click([] { return At(puzzle->CurrentGroup()->frames[1]); });
    run.Wait(2);
    run.Click([] { return At(puzzle->cutButton); });
    run.Wait(2);
    run.Then([] {
        // ASSERT in a step returns only from that lambda; the script still goes on to the next
        // step.
        ASSERT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::CutOptions);
        ASSERT_EQ(puzzle->board->picturePath, "nature_picos.jpg");
    });
}

// A click into the count field, each character as a key with its text (down and up on separate
// frames), then Enter.
void TypeCount(GameRun& run, const std::string& text) {
    run.Click([] {
        const engine::TextField* f = Strip()->countField;
        // The centre of the field, taken on the frame of the press.
        return engine::Point{static_cast<int>(f->posX + f->width / 2), static_cast<int>(f->posY + f->height / 2)};
    });
    run.Then([] { ASSERT_TRUE(Strip()->countField->focused); });
    for (char c : text) {
        run.Then([c] {
            // Each character is a key down plus a one-character SDL_TEXTINPUT; `t{}` zeroes the
            // buffer, so text[1] already ends the string.
            GameRun::PushKey(SDLK_a, true);
            SDL_Event t{};
            t.type = SDL_TEXTINPUT;
            t.text.text[0] = c;
            SDL_PushEvent(&t);
        });
        run.Then([] { GameRun::PushKey(SDLK_a, false); });
    }
    // Enter commits the typed count; the wait gives the strip frames to apply it.
    run.Key(SDLK_RETURN);
    run.Wait(2);
}

TEST(CutOptions, ACountTypedIsTakenClampedOrRefusedAndTheLastOptionsAreRemembered) {
    // Carries the choices file out of the first run's scope into the second session.
    std::string remembered;
    // Piece counts of an 800 x 600 picture at the least and most short-side pieces; they are the
    // bounds the refusal note names.
    const int smallest = jigsaw::PiecesFor(jigsaw::kMinPieces, 800, 600);
    const int largest = jigsaw::PiecesFor(jigsaw::kMaxPieces, 800, 600);
    {
        GameRun run(1024, 768);
        run.Wait(3);
        OpenOptions(run);
        run.Then([&] {
            EXPECT_EQ(Strip()->ShortSidePieces(), jigsaw::kMinPieces) << "a player without choices starts at the least";
            EXPECT_EQ(BoardCount(), smallest);
            EXPECT_EQ(FieldText(), std::to_string(smallest));
        });
        // 4:3 offers ..., 88 (8 x 11), 108 (9 x 12), ...: 100 is nearer 108.
        TypeCount(run, "100");
        // 100 is inside the range, so it is taken and moved to the nearest count offered, 108 with
        // 9 short-side pieces.
        run.Then([] {
            EXPECT_EQ(Strip()->LastVerdict(), Verdict::Taken);
            EXPECT_EQ(Strip()->ShortSidePieces(), 9);
            EXPECT_EQ(BoardCount(), 108) << "the preview is cut again";
            EXPECT_EQ(FieldText(), "108");
            EXPECT_TRUE(Strip()->Note().empty());
            EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::CutOptions)
                << "Enter in the field plays not";
        });
        run.Shot("options_typed_count");
        // A refused entry keeps the previous count, so order matters: refusals after the huge
        // number stay at the most, "4a" after "0" stays at the least.
        struct Case {
            const char* typed;
            Verdict verdict;
            int shortSidePieces;  // after it
        };
        const Case cases[] = {
            {"99999999", Verdict::Clamped, jigsaw::kMaxPieces},  // huge: more than the field holds
            {"abc", Verdict::Refused, jigsaw::kMaxPieces},      {"-5", Verdict::Refused, jigsaw::kMaxPieces},
            {"", Verdict::Refused, jigsaw::kMaxPieces},         {"2", Verdict::Clamped, jigsaw::kMinPieces},
            {"0", Verdict::Clamped, jigsaw::kMinPieces},        {"4a", Verdict::Refused, jigsaw::kMinPieces},
        };
        for (const Case& c : cases) {
            TypeCount(run, c.typed);
            // `c` is captured by value because the step runs long after this loop iteration ends.
            run.Then([&, c] {
                EXPECT_EQ(Strip()->LastVerdict(), c.verdict) << c.typed;
                EXPECT_EQ(Strip()->ShortSidePieces(), c.shortSidePieces) << c.typed;
                // The field is rewritten with the count actually in force, refusals included.
                EXPECT_EQ(FieldText(), std::to_string(jigsaw::PiecesFor(c.shortSidePieces, 800, 600))) << c.typed;
                // Clamped and refused entries alike show the same range note.
                EXPECT_EQ(Strip()->Note(),
                          "Целое число от " + std::to_string(smallest) + " до " + std::to_string(largest))
                    << c.typed;
            });
            if (c.typed == std::string("abc")) run.Shot("options_count_refused");
        }
        // 300 is offered exactly: 15 x 20.
        TypeCount(run, "300");
        // Three steps of the distortion's plus arrow.
        for (int i = 0; i < 3; ++i) run.Click([] { return At(Strip()->distortSlider->plusButton); });
        run.Then([] {
            EXPECT_EQ(Strip()->DistortionPercent(), 3);
            EXPECT_EQ(Strip()->ShortSidePieces(), 15);  // 15 x 20
        });
        run.Key(SDLK_ESCAPE);
        run.Wait(2);
        run.Then([] { ASSERT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu); });
        // The options screen opened again, in the same session.
        run.Click([] { return At(puzzle->cutButton); });
        run.Wait(2);
        run.Then([&] {
            EXPECT_EQ(Strip()->ShortSidePieces(), 15);
            EXPECT_EQ(Strip()->DistortionPercent(), 3);
            EXPECT_EQ(BoardCount(), 300) << "the preview is cut with them";
            EXPECT_EQ(FieldText(), "300");
            // Read while the run still exists, since GameFolder lies inside the run's own home.
            const std::string file = puzzle->profile->GetPlayerDir() + jigsaw::kPlayerChoicesFile;
            remembered = testsupport::ReadFile(file);
        });
        run.Key(SDLK_ESCAPE);
        run.Wait(1);
        EXPECT_EQ(run.Run(), 0);
        // Equal only when every step finished before the loop ended, rather than the frame limit
        // cutting it short.
        EXPECT_EQ(run.current, run.steps.size());
    }
    ASSERT_FALSE(remembered.empty());
    // A new session of the same player, its folder as the last one left it.
    GameRun run(1024, 768);
    // Written before Run, into the default player folder the constructor makes, so the new session
    // starts with these choices.
    testsupport::WriteFile(run.GameFolder() + "Игрок/" + jigsaw::kPlayerChoicesFile, remembered);
    run.Wait(3);
    OpenOptions(run);
    run.Then([] {
        EXPECT_EQ(Strip()->ShortSidePieces(), 15);
        EXPECT_EQ(Strip()->DistortionPercent(), 3);
        EXPECT_EQ(BoardCount(), 300);
    });
    // Enter with the field not focused starts play with the remembered options.
    run.Key(SDLK_RETURN);
    run.Wait(2);
    run.Then([] {
        ASSERT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Playing);
        EXPECT_EQ(puzzle->board->shortSidePieces, 15);
        // 3 percent reaches the board as 0.03.
        EXPECT_NEAR(puzzle->board->distortion, 0.03f, 1e-6f);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

}  // namespace
