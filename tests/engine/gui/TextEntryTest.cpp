// The text box, the new-name window and the list box, typed into and clicked through SDL events.
#include "engine/gui/BitmapFont.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/NewNameDialog.h"
#include "engine/gui/ListBox.h"
#include "engine/gui/Slider.h"
#include "engine/gui/TextField.h"
#include "engine/platform/MainWindow.h"
#include "support/Fixtures.h"
#include "support/HeadlessGame.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::InputDriver;

// One step of typing: a key with the text the layout made of it, or a key without text.
struct Key {
    SDL_Keycode key;
    std::string text;
    // When set, Type holds left shift down around the key.
    bool shift = false;
};
// The key defaults to SDLK_a, since most cases only care about the text the layout produced.
Key Text(const std::string& t, SDL_Keycode k = SDLK_a) { return {k, t}; }

class TextEntry : public ::testing::Test {
protected:
    // Each key takes two frames, one for the press and one for the release. Only the press frame's
    // result is recorded in `codes`, and the shift key is released after the key itself.
    void Type(const std::vector<Key>& keys, std::vector<int>* codes = nullptr) {
        for (const Key& k : keys) {
            if (k.shift) drive.KeyDown(SDLK_LSHIFT);
            drive.KeyDown(k.key, k.text);
            const int code = drive.Frame();
            if (codes) codes->push_back(code);
            drive.KeyUp(k.key);
            if (k.shift) drive.KeyUp(SDLK_LSHIFT);
            drive.Frame();
        }
    }
    // The characters drawn since `from` with the test font (10 x 20 glyphs).
    std::u16string Drawn(size_t from) {
        std::u16string s;
        const auto& calls = game.Device().calls;
        for (size_t i = from; i < calls.size(); ++i) {
            const auto& v = calls[i].vertices;
            // A glyph is recognised by vertices 0 and 1 lying 10 apart in x and 20 in y. Other
            // draws are skipped unless they have that size, and the text box's cursor does. The
            // code comes back from the glyph's u through GlyphCode.
            if (std::abs((v[1].x - v[0].x) - 10) < 0.01f && std::abs((v[1].y - v[0].y) - 20) < 0.01f)
                s.push_back(static_cast<char16_t>(testsupport::GlyphCode(v[0].u)));
        }
        return s;
    }

    testsupport::HeadlessGame game;
    InputDriver drive{*game};
    testsupport::TempDir dir;
    // The test font's glyphs draw 10 x 20. The text field below reports a cell width of 20 for it.
    std::string fontFile = testsupport::WriteTestFont(dir, 20, 10);
    engine::BitmapFont font{testsupport::PlainFiles(), fontFile.c_str()};
    // A single 400 x 60 strip; the field pictures in the tests below all come from it.
    std::string field = testsupport::WriteStrips(dir, "field.png", 400, 60, 1);
};

TEST_F(TextEntry, TypingEditingAndRefusing) {
    const Key left{SDLK_LEFT, ""}, right{SDLK_RIGHT, ""}, back{SDLK_BACKSPACE, ""}, del{SDLK_DELETE, ""};
    struct Case {
        const char* name;
        std::vector<Key> keys;
        std::u16string text;
        int cursor;
    } cases[] = {
        {"insert in the middle", {Text("a"), Text("b"), Text("c"), left, left, Text("x", SDLK_x)}, u"axbc", 2},
        {"refused one by one",
         {Text("a"), Text(".", SDLK_PERIOD), Text("%", SDLK_5), Text("/", SDLK_SLASH), Text(" ", SDLK_SPACE),
          Text("\\", SDLK_BACKSLASH), Text("№", SDLK_3), Text("b")},
         u"ab",
         2},
        {"refused when composed", {Text("a/b"), Text("../x"), Text("ok\t"), Text("z")}, u"z", 1},
        {"backspace at the start, delete at the end",
         {Text("a"), Text("b"), del, left, left, back, right, right, right},
         u"ab",
         2},
        {"backspace and delete around the cursor", {Text("a"), Text("b"), Text("c"), left, back, del}, u"a", 1},
        {"a character beyond the basic plane is one cell",
         {Text("a"), Text("\xF0\x9F\x98\x80"), Text("b"), left, left, Text("c"), right, back},
         u"acb",
         2},
        {"Cyrillic", {{SDLK_d, "В", true}, Text("е", SDLK_t), Text("р", SDLK_h), Text("а", SDLK_f)}, u"Вера", 4},
        {"small letters unless the shift is down", {Text("В", SDLK_d)}, u"в", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh box for each case, so no text or cursor carries over.
        engine::TextField box(testsupport::PlainFiles(), field.c_str(), &font);
        drive.update = [&] { return box.Update(); };
        Type(c.keys);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.cursor.index, c.cursor);
    }
}

