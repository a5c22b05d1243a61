// The options strip over the cut preview, the settings windows, the resolution screen with its
// countdown, the help tips and the credits, played through the real loop, with screenshots.
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/ConfigForTests.h"
#include "game/data/PlayerStore.h"
#include "game/data/PlayerRecord.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/menu/CutOptionsStrip.h"
#include "game/screens/play/HelpTip.h"
#include "game/screens/settings/TableColorPicker.h"
#include "game/screens/settings/CreditsWindow.h"
#include "game/screens/settings/InGameSettingsWindow.h"
#include "game/screens/settings/ResolutionWindow.h"
#include "game/screens/settings/MenuSettingsWindow.h"
#include "game/screens/widgets/LabelledCheckBox.h"
#include "GameRun.h"
#include "PlayScript.h"
#include "game/data/PictureList.h"
#include "engine/audio/SoundSystem.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/PlainButton.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/Slider.h"

#include <gtest/gtest.h>

namespace {

using screens::GameRun;

// Truncates the sprite's float position to whole pixels, the point each scripted click aims at.
engine::Point At(const engine::Sprite* s) { return {static_cast<int>(s->pos.x), static_cast<int>(s->pos.y)}; }
// Looks up the open settings window in the controller's window list; the tests compare it with
// nullptr to check that no such window is open.
jigsaw::MenuSettingsWindow* Settings() {
    return puzzle->windows.Find<jigsaw::MenuSettingsWindow>(jigsaw::WindowKind::Settings);
}
// The help tip window in the same way; nullptr while no tip is open.
jigsaw::HelpTip* Tip() { return puzzle->windows.Find<jigsaw::HelpTip>(jigsaw::WindowKind::HelpTip); }

TEST(SettingsScreens, CutPreviewReCutsOnEveryChangeAndEnterPlaysIt) {
    GameRun run(1024, 768);
    run.Wait(3);
    run.Click([] { return At(puzzle->cutButton); });
    run.Wait(2);
    // Filled inside a Then step because the steps only run later, in run.Run(), and the board
    // exists only after the cut click has been played.
    int before = 0;
    run.Then([&] {
        ASSERT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::CutOptions);
        ASSERT_NE(puzzle->board, nullptr);
        before = puzzle->board->layout.size.countX * puzzle->board->layout.size.countY;
    });
    run.Shot("options_screen");
    // The strip starts at 3 pieces on the short side, so one plus makes 4, and the preview board
    // is cut again at once with more pieces.
    run.Click([] { return At(puzzle->cutOptions->countSlider->plusButton); });
    run.Wait(2);
    run.Then([&] {
        EXPECT_EQ(puzzle->cutOptions->ShortSidePieces(), 4);
        EXPECT_GT(puzzle->board->layout.size.countX * puzzle->board->layout.size.countY, before);
    });
    // The rotation box switches turning on in the strip and on the previewed board together.
    run.Click([] { return At(puzzle->cutOptions->rotateBox); });
    run.Wait(2);
    run.Then([] {
        EXPECT_TRUE(puzzle->cutOptions->TurningAllowed());
        EXPECT_TRUE(puzzle->board->turningAllowed);
    });
    run.Shot("options_screen_rotation");
    // Enter plays the cut as previewed, so the turning chosen here carries into the game.
    run.Key(SDLK_RETURN);
    run.Wait(2);
    run.Then([] {
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Playing);
        EXPECT_TRUE(puzzle->board->turningAllowed);
        ASSERT_NE(Tip(), nullptr) << "a new player's first puzzle brings the mouse tip";
        EXPECT_EQ(Tip()->kind, jigsaw::HelpTip::kTurnAndMove);
    });
    run.Key(SDLK_RETURN);  // before the tip shows: nothing
    run.Then([] { EXPECT_NE(Tip(), nullptr); });
    // Holds the script until the tip has been drawn, because Enter is ignored before that.
    run.Do([] { return Tip() && Tip()->shown; });
    run.Wait(1);
    run.Shot("help_mouse_rotation");
    // Closing the mouse tip leaves the board's tipPending set and turns showTips off in the
    // player's settings.
    run.Key(SDLK_RETURN);
    run.Then([] {
        EXPECT_EQ(Tip(), nullptr);
        EXPECT_TRUE(puzzle->board->tipPending);
        puzzle->ShowHelpTip(jigsaw::HelpTip::kPocket);  // what the board's next pocket-help event asks for
        ASSERT_NE(Tip(), nullptr);
        EXPECT_FALSE(puzzle->profile->GetSettings()->showTips);
    });
    run.Wait(2);
    run.Shot("help_pocket");
    run.Key(SDLK_RETURN);
    run.Then([] {
        EXPECT_EQ(Tip(), nullptr);
        // With showTips off, asking for the move tip opens nothing.
        puzzle->ShowHelpTip(jigsaw::HelpTip::kMove);
        EXPECT_EQ(Tip(), nullptr) << "no tip after the pocket tip";
        puzzle->ToggleInGameOptions();
        ASSERT_NE(puzzle->windows.Find(jigsaw::WindowKind::InGameOptions), nullptr);
    });
    // Both colours are captured before the swatch click so that the Esc check can compare against
    // them.
    std::uint32_t stored = 0, table = 0;
    run.Then([&] {
        stored = static_cast<std::uint32_t>(puzzle->profile->GetSettings()->color);
        table = static_cast<std::uint32_t>(puzzle->board->table->GetColor());
    });
    // Clicking a swatch repaints the table at once, before any OK.
    run.Click([] {
        return At(puzzle->windows.Find<jigsaw::InGameSettingsWindow>(jigsaw::WindowKind::InGameOptions)
                      ->chooser->swatches[0]);
    });
    run.Wait(1);
    run.Then([] {
        EXPECT_EQ(static_cast<std::uint32_t>(puzzle->board->table->GetColor()),
                  static_cast<std::uint32_t>(Tuning().tableColors[0]));
    });
    run.Shot("options_in_game");
    run.Key(SDLK_ESCAPE);
    run.Wait(1);
    run.Then([&] {
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::InGameOptions), nullptr);
        // Cancel puts back the table the puzzle had, and the player's colour stays as it was.
        EXPECT_EQ(static_cast<std::uint32_t>(puzzle->board->table->GetColor()), table);
        EXPECT_EQ(static_cast<std::uint32_t>(puzzle->profile->GetSettings()->color), stored);
    });
    // Run() plays the queued steps through the game loop. The check on current shows that every
    // step ran and the loop did not end early.
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

