#pragma once
// The help tips of a new player: how to handle pieces with the mouse (with or without turning),
// then what the pocket is for; and, the first time a puzzle of many pieces starts, how to move
// round the table. A tip shows after its delay and answers only once it is drawn.
#include "game/screens/widgets/ModalWindow.h"

namespace engine {
class BitmapFont;
}
namespace jigsaw {

struct SharedAssets;

struct Fonts;

// Drawn without the veil, over the puzzle in play.
class HelpTip : public ModalWindow {
public:
    enum Kind { kTurnAndMove = 0, kMove = 1, kPocket = 2, kBigTable = 3 };
    // A puzzle of this many pieces or more is first met with the table's tip.
    static constexpr int kBigTableFrom = 300;
    static constexpr float kShowAfter = 3.0f;

    // With the GUI pack current.
    // The title in the heading font, the lines in the text font.
    HelpTip(const SharedAssets& assets, int kind);
    ~HelpTip() override;

    // kDialogOk once OK or Enter closed the tip; never before it was drawn.
    int Update() override;
    int Render() override;
    void Reset();
    void Relayout() override { Reset(); }

    bool shown = false;
    float timer = 0.0f;
    int kind = kMove;
    engine::Sprite* picture1 = nullptr;
    engine::Sprite* picture2 = nullptr;

private:
    engine::BitmapFont* textFont;
    engine::BitmapFont* titleFont;
};

}  // namespace jigsaw
