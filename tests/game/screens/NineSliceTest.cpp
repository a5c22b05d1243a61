// The nine-slice panel: where each piece lands and how far it is stretched, from the draws.
#include "game/screens/widgets/NineSlicePanel.h"
#include "engine/gui/Sprite.h"
#include "support/Fixtures.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// Screen rectangle of one draw, from (x0, y0) at the top left to (x1, y1) at the bottom right; the
// defaulted == lets EXPECT_EQ compare whole rectangles.
struct Rect {
    float x0, y0, x1, y1;
    bool operator==(const Rect&) const = default;
};
// Lets gtest print a Rect in failure messages.
std::ostream& operator<<(std::ostream& o, const Rect& r) {
    return o << "(" << r.x0 << ", " << r.y0 << ")-(" << r.x1 << ", " << r.y1 << ")";
}

// Corners of a quad draw as the renderer laid them out: vertex 0 is the top-left corner and
// vertex 1 the bottom-right one (two triangles 0-2-1, 0-3-2), so a mirrored quad shows.
Rect Drawn(const engine::RecordingDevice::Call& c) {
    return {c.vertices[0].x, c.vertices[0].y, c.vertices[1].x, c.vertices[1].y};
}

class NineSlice : public ::testing::Test {
protected:
    // Corner sizes may differ; edges are 32 thick and 64 long, the centre 64 x 64.
    std::unique_ptr<jigsaw::NineSlicePanel> Make(int topLeft = 32, int topRight = 32, int bottomRight = 32) {
        auto pic = [&](const char* name, int w, int h) { return testsupport::WriteStrips(dir, name, w, h, 1); };
        // Three corners are square at the sizes asked for, while the bottom-left corner stays 32 x
        // 32 whatever is passed.
        const std::string tl = pic("tl.png", topLeft, topLeft), t = pic("t.png", 64, 32),
                          tr = pic("tr.png", topRight, topRight), l = pic("l.png", 32, 64), c = pic("c.png", 64, 64),
                          r = pic("r.png", 32, 64), bl = pic("bl.png", 32, 32), b = pic("b.png", 64, 32),
                          br = pic("br.png", bottomRight, bottomRight);
        // Pieces are passed row by row, top row first, each row left to right.
        return std::make_unique<jigsaw::NineSlicePanel>(testsupport::PlainFiles(), tl.c_str(), t.c_str(), tr.c_str(),
                                                        l.c_str(), c.c_str(), r.c_str(), bl.c_str(), b.c_str(),
                                                        br.c_str());
    }
    // The draws of one Render with the code of the piece each shows, in drawing order.
    std::vector<std::pair<int, engine::RecordingDevice::Call>> Draws(jigsaw::NineSlicePanel& panel) {
        // Counting the calls before Render keeps draws from earlier renders out of the result.
        const size_t at = game.Device().calls.size();
        panel.Render();
        std::vector<std::pair<int, engine::RecordingDevice::Call>> out;
        // A code is row then column, with row 1 at the top and row 3 at the bottom; the panel
        // draws the bottom row, then the top, then the middle, so draws[4] is the top edge (12)
        // and draws[7] the centre (22).
        const int order[] = {31, 32, 33, 11, 12, 13, 21, 22, 23};
        size_t k = 0;
        for (size_t i = at; i < game.Device().calls.size(); ++i) {
            while (k < 9 && !Enabled(panel, order[k])) ++k;
            out.push_back({k < 9 ? order[k++] : 0, game.Device().calls[i]});
        }
        return out;
    }
    static bool Enabled(jigsaw::NineSlicePanel& p, int code) {
        engine::Sprite* s[] = {p.topLeft, p.top,        p.topRight, p.left,       p.centre,
                               p.right,   p.bottomLeft, p.bottom,   p.bottomRight};
        // Code 23 maps to index (2 - 1) * 3 + 3 - 1 = 5, the right edge; a piece counts as enabled
        // while its sprite has a nonzero texture.
        return s[(code / 10 - 1) * 3 + code % 10 - 1]->GetTexture() != 0;
    }
    testsupport::HeadlessGame game;
    testsupport::TempDir dir;
};