// Layouts whose keys the virtual-key table does not know by their code: SDL names a Cyrillic or
// accented key by its own letter. The text still reaches the box, from the key's place, from a
// key with no place of the US layout, or from an input method with no key at all.
TEST_F(TextEntry, KeysTheTableDoesNotKnowStillType) {
    engine::TextField box(testsupport::PlainFiles(), field.c_str(), &font);
    drive.update = [&] { return box.Update(); };
    auto key = [&](SDL_Keycode code, SDL_Scancode place, const std::string& text, bool shift = false) {
        if (shift) drive.KeyDown(SDLK_LSHIFT);
        drive.KeyDown(code, text, place);
        drive.Frame();
        drive.KeyUp(code, place);
        if (shift) drive.KeyUp(SDLK_LSHIFT);
        drive.Frame();
    };
    // Shift is held, and the capital "А" is kept.
    key(0x430, SDL_SCANCODE_F, "А", true);  // "а" at the US F
    key(0x43D, SDL_SCANCODE_UNKNOWN, "н");  // a key with no US place
    drive.TextOnly("я");                    // no key at all
    // Text arriving without a key event gets two frames, like the key helper's press and release.
    drive.Frame();
    drive.Frame();
    key(0xE9, SDL_SCANCODE_2, "é");           // an accented Latin letter at the US 2
    // A code and place the table does not know, with no text, adds nothing.
    key(0x1000FF, SDL_SCANCODE_UNKNOWN, "");  // an unknown key without text: nothing
    EXPECT_EQ(box.text, u"Аняé");
    // The text is delivered through the PACKET key, which must read 0 once the text has gone in.
    EXPECT_EQ(game->GetInput()->Key(engine::key::PACKET), 0) << "the text key is up again";

    // The virtual keys: by code where the table knows it, else by the key's place.
    struct Case {
        SDL_Keycode code;
        SDL_Scancode place;
        int vk;
    } cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 0x41},        {0x444, SDL_SCANCODE_A, 0x41}, {0x451, SDL_SCANCODE_GRAVE, 0xC0},
        {0x436, SDL_SCANCODE_SEMICOLON, 0xBA}, {0xE9, SDL_SCANCODE_2, 0x32},  {SDLK_RETURN, SDL_SCANCODE_UNKNOWN, 0x0D},
        {0x1000FF, SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::VirtualKeyOfEvent(c.code, c.place), c.vk) << std::hex << c.code;
}

TEST_F(TextEntry, CodesOfTheKeys) {
    engine::TextField box(testsupport::PlainFiles(), field.c_str(), &font);
    drive.update = [&] { return box.Update(); };
    std::vector<int> codes;
    Type({Text("a"), Text("."), {SDLK_BACKSPACE, ""}, {SDLK_BACKSPACE, ""}, {SDLK_DELETE, ""}, {SDLK_LEFT, ""}},
         &codes);
    // "a" and the refused "." both answer 1. Backspace answers 2 both when it removes "a" and on
    // the empty field, Delete answers 3, and Left at the start answers 0.
    EXPECT_EQ(codes, (std::vector<int>{1, 1, 2, 2, 3, 0})) << "refused and taken keys both answer 1";
}

