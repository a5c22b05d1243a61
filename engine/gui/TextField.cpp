/*
 * Edits one line of UTF-16 text shown in equal-width cells over a background sprite. cursor.index
 * counts code units, while cells count characters, with a surrogate pair in one cell; Cells,
 * UnitOfCell and CellOfUnit convert between the two. Update blinks the cursor and sets focus on a
 * press. When focused, it moves the cursor and deletes or inserts typed text, returning a code.
 * Render draws one glyph per cell and the cursor.
 */
#include "engine/gui/TextField.h"

#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"
#include "engine/core/Utf.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

int Round(float v) { return static_cast<int>(std::lround(v)); }
bool High(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool Low(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Units of the character starting at i (2 for a surrogate pair).
int CharUnits(const std::u16string& s, std::size_t i) {
    return (i + 1 < s.size() && High(s[i]) && Low(s[i + 1])) ? 2 : 1;
}

}  // namespace

TextField::TextField(PackReader& pack, const char* picture, engine::BitmapFont* f)
    : input(engine::CurrentApplication()->GetInput()), font(f) {
    const engine::Point middle = engine::CurrentApplication()->middle;
    posX = static_cast<float>(middle.x);
    posY = static_cast<float>(middle.y);
    // A font that failed to load has size 0: one pixel per cell rather than a division by zero.
    cellWidth = font ? static_cast<int>(static_cast<float>(font->size) * font->GetSize()) : 0;
    cellWidth = std::max(1, cellWidth);
    // The field is 1.7 cells tall and maxChars leaves one cell spare; e.g. cellWidth 20 and width
    // 300 give a height of 34 and 14 characters.
    height = static_cast<float>(cellWidth) * 1.7f;
    maxChars = std::max(0, static_cast<int>(width / static_cast<float>(cellWidth) - 1.0f));
    background = picture ? new Sprite(pack, picture) : new Sprite(nullptr);
    // A top-left hot spot makes posX, posY the field's corner, which Update's hit tests assume.
    background->SetHotSpot(0, 0);
    background->SetSizePix(static_cast<int>(width), static_cast<int>(height));
    background->SetPosF(posX, posY);
}

TextField::TextField(engine::BitmapFont* f) : TextField(PackReader().Self(), nullptr, f) {}

TextField::~TextField() { delete background; }

void TextField::SetPos(float x, float y) {
    posX = x;
    posY = y;
    background->SetPosF(x, y);
}

void TextField::SetWidth(int w) {
    width = static_cast<float>(w);
    background->SetSizePix(w, static_cast<int>(height));
    // E.g. width 290 and cellWidth 20 give 13.5, which rounds to 14.
    maxChars = std::max(0, Round(width / static_cast<float>(cellWidth) - 1.0f));
}

bool TextField::Refused(char16_t u) {
    static const char16_t list[] = u".%'*^&,=+\"|!@$#\u2116<>:;/?\\`~[]{} ";
    // Control characters have no place in a name or a folder name either.
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) return true;
    // Also rejects the listed punctuation and the space; Update applies this to every typed unit
    // when anyText is off.
    return std::char_traits<char16_t>::find(list, std::char_traits<char16_t>::length(list), u) != nullptr;
}

int TextField::Cells() const {
    int n = 0;
    // E.g. 'a', a surrogate pair, then 'b' is 4 units but 3 cells; UnitOfCell(2) is 3 and
    // CellOfUnit(3) is 2.
    for (std::size_t i = 0; i < text.size(); i += CharUnits(text, i)) ++n;
    return n;
}

int TextField::UnitOfCell(int cell) const {
    std::size_t i = 0;
    for (int c = 0; c < cell && i < text.size(); ++c) i += CharUnits(text, i);
    return static_cast<int>(i);
}

int TextField::CellOfUnit(int unit) const {
    int c = 0;
    for (std::size_t i = 0; i < text.size() && static_cast<int>(i) < unit; i += CharUnits(text, i)) ++c;
    return c;
}

int TextField::Insert(const std::u16string& s, int at) {
    at = std::clamp(at, 0, static_cast<int>(text.size()));
    // Room is counted in characters; e.g. maxChars 14 with 12 cells takes only "xy" of "xyz" and
    // returns 2, a count of units for the cursor.
    int room = maxChars - Cells();
    std::u16string taken;
    for (std::size_t i = 0; i < s.size() && room > 0;) {
        const int n = CharUnits(s, i);
        // A half of a pair (a text cut in the middle of one) is no character.
        if (n == 2 || (!High(s[i]) && !Low(s[i]))) {
            taken.append(s, i, n);
            --room;
        }
        i += n;
    }
    text.insert(static_cast<std::size_t>(at), taken);
    return static_cast<int>(taken.size());
}

int TextField::AddElement(std::u16string s, int at) {
    // This returns 1 only when the field is already full; a partial insert still returns 0.
    if (Cells() >= maxChars) return 1;
    Insert(s, at);
    return 0;
}

int TextField::DelElement(bool back) {
    const std::size_t at = static_cast<std::size_t>(cursor.index);
    if (back) {
        if (at == 0 || at > text.size()) return 1;
        // Backspace removes both halves of a pair and moves the cursor back by as many units; a
        // forward delete leaves the cursor where it is.
        const int n = (at >= 2 && Low(text[at - 1]) && High(text[at - 2])) ? 2 : 1;
        text.erase(at - n, n);
        cursor.index -= n;
        return 0;
    }
    if (at >= text.size()) return 1;
    text.erase(at, CharUnits(text, at));
    return 0;
}