TEST_F(NineSlice, StretchesEdgesAndCentreAroundTheGivenPoint) {
    auto panel = Make();
    panel->SetSizePix(200, 100);
    panel->SetPos(500, 300);
    // Centred on (500, 300), a 200 x 100 panel spans x 400..600 and y 250..350, and 32-pixel
    // corners leave the edges and centre 136 wide and 36 high.
    const std::map<int, Rect> expected = {
        {11, {400, 250, 432, 282}}, {12, {432, 250, 568, 282}}, {13, {568, 250, 600, 282}},
        {21, {400, 282, 432, 318}}, {22, {432, 282, 568, 318}}, {23, {568, 282, 600, 318}},
        {31, {400, 318, 432, 350}}, {32, {432, 318, 568, 350}}, {33, {568, 318, 600, 350}},
    };
    const auto draws = Draws(*panel);
    // Asserted so the later draws[7] and draws[4] lookups stay in range.
    ASSERT_EQ(draws.size(), 9u);
    for (const auto& [code, call] : draws) EXPECT_EQ(Drawn(call), expected.at(code)) << "piece " << code;

    // The centre repeats its 64 x 64 picture; edges repeat along their length and keep
    // filtering off the picture's border across.
    const auto& centre = draws[7].second.vertices;
    // 136 pixels over a 64-pixel picture repeats it 2.125 times across.
    EXPECT_FLOAT_EQ(centre[1].u, 136.0f / 64.0f);
    EXPECT_FLOAT_EQ(centre[1].v, 36.0f / 64.0f);
    const auto& top = draws[4].second.vertices;
    EXPECT_FLOAT_EQ(top[0].v, 0.005f);
    EXPECT_FLOAT_EQ(top[1].v, 0.995f);
    EXPECT_FLOAT_EQ(top[1].u, 136.0f / 64.0f);
}

TEST_F(NineSlice, NeverSmallerThanTwoCornersNorMirrored) {
    struct Case {
        const char* name;
        int topLeft, topRight, bottomRight, w, h;
    } cases[] = {
        {"equal corners, asked too small", 32, 32, 32, 40, 40},
        {"a wide top-right corner", 32, 96, 32, 80, 80},
        {"a large top-left corner", 64, 32, 32, 70, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = Make(c.topLeft, c.topRight, c.bottomRight);
        panel->SetSizePix(c.w, c.h);
        panel->SetPos(300, 200);
        // The outer rectangle runs from the top-left corner to the bottom-right one.
        Rect outer{};
        for (const auto& [code, call] : Draws(*panel)) {
            const Rect r = Drawn(call);
            EXPECT_LE(r.x0, r.x1) << "piece " << code << " mirrored";
            EXPECT_LE(r.y0, r.y1) << "piece " << code << " mirrored";
            if (code == 11) outer.x0 = r.x0, outer.y0 = r.y0;
            if (code == 33) outer.x1 = r.x1, outer.y1 = r.y1;
        }
        // The width must hold both diagonal corners; in the large top-left case, asked for 70, it
        // must reach 64 + 32 = 96.
        EXPECT_GE(outer.x1 - outer.x0, c.topLeft + c.bottomRight);
        EXPECT_NEAR((outer.x0 + outer.x1) / 2, 300, 1) << "the outer rectangle is centred";
        EXPECT_NEAR((outer.y0 + outer.y1) / 2, 200, 1);
    }
    auto panel = Make();
    panel->SetSizePix(40, 40);
    panel->SetPos(300, 200);
    const auto draws = Draws(*panel);
    // Asked for 40 x 40, the panel grows to 64 x 64 around (300, 200), spanning x 268..332;
    // draws[3] is the top-left corner.
    EXPECT_EQ(Drawn(draws[3].second), (Rect{268, 168, 300, 200}));
    EXPECT_EQ(Drawn(draws[2].second), (Rect{300, 200, 332, 232})) << "a 64 x 64 panel";
    EXPECT_EQ(Drawn(draws[7].second), (Rect{300, 200, 300, 200})) << "the centre has no size";
}

TEST_F(NineSlice, DisabledPieceIsNotDrawnAndTheOthersStay) {
    auto panel = Make();
    panel->SetSizePix(200, 100);
    panel->SetPos(500, 300);
    const auto before = Draws(*panel);
    panel->DisableSprite(14);
    // Code 14 names no column, so all nine pieces still draw.
    EXPECT_EQ(Draws(*panel).size(), 9u) << "an unknown code changes nothing";
    panel->DisableSprite(33);
    const auto after = Draws(*panel);
    ASSERT_EQ(after.size(), 8u);
    for (const auto& [code, call] : after) {
        EXPECT_NE(code, 33);
        for (const auto& [was, old] : before) {
            if (was == code) {
                // Pieces are matched by code rather than by index, because every draw after the
                // hidden corner moves up one place.
                EXPECT_EQ(Drawn(call), Drawn(old)) << "piece " << code;
            }
        }
    }
    panel->SetSizePix(300, 100);  // a hidden piece still counts in the layout
    panel->SetPos(500, 300);
    // Widened to 300 around x 500, the panel spans 350..650; draws[1] is the bottom edge, which
    // still stops at 618, leaving 32 pixels where the hidden corner would sit.
    EXPECT_EQ(Drawn(Draws(*panel)[1].second), (Rect{382, 318, 618, 350}));
}

}  // namespace
