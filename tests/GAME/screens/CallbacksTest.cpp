// The frame callbacks on their own: the board's emitters, the music on focus changes, and
// everything that may still be missing while loading runs.
#include "GAME/board/BoardEmitters.h"
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/data/Config.h"
#include "GAME/screens/GameCallbacks.h"
#include "GAME/screens/SharedGlobals.h"
#include "GameRun.h"
#include "ST/audio/ST_SS.h"
#include "ST/core/PackSelection.h"
#include "support/HeadlessGame.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

namespace {

TEST(Callbacks, NothingLoadedYetIsNothingToTouch) {
    testsupport::HeadlessGame game;
    ASSERT_EQ(puzzle, nullptr);
    GAME::KillFocus();
    GAME::FocusG();
    GAME::PuzzleReset();
    EXPECT_EQ(GAME::Updatenjlkxfdg(), 0);
    GAME::Renderjbxoig();
}

TEST(Callbacks, EmittersOfADeletedBoardAreNeverUpdatedAgain) {
    testsupport::HeadlessGame game;
    auto* first = new GAME::PUZZLE_PIECES_SYSTEM;
    ASSERT_NE(GAME::partHelp, nullptr);
    GAME::Updatenjlkxfdg();
    // A second board takes the globals over; deleting the first must not clear them...
    auto* second = new GAME::PUZZLE_PIECES_SYSTEM;
    ZEL::PARTIC_CIRCLE* secondHelp = GAME::partHelp;
    delete first;
    EXPECT_EQ(GAME::partHelp, secondHelp);
    GAME::Updatenjlkxfdg();
    // ...and deleting the last one leaves nothing behind for the next frame.
    delete second;
    EXPECT_EQ(GAME::partHelp, nullptr);
    EXPECT_EQ(GAME::partGlue, nullptr);
    EXPECT_EQ(GAME::ePartBullet, nullptr);
    GAME::Updatenjlkxfdg();
}

TEST(Callbacks, FocusPausesAndResumesTheTracksThatPlayAndNoOther) {
    testsupport::HeadlessGame game;
    {
        ZEL::PackSelection pack((screens::kRun + "/DATA/music").c_str(), C_PAS_MUSIC);
        eBack1 = game->GetSound(chSND_BACK_1);
        eBack2 = game->GetSound(chSND_BACK_2);
        eButton = game->GetSound(chSND_BUTTON);
    }
    if (!eBack1 || !eBack2 || !eButton) GTEST_SKIP() << "no mixer";
    GAME::SetupTrack(eBack1);
    GAME::SetupTrack(eBack2);
    GAME::PlaySound(eBack1);  // track 2 is loaded but never started
    GAME::PlaySound(eButton);
    ASSERT_GE(eBack1->Channel(), 0);
    GAME::KillFocus();
    EXPECT_EQ(Mix_Paused(eBack1->Channel()), 1);
    // The never-started track has no channel: pausing "it" must not pause every channel.
    EXPECT_EQ(Mix_Paused(eButton->Channel()), 0);
    GAME::FocusG();
    EXPECT_EQ(Mix_Paused(eBack1->Channel()), 0);
    EXPECT_EQ(eBack2->Channel(), -1);
    EXPECT_EQ(Mix_Playing(-1), 2);  // track 1 and the effect, not track 2
    Mix_HaltChannel(-1);
    GAME::ReleaseShared();
}

} // namespace
