// A whole puzzle assembled through the real input path: SDL events pushed into the queue, the
// game loop pumping them into the input, the board handling them frame by frame.
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "engine/core/Clock.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"
#include "engine/gui/Sprite.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"
#include "support/TestSupport.h"
#include "support/WorkFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using jigsaw::Piece;

// Fake milliseconds for the engine clock; they move only when the game loop waits, through waitFn.
std::uint32_t gNow = 5000;

// Global so that the hooks, which get no arguments, can reach the script. The current step runs at
// most once per frame; while wait is above zero, steps are skipped and wait is counted down
// instead.
struct Script {
    engine::Application* game = nullptr;
    jigsaw::Board* board = nullptr;
    std::vector<std::function<bool()>> steps;  // each returns true when it is done
    size_t current = 0;
    int frames = 0, wait = 0;
    bool rotate = false;
    std::string screenshot;
    bool shotTaken = false;
    int lastCode = 0;
} gScript;

// Only the position is set; every other field of the event stays zero.
void PushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void PushButton(int button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The board alone on the table, driven by the script.
struct ScriptHooks : engine::GameHooks {
    // Called once per game-loop frame; the board is updated before the script's step so that each
    // step sees the board of this frame.
    int Update() override;
    void Render() override { gScript.board->Render(); }
    void RenderOverlay() override;
};

int ScriptHooks::Update() {
    Script& s = gScript;
    ++s.frames;
    s.lastCode = s.board->Update();
    if (s.wait > 0) {
        --s.wait;
    } else if (s.current < s.steps.size()) {
        // A step that returns false runs again on the next frame; once every step is done, the
        // frame after that quits the loop.
        if (s.steps[s.current]()) ++s.current;
    } else {
        s.game->Quit();
    }
    if (s.frames > 20000) s.game->Quit();  // a script that cannot finish must not hang the suite
    return 0;
}

// The screenshot is taken on the first overlay after a name is set; shotTaken is set even when
// ReadPixels fails, so the final check sees that one was attempted.
void ScriptHooks::RenderOverlay() {
    gScript.board->PostRender();
    if (!gScript.screenshot.empty() && !gScript.shotTaken) {
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        if (gScript.game->GetGfx()->Device()->ReadPixels(engine::RenderTarget::BackBuffer, px, w, h))
            engine::SavePng(gScript.screenshot.c_str(), px.data(), w, h);
        gScript.shotTaken = true;
    }
}

// Press at a point, move there in a few steps, release: queued as the steps of the script.
void AddDrag(std::function<engine::Point()> from, std::function<engine::Point()> to) {
    // The three steps share these through shared_ptr because each lambda captures by value; a and
    // b hold the end points and k counts the moves.
    auto a = std::make_shared<engine::Point>(), b = std::make_shared<engine::Point>();
    auto k = std::make_shared<int>(0);
    // The end points are computed only when this step runs, so they follow where the pieces are at
    // that frame, not when the script was built.
    gScript.steps.push_back([=] {
        *a = from();
        *b = to();
        PushMotion(a->x, a->y);
        PushButton(SDL_BUTTON_LEFT, true, a->x, a->y);
        *k = 0;
        return true;
    });
    gScript.steps.push_back([=] {
        ++*k;
        // Five moves at k/5 of the way, truncated: from (100, 100) to (200, 150) the first goes to
        // (120, 110), and the fifth lands exactly on b.
        PushMotion(a->x + (b->x - a->x) * *k / 5, a->y + (b->y - a->y) * *k / 5);
        return *k == 5;
    });
    gScript.steps.push_back([=] {
        // The release comes at b, and three idle frames follow before the next step.
        PushButton(SDL_BUTTON_LEFT, false, b->x, b->y);
        gScript.wait = 3;
        return true;
    });
}

engine::Point Centre(const Piece* p) { return {static_cast<int>(p->GetPosX()), static_cast<int>(p->GetPosY())}; }

class WholeGame : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        dataHome.emplace("XDG_DATA_HOME", home.path());
        engine::SetDisplayOverride({1024, 768}, {{1024, 768, 60}});
        // The engine clock reads gNow, and each wait the loop asks for advances it by that many
        // milliseconds (at least 1), so time in the run is the same on every machine and nothing
        // sleeps.
        engine::SetClock([] { return gNow; });
        game = std::make_unique<engine::Application>();
        engine::SetCurrentApplication(game.get());
        ASSERT_EQ(game->Init("Test", "WholeGame"), 0);
        game->SelectResolution(1024, 768, false);
        game->waitFn = [](int ms) { gNow += static_cast<std::uint32_t>(ms > 0 ? ms : 1); };
    }
    void TearDown() override {
        board.reset();
        game.reset();
        engine::SetCurrentApplication(nullptr);
        // An empty function hands the clock back to the engine.
        engine::SetClock({});
        engine::ClearDisplayOverride();
    }
    testsupport::TempDir home;
    std::optional<testsupport::ScopedEnv> dataHome;  // the per-user folder, for this test only
    testsupport::WorkFolder work;
    std::unique_ptr<engine::Application> game;
    std::unique_ptr<jigsaw::Board> board;
};

