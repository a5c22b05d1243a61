// The board on the real renderer with the game's own pictures, driven through SDL events: a join,
// the sort, the hint, the floating picture and the pocket, each saved for a look.
#include "GAME/board/BoardEmitters.h"
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/board/PUZZLE_POCKET.h"
#include "GAME/board/PUZZLE_SCORE.h"
#include "GAME/data/Config.h"
#include "ST/core/PackSelection.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/JFONT.h"
#include "ST/gui/PARTIC.h"
#include "ST/gui/JBUTTONMAP4.h"
#include "ST/gui/JSPRITE.h"
#include "ST/platform/Display.h"
#include "ST/platform/ImageCodec.h"
#include "support/InputDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using GAME::PUZZLE_PIECES;
using GAME::PUZZLE_PIECES_SYSTEM;

// Runs a full game at 1024x768 with the board's fonts and sprites loaded from their packs. The
// InputDriver's update, render and post hooks replay the game's frame, and post saves the back
// buffer once whenever shotName is set.
class BoardPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ResetConfigToDefaults();
        // Whatever the game writes under the XDG data home lands in this test's temporary
        // directory.
        setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        ZEL::SetDisplayOverride({1024, 768}, {{1024, 768, 60}});
        game = std::make_unique<ZEL::ST_GAME>();
        ZEL::SetGame(game.get());
        ASSERT_EQ(game->Init("Test", "BoardPlay"), 0);
        game->ChangeResolution(1024, 768, false);
        previousDir = std::filesystem::current_path();
        // The directory changes only after Init; the packs below are opened by names relative to
        // the run folder.
        std::filesystem::current_path(run);
        std::filesystem::create_directories(shots);

        {
            // Each brace block keeps its PackSelection alive only while the objects inside it are
            // made.
            const ZEL::PackSelection pack(C_NAME_PACK_MENU, C_PAS_MENY);
            plate = std::make_unique<JSPRITE>(chWhitePlain);
            shadow = std::make_unique<JSPRITE>(chQShadow);
        }
        {
            const ZEL::PackSelection pack(C_NAME_PACK_FONTS, C_PAS_FONTS);
            big = std::make_unique<ZEL::JFONT>(chFONT_BIG);
            numbers = std::make_unique<ZEL::JFONT>(chFONT_EXPENSE);
        }
        big->spacing = FONT_SPACE_BIG;
        big->SetColor(C_FONT_MAIN_COLOR);
        numbers->spacing = FONT_SPACE_EXPENSE;
        numbers->SetColor(static_cast<int>(0xFFFFFFFFu));
        {
            const ZEL::PackSelection pack(C_NAME_PACK_EFFECTS, C_PAS_EFFECTS);
            // The board is made while the effects pack is selected.
            board = std::make_unique<PUZZLE_PIECES_SYSTEM>();
        }
        // The board only borrows these objects; TearDown resets the driver and the board before
        // the fonts and sprites they point to.
        board->plate = plate.get();
        board->pocket->shadow = shadow.get();
        board->fonts.score = big.get();
        board->fonts.expense = numbers.get();

        drive = std::make_unique<testsupport::InputDriver>(*game);
        // The shared emitters update before the board, and any that are null are skipped; the
        // board's code is kept in `code` for the test to read, and onFrame runs last.
        drive->update = [this] {
            // As the game's frame callback: the shared emitters, then the board.
            for (ZEL::PARTIC* e : {static_cast<ZEL::PARTIC*>(GAME::partHelp), static_cast<ZEL::PARTIC*>(GAME::partGlue),
                                   GAME::ePartBullet})
                if (e) e->Update(0, 0.0f);
            code = board->Update(0, 0.0f);
            if (onFrame) onFrame();
            return code;
        };
        drive->render = [this] { board->Render(0); };
        // The screenshot name is cleared after one frame, so only that frame is saved; if reading
        // the back buffer fails, no file is written.
        drive->post = [this] {
            board->PostRender();
            if (shotName.empty()) return;
            std::vector<std::uint32_t> px;
            int w = 0, h = 0;
            if (game->GetGfx()->Device()->ReadPixels(ZEL::RenderTarget::BackBuffer, px, w, h))
                ZEL::SavePng((shots + "/" + shotName).c_str(), px.data(), w, h);
            shotName.clear();
        };
    }
    // The driver and board go before the objects they use; the directory is restored before the
    // game is destroyed, and the global game pointer is cleared only afterwards.
    void TearDown() override {
        drive.reset();
        board.reset();
        big.reset();
        numbers.reset();
        plate.reset();
        shadow.reset();
        std::filesystem::current_path(previousDir);
        game.reset();
        ZEL::SetGame(nullptr);
        ZEL::ClearDisplayOverride();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) drive->Frame();
    }
    // Takes a single frame, whose post hook saves the picture under `name` in the screenshots
    // folder.
    void Shot(const std::string& name) {
        shotName = name;
        drive->Frame();
    }
    // Boots the board through its picture and preview to the cut.
    void Play(const char* picture, int Min, const char* pack) {
        {
            // The level pack is selected only for Init, which is where the picture is read.
            const ZEL::PackSelection select(pack, C_PAS_LEVEL);
            board->Init(picture, Min, 0, nullptr, false, 0.6f, 0);
        }
        board->state = 1;
        Frames(3);
        ASSERT_EQ(board->state, 4);
    }
    // Pixel coordinates are truncated toward zero from the piece's float position.
    static JST::iPOINT Centre(const PUZZLE_PIECES* p) {
        return {static_cast<int>(p->GetPosX()), static_cast<int>(p->GetPosY())};
    }
    void Drag(JST::iPOINT a, JST::iPOINT b) { drive->Drag(a.x, a.y, b.x, b.y); }
    // The 4 x 3 pieces laid out apart over the table, none on another.
    void Park() {
        for (PUZZLE_PIECES* p : board->grid) {
            // Pieces are spaced 225 pixels apart; column 3 of row 2 lands at (825, 600).
            p->SetPos(static_cast<float>(150 + p->col * 225), static_cast<float>(150 + p->row * 225));
            // Clearing the speed keeps a piece from drifting off the spot it was just given.
            p->speed = {0, 0};
        }
    }

    testsupport::TempDir home;
    std::unique_ptr<ZEL::ST_GAME> game;
    std::unique_ptr<testsupport::InputDriver> drive;
    std::unique_ptr<PUZZLE_PIECES_SYSTEM> board;
    std::unique_ptr<JSPRITE> plate, shadow;
    std::unique_ptr<ZEL::JFONT> big, numbers;
    std::function<void()> onFrame;
    int code = 0;
    std::string shotName;
    std::filesystem::path previousDir;
    const std::string run = std::string(ZEL_TEST_BINARY_DIR) + "/run";
    const std::string shots = std::string(ZEL_TEST_BINARY_DIR) + "/screenshots";
};

