// The OpenGL device on the offscreen driver, read back pixel by pixel.
#include "engine/gfx/Renderer.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/MainWindow.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <filesystem>

namespace {

// Fixture shared by every test below: it opens a 256 by 192 window, starts the renderer on that
// window's device at the same size, and makes it the current renderer. Each test gets a fresh
// window, device and renderer.
class GL : public ::testing::Test {
protected:
    void SetUp() override {
        app.width = 256;
        app.height = 192;
        ASSERT_TRUE(app.Open("gl test"));
        // Init reports success with 0. An ASSERT inside SetUp stops the test before its body runs,
        // so no test draws on a device that failed to start.
        ASSERT_EQ(gfx.Init(app.CreateDevice(), 256, 192), 0);
        engine::Renderer::SetCurrent(&gfx);
    }
    // Builds a w by h quad at the origin with the texture coordinates spanning the whole texture.
    // The corners go (0,0), (0,h), (w,h), (w,0), and the glass quad further down relies on this
    // order when it rewrites u and v per corner.
    engine::Quad Quad(float w, float h, std::uint32_t tex, int blend, std::uint32_t color) {
        engine::Quad q;
        q.v[0] = {0, 0, 0, 0};
        q.v[1] = {0, h, 0, 1};
        q.v[2] = {w, h, 1, 1};
        q.v[3] = {w, 0, 1, 0};
        q.texture = tex;
        // The integer is cast straight to BlendMode. The BlendModes test documents 0 as blending
        // off, 1 as transparency and 2 as additive.
        q.blend = static_cast<engine::BlendMode>(blend);
        q.color = color;
        return q;
    }
    // Draws one frame and reads the back buffer between BeginPostFrame and EndPostFrame, that is,
    // inside the frame. The unchanged-frame test shows that such a read makes the frame count as
    // sent.
    std::vector<std::uint32_t> Frame(const std::function<void()>& draw) {
        EXPECT_EQ(gfx.BeginFrame(), 0);
        draw();
        gfx.EndFrame();
        gfx.BeginPostFrame();
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(gfx.Device()->ReadPixels(engine::RenderTarget::BackBuffer, px, w, h));
        gfx.EndPostFrame();
        // Keeps the readback's row length for At. The height is not kept, so callers pass 192
        // themselves.
        width = w;
        return px;
    }
    // Forces alpha to 0xFF so comparisons ignore whatever alpha the back buffer holds. It indexes
    // with the width left by the last Frame, or set by hand in a test that never calls Frame.
    std::uint32_t At(const std::vector<std::uint32_t>& px, int x, int y) const {
        return px[x + y * width] | 0xFF000000u;
    }
    // Reads the back buffer as it stands, with no frame calls around the read, and leaves width
    // untouched.
    std::vector<std::uint32_t> Read() {
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(gfx.Device()->ReadPixels(engine::RenderTarget::BackBuffer, px, w, h));
        return px;
    }
    // Creates a w by h texture and fills it with one 32-bit ARGB value through lock and unlock.
    std::uint32_t Solid(int w, int h, std::uint32_t argb) {
        const std::uint32_t t = gfx.TextureCreate(w, h);
        auto* p = static_cast<std::uint32_t*>(gfx.TextureLock(t));
        std::fill(p, p + w * h, argb);
        gfx.TextureUnlock(t);
        return t;
    }

