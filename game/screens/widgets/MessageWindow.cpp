#include "game/screens/widgets/MessageWindow.h"

#include "game/data/Config.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/SharedAssets.h"
#include "engine/core/Utf.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/FourStateButton.h"

#include <algorithm>

namespace jigsaw {

namespace {

// The window's wooden frame, and the room kept inside it on either side of the text.
constexpr int kFrame = 30;
constexpr int kSideRoom = 24;
// The title's band under the top of the frame, and the room OK takes above the bottom edge.
constexpr int kTitleBand = 56;
constexpr int kLineGap = 4;

int WidthOf(const engine::BitmapFont& font, std::u16string_view text) {
    return font.TextWidth(std::u16string(text).c_str());
}

// The longest start of `word` that fits `width`, at least one character (a pair of surrogates
// stays whole), so a path with no space breaks wherever it must.
std::size_t FittingStart(const engine::BitmapFont& font, std::u16string_view word, int width) {
    long long w = 0;
    std::size_t n = 0;
    while (n < word.size()) {
        const std::size_t step = word[n] >= 0xD800 && word[n] <= 0xDBFF && n + 1 < word.size() ? 2 : 1;
        w += font.GlyphWidth(word[n]) + font.spacing;
        if (w > width && n > 0) break;
        n += step;
    }
    return n;
}

// One paragraph broken at its spaces into lines of at most `width`; a word wider than a line is
// broken inside.
void WrapParagraph(const engine::BitmapFont& font, std::u16string_view text, int width,
                   std::vector<std::u16string>& out) {
    std::u16string line;
    std::size_t at = 0;
    bool any = false;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(u' ', at), text.size());
        std::u16string_view word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        any = true;
        const std::u16string joined = line.empty() ? std::u16string(word) : line + u' ' + std::u16string(word);
        if (WidthOf(font, joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) out.push_back(std::move(line));
        line.clear();
        while (WidthOf(font, word) > width) {
            const std::size_t n = FittingStart(font, word, width);
            out.emplace_back(word.substr(0, n));
            word.remove_prefix(n);
        }
        line = std::u16string(word);
    }
    if (!line.empty() || !any) out.push_back(std::move(line));
}

std::vector<std::u16string> Wrap(const engine::BitmapFont& font, std::u16string_view text, int width) {
    std::vector<std::u16string> out;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        WrapParagraph(font, text.substr(start, end - start), width, out);
        if (end == text.size()) break;
        start = end + 1;
    }
    return out;
}

// At most `maxLines`; the last one kept ends in an ellipsis when lines were left out.
void KeepLines(const engine::BitmapFont& font, std::vector<std::u16string>& lines, std::size_t maxLines, int width) {
    if (lines.size() <= maxLines || maxLines == 0) {
        if (maxLines == 0) lines.clear();
        return;
    }
    lines.resize(maxLines);
    std::u16string& last = lines.back();
    while (!last.empty() && WidthOf(font, last + u'…') > width) last.pop_back();
    last += u'…';
}

int LineHeight(const engine::BitmapFont* font) { return font ? font->size + kLineGap : 0; }

}  // namespace

MessageWindow::MessageWindow(const SharedAssets& shared, std::string text_)
    : ModalWindow(shared, Resources().smallWindow, Buttons::Ok, Veil::Screen),
      fonts(shared.fonts),
      text(std::move(text_)) {
    engine::BitmapFont* font = fonts.text.get();
    okButton->SetAnchor(engine::Anchor::Centre);
    Place();
    if (!font) return;
    // Between the title's band and the top of OK, which straddles the bottom edge.
    const int height = PictureHeight() - 2 * kFrame - kTitleBand - 3 * okButton->GetHeight() / 4;
    std::vector<std::u16string> wrapped = Wrap(*font, engine::Utf8ToUtf16(text), TextWidth());
    KeepLines(*font, wrapped, static_cast<std::size_t>(std::max(0, height / LineHeight(font))), TextWidth());
    for (const std::u16string& line : wrapped) lines.push_back(engine::Utf16ToUtf8(line));
}

int MessageWindow::TextWidth() const { return std::max(1, PictureWidth() - 2 * (kFrame + kSideRoom)); }

void MessageWindow::Place() {
    Centre();
    PlaceButtons(static_cast<int>(pos.x), EdgeButtonsY());
}

int MessageWindow::Update() {
    Place();
    engine::DialogResult answer = Answer();
    // A message has nothing to cancel: Esc closes it as OK does.
    if (answer == engine::kDialogOpen && KeyPressed(engine::key::ESCAPE)) answer = engine::kDialogOk;
    if (answer != engine::kDialogOpen) PlaySound(assets.sounds.buttonPress.get());
    return answer;
}

int MessageWindow::Render() {
    RenderWindow();
    const int x = static_cast<int>(pos.x), top = static_cast<int>(pos.y) - PictureHeight() / 2;
    DrawCentred(fonts.heading.get(), x, top + kFrame + kTitleBand / 2, EffectiveProductName());
    engine::BitmapFont* font = fonts.text.get();
    if (font && !lines.empty()) {
        // The lines as a block centred in the room between the title and OK.
        const int roomTop = top + kFrame + kTitleBand;
        const int roomBottom = top + PictureHeight() - kFrame - 3 * okButton->GetHeight() / 4;
        const int blockHeight = static_cast<int>(lines.size()) * LineHeight(font);
        int y = (roomTop + roomBottom - blockHeight) / 2 + LineHeight(font) / 2;
        for (const std::string& line : lines) {
            DrawCentred(font, x, y, line.c_str());
            y += LineHeight(font);
        }
    }
    RenderButtons();
    return 1;
}

}  // namespace jigsaw
