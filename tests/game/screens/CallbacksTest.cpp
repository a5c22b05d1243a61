// The game's hooks on their own: the music on focus changes, and
// everything that may still be missing while loading runs.
#include "game/data/Config.h"
#include "game/screens/GameCallbacks.h"
#include "game/screens/SharedGlobals.h"
#include "GameRun.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/PackReader.h"
#include "support/HeadlessGame.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

namespace {

TEST(Callbacks, NothingLoadedYetIsNothingToTouch) {
    testsupport::HeadlessGame game;
    jigsaw::GameCallbacks hooks;
    ASSERT_EQ(puzzle, nullptr);
    hooks.OnFocus(false);
    hooks.OnFocus(true);
    hooks.OnRendererReset();
    EXPECT_EQ(hooks.Update(), 0);
    hooks.Render();
    hooks.RenderOverlay();
    hooks.OnClose();
}

TEST(Callbacks, FocusPausesAndResumesTheTracksThatPlayAndNoOther) {
    testsupport::HeadlessGame game;
    jigsaw::GameCallbacks hooks;
    jigsaw::Music& music = hooks.Assets().music;
    {
        engine::PackReader pack(screens::kRun + "/DATA/music", kSoundPackPassword);
        music.menuTrack.reset(game->LoadSound(pack, Resources().menuMusic));
        music.tableTrack.reset(game->LoadSound(pack, Resources().tableMusic));
        hooks.Assets().sounds.buttonPress.reset(game->LoadSound(pack, Resources().buttonPressSound));
    }
    engine::Sound* click = hooks.Assets().sounds.buttonPress.get();
    engine::Sound* menuTrack = music.menuTrack.get();
    engine::Sound* tableTrack = music.tableTrack.get();
    if (!menuTrack || !tableTrack || !click) GTEST_SKIP() << "no mixer";
    jigsaw::SetupTrack(menuTrack);
    jigsaw::SetupTrack(tableTrack);
    jigsaw::PlaySound(menuTrack);  // track 2 is loaded but never started
    jigsaw::PlaySound(click);
    ASSERT_GE(menuTrack->Channel(), 0);
    hooks.OnFocus(false);
    EXPECT_EQ(Mix_Paused(menuTrack->Channel()), 1);
    // The never-started track has no channel: pausing "it" must not pause every channel.
    EXPECT_EQ(Mix_Paused(click->Channel()), 0);
    hooks.OnFocus(true);
    EXPECT_EQ(Mix_Paused(menuTrack->Channel()), 0);
    EXPECT_EQ(tableTrack->Channel(), -1);
    EXPECT_EQ(Mix_Playing(-1), 2);  // track 1 and the effect, not track 2
    Mix_HaltChannel(-1);
}

}  // namespace
