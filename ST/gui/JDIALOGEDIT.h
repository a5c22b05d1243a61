#pragma once
// The small modal window in which a new player's name is typed: a title, a prompt, a text
// field, OK and Cancel. Enter and Escape work as OK and Cancel.
#include "ST/gui/JSPRITE.h"

#include <cstdint>
#include <string>

class JBUTTONMAP4;
class JTEXTBOX;

namespace ZEL {

class JFONT;
class ST_A;

class JDIALOGEDIT : public JSPRITE {
public:
    // What the game's tables and shared resources give the window; nothing here is owned.
    struct LOOK {
        const char* window = nullptr;
        const char* okButton = nullptr;
        const char* cancelButton = nullptr;
        JFONT* headerFont = nullptr;
        JFONT* promptFont = nullptr;
        std::string header, prompt;
        std::uint32_t textColor = 0xFF000000u;
        ST_A* clickSound = nullptr;
    };

    // The pictures come from the data pack selected by the caller.
    JDIALOGEDIT(const LOOK& look, const char* textBoxPicture, JFONT* font);
    ~JDIALOGEDIT() override;

    // 1 a name was accepted (`result` holds it, and the owner now owns it: delete[]);
    // -1 cancelled, or OK with an empty name; 0 still open.
    int Update(int, float) override;
    int Render(int) override;
    void SetPos(int x, int y);
    void Reset();

    LOOK look;
    JFONT* font = nullptr;
    JBUTTONMAP4* okButton = nullptr;
    JBUTTONMAP4* cancelButton = nullptr;
    JTEXTBOX* textBox = nullptr;
    char* result = nullptr;

private:
    void Click();
};

} // namespace ZEL
