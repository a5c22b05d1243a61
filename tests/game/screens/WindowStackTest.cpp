// The window stack on its own: which window has the frame, the order the windows are drawn in,
// and windows opened and closed by handlers while a frame goes through the stack.
#include "game/screens/WindowStack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using jigsaw::WindowKind;
using jigsaw::WindowStack;
using jigsaw::WindowTurn;
using Log = std::vector<std::string>;

// Writes its turns, its drawing and its deletion into the log.
struct Probe : engine::SceneObject {
    Probe(std::string n, Log& l) : name(std::move(n)), log(l) {}
    ~Probe() override { log.push_back(name + " deleted"); }
    int Update() override {
        log.push_back(name + " update");
        return answer;
    }
    int Render() override {
        log.push_back(name + " render");
        return 0;
    }
    std::string name;
    Log& log;
    int answer = 0;
};

WindowStack::Handler Always(WindowTurn turn) {
    return [turn](engine::SceneObject&, int) { return turn; };
}

TEST(WindowStack, EachKindKeepsItsPlaceWhateverTheOrderWindowsOpenIn) {
    Log log;
    WindowStack stack;
    stack.Push(WindowKind::HelpTip, std::make_unique<Probe>("tip", log), Always(WindowTurn::Hold));
    stack.Push(WindowKind::SaveQuestion, std::make_unique<Probe>("save", log), Always(WindowTurn::Hold));
    stack.Push(WindowKind::Settings, std::make_unique<Probe>("settings", log), Always(WindowTurn::Hold));
    stack.Push(WindowKind::QuitQuestion, std::make_unique<Probe>("quit", log), Always(WindowTurn::Hold));
    stack.Render();
    EXPECT_EQ(log, (Log{"save render", "quit render", "tip render", "settings render"}));

    // The settings, opened third, are on top: they alone have the frame.
    log.clear();
    EXPECT_TRUE(stack.Update());
    EXPECT_EQ(log, (Log{"settings update"}));

    // A range of kinds is drawn alone, so that the screen can draw between two ranges.
    log.clear();
    stack.Render(WindowKind::InGameOptions, WindowKind::QuitQuestion);
    EXPECT_EQ(log, (Log{"save render", "quit render"}));

    // Two of one kind: the later is over the earlier, and is the one found.
    auto* later = stack.Push(WindowKind::QuitQuestion, std::make_unique<Probe>("quit 2", log), nullptr);
    EXPECT_EQ(stack.Find(WindowKind::QuitQuestion), later);
    log.clear();
    stack.Render(WindowKind::QuitQuestion, WindowKind::QuitQuestion);
    EXPECT_EQ(log, (Log{"quit render", "quit 2 render"}));
}

TEST(WindowStack, TheFrameGoesDownUntilAWindowHoldsIt) {
    struct Case {
        const char* name;
        bool empty;
        WindowTurn top, bottom;
        Log turns;
        bool held;
    };
    const Case cases[] = {
        {"the top holds", false, WindowTurn::Hold, WindowTurn::Pass, {"top update"}, true},
        {"the top passes", false, WindowTurn::Pass, WindowTurn::Hold, {"top update", "bottom update"}, true},
        {"both pass: the screen has it",
         false,
         WindowTurn::Pass,
         WindowTurn::Pass,
         {"top update", "bottom update"},
         false},
        {"no window", true, WindowTurn::Hold, WindowTurn::Hold, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        WindowStack stack;
        if (!c.empty) {
            stack.Push(WindowKind::Scores, std::make_unique<Probe>("bottom", log), Always(c.bottom));
            stack.Push(WindowKind::HelpTip, std::make_unique<Probe>("top", log), Always(c.top));
        }
        EXPECT_EQ(stack.Update(), c.held);
        EXPECT_EQ(log, c.turns);
    }
}

TEST(WindowStack, AHandlerClosesItsWindowAndTheFrameGoesOnBelow) {
    Log log;
    WindowStack stack;
    stack.Push(WindowKind::Scores, std::make_unique<Probe>("scores", log), Always(WindowTurn::Hold));
    auto quit = std::make_unique<Probe>("quit", log);
    quit->answer = 1;
    stack.Push(WindowKind::QuitQuestion, std::move(quit), [&stack, &log](engine::SceneObject& w, int answer) {
        log.push_back("answer " + std::to_string(answer));
        stack.Close(&w);
        // Deleted in the same step: nothing can reach it any more.
        EXPECT_EQ(stack.Find(WindowKind::QuitQuestion), nullptr);
        return WindowTurn::Pass;
    });
    EXPECT_TRUE(stack.Update());
    EXPECT_EQ(log, (Log{"quit update", "answer 1", "quit deleted", "scores update"}));
    EXPECT_EQ(stack.Size(), 1u);
}

TEST(WindowStack, WindowsOpenedOrClosedDuringAFrameHaveNoTurnInIt) {
    Log log;
    WindowStack stack;
    stack.Push(WindowKind::InGameOptions, std::make_unique<Probe>("options", log), Always(WindowTurn::Hold));
    stack.Push(WindowKind::Scores, std::make_unique<Probe>("scores", log), Always(WindowTurn::Hold));
    // The quit question, answered, closes the scores under it and opens a question under itself
    // and a tip over itself, then lets the frame go on.
    stack.Push(WindowKind::QuitQuestion, std::make_unique<Probe>("quit", log), [&](engine::SceneObject& w, int) {
        stack.Close(WindowKind::Scores);
        stack.Push(WindowKind::SaveQuestion, std::make_unique<Probe>("save", log), Always(WindowTurn::Hold));
        stack.Push(WindowKind::HelpTip, std::make_unique<Probe>("tip", log), Always(WindowTurn::Hold));
        stack.Close(&w);
        return WindowTurn::Pass;
    });
    EXPECT_TRUE(stack.Update());
    EXPECT_EQ(log, (Log{"quit update", "scores deleted", "quit deleted", "options update"}));

    log.clear();
    EXPECT_TRUE(stack.Update());
    EXPECT_EQ(log, (Log{"tip update"}));
    log.clear();
    stack.Render();
    EXPECT_EQ(log, (Log{"options render", "save render", "tip render"}));
}

TEST(WindowStack, ClosingWhatIsNotOpenDoesNothingAndTheStackDeletesTopFirst) {
    Log log;
    {
        WindowStack stack;
        stack.Push(WindowKind::Scores, std::make_unique<Probe>("scores", log), nullptr);
        stack.Push(WindowKind::Settings, std::make_unique<Probe>("settings", log), nullptr);
        Probe stranger("stranger", log);
        stack.Close(&stranger);
        stack.Close(WindowKind::HelpTip);
        stack.Close(nullptr);
        EXPECT_EQ(stack.Size(), 2u);
        EXPECT_EQ(stack.Push(WindowKind::HelpTip, std::unique_ptr<engine::SceneObject>(), nullptr), nullptr);
        EXPECT_EQ(stack.Size(), 2u);
        // A window opened without a handler holds every frame.
        EXPECT_TRUE(stack.Update());
    }
    EXPECT_EQ(log, (Log{"settings update", "stranger deleted", "settings deleted", "scores deleted"}));
}

}  // namespace
