// A font description (XML) whose glyph page comes from the fonts pack.
#include "FuzzSupport.h"

#include "engine/core/PackReader.h"
#include "engine/gui/BitmapFont.h"

namespace {

const std::string& Work() {
    static const std::string work = [] {
        const std::string dir = fuzzsupport::FreshFolder("font");
        if (!fuzzsupport::WritePack(dir + "/fonts", {{"page.png", fuzzsupport::SmallPng(64, 64)}}, "qelm7"))
            fuzzsupport::Violated("cannot write the fonts pack");
        return dir;
    }();
    return work;
}

}  // namespace

FUZZ_TARGET(font) {
    fuzzsupport::Game();
    const std::string& work = Work();
    if (!fuzzsupport::WriteBytes(work + "/font.fnt", data, size)) return 0;
    fuzzsupport::InFolder(work, [] {
        engine::PackReader pack("fonts", "qelm7");
        engine::BitmapFont font(pack, "font.fnt");
        // Everything a screen does with a font: measure, wrap and draw.
        const char* text = "Score:\t7\nИгрок 42 \xe2\x82\xac";
        font.TextWidth(text);
        font.TextHeight(text);
        font.SetSize(static_cast<float>(font.defaultSize) * 1.5f);
        font.DrawFormatted(10, 10, "Score:\t%i\n%s", 7, text);
        font.Draw(10, 40, u"Пазлы 1");
        font.SetDefaultHeight();
    });
    return 0;
}