TEST(SettingsScreens, EscOnTheCutPreviewReturnsToTheMenuWithoutABoard) {
    GameRun run(1024, 768);
    // Texts of a damaged strings table that ask for arguments the screen does not pass: they are
    // drawn through the checked formatting, so the preview still draws and nothing is read wrong.
    char hostileCount[] = "%s pieces %n", hostileDistort[] = "%s%s%s";
    // The real texts are kept here so they can be put back. The local arrays outlive run.Run(),
    // and the old pointers are restored as soon as the preview has drawn with them.
    const char* const oldCount = Texts().cutOptionsPieces;
    const char* const oldDistort = Texts().cutOptionsDistortion;
    run.Wait(3);
    // Swapped in inside a step, after the menu is up, so only the preview's drawing meets these
    // texts.
    run.Then([&] {
        EditTexts().cutOptionsPieces = hostileCount;
        EditTexts().cutOptionsDistortion = hostileDistort;
    });
    run.Click([] { return At(puzzle->cutButton); });
    run.Wait(3);
    run.Then([&] {
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::CutOptions);
        EditTexts().cutOptionsPieces = oldCount;
        EditTexts().cutOptionsDistortion = oldDistort;
    });
    // Esc leaves the preview: the board and the strip are both deleted, as checked below.
    run.Key(SDLK_ESCAPE);
    run.Wait(1);
    run.Then([] {
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu);
        EXPECT_EQ(puzzle->board, nullptr);
        EXPECT_EQ(puzzle->cutOptions, nullptr);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

// The count slider reaches the cut's largest count; the count shown is the board's at every step.
TEST(SettingsScreens, TheCountSliderReachesFortyPiecesAlongTheShortSide) {
    GameRun run(1024, 768);
    // A pointer to the strip's slider member rather than to the slider itself, because the strip
    // exists only after the cut click. The Drag lambdas run later and read the member through it.
    engine::SliderWithArrows* const* slider = nullptr;
    // Total pieces of the current board, read again each time it is called.
    auto count = [] { return puzzle->board->layout.size.countX * puzzle->board->layout.size.countY; };
    run.Wait(3);
    // The first category's second picture is 4:3.
    run.Click([] { return At(puzzle->CurrentGroup()->frames[1]); });
    run.Wait(2);
    run.Click([] { return At(puzzle->cutButton); });
    run.Wait(2);
    run.Then([&] {
        ASSERT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::CutOptions);
        // Confirms the 4:3 picture was chosen, which the 53 × 40 check below depends on.
        ASSERT_EQ(puzzle->board->picturePath, "nature_picos.jpg");
        slider = &puzzle->cutOptions->countSlider;
    });
    // Drags the knob 60 pixels past the right end of the track; the slider stops at its maximum.
    screens::Drag(
        run,
        [&] {
            return engine::Point{static_cast<int>((*slider)->knobX), static_cast<int>((*slider)->knobY)};
        },
        [&] {
            return engine::Point{static_cast<int>((*slider)->trackX + (*slider)->trackLength) + 60,
                                 static_cast<int>((*slider)->knobY)};
        });
    run.Wait(2);
    run.Then([&] {
        EXPECT_EQ(puzzle->cutOptions->ShortSidePieces(), jigsaw::kMaxPieces);
        // On 4:3, 40 pieces on the short side give 40 × 800 / 600 = 53.3, kept as 53, so 53 × 40 =
        // 2120 pieces, which PiecesFor(40, 800, 600) must match.
        EXPECT_EQ(puzzle->board->layout.size.countX, 53);
        EXPECT_EQ(puzzle->board->layout.size.countY, 40);
        EXPECT_EQ(count(), jigsaw::PiecesFor(40, 800, 600));
    });
    run.Shot("options_screen_40");
    // One minus click steps down by one, from 40 to 39, and the board is cut again for 39.
    run.Click([&] { return At((*slider)->minusButton); });
    run.Wait(2);
    run.Then([&] {
        EXPECT_EQ(puzzle->cutOptions->ShortSidePieces(), 39);
        EXPECT_EQ(count(), jigsaw::PiecesFor(39, 800, 600));
    });
    // Dragging 60 pixels past the left end stops at kMinPieces, which the count check below
    // expects to be 3.
    screens::Drag(
        run,
        [&] {
            return engine::Point{static_cast<int>((*slider)->knobX), static_cast<int>((*slider)->knobY)};
        },
        [&] {
            return engine::Point{static_cast<int>((*slider)->trackX) - 60, static_cast<int>((*slider)->knobY)};
        });
    run.Wait(2);
    run.Then([&] {
        EXPECT_EQ(puzzle->cutOptions->ShortSidePieces(), jigsaw::kMinPieces);
        EXPECT_EQ(count(), jigsaw::PiecesFor(3, 800, 600));
    });
    run.Key(SDLK_ESCAPE);
    run.Wait(1);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

// Played at 40, the 4:3 picture is cut from its large source, as large as that source is.
TEST(SettingsScreens, AFortyPiecePuzzleIsCutFromTheLargePicture) {
    GameRun run(1024, 768);
    // The same pointer to the member as in the test above, since the strip is built only by the
    // cut click.
    engine::SliderWithArrows* const* slider = nullptr;
    run.Wait(3);
    run.Click([] { return At(puzzle->CurrentGroup()->frames[1]); });
    run.Wait(2);
    run.Click([] { return At(puzzle->cutButton); });
    run.Wait(2);
    run.Then([&] { slider = &puzzle->cutOptions->countSlider; });
    screens::Drag(
        run,
        [&] {
            return engine::Point{static_cast<int>((*slider)->knobX), static_cast<int>((*slider)->knobY)};
        },
        [&] {
            return engine::Point{static_cast<int>((*slider)->trackX + (*slider)->trackLength) + 60,
                                 static_cast<int>((*slider)->knobY)};
        });
    run.Wait(2);
    run.Key(SDLK_RETURN);
    // Holds the script until the board has reached its playing phase, so the picture is loaded
    // before it is checked.
    run.Do([] {
        return puzzle->board && puzzle->screenState == jigsaw::ScreenController::Screen::Playing &&
               puzzle->board->state == jigsaw::BoardPhase::Playing;
    });
    // Thirty more frames before the picture's size and the grid are read.
    run.Wait(30);
    run.Then([] {
        const jigsaw::Board* b = puzzle->board;
        EXPECT_EQ(b->picturePath, "nature_picos.jpg");
        EXPECT_EQ(b->shortSidePieces, jigsaw::kMaxPieces);
        // Its large source (3264 x 2448) has fewer pixels than 53 x 40 pieces of 64 ask for: all of them.
        EXPECT_EQ(b->picture->imageSize.x, 3264);
        EXPECT_EQ(b->picture->imageSize.y, 2448);
        // The grid has one entry per piece, the same 2120 as on the preview.
        EXPECT_EQ(static_cast<int>(b->grid.size()), jigsaw::PiecesFor(40, 800, 600));
    });
    run.Shot("play_40_pieces");
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

TEST(SettingsScreens, MusicIsHeardAtOnceAndCancelRestoresIt) {
    GameRun run(1024, 768);
    run.Wait(3);
    // The record's volume and the mixer's level before the window opens; both must come back after
    // Cancel.
    float stored = 0.0f;
    int heard = 0;
    run.Then([&] {
        stored = puzzle->profile->GetSettings()->musicVolume;
        heard = run.Assets().music.menuTrack->MixerVolume();
    });
    run.Click([] { return At(puzzle->optionsButton); });
    run.Wait(1);
    run.Then([] { ASSERT_NE(Settings(), nullptr); });
    run.Shot("settings");
    // Press, move and release are pushed as three separate steps rather than a Click. This lets
    // the knob be grabbed and dropped at 95% of the track as a real drag.
    run.Then([] {
        engine::SliderWithArrows* s = Settings()->musicSlider;
        GameRun::PushButton(SDL_BUTTON_LEFT, true, static_cast<int>(s->knobX), static_cast<int>(s->knobY));
    });
    run.Then([] {
        engine::SliderWithArrows* s = Settings()->musicSlider;
        GameRun::PushMotion(static_cast<int>(s->trackX + s->trackLength * 0.95f), static_cast<int>(s->knobY));
    });
    run.Then([] {
        engine::SliderWithArrows* s = Settings()->musicSlider;
        GameRun::PushButton(SDL_BUTTON_LEFT, false, static_cast<int>(s->trackX + s->trackLength * 0.95f),
                            static_cast<int>(s->knobY));
    });
    run.Wait(1);
    run.Then([&] {
        // The window's own copy of the volume rose and the mixer already plays it, while the
        // player's record is left untouched until OK.
        EXPECT_GT(Settings()->GetMusicVolume(), stored + 0.3f);
        EXPECT_GT(run.Assets().music.menuTrack->MixerVolume(), heard) << "heard while open";
        EXPECT_EQ(puzzle->profile->GetSettings()->musicVolume, stored);
    });
    // Cancel closes the window, puts the mixer back to its earlier level and leaves the record as
    // it was.
    run.Click([] { return At(Settings()->cancelButton); });
    run.Wait(1);
    run.Then([&] {
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::Settings), nullptr);
        EXPECT_EQ(run.Assets().music.menuTrack->MixerVolume(), heard);
        EXPECT_EQ(puzzle->profile->GetSettings()->musicVolume, stored);
    });
    // The credits and back.
    run.Click([] { return At(puzzle->optionsButton); });
    run.Wait(1);
    run.Click([] { return At(Settings()->creditsButton); });
    run.Wait(1);
    run.Shot("credits");
    // Enter closes only the credits; the settings window stays open, and the next steps rely on
    // that.
    run.Key(SDLK_RETURN);
    run.Wait(1);
    run.Then([] { EXPECT_EQ(Settings()->credits, nullptr); });
    run.Click([] { return At(Settings()->cancelButton); });
    run.Wait(1);
    // The cursor box shows or hides the system cursor at once; Cancel puts back what was there.
    int shownBefore = -1;
    run.Click([] { return At(puzzle->optionsButton); });
    run.Wait(1);
    // SDL_QUERY reads whether the system cursor is shown without changing it.
    run.Then([&] { shownBefore = SDL_ShowCursor(SDL_QUERY); });
    run.Click([] { return At(Settings()->cursorBox); });
    run.Wait(1);
    run.Then([&] { EXPECT_NE(SDL_ShowCursor(SDL_QUERY), shownBefore); });
    run.Click([] { return At(Settings()->cancelButton); });
    run.Wait(1);
    run.Then([&] {
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::Settings), nullptr);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), shownBefore);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

