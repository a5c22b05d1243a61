/*
 * Implements the player selection window: a list box of names with OK, Cancel, Add and Delete,
 * plus a new-name dialog opened by Add. Update runs in one of two modes. In list mode it updates
 * the list and buttons and returns the choice. While listMode is false, it updates only the dialog
 * and returns kOpen until the dialog answers. The caller acts on kOk and kDelete through
 * SelectedName, RemoveSelectedName, AddName and Select; the window itself calls no store method.
 */
#include "game/screens/players/PlayerSelectionWindow.h"

#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/WidgetLooks.h"
#include "game/screens/SharedAssets.h"
#include "engine/core/Application.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/NewNameDialog.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/ListBox.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/TextField.h"

#include <memory>

namespace jigsaw {

PlayerSelectionWindow::PlayerSelectionWindow(const SharedAssets& shared, const char* windowPicture,
                                             const char* editField, engine::BitmapFont* font,
                                             engine::BitmapFont* labelFont_)
    : assets(shared), titleFont(font), listFont(font), labelFont(labelFont_) {
    engine::PackReader& gui = assets.InterfacePack();
    window = new engine::Sprite(gui, windowPicture);
    okButton = new engine::FourStateButton(gui, Resources().okButton);
    cancelButton = new engine::FourStateButton(gui, Resources().cancelButton);
    addButton = new engine::FourStateButton(gui, Resources().flatButton);
    deleteButton = new engine::FourStateButton(gui, Resources().flatButton);
    list = new engine::ListBox(gui, NameListLook());
    players = new engine::Sprite(gui, Resources().playerSelectionWindow);
    dialog =
        new engine::NewNameDialog(gui, NewNameLook(font, labelFont, assets.sounds.buttonPress.get()), editField, font);
    Layout();
}

PlayerSelectionWindow::~PlayerSelectionWindow() {
    delete window;
    delete okButton;
    delete cancelButton;
    delete addButton;
    delete deleteButton;
    delete list;
    delete players;
    // The dialog's pending result is freed with delete[], as UpdateDialog does when it takes a
    // name.
    if (dialog) delete[] dialog->result;
    delete dialog;
}

void PlayerSelectionWindow::Layout() {
    const engine::Point m = engine::CurrentApplication()->middle;
    const int x = m.x, y = m.y;
    const int W = window->PictureWidth(), H = window->PictureHeight();
    window->SetAnchor(engine::Anchor::Centre);
    window->SetPos(x, y);
    // The button row is the window's bottom edge less a quarter of OK's height; for example, a
    // 400-pixel window centred at y 300 with a 60-pixel button gives 485.
    const int buttonsY = y + H / 2 - static_cast<int>(okButton->GetHeight() * 0.25);
    okButton->SetPos(x - okButton->GetW() / 2, buttonsY);
    cancelButton->SetPos(x + cancelButton->GetW() / 2, buttonsY);
    addButton->SetPos(x + static_cast<int>(W * 0.28), y - static_cast<int>(H * 0.2));
    deleteButton->SetPos(x + static_cast<int>(W * 0.28), y - static_cast<int>(H * 0.07));
    players->SetPos(x, y - static_cast<int>(H * 0.35));
    list->SetPos(static_cast<float>(x - W / 2 + static_cast<int>(W * 0.05)),
                 static_cast<float>(y - H / 2 + static_cast<int>(H * 0.2)));
    // The list is a square half the window width on each side, set in 5% of the width from the
    // left edge and 20% of the height from the top.
    list->SetSize(static_cast<int>(W * 0.5), static_cast<int>(W * 0.5));
    dialog->SetPos(x, y);
}

void PlayerSelectionWindow::Reset(int, int) {
    Layout();
    // Resizing also clears any half-typed name and returns to list mode, which closes the dialog.
    dialog->textBox->DelAllElement();
    listMode = true;
}

bool PlayerSelectionWindow::AddName(const std::string& name) {
    // Invalid names and names the list box already matches are refused before anything is added.
    if (!IsValidPlayerName(name) || list->SearchMatches(name.c_str())) return false;
    list->AddElement(listFont, name.c_str());
    return true;
}

bool PlayerSelectionWindow::Select(const std::string& name) {
    for (std::size_t i = 0; i < list->elements.size(); ++i) {
        if (list->elements[i]->text != name) continue;
        for (engine::ListBox::Item* e : list->elements) e->selected = false;
        list->elements[i]->selected = true;
        list->selected = static_cast<int>(i);
        return true;
    }
    return false;
}

void PlayerSelectionWindow::RemoveSelectedName() {
    list->DelElement();
    // This keeps at least one name listed after a delete.
    if (list->elements.empty()) AddName(PlayerStore::DefaultName());
}

std::string PlayerSelectionWindow::SelectedName() const {
    const char* s = list->GetSelectedString();
    return s ? s : "";
}

std::vector<std::string> PlayerSelectionWindow::GetNames() const {
    std::vector<std::string> names;
    for (const engine::ListBox::Item* e : list->elements) names.push_back(e->text);
    return names;
}

int PlayerSelectionWindow::Update() {
    if (!listMode) {
        UpdateDialog();
        return kOpen;
    }
    return UpdateList();
}

int PlayerSelectionWindow::UpdateList() {
    list->Update();
    // OK and Delete need a nonempty selected name; Cancel and Add work without one.
    const bool chosen = !SelectedName().empty();
    // Buttons are checked in order, and a return ends the frame, so later buttons skip their
    // Update that frame.
    if (okButton->Update() == 1 && chosen) {
        PlaySound(assets.sounds.buttonPress.get());
        visible = false;
        return kOk;
    }
    if (cancelButton->Update() == 1) {
        PlaySound(assets.sounds.buttonPress.get());
        visible = false;
        return kCancel;
    }
    if (addButton->Update() == 1) {
        PlaySound(assets.sounds.buttonPress.get());
        // Add does not return: the Delete check still runs this frame, and from the next Update
        // on, input goes to the dialog with its text box focused.
        listMode = false;
        dialog->textBox->focused = true;
    }
    if (deleteButton->Update() == 1 && chosen) {
        PlaySound(assets.sounds.buttonPress.get());
        return kDelete;
    }
    return kOpen;
}

void PlayerSelectionWindow::UpdateDialog() {
    const int r = dialog->Update();
    // A result of 0 means the dialog is still open; any other result ends it and returns to list
    // mode.
    if (r == 0) return;
    // The typed name is ours to free; a refused or listed one is simply not added.
    std::unique_ptr<char[]> typed(r == 1 ? dialog->result : nullptr);
    dialog->result = nullptr;
    if (typed) AddName(typed.get());
    listMode = true;
}

int PlayerSelectionWindow::Render() {
    if (!visible) return 0;
    if (assets.sprites.veil) assets.sprites.veil->Render();
    window->Render();
    players->Render();
    if (titleFont && Texts().playerSelectionTitle) {
        titleFont->SetColor(Tuning().mainTextColor);
        titleFont->align = engine::Anchor::Centre;
        titleFont->Draw(static_cast<int>(window->pos.x),
                        static_cast<int>(window->pos.y - window->PictureHeight() * 0.4f + 35.0f),
                        Texts().playerSelectionTitle);
    }
    list->Render();
    okButton->Render();
    cancelButton->Render();
    // Each flat button gets its label centred on its position; a missing label font or label
    // leaves the button bare.
    for (auto [button, label] :
         {std::pair{addButton, Texts().addPlayerButton}, std::pair{deleteButton, Texts().deletePlayerButton}}) {
        button->Render();
        if (!labelFont || !label) continue;
        labelFont->SetColor(Tuning().mainTextColor);
        labelFont->align = engine::Anchor::Centre;
        labelFont->Draw(static_cast<int>(button->pos.x), static_cast<int>(button->pos.y), label);
    }
    if (!listMode) {
        // The list window steps back behind the veil while a name is typed.
        if (assets.sprites.veil) assets.sprites.veil->Render();
        dialog->Render();
    }
    return 0;
}

}  // namespace jigsaw
