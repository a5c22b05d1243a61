// The board on the real renderer with the game's own pictures, driven through SDL events: a join,
// the sort, the hint, the floating picture and the pocket, each saved for a look.
#include "game/board/Board.h"
#include "game/board/Pocket.h"
#include "game/board/ScoreCounter.h"
#include "game/data/Config.h"
#include "engine/gui/DiscEmitter.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/ParticleEmitter.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/Sprite.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"
#include "support/InputDriver.h"
#include "support/TestSupport.h"
#include "support/WorkFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

using jigsaw::Board;
using jigsaw::Piece;

class BoardPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ResetConfigToDefaults();
        // XDG_DATA_HOME points at the temporary folder while the fixture lives; the optional lets
        // it be set here, after home exists, and since it is declared after home it is undone
        // before the folder goes.
        dataHome.emplace("XDG_DATA_HOME", home.path());
        engine::SetDisplayOverride({1024, 768}, {{1024, 768, 60}});
        game = std::make_unique<engine::Application>();
        engine::SetCurrentApplication(game.get());
        ASSERT_EQ(game->Init("Test", "BoardPlay"), 0);
        game->SelectResolution(1024, 768, false);
        // The current folder is saved and then switched to the work folder, so the relative pack
        // names from Resources() open there; TearDown switches back before the application is
        // destroyed.
        previousDir = std::filesystem::current_path();
        std::filesystem::current_path(run);
        std::filesystem::create_directories(shots);

        {
            // Each PackReader lives only inside its braces: the pack stays open while its sprites
            // or fonts are read, and what was loaded outlives the reader.
            engine::PackReader pack(Resources().menuPack, kMenuPackPassword);
            plate = std::make_unique<engine::Sprite>(pack, Resources().whitePlate);
            shadow = std::make_unique<engine::Sprite>(pack, Resources().tileShadow);
        }
        {
            engine::PackReader pack(Resources().fontsPack, kFontsPackPassword);
            big = std::make_unique<engine::BitmapFont>(pack, Resources().bigFont);
            numbers = std::make_unique<engine::BitmapFont>(pack, Resources().pointsFont);
        }
        big->spacing = Resources().bigFontSpacing;
        big->SetColor(Tuning().mainTextColor);
        numbers->spacing = Resources().pointsFontSpacing;
        // SetColor takes an int, so the opaque-white bit pattern is cast rather than written as a
        // negative literal.
        numbers->SetColor(static_cast<int>(0xFFFFFFFFu));
        {
            engine::PackReader pack(Resources().effectsPack, kEffectsPackPassword);
            board = std::make_unique<Board>(pack);
        }
        // The board only points at these sprites and fonts; the fixture keeps ownership, and
        // TearDown destroys the board before any of them.
        board->plate = plate.get();
        board->pocket->shadow = shadow.get();
        board->fonts.score = big.get();
        board->fonts.expense = numbers.get();

        drive = std::make_unique<testsupport::InputDriver>(*game);
        // One frame of the driver: sparks, then Board::Update, whose result is kept in code and
        // returned; onFrame, when set, runs after the board on every frame.
        drive->update = [this] {
            // As the game's frame: the board's sparks, then the board.
            board->UpdateSparks();
            code = board->Update();
            if (onFrame) onFrame();
            return code;
        };
        drive->render = [this] { board->Render(); };
        // After PostRender the back buffer is read and saved only when a shot name is pending;
        // clearing the name makes each Shot call save exactly one frame.
        drive->post = [this] {
            board->PostRender();
            if (shotName.empty()) return;
            std::vector<std::uint32_t> px;
            int w = 0, h = 0;
            if (game->GetGfx()->Device()->ReadPixels(engine::RenderTarget::BackBuffer, px, w, h))
                engine::SavePng((shots + "/" + shotName).c_str(), px.data(), w, h);
            shotName.clear();
        };
    }
    void TearDown() override {
        // The driver goes first because its lambdas capture this and use the board, then the board
        // before the sprites and fonts it points at, and the application last.
        drive.reset();
        board.reset();
        big.reset();
        numbers.reset();
        plate.reset();
        shadow.reset();
        std::filesystem::current_path(previousDir);
        game.reset();
        engine::SetCurrentApplication(nullptr);
        engine::ClearDisplayOverride();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) drive->Frame();
    }
    // The name is set before the frame so that the post hook of this same frame saves it.
    void Shot(const std::string& name) {
        shotName = name;
        drive->Frame();
    }
    // Boots the board through its picture and preview to the cut.
    void Play(const char* picture, int shortSidePieces, const char* pack) {
        // The state is forced to Picture after Init; three frames must carry the board through to
        // Playing, or the test stops at the assertion.
        board->Init(pack, picture, shortSidePieces, 0, nullptr, false, 0.6f, 0);
        board->state = jigsaw::BoardPhase::Picture;
        Frames(3);
        ASSERT_EQ(board->state, jigsaw::BoardPhase::Playing);
    }
    // The press point for a drag is the piece's position truncated to whole pixels.
    static engine::Point Centre(const Piece* p) {
        return {static_cast<int>(p->GetPosX()), static_cast<int>(p->GetPosY())};
    }
    void Drag(engine::Point a, engine::Point b) { drive->Drag(a.x, a.y, b.x, b.y); }
    // The 4 x 3 pieces laid out apart over the table, none on another.
    void Park() {
        // Pieces land 225 pixels apart: with four columns and three rows, x is 150, 375, 600 or
        // 825 and y is 150, 375 or 600. Zeroing flightVelocity stops any remaining flight from
        // moving them off those spots.
        for (Piece* p : board->grid) {
            p->SetPos(static_cast<float>(150 + p->col * 225), static_cast<float>(150 + p->row * 225));
            p->flightVelocity = {0, 0};
        }
    }

    testsupport::TempDir home;
    std::optional<testsupport::ScopedEnv> dataHome;  // the per-user folder, for this test only
    std::unique_ptr<engine::Application> game;
    std::unique_ptr<testsupport::InputDriver> drive;
    std::unique_ptr<Board> board;
    std::unique_ptr<engine::Sprite> plate, shadow;
    std::unique_ptr<engine::BitmapFont> big, numbers;
    std::function<void()> onFrame;
    int code = 0;
    std::string shotName;
    std::filesystem::path previousDir;
    const testsupport::WorkFolder work;
    const std::string run = work.path();
    const std::string shots = std::string(TEST_BINARY_DIR) + "/screenshots";
};

