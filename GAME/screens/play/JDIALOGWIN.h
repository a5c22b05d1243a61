#pragma once
// The completion dialog: opened by the board over the finished picture, it shows the pieces with
// the rotation mark, the points, the time taken and the trophies this completion earned. OK or
// Enter confirms; the board then leaves the puzzle.
#include "GAME/board/BoardWindow.h"
#include "ST/core/JST_POINT.h"
#include "ST/gui/JSPRITE.h"

#include <string>
#include <vector>

class BUTTONACT;
class TROFEI;
namespace ZEL {
class JFONT;
}

namespace GAME {

struct REG;

// Centres of n trophies (1..7, in list order) relative to the dialog's centre: a first row of up
// to four at +105, mirrored about the centre, and the rest in a second row at +170. Empty for
// any other n.
std::vector<JST::iPOINT> DialogTrophyPlaces(int n);

// The time taken as the dialog shows it: "mm:ss" under an hour, "hh:mm:ss" from an hour on,
// every field zero-padded to two digits.
std::string DialogTimeText(int hours, int minutes, int seconds);

class JDIALOGWIN : public JSPRITE, public BoardWindow {
public:
    // The caller selects the pack of `picture`, chWINPIC and chBUTTON_OK; the trophies come from
    // the trophy pack, and the caller's selection is back in place afterwards. `text` is not
    // shown; the dialog owns `record`.
    JDIALOGWIN(const char* picture, const char* text, ZEL::JFONT* font, REG* record, int, int, int, int);
    ~JDIALOGWIN() override;
    JDIALOGWIN(const JDIALOGWIN&) = delete;
    JDIALOGWIN& operator=(const JDIALOGWIN&) = delete;

    // 0 while open, -1 once the player confirmed.
    int Update(int, float) override;
    int Render(int) override;
    int Message(int) override { return 1; }
    int Update() override { return Update(0, 0.0f); }
    void Render() override { Render(0); }

    // The puzzle's small picture; the dialog owns it (it is kept, not drawn).
    void SetMinPrev(JSPRITE* sprite);

    BUTTONACT* okButton = nullptr;
    JSPRITE* resultTable = nullptr;
    JSPRITE* smallPicture = nullptr;
    ZEL::JFONT* font = nullptr;
    REG* record = nullptr;
    std::vector<TROFEI*> trophies;
    int extra[4] = {};
};

} // namespace GAME
