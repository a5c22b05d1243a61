// The atlas: small pictures on shared pages, each behind a transparent border, drawn from their
// page with their texture coordinates mapped into it, so a table of pieces is a few runs.
#include "engine/gfx/FrameList.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/TextureAtlas.h"
#include "engine/gfx/Renderer.h"
#include "engine/gui/Sprite.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using engine::TextureAtlas;
// kPage is used below to turn a texture coordinate into a page pixel (u * kPage), and kPad is the
// width of the transparent border the renderer leaves around each picture.
constexpr int kPage = engine::Renderer::kAtlasPageSize, kPad = engine::Renderer::kAtlasPadding;

// ---- the packing ----

// A picture's place with its border: [x0, x1) x [y0, y1) on `page`.
struct Cell {
    // The rectangle is half-open, so one cell's x1 may equal the next cell's x0 without the two
    // overlapping.
    int page, x0, y0, x1, y1;
};

// A Place is the picture's own top-left pixel, inside its border, so the cell grows by pad on
// every side; for example, place (2, 2) of a 10 x 10 picture with pad 2 gives [0, 14) x [0, 14).
Cell CellOf(const TextureAtlas::Place& p, int w, int h, int pad) {
    return {p.page, p.x - pad, p.y - pad, p.x + w + pad, p.y + h + pad};
}

// Every cell must lie inside [0, pageSize] on both axes, and each pair on the same page must not
// overlap; the pair check is quadratic, which is fine for the few hundred cells these tests make.
void ExpectApartAndWithin(const std::vector<Cell>& cells, int pageSize) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& a = cells[i];
        ASSERT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= pageSize && a.y1 <= pageSize) << i;
        for (std::size_t j = i + 1; j < cells.size(); ++j) {
            const Cell& b = cells[j];
            // Two half-open intervals overlap only when each starts before the other ends, so
            // cells whose borders just touch pass.
            const bool overlap = a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
            ASSERT_FALSE(overlap) << i << " and " << j;
        }
    }
}

TEST(TextureAtlas, PlacesKeepTheirBordersApartAndWithinThePageAsPicturesComeAndGo) {
    // A 256-pixel page with a border of 2, matching the 2 and 256 given to CellOf and
    // ExpectApartAndWithin below.
    TextureAtlas atlas(256, 2);
    struct Held {
        TextureAtlas::Place place;
        int w, h;
    };
    std::vector<Held> held;
    auto add = [&](int i) {
        // The sizes vary with i, and (i * 37) % 60 is taken before the 5 is added, so widths run
        // 5..64 and heights 5..44; for example, i = 1 gives 42 x 18.
        const int w = 5 + i * 37 % 60, h = 5 + i * 53 % 40;
        const auto place = atlas.Add(w, h);
        ASSERT_TRUE(place) << i;
        held.push_back({*place, w, h});
    };
    auto cells = [&] {
        std::vector<Cell> out;
        // The cells are rebuilt from `held` on each call, so after removals they cover only the
        // live pictures.
        for (const Held& h : held) out.push_back(CellOf(h.place, h.w, h.h, 2));
        return out;
    };
    // Three hundred pictures averaging about 34 x 24, plus borders, need several 256 x 256 pages'
    // worth of area.
    for (int i = 0; i < 300; ++i) add(i);
    EXPECT_GT(atlas.Pages(), 1) << "a full page opens another";
    ExpectApartAndWithin(cells(), 256);

    // Every other one given back, and other sizes taken into the gaps.
    const int pages = atlas.Pages();
    // Only the pictures that stay are collected, so the later checks cover just the places still
    // in use.
    std::vector<Held> kept;
    for (std::size_t i = 0; i < held.size(); ++i) {
        // As the next test shows, Remove returns true only when it empties a page; this test
        // expects none of these removals to do that.
        if (i % 2) EXPECT_FALSE(atlas.Remove(held[i].place, held[i].w, held[i].h));
        else kept.push_back(held[i]);
    }
    // From here, `held` lists only the kept pictures, so the freed places are no longer checked as
    // if in use.
    held = kept;
    // A further 150 pictures, about as many as were given back, go into the gaps.
    for (int i = 300; i < 450; ++i) add(i);
    // If the freed places are reused, the new pictures need at most one extra page.
    EXPECT_LE(atlas.Pages(), pages + 1) << "the gaps are taken again";
    ExpectApartAndWithin(cells(), 256);
}

