#pragma once
// The small modal window in which a new player's name is typed: a title, a prompt, a text
// field, OK and Cancel. Enter and Escape work as OK and Cancel.
#include "engine/gui/Sprite.h"

#include <cstdint>
#include <string>

namespace engine {
class FourStateButton;
}
namespace engine {
class TextField;
}

namespace engine {

class BitmapFont;
class Sound;

class NewNameDialog : public engine::Sprite {
public:
    // What the game's tables and shared resources give the window; nothing here is owned.
    struct Look {
        const char* window = nullptr;
        const char* okButton = nullptr;
        const char* cancelButton = nullptr;
        BitmapFont* headerFont = nullptr;
        BitmapFont* promptFont = nullptr;
        std::string header, prompt;
        std::uint32_t textColor = 0xFF000000u;
        Sound* clickSound = nullptr;
    };

    // The pictures come from `pack`.
    NewNameDialog(PackReader& pack, const Look& look, const char* textBoxPicture, BitmapFont* font);
    ~NewNameDialog() override;

    // 1 a name was accepted (`result` holds it, and the owner now owns it: delete[]);
    // -1 cancelled, or OK with an empty name; 0 still open.
    int Update() override;
    int Render() override;
    void SetPos(int x, int y);
    void Reset();

    Look look;
    BitmapFont* font = nullptr;
    engine::FourStateButton* okButton = nullptr;
    engine::FourStateButton* cancelButton = nullptr;
    engine::TextField* textBox = nullptr;
    char* result = nullptr;

private:
    void Click();
};

}  // namespace engine