TEST_F(BoardPlay, TheToolsForALook) {
    board->SetSmallPicture("nature_hills.jpg");
    Play("nature_hills.jpg", 3, Resources().smallPicturesPack);
    ASSERT_EQ(board->grid.size(), 12u);

    // A join: its points pop up and the score counts up at the top.
    Park();
    drive->Frame();
    const Piece *a = board->grid[5], *b = board->grid[6];
    Drag(Centre(a), {300, 300});
    // b is dropped one cell width to the right of a and 2 pixels lower; the next line requires
    // that this puts b in a group.
    Drag(Centre(b), {300 + b->cellW, 302});
    ASSERT_NE(b->groupNumber, 0);
    // Twelve frames give the points and the score counter time to move before the picture, and
    // Shown() must then be above zero.
    Frames(12);
    Shot("board-join-points.png");
    EXPECT_GT(board->score->Shown(), 0);

    board->Sort();
    // Ninety frames for the sorted pieces to land; every piece must have stopped flying by then.
    Frames(90);
    Shot("board-sorted.png");
    for (const Piece* p : board->grid) EXPECT_FALSE(p->Flying());

    // With both hint points at (0, 0), ShowHint must still find something to show.
    board->Assembly().SetLastHint({0, 0}, {0, 0});
    ASSERT_TRUE(board->ShowHint());
    Frames(6);
    Shot("board-hint.png");
    board->ClearHint();

    // The floating picture is turned on for one saved frame and turned off again before the pocket
    // part.
    ASSERT_TRUE(board->ToggleFloatingPicture());
    Shot("board-floating-picture.png");
    board->ToggleFloatingPicture();

    // The pocket opened with its button, and two pieces carried into it.
    const engine::Point button{static_cast<int>(board->pocket->button->pos.x),
                               static_cast<int>(board->pocket->button->pos.y)};
    // The click goes to the button's position truncated to whole pixels; fifty frames later the
    // pocket must be open.
    drive->Click(button.x, button.y);
    Frames(50);
    ASSERT_TRUE(board->pocket->open);
    // The pieces are parked again after the pocket opened; dropping grid[3] at (200, 180) and
    // grid[11] at (430, 330) must put both into the pocket.
    Park();
    drive->Frame();
    Drag(Centre(board->grid[3]), {200, 180});
    Drag(Centre(board->grid[11]), {430, 330});
    EXPECT_EQ(board->grid[3]->inPocket, 1);
    EXPECT_EQ(board->grid[11]->inPocket, 1);
    Shot("board-pocket-open.png");
}

}  // namespace
