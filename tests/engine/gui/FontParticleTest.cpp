/*
 * Loads the bitmap font and drives the particle emitters under a headless game whose recording
 * device keeps every draw call. FontFixture writes a white 64 x 32 page and an XML font
 * description into a temporary directory, and the font tests load that file to measure text or
 * draw it. Drawn, DrawnX and DrawnY read back the left or top edge of each call recorded since a
 * given index. The particle tests run emitters through Step, EmitAt, Burst, SetEmission and
 * UsePreset, then inspect the system's particle list, count and preset values. Each test creates
 * its HeadlessGame before it loads a font or builds an emitter.
 */
#include "engine/gui/BitmapFont.h"
#include "engine/gui/DiscEmitter.h"
#include "engine/gui/ParticleEmitter.h"
#include "engine/platform/ImageCodec.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A font of three glyphs (A, B, C) and a digit pair, on a 64 x 32 page.
struct FontFixture {
    // Both the page picture and the font description are written here, and the .fnt names the page
    // by its full path inside this directory.
    testsupport::TempDir dir;
    std::string file;
    // `size` becomes the info size attribute, while lineHeight stays 20. With withGlyphs false,
    // the chars element is written empty but still declares count 6; the unreadable-font test
    // relies on this.
    explicit FontFixture(int size = 20, bool withGlyphs = true) {
        // Every pixel is 0xFFFFFFFF, so the page carries no glyph shapes; only the rectangles in
        // the char entries matter.
        std::vector<std::uint32_t> page(64 * 32, 0xFFFFFFFFu);
        engine::SavePng((dir / "page.png").c_str(), page.data(), 64, 32);
        std::string chars;
        if (withGlyphs) {
            // Codes 65 to 67 are A, B and C, and 52 and 50 are '4' and '2' for the "%d" draw. Code
            // 1041 is the UTF-16 unit of Б. C alone has offsets (1, 3) and a smaller box.
            chars = R"(<char id="65" x="0" y="0" width="10" height="20" xoffset="0" yoffset="0"/>
<char id="66" x="10" y="0" width="12" height="20" xoffset="0" yoffset="0"/>
<char id="67" x="22" y="0" width="8" height="16" xoffset="1" yoffset="3"/>
<char id="52" x="30" y="0" width="9" height="20" xoffset="0" yoffset="0"/>
<char id="50" x="40" y="0" width="11" height="20" xoffset="0" yoffset="0"/>
<char id="1041" x="51" y="0" width="13" height="20" xoffset="0" yoffset="0"/>)";
        }
        file = dir / "test.fnt";
        testsupport::WriteFile(file, "<?xml version=\"1.0\"?>\n<font><info face=\"t\" size=\"" + std::to_string(size) +
                                         "\"/><common lineHeight=\"20\"/><pages><page id=\"0\" file=\"" +
                                         (dir / "page.png") + "\"/></pages><chars count=\"6\">" + chars +
                                         "</chars></font>");
    }
};

// The left (or top) edge of every draw since `from`.
std::vector<float> Drawn(const engine::RecordingDevice& d, size_t from, float engine::DeviceVertex::*axis) {
    std::vector<float> edges;
    for (size_t i = from; i < d.calls.size(); ++i) {
        // The scan is seeded from vertex 0, so every recorded call needs at least one vertex.
        float e = d.calls[i].vertices[0].*axis;
        // Taking the minimum over all vertices gives the edge whatever order the device stored the
        // corners in. The pointer-to-member picks x or y, so one loop serves both axes.
        for (const auto& v : d.calls[i].vertices) e = std::min(e, v.*axis);
        edges.push_back(e);
    }
    return edges;
}
std::vector<float> DrawnX(const engine::RecordingDevice& d, size_t from) {
    return Drawn(d, from, &engine::DeviceVertex::x);
}
std::vector<float> DrawnY(const engine::RecordingDevice& d, size_t from) {
    return Drawn(d, from, &engine::DeviceVertex::y);
}

