#pragma once
// A one-line text field: fixed-width character cells, a blinking insertion cursor, arrows,
// Backspace and Delete. What is typed becomes a player's name and folder, so characters that
// could make a path or break a file name are refused.
#include "engine/core/Input.h"
#include "engine/gui/SceneObject.h"

#include <string>

namespace engine {

class PackReader;
class Sprite;
class BitmapFont;

class TextField : public engine::SceneObject {
public:
    struct Caret {
        bool visible = true;
        int index = 0;  // insertion point in UTF-16 units, never inside a surrogate pair
        float timer = 0.0f;
    };

    // The field starts at the screen's centre; the font is not owned. The background picture comes
    // from `pack`.
    TextField(PackReader& pack, const char* background, engine::BitmapFont* font);
    // No background picture: the owner draws what lies under the text.
    explicit TextField(engine::BitmapFont* font);
    ~TextField() override;
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    // 0 nothing, 1 a typed key was handled (taken or refused), 2 Backspace, 3 Delete.
    int Update() override;
    int Render() override;

    void SetPos(float x, float y);
    void SetWidth(int w);
    int AddElement(std::u16string s, int at);
    // Removes the character before (back) or at the cursor; 1 when there was none.
    int DelElement(bool back);
    void DelAllElement();
    static void TrimEndSpaces(std::u16string& s);
    // The text without trailing spaces as a new UTF-8 string the caller frees with delete[];
    // null when nothing is left.
    char* GetString();

    // Units never taken into a name.
    static bool Refused(char16_t unit);
    // Characters (cells) in the text.
    int Cells() const;

    float posX = 0.0f, posY = 0.0f;
    float width = 200.0f, height = 50.0f;
    int maxChars = 15;
    bool focused = true;
    // A label, never a file name: every character but control ones is taken.
    bool anyText = false;
    int cellWidth = 1;
    int margin = 20;
    std::u16string typed;
    std::u16string text;
    engine::Input* input = nullptr;
    Sprite* background = nullptr;
    engine::BitmapFont* font = nullptr;
    Caret cursor;

private:
    // Inserts what fits of s at unit `at`; the number of units inserted.
    int Insert(const std::u16string& s, int at);
    int UnitOfCell(int cell) const;
    int CellOfUnit(int unit) const;
};

}  // namespace engine
