// The quit and save questions and the resolution notice, answered through the real input path.
#include "game/data/Config.h"
#include "game/screens/SharedAssets.h"
#include "game/screens/play/QuestionWindow.h"
#include "game/screens/play/ResolutionNotice.h"
#include "engine/core/PackReader.h"
#include "engine/gui/ActionButton.h"
#include "support/HeadlessGame.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

const std::string kGuiPack = std::string(TEST_BINARY_DIR) + "/run/" + "DATA/gui";

class Question : public ::testing::Test {
public:
    // Without fonts: these tests read answers, not texts.
    template <class W>
    std::unique_ptr<W> Make() {
        // `none` supplies only the pack folder, and the second argument is null.
        return std::make_unique<W>(none, nullptr);
    }
    // The factory returns a raw pointer, and this takes ownership of it.
    std::unique_ptr<jigsaw::QuestionWindow> Make(jigsaw::QuestionWindow* (*maker)(const jigsaw::SharedAssets&)) {
        return std::unique_ptr<jigsaw::QuestionWindow>(maker(none));
    }
    int Click(const engine::Sprite* s) { return input.Click(static_cast<int>(s->pos.x), static_cast<int>(s->pos.y)); }
    int Keys(std::initializer_list<SDL_Keycode> keys) {
        // All the keys go down before a single frame runs, so that frame sees them together, and
        // its answer is the one returned.
        for (SDL_Keycode k : keys) input.KeyDown(k);
        const int r = input.Frame();
        // The keys are released on a frame of their own, so the next case starts with no keys
        // held; the answer of that frame is dropped.
        for (SDL_Keycode k : keys) input.KeyUp(k);
        input.Frame();
        return r;
    }

    // No fonts; the pictures from the shipped interface pack.
    const jigsaw::SharedAssets none = [] {
        jigsaw::SharedAssets a;
        a.packFolder = std::string(TEST_BINARY_DIR) + "/run/";
        return a;
    }();
    testsupport::HeadlessGame game;
    testsupport::InputDriver input{*game};
};

TEST_F(Question, ButtonsMeetOnTheCentreLineAndStraddleTheBottomEdge) {
    auto q = Make(jigsaw::NewQuitQuestion);
    const int W = q->PictureWidth(), H = q->PictureHeight();
    ASSERT_GT(W, 8);  // the real picture, not the stand-in of a failed load
    // `b` is the OK button's width and `bh` its height; the expectations below are derived from
    // them.
    const int b = q->okButton->GetW(), bh = q->okButton->GetHeight();
    EXPECT_EQ(q->pos.x, 512.0f);
    EXPECT_EQ(q->pos.y, 384.0f);
    // The window is centred at (512, 384). OK and Cancel sit half a button's width to either side
    // of x = 512; for example, with b = 100 they sit at 462 and 562.
    EXPECT_EQ(q->okButton->pos.x, 512 - b / 2);
    EXPECT_EQ(q->cancelButton->pos.x, 512 + b / 2);
    // The OK button sits a quarter of its height above the picture's bottom edge, H/2 below the
    // centre, so it reaches across that edge.
    EXPECT_EQ(q->okButton->pos.y, 384 + H / 2 - bh / 4);
    EXPECT_EQ(q->picture->pos.x, 512 - W / 4);  // in the window's left half
}

TEST_F(Question, EnterAndEscAnswerAndEnterWinsTheTie) {
    struct Case {
        const char* what;
        std::function<int(Question&, jigsaw::QuestionWindow&)> act;
        int answer;
    } cases[] = {
        {"Enter", [](Question& t, jigsaw::QuestionWindow&) { return t.Keys({SDLK_RETURN}); }, 1},
        {"Esc", [](Question& t, jigsaw::QuestionWindow&) { return t.Keys({SDLK_ESCAPE}); }, -1},
        {"Enter and Esc",
         [](Question& t, jigsaw::QuestionWindow&) {
             // Escape and Return arrive on the same frame, and the answer is still 1.
             return t.Keys({SDLK_ESCAPE, SDLK_RETURN});
         },
         1},
        {"OK", [](Question& t, jigsaw::QuestionWindow& q) { return t.Click(q.okButton); }, 1},
        {"Cancel", [](Question& t, jigsaw::QuestionWindow& q) { return t.Click(q.cancelButton); }, -1},
        {"a click beside", [](Question& t, jigsaw::QuestionWindow&) { return t.input.Click(20, 20); }, 0},
    };
    for (const Case& c : cases) {
        // Each case runs on both the quit question and the save question.
        for (bool save : {false, true}) {
            std::unique_ptr<jigsaw::QuestionWindow> q;
            if (save) q = Make(jigsaw::NewSaveQuestion);
            else q = Make(jigsaw::NewQuitQuestion);
            input.update = [&q] { return q->Update(); };
            EXPECT_EQ(c.act(*this, *q), c.answer) << c.what << (save ? " (save)" : " (quit)");
            // `update` captures `q` by reference, so it is cleared before `q` goes out of scope at
            // the end of the loop body.
            input.update = nullptr;
        }
    }
}

TEST_F(Question, TheResolutionNoticeHearsOnlyItsButtons) {
    auto n = Make<jigsaw::ResolutionNotice>();
    input.update = [&n] { return n->Update(); };
    // Neither Return nor Escape answers the notice; only its two buttons do.
    EXPECT_EQ(Keys({SDLK_RETURN}), 0);
    EXPECT_EQ(Keys({SDLK_ESCAPE}), 0);
    EXPECT_EQ(Click(n->okButton), 1);
    EXPECT_EQ(Click(n->cancelButton), -1);
    input.update = nullptr;
}

}  // namespace
