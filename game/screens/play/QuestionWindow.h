#pragma once
// The small modal windows on the mini-window picture with OK and Cancel at their bottom: the quit
// and save questions of the controller and the question whether to resume the kept puzzle. Each answers through its
// update: 0 open, 1 OK, -1 Cancel. The owner selects the GUI pack for the construction and deletes the window once it
// has answered.
#include "game/screens/widgets/ModalWindow.h"

#include <string>

namespace jigsaw {

struct SharedAssets;

// A question with its picture on the left and its text beside it; Enter answers OK, Esc Cancel.
class QuestionWindow : public ModalWindow {
public:
    // `font` (none: no text) writes the question.
    QuestionWindow(const SharedAssets& assets, engine::BitmapFont* font, const char* picture, const char* text);
    ~QuestionWindow() override;

    int Render() override;
    // Laid out once, around the screen centre of the moment.
    void Reset();
    void Relayout() override { Reset(); }

    engine::Sprite* picture = nullptr;
    engine::BitmapFont* font;
    std::string text;
};

// The game's questions, each a new window its caller owns:
// "Leave?" (the game or the puzzle),
QuestionWindow* NewQuitQuestion(const SharedAssets& assets);
// "Save the puzzle?" (after leaving a puzzle that has points),
QuestionWindow* NewSaveQuestion(const SharedAssets& assets);
// "Continue the unfinished puzzle?" (at start, over the menu), with the kept puzzle's preview in
// place of the question's picture (`preview`, a member of the preview pack; the question's own
// picture when it cannot be loaded).
QuestionWindow* NewResumeKeptQuestion(const SharedAssets& assets, const std::string& preview);

}  // namespace jigsaw
