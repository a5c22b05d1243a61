#pragma once
// The small modal windows on the mini-window picture with OK and Cancel at their bottom: the quit
// and save questions of the controller and the board's notice about a save made at another
// screen size. Each answers through its update: 0 open, 1 OK, -1 Cancel. The owner selects the
// GUI pack for the construction and deletes the window once it has answered.
#include "engine/gui/Sprite.h"

#include <string>

namespace engine { class FourStateButton; }
namespace engine { class ActionButton; }

namespace jigsaw {

// A question with its picture on the left and its text beside it; Enter answers OK, Esc Cancel.
class QuestionWindow : public engine::Sprite {
public:
    QuestionWindow(const char* picture, const char* text);
    ~QuestionWindow() override;
    QuestionWindow(const QuestionWindow&) = delete;
    QuestionWindow& operator=(const QuestionWindow&) = delete;

    int Update(int, float) override;
    int Render(int) override;
    int Message(int) override { return 1; }
    // Laid out once, around the screen centre of the moment.
    void Reset();

    engine::Sprite* picture = nullptr;
    engine::FourStateButton* okButton = nullptr;
    engine::FourStateButton* cancelButton = nullptr;
    std::string text;
};

// "Leave?" - the game or the puzzle.
class QuitQuestion : public QuestionWindow {
public:
    QuitQuestion();
};

// "Save the puzzle?" - after leaving a puzzle that has points.
class SaveQuestion : public QuestionWindow {
public:
    SaveQuestion();
};

// "Continue the unfinished puzzle?" - at start, over the menu, with the kept puzzle's preview in
// place of the question's picture (`preview`, a member of the preview pack; the default picture
// when it cannot be loaded).
class ResumeKeptQuestion : public QuestionWindow {
public:
    explicit ResumeKeptQuestion(const std::string& preview);
};

// A saved puzzle is resumed at another screen size: continue, or leave it. Keys do not answer.
class ResolutionNotice : public engine::Sprite {
public:
    ResolutionNotice();
    ~ResolutionNotice() override;
    ResolutionNotice(const ResolutionNotice&) = delete;
    ResolutionNotice& operator=(const ResolutionNotice&) = delete;

    void Reset();
    // 1 continue, -1 leave, 0 open.
    int Update();
    void Render();

    engine::ActionButton* okButton = nullptr;
    engine::ActionButton* cancelButton = nullptr;
};

} // namespace jigsaw