    engine::MainWindow app;
    engine::ImageCodec images;
    engine::Display display;
    // Declared after images and display so that both are already constructed when the renderer
    // receives them.
    engine::Renderer gfx{images, display};
    // Row length in pixels of the last Frame readback; it stays 0 until Frame runs or a test
    // assigns it.
    int width = 0;
};

// Each quad covers its own corner of the 100 by 100 red square, so each checked pixel shows
// exactly one blend mode over red, or the black clear outside the square.
TEST_F(GL, BlendModes) {
    gfx.SetDesignSize(256, 192);
    const auto px = Frame([&] {
        auto red = Quad(100, 100, 0, 0, 0xFFFF0000);
        gfx.DrawQuad(&red, 0, 0, 1, 1, 0, 0, 0);
        auto halfGreen = Quad(50, 50, 0, 1, 0x8000FF00);  // transparency
        gfx.DrawQuad(&halfGreen, 0, 0, 1, 1, 0, 0, 0);
        auto addBlue = Quad(50, 50, 0, 2, 0xFF0000FF);  // additive
        gfx.DrawQuad(&addBlue, 50, 0, 1, 1, 0, 0, 0);
        auto opaqueHalf = Quad(50, 50, 0, 0, 0x0000FF00);  // blending off: alpha ignored
        gfx.DrawQuad(&opaqueHalf, 0, 50, 1, 1, 0, 0, 0);
    });
    // Alpha 0x80 over red gives red 255*(255-128)/255 = 127 and green 255*128/255 = 128. The
    // tolerance of 2 absorbs rounding on the device.
    const std::uint32_t mixed = At(px, 10, 10);
    EXPECT_NEAR(int((mixed >> 16) & 0xFF), 127, 2);
    EXPECT_NEAR(int((mixed >> 8) & 0xFF), 128, 2);
    // Additive blue over opaque red keeps both channels full: 0xFF0000 plus 0x0000FF gives
    // magenta.
    EXPECT_EQ(At(px, 60, 10), 0xFFFF00FFu);
    // With blending off the green is written as is, despite its alpha of 0.
    EXPECT_EQ(At(px, 10, 60), 0xFF00FF00u);
    EXPECT_EQ(At(px, 60, 60), 0xFFFF0000u);
    // Outside the red square only the clear shows.
    EXPECT_EQ(At(px, 150, 150), 0xFF000000u);
}

TEST_F(GL, LockedTexturePixelsArriveExactly) {
    gfx.SetDesignSize(256, 192);
    const std::uint32_t t = gfx.TextureCreate(4, 4);
    auto* p = static_cast<std::uint32_t*>(gfx.TextureLock(t));
    // Every texel gets a distinct colour that never reaches the alpha byte. The largest, i = 15,
    // gives 15 * 0x0F0A05 = 0xE1964B.
    for (int i = 0; i < 16; ++i) p[i] = 0xFF000000u | (i * 0x0F0A05u);
    gfx.TextureUnlock(t);
    // Anisotropic filtering is turned off so that, at scale 1 on whole-pixel positions, each texel
    // lands unmixed on exactly one pixel.
    gfx.SetAnisotropic(false);
    const auto px = Frame([&] {
        auto q = Quad(4, 4, t, 1, 0xFFFFFFFF);
        gfx.DrawQuad(&q, 10, 20, 1, 1, 0, 0, 0);
    });
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(At(px, 10 + x, 20 + y), p[x + y * 4]) << x << "," << y;
}

// The device and the video mode are both set to 256 by 192 windowed so the border arithmetic below
// uses that exact screen size.
TEST_F(GL, TheScaledPictureIsCentredWithBlackBorders) {
    ASSERT_TRUE(gfx.Device()->Resize(256, 192));
    gfx.ChangeVideoMode(256, 192, false);
    gfx.SetDesignSize(128, 128);  // k = 1.5: 192 x 192 picture, 32 px borders left and right
    const auto px = Frame([&] {
        auto q = Quad(128, 128, 0, 1, 0xFFFFFFFF);
        gfx.DrawQuad(&q, 0, 0, 1, 1, 0, 0, 0);
    });
    // (256 - 192) / 2 = 32.
    EXPECT_EQ(gfx.shiftX, 32);
    EXPECT_EQ(At(px, 31, 100), 0xFF000000u);
    // Column 32 is the picture's first and 223 = 32 + 192 - 1 its last. The columns on either side
    // belong to the borders.
    EXPECT_EQ(At(px, 32, 100), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, 223, 100), 0xFFFFFFFFu);
    EXPECT_EQ(At(px, 224, 100), 0xFF000000u);
}

// Draws a mixed scene into a PNG for looking at. The only pixel check is that the corner, which
// nothing covers, shows the clear colour.
TEST_F(GL, Screenshot) {
    gfx.SetDesignSize(256, 192);
    gfx.SetClearColor(0xFF203040);
    const std::uint32_t t = gfx.TextureCreate(32, 32);
    auto* p = static_cast<std::uint32_t*>(gfx.TextureLock(t));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // A checkerboard of 8 texel squares, cut to a disc by alpha: opaque within radius 15
            // of the centre, half between 15 and 16, transparent beyond.
            const bool check = ((x / 8) + (y / 8)) % 2 == 0;
            const float d = std::hypot(x - 15.5f, y - 15.5f);
            const std::uint32_t a = d < 15 ? 255 : d < 16 ? 128 : 0;
            p[x + y * 32] = (a << 24) | (check ? 0xF0C060u : 0x3070E0u);
        }
    gfx.TextureUnlock(t);
    engine::ParticleSystem sys;
    sys.texture = t;
    sys.size = 32;
    sys.scale = 0.4f;
    std::vector<engine::Particle> parts(40);
    for (size_t i = 0; i < parts.size(); ++i) {
        // The 40 particles step 0.157 radians apart, so 39 * 0.157 = 6.12 carries them nearly once
        // round an ellipse centred at (128, 150).
        parts[i].x = 128 + 60 * std::cos(i * 0.157f);
        parts[i].y = 150 + 30 * std::sin(i * 0.157f);
        parts[i].color = 0xC0FFD080u;
        // The particles form a list linked by next; the last one's next is left as the Particle
        // default.
        if (i + 1 < parts.size()) parts[i].next = &parts[i + 1];
    }
    sys.particles = parts.data();
    sys.blend = engine::BlendMode::PointAdditive;
    gfx.SetAnisotropic(true);
    const auto px = Frame([&] {
        auto plain = Quad(32, 32, t, 1, 0xFFFFFFFF);
        gfx.DrawQuad(&plain, 20, 20, 2, 2, 0, 0, 0);
        auto tinted = Quad(32, 32, t, 1, 0xFFFF8080);
        // The last three arguments are the angle and a point inside the 32 by 32 quad, here its
        // middle, passed with the angle.
        gfx.DrawQuad(&tinted, 150, 50, 2, 2, 0.6f, 16, 16);
        auto faint = Quad(32, 32, t, 1, 0x80FFFFFF);
        gfx.DrawQuad(&faint, 200, 40, 1.5f, 1.5f, -0.3f, 16, 16);
        auto bright = Quad(32, 32, t, 3, 0xFF404040);
        gfx.DrawQuad(&bright, 100, 30, 1.5f, 1.5f, 0, 0, 0);
        gfx.DrawLine(10, 185, 246, 185, 0xFFFFFFFF);
        gfx.DrawBox(10, 100, 60, 130, 0xFF000000, 0xC0FFFFFF);
        gfx.DrawParticles(&sys);
    });
    const std::string dir = std::string(TEST_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(dir);
    // The PNG is written with the readback's width and the fixed height of 192.
    ASSERT_TRUE(engine::SavePng((dir + "/renderer.png").c_str(), px.data(), width, 192));
    EXPECT_EQ(At(px, 0, 0), 0xFF203040u);
}

