#pragma once
// The completion dialog: opened by the board over the finished picture, it shows the pieces with
// the rotation mark, the points, the time taken and the trophies this completion earned. OK or
// Enter confirms; the board then leaves the puzzle.
#include "game/board/BoardWindow.h"
#include "game/screens/widgets/ModalWindow.h"
#include "engine/core/Point.h"

#include <string>
#include <vector>

namespace engine {
class BitmapFont;
}

namespace jigsaw {

struct SharedAssets;

struct Fonts;

class TrophyIcon;
struct PuzzleResult;

// Centres of n trophies (1..7, in list order) relative to the dialog's centre: a first row of up
// to four at +105, mirrored about the centre, and the rest in a second row at +170. Empty for
// any other n.
std::vector<engine::Point> DialogTrophyPlaces(int n);

// The time taken as the dialog shows it: "mm:ss" under an hour, "hh:mm:ss" from an hour on,
// every field zero-padded to two digits.
std::string DialogTimeText(int hours, int minutes, int seconds);

class CompletionDialog : public ModalWindow, public BoardWindow {
public:
    // The caller selects the pack of `picture`, Resources().completionTable and Resources().okButton; the trophies come
    // from the trophy pack, and the caller's selection is back in place afterwards. `text` is not shown; the dialog
    // owns `record`.
    CompletionDialog(const char* picture, const char* text, const SharedAssets& assets, PuzzleResult* record, int, int,
                     int, int);
    ~CompletionDialog() override;

    // kDialogOpen, then kDialogOk once the player confirmed.
    int Update() override;
    int Render() override;
    // Centred again, with the table, OK and the trophies.
    void Relayout() override;

    // The puzzle's small picture; the dialog owns it (it is kept, not drawn).
    void TakeSmallPicture(engine::Sprite* sprite);

    engine::Sprite* resultTable = nullptr;
    engine::Sprite* smallPicture = nullptr;
    engine::BitmapFont* font = nullptr;
    engine::BitmapFont* titleFont = nullptr;
    PuzzleResult* record = nullptr;
    std::vector<jigsaw::TrophyIcon*> trophies;
    int extra[4] = {};
};

}  // namespace jigsaw
