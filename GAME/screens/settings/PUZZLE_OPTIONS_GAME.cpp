/*
 * Runs the in-game options window. SETTINGS_WINDOW supplies the volumes, the cursor box and
 * OK/Cancel, and this window adds a CHOICE_COLOR for the table colour. The picked colour is kept
 * in color and reaches the profile only on OK, so Cancel leaves the profile's colour as it was.
 */
#include "GAME/screens/settings/PUZZLE_OPTIONS_GAME.h"

#include "GAME/data/Config.h"
#include "GAME/data/PUZZLE_PLAYER_PROFILE.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/settings/CHOICE_COLOR.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/JBUTTONCHK.h"
#include "ST/gui/JBUTTONMAP4.h"

namespace GAME {

PUZZLE_OPTIONS_GAME::PUZZLE_OPTIONS_GAME(PUZZLE_PLAYER_PROFILE* record)
    : SETTINGS_WINDOW(record, comix, chPTNS_GM_CHBOX, " in  PUZZLE_OPTIONS_GAME") {
    // Without a profile, the chooser starts on the last background colour.
    color = record ? static_cast<std::uint32_t>(record->color) : static_cast<std::uint32_t>(C_COLOR_BACKGROUND_3);
    chooser = new CHOICE_COLOR(static_cast<int>(color));
    Reset();
}

PUZZLE_OPTIONS_GAME::~PUZZLE_OPTIONS_GAME() { delete chooser; }

void PUZZLE_OPTIONS_GAME::Reset() {
    Place(chTEXT_SETTINGS_GAME_HEADER, 20);
    const JST::iPOINT m = ZEL::GetGame()->middle;
    const int H = GetMyTexHeight(1);
    const int bw = okButton->GetW(), bh = okButton->GetHeight();
    const int by = m.y + H / 2 - bh / 4;
    okButton->SetPos(m.x - bw / 2, by);
    cancelButton->SetPos(m.x + bw / 2, by);
    chooser->SetPos(m.x - 50, static_cast<int>(m.y + 0.2f * H));
}

int PUZZLE_OPTIONS_GAME::Update(int code, float) {
    // A re-layout frame reads no input.
    if (code == kReLayout) {
        Reset();
        return 0;
    }
    const int i = chooser->Update();
    // A swatch click is handled before the shared controls. It changes color at once and returns
    // kEighth, while the profile keeps its old value.
    if (i >= 0) {
        color = chooser->colors[i];
        return kEighth;
    }
    if (const int r = UpdateShared()) return r;
    // The shared values are written first, then the colour, and only when a profile exists.
    if (OkPressed()) {
        WriteShared();
        if (profile) profile->color = static_cast<std::int32_t>(color);
        return 1;
    }
    if (CancelPressed()) return -1;
    return 0;
}

int PUZZLE_OPTIONS_GAME::Render(int) {
    RenderShared(chTEXT_SETTINGS_GAME_HEADER, static_cast<int>(pos.x));
    okButton->Render(0);
    cancelButton->Render(0);
    // The label sits on the chooser's row, 45% of the window width left of centre.
    Label(chTEXT_SETTINGS_GAME_BACKGROUND, pos.x - 0.45f * GetMyTexWidth(1), static_cast<float>(chooser->y), 7);
    chooser->Render();
    return 1;
}

} // namespace GAME
