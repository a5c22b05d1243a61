// The play panel's tips through the real loop: a new puzzle opening under a resting pointer shows
// no tip on its first frames, and the tip that comes once the pointer has rested is drawn opaque.
#include "game/board/Board.h"
#include "game/data/PlayerStore.h"
#include "game/data/PlayerRecord.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/play/ToolPanel.h"
#include "GameRun.h"
#include "PlayScript.h"
#include "engine/gui/ActionButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using screens::At;
using screens::GameRun;

constexpr jigsaw::Tool kTools[] = {jigsaw::Tool::FloatingPicture, jigsaw::Tool::GuidePicture, jigsaw::Tool::Magnifier,
                                   jigsaw::Tool::EdgeOnly,        jigsaw::Tool::Hint,         jigsaw::Tool::Sort,
                                   jigsaw::Tool::Settings,        jigsaw::Tool::Leave};

TEST(PlayPanelTips, NoTipShowsOnTheFirstFramesOfANewPuzzleOnlyOnceThePointerRests) {
    GameRun run(1024, 768);
    run.Wait(3);
    run.Then([] {
        puzzle->profile->GetSettings()->showTips = false;  // no help window over the panel
        puzzle->CurrentGroup()->frames[0]->minPieces = 6;
    });
    run.Click([] { return At(puzzle->CurrentGroup()->frames[0]); });
    run.Wait(2);
    // The pointer waits where the panel's hint button will stand, and Enter starts the puzzle.
    run.Then([] { GameRun::PushMotion(1024 / 2, static_cast<int>(0.97f * 768)); });
    run.Wait(2);
    int framesInPlay = 0, tipsTooSoon = 0;
    std::uint32_t playFrom = 0;
    run.onUpdate = [&] {
        if (puzzle->screenState != jigsaw::ScreenController::Screen::Playing || !puzzle->playPanel) return;
        if (framesInPlay++ == 0) playFrom = run.now;
        if (static_cast<float>(run.now - playFrom) >= 1000.0f * engine::ActionButton::kTipDelay) return;
        for (jigsaw::Tool tool : kTools) tipsTooSoon += puzzle->playPanel->GetButton(tool)->showTip ? 1 : 0;
    };
    run.Key(SDLK_RETURN);
    run.Do([] { return puzzle->playPanel && puzzle->playPanel->GetButton(jigsaw::Tool::Hint)->showTip; });
    run.Then([&] {
        EXPECT_EQ(tipsTooSoon, 0) << "no tip before the pointer has rested";
        EXPECT_GT(framesInPlay, 10);
        for (jigsaw::Tool tool : kTools)
            EXPECT_EQ(puzzle->playPanel->GetButton(tool)->showTip, tool == jigsaw::Tool::Hint)
                << static_cast<int>(tool);
    });
    screens::WaitForFlyIn(run);
    run.Then([] { ASSERT_TRUE(puzzle->playPanel->GetButton(jigsaw::Tool::Hint)->showTip); });
    run.Shot("play_tip_over_pieces");
    // Away from the panel the tip goes at once.
    run.Then([] { GameRun::PushMotion(100, 100); });
    run.Wait(2);
    run.Then([] {
        for (jigsaw::Tool tool : kTools) EXPECT_FALSE(puzzle->playPanel->GetButton(tool)->showTip);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size());
}

}  // namespace