TEST(Font, MeasuresWithSpacing) {
    testsupport::HeadlessGame game;
    // Size 22 gives a default spacing of 22 / 4 = 5.5, which the expectation below takes as 5.
    FontFixture fx(22);
    engine::BitmapFont font(testsupport::PlainFiles(), fx.file.c_str());
    EXPECT_EQ(font.glyphCount, 6);
    EXPECT_EQ(font.spacing, 5) << "a quarter of the size until the game sets it";
    // A negative spacing makes it visible that spacing is added once per character. For "AZ", (10
    // - 6) + (0 - 6) = -2.
    font.spacing = -6;
    EXPECT_EQ(font.TextWidth(""), 0);
    EXPECT_EQ(font.TextWidth("A"), 10 - 6);
    EXPECT_EQ(font.TextWidth("AB\nCCCC"), 10 + 12 - 12) << "first line only";
    EXPECT_EQ(font.TextWidth("AZ"), 10 + 0 - 12) << "unknown codes count 0 plus spacing";
    EXPECT_EQ(font.TextWidth("Б"), 13 - 6) << "UTF-8 reaches the glyph of its UTF-16 unit";
    // Three lines of a size-22 font give 66 = 3 x 22. The height follows the size, not lineHeight
    // 20.
    EXPECT_EQ(font.TextHeight("A\nB\nC"), 66);
    EXPECT_EQ(font.GlyphWidth('B'), 12);
    EXPECT_EQ(font.GlyphWidth('Z'), 0);
}

TEST(Font, DrawsLinesAlignmentsAndOffsets) {
    testsupport::HeadlessGame game;
    auto& dev = game.Device();
    FontFixture fx(20);
    engine::BitmapFont font(testsupport::PlainFiles(), fx.file.c_str());
    font.spacing = 0;

    size_t at = dev.calls.size();
    // '4' is 9 wide, so with spacing 0 the '2' starts at 100 + 9 = 109.
    font.DrawFormatted(100, 50, "%d", 42);
    EXPECT_EQ(DrawnX(dev, at), (std::vector<float>{100, 109}));
    EXPECT_EQ(DrawnY(dev, at), (std::vector<float>{50, 50}));

    at = dev.calls.size();
    font.Draw(100, 50, "AB\nC");
    EXPECT_EQ(DrawnX(dev, at), (std::vector<float>{100, 110, 100}));
    // C's line starts at 50 + 20 = 70, plus its yoffset of 3. Its xoffset of 1 does not show in
    // the expected left edge of 100.
    EXPECT_EQ(DrawnY(dev, at), (std::vector<float>{50, 50, 73})) << "next line at +size, glyph yoffset 3";

    at = dev.calls.size();
    font.align = engine::Anchor::Centre;
    font.Draw(100, 50, "AB\nCCCCCCCC");
    // The first line is A + B = 22 wide, so centring gives 100 - 11. The second line, though
    // longer, does not affect it. The top moves up by half of a 20-pixel line, to 40.
    EXPECT_EQ(DrawnX(dev, at)[0], 100 - 11) << "centred on the first line's length only";
    EXPECT_EQ(DrawnY(dev, at)[0], 40);
    EXPECT_EQ(font.align, engine::Anchor::TopLeft) << "alignment holds for one draw";

    at = dev.calls.size();
    font.align = engine::Anchor::TopRight;
    font.Draw(100, 50, "AB");
    EXPECT_EQ(DrawnX(dev, at)[0], 100 - 22);
    font.align = engine::Anchor::RightCentre;
    at = dev.calls.size();
    font.Draw(100, 50, "AB");
    EXPECT_EQ(DrawnY(dev, at)[0], 40);
}

