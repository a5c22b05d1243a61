/*
 * Writes throwaway test inputs: a striped PNG, a bitmap font description over a plain white page,
 * and a WAV image built byte by byte.
 */
#include "support/Fixtures.h"

#include "engine/platform/ImageCodec.h"

#include <cmath>
#include <vector>

namespace testsupport {

std::string WriteStrips(const TempDir& dir, const std::string& name, int stripW, int h, int strips) {
    static const std::uint32_t colours[] = {0xFF3060C0u, 0xFF40A040u, 0xFFC04030u, 0xFF808080u};
    const int w = stripW * strips;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * w + x] = colours[(x / stripW) % 4];
    const std::string path = dir / name;
    engine::SavePng(path.c_str(), px.data(), w, h);
    return path;
}

std::string WriteTestFont(const TempDir& dir, int size, int glyphW) {
    std::vector<std::uint32_t> page(64 * 64, 0xFFFFFFFFu);
    const std::string pagePath = dir / "font_page.png";
    engine::SavePng(pagePath.c_str(), page.data(), 64, 64);
    std::string chars;
    int count = 0;
    auto add = [&](int id) {
        // The glyph's x equals its code, which is what lets GlyphCode recover the character from
        // the left texture coordinate.
        chars += "<char id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(id) + "\" y=\"0\" width=\"" +
                 std::to_string(glyphW) + "\" height=\"" + std::to_string(size) + "\" xoffset=\"0\" yoffset=\"0\"/>";
        ++count;
    };
    // 95 printable ASCII codes plus the 64 codes from 0x410 to 0x44F give 159 glyphs, the value
    // written as the count.
    for (int c = 0x20; c < 0x7F; ++c) add(c);
    for (int c = 0x410; c < 0x450; ++c) add(c);
    const std::string path = dir / "test.fnt";
    WriteFile(path, "<?xml version=\"1.0\"?>\n<font><info face=\"t\" size=\"" + std::to_string(size) +
                        "\"/><pages><page id=\"0\" file=\"" + pagePath + "\"/></pages><chars count=\"" +
                        std::to_string(count) + "\">" + chars + "</chars></font>");
    return path;
}

std::string ToneWav(double seconds, double amplitude) {
    // The frame count is seconds × 22050, truncated; 0.1 s gives 2205 frames.
    const std::uint32_t rate = 22050, frames = static_cast<std::uint32_t>(seconds * rate);
    // Each frame is two 16-bit samples, so 4 bytes.
    const std::uint32_t dataBytes = frames * 4;
    std::string w;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(char(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        w.push_back(char(v));
        w.push_back(char(v >> 8));
    };
    w += "RIFF";
    // The RIFF size is the 36 header bytes that follow it plus the sample data.
    u32(36 + dataBytes);
    w += "WAVEfmt ";
    u32(16);
    // Format 1 is PCM, with 2 channels. The byte rate is the rate × 4, the block align is 4 and
    // each sample is 16 bits.
    u16(1);
    u16(2);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    w += "data";
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // A 440 Hz sine scaled to the amplitude, written identically to both channels.
        auto s = static_cast<std::int16_t>(amplitude * 32767 * std::sin(2 * M_PI * 440.0 * i / rate));
        u16(std::uint16_t(s));
        u16(std::uint16_t(s));
    }
    return w;
}

}  // namespace testsupport
