/*
 * Tests how a Board cuts a generated picture into pieces, and how single pieces turn, fly and
 * fade. Picture writes a fixed, fully opaque PNG into the headless game's home folder, and Init
 * loads it. Each test then sets board.state by hand before calling Update, so the cut runs on a
 * chosen frame. Snapshot records each grid piece's turn, flight target, sprite position and
 * outline, so two cuts can be compared field by field. The SinglePiece fixture builds one 100 x
 * 100 piece without a board.
 */
#include "game/board/Board.h"
#include "engine/gfx/Renderer.h"
#include "engine/gui/Sprite.h"
#include "engine/platform/ImageCodec.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using jigsaw::Piece;

// The pixel data and the file name depend only on w and h, so two calls with the same size give
// the same picture at the same path.
std::string Picture(testsupport::HeadlessGame& g, int w, int h) {
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
    // i is converted to unsigned and the product wraps at 32 bits. The shift then leaves 24 bits,
    // so the OR'd top byte stays 0xFF and every pixel is opaque.
    for (int i = 0; i < w * h; ++i) px[i] = 0xFF000000u | (i * 2654435761u >> 8);
    const std::string file = g.home / ("pic" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    engine::SavePng(file.c_str(), px.data(), w, h);
    return file;
}

struct PieceState {
    int quarterTurns;
    engine::Point dest;
    engine::PointF start;
    std::vector<float> outline;
    // The defaulted == compares all four fields, so two snapshots match only if their outline
    // points are equal and in the same order.
    bool operator==(const PieceState&) const = default;
};

std::vector<PieceState> Snapshot(const jigsaw::Board& b) {
    std::vector<PieceState> out;
    for (const Piece* p : b.grid) {
        PieceState s{p->quarterTurns, p->flightTarget, p->sprite->pos, {}};
        // The walk starts at outline->next, so the head node's own point is never recorded. Points
        // go in as x, y pairs.
        for (const PieceOutline* n = p->outline->next; n; n = n->next) {
            s.outline.push_back(n->x);
            s.outline.push_back(n->y);
        }
        out.push_back(s);
    }
    return out;
}

// With 4 requested, the 480 x 360 picture is cut 5 x 4 = 20 pieces. 14 of them lie on the border,
// since 20 minus the 3 x 2 inner cells leaves 14, and the ring size and edge joins both match that
// count.
TEST(Board, BootsThroughPictureAndPreviewThenCutsInTheThirdUpdate) {
    testsupport::HeadlessGame g;
    jigsaw::Board board;
    board.Init(nullptr, Picture(g, 480, 360).c_str(), 4, 0, nullptr, false, 0.5f, 0);
    board.state = jigsaw::BoardPhase::Picture;
    // Each of the first two updates only advances the phase and returns 0. The stack is still
    // empty after them.
    EXPECT_EQ(board.Update(), 0);
    EXPECT_EQ(board.state, jigsaw::BoardPhase::PictureWithGrid);
    EXPECT_EQ(board.Update(), 0);
    EXPECT_EQ(board.state, jigsaw::BoardPhase::CutDue);
    EXPECT_TRUE(board.Stack().empty());
    board.Update();
    EXPECT_EQ(board.state, jigsaw::BoardPhase::Playing);
    EXPECT_EQ(board.countX, 5);
    EXPECT_EQ(board.countY, 4);
    ASSERT_EQ(board.Stack().size(), 20u);
    EXPECT_EQ(board.ring.size(), 14u);
    EXPECT_EQ(board.Stats().fragmentsLeft, 20);
    EXPECT_EQ(board.Stats().edgeJoinsLeft, 14);
    EXPECT_FLOAT_EQ(board.ringStepTime, 0.8f / 7);
    // Every piece image is the cell plus its margins, and flies in from beyond the screen.
    const engine::Point tex = g->GetGfx()->GetTextureWH(board.grid[0]->sprite->GetTexture());
    EXPECT_EQ(tex, (engine::Point{board.layout.size.pieceW + 1, board.layout.size.pieceH + 1}));
    for (const Piece* p : board.Stack()) {
        // The centre of a 1024 x 768 screen is (512, 384), and its corners lie 640 away from it. A
        // distance over 700 therefore puts every start point outside the screen.
        const float dx = p->GetPosX() - 512, dy = p->GetPosY() - 384;
        EXPECT_GT(std::sqrt(dx * dx + dy * dy), 700.0f);
        // Flight targets stay at least 48 pixels inside both side clip edges.
        EXPECT_GE(p->flightTarget.x, board.clipLeft + 48);
        EXPECT_LE(p->flightTarget.x, board.clipRight - 48);
    }
}

// Play draws the picture and never the cut's lines: once play is drawn the lines' layer is gone
// and the picture, drawn as the guide, lives on the device only.
TEST(Board, PlayKeepsNeitherTheCutsLinesNorThePicturesPixelsOnceDrawn) {
    testsupport::HeadlessGame g;
    engine::Renderer* gfx = g->GetGfx();
    jigsaw::Board board;
    board.Init(nullptr, Picture(g, 480, 360).c_str(), 4, 0, nullptr, false, 0.5f, 0);
    // Starting at CutDue makes the very first Update perform the cut.
    board.state = jigsaw::BoardPhase::CutDue;
    board.Update();
    ASSERT_EQ(board.state, jigsaw::BoardPhase::Playing);
    ASSERT_NE(board.gridLayer, nullptr) << "the lines are kept until play is drawn";
    const std::uint32_t picture = board.picture->GetTexture();
    EXPECT_NE(gfx->TextureLock(picture), nullptr) << "not drawn yet: still readable";
    // The lock must be released before the frame is drawn, or the render would run against a
    // locked texture.
    gfx->TextureUnlock(picture);
    // Turning the guide on makes Render draw the picture's texture.
    board.Assembly().ToggleGuidePicture();
    gfx->BeginFrame();
    board.Render();
    gfx->EndFrame();
    // The layer and the pixels are checked only after the post-frame pair that follows EndFrame.
    gfx->BeginPostFrame();
    gfx->EndPostFrame();
    EXPECT_EQ(board.gridLayer, nullptr);
    EXPECT_EQ(gfx->TextureLock(picture), nullptr) << "drawn, the picture's pixels are gone";
    // The next frame of play goes on without the layer.
    gfx->BeginFrame();
    board.Render();
    gfx->EndFrame();
}

// Both cuts use the same file, the same options and the same seed. With turning allowed, more than
// 5 of the 20 pieces must come out turned; with it off, none may.
TEST(Board, TheSameOptionsCutTheSameWayEveryTime) {
    testsupport::HeadlessGame g;
    const std::string pic = Picture(g, 480, 360);
    auto cut = [&](bool turningAllowed) {
        jigsaw::Board b;
        b.Init(nullptr, pic.c_str(), 4, 0, nullptr, turningAllowed, 0.8f, 0);
        b.state = jigsaw::BoardPhase::CutDue;
        g->GetRandom().Seed(12345.0f);  // whatever the generator did before, the cut reseeds it
        b.Update();
        return Snapshot(b);
    };
    const auto a = cut(true), b = cut(true);
    ASSERT_EQ(a.size(), 20u);
    EXPECT_TRUE(a == b);
    int turned = 0;
    // The bool adds as 0 or 1.
    for (const PieceState& s : a) turned += s.quarterTurns != 0;
    EXPECT_GT(turned, 5);
    for (const PieceState& s : cut(false)) EXPECT_EQ(s.quarterTurns, 0);
}

// Asking for 2 pieces on a side leaves the stack empty after the cut, and the refusal shows up
// only in the diagnostic log.
TEST(Board, TooFewPiecesOnASideAreRefused) {
    testsupport::HeadlessGame g;
    jigsaw::Board board;
    testsupport::DiagCapture diag;
    board.Init(nullptr, Picture(g, 480, 360).c_str(), 2, 0, nullptr, false, 0.5f, 0);
    board.state = jigsaw::BoardPhase::CutDue;
    board.Update();
    EXPECT_TRUE(board.Stack().empty());
    EXPECT_TRUE(diag.Contains("too few pieces"));
}

// Heights up to 692 keep scale 1. A height of 800 expects 86.5 / 100 = 0.865, that is 692 / 800.
// Every height stays centred at (512, 384).
TEST(Board, APictureTallerThanTheTableIsScaledDown) {
    testsupport::HeadlessGame g;
    struct Case {
        int h;
        float scale;
    } cases[] = {{600, 1.0f}, {692, 1.0f}, {800, (692 * 100.0f / 800) / 100}};
    for (const Case& c : cases) {
        jigsaw::Board board;
        board.Init(nullptr, Picture(g, 400, c.h).c_str(), 3, 0, nullptr, false, 0, 0);
        EXPECT_FLOAT_EQ(board.picture->scale.x, c.scale) << c.h;
        EXPECT_FLOAT_EQ(board.picture->pos.x, 512);
        EXPECT_FLOAT_EQ(board.picture->pos.y, 384);
    }
}

class SinglePiece : public ::testing::Test {
protected:
    void SetUp() override {
        // The texture is the 100-pixel cell plus one, as in the cut test. Start and destination
        // are equal, so the piece begins at rest at (300, 200) with quarterTurns 3.
        jigsaw::PieceSetup o;
        o.texture = g->GetGfx()->TextureCreate(101, 101);
        o.cellW = o.cellH = 100;
        o.startX = o.destX = 300;
        o.startY = o.destY = 200;
        o.quarterTurns = 3;
        auto* outline = new PieceOutline;
        // A square with its corners 50 from the piece's origin, matching the 100 x 100 cell.
        const engine::Point square[4] = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
        jigsaw::raster::AppendOutline(square, outline, 4);
        p.SetOutline(outline);
        p.Setup(o, 0.5f);
    }
    testsupport::HeadlessGame g;
    Piece p;
};

TEST_F(SinglePiece, AQuarterTurnTakesAnEighthOfASecondAndLandsExactly) {
    // The turn pivots on (350, 200). The centre at (300, 200) is 50 to its left and ends 50 above
    // it, at (350, 150). The loop's 100-frame cap stops it if the turn never ends.
    p.StartQuarterTurn(350, 200);
    int frames = 0;
    while (p.Turning() && frames < 100) {
        p.Update(false, 1.0f / 90.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 10);  // 1/9 s at 90 updates a second
    EXPECT_EQ(p.quarterTurns, 0) << "3 wraps to 0";
    EXPECT_FLOAT_EQ(p.sprite->angle, 0.0f);
    EXPECT_FLOAT_EQ(p.GetPosX(), 350);
    EXPECT_FLOAT_EQ(p.GetPosY(), 150);
    p.fixed = true;
    p.StartQuarterTurn(0, 0);
    EXPECT_FALSE(p.Turning()) << "a fixed piece never turns";
}

TEST_F(SinglePiece, FlyInStopsOnItsDestinationWithoutOvershooting) {
    // From (0, 0) to (400, 3): x may only rise and never pass 400, while y, just 3 off, never
    // moves.
    p.SetPos(0, 0);
    p.FlyTo({400, 3});
    float lastX = 0;
    for (int i = 0; i < 200; ++i) {
        p.Update(false, 1.0f / 90.0f);
        EXPECT_LE(p.GetPosX(), 400.0f);
        EXPECT_GE(p.GetPosX(), lastX);
        lastX = p.GetPosX();
    }
    EXPECT_GT(p.GetPosX(), 394.0f) << "it lands on the spot, or stops once within 5 pixels of it";
    EXPECT_FLOAT_EQ(p.GetPosY(), 0) << "closer than 6 pixels on an axis: it stays";
    EXPECT_FALSE(p.Flying());
}

TEST_F(SinglePiece, EdgeOnlyModeFadesLooseInnerPiecesOnly) {
    // Update's first argument turns edge-only mode on. Each 90 frames of 1/90 s make one second,
    // long enough to reach alpha 0 or 1. Only the case with edge false and groupNumber 0 fades.
    p.edge = false;
    for (int i = 0; i < 90; ++i) p.Update(true, 1.0f / 90.0f);
    EXPECT_FLOAT_EQ(p.alpha, 0.0f);
    for (int i = 0; i < 90; ++i) p.Update(false, 1.0f / 90.0f);
    EXPECT_FLOAT_EQ(p.alpha, 1.0f);
    p.groupNumber = 3;
    for (int i = 0; i < 90; ++i) p.Update(true, 1.0f / 90.0f);
    EXPECT_FLOAT_EQ(p.alpha, 1.0f);
    p.groupNumber = 0;
    p.edge = true;
    for (int i = 0; i < 90; ++i) p.Update(true, 1.0f / 90.0f);
    EXPECT_FLOAT_EQ(p.alpha, 1.0f);
}

}  // namespace
