#include "game/screens/settings/CreditsWindow.h"

#include "game/data/CommandLine.h"
#include "game/data/Config.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/Application.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

CreditsWindow::CreditsWindow() : engine::Sprite(chSTBACK) {
    picture = new engine::Sprite(chAUTOR_PIC);
    okButton = new engine::FourStateButton(chBUTTON_OK);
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
    okButton->SetPos(m.x, m.y + static_cast<int>(BUTTONSOKANDCANCELINDENTY * PictureHeight()));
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
        f->SetColor(C_FONT_MAIN_COLOR);
        f->align = engine::Anchor::Centre;
        f->Draw(tx, ty, text);
    };
    line(big, x, y - startText, chTEXT_AUTHORS_HEADER);
    line(big, x1, y - firstBlock, chTEXT_AUTHORS_COMPANY_1);
    line(comix, x1, y - 160, chTEXT_AUTHORS_ARTIST);
    line(comix, x1, y - 135, chTEXT_AUTHORS_ARTIST_NAME);
    line(big, x1, y - secondBlock, chTEXT_AUTHORS_COMPANY_2);
    line(comix, x1, y - 40, chTEXT_AUTHORS_PROGRAMMER);
    line(comix, x1, y - 15, chTEXT_AUTHORS_PROGRAMMER_NAME);
    line(comix, x1, y + 80, chTEXT_AUTHORS_MANAGER);
    line(comix, x1, y + 105, chTEXT_AUTHORS_MANAGER_NAME);
    // Which release this is, as --version says it, for a player reporting a problem.
    line(comix, x1, y + 185, jigsaw::VersionText().c_str());
    if (chTEXT_COPYRIGHT1) line(comix, x + COPYRIGHT_POS_X, y + COPYRIGHT_POS_Y, chTEXT_COPYRIGHT1);
    okButton->Render();
    return 1;
}

}  // namespace jigsaw
