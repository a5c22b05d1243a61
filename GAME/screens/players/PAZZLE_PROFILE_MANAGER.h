#pragma once
// The player selection window: the list of players, Add (a small window in which a new name is
// typed), Delete, OK and Cancel. It only collects the decision; the player store carries it out.
#include "ST/gui/JST.h"

#include <string>
#include <vector>

class JSPRITE;
class JBUTTONMAP4;
class JLISTBOX;
namespace ZEL {
class JFONT;
class JDIALOGEDIT;
} // namespace ZEL

namespace GAME {

class PAZZLE_PROFILE_MANAGER : public JST::ST {
public:
    enum { OPEN = 0, OK = 1, CANCEL = -1, DELETE = -4 };

    // The pictures come from the data pack the caller selected: the window, the name field of
    // the new-name window; `font` draws the title and the names.
    PAZZLE_PROFILE_MANAGER(const char* window, const char* editField, ZEL::JFONT* font);
    ~PAZZLE_PROFILE_MANAGER() override;
    PAZZLE_PROFILE_MANAGER(const PAZZLE_PROFILE_MANAGER&) = delete;
    PAZZLE_PROFILE_MANAGER& operator=(const PAZZLE_PROFILE_MANAGER&) = delete;

    // One frame: OPEN, OK, CANCEL or DELETE. OK and Delete need a selected name.
    int Update(int, float) override;
    int Render(int) override;

    // Lists a copy of `name` and selects it, unless it is listed already or is no valid player
    // name; true when it was added.
    bool AddName(const std::string& name);
    // Selects a listed name; false when it is not listed.
    bool Select(const std::string& name);
    // Removes the selected name; an emptied list gets the default player back.
    void DelName();
    // The selected name; empty when the list is empty.
    std::string GetCurString() const;
    // The names in the order they were listed.
    std::vector<std::string> GetNames() const;
    // The screen size changed: everything is placed again around the new centre.
    void Reset(int, int);

    bool visible = true;
    bool listMode = true;  // false while the new-name window is open
    JSPRITE* window = nullptr;
    ZEL::JFONT* titleFont = nullptr;
    ZEL::JFONT* listFont = nullptr;
    JBUTTONMAP4* okButton = nullptr;
    JBUTTONMAP4* cancelButton = nullptr;
    JBUTTONMAP4* addButton = nullptr;
    JBUTTONMAP4* deleteButton = nullptr;
    JLISTBOX* list = nullptr;
    JSPRITE* players = nullptr;
    ZEL::JDIALOGEDIT* dialog = nullptr;

private:
    int UpdateList();
    void UpdateDialog();
    void Layout();
};

} // namespace GAME