TEST(SettingsScreens, AModeNotConfirmedRevertsAndNeverReachesTheFiles) {
    // A 1920 × 1080 desktop, the size at which the 1440 box is offered.
    GameRun run(1920, 1080);
    run.Wait(3);
    int stored = 0;
    run.Then([&] { stored = puzzle->profile->GetSettings()->screen; });
    run.Click([] { return At(puzzle->optionsButton); });
    run.Wait(1);
    run.Click([] { return At(Settings()->resolutionButton); });
    run.Wait(1);
    run.Shot("resolution");
    // Choosing 1440 and pressing OK switches the mode at once and opens the confirmation
    // countdown, while the record keeps its old screen.
    run.Click([] { return At(Settings()->resolution->box1440->box); });
    run.Click([] { return At(Settings()->resolution->okButton); });
    run.Wait(2);
    run.Then([&] {
        ASSERT_NE(Settings()->resolution->apply, nullptr);
        EXPECT_EQ(run.game->GetScreenWidth(), 1440);
        EXPECT_EQ(puzzle->profile->GetSettings()->screen, stored);
    });
    run.Shot("resolution_countdown");
    // Moves the run's clock past the countdown without running frames. The unconfirmed mode then
    // falls back, and the record was never written.
    run.Then([&] { run.now += 16000; });
    run.Wait(3);
    run.Then([&] {
        EXPECT_EQ(Settings()->resolution->apply, nullptr);
        EXPECT_EQ(puzzle->profile->GetSettings()->screen, stored);
        EXPECT_NE(run.game->GetScreenWidth(), 1440);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

}  // namespace
