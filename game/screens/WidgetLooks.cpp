/*
 * Copies the game's resource, text and tuning tables into the toolkit's Look structures, so the
 * engine's new-name dialog and list box draw with the game's pictures, strings and colour; each
 * call builds a fresh Look and returns it by value.
 */
#include "game/screens/WidgetLooks.h"

#include "game/data/Config.h"

namespace jigsaw {

engine::NewNameDialog::Look NewNameLook(engine::BitmapFont* titleFont, engine::BitmapFont* promptFont,
                                        engine::Sound* click) {
    engine::NewNameDialog::Look look;
    look.window = Resources().smallWindow;
    look.okButton = Resources().okButton;
    look.cancelButton = Resources().cancelButton;
    look.headerFont = titleFont;
    look.promptFont = promptFont;
    // A title or prompt missing from the strings table becomes an empty string, so the dialog
    // never gets a null text.
    look.header = Texts().newPlayerTitle ? Texts().newPlayerTitle : "";
    look.prompt = Texts().newPlayerPrompt ? Texts().newPlayerPrompt : "";
    look.textColor = static_cast<std::uint32_t>(Tuning().mainTextColor);
    look.clickSound = click;
    return look;
}

engine::ListBox::Look NameListLook() {
    engine::ListBox::Look look;
    look.background = Resources().playerListBackground;
    look.selectionBar = Resources().playerListBar;
    look.slider = Resources().slider;
    look.minus = Resources().sliderMinusButton;
    look.plus = Resources().sliderPlusButton;
    look.textColor = static_cast<std::uint32_t>(Tuning().mainTextColor);
    return look;
}

}  // namespace jigsaw