TEST(Font, LongTextsAreCutNotOverflowed) {
    testsupport::HeadlessGame game;
    FontFixture fx(20);
    engine::BitmapFont font(testsupport::PlainFiles(), fx.file.c_str());
    const std::string longText(5000, 'A');
    font.DrawFormatted(0, 0, "%s", longText.c_str());
    // 5000 characters go through formatting, and the stored text stops at exactly kNarrowMax
    // characters before its terminator. The wide call below does the same against kWideMax.
    EXPECT_EQ(std::string(font.narrowText).size(), size_t(engine::BitmapFont::kNarrowMax));
    font.DrawFormatted(0, 0, u"%s", longText.c_str());
    EXPECT_EQ(std::u16string(font.wideText).size(), size_t(engine::BitmapFont::kWideMax));
}

TEST(Font, AnUnreadableFontDrawsNothingAndMeasuresZero) {
    testsupport::HeadlessGame game;
    auto& dev = game.Device();
    testsupport::DiagCapture diag;
    engine::BitmapFont missing(testsupport::PlainFiles(), "/nonexistent/font.fnt");
    EXPECT_TRUE(diag.Contains("Font not loaded"));
    const size_t at = dev.calls.size();
    missing.Draw(10, 10, "ABC");
    // No call is recorded at all for a font that failed to load.
    EXPECT_EQ(dev.calls.size(), at);
    EXPECT_EQ(missing.DrawGlyph('A', 0, 0), 0);
    EXPECT_EQ(missing.TextWidth("ABC"), 0);

    FontFixture empty(20, false);
    engine::BitmapFont none(testsupport::PlainFiles(), empty.file.c_str());
    EXPECT_EQ(none.DrawGlyph('A', 0, 0), 0) << "no head glyph to take a width from";
    // The diagnostic is matched by a fragment of its text.
    EXPECT_TRUE(diag.Contains("not concide"));
}

class Particles : public ::testing::Test {
protected:
    // Each particle test gets its own headless game, created before the test body builds any
    // emitter.
    testsupport::HeadlessGame game;
};

TEST_F(Particles, ColourPassesTheMiddleAtHalfLifeAndEndsAtTheEnd) {
    engine::ParticleEmitter p(testsupport::PlainFiles(), "", 10);
    p.system.startColor = 0xFF000000u;
    p.system.middleColor = 0xFF808080u;
    p.system.endColor = 0x00FFFFFFu;
    p.prototype.lifetime = 1.0f;
    p.prototype.vx = p.prototype.vy = p.prototype.ax = p.prototype.ay = 0;
    p.EmitAt(1, 0, 0);
    // The emitted particle's own lifetime is set to 1, so two 0.5 s steps land exactly on half and
    // full life.
    p.system.particles->lifetime = 1.0f;
    p.Step(0.5f);
    EXPECT_EQ(p.system.particles->color, 0xFF808080u);
    p.Step(0.5f);
    EXPECT_EQ(p.system.particles->color, 0x00FFFFFFu);
    EXPECT_TRUE(p.system.particles->alive);
    p.Step(0.1f);
    // At an age of 1.1 s the particle is still alive. Only the step to 1.2 s marks it, and the one
    // after removes it from the count.
    EXPECT_TRUE(p.system.particles->alive);
    p.Step(0.1f);  // found beyond its life: marked, and removed by the next update
    EXPECT_FALSE(p.system.particles->alive);
    p.Step(0.1f);
    EXPECT_EQ(p.system.count, 0);
}

TEST_F(Particles, ContinuousEmissionMakesAtMostOnePerUpdate) {
    engine::ParticleEmitter p(testsupport::PlainFiles(), "", 1000);
    p.UsePreset(engine::ParticlePreset::Rising);  // rate 100
    EXPECT_FLOAT_EQ(p.system.emissionRate, 100.0f);
    EXPECT_FLOAT_EQ(p.system.scale, 0.5f);
    p.Burst();
    // 90 steps of 1/90 s make one second. At 100 a second that would be 100 particles, but at most
    // one per update gives 90. Rising's lifetime of 4 s keeps them all alive.
    for (int i = 0; i < 90; ++i) p.Step(1.0f / 90.0f);
    EXPECT_EQ(p.system.count, 90);
    p.SetEmission(0);
    for (int i = 0; i < 10; ++i) p.Step(1.0f / 90.0f);
    EXPECT_EQ(p.system.count, 90);
    p.EmitAt(5, 10, 10);
    EXPECT_EQ(p.system.count, 95) << "bursts do not care for the emission rate";

    // The limit of 3 passed here caps continuous emission: 60 steps of 0.1 s never push the count
    // past it.
    engine::ParticleEmitter capped(testsupport::PlainFiles(), "", 3);
    capped.UsePreset(engine::ParticlePreset::Trail);
    capped.Burst();
    for (int i = 0; i < 60; ++i) capped.Step(0.1f);
    EXPECT_LE(capped.system.count, 3);
}