// Pictures on a page of the atlas, drawn filtered, smaller and larger than they are: each looks as
// it does from a texture of its own, and never shows the pictures beside it on the page.
TEST_F(GL, AnAtlasPictureFilteredAtAnyScaleLooksAsOnItsOwnTextureWithoutItsNeighbours) {
    gfx.SetDesignSize(256, 192);
    gfx.SetAnisotropic(true);
    constexpr int kSide = 20;
    // A piece-like picture: green shades inside a transparent edge.
    auto paint = [](std::uint32_t* p) {
        // The interior green runs from 100+4+2 = 106 at (1,1) to 100+72+36 = 208 at (18,18). It
        // never carries into red, and red and blue stay 0 throughout.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const bool edge = x == 0 || y == 0 || x == kSide - 1 || y == kSide - 1;
                p[x + y * kSide] = edge ? 0u : 0xFF000000u | static_cast<std::uint32_t>(100 + 4 * x + 2 * y) << 8;
            }
    };
    // Magenta neighbours on its shelf and on the shelves above and below.
    const int perShelf = engine::Renderer::kAtlasPageSize / (kSide + 2 * engine::Renderer::kAtlasPadding);
    std::vector<std::uint32_t> page;
    std::uint32_t onPage = 0;
    for (int i = 0; i < 3 * perShelf; ++i) {
        const std::uint32_t t = gfx.TextureCreateInAtlas(kSide, kSide);
        auto* p = static_cast<std::uint32_t*>(gfx.TextureLock(t));
        // Only this one picture is the green one; every other picture on the page is magenta, so
        // any bleed from a neighbour brings red and blue in with it.
        if (i == perShelf + 5) {
            paint(p);
            onPage = t;
        } else {
            std::fill(p, p + kSide * kSide, 0xFFFF00FFu);
        }
        gfx.TextureUnlock(t);
        page.push_back(t);
    }
    const std::uint32_t own = gfx.TextureCreate(kSide, kSide);
    paint(static_cast<std::uint32_t*>(gfx.TextureLock(own)));
    gfx.TextureUnlock(own);

    struct Draw {
        float x, y, sx, sy, angle;
        int cx, cy;
    } draws[] = {
        {4, 4, 2, 2, 0, 0, 0},         // the table zoomed in
        {50, 4, 0.2f, 0.2f, 0, 0, 0},  // and out
        {60, 4, 0.2f, 2, 0, 0, 0},     // squeezed: the anisotropic filter's longest reach
        {4, 60, 2, 0.2f, 0, 0, 0},
        {70, 60, 1.3f, 1.3f, 0.5f, 10, 10},
        {100, 4, 0.5f, 0.5f, 0, 0, 0},
        {100, 120, 0.35f, 0.35f, 2.0f, 10, 10},
        {30, 150, 0.12f, 0.12f, 0.3f, 0, 0},
        {40, 150, 0.1f, 0.1f, 0, 0, 0},  // zoomed out on a window smaller than the design
    };
    const auto px = Frame([&] {
        for (const Draw& d : draws) {
            // Left the atlas picture, right the same one on its own texture.
            auto a = Quad(kSide, kSide, onPage, 1, 0xFFFFFFFF);
            gfx.DrawQuad(&a, d.x, d.y, d.sx, d.sy, d.angle, d.cx, d.cy);
            auto b = Quad(kSide, kSide, own, 1, 0xFFFFFFFF);
            gfx.DrawQuad(&b, d.x + 128, d.y, d.sx, d.sy, d.angle, d.cx, d.cy);
        }
    });
    const std::string dir = std::string(TEST_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(engine::SavePng((dir + "/atlas-filtering.png").c_str(), px.data(), width, 192));
    int greens = 0;
    for (int y = 0; y < 192; ++y) {
        for (int x = 0; x < 256; ++x) {
            const std::uint32_t c = At(px, x, y);
            // Green pictures and a black clear have no red or blue, so red or blue anywhere can
            // only come from a magenta neighbour. ASSERT stops at the first such pixel rather than
            // reporting thousands.
            ASSERT_EQ(c & 0xFF00FFu, 0u) << "a neighbour shows at " << x << "," << y;
            greens += ((c >> 8) & 0xFF) > 100;
            // Each atlas draw has its twin on its own texture 128 pixels to the right, so only the
            // left half is compared, against the pixel 128 to its right.
            if (x >= 128) continue;
            const int atlas = static_cast<int>((c >> 8) & 0xFF),
                      alone = static_cast<int>((At(px, x + 128, y) >> 8) & 0xFF);
            ASSERT_NEAR(atlas, alone, 2) << x << "," << y;
        }
    }
    // At scale 2 the 18 texel interior covers 36 by 36 pixels, and the atlas and own-texture
    // copies double that. The count also includes the smaller draws.
    EXPECT_GT(greens, 2 * (36 * 36 + 36 * 3)) << "the pictures were drawn";
}