TEST_P(WholeGame, EveryPieceFindsItsNeighbourUntilOneFragmentIsLeft) {
    const bool rotate = GetParam();
    // A 400 x 300 picture: 4 x 3 pieces of 100 pixels.
    std::vector<std::uint32_t> pic(400 * 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const int r = 90 + x * 150 / 400, g = 120 + y * 100 / 300, b = 200 - (x + y) * 120 / 700;
            const bool stripe = ((x / 25) + (y / 25)) % 2 == 0;
            // On the off squares of the 25-pixel checkerboard red drops by 40; every channel stays
            // within 50 to 239, so no shift overflows into the next channel.
            pic[x + y * 400] = 0xFF000000u | (std::uint32_t(stripe ? r : r - 40) << 16) | (g << 8) | b;
        }
    const std::string picture = home / "picture.png";
    ASSERT_TRUE(engine::SavePng(picture.c_str(), pic.data(), 400, 300));
    std::vector<std::uint32_t> felt(64 * 64);
    // A dark green plus 0 to 3 in every channel, taken from two high bits of a multiplied index;
    // adding at most 3 per channel carries into no other channel.
    for (int i = 0; i < 64 * 64; ++i) felt[i] = 0xFF2E5E3A + ((i * 2654435761u >> 28) & 0x3) * 0x010101;

    {
        // The board's own pictures: the effects pack, and the pocket pack the pocket selects.
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(work.path());
        engine::PackReader pack(Resources().effectsPack, kEffectsPackPassword);
        board = std::make_unique<jigsaw::Board>(pack);
        std::filesystem::current_path(before);
    }
    engine::Renderer* gfx = game->GetGfx();
    // The board's table sprite is deleted and replaced by the felt texture drawn above.
    delete board->table;
    board->table = new engine::Sprite(gfx->TextureCreate(64, 64));
    std::copy(felt.begin(), felt.end(), static_cast<std::uint32_t*>(gfx->TextureLock(board->table->GetTexture())));
    gfx->TextureUnlock(board->table->GetTexture());
    // A short side of 3 pieces on the 400 x 300 picture gives the 4 x 3 grid of 100-pixel cells.
    board->Init(nullptr, picture.c_str(), 3, 0, nullptr, rotate, 0.6f, 0);
    board->state = jigsaw::BoardPhase::Picture;

    // Reset because the global outlives each parameter's run.
    gScript = Script{};
    gScript.game = game.get();
    gScript.board = board.get();
    gScript.rotate = rotate;
    const std::string shots = std::string(TEST_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(shots);

    // Wait for the cut and the fly-in.
    gScript.steps.push_back([] {
        // The first step only waits: until the board is in Playing and no piece in its stack is
        // still flying.
        if (gScript.board->state != jigsaw::BoardPhase::Playing) return false;
        for (const Piece* p : gScript.board->Stack())
            if (p->Flying()) return false;
        return true;
    });
    // Park every piece apart on the right, topmost first, so none lies under another.
    auto parked = std::make_shared<std::vector<const Piece*>>();
    for (int n = 0; n < 12; ++n) {
        // Twelve spots in three columns at x 604, 764, 924 and four rows at y 125, 285, 445, 605.
        const engine::Point spot{604 + (n % 3) * 160, 125 + (n / 3) * 160};
        auto chosen = std::make_shared<const Piece*>(nullptr);
        AddDrag(
            [=] {
                // The first unparked piece in stack order whose centre hits that same piece;
                // PieceAt returns a 1-based stack index, so the press grabs it and not a piece
                // lying over it.
                for (const Piece* p : gScript.board->Stack()) {
                    if (std::find(parked->begin(), parked->end(), p) != parked->end()) continue;
                    const engine::Point c = Centre(p);
                    const int who = gScript.board->PieceAt(c.x, c.y);
                    if (who > 0 && gScript.board->Stack()[who - 1] == p) {
                        *chosen = p;
                        parked->push_back(p);
                        return c;
                    }
                }
                // On failure the drag still runs, from (0, 0), so that the script goes on to its
                // end.
                ADD_FAILURE() << "no piece lies free on top";
                return engine::Point{0, 0};
            },
            [=] { return spot; });
    }
    // Turn every piece upright with right clicks on its centre.
    if (rotate) {
        for (int n = 0; n < 12; ++n) {
            auto clicks = std::make_shared<int>(0);
            auto down = std::make_shared<bool>(false);
            // One right click per piece over several frames: a press, the release on the next
            // frame with one idle frame after it, then a wait while the piece is turning.
            gScript.steps.push_back([=] {
                const Piece* p = gScript.board->grid[n];
                const engine::Point c = Centre(p);
                // A press and its release in one frame would read as released only: one frame each.
                if (*down) {
                    PushButton(SDL_BUTTON_RIGHT, false, c.x, c.y);
                    *down = false;
                    gScript.wait = 1;
                    return false;
                }
                if (p->Turning()) return false;
                // Done once the piece is upright; the cap of four clicks keeps a piece that never
                // comes upright from blocking the script, and the final checks catch that case.
                if (p->quarterTurns == 0 || *clicks >= 4) return true;
                PushMotion(c.x, c.y);
                PushButton(SDL_BUTTON_RIGHT, true, c.x, c.y);
                *down = true;
                ++*clicks;
                return false;
            });
        }
    }
    // Assemble in grid order around piece (0, 0), placed at (150, 150).
    for (int n = 0; n < 12; ++n) {
        // c is the column and r the row in the 4-wide grid; targets are 100 pixels apart, one
        // cell, with small offsets: n = 0 goes to (147, 152) and n = 1 to (254, 145).
        const int c = n % 4, r = n / 4;
        AddDrag([=] { return Centre(gScript.board->grid[n]); },
                [=] {
                    return engine::Point{150 + 100 * c + (n % 2 ? 4 : -3), 150 + 100 * r + (n % 3 ? -5 : 2)};
                });
        // After the seventh piece is placed.
        if (n == 6) {
            // Half done: draw a rubber band over the parked pieces and take the picture while
            // it is held; then let go and click the empty table to clear the selection.
            auto k = std::make_shared<int>(0);
            gScript.steps.push_back([] {
                PushMotion(560, 60);
                PushButton(SDL_BUTTON_LEFT, true, 560, 60);
                return true;
            });
            gScript.steps.push_back([=] {
                ++*k;
                // Ten steps from (560, 60) reach (1000, 480), where the band is later let go.
                PushMotion(560 + 44 * *k, 60 + 42 * *k);
                return *k == 10;
            });
            gScript.steps.push_back([=] {
                // The name is set while the button is still down, and two idle frames let the
                // overlay save the picture with the band shown.
                gScript.screenshot = shots + (rotate ? "/board-half-rot.png" : "/board-half.png");
                gScript.wait = 2;
                return true;
            });
            gScript.steps.push_back([] {
                PushButton(SDL_BUTTON_LEFT, false, 1000, 480);
                gScript.wait = 2;
                return true;
            });
            // After the release at least two pieces must be selected; a press and release back at
            // (560, 60) follow to clear the selection.
            gScript.steps.push_back([] {
                int selected = 0;
                for (const Piece* p : gScript.board->Stack()) selected += p->selected;
                EXPECT_GE(selected, 2) << "the band held several loose pieces";
                PushMotion(560, 60);
                PushButton(SDL_BUTTON_LEFT, true, 560, 60);
                return true;
            });
            gScript.steps.push_back([] {
                PushButton(SDL_BUTTON_LEFT, false, 560, 60);
                gScript.wait = 2;
                return true;
            });
        }
    }
    // Sixty idle frames for the last join to settle; the frame after them quits the loop.
    gScript.steps.push_back([] {
        gScript.wait = 60;
        return true;
    });

    ScriptHooks hooks;
    // The hooks are installed only for the run, and the timer is started just before it; Run
    // returns once a step or the frame cap calls Quit.
    game->SetHooks(&hooks);
    game->GetTimer().Init();
    game->Run();
    game->SetHooks(nullptr);

    EXPECT_EQ(board->FragmentsLeft(), 1);
    const int group = board->grid[0]->groupNumber;
    EXPECT_NE(group, 0);
    for (const Piece* p : board->grid) {
        EXPECT_EQ(p->groupNumber, group) << p->col << "," << p->row;
        EXPECT_EQ(p->quarterTurns, 0);
    }
    // Twelve pieces in one group take eleven joins.
    EXPECT_EQ(board->Stats().joins, 11);
    EXPECT_GT(board->Stats().score, 11 * 12);
    EXPECT_NE(board->winRun, jigsaw::GlowRun::NotStarted) << "the completion run has started";
    EXPECT_TRUE(gScript.shotTaken);
    // The script must finish well under the 20000-frame cap.
    EXPECT_LT(gScript.frames, 3000);
}

INSTANTIATE_TEST_SUITE_P(RotationOffAndOn, WholeGame, ::testing::Values(false, true));

}  // namespace