void TextField::DelAllElement() {
    text.clear();
    cursor.index = 0;
}

void TextField::TrimEndSpaces(std::u16string& s) {
    while (!s.empty() && s.back() == u' ') s.pop_back();
}

char* TextField::GetString() {
    // The stored text itself is trimmed, so the cursor is clamped to its new length.
    TrimEndSpaces(text);
    cursor.index = std::min(cursor.index, static_cast<int>(text.size()));
    if (text.empty()) return nullptr;
    const std::string utf8 = engine::Utf16ToUtf8(text);
    // The caller owns this buffer and frees it with delete[]; an empty text returns null without
    // allocating.
    char* out = new char[utf8.size() + 1];
    std::memcpy(out, utf8.c_str(), utf8.size() + 1);
    return out;
}

int TextField::Update() {
    cursor.timer += engine::CurrentApplication()->GetDt();
    // The cursor shows during the first half of each one-second cycle.
    if (cursor.timer < 0.5f) {
        cursor.visible = true;
    } else {
        cursor.visible = false;
        if (cursor.timer >= 1.0f) cursor.timer = 0.0f;
    }

    // Only a press decides the focus: a drag that began elsewhere (a slider's knob pulled past its
    // end) must not take it on its way over the field.
    if (input->LeftButton() == 1) {
        const int x = static_cast<int>(posX), y = static_cast<int>(posY);
        if (input->IsMouseInFrame(x, y, static_cast<int>(width), static_cast<int>(height))) {
            focused = true;
            const int cells = Cells();
            const float mx = static_cast<float>(input->GetMouseX());
            // Each cell frame that holds the mouse moves the cursor after that cell; otherwise the
            // cursor keeps its cell.
            int at = cursor.index >= 0 ? CellOfUnit(cursor.index) : 0;
            for (int i = 0; i < cells; ++i) {
                const int cx = static_cast<int>(posX + static_cast<float>(margin + cellWidth * i));
                if (input->IsMouseInFrame(cx, y, cellWidth, static_cast<int>(height))) at = i + 1;
            }
            // Within the margin plus half a cell of the left edge, the cursor goes to the start;
            // e.g. with margin 4 and cellWidth 20, that is under 14 pixels in.
            if (mx - posX < static_cast<float>(margin) + static_cast<float>(cellWidth) / 2.0f) at = 0;
            if (mx > posX + static_cast<float>(margin + cells * cellWidth)) at = cells;
            cursor.index = UnitOfCell(at);
        } else {
            focused = false;
        }
    }
    if (!focused) return 0;

    const int length = static_cast<int>(text.size());
    // The arrow keys step by whole characters, so the cursor never lands inside a pair.
    if (input->Key(engine::key::RIGHT) == 1 && cursor.index < length)
        cursor.index += CharUnits(text, static_cast<std::size_t>(cursor.index));
    if (input->Key(engine::key::LEFT) == 1 && cursor.index > 0)
        cursor.index -= (cursor.index >= 2 && Low(text[cursor.index - 1]) && High(text[cursor.index - 2])) ? 2 : 1;

    if (input->Key(engine::key::BACK) == 1) {
        DelElement(true);
        typed.clear();
        // Backspace returns 2 and Delete returns 3, whether or not anything was removed.
        return 2;
    }
    if (input->Key(engine::key::DELETE_) == 1) {
        DelElement(false);
        typed.clear();
        return 3;
    }
    if (!input->Event()) return 0;
    if (Cells() >= maxChars) return 1;

    typed = input->typedText;
    // Every unit is checked: a composed or pasted "../x" must not slip in as one piece.
    const auto control = [](char16_t u) { return u < 0x20 || (u >= 0x7F && u <= 0x9F); };
    // One rejected unit drops all of the typed text; with anyText on, only control characters are
    // rejected.
    if (typed.empty() ||
        (anyText ? std::any_of(typed.begin(), typed.end(), control) : std::any_of(typed.begin(), typed.end(), Refused)))
        return 1;

    engine::Diag("maxEl= " + std::to_string(maxChars));
    cursor.index += Insert(typed, cursor.index);
    return 1;
}

int TextField::Render() {
    background->Render();
    if (!font) return 0;
    // The glyphs sit on a band one cell high, centred in the field's height.
    const int y = Round(posY + (height - static_cast<float>(cellWidth)) / 2.0f);
    auto cellX = [&](int cell) { return Round(posX + static_cast<float>(margin + cellWidth * cell)); };
    int cell = 0;
    for (std::size_t i = 0; i < text.size(); ++cell) {
        const int n = CharUnits(text, i);
        // A pair is joined into its code point; e.g. D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600.
        const int code = n == 2 ? 0x10000 + ((text[i] - 0xD800) << 10) + (text[i + 1] - 0xDC00) : text[i];
        font->DrawGlyph(code, cellX(cell), y);
        i += n;
    }
    if (focused && cursor.visible) font->DrawGlyph('|', cellX(CellOfUnit(cursor.index)), y);
    return 0;
}

}  // namespace engine
