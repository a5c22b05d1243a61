#pragma once
// Script pieces shared by the whole-game tests: starting a gallery tile, waiting for the pieces,
// playing the puzzle, the play panel's buttons and the player selection's list.
#include "GameRun.h"
#include "game/screens/play/ToolPanel.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}
namespace jigsaw {
class Piece;
class Board;
}

namespace screens {

jigsaw::Board* Board();
engine::Point At(const engine::Sprite* s);
engine::Point Centre(const jigsaw::Piece* p);
// The play panel's button n, and whether it is pushed in.
engine::Point Button(jigsaw::Tool tool);
bool Pushed(jigsaw::Tool tool);

// Double-clicks gallery tile `index` of the current category, cut `minPieces` pieces along its
// short side (3 unless told).
void StartTile(GameRun& run, int index, int minPieces = 3);
// Until every piece has landed on the table.
void WaitForFlyIn(GameRun& run);
// Where piece (col, row) lies in the picture centred on the screen.
engine::Point Home(const jigsaw::Piece* p);
bool SameGroup(const jigsaw::Piece* a, const jigsaw::Piece* b);
// A point of `p` where a press reaches `p` (or its group) and nothing of the screen around the
// table: away from the panel at the bottom and the pocket's corner.
bool FreePoint(const jigsaw::Piece* p, engine::Point* at);
// One step that plays until `done`: turns every loose piece upright with right clicks, then
// lays the pieces in grid order onto their places in the picture centred on the screen, each
// dragged by a point where it lies on top.
GameRun::Step Assemble(std::function<bool()> done);
// A point of the table where no piece lies.
engine::Point EmptyTable();
// Press, a few steps of moving, release: each on its own frame.
void Drag(GameRun& run, std::function<engine::Point()> from, std::function<engine::Point()> to,
          int button = SDL_BUTTON_LEFT);
void ClickPanel(GameRun& run, jigsaw::Tool tool);
// Ctrl+Q ends the script; the loop is run and must have come to that end.
void RunToCtrlQ(GameRun& run);

// Each text as one key press with that text; the first with Shift held, for a name's capital.
void Type(GameRun& run, const std::vector<std::string>& texts);
// The middle of the player selection's list row that shows `name`.
engine::Point RowOf(const std::string& name);

}  // namespace screens
