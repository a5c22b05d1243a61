// The frame callbacks on their own: the music on focus changes, and
// everything that may still be missing while loading runs.
#include "game/data/Config.h"
#include "game/screens/GameCallbacks.h"
#include "game/screens/SharedGlobals.h"
#include "GameRun.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/PackSelection.h"
#include "support/HeadlessGame.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

namespace {

TEST(Callbacks, NothingLoadedYetIsNothingToTouch) {
    testsupport::HeadlessGame game;
    ASSERT_EQ(puzzle, nullptr);
    jigsaw::OnFocusLost();
    jigsaw::OnFocusGained();
    jigsaw::OnRendererReset();
    EXPECT_EQ(jigsaw::UpdateFrame(), 0);
    jigsaw::RenderFrame();
}

TEST(Callbacks, FocusPausesAndResumesTheTracksThatPlayAndNoOther) {
    testsupport::HeadlessGame game;
    {
        engine::PackSelection pack((screens::kRun + "/DATA/music").c_str(), kSoundPackPassword);
        eBack1 = game->LoadSound(Resources().menuMusic);
        eBack2 = game->LoadSound(Resources().tableMusic);
        eButton = game->LoadSound(Resources().buttonPressSound);
    }
    if (!eBack1 || !eBack2 || !eButton) GTEST_SKIP() << "no mixer";
    jigsaw::SetupTrack(eBack1);
    jigsaw::SetupTrack(eBack2);
    jigsaw::PlaySound(eBack1);  // track 2 is loaded but never started
    jigsaw::PlaySound(eButton);
    ASSERT_GE(eBack1->Channel(), 0);
    jigsaw::OnFocusLost();
    EXPECT_EQ(Mix_Paused(eBack1->Channel()), 1);
    // The never-started track has no channel: pausing "it" must not pause every channel.
    EXPECT_EQ(Mix_Paused(eButton->Channel()), 0);
    jigsaw::OnFocusGained();
    EXPECT_EQ(Mix_Paused(eBack1->Channel()), 0);
    EXPECT_EQ(eBack2->Channel(), -1);
    EXPECT_EQ(Mix_Playing(-1), 2);  // track 1 and the effect, not track 2
    Mix_HaltChannel(-1);
    jigsaw::ReleaseShared();
}

}  // namespace