TEST_F(TextEntry, TheFieldNeverHoldsMoreThanItsCells) {
    engine::TextField box(testsupport::PlainFiles(), field.c_str(), &font);
    EXPECT_EQ(box.cellWidth, 20);
    // Cells are 20 wide, so 400 holds 20 of them, and the field keeps 19.
    box.SetWidth(400);
    EXPECT_EQ(box.maxChars, 19);
    drive.update = [&] { return box.Update(); };
    for (int i = 0; i < 17; ++i) Type({Text(std::string(1, char('a' + i)))});
    // After 17 letters only two cells remain, so a four-character paste is cut to "XY". The "z"
    // after it is answered with 1 but not stored.
    Type({Text("XYZW")});  // a paste bigger than the room left
    EXPECT_EQ(box.text, u"abcdefghijklmnopqXY");
    EXPECT_EQ(box.cursor.index, 19);
    std::vector<int> codes;
    Type({Text("z")}, &codes);
    EXPECT_EQ(codes, std::vector<int>{1});
    EXPECT_EQ(box.Cells(), 19);

    box.DelAllElement();
    // Nine pastes of two emoji fill 18 cells, and the tenth paste fits only one more. That makes
    // 19 cells in 38 UTF-16 units, with no lone surrogate.
    for (int i = 0; i < 9; ++i) Type({Text("\xF0\x9F\x98\x80\xF0\x9F\x98\x80")});
    EXPECT_EQ(box.Cells(), 18) << "pairs count as one cell each";
    Type({Text("\xF0\x9F\x98\x80\xF0\x9F\x98\x80")});
    EXPECT_EQ(box.Cells(), 19);
    EXPECT_EQ(box.text.size(), 38u) << "never half a pair";
}

TEST_F(TextEntry, MouseFocusesAndPlacesTheCursor) {
    engine::TextField box(testsupport::PlainFiles(), field.c_str(), &font);
    // Cells run 120..140, 140..160 and so on. The field spans y 100..134.
    box.SetPos(100, 100);  // cells from x 120, 20 wide; 34 high
    drive.update = [&] { return box.Update(); };
    Type({Text("a"), Text("b"), Text("c"), Text("d")});
    struct Case {
        engine::Point at;
        bool focused;
        int cursor;
    } cases[] = {
        {{145, 110}, true, 2},   // in cell 1: after it
        {{105, 110}, true, 0},   // near the left edge
        {{205, 110}, true, 4},   // right of the last character
        {{300, 140}, false, 4},  // below the field
        {{165, 120}, true, 3},
    };
    for (const Case& c : cases) {
        drive.Click(c.at.x, c.at.y);
        EXPECT_EQ(box.focused, c.focused) << c.at.x << "," << c.at.y;
        EXPECT_EQ(box.cursor.index, c.cursor) << c.at.x << "," << c.at.y;
    }
    drive.Click(300, 140);
    std::vector<int> codes;
    Type({Text("e")}, &codes);
    // Click at 300, 140 leaves the field unfocused. Typing then answers 0 and changes nothing.
    EXPECT_EQ(codes, std::vector<int>{0}) << "an unfocused field takes no keys";
    EXPECT_EQ(box.text, u"abcd");
}