TEST(TextureAtlas, AGivenBackPlaceIsTakenAgainNeighboursJoinAndAnEmptiedPageGoes) {
    // Page 64 with a border of 1: each 10 x 10 picture needs 12 x 12.
    TextureAtlas atlas(64, 1);
    const auto a = atlas.Add(10, 10), b = atlas.Add(10, 10), c = atlas.Add(10, 10);
    ASSERT_TRUE(a && b && c);
    // The second picture sits just after the first on the same row: 10 pixels of picture plus 1 of
    // border on each side is 12.
    EXPECT_EQ(b->x, a->x + 12);
    // False means the page still holds a picture: a and c remain.
    EXPECT_FALSE(atlas.Remove(*b, 10, 10));
    const auto d = atlas.Add(10, 10);
    ASSERT_TRUE(d);
    // The freed place is handed out again as it was, on the same page and at the same spot.
    EXPECT_EQ(std::tie(d->page, d->x, d->y), std::tie(b->page, b->x, b->y));

    // Two free neighbours take a picture as wide as both.
    EXPECT_FALSE(atlas.Remove(*a, 10, 10));
    // With a free and d freed (d took b's old place), two 12-wide free cells now lie side by side.
    EXPECT_FALSE(atlas.Remove(*d, 10, 10));
    // A 22-wide picture needs 24 pixels with its border, so it fits only if the two free 12-wide
    // cells are treated as one span, and it starts at a's place.
    const auto wide = atlas.Add(22, 10);
    ASSERT_TRUE(wide);
    EXPECT_EQ(std::tie(wide->page, wide->x, wide->y), std::tie(a->page, a->x, a->y));

    // A place never given, on a page or beyond the pages, changes nothing.
    EXPECT_FALSE(atlas.Remove({0, 5, 40}, 10, 10));
    EXPECT_FALSE(atlas.Remove({7, 1, 1}, 10, 10));
    // Remove takes the size as well as the place, and c with a height of 11 is not the picture it
    // placed, so nothing changes.
    EXPECT_FALSE(atlas.Remove(*c, 10, 11));
    EXPECT_EQ(atlas.Pages(), 1);

    EXPECT_FALSE(atlas.Remove(*wide, 22, 10));
    // Only c is left after the wide picture goes, so this Remove empties the page and the atlas
    // drops it at once.
    EXPECT_TRUE(atlas.Remove(*c, 10, 10)) << "the last picture empties its page";
    EXPECT_EQ(atlas.Pages(), 0);
    // After the page is gone, a second Remove of the same place finds nothing.
    EXPECT_FALSE(atlas.Remove(*c, 10, 10)) << "given back twice";
}

TEST(TextureAtlas, APictureLargerThanAPageWithItsBorderHasNoPlace) {
    TextureAtlas atlas(64, 2);
    // 60 + 2 * 2 = 64, exactly one page, so the picture sits at (2, 2), just inside its border.
    const auto whole = atlas.Add(60, 60);
    ASSERT_TRUE(whole) << "exactly a page with its border";
    EXPECT_EQ(std::tie(whole->x, whole->y), std::make_tuple(2, 2));
    // 61 + 4 = 65 is more than the page allows on either axis, and a zero or negative side is
    // refused too.
    for (auto [w, h] : {std::pair{61, 10}, {10, 61}, {0, 5}, {5, -1}}) EXPECT_FALSE(atlas.Add(w, h)) << w << "x" << h;
    // The first page is full, so even a 5 x 5 picture has to open a second page.
    const auto next = atlas.Add(5, 5);
    ASSERT_TRUE(next);
    EXPECT_NE(next->page, whole->page);
    EXPECT_EQ(atlas.Pages(), 2);
}

// ---- atlas textures in the renderer ----

// A recording device that keeps its textures' pixels as a device holds them, so a test can read
// what a draw samples.
struct PageKeeper : engine::RecordingDevice {
    // An image is held row-major, w pixels to a row.
    struct Image {
        int w = 0, h = 0;
        std::vector<std::uint32_t> px;
    };
    // Images are keyed by the device's texture id, as the renderer's calls name them.
    std::map<unsigned, Image> images;

    unsigned CreateTexture(int w, int h) override {
        const unsigned id = RecordingDevice::CreateTexture(w, h);
        // The filler is a fixed non-zero value, so a border pixel the renderer never writes fails
        // the transparent-border checks, which expect 0.
        images[id] = {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, 0xDEADBEEFu)};  // undefined
        return id;
    }
    void UploadTexture(unsigned id, const std::uint32_t* p, int w, int h) override {
        RecordingDevice::UploadTexture(id, p, w, h);
        // A whole upload replaces every pixel of the image.
        images[id].px.assign(p, p + static_cast<std::size_t>(w) * h);
    }
    void DeleteTexture(unsigned id) override {
        RecordingDevice::DeleteTexture(id);
        images.erase(id);
    }
    void UploadTextureRect(unsigned id, const std::uint32_t* p, int x, int y, int w, int h) override {
        RecordingDevice::UploadTextureRect(id, p, x, y, w, h);
        Image& im = images[id];
        // The rectangle's rows are w pixels apart in the source and im.w pixels apart in the
        // image, starting at (x, y).
        for (int r = 0; r < h; ++r) std::copy_n(p + r * w, w, &im.px[static_cast<std::size_t>(y + r) * im.w + x]);
    }
    std::uint32_t At(unsigned id, int x, int y) const {
        const Image& im = images.at(id);
        // Pixels are stored row-major, so (x, y) is at y * w + x.
        return im.px[static_cast<std::size_t>(y) * im.w + x];
    }
    // The texel a point-sampling device reads at (u, v).
    std::uint32_t Texel(unsigned id, float u, float v) const {
        const Image& im = images.at(id);
        // Point sampling floors u * w and clamps it to the image; for example, u = 0.5 on an
        // 8-wide image reads column 4, and u = 1 reads the last column.
        return At(id, std::clamp(static_cast<int>(std::floor(u * im.w)), 0, im.w - 1),
                  std::clamp(static_cast<int>(std::floor(v * im.h)), 0, im.h - 1));
    }
};

struct Atlas : ::testing::Test {
    void SetUp() override {
        // The raw pointer is taken before ownership moves into the renderer; it stays valid as
        // long as gfx lives, which is the life of the fixture.
        auto dev = std::make_unique<PageKeeper>();
        device = dev.get();
        gfx.Init(std::move(dev), 1024, 768);
        // The previous current renderer is saved, and gfx is installed so that code going through
        // Renderer::Current reaches this renderer; TearDown puts the old one back.
        previous = engine::Renderer::Current();
        engine::Renderer::SetCurrent(&gfx);
    }
    void TearDown() override { engine::Renderer::SetCurrent(previous); }

