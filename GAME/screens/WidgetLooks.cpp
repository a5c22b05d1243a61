/*
 * Fills the look structures of the toolkit's name dialog and player list from the game's tables,
 * so the widgets need no game headers. A null header or prompt entry becomes an empty text, and
 * the text colour is the main font colour in both.
 */
#include "GAME/screens/WidgetLooks.h"

#include "GAME/data/Config.h"

namespace GAME {

ZEL::JDIALOGEDIT::LOOK NewNameLook(ZEL::JFONT* titleFont, ZEL::JFONT* promptFont, ZEL::ST_A* click) {
    ZEL::JDIALOGEDIT::LOOK look;
    look.window = chWINDOWMINI;
    look.okButton = chBUTTON_OK;
    look.cancelButton = chBUTTON_CANCEL;
    look.headerFont = titleFont;
    look.promptFont = promptFont;
    look.header = chTEXT_NEW_PLAYER_HEADER ? chTEXT_NEW_PLAYER_HEADER : "";
    look.prompt = chTEXT_NEW_PLAYER_PLEASE ? chTEXT_NEW_PLAYER_PLEASE : "";
    look.textColor = static_cast<std::uint32_t>(C_FONT_MAIN_COLOR);
    look.clickSound = click;
    return look;
}

JLISTBOX::LOOK NameListLook() {
    JLISTBOX::LOOK look;
    look.background = chPLAYERSBACK;
    look.selectionBar = chPLAYERSSTROKE;
    look.slider = chPTNS_GM_SLIDER;
    look.minus = chBUTTONMINUS;
    look.plus = chBUTTONPLUS;
    look.textColor = static_cast<std::uint32_t>(C_FONT_MAIN_COLOR);
    return look;
}

} // namespace GAME
