#include "game/screens/WidgetLooks.h"

#include "game/data/Config.h"

namespace jigsaw {

engine::NewNameDialog::Look NewNameLook(engine::BitmapFont* titleFont, engine::BitmapFont* promptFont,
                                        engine::Sound* click) {
    engine::NewNameDialog::Look look;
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

engine::ListBox::Look NameListLook() {
    engine::ListBox::Look look;
    look.background = chPLAYERSBACK;
    look.selectionBar = chPLAYERSSTROKE;
    look.slider = chPTNS_GM_SLIDER;
    look.minus = chBUTTONMINUS;
    look.plus = chBUTTONPLUS;
    look.textColor = static_cast<std::uint32_t>(C_FONT_MAIN_COLOR);
    return look;
}

}  // namespace jigsaw