    // A picture in the atlas whose every pixel says where it is and whose it is.
    std::uint32_t Painted(int w, int h, std::uint32_t tag) {
        // A freshly created atlas texture locks as its own w x h buffer, row-major, not as a
        // window into the page.
        const std::uint32_t t = gfx.TextureCreateInAtlas(w, h);
        auto* p = static_cast<std::uint32_t*>(gfx.TextureLock(t));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p[x + y * w] = Pixel(x, y, tag);
        gfx.TextureUnlock(t);
        return t;
    }
    static std::uint32_t Pixel(int x, int y, std::uint32_t tag) {
        // The tag goes in bits 16-23, y in bits 8-15 and x in bits 0-7, with full alpha, so each
        // pixel is distinct while x, y and tag each fit in a byte; for example, Pixel(1, 1, 2) is
        // 0xFF020101.
        return 0xFF000000u | (tag << 16) | static_cast<std::uint32_t>(y << 8) | static_cast<std::uint32_t>(x);
    }
    static engine::Quad Quad(std::uint32_t tex, float w, float h, float u0 = 0, float v0 = 0, float u1 = 1,
                             float v1 = 1) {
        // The corners go top-left, bottom-left, bottom-right, top-right, and by default cover the
        // whole picture from (0, 0) to (1, 1).
        engine::Quad q;
        q.v[0] = {0, 0, u0, v0};
        q.v[1] = {0, h, u0, v1};
        q.v[2] = {w, h, u1, v1};
        q.v[3] = {w, 0, u1, v0};
        q.texture = tex;
        return q;
    }
    void Frame(const std::function<void()>& draw) {
        // Each helper frame runs the main phase and then the post-frame phase, and BeginFrame must
        // report 0 for the draw to take place.
        ASSERT_EQ(gfx.BeginFrame(), 0);
        draw();
        gfx.EndFrame();
        gfx.BeginPostFrame();
        gfx.EndPostFrame();
    }
    // Where a whole-picture quad's draw puts the picture on its page: its top-left pixel.
    static engine::Point PlaceOf(const engine::RecordingDevice::Call& c) {
        // The quad's first triangle starts at its top-left corner, then its bottom-right.
        return {static_cast<int>(std::lround(c.vertices[0].u * kPage)),
                static_cast<int>(std::lround(c.vertices[0].v * kPage))};
    }

    engine::ImageCodec images;
    engine::Display display;
    // gfx takes references to images and display, which are declared before it and so are
    // constructed first.
    engine::Renderer gfx{images, display};
    // Points at the device that gfx owns; the fixture never deletes it.
    PageKeeper* device = nullptr;
    engine::Renderer* previous = nullptr;
};

TEST_F(Atlas, PicturesRoundTripAndArriveOnOnePageInsideTransparentBorders) {
    // The sizes include a single pixel and shapes that are not square, so any mix-up of width and
    // height shows.
    const std::vector<std::pair<int, int>> sizes = {{7, 5}, {16, 16}, {1, 1}, {33, 9}};
    std::vector<std::uint32_t> tex;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto [w, h] = sizes[i];
        tex.push_back(Painted(w, h, static_cast<std::uint32_t>(i + 1)));
        EXPECT_EQ(gfx.GetTextureWH(tex.back()), (engine::Point{w, h}));
        // A newly created atlas texture sets lastTexSize, which is what a sprite made from the
        // handle takes as its size.
        EXPECT_EQ(gfx.lastTexSize, (engine::Point{w, h})) << "a sprite made from it takes its size";
    }
    // Locked again, each is its own w x h pixels, as painted.
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto [w, h] = sizes[i];
        // Locking again hands back the picture's own pixels, not a window into the page.
        const auto* p = static_cast<const std::uint32_t*>(gfx.TextureLock(tex[i]));
        ASSERT_NE(p, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(p[x + y * w], Pixel(x, y, static_cast<std::uint32_t>(i + 1)));
        gfx.TextureUnlock(tex[i]);
    }
    const std::size_t before = device->calls.size();
    Frame([&] {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            auto q = Quad(tex[i], static_cast<float>(sizes[i].first), static_cast<float>(sizes[i].second));
            // Each quad is drawn at a different x, so the four draws are distinct on screen.
            gfx.DrawQuad(&q, 10.0f * static_cast<float>(i), 0, 1, 1, 0, 0, 0);
        }
    });
    // Each quad becomes one device call, even though all four draw from the same page.
    ASSERT_EQ(device->calls.size(), before + sizes.size());
    const unsigned page = device->calls[before].state.texture;
    // The texture the draws use is a full page, kPage wide, not a texture as large as the picture.
    EXPECT_EQ(device->images.at(page).w, kPage);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& call = device->calls[before + i];
        EXPECT_EQ(call.state.texture, page);
        EXPECT_FALSE(call.state.repeatU || call.state.repeatV) << "a page never repeats";
        const auto [w, h] = sizes[i];
        const engine::Point at = PlaceOf(call);
        // vertices[1] is the bottom-right corner, so the span of the texture coordinates times
        // kPage is the picture's size in page pixels; for the 7 x 5 picture, the u span is 7 /
        // kPage.
        EXPECT_NEAR((call.vertices[1].u - call.vertices[0].u) * kPage, w, 1e-3);
        EXPECT_NEAR((call.vertices[1].v - call.vertices[0].v) * kPage, h, 1e-3);
        // The loop runs over the picture plus kPad pixels on each side: inside, the page must hold
        // the painted pixels, and in the border it must hold 0, not the device's filler.
        for (int y = -kPad; y < h + kPad; ++y) {
            for (int x = -kPad; x < w + kPad; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < w && y < h;
                ASSERT_EQ(device->At(page, at.x + x, at.y + y),
                          inside ? Pixel(x, y, static_cast<std::uint32_t>(i + 1)) : 0u)
                    << x << "," << y;
            }
        }
    }
    // Each picture with its border, and never the whole page.
    EXPECT_EQ(std::count(device->uploads.begin(), device->uploads.end(), page), 0);
    // The rectangle uploads counted here include every one since the fixture began; it equals the
    // number of pictures because nothing else in this test sends a rectangle.
    EXPECT_EQ(device->rectUploads.size(), sizes.size());
}

