#pragma once
// One message the player must read, in the game's own look: the mini window over the dialog
// veil, the product's name as its title, the text wrapped to the window's width and OK on its
// bottom edge. OK, Enter or Esc close it. The text is laid out once, in the fonts of the moment;
// what does not fit (a text of many lines) ends in an ellipsis rather than leave the window.
#include "game/screens/widgets/ModalWindow.h"
#include "game/screens/SharedAssets.h"

#include <string>
#include <vector>

namespace jigsaw {

class MessageWindow : public ModalWindow {
public:
    // The GUI pack is selected by the caller: the window and OK come from it.
    MessageWindow(const SharedAssets& assets, std::string text);

    // kDialogOk once OK, Enter or Esc closed it, else kDialogOpen.
    int Update() override;
    int Render() override;
    // Centred on the screen of the moment, OK on the bottom edge.
    void Place();
    void Relayout() override { Place(); }

    const std::string& Text() const { return text; }
    // The lines drawn, as wrapped (UTF-8), and the width they had to keep within.
    const std::vector<std::string>& Lines() const { return lines; }
    int TextWidth() const;

private:
    const Fonts& fonts;
    std::string text;
    std::vector<std::string> lines;
};

}  // namespace jigsaw
