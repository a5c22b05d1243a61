// A font description (XML) whose glyph page comes from the selected fonts pack.
#include "FuzzSupport.h"

#include "engine/core/PackSelection.h"
#include "engine/gui/BitmapFont.h"

namespace {

const std::string& Work() {
    static const std::string work = [] {
        const std::string dir = zelfuzz::FreshFolder("font");
        if (!zelfuzz::WritePack(dir + "/fonts", {{"page.png", zelfuzz::SmallPng(64, 64)}}, "qelm7"))
            zelfuzz::Violated("cannot write the fonts pack");
        return dir;
    }();
    return work;
}

} // namespace

FUZZ_TARGET(font) {
    zelfuzz::Game();
    const std::string& work = Work();
    if (!zelfuzz::WriteBytes(work + "/font.fnt", data, size)) return 0;
    zelfuzz::InFolder(work, [] {
        const engine::PackSelection pack("fonts", "qelm7");
        engine::BitmapFont font("font.fnt");
        // Everything a screen does with a font: measure, wrap and draw.
        const char* text = "Score:\t7\nИгрок 42 \xe2\x82\xac";
        font.TextWidth(text);
        font.TextHeight(text);
        font.SetSize(static_cast<float>(font.defaultSize) * 1.5f);
        font.Render(10, 10, "Score:\t%i\n%s", 7, text);
        font.Draw(10, 40, u"Пазлы 1");
        font.SetDefaultHeight();
    });
    return 0;
}
