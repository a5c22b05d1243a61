// Messages to the player in the game's own window, through the real loop with SDL events: a
// refused picture's message shows over the menu and has the input until OK, Enter or Esc close
// it; messages told together show one after the other; a long text, a long name in it, stays
// inside the window in both languages (build/screenshots/message-*.png).
#include "game/data/Config.h"
#include "game/data/PictureList.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/Book.h"
#include "game/screens/widgets/MessageWindows.h"
#include "GameRun.h"
#include "PlayScript.h"
#include "engine/core/Utf.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/FourStateButton.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using screens::At;
using screens::GameRun;

const jigsaw::MessageWindow* Shown() { return puzzle->messages.Shown(); }

void PushDrop(const std::string& path) {
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    e.drop.file = SDL_strdup(path.c_str());  // the loop frees it, as it does SDL's own
    SDL_PushEvent(&e);
}

// The text without its spaces and line breaks: what wrapping may not lose.
std::u16string Letters(const std::string& text) {
    std::u16string out = engine::Utf8ToUtf16(text);
    std::erase_if(out, [](char16_t c) { return c == u' ' || c == u'\n'; });
    return out;
}

// Every line within the window's text width, and all of them within its height.
void ExpectInside(const jigsaw::MessageWindow& w) {
    const engine::BitmapFont* font = puzzle->Assets().fonts.text.get();
    ASSERT_NE(font, nullptr);
    ASSERT_FALSE(w.Lines().empty());
    for (const std::string& line : w.Lines()) EXPECT_LE(font->TextWidth(line.c_str()), w.TextWidth()) << line;
    EXPECT_LT(static_cast<int>(w.Lines().size()) * font->size, w.PictureHeight());
}

TEST(MessageWindow, ARefusalShowsOverTheMenuAndHasTheInputUntilOkEnterOrEscClosesIt) {
    GameRun run(1024, 768);
    run.maxFrames = 2000;
    const std::string notAPicture = run.home / "notes.png";
    testsupport::WriteFile(notAPicture, "shopping list, not a picture");
    struct Case {
        const char* what;
        std::function<void()> close;
    };
    const std::vector<Case> cases = {
        {"OK", [&run] { run.Click([] { return At(Shown()->okButton); }); }},
        {"Enter", [&run] { run.Key(SDLK_RETURN); }},
        {"Esc", [&run] { run.Key(SDLK_ESCAPE); }},
    };
    run.Wait(3);
    for (const Case& c : cases) {
        run.Then([&] { PushDrop(notAPicture); });
        run.Do([] { return Shown() != nullptr; });
        run.Then([&c] {
            SCOPED_TRACE(c.what);
            const std::vector<std::string> waiting = puzzle->messages.Waiting();
            ASSERT_EQ(waiting.size(), 1u);
            EXPECT_EQ(waiting[0].rfind(Texts().ownPictureNotAPicture, 0), 0u) << waiting[0];
            EXPECT_NE(waiting[0].find("notes.png"), std::string::npos) << "the file it is about";
            EXPECT_EQ(Shown()->Text(), waiting[0]);
            ExpectInside(*Shown());
        });
        if (&c == &cases.front()) run.Shot("message-refusal");
        // What lies beneath gets nothing meanwhile: the book's tab stays as it was.
        run.Click([] { return At(puzzle->book->OwnTab()); });
        run.Then([&c] {
            SCOPED_TRACE(c.what);
            EXPECT_NE(puzzle->page, jigsaw::kOwnTab);
            EXPECT_NE(Shown(), nullptr);
        });
        c.close();
        run.Then([&c] {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(Shown(), nullptr);
            EXPECT_TRUE(puzzle->messages.Waiting().empty());
            EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::QuitQuestion), nullptr)
                << "the key was the message's, not the menu's";
            EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu);
        });
    }
    // The menu has its input back.
    run.Click([] { return At(puzzle->book->OwnTab()); });
    run.Then([] { EXPECT_EQ(puzzle->page, jigsaw::kOwnTab); });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size()) << "the script did not finish in " << run.frames << " frames";
}