TEST_F(Atlas, SpritesSampleTheirOwnPixelsThroughCoordinatesMappedIntoThePage) {
    constexpr int kW = 40, kH = 20;
    // With a neighbour painted on each side, a mapping that strays past the picture would read tag
    // 1 or tag 3 instead of tag 2.
    Painted(9, 9, 1);  // a neighbour before it on the page
    const std::uint32_t t = Painted(kW, kH, 2);
    Painted(9, 9, 3);
    struct Case {
        const char* name;
        float l, tp, r, b;
        bool setTexels;  // else the sprite's own coordinates from its texture
    } cases[] = {
        {"a sprite made from the handle", 0, 0, 0.99f, 0.99f, false},
        {"the whole picture", 0, 0, 1, 1, true},
        {"a sub-rectangle", 0.25f, 0.5f, 0.75f, 1, true},
        {"turned over", 1, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gfx.TextureLock(t);  // a sprite made from a handle takes the size of the texture last touched
        gfx.TextureUnlock(t);
        engine::Sprite s(t);
        // The texel coordinates are fractions of the picture (left, top, right, bottom); when left
        // is greater than right and top greater than bottom, the picture is drawn turned over.
        if (c.setTexels) s.SetTexelCoord(c.l, c.tp, c.r, c.b);
        const std::size_t before = device->calls.size();
        Frame([&] { s.Render(100, 100); });
        s.SetTexture(0);  // the cases share the picture: this sprite must not free it
        ASSERT_EQ(device->calls.size(), before + 1);
        const auto& call = device->calls[before];
        // Half a texel in from the quad's top-left and bottom-right corners, the page holds the
        // picture's pixels at the same places of the sub-rectangle.
        const engine::DeviceVertex &tl = call.vertices[0], &br = call.vertices[1];
        // The step is half a page texel, signed in the direction the quad's coordinates run, so
        // both samples move inward; when turned over, br.u < tl.u gives su = -0.5 / kPage.
        const float su = (br.u > tl.u ? 0.5f : -0.5f) / kPage, sv = (br.v > tl.v ? 0.5f : -0.5f) / kPage;
        // A fraction of the picture plus a half-pixel step inward gives the expected pixel; for "a
        // sub-rectangle", l = 0.25 gives floor(10 + 0.5) = 10 and b = 1 gives floor(20 - 0.5) =
        // 19.
        auto expected = [&](float u, float v, float inU, float inV) {
            return Pixel(static_cast<int>(std::floor(u * kW + inU)), static_cast<int>(std::floor(v * kH + inV)), 2);
        };
        // For "a sprite made from the handle", r = 0.99 gives floor(39.6 - 0.5) = 39 and b gives
        // floor(19.8 - 0.5) = 19, still the last pixel of the picture.
        const float dl = c.r > c.l ? 0.5f : -0.5f, dt = c.b > c.tp ? 0.5f : -0.5f;
        EXPECT_EQ(device->Texel(call.state.texture, tl.u + su, tl.v + sv), expected(c.l, c.tp, dl, dt));
        EXPECT_EQ(device->Texel(call.state.texture, br.u - su, br.v - sv), expected(c.r, c.b, -dl, -dt));
    }
}

TEST_F(Atlas, APictureDrawnPastItsEdgesOrAsAPointSpriteMovesToATextureOfItsOwn) {
    struct Case {
        const char* name;
        float u1, v1;  // the quad's far texture coordinates; 0: a point sprite
    } cases[] = {{"tiled across", 2, 1}, {"tiled down", 1, 3}, {"a point sprite", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case makes two new pictures; `stays` is drawn first so its page is known before
        // `moves` is drawn.
        const std::uint32_t stays = Painted(8, 8, 1), moves = Painted(8, 8, 2);
        auto q = Quad(stays, 8, 8);
        std::size_t before = device->calls.size();
        Frame([&] { gfx.DrawQuad(&q, 0, 0, 1, 1, 0, 0, 0); });
        const unsigned page = device->calls[before].state.texture;

        // The particle system holds one white particle that draws with `moves`, so its texture is
        // used as a point sprite.
        engine::Particle spark;
        spark.color = 0xFFFFFFFFu;
        engine::ParticleSystem sparks;
        sparks.texture = moves;
        sparks.size = 8;
        sparks.particles = &spark;
        // A far coordinate greater than 1 asks for the picture to repeat along that axis, which a
        // page cannot do.
        auto tiled = Quad(moves, 16, 8, 0, 0, c.u1, c.v1);
        before = device->calls.size();
        Frame([&] {
            // A case with u1 == 0 is the point-sprite case.
            if (c.u1) gfx.DrawQuad(&tiled, 20, 0, 1, 1, 0, 0, 0);
            else gfx.DrawParticles(&sparks);
            gfx.DrawQuad(&q, 0, 0, 1, 1, 0, 0, 0);
        });
        // Two calls in the frame: first the moved picture's own draw, then the neighbour's draw
        // from the page.
        ASSERT_EQ(device->calls.size(), before + 2);
        const auto& own = device->calls[before];
        EXPECT_NE(own.state.texture, page);
        EXPECT_EQ(device->images.at(own.state.texture).w, 8);
        // Index 9 of an 8-wide image is pixel (1, 1).
        EXPECT_EQ(device->images.at(own.state.texture).px[9], Pixel(1, 1, 2)) << "its pixels came along";
        if (c.u1) {
            // On its own texture the quad's coordinates are no longer mapped into a page: the far
            // u is the 2 or 1 the quad asked for.
            EXPECT_EQ(own.vertices[1].u, c.u1) << "its coordinates are its own again";
            // Repeat is turned on for exactly the axes whose coordinates go past 1.
            EXPECT_EQ(own.state.repeatU, c.u1 > 1);
            EXPECT_EQ(own.state.repeatV, c.v1 > 1);
        }
        EXPECT_EQ(device->calls[before + 1].state.texture, page) << "its neighbour stays";
        // After the move the picture still locks and shows its painted pixels.
        auto* p = static_cast<const std::uint32_t*>(gfx.TextureLock(moves));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[9], Pixel(1, 1, 2));
        gfx.TextureUnlock(moves);
        // TextureFree returns 0 on success; a later test shows -1 when the texture is freed a
        // second time.
        EXPECT_EQ(gfx.TextureFree(moves), 0);
        EXPECT_EQ(gfx.TextureFree(stays), 0);
    }
}

// A cut's piece images live on the device only once drawn: read back before that, drawn as
// painted after it through later uploads, a tiled draw and a change of video mode, and never
// repainted or sent again.
TEST_F(Atlas, APictureKeptOnTheDeviceOnlyLetsGoOfItsPixelsOnceUpAndDrawsAsPainted) {
    struct Case {
        const char* name;
        bool onPage;
    } cases[] = {{"on a page", true}, {"a texture of its own", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint32_t kept = 0;
        // The same steps are run for a picture on a page and for one made with TextureCreate.
        if (c.onPage) {
            kept = Painted(8, 8, 1);
        } else {
            kept = gfx.TextureCreate(8, 8);
            auto* p = static_cast<std::uint32_t*>(gfx.TextureLock(kept));
            for (int i = 0; i < 64; ++i) p[i] = Pixel(i % 8, i / 8, 1);
            gfx.TextureUnlock(kept);
        }
        // Marking the texture comes before any draw, so its pixels stay readable until the first
        // draw sends them up.
        gfx.TextureKeepOnDeviceOnly(kept);
        const auto* before = static_cast<const std::uint32_t*>(gfx.TextureLock(kept));
        ASSERT_NE(before, nullptr) << "not drawn yet: still readable";
        EXPECT_EQ(before[9], Pixel(1, 1, 1));
        gfx.TextureUnlock(kept);

        auto q = Quad(kept, 8, 8);
        auto tiled = Quad(kept, 16, 8, 0, 0, 2, 1);
        // The texel its pixel (1, 1) is sampled from, in whatever texture it draws from (vertex 1 is
        // the bottom-right corner).
        auto drawnPixel = [&](const engine::RecordingDevice::Call& call, float repeats = 1) {
            // du is the width of one picture pixel in the texture the call draws from, so stepping
            // 1.5 of them lands in the middle of pixel (1, 1); tiled from 0 to 2 on an 8-wide
            // texture, du = 2 / 16 and 1.5 * du = 0.1875, which reads column 1.
            const float du = (call.vertices[1].u - call.vertices[0].u) / (8 * repeats),
                        dv = (call.vertices[1].v - call.vertices[0].v) / 8;
            return device->Texel(call.state.texture, call.vertices[0].u + 1.5f * du, call.vertices[0].v + 1.5f * dv);
        };
        std::size_t calls = device->calls.size();
        Frame([&] { gfx.DrawQuad(&q, 0, 0, 1, 1, 0, 0, 0); });
        ASSERT_EQ(device->calls.size(), calls + 1);
        const unsigned texture = device->calls[calls].state.texture;
        EXPECT_EQ(drawnPixel(device->calls[calls]), Pixel(1, 1, 1));
        // Once drawn, the pixels are gone: Lock returns nullptr, yet it still sets lastTexSize,
        // Unlock still returns 0, and the size stays known.
        EXPECT_EQ(gfx.TextureLock(kept), nullptr) << "its pixels are gone";
        EXPECT_EQ(gfx.lastTexSize, (engine::Point{8, 8}));
        EXPECT_EQ(gfx.TextureUnlock(kept), 0);
        EXPECT_EQ(gfx.GetTextureWH(kept), (engine::Point{8, 8}));

        // The counts are taken before the neighbour is made, so its upload can be told apart from
        // any resend of the kept picture.
        const std::size_t uploads = device->uploads.size(), rects = device->rectUploads.size();
        const std::uint32_t neighbour = Painted(8, 8, 2);
        auto qn = Quad(neighbour, 8, 8);
        // The mode change comes between frames; the picture kept only on the device must still
        // draw from where it already lies.
        gfx.ChangeVideoMode(800, 600, false);
        calls = device->calls.size();
        Frame([&] {
            gfx.DrawQuad(&qn, 20, 0, 1, 1, 0, 0, 0);
            gfx.DrawQuad(&q, 0, 0, 1, 1, 0, 0, 0);
            if (c.onPage) gfx.DrawQuad(&tiled, 40, 0, 1, 1, 0, 0, 0);
        });
        // On a page a tiled draw is added; since its pixels are gone, it cannot move to a texture
        // of its own the way a normal picture does.
        ASSERT_EQ(device->calls.size(), calls + (c.onPage ? 3 : 2));
        // The first call is the neighbour's, so the check starts at the kept picture's draws.
        for (std::size_t k = calls + 1; k < device->calls.size(); ++k) {
            EXPECT_EQ(device->calls[k].state.texture, texture) << "it stays where its pixels are";
            // The call at calls + 2 is the tiled draw, which spans the picture twice.
            EXPECT_EQ(drawnPixel(device->calls[k], k == calls + 2 ? 2.0f : 1.0f), Pixel(1, 1, 1));
        }
        EXPECT_EQ(device->uploads.size(), uploads) << "it is not sent again";
        EXPECT_EQ(device->rectUploads.size(), rects + 1) << "only the neighbour went up";
        EXPECT_EQ(gfx.TextureFree(kept), 0);
        EXPECT_EQ(gfx.TextureFree(neighbour), 0);
        // The first video mode is restored so the next case starts as this one did.
        gfx.ChangeVideoMode(1024, 768, false);
    }
}

TEST_F(Atlas, AFreedPlaceIsTakenAgainWithoutATraceAndAnEmptiedPageGoes) {
    const std::uint32_t a = Painted(8, 8, 1), b = Painted(8, 8, 2);
    auto qa = Quad(a, 8, 8), qb = Quad(b, 8, 8);
    std::size_t before = device->calls.size();
    Frame([&] {
        gfx.DrawQuad(&qa, 0, 0, 1, 1, 0, 0, 0);
        gfx.DrawQuad(&qb, 20, 0, 1, 1, 0, 0, 0);
    });
    const unsigned page = device->calls[before].state.texture;
    // PlaceOf reads a's top-left pixel on the page from its draw's first vertex.
    const engine::Point placeA = PlaceOf(device->calls[before]);

    EXPECT_EQ(gfx.TextureFree(a), 0);
    // A second free of the same handle returns -1, and a freed handle no longer locks.
    EXPECT_EQ(gfx.TextureFree(a), -1);
    EXPECT_EQ(gfx.TextureLock(a), nullptr);
    // A 5 x 5 picture with its border fits inside the 8 x 8 cell that a left free.
    const std::uint32_t c = Painted(5, 5, 3);
    auto qc = Quad(c, 5, 5);
    before = device->calls.size();
    Frame([&] { gfx.DrawQuad(&qc, 0, 0, 1, 1, 0, 0, 0); });
    EXPECT_TRUE(device->deleted.empty()) << "the page still holds a picture";
    EXPECT_EQ(device->calls[before].state.texture, page);
    EXPECT_EQ(PlaceOf(device->calls[before]), placeA) << "the freed place is taken again";
    // Where the freed picture was, the new one's border reads transparent.
    for (int i = -kPad; i < 5 + kPad; ++i) {
        // The ring one pixel outside the 5 x 5 picture lies where a's pixels were, so it reads 0
        // only if the border was cleared when c went up.
        for (const auto& [x, y] : {std::pair{i, -1}, {i, 5}, {-1, i}, {5, i}})
            ASSERT_EQ(device->At(page, placeA.x + x, placeA.y + y), 0u) << x << "," << y;
    }

    EXPECT_EQ(gfx.TextureFree(b), 0);
    EXPECT_EQ(gfx.TextureFree(c), 0);
    // An empty frame is enough for the emptied page to be deleted.
    Frame([] {});
    EXPECT_EQ(device->deleted, (std::vector<unsigned>{page})) << "the emptied page goes at the next frame";
    const std::uint32_t d = Painted(4, 4, 4);
    auto qd = Quad(d, 4, 4);
    before = device->calls.size();
    Frame([&] { gfx.DrawQuad(&qd, 0, 0, 1, 1, 0, 0, 0); });
    // The page was deleted, so a new picture cannot land on it and a new page is made.
    EXPECT_NE(device->calls[before].state.texture, page) << "a new picture opens a new page";
}

TEST_F(Atlas, APictureTooLargeForAPageIsATextureOfItsOwnAndABadSizeNone) {
    // A zero or negative side, or a size TextureCreate refuses, gives the handle 0.
    EXPECT_EQ(gfx.TextureCreateInAtlas(0, 5), 0u);
    EXPECT_EQ(gfx.TextureCreateInAtlas(5, -1), 0u);
    EXPECT_EQ(gfx.TextureCreateInAtlas(1 << 14, 1 << 14), 0u) << "as TextureCreate refuses it";
    // The big picture is one pixel wider than a page can hold with its border on both sides, so it
    // gets a texture of its own instead of failing.
    const std::uint32_t small = Painted(8, 8, 1), big = Painted(kPage - 2 * kPad + 1, 3, 2);
    ASSERT_NE(big, 0u);
    EXPECT_EQ(gfx.GetTextureWH(big), (engine::Point{kPage - 2 * kPad + 1, 3}));
    auto qs = Quad(small, 8, 8), qb = Quad(big, 100, 3);
    const std::size_t before = device->calls.size();
    Frame([&] {
        gfx.DrawQuad(&qs, 0, 0, 1, 1, 0, 0, 0);
        gfx.DrawQuad(&qb, 0, 20, 1, 1, 0, 0, 0);
    });
    const auto& own = device->calls[before + 1];
    EXPECT_NE(own.state.texture, device->calls[before].state.texture);
    EXPECT_EQ(device->images.at(own.state.texture).w, kPage - 2 * kPad + 1);
    // Its coordinates are not mapped into a page: the far corner's u stays 1.
    EXPECT_EQ(own.vertices[1].u, 1.0f);
    // Sampling the middle reads column floor(0.5 * w), which is w / 2 in integer terms, and row
    // floor(0.5 * 3) = 1.
    EXPECT_EQ(device->Texel(own.state.texture, 0.5f, 0.5f), Pixel((kPage - 2 * kPad + 1) / 2, 1, 2));
    EXPECT_EQ(gfx.TextureFree(big), 0);
    Frame([] {});
    // A texture of its own is deleted at the next frame after it is freed, just like an emptied
    // page.
    EXPECT_EQ(device->deleted, (std::vector<unsigned>{own.state.texture}));
}

// A cut's piece images, made together: each cleared and its own, on the page as any picture, and
// each letting go of its pixels or freed without touching the others.
TEST_F(Atlas, PicturesMadeTogetherAreEachTheirOwnAndGoOneByOne) {
    // A bad size or a count of 0 gives an empty list, not a partial one.
    EXPECT_TRUE(gfx.TexturesCreateInAtlas(0, 5, 3).empty());
    EXPECT_TRUE(gfx.TexturesCreateInAtlas(5, 5, 0).empty());
    EXPECT_TRUE(gfx.TexturesCreateInAtlas(1 << 14, 1 << 14, 2).empty()) << "as TextureCreateInAtlas refuses it";
    const std::vector<std::uint32_t> small = gfx.TexturesCreateInAtlas(8, 8, 2);  // from the allocator
    ASSERT_EQ(small.size(), 2u);
    EXPECT_NE(small[0], small[1]);
    const auto* cleared = static_cast<const std::uint32_t*>(gfx.TextureLock(small[1]));
    ASSERT_NE(cleared, nullptr);
    EXPECT_TRUE(std::all_of(cleared, cleared + 64, [](std::uint32_t v) { return v == 0; }));
    gfx.TextureUnlock(small[1]);
    // 64 kB each, as large as the images that are made in pages of their own.
    constexpr int kSide = 128, kArea = kSide * kSide;
    const std::vector<std::uint32_t> made = gfx.TexturesCreateInAtlas(kSide, kSide, 3);
    ASSERT_EQ(made.size(), 3u);
    for (std::size_t i = 0; i < made.size(); ++i) {
        auto* p = static_cast<std::uint32_t*>(gfx.TextureLock(made[i]));
        ASSERT_NE(p, nullptr);
        // Each lock sets lastTexSize to the size of the texture locked.
        EXPECT_EQ(gfx.lastTexSize, (engine::Point{kSide, kSide}));
        EXPECT_TRUE(std::all_of(p, p + kArea, [](std::uint32_t v) { return v == 0; })) << "made cleared";
        for (int k = 0; k < kArea; ++k) p[k] = Pixel(k % kSide, k / kSide, static_cast<std::uint32_t>(i + 1));
        gfx.TextureUnlock(made[i]);
    }
    // Only made[0] is marked, to check that the others keep their pixels.
    gfx.TextureKeepOnDeviceOnly(made[0]);
    std::vector<engine::Quad> quads{Quad(made[0], kSide, kSide), Quad(made[1], kSide, kSide),
                                    Quad(made[2], kSide, kSide)};
    std::size_t before = device->calls.size();
    Frame([&] { gfx.DrawQuad(&quads[0], 0, 0, 1, 1, 0, 0, 0); });
    const engine::RecordingDevice::Call drawn = device->calls[before];  // a copy: more calls follow
    // From the picture's top-left in the page, 1.5 page texels right and down is the middle of
    // pixel (1, 1).
    EXPECT_EQ(
        device->Texel(drawn.state.texture, drawn.vertices[0].u + 1.5f / kPage, drawn.vertices[0].v + 1.5f / kPage),
        Pixel(1, 1, 1));
    EXPECT_EQ(gfx.TextureLock(made[0]), nullptr) << "its pixels went once it was up";
    // Freeing made[1] must leave made[2]'s pixels in place.
    EXPECT_EQ(gfx.TextureFree(made[1]), 0);
    const auto* kept = static_cast<const std::uint32_t*>(gfx.TextureLock(made[2]));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept[kArea - 1], Pixel(kSide - 1, kSide - 1, 3)) << "the others' going left it as painted";
    gfx.TextureUnlock(made[2]);
    before = device->calls.size();
    Frame([&] { gfx.DrawQuad(&quads[2], 0, 0, 1, 1, 0, 0, 0); });
    EXPECT_EQ(device->calls[before].state.texture, drawn.state.texture) << "on the same page";
    // 7.5 page texels from made[2]'s top-left is the middle of its pixel (7, 7).
    EXPECT_EQ(device->Texel(device->calls[before].state.texture, device->calls[before].vertices[0].u + 7.5f / kPage,
                            device->calls[before].vertices[0].v + 7.5f / kPage),
              Pixel(7, 7, 3));
}

// The board draws each piece as its shadow, then itself, both in blend mode 1: on one page, a
// table of them is one run.
TEST_F(Atlas, TwoThousandPiecesAndTheirShadowsAreAFewRuns) {
    struct Case {
        const char* name;
        bool atlas;
        int size, count;
        std::size_t runs;
    } cases[] = {
        {"each on its own texture", false, 29, 2000, 2000},  // a piece's shadow joins only the piece
        {"in the atlas", true, 29, 2000, 1},
        {"in the atlas, more than one page holds", true, 127, 1000, 2},  // a fine cut's pieces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<engine::Sprite>> pieces;
        for (int i = 0; i < c.count; ++i) {
            // Only the atlas cases put pieces on a page; the first case gives each piece a texture
            // of its own.
            const std::uint32_t t =
                c.atlas ? gfx.TextureCreateInAtlas(c.size, c.size) : gfx.TextureCreate(c.size, c.size);
            // A lock and unlock sets lastTexSize, which the sprite made next takes as its size.
            gfx.TextureLock(t);
            gfx.TextureUnlock(t);
            pieces.push_back(std::make_unique<engine::Sprite>(t));
        }
        const std::size_t before = device->calls.size();
        Frame([&] {
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                engine::Sprite& p = *pieces[i];
                // The steps of 37 and 53 scatter the pieces across a 1000 x 740 area of the
                // screen.
                const float x = static_cast<float>(i * 37 % 1000), y = static_cast<float>(i * 53 % 740);
                p.SetBlendMode(engine::BlendMode::Alpha);
                // The shadow is drawn 3 pixels down and right, tinted translucent black, and then
                // the piece is drawn in white over it.
                p.SetColorU(0x66000000u);
                p.Render(x + 3, y + 3);
                p.SetColorU(0xFFFFFFFFu);
                p.Render(x, y);
            }
        });
        // Each piece gives two calls: its shadow, then itself.
        ASSERT_EQ(device->calls.size(), before + 2 * static_cast<std::size_t>(c.count));
        engine::FrameList list;
        for (std::size_t i = before; i < device->calls.size(); ++i) {
            const auto& call = device->calls[i];
            // The recorded calls are replayed into a FrameList, whose runs group draws that can go
            // together.
            list.Draw(call.primitive, call.vertices.data(), static_cast<int>(call.vertices.size()), call.state);
        }
        std::vector<engine::FrameList::Run> runs;
        list.Runs(0, runs);
        // With a texture per piece, only a piece and its shadow share a texture, so 2000 pieces
        // give 2000 runs; on pages, the runs depend only on how many pages the pieces fill.
        EXPECT_EQ(runs.size(), c.runs);
    }
}

