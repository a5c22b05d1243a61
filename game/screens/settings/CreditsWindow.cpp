#include "game/screens/settings/CreditsWindow.h"

#include "game/data/CommandLine.h"
#include "game/data/Config.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/Application.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

CreditsWindow::CreditsWindow() : engine::Sprite(Resources().standardWindow) {
    picture = new engine::Sprite(Resources().creditsPicture);
    okButton = new engine::FourStateButton(Resources().okButton);
    Reset();
}

CreditsWindow::~CreditsWindow() {
    delete picture;
    delete okButton;
}

void CreditsWindow::Reset() {
    const engine::Point m = engine::CurrentApplication()->middle;
    SetAnchor(engine::Anchor::Centre);
    SetPos(m.x, m.y);
    picture->SetAnchor(engine::Anchor::Centre);
    picture->SetPos(m.x - PictureWidth() / 4, m.y);
    okButton->SetPos(m.x, m.y + static_cast<int>(Tuning().okCancelButtonsDrop * PictureHeight()));
}

int CreditsWindow::Update() {
    if (okButton->Update() == 1 || engine::CurrentApplication()->GetInput()->Key(engine::key::RETURN) == 1) {
        PlaySound(eButton);
        return 1;
    }
    return 0;
}

int CreditsWindow::Render() {
    engine::Sprite::Render();
    picture->Render();
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
    const int x1 = x + PictureWidth() / 5;
    auto line = [](engine::BitmapFont* f, int tx, int ty, const char* text) {
        if (!f || !text) return;
        f->SetColor(Tuning().mainTextColor);
        f->align = engine::Anchor::Centre;
        f->Draw(tx, ty, text);
    };
    line(big, x, y - startText, Texts().creditsTitle);
    line(big, x1, y - firstBlock, Texts().creditsCompany);
    line(comix, x1, y - 160, Texts().creditsArtistsRole);
    line(comix, x1, y - 135, Texts().creditsArtists);
    line(big, x1, y - secondBlock, Texts().creditsTeamHeading);
    line(comix, x1, y - 40, Texts().creditsProgrammersRole);
    line(comix, x1, y - 15, Texts().creditsProgrammers);
    line(comix, x1, y + 80, Texts().creditsIdeaRole);
    line(comix, x1, y + 105, Texts().creditsIdea);
    // Which release this is, as --version says it, for a player reporting a problem.
    line(comix, x1, y + 185, jigsaw::VersionText().c_str());
    if (Texts().copyright) line(comix, x + Texts().copyrightPos.x, y + Texts().copyrightPos.y, Texts().copyright);
    okButton->Render();
    return 1;
}

}  // namespace jigsaw
