// The picture a cut is made from: the book's picture up to 15 pieces along the short side, the
// large source scaled to CutResolution's size above, and the book's picture again, with a log
// line, whenever the large source is missing or unreadable. Shipped pictures and own ones alike.
#include "BoardFixture.h"

#include "game/data/Config.h"
#include "game/data/CutResolution.h"
#include "game/data/OwnPictureStore.h"
#include "game/data/PictureList.h"
#include "game/data/PictureSource.h"
#include "engine/core/Files.h"
#include "engine/core/PackReader.h"
#include "engine/gfx/Renderer.h"
#include "engine/gui/Sprite.h"
#include "engine/platform/ImageCodec.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace boardtest {
namespace {

using jigsaw::Board;
using testsupport::Quote;
using testsupport::RunCommand;
using testsupport::WriteFile;

constexpr std::uint32_t kSmall = 0xFFE02020u, kLarge = 0xFF2040E0u;
constexpr const char* kOwnName = "0123456789abcdef.jpg";

// A working folder whose picture pack holds "pic.png" (400 x 300, one colour) and "nolarge.png",
// whose pack of large pictures holds "pic.png" at 1600 x 1200 in another colour, and an own
// pictures' folder with a copy of the same two sizes. The game's pocket pack is linked in.
class FineCut : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        runDir = std::filesystem::current_path();
        std::filesystem::create_directories(work / "DATA");
        std::filesystem::create_directories(work / "own/.large");
        WriteFile(work / "pic.png", testsupport::PngOf(400, 300, [](int, int) { return kSmall; }));
        WriteFile(work / "large.png", testsupport::PngOf(1600, 1200, [](int, int) { return kLarge; }));
        Pack("low", {"pic.png=" + work / "pic.png", "nolarge.png=" + work / "pic.png"});
        Pack("hi", {"pic.png=" + work / "large.png"});
        WriteFile(work / (std::string("own/") + kOwnName),
                  testsupport::JpegOf(400, 300, [](int, int) { return kSmall; }));
        WriteFile(LargeCopy(), testsupport::JpegOf(1600, 1200, [](int, int) { return kLarge; }));
        previousOwn = jigsaw::PictureSource::OwnFolder();
        jigsaw::PictureSource::SetOwnFolder(work / "own");
        std::filesystem::create_symlink(runDir / Resources().pocketPack, work / Resources().pocketPack);
        std::filesystem::current_path(work.path());
    }
    void TearDown() override {
        jigsaw::PictureSource::SetOwnFolder(previousOwn);
        std::filesystem::current_path(runDir);
        BoardFixture::TearDown();
    }
    void Pack(const std::string& name, const std::vector<std::string>& members) {
        std::string cmd =
            Quote(PACKBUILDER_PATH) + " --password " + kPicturePackPassword + " " + Quote(work / ("DATA/" + name));
        for (const std::string& m : members) cmd += " " + Quote(m);
        ASSERT_EQ(RunCommand(cmd + " >/dev/null"), 0);
    }

    // A new board given the picture `name` at `min`, as the game starts one: from the picture pack
    // for a shipped picture.
    Board* Start(const std::string& name, int min) {
        board = std::make_unique<Board>();
        board->Init(Resources().smallPicturesPack, name.c_str(), min, 0, nullptr, false, 0.3f, 0);
        return board.get();
    }
    // The picture's pixel in its middle, as the cut reads it.
    static std::uint32_t Middle(Board* b) {
        engine::Renderer* gfx = engine::Renderer::Current();
        const std::uint32_t tex = b->picture->GetTexture();
        const auto* px = static_cast<const std::uint32_t*>(gfx->TextureLock(tex));
        const engine::Point size = b->picture->imageSize;
        const std::uint32_t c = px ? px[static_cast<std::size_t>(size.y / 2) * size.x + size.x / 2] : 0;
        gfx->TextureUnlock(tex);
        return c;
    }

    std::string LargeCopy() const { return work / (std::string("own/.large/") + kOwnName); }

    testsupport::TempDir work;
    std::filesystem::path runDir;
    std::string previousOwn;
};