TEST_F(TextEntry, CellsAndTheBlinkingCursor) {
    engine::TextField box(testsupport::PlainFiles(), field.c_str(), &font);
    box.SetPos(100, 100);
    drive.update = [&] { return box.Update(); };
    drive.render = [&] { box.Render(); };
    // "%" is refused, leaving "ab". The cursor is drawn as a third 10 x 20 quad, and Drawn counts
    // it as the third character.
    Type({Text("a"), Text("%"), Text("b")});
    box.cursor.timer = 0.0f;
    // 12 ms a frame: visible below 0.5 s, hidden until 1 s, then round again.
    std::string seen;
    for (int frame = 1; frame <= 90; ++frame) {
        const size_t at = game.Device().calls.size();
        drive.Frame();
        const std::u16string drawn = Drawn(at);
        ASSERT_EQ(drawn.substr(0, 2), u"ab");
        seen += drawn.size() == 3 ? '|' : '.';
    }
    // 41 frames of 12 ms (492 ms) show the cursor, the next 43 hide it, and the last 6 show it
    // again.
    EXPECT_EQ(seen, std::string(41, '|') + std::string(43, '.') + std::string(6, '|'));
    const size_t at = game.Device().calls.size();
    box.cursor.visible = true;
    box.Render();
    const auto& calls = game.Device().calls;
    // Background, a, b, cursor: cells at 120 and 140, the cursor in the third cell, all
    // centred in the 34-pixel field.
    ASSERT_EQ(calls.size(), at + 4);
    EXPECT_FLOAT_EQ(calls[at + 1].vertices[0].x, 120);
    EXPECT_FLOAT_EQ(calls[at + 2].vertices[0].x, 140);
    EXPECT_FLOAT_EQ(calls[at + 3].vertices[0].x, 160);
    // The first call is the background. A glyph 20 high in the 34-pixel field sits at 100 + (34 -
    // 20) / 2 = 107.
    EXPECT_FLOAT_EQ(calls[at + 1].vertices[0].y, 107);
}

TEST_F(TextEntry, NamesComeOutTrimmedOrNotAtAll) {
    engine::TextField box(testsupport::PlainFiles(), field.c_str(), &font);
    struct Case {
        std::u16string text;
        const char* name;
    } cases[] = {{u"ab  ", "ab"}, {u"   ", nullptr}, {u"", nullptr}, {u"a b", "a b"}, {u"Вера", "Вера"}};
    for (const Case& c : cases) {
        box.text = c.text;
        box.cursor.index = static_cast<int>(c.text.size());
        // GetString hands out an array the caller must release with delete[]. It gives null for an
        // empty or all-space text, and it strips only trailing spaces, so "a b" keeps its inner
        // space.
        std::unique_ptr<char[]> name(box.GetString());
        if (!c.name) {
            EXPECT_EQ(name, nullptr);
        } else {
            ASSERT_NE(name, nullptr);
            EXPECT_STREQ(name.get(), c.name);
        }
        // After the trim, the cursor must still lie within the text.
        EXPECT_LE(box.cursor.index, static_cast<int>(box.text.size()));
    }
    std::u16string s = u"ab  ";
    engine::TextField::TrimEndSpaces(s);
    EXPECT_EQ(s, u"ab");
}

TEST_F(TextEntry, AFontThatFailedToLoadStillGivesACell) {
    engine::BitmapFont missing(testsupport::PlainFiles(), (dir / "missing.fnt").c_str());
    for (engine::BitmapFont* f : {&missing, static_cast<engine::BitmapFont*>(nullptr)}) {
        engine::TextField box(testsupport::PlainFiles(), field.c_str(), f);
        // With a font that failed to load, or none at all, the cell width falls back to 1. The
        // field can then still take a character.
        EXPECT_EQ(box.cellWidth, 1);
        box.SetWidth(400);
        drive.update = [&] { return box.Update(); };
        drive.render = [&] { box.Render(); };
        Type({Text("a")});
        EXPECT_EQ(box.text, u"a");
    }
}

class NewName : public TextEntry {
protected:
    NewName() {
        // The Look keeps only c_str() pointers into the fixture's strings, which the fixture holds
        // for the whole test.
        look.window = window.c_str();
        look.okButton = ok.c_str();
        look.cancelButton = cancel.c_str();
        look.headerFont = look.promptFont = &font;
        // Format-like sequences test that the header is drawn as plain text. Spacing 0 keeps each
        // text's width at 10 per glyph for the centring checks.
        look.header = "%s%n";
        look.prompt = "Имя";
        font.spacing = 0;
    }
    std::string window = testsupport::WriteStrips(dir, "window.png", 640, 400, 1);
    std::string ok = testsupport::WriteStrips(dir, "ok.png", 64, 32, 4);
    std::string cancel = testsupport::WriteStrips(dir, "cancel.png", 64, 32, 4);
    engine::NewNameDialog::Look look;
};