// Renders the same scene twice, once through a frame and once by sending each draw straight to the
// device, and demands identical pixels.
TEST_F(GL, DrawsJoinedIntoRunsGiveThePixelsOfDrawsOneByOne) {
    gfx.SetDesignSize(256, 192);
    gfx.SetClearColor(0xFF203040);
    std::uint32_t t = gfx.TextureCreate(16, 16);
    auto* p = static_cast<std::uint32_t*>(gfx.TextureLock(t));
    // Texel alpha rises from 40 to 40 + 255/2 = 167 across the texture, so every quad drawn with
    // it blends with what lies under it.
    for (int i = 0; i < 256; ++i) p[i] = (static_cast<std::uint32_t>(40 + i / 2) << 24) | (i * 0x010307u & 0xFFFFFFu);
    gfx.TextureUnlock(t);
    const std::uint32_t u = Solid(4, 4, 0xC080FF40u);
    // Overlapping translucent quads of one texture (joined), a change of texture and of blend
    // mode between them, lines and points: the order of blending is what must survive.
    auto scene = [&] {
        for (int i = 0; i < 40; ++i) {
            // Quads 8, 17, 26 and 35 switch to the solid texture and 12, 25 and 38 to additive
            // blending; these switches break the runs of joined draws. The tint darkens with i: at
            // i = 39 it is 0xFFFFFFFF - 39 * 0x030201 = 0xFF8AB1D8.
            auto q = Quad(16, 16, i % 9 == 8 ? u : t, i % 13 == 12 ? 2 : 1,
                          0xFFFFFFFF - static_cast<std::uint32_t>(i) * 0x030201u);
            // Neighbouring quads overlap, 4.5 pixels apart and 32 wide at scale 2, so a reordering
            // inside a joined run would change the blended result.
            gfx.DrawQuad(&q, 20.0f + i * 4.5f, 30.0f + (i % 7) * 9.0f, 2, 2, i * 0.2f, 8, 8);
        }
        for (int i = 0; i < 5; ++i) gfx.DrawLine(5, 5.0f + i * 3, 250, 150.0f - i * 7, 0x80FFFFFF);
        gfx.DrawBox(100, 120, 180, 170, 0xFFFF0000, 0x6000FF00);
    };
    auto post = [&] {
        auto q = Quad(40, 40, t, 1, 0xC0FFFFFF);
        gfx.DrawQuad(&q, 200, 140, 1, 1, 0, 0, 0);
        gfx.DrawQuad(&q, 210, 150, 1, 1, 0, 0, 0);
    };
    EXPECT_EQ(gfx.BeginFrame(), 0);
    scene();
    gfx.EndFrame();
    gfx.BeginPostFrame();
    post();
    // Read inside the post frame, before EndPostFrame, like Frame does.
    const auto joined = Read();
    gfx.EndPostFrame();

    // The same frame with every draw sent on its own, as the device draws outside a frame.
    engine::RenderDevice& dev = *gfx.Backend();
    // Same clear colour as the framed pass, so the two pictures can match pixel for pixel.
    dev.BeginTarget(engine::RenderTarget::Scene, 0xFF203040);
    scene();
    dev.EndTarget();
    dev.BeginTarget(engine::RenderTarget::BackBuffer, 0xFF203040);
    // Brings the scene into the back buffer before the post draws, as the framed pass shows them
    // over the scene.
    dev.CopySceneToBackBuffer();
    // Alpha blending is set before the post draws in place of the state the scene's last draw
    // left.
    gfx.SetBlendMode(engine::BlendMode::Alpha);
    post();
    const auto single = Read();
    dev.EndTarget();
    ASSERT_EQ(joined.size(), single.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < joined.size(); ++i) differ += joined[i] != single[i];
    // Exact equality: joining draws must not change even one pixel.
    EXPECT_EQ(differ, 0u);
    // Guards against both passes drawing nothing and so trivially matching.
    EXPECT_GT(
        std::count_if(joined.begin(), joined.end(), [](std::uint32_t c) { return (c | 0xFF000000u) != 0xFF203040u; }),
        5000)
        << "the quads are on the picture";
}

