// The modal windows side by side: each answers OK with OK or Enter and Cancel with Cancel or Esc
// (the resolution notice hears only its buttons), and only the windows that dim the screen draw
// the veil. Driven through SDL events on the recording device.
#include "game/data/Config.h"
#include "game/data/PlayerRecord.h"
#include "game/data/PuzzleResult.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/play/CompletionDialog.h"
#include "game/screens/play/HelpTip.h"
#include "game/screens/play/QuestionWindow.h"
#include "game/screens/play/ResolutionNotice.h"
#include "game/screens/players/LeaderboardWindow.h"
#include "game/screens/players/ScoresWindow.h"
#include "game/screens/players/TrophiesWindow.h"
#include "game/screens/settings/CreditsWindow.h"
#include "game/screens/settings/InGameSettingsWindow.h"
#include "game/screens/settings/KeepResolutionCountdown.h"
#include "game/screens/settings/ResolutionWindow.h"
#include "engine/core/PackReader.h"
#include "engine/gui/FourStateButton.h"
#include "WindowHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using jigsaw::ModalWindow;
using testsupport::WindowHarness;

// Builds the concrete window and returns it as its own type, so lambdas can set its fields before
// handing it on as a ModalWindow.
template <class W, class... A>
std::unique_ptr<W> Open(A&&... args) {
    return std::make_unique<W>(std::forward<A>(args)...);
}

// One row per window type; open builds a new window on each call, and the two flags give what keys
// and the veil are expected to do.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<ModalWindow>()> open;
    bool keys;    // Enter and Esc answer as OK and Cancel do
    bool veiled;  // the window lays the veil under itself
};

class ModalWindows : public ::testing::Test {
protected:
    // The lambdas capture this, so every window is built on the fixture's harness and player
    // record, which outlive each call.
    std::vector<Kind> Kinds() {
        return {
            {"quit question", [this] { return std::unique_ptr<ModalWindow>(jigsaw::NewQuitQuestion(b.assets)); }, true,
             true},
            {"completion dialog",
             [this] {
                 return Open<jigsaw::CompletionDialog>(Resources().standardWindow, "", b.assets,
                                                       new jigsaw::PuzzleResult, 25, 10, 10, 50);
             },
             true, true},
            {"resolution notice",
             [this] { return Open<jigsaw::ResolutionNotice>(b.assets, b.assets.fonts.text.get()); }, false, false},
            // A tip answers only once it has been drawn.
            {"help tip",
             [this] {
                 auto tip = Open<jigsaw::HelpTip>(b.assets, jigsaw::HelpTip::kMove);
                 // The timer is set past the show delay and one frame renders it, since a tip
                 // answers only after it has been drawn.
                 tip->timer = jigsaw::HelpTip::kShowAfter + 1.0f;
                 b.Frame(nullptr, [&tip] { tip->Render(); });
                 return std::unique_ptr<ModalWindow>(std::move(tip));
             },
             true, false},
            {"trophies", [this] { return Open<jigsaw::TrophiesWindow>(b.assets, &record); }, true, true},
            {"leaderboard", [this] { return Open<jigsaw::LeaderboardWindow>(b.assets); }, true, true},
            {"scores", [this] { return Open<jigsaw::ScoresWindow>(b.assets); }, true, true},
            {"credits", [this] { return Open<jigsaw::CreditsWindow>(b.assets); }, true, false},
            {"resolution", [this] { return Open<jigsaw::ResolutionWindow>(b.assets, &record); }, true, false},
            {"keep the resolution",
             [this] { return Open<jigsaw::KeepResolutionCountdown>(b.assets, b.assets.fonts.text.get()); }, true,
             false},
            {"in-game options", [this] { return Open<jigsaw::InGameSettingsWindow>(b.assets, &record); }, true, true},
        };
    }

    WindowHarness b;
    jigsaw::PlayerRecord record = jigsaw::NewPlayerRecord(0, false);
};

TEST_F(ModalWindows, OkOrEnterAnswerOkAndCancelOrEscAnswerCancel) {
    for (const Kind& kind : Kinds()) {
        // A throwaway window is opened only to learn whether this kind has Cancel; the expected
        // answers for Cancel and Esc follow from it.
        const bool hasCancel = kind.open()->cancelButton != nullptr;
        struct Act {
            const char* what;
            std::function<int(ModalWindow&, const std::function<int()>&)> act;
            int answer;
        } acts[] = {
            {"OK",
             [this](ModalWindow& w, const std::function<int()>& u) {
                 // Clicks at the OK button's position, which every kind answers with OK.
                 return b.Click(static_cast<int>(w.okButton->pos.x), static_cast<int>(w.okButton->pos.y), u);
             },
             engine::kDialogOk},
            {"Enter", [this](ModalWindow&, const std::function<int()>& u) { return b.Tap(SDLK_RETURN, u); },
             kind.keys ? engine::kDialogOk : engine::kDialogOpen},
            {"Cancel",
             [this](ModalWindow& w, const std::function<int()>& u) {
                 if (!w.cancelButton) return b.Click(20, 20, u);  // where no Cancel is, nothing answers
                 return b.Click(static_cast<int>(w.cancelButton->pos.x), static_cast<int>(w.cancelButton->pos.y), u);
             },
             hasCancel ? engine::kDialogCancel : engine::kDialogOpen},
            {"Esc", [this](ModalWindow&, const std::function<int()>& u) { return b.Tap(SDLK_ESCAPE, u); },
             kind.keys && hasCancel ? engine::kDialogCancel : engine::kDialogOpen},
        };
        for (const Act& a : acts) {
            // A new window for each act, so one act's answer never leaves the next act facing a
            // closed window.
            std::unique_ptr<ModalWindow> w = kind.open();
            // The harness calls the given update around the event and returns what Update
            // answered.
            EXPECT_EQ(a.act(*w, [&w] { return w->Update(); }), a.answer) << kind.name << ": " << a.what;
        }
    }
}

TEST_F(ModalWindows, OnlyTheWindowsThatDimTheScreenDrawTheVeil) {
    for (const Kind& kind : Kinds()) {
        std::unique_ptr<ModalWindow> w = kind.open();
        // Marks where the recorded draws stand, so only quads from this window's frame are
        // counted.
        const std::size_t from = b.Mark();
        b.Frame(nullptr, [&w] { w->Render(); });
        // A quad the size of the whole 1024 x 768 screen is the veil; exactly one is expected when
        // the kind dims, none otherwise.
        EXPECT_EQ(b.QuadsOfSize(1024, 768, from).size(), kind.veiled ? 1u : 0u) << kind.name;
    }
}

}  // namespace