TEST_F(FineCut, TheLargeSourceIsCutAboveFifteenPiecesAlongTheShortSide) {
    const std::string own = std::string(jigsaw::PictureSource::kOwnPrefix) + kOwnName;
    const struct {
        std::string name;
        int min;
        int w, h;
        std::uint32_t colour;
    } cases[] = {
        {"pic.png", 3, 400, 300, kSmall},    {"pic.png", 15, 400, 300, kSmall},
        {"pic.png", 16, 1365, 1024, kLarge},  // 21 x 16 pieces of 64 pixels and more
        {"pic.png", 40, 1600, 1200, kLarge},  // the source is smaller than 53 x 40 pieces ask: all of it
        {own, 15, 400, 300, kSmall},         {own, 16, 1365, 1024, kLarge},
        {own, 40, 1600, 1200, kLarge},
    };
    for (const auto& c : cases) {
        Board* b = Start(c.name, c.min);
        EXPECT_EQ(b->picture->imageSize.x, c.w) << c.name << " at " << c.min;
        EXPECT_EQ(b->picture->imageSize.y, c.h) << c.name << " at " << c.min;
        EXPECT_TRUE(testsupport::Near(Middle(b), c.colour))
            << c.name << " at " << c.min << std::hex << " " << Middle(b);
        // The record keeps naming the book's picture and its pack.
        EXPECT_EQ(b->picturePath, c.name);
    }

    // Cut, the count is the one the book shows for the picture's own size.
    Board* b = Start("pic.png", 16);
    b->state = jigsaw::BoardPhase::CutDue;
    b->Update();
    EXPECT_EQ(b->countX * b->countY, jigsaw::PiecesFor(16, 400, 300));
    EXPECT_EQ(static_cast<int>(b->grid.size()), jigsaw::PiecesFor(16, 400, 300));
}

TEST_F(FineCut, UpToFifteenPiecesThePictureIsTheBooksPixelForPixel) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> expected;
    const std::string bytes = testsupport::ReadFile(work / "pic.png");
    ASSERT_TRUE(engine::DecodeImage(bytes.data(), bytes.size(), w, h, expected));
    testsupport::DiagCapture log;
    Board* b = Start("pic.png", jigsaw::kFineCutFrom - 1);
    engine::Renderer* gfx = engine::Renderer::Current();
    const auto* px = static_cast<const std::uint32_t*>(gfx->TextureLock(b->picture->GetTexture()));
    ASSERT_NE(px, nullptr);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), px));
    gfx->TextureUnlock(b->picture->GetTexture());
    EXPECT_FALSE(log.Contains("fine cut")) << "the large source is not even looked at";
}

TEST_F(FineCut, AMissingOrUnreadableLargeSourceLeavesTheBooksPictureWithALogLine) {
    const std::string own = std::string(jigsaw::PictureSource::kOwnPrefix) + kOwnName;
    const struct {
        const char* what;
        std::string name;
        std::function<void()> spoil;
    } cases[] = {
        {"not in the pack", "nolarge.png", [] {}},
        {"a member that is no picture", "pic.png",
         [this] {
             WriteFile(work / "bad.png", "no picture at all");
             Pack("hi", {"pic.png=" + work / "bad.png"});
         }},
        {"a member cut short", "pic.png",
         [this] {
             const std::string whole = testsupport::ReadFile(work / "large.png");
             WriteFile(work / "short.png", whole.substr(0, whole.size() / 3));
             Pack("hi", {"pic.png=" + work / "short.png"});
         }},
        {"no pack of large pictures", "pic.png", [this] { testsupport::RemoveInsideTemp(work / "DATA/hi"); }},
        // A copy made before there were large copies: a source no larger than the picture.
        {"an own picture without a large copy", own, [this] { testsupport::RemoveInsideTemp(LargeCopy()); }},
        {"a large copy that is no picture", own, [this] { WriteFile(LargeCopy(), "garbage"); }},
        {"a folder in the large copy's place", own,
         [this] {
             testsupport::RemoveInsideTemp(LargeCopy());
             std::filesystem::create_directory(LargeCopy());
         }},
    };
    for (const auto& c : cases) {
        c.spoil();
        testsupport::DiagCapture log;
        Board* b = Start(c.name, jigsaw::kMaxPieces);
        EXPECT_EQ(b->picture->imageSize.x, 400) << c.what;
        EXPECT_EQ(b->picture->imageSize.y, 300) << c.what;
        EXPECT_TRUE(testsupport::Near(Middle(b), kSmall)) << c.what;
        EXPECT_TRUE(log.Contains("fine cut of " + c.name)) << c.what;
        // And it cuts.
        b->state = jigsaw::BoardPhase::CutDue;
        b->Update();
        EXPECT_EQ(static_cast<int>(b->grid.size()), jigsaw::PiecesFor(jigsaw::kMaxPieces, 400, 300)) << c.what;
    }
}

}  // namespace
}  // namespace boardtest