TEST_F(NewName, AnswersOnOkEnterCancelAndEscape) {
    // The window sits at the screen's centre (512, 384): OK at (480, 564), Cancel at (544, 564).
    struct Case {
        const char* name;
        std::vector<Key> keys;
        engine::Point click;  // (0, 0): no click
        int answer;
        const char* result;
    } cases[] = {
        {"Enter with a name",
         {{SDLK_d, "В", true}, Text("е", SDLK_t), Text("р", SDLK_h), Text("а", SDLK_f), {SDLK_RETURN, ""}},
         {0, 0},
         1,
         "Вера"},
        {"Enter on an empty field", {{SDLK_RETURN, ""}}, {0, 0}, -1, nullptr},
        {"Enter on spaces only", {Text(" ", SDLK_SPACE), {SDLK_RETURN, ""}}, {0, 0}, -1, nullptr},
        {"Escape", {Text("x"), {SDLK_ESCAPE, ""}}, {0, 0}, -1, nullptr},
        {"OK clicked", {Text("x")}, {480, 564}, 1, "x"},
        {"Cancel clicked", {Text("x")}, {544, 564}, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NewNameDialog dialog(testsupport::PlainFiles(), look, field.c_str(), &font);
        // The 400-wide field is centred on x 512: 512 - 200 = 312.
        EXPECT_FLOAT_EQ(dialog.textBox->posX, 312);
        int answer = 0;
        drive.update = [&] {
            const int r = dialog.Update();
            // Only the first nonzero answer is kept. Frames after the dialog answered could report
            // something else.
            if (r && !answer) answer = r;
            return r;
        };
        Type(c.keys);
        if (c.click.x) drive.Click(c.click.x, c.click.y);
        EXPECT_EQ(answer, c.answer);
        // The result is owned by the caller only when the answer is 1. Otherwise it must stay
        // null.
        std::unique_ptr<char[]> result(answer == 1 ? dialog.result : nullptr);
        if (c.result) {
            ASSERT_NE(result, nullptr);
            EXPECT_STREQ(result.get(), c.result);
        } else {
            EXPECT_EQ(dialog.result, nullptr);
        }
        // After any answer, OK or not, the dialog clears its field.
        EXPECT_TRUE(dialog.textBox->text.empty()) << "the field is emptied for the next name";
    }
}

TEST_F(NewName, DrawsTitleAndPromptAsPlainTextAboveTheField) {
    engine::NewNameDialog dialog(testsupport::PlainFiles(), look, field.c_str(), &font);
    const size_t at = game.Device().calls.size();
    dialog.Render();
    EXPECT_EQ(Drawn(at).substr(0, 7), u"%s%nИмя") << "title and prompt drawn as they are";
    const auto& calls = game.Device().calls;
    // Title centred on x 512 at y 384 - 132 + 50 (font centred vertically: 10 up).
    EXPECT_FLOAT_EQ(calls[at + 1].vertices[0].x, 512 - 20);
    // 384 - 400 x 0.33 + 50 = 302, and centring the 20-pixel font vertically lifts it by 10, to
    // 292.
    EXPECT_FLOAT_EQ(calls[at + 1].vertices[0].y, std::lround(384 - 400 * 0.33f + 50) - 10);
}

class NameList : public TextEntry {
protected:
    NameList() {
        // The selection bar is 44 high, which sets the row height. The list's size is taken from
        // SetSize, not from its background.
        look.background = list.c_str();
        look.selectionBar = bar.c_str();
        look.slider = slider.c_str();
        look.minus = arrow.c_str();
        look.plus = arrow.c_str();
        look.textColor = 0xFF2E4577u;
    }
    // Rows of the list as drawn: number and name of each.
    std::vector<std::u16string> Rows(engine::ListBox& box) {
        std::vector<std::u16string> rows;
        const size_t at = game.Device().calls.size();
        box.Render();
        const auto& calls = game.Device().calls;
        float y = -1;
        for (size_t i = at; i < calls.size(); ++i) {
            const auto& v = calls[i].vertices;
            if (std::abs((v[1].x - v[0].x) - 10) > 0.01f || std::abs((v[1].y - v[0].y) - 20) > 0.01f) continue;
            // A new row starts whenever a glyph's top changes, so all glyphs of a row must be
            // drawn in sequence.
            if (v[0].y != y) rows.emplace_back(), y = v[0].y;
            rows.back().push_back(static_cast<char16_t>(testsupport::GlyphCode(v[0].u)));
        }
        return rows;
    }
    std::string list = testsupport::WriteStrips(dir, "list.png", 400, 400, 1);
    std::string bar = testsupport::WriteStrips(dir, "bar.png", 420, 44, 1);
    std::string slider = testsupport::WriteStrips(dir, "slider.png", 32, 32, 4);
    std::string arrow = testsupport::WriteStrips(dir, "arrow.png", 32, 32, 4);
    engine::ListBox::Look look;
};

TEST_F(NameList, NewestFirstNumberedWithAScrollBar) {
    engine::ListBox box(testsupport::PlainFiles(), look);
    box.SetPos(100, 100);
    box.SetSize(400, 132);  // three rows of 44
    // Names are shown newest first and numbered from 1, so "%n", added last, is row 1.
    for (const char* name : {"a", "b", "c", "d", "%n"}) box.AddElement(&font, name);
    drive.update = [&] { return box.Update(); };
    drive.Frame();
    EXPECT_EQ(box.visibleRows, 3);
    // 132 / 44 = 3 visible rows, and 5 - 3 = 2 is the largest scroll.
    EXPECT_FLOAT_EQ(box.scrollBar->maxValue, 2);
    EXPECT_EQ(Rows(box), (std::vector<std::u16string>{u"1%n", u"2d", u"3c"}));

    const engine::PointF plus = box.scrollBar->plusButton->pos;
    // Three plus clicks, but the scroll stops at its maximum of 2.
    drive.Click(int(plus.x), int(plus.y));
    drive.Click(int(plus.x), int(plus.y));
    drive.Click(int(plus.x), int(plus.y));
    drive.Frame();
    EXPECT_EQ(box.scroll, 2);
    EXPECT_EQ(Rows(box), (std::vector<std::u16string>{u"3c", u"4b", u"5a"}));

    // Rows are hit from the list's top, one selection bar high each.
    drive.Click(150, 100 + 44 + 20);
    EXPECT_STREQ(box.GetSelectedString(), "b");
    // The search matches "%n" literally.
    EXPECT_TRUE(box.SearchMatches("%n"));
    EXPECT_FALSE(box.SearchMatches("e"));
}

TEST_F(NameList, KeepsItsOwnCopiesAndRemovesTheSelection) {
    engine::ListBox box(testsupport::PlainFiles(), look);
    box.SetSize(400, 132);
    {
        std::string buffer = "Вера";
        box.AddElement(&font, buffer.data());
        buffer = "Олег";
        // The buffer is overwritten and then destroyed, yet both names survive, so AddElement must
        // store copies.
        box.AddElement(&font, buffer.data());
    }
    // The last name added is the one selected.
    EXPECT_STREQ(box.GetSelectedString(), "Олег");
    // DelElement answers 0 when it removes something, and the selection moves to the remaining
    // name.
    EXPECT_EQ(box.DelElement(), 0);
    EXPECT_STREQ(box.GetSelectedString(), "Вера");
    EXPECT_EQ(box.DelElement(), 0);
    EXPECT_EQ(box.GetSelectedString(), nullptr) << "removing the only element leaves no selection";
    EXPECT_TRUE(box.elements.empty());
    // On an empty list DelElement answers 1.
    EXPECT_EQ(box.DelElement(), 1);
    drive.update = [&] { return box.Update(); };
    drive.Frame();
    EXPECT_TRUE(Rows(box).empty());
}

}  // namespace