TEST_F(GL, ATexturePaintedBetweenTwoOfItsDrawsShowsTheOldPictureFirst) {
    gfx.SetDesignSize(256, 192);
    // Anisotropic filtering off keeps the solid texture from mixing with anything at the quads'
    // edges.
    gfx.SetAnisotropic(false);
    const std::uint32_t t = Solid(4, 4, 0xFFFF0000u);
    const auto px = Frame([&] {
        auto q = Quad(20, 20, t, 1, 0xFFFFFFFF);
        // This draw is issued while the texture is red, before the relock below repaints it green.
        gfx.DrawQuad(&q, 0, 0, 1, 1, 0, 0, 0);
        auto* p = static_cast<std::uint32_t*>(gfx.TextureLock(t));
        std::fill(p, p + 16, 0xFF00FF00u);
        gfx.TextureUnlock(t);
        gfx.DrawQuad(&q, 50, 0, 1, 1, 0, 0, 0);
    });
    // The first quad keeps the picture the texture had when it was drawn, even though the repaint
    // comes before the frame ends.
    EXPECT_EQ(At(px, 10, 10), 0xFFFF0000u);
    EXPECT_EQ(At(px, 60, 10), 0xFF00FF00u);
}

TEST_F(GL, AnUnchangedFrameIsNotPresentedAndThePictureStaysReadable) {
    gfx.SetDesignSize(256, 192);
    float x = 10;
    auto draw = [&] {
        auto q = Quad(30, 30, 0, 1, 0xFFFFC000);
        gfx.DrawQuad(&q, x, 10, 1, 1, 0, 0, 0);
    };
    // FramesSent counts from 1 here: the read inside this frame sends it.
    const auto first = Frame(draw);  // read inside the frame: sent and presented
    ASSERT_EQ(gfx.Device()->FramesSent(), 1);
    for (int i = 0; i < 3; ++i) {
        // These frames draw the same quad at the same place and read nothing, so the device may
        // skip them.
        ASSERT_EQ(gfx.BeginFrame(), 0);
        draw();
        gfx.EndFrame();
        gfx.BeginPostFrame();
        gfx.EndPostFrame();
    }
    EXPECT_EQ(gfx.Device()->FramesSent(), 1);
    EXPECT_EQ(gfx.Device()->FramesSkipped(), 3);
    // Read with no frame around it must still find the last sent picture.
    EXPECT_TRUE(Read() == first) << "after skipped frames the back buffer still holds the last picture";
    // Reading inside an unchanged frame sends it, which is why the count below reaches 3: the
    // first frame, this one and the moved one.
    EXPECT_TRUE(Frame(draw) == first) << "read inside an unchanged frame";
    x = 11;
    const auto moved = Frame(draw);
    EXPECT_EQ(gfx.Device()->FramesSent(), 3);
    // The quad spans x = 10..39 at x = 10 and 11..40 at x = 11, so pixel 40 is lit only after the
    // move.
    EXPECT_EQ(At(moved, 40, 20), 0xFFFFC000u);
    EXPECT_EQ(At(first, 40, 20), 0xFF000000u);
}

// What a frame of the table shows; each case of the test below changes one thing.
struct Scene {
    // The defaults are the frame before each case; each case changes one field of a copy.
    float pieceX = 60;
    std::uint32_t pieceColor = 0xFFFFFFFF;
    int particles = 20;
    float lineEnd = 200;
    bool extraPiece = false;
    float glassX = 50;  // where the post layer shows part of the scene, magnified (over the moving piece)
    bool repaint = false;
};