TEST_F(Particles, BurstsIgnoreTheLimitAndTheCircleCanBeAPoint) {
    // The constructor's limit is 0, yet EmitAt below still adds all 30.
    engine::ParticleEmitter p(testsupport::PlainFiles(), "", 0);
    p.EmitAt(30, 5, 6);
    EXPECT_EQ(p.system.count, 30);
    engine::DiscEmitter c(testsupport::PlainFiles(), "", 0);
    c.UsePreset(engine::ParticlePreset::Sparkle);
    // Radius 0 shrinks the zone to its centre (200, 100). EmitAt, however, places its particles at
    // the point it is given.
    c.SetZone(200, 100, 0);
    c.EmitAt(4, 50, 60);
    for (auto* q = c.system.particles; q; q = q->next) {
        EXPECT_FLOAT_EQ(q->x, 50);
        EXPECT_FLOAT_EQ(q->y, 60);
    }
    c.SetEmission(100);
    c.system.maxCount = 10;
    c.prototype.vx = c.prototype.vy = 0;
    c.prototype.wobbleSinX = c.prototype.wobbleSinY = c.prototype.wobbleCosX = c.prototype.wobbleCosY = 0;
    c.Burst();
    c.Step(0.1f);
    // The head of the list is checked, so the one particle emitted by this step is expected ahead
    // of the four from EmitAt. With velocity and wobble zeroed, it stays on the zone centre.
    EXPECT_FLOAT_EQ(c.system.particles->x, 200);
    EXPECT_FLOAT_EQ(c.system.particles->y, 100);
}

TEST_F(Particles, PresetsAsTabled) {
    engine::ParticleEmitter p(testsupport::PlainFiles(), "", 5);
    using P = engine::ParticlePreset;
    struct Case {
        P type;
        float scale, spread, life;
        std::uint32_t start, end;
        float freq;
    } cases[] = {
        {P::Trail, 0.15f, 2.5132742f, 3.5f, 0x00FF2400u, 0x0003C03Cu, 10},
        {P::Rising, 0.5f, 1.5707964f, 4.0f, 0xFFFF2400u, 0xFFFF2400u, 10},
        {P::Sparkle, 0.12f, 6.2831855f, 1.8f, 0x00FF2400u, 0x00CCFF00u, 20},
        {P::Falling, 0.3f, 0.0f, 5.0f, 0xFF003399u, 0xFFFFFFFFu, 10},
    };
    // All rows reuse one emitter, so each UsePreset must set every checked field over the previous
    // preset. UsePreset alone leaves emitting false, and the tests above call Burst after it.
    for (const Case& c : cases) {
        p.UsePreset(c.type);
        // Streaming the preset as an int names the row when an expectation fails.
        EXPECT_FLOAT_EQ(p.system.scale, c.scale) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(p.system.spread, c.spread) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(p.prototype.lifetime, c.life) << static_cast<int>(c.type);
        EXPECT_EQ(p.system.startColor, c.start) << static_cast<int>(c.type);
        EXPECT_EQ(p.system.endColor, c.end) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(p.prototype.wobbleFrequency, c.freq) << static_cast<int>(c.type);
        EXPECT_EQ(p.system.blend, engine::BlendMode::PointAdditive);
        EXPECT_FLOAT_EQ(p.system.emitterX, 512);
        EXPECT_FALSE(p.emitting);
    }
}

}  // namespace
