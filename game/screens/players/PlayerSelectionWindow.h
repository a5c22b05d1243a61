#pragma once
// The player selection window: the list of players, Add (a small window in which a new name is
// typed), Delete, OK and Cancel. It only collects the decision; the player store carries it out.
#include "engine/gui/SceneObject.h"

#include <string>
#include <vector>

namespace engine {
class Sprite;
}
namespace engine {
class FourStateButton;
}
namespace engine {
class ListBox;
}
namespace engine {
class BitmapFont;
class NewNameDialog;
}  // namespace engine

namespace jigsaw {

struct SharedAssets;

class PlayerSelectionWindow : public engine::SceneObject {
public:
    enum Choice { kOpen = 0, kOk = 1, kCancel = -1, kDelete = -4 };

    // The pictures come from the data pack the caller selected: the window, the name field of
    // the new-name window; `font` draws the title and the names.
    // `labelFont` writes the buttons' labels and the new-name prompt.
    PlayerSelectionWindow(const SharedAssets& assets, const char* window, const char* editField,
                          engine::BitmapFont* font, engine::BitmapFont* labelFont);
    ~PlayerSelectionWindow() override;
    PlayerSelectionWindow(const PlayerSelectionWindow&) = delete;
    PlayerSelectionWindow& operator=(const PlayerSelectionWindow&) = delete;

    // One frame: OPEN, OK, CANCEL or DELETE. OK and Delete need a selected name.
    int Update() override;
    int Render() override;

    // Lists a copy of `name` and selects it, unless it is listed already or is no valid player
    // name; true when it was added.
    bool AddName(const std::string& name);
    // Selects a listed name; false when it is not listed.
    bool Select(const std::string& name);
    // Removes the selected name; an emptied list gets the default player back.
    void RemoveSelectedName();
    // The selected name; empty when the list is empty.
    std::string SelectedName() const;
    // The names in the order they were listed.
    std::vector<std::string> GetNames() const;
    // The screen size changed: everything is placed again around the new centre.
    void Reset(int, int);

    bool visible = true;
    bool listMode = true;  // false while the new-name window is open
    const SharedAssets& assets;
    engine::Sprite* window = nullptr;
    engine::BitmapFont* titleFont = nullptr;
    engine::BitmapFont* listFont = nullptr;
    engine::BitmapFont* labelFont = nullptr;
    engine::FourStateButton* okButton = nullptr;
    engine::FourStateButton* cancelButton = nullptr;
    engine::FourStateButton* addButton = nullptr;
    engine::FourStateButton* deleteButton = nullptr;
    engine::ListBox* list = nullptr;
    engine::Sprite* players = nullptr;
    engine::NewNameDialog* dialog = nullptr;

private:
    int UpdateList();
    void UpdateDialog();
    void Layout();
};

}  // namespace jigsaw