TEST_F(GL, AFrameRedrawnWhereItChangedGivesThePixelsOfTheWholeFrame) {
    gfx.SetDesignSize(256, 192);
    gfx.SetAnisotropic(true);
    // The table texture backs the whole screen; the piece texture serves both the pieces and the
    // particles.
    std::uint32_t table = gfx.TextureCreate(64, 64), piece = gfx.TextureCreate(16, 16);
    auto paint = [&](std::uint32_t t, int n, std::uint32_t salt) {
        auto* p = static_cast<std::uint32_t*>(gfx.TextureLock(t));
        for (int i = 0; i < n * n; ++i)
            p[i] = (i % n < 2 ? 0x60000000u : 0xFF000000u) | ((i * 0x030507u + salt) & 0xFFFFFFu);
        gfx.TextureUnlock(t);
    };
    paint(table, 64, 0);
    paint(piece, 16, 0x40);
    engine::ParticleSystem sys;
    sys.texture = piece;
    sys.size = 16;
    sys.scale = 0.5f;
    sys.blend = engine::BlendMode::PointAdditive;
    std::vector<engine::Particle> parts(40);
    // Draws one whole frame, scene then post layer, from a Scene. It is called twice per case so
    // the device can compare consecutive frames.
    auto draw = [&](const Scene& sc) {
        ASSERT_EQ(gfx.BeginFrame(), 0);
        auto back = Quad(256, 192, table, 0, 0xFFFFFFFF);
        // Called with the quad alone; the background is drawn with blend 0, blending off.
        gfx.DrawQuad(&back);
        for (int i = 0; i < 6; ++i) {
            auto q = Quad(16, 16, piece, 1, i == 2 ? sc.pieceColor : 0xFFFFFFFF);
            gfx.DrawQuad(&q, i == 2 ? sc.pieceX : 20.0f + i * 30, 40.0f + i * 7, 1.5f, 1.5f, i * 0.3f, 8, 8);
        }
        if (sc.extraPiece) {
            auto q = Quad(16, 16, piece, 1, 0xFFFFFFFF);
            gfx.DrawQuad(&q, 120, 150, 1, 1, 0, 0, 0);
        }
        gfx.DrawLine(10, 100, sc.lineEnd, 120, 0xFF00FFFF);
        gfx.EndFrame();
        gfx.BeginPostFrame();
        // The particle list is rebuilt each frame, with the last next set to nullptr so the list
        // ends at sc.particles.
        for (int i = 0; i < sc.particles; ++i) {
            parts[i] = engine::Particle{};
            parts[i].x = 40.0f + i * 3.0f;
            parts[i].y = 160.0f - i;
            parts[i].color = 0x80FFC080u;
            parts[i].next = i + 1 < sc.particles ? &parts[i + 1] : nullptr;
        }
        // With no particles the system gets a null list rather than a pointer to stale entries.
        sys.particles = sc.particles ? parts.data() : nullptr;
        gfx.DrawParticles(&sys);
        // The glass samples the screen itself. The design rectangle from (glassX, 40) to
        // (glassX+20, 60) is turned into screen texture coordinates and spread over a 40 by 40
        // quad, so it shows twice magnified.
        engine::Quad glass = Quad(40, 40, gfx.GetScreen(), 1, 0xFFFFFFFF);
        const engine::PointF uv0 = gfx.DesignToScreenUV(sc.glassX, 40), uv1 = gfx.DesignToScreenUV(sc.glassX + 20, 60);
        // Corners 0 and 1 form the left edge and 2 and 3 the right; corners 0 and 3 form the top
        // and 1 and 2 the bottom, following the order set in Quad.
        glass.v[0].u = glass.v[1].u = uv0.x;
        glass.v[2].u = glass.v[3].u = uv1.x;
        glass.v[0].v = glass.v[3].v = uv0.y;
        glass.v[1].v = glass.v[2].v = uv1.y;
        gfx.DrawQuad(&glass, 200, 130, 1, 1, 0, 0, 0);
        gfx.EndPostFrame();
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        bool textureRepainted;
    } cases[] = {
        {"a piece moved", [](Scene& s) { s.pieceX += 7.5f; }, false},
        {"a piece tinted", [](Scene& s) { s.pieceColor = 0xFF80FF80u; }, false},
        {"particles gone and come", [](Scene& s) { s.particles = 12; }, false},
        {"a line longer", [](Scene& s) { s.lineEnd = 240; }, false},
        {"a piece more on the table", [](Scene& s) { s.extraPiece = true; }, false},
        {"the glass moved over the scene", [](Scene& s) { s.glassX = 150; }, false},
        {"the piece picture repainted", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Scene before;
        Scene after;
        if (c.change) c.change(after);
        // The piece is repainted to its usual picture before every case, so the previous case's
        // repaint does not carry over.
        paint(piece, 16, 0x40);
        // Forces the next frame to be sent whole, so each case starts from a complete picture.
        gfx.RepaintNextFrame();
        draw(before);
        // In the repaint case, draw calls and Scene stay identical; only the texture's pixels
        // differ from the frame before.
        if (c.textureRepainted) paint(piece, 16, 0x2345);
        const int inPart = gfx.Device()->FramesSentInPart();
        draw(after);
        // The frame after the change must be sent in part, not whole and not skipped.
        ASSERT_EQ(gfx.Device()->FramesSentInPart(), inPart + 1) << "drawn where it changed";
        const engine::PixelRect r = gfx.Device()->LastChange().back;
        // The changed back-buffer rectangle has to be smaller than the whole 256 by 192 screen.
        EXPECT_LT((r.x1 - r.x0) * (r.y1 - r.y0), 256 * 192) << "not all of it";
        const auto part = Read();
        // The same frame again, forced whole, serves as the reference for the partly drawn one.
        gfx.RepaintNextFrame();
        draw(after);
        const auto whole = Read();
        ASSERT_EQ(part.size(), whole.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < part.size(); ++i) differ += part[i] != whole[i];
        EXPECT_EQ(differ, 0u);
    }
}

// The largest difference of any channel between two pictures of the same size.
int LargestDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    // Pictures of different sizes score 256, beyond any real channel difference of at most 255, so
    // every tolerance check fails. Only the common prefix is compared.
    int most = a.size() == b.size() ? 0 : 256;
    // All four bytes are compared, alpha included. For example, 0xFF102030 against 0xFF122D30
    // scores 13 from the green byte.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            most = std::max(
                most, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)));
    return most;
}

