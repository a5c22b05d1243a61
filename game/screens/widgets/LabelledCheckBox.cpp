/*
 * Pairs a check box with a text label drawn to its right. All input goes to the box, and the label
 * is drawn only when a font was given.
 */
#include "game/screens/widgets/LabelledCheckBox.h"

#include "game/data/Config.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

LabelledCheckBox::LabelledCheckBox(engine::PackReader& pack, std::string label, engine::BitmapFont* f)
    : font(f), box(new engine::CheckBox(pack, Resources().checkBox)), text(std::move(label)) {}

LabelledCheckBox::~LabelledCheckBox() { delete box; }

void LabelledCheckBox::SetPos(int x, int y) {
    pos = engine::Point(x, y);
    box->SetPos(x, y);
}

int LabelledCheckBox::Update() { return box->Update(); }

int LabelledCheckBox::Render() {
    box->Render();
    if (font) {
        font->align = engine::Anchor::LeftCentre;
        // The label starts 30 pixels right of the box position and is vertically centred on it.
        font->Draw(pos.x + 30, pos.y, text.c_str());
    }
    return 0;
}

}  // namespace jigsaw