TEST_F(BoardPlay, TheToolsForALook) {
    board->SetSmImg("nature_hills.jpg");
    Play("nature_hills.jpg", 3, C_NAME_PACK_IMAGE_SMAL);
    ASSERT_EQ(board->grid.size(), 12u);

    // A join: its points pop up and the score counts up at the top.
    Park();
    drive->Frame();
    const PUZZLE_PIECES *a = board->grid[5], *b = board->grid[6];
    // b is dropped one cell width to the right of a and 2 pixels lower, close enough that the test
    // expects b->nstr to become nonzero.
    Drag(Centre(a), {300, 300});
    Drag(Centre(b), {300 + b->cellW, 302});
    ASSERT_NE(b->nstr, 0);
    Frames(12);
    Shot("board-join-points.png");
    EXPECT_GT(board->score->Shown(), 0);

    board->Sort();
    // Ninety frames are given for the sorted pieces to land before none may still be flying.
    Frames(90);
    Shot("board-sorted.png");
    for (const PUZZLE_PIECES* p : board->grid) EXPECT_FALSE(p->Flying());

    // Both hint points are reset to (0, 0) before Help is asked for a hint.
    board->hintPair[0] = board->hintPair[1] = JST::iPOINT(0, 0);
    ASSERT_TRUE(board->Help());
    Frames(6);
    Shot("board-hint.png");
    board->HelpOff();

    ASSERT_TRUE(board->bShowLitleFrame());
    Shot("board-floating-picture.png");
    // Called once more after the shot; its result is not checked.
    board->bShowLitleFrame();

    // The pocket opened with its button, and two pieces carried into it.
    const JST::iPOINT button{static_cast<int>(board->pocket->button->pos.x), static_cast<int>(board->pocket->button->pos.y)};
    drive->Click(button.x, button.y);
    Frames(50);
    ASSERT_TRUE(board->pocket->open);
    Park();
    drive->Frame();
    Drag(Centre(board->grid[3]), {200, 180});
    Drag(Centre(board->grid[11]), {430, 330});
    EXPECT_EQ(board->grid[3]->BK, 1);
    EXPECT_EQ(board->grid[11]->BK, 1);
    Shot("board-pocket-open.png");
}

} // namespace