// Where two pictures of the same size differ by more than 2 in any channel: how many pixels, and
// the most in one row or column.
struct Difference {
    // mostInALine is the largest count of differing pixels in any single row or any single column.
    int pixels = 0, mostInALine = 0;
};
Difference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width) {
    Difference d;
    // Mismatched sizes or a width of 0 or less report 1 << 30 for both, failing any bound a caller
    // sets.
    if (a.size() != b.size() || width <= 0) return {1 << 30, 1 << 30};
    // The height comes from the pixel count, so a size that is not a multiple of width drops the
    // remainder from the row table.
    const int height = static_cast<int>(a.size()) / width;
    std::vector<int> rows(static_cast<std::size_t>(height)), columns(static_cast<std::size_t>(width));
    for (std::size_t i = 0; i < a.size(); ++i) {
        bool differs = false;
        for (int shift = 0; shift < 32; shift += 8)
            differs = differs ||
                      std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)) > 2;
        if (!differs) continue;
        ++d.pixels;
        // Pixel i lies in row i / width and column i % width. Both counters are raised, and the
        // larger of the two joins the running maximum.
        d.mostInALine = std::max({d.mostInALine, ++rows[i / static_cast<std::size_t>(width)],
                                  ++columns[i % static_cast<std::size_t>(width)]});
    }
    return d;
}