TEST_F(Atlas, APaintedPictureChangesItsPagesDrawsAndAStillFrameIsNotSent) {
    const std::uint32_t a = Painted(10, 10, 1), b = Painted(10, 10, 2);
    // `own` is not in the atlas, so a change to a page must not count as a change to it.
    const std::uint32_t own = gfx.TextureCreate(10, 10);
    auto qa = Quad(a, 10, 10), qb = Quad(b, 10, 10), qo = Quad(own, 10, 10);
    auto draw = [&] {
        gfx.DrawQuad(&qa, 0, 0, 1, 1, 0, 0, 0);
        gfx.DrawQuad(&qb, 100, 0, 1, 1, 0, 0, 0);
        gfx.DrawQuad(&qo, 500, 500, 1, 1, 0, 0, 0);
    };
    // The renderer's device counts the frames it skipped and sent in part, and keeps the last
    // change.
    engine::FrameListDevice& frames = *gfx.Device();
    Frame(draw);
    const std::size_t uploads = device->rectUploads.size();
    // The second frame draws exactly what the first did, so it is skipped and nothing is uploaded.
    Frame(draw);
    EXPECT_EQ(frames.FramesSkipped(), 1) << "nothing changed";
    EXPECT_EQ(device->rectUploads.size(), uploads);

    // A lock and unlock counts as painting a, which sends a up again.
    gfx.TextureLock(a);
    gfx.TextureUnlock(a);
    Frame(draw);
    EXPECT_EQ(frames.FramesSentInPart(), 1);
    EXPECT_EQ(device->rectUploads.size(), uploads + 1) << "only the painted picture goes up";
    // The changed scene area covers every draw from the changed page, so b's area counts even
    // though only a was painted.
    const engine::PixelRect scene = frames.LastChange().scene;
    EXPECT_TRUE(scene.Overlaps({0, 0, 10, 10}));
    EXPECT_TRUE(scene.Overlaps({100, 0, 110, 10})) << "every draw of the page counts as changed";
    EXPECT_FALSE(scene.Overlaps({500, 500, 510, 510})) << "a texture of its own did not change";

    // The fourth frame repeats the third, so the skipped count, which adds up over the test,
    // reaches 2.
    Frame(draw);
    EXPECT_EQ(frames.FramesSkipped(), 2) << "still again";
}

}  // namespace