TEST(MessageWindow, MessagesToldTogetherShowOneAfterTheOther) {
    GameRun run(1024, 768);
    run.maxFrames = 2000;
    run.Wait(3);
    run.Then([] {
        jigsaw::ShowMessage("first");
        jigsaw::ShowMessage("second");
    });
    run.Do([] { return Shown() != nullptr; });
    run.Then([] {
        EXPECT_EQ(Shown()->Text(), "first");
        EXPECT_EQ(puzzle->messages.Waiting(), (std::vector<std::string>{"first", "second"}));
    });
    // One press closes one message: the next opens, and waits for a press of its own.
    run.Key(SDLK_RETURN);
    run.Wait(3);
    run.Then([] {
        ASSERT_NE(Shown(), nullptr);
        EXPECT_EQ(Shown()->Text(), "second");
        EXPECT_EQ(puzzle->messages.Waiting(), std::vector<std::string>{"second"});
    });
    run.Key(SDLK_RETURN);
    run.Then([] {
        EXPECT_EQ(Shown(), nullptr);
        EXPECT_TRUE(puzzle->messages.Waiting().empty());
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(run.current, run.steps.size()) << "the script did not finish in " << run.frames << " frames";
}

// A refusal of a file whose path is one long word, and a text far longer than the window holds,
// in each language.
TEST(MessageWindow, ALongTextAndALongNameStayInsideTheWindow) {
    struct Case {
        const char* locale;
        const char* slug;
        const char* folder;  // a long name without a space
        const char* sentence;
    } cases[] = {
        {"", "ru", "Фотографии-с-дачи-у-бабушки-летом-две-тысячи-двадцать-шестого-года-самые-лучшие",
         "Очень длинное сообщение, которое не помещается в окне целиком и должно быть сокращено. "},
        {"en_GB.UTF-8", "en", "Photographs-from-the-summer-holiday-at-grandmothers-house-the-very-best-ones",
         "A very long message that does not fit into the window whole and must be cut short. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slug);
        GameRun run(1024, 768);
        run.locale = c.locale;
        run.maxFrames = 2000;
        const std::string missing = run.home / (std::string(c.folder) + "/снимок.png");
        std::string longText;
        for (int i = 0; i < 30; ++i) longText += c.sentence;
        run.Wait(3);
        run.Then([&] { PushDrop(missing); });
        run.Do([] { return Shown() != nullptr; });
        run.Then([] {
            const jigsaw::MessageWindow& w = *Shown();
            ExpectInside(w);
            EXPECT_EQ(w.Text().rfind(Texts().ownPictureMissing, 0), 0u) << w.Text();
            std::string joined;
            for (const std::string& line : w.Lines()) joined += line;
            EXPECT_EQ(Letters(joined), Letters(w.Text())) << "a long name is broken, not cut";
        });
        run.Shot(std::string("message-long-name-") + c.slug);
        run.Key(SDLK_RETURN);
        run.Then([&] { jigsaw::ShowMessage(longText.c_str()); });
        run.Do([] { return Shown() != nullptr; });
        run.Then([] {
            const jigsaw::MessageWindow& w = *Shown();
            ExpectInside(w);
            EXPECT_GT(w.Lines().size(), 3u);
            const std::string& last = w.Lines().back();
            EXPECT_EQ(last.substr(last.size() - std::string("…").size()), "…") << "what does not fit ends the window";
        });
        run.Shot(std::string("message-long-text-") + c.slug);
        run.Key(SDLK_RETURN);
        EXPECT_EQ(run.Run(), 0);
        EXPECT_EQ(run.current, run.steps.size()) << "the script did not finish in " << run.frames << " frames";
    }
}

}  // namespace