TEST_F(GL, AKeptLayerMovedScaledOrChangedShowsWhatItsWholeRedrawShows) {
    gfx.SetDesignSize(256, 192);
    // Everything below uses kept layers, so the test stops if the renderer has none.
    ASSERT_TRUE(gfx.KeepsLayers());
    const std::uint32_t table = gfx.TextureCreate(64, 64), piece = gfx.TextureCreate(16, 16);
    auto paint = [&](std::uint32_t t, int n) {
        auto* p = static_cast<std::uint32_t*>(gfx.TextureLock(t));
        // The first three texels of each row are translucent (alpha 0x70), so whatever lies under
        // the table shows through them.
        for (int i = 0; i < n * n; ++i) p[i] = (i % n < 3 ? 0x70000000u : 0xFF000000u) | ((i * 0x0305A7u) & 0xFFFFFFu);
        gfx.TextureUnlock(t);
    };
    paint(table, 64);
    paint(piece, 16);
    // The solid picture drawn before the layer when underFirst is set.
    const std::uint32_t under = Solid(8, 8, 0xFF3060C0u);
    // The table is smaller than the screen at this scale. Over a picture drawn before the layer,
    // that picture shows through where the layer draws nothing or only in part; laid on the
    // cleared screen, the picture takes the clear and stands in the scene's place.
    gfx.SetClearColor(0xFF50A020u);
    // Chooses between the two ways the layer is laid down: over the picture drawn first, or on the
    // cleared screen.
    bool underFirst = true;
    struct View {
        // The starting view: offset (-40, -30) at scale 0.8, with piece 3 at x = 100.
        float x = -40, y = -30, scale = 0.8f;
        float pieceX = 100;
    };
    // keep wraps the table and pieces in a kept layer. settling is passed to EndKeptLayer, and in
    // the zoom cases below it decides between a scaled picture and a sharp redraw.
    auto draw = [&](const View& v, bool keep, bool settling) {
        ASSERT_EQ(gfx.BeginFrame(), 0);
        // Set inside every frame, so the kept and direct pictures filter alike.
        gfx.SetAnisotropic(true);
        auto back = Quad(256, 192, under, 0, 0xFFFFFFFF);
        // Drawn with no position, blending off, before the scene view applies.
        if (underFirst) gfx.DrawQuad(&back);
        gfx.SetSceneView(v.scale, v.x, v.y);
        if (keep) gfx.BeginKeptLayer();
        auto cloth = Quad(300, 260, table, 1, 0xFFFFFFFF);
        gfx.DrawQuad(&cloth);
        for (int i = 0; i < 14; ++i) {
            // Each piece gets a translucent black copy 2 pixels down and right, under the white
            // piece drawn next.
            auto q = Quad(16, 16, piece, 1, 0x80000000u);
            const float x = i == 3 ? v.pieceX : 10.0f + i * 27.0f, y = 20.0f + i * 17.0f;
            gfx.DrawQuad(&q, x + 2, y + 2, 1.5f, 1.5f, i * 0.4f, 8, 8);
            q.color = 0xFFFFFFFF;
            gfx.DrawQuad(&q, x, y, 1.5f, 1.5f, i * 0.4f, 8, 8);
        }
        if (keep) gfx.EndKeptLayer(settling);
        gfx.ClearSceneView();
        gfx.EndFrame();
        gfx.BeginPostFrame();
        gfx.EndPostFrame();
    };
    // ForgetKeptLayer discards the kept picture, so the next kept frame draws the layer whole.
    // That gives the reference for a moved, scaled or changed view.
    auto redrawn = [&](const View& v) {
        gfx.ForgetKeptLayer();
        draw(v, true, false);
        return Read();
    };
    // Draws with no kept layer at all, the plain picture a kept one must match.
    auto direct = [&](const View& v) {
        draw(v, false, false);
        return Read();
    };
    // Set by hand because this test reads only through Read, which leaves width unset.
    width = 256;
    for (const bool first : {true, false}) {
        underFirst = first;
        SCOPED_TRACE(first ? "over a picture drawn first" : "on the cleared screen");
        const View start;
        // Starts each pass from a freshly drawn kept layer at the starting view.
        const auto kept = redrawn(start);
        EXPECT_LE(LargestDifference(kept, direct(start)), 1) << "the kept picture shows the layer as drawn";

        struct Case {
            const char* name;
            float dx, dy;
        } moves[] = {
            {"right", 7, 0}, {"left", -9, 0},         {"down", 0, 5},
            {"up", 0, -6},   {"up and right", 4, -3}, {"far down left", -100, 61},
        };
        for (const Case& c : moves) {
            SCOPED_TRACE(c.name);
            // Every move starts from a kept layer at the start view, so exactly one move is
            // measured.
            redrawn(start);
            // Each whole-pixel move must reuse the kept picture shifted, raising moved by exactly
            // one.
            const int moved = gfx.KeptCounts().moved;
            View v = start;
            v.x += c.dx;
            v.y += c.dy;
            draw(v, true, false);
            EXPECT_EQ(gfx.KeptCounts().moved, moved + 1) << "moved, not drawn whole";
            const auto panned = Read();
            // The reference is a whole redraw at the new view.
            const Difference d = Compare(panned, redrawn(v), 256);
            // A rounding apart at a few edges; a seam or a stale strip would fill a line.
            EXPECT_LE(d.pixels, 256 * 192 / 500);
            // The pixel bound is 256 * 192 / 500 = 98. A seam or stale strip would line up in one
            // row or column and exceed 8 there.
            EXPECT_LE(d.mostInALine, 8);
        }

        // A move by part of a pixel, a piece that moved, a zoom: drawn whole, the zoom once it rests.
        redrawn(start);
        // Half a pixel cannot be reached by shifting the kept picture, so the layer is drawn
        // whole, raising redrawn.
        View half = start;
        half.x += 0.5f;
        const int redraws = gfx.KeptCounts().redrawn;
        draw(half, true, false);
        EXPECT_EQ(gfx.KeptCounts().redrawn, redraws + 1);
        const auto halfKept = Read();
        EXPECT_LE(LargestDifference(halfKept, direct(half)), 1);
        View other = start;
        other.pieceX = 140;
        // The kept layer is first set back to the start view so that only the piece differs in the
        // next frame.
        draw(start, true, false);
        draw(other, true, false);
        const auto otherKept = Read();
        EXPECT_LE(LargestDifference(otherKept, direct(other)), 1) << "a changed layer is drawn anew";
        View zoomed = start;
        zoomed.scale = 1.0f;
        draw(start, true, false);
        // A fresh kept layer at the start view, so the zoom scales a known picture.
        redrawn(start);
        // The count is taken before the first zoom; the zoom-out below is the second scaled frame
        // since.
        const int scaled = gfx.KeptCounts().scaled;
        draw(zoomed, true, true);
        EXPECT_EQ(gfx.KeptCounts().scaled, scaled + 1) << "while the zoom is under way, the picture scaled";
        const auto scaledPicture = Read();
        // A scaled picture blurs, so it must differ from the direct draw by more than 8.
        EXPECT_GT(LargestDifference(scaledPicture, direct(zoomed)), 8) << "not sharp yet";
        draw(zoomed, true, false);
        const auto sharp = Read();
        EXPECT_LE(LargestDifference(sharp, direct(zoomed)), 1) << "sharp once it rests";
        // The check that follows needs the cleared screen under the layer, so it runs only when no
        // picture was drawn first.
        if (first) continue;
        // Zoomed out, the scene's clear shows round the scaled picture, where the table was.
        View out = start;
        out.scale = 0.6f;
        // Again the kept layer is returned to the start view and redrawn before zooming out.
        draw(start, true, false);
        redrawn(start);
        // At scale 0.8 this pixel is covered by the table.
        ASSERT_NE(At(Read(), 190, 150), 0xFF50A020u) << "the table, before";
        draw(out, true, true);
        // Shrunk to 0.6, the table no longer reaches this pixel, so the clear colour shows there.
        EXPECT_EQ(gfx.KeptCounts().scaled, scaled + 2);
        EXPECT_EQ(At(Read(), 190, 150), 0xFF50A020u) << "the clear round the picture zoomed out";
    }
}

}  // namespace
