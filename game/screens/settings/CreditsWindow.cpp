/*
 * Shows the credits as a modal window with one OK button and no veil. The picture sits on the left
 * half, and headings and names are drawn centred on a column right of the middle. Reset centres
 * the window and places the picture and the button; the constructor runs it.
 */
#include "game/screens/settings/CreditsWindow.h"

#include "game/screens/SharedAssets.h"

#include "game/data/CommandLine.h"
#include "game/data/Config.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

CreditsWindow::CreditsWindow(const SharedAssets& shared)
    : ModalWindow(shared, Resources().standardWindow, Buttons::Ok, Veil::None),
      textFont(shared.fonts.text.get()),
      titleFont(shared.fonts.heading.get()) {
    picture = new engine::Sprite(assets.InterfacePack(), Resources().creditsPicture);
    Reset();
}

CreditsWindow::~CreditsWindow() { delete picture; }

void CreditsWindow::Reset() {
    Centre();
    picture->SetAnchor(engine::Anchor::Centre);
    // The picture is centred a quarter of the window's width left of the middle.
    picture->SetPos(static_cast<int>(pos.x) - PictureWidth() / 4, static_cast<int>(pos.y));
    PlaceButtons(static_cast<int>(pos.x), DroppedButtonsY());
}

int CreditsWindow::Render() {
    RenderWindow();
    picture->Render();
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
    const int x1 = x + PictureWidth() / 5;
    DrawCentred(titleFont, x, y - startText, Texts().creditsTitle);
    DrawCentred(titleFont, x1, y - firstBlock, Texts().creditsCompany);
    DrawCentred(textFont, x1, y - 160, Texts().creditsArtistsRole);
    DrawCentred(textFont, x1, y - 135, Texts().creditsArtists);
    DrawCentred(titleFont, x1, y - secondBlock, Texts().creditsTeamHeading);
    DrawCentred(textFont, x1, y - 40, Texts().creditsProgrammersRole);
    DrawCentred(textFont, x1, y - 15, Texts().creditsProgrammers);
    DrawCentred(textFont, x1, y + 80, Texts().creditsIdeaRole);
    DrawCentred(textFont, x1, y + 105, Texts().creditsIdea);
    // Which release this is, as --version says it, for a player reporting a problem.
    DrawCentred(textFont, x1, y + 185, jigsaw::VersionText().c_str());
    DrawCentred(textFont, x + Texts().copyrightPos.x, y + Texts().copyrightPos.y, Texts().copyright);
    RenderButtons();
    return 1;
}

}  // namespace jigsaw
