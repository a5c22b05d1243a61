#pragma once
// The small modal windows on the mini-window picture with OK and Cancel at their bottom: the quit
// and save questions of the controller and the board's notice about a save made at another
// screen size. Each answers through its update: 0 open, 1 OK, -1 Cancel. The owner selects the
// GUI pack for the construction and deletes the window once it has answered.
#include "ST/gui/JSPRITE.h"

#include <string>

class JBUTTONMAP4;
class BUTTONACT;

namespace GAME {

// A question with its picture on the left and its text beside it; Enter answers OK, Esc Cancel.
class QUESTION_WINDOW : public JSPRITE {
public:
    QUESTION_WINDOW(const char* picture, const char* text);
    ~QUESTION_WINDOW() override;
    QUESTION_WINDOW(const QUESTION_WINDOW&) = delete;
    QUESTION_WINDOW& operator=(const QUESTION_WINDOW&) = delete;

    int Update(int, float) override;
    int Render(int) override;
    int Message(int) override { return 1; }
    // Laid out once, around the screen centre of the moment.
    void Reset();

    JSPRITE* picture = nullptr;
    JBUTTONMAP4* okButton = nullptr;
    JBUTTONMAP4* cancelButton = nullptr;
    std::string text;
};

// "Leave?" - the game or the puzzle.
class PUZZLE_QUIT_QUEST : public QUESTION_WINDOW {
public:
    PUZZLE_QUIT_QUEST();
};

// "Save the puzzle?" - after leaving a puzzle that has points.
class PUZZLE_SAVE_QUEST : public QUESTION_WINDOW {
public:
    PUZZLE_SAVE_QUEST();
};

// "Continue the unfinished puzzle?" - at start, over the menu, with the kept puzzle's preview in
// place of the question's picture (`preview`, a member of the preview pack; the default picture
// when it cannot be loaded).
class PUZZLE_KEPT_QUEST : public QUESTION_WINDOW {
public:
    explicit PUZZLE_KEPT_QUEST(const std::string& preview);
};

// A saved puzzle is resumed at another screen size: continue, or leave it. Keys do not answer.
class PUZZLE_MESSAGE_RESOLUTION : public JSPRITE {
public:
    PUZZLE_MESSAGE_RESOLUTION();
    ~PUZZLE_MESSAGE_RESOLUTION() override;
    PUZZLE_MESSAGE_RESOLUTION(const PUZZLE_MESSAGE_RESOLUTION&) = delete;
    PUZZLE_MESSAGE_RESOLUTION& operator=(const PUZZLE_MESSAGE_RESOLUTION&) = delete;

    void Reset();
    // 1 continue, -1 leave, 0 open.
    int Update();
    void Render();

    BUTTONACT* okButton = nullptr;
    BUTTONACT* cancelButton = nullptr;
};

} // namespace GAME
