// Scoring, the join effects and the completion run: a real cut assembled through SDL events
// pumped by the game loop, up to the completion dialog's answer.
#include "BoardFixture.h"

#include "game/board/BoardWindow.h"
#include "game/board/ScoreSpark.h"
#include "game/board/PointsPopup.h"
#include "game/board/Pocket.h"
#include "game/board/ScoreCounter.h"
#include "game/data/Config.h"
#include "game/data/PuzzleResult.h"
#include "engine/core/Files.h"
#include "engine/gui/Sprite.h"
#include "engine/platform/ImageCodec.h"
#include "support/InputDriver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace boardtest {
namespace {

using jigsaw::Piece;

// One frame's time in seconds; the completion test multiplies frame counts by it to compare
// timings, so 3.9 seconds is about 325 frames.
constexpr float kDt = 0.012f;  // the driver's frame

// The completion dialog as the board sees it: it keeps what it is handed and answers OK after
// a number of frames.
class OkAfter : public jigsaw::BoardWindow {
public:
    // Takes ownership of the result and the small sprite handed to it by the completion hook; the
    // destructor deletes both.
    OkAfter(int frames, jigsaw::PuzzleResult* r, engine::Sprite* s) : left(frames), record(r), small(s) {}
    ~OkAfter() override {
        delete record;
        delete small;
    }
    // Counts down once per frame and answers -1 on the frames-th call. With 20, calls 1 to 19
    // return 0 and call 20 returns -1, which is why the test expects the board to be left exactly
    // 20 frames after Completed.
    int Update() override { return --left <= 0 ? -1 : 0; }
    int Render() override { return 0; }
    int left;
    jigsaw::PuzzleResult* record;
    engine::Sprite* small;
};

class Completion : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        drive = std::make_unique<testsupport::InputDriver>(Game());
        // Keeps the board's return code in `code` so onFrame can react to Completed and Left on
        // the same frame that produced them. The recorded draw calls are dropped so they do not
        // pile up over hundreds of frames.
        drive->update = [this] {
            code = board->Update();
            if (onFrame) onFrame();
            Game().Recorder()->calls.clear();  // nobody looks at the draws
            return code;
        };
        drive->render = [this] { board->Render(); };
    }
    void TearDown() override {
        drive.reset();
        BoardFixture::TearDown();
    }
    // A 300 x 300 picture cut into 3 x 3 pieces of 100 pixels, laid apart on the right.
    void CutSquare() {
        std::vector<std::uint32_t> pic(300 * 300);
        // Each pixel is opaque with a hashed colour, so neighbouring pieces carry different
        // images.
        for (int i = 0; i < 300 * 300; ++i) pic[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        const std::string file = dir / "square.png";
        ASSERT_TRUE(engine::SavePng(file.c_str(), pic.data(), 300, 300));
        board->Init(nullptr, file.c_str(), 3, 0, nullptr, false, 0.6f, 0);
        // Setting CutDue makes the next frame perform the cut, which is why the grid is checked
        // only after one Frame.
        board->state = jigsaw::BoardPhase::CutDue;
        drive->Frame();
        ASSERT_EQ(board->grid.size(), 9u);
        for (Piece* p : board->grid) {
            // k is the piece's place in the picture, read row by row. Piece (col 2, row 2) has k 8
            // and is laid at (900, 400), well apart from the target area.
            const int k = p->col + p->row * 3;
            p->SetPos(static_cast<float>(660 + (k % 3) * 120), static_cast<float>(140 + (k / 3) * 130));
            // Cleared so the scatter flight does not carry the pieces away from the places just
            // set.
            p->flightVelocity = {0, 0};
        }
        // One more frame lets the board settle on the new positions before any drag starts.
        drive->Frame();
    }
    void Drag(engine::Point a, engine::Point b) { drive->Drag(a.x, a.y, b.x, b.y); }
    // The drag grabs the piece at its position, truncated to whole pixels.
    static engine::Point Centre(const Piece* p) {
        return {static_cast<int>(p->GetPosX()), static_cast<int>(p->GetPosY())};
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::InputDriver> drive;
    std::function<void()> onFrame;
    int code = 0;
};

TEST_F(Completion, ThreeByThreeAssembledToTheDialogsAnswer) {
    OkAfter* dialog = nullptr;
    int dialogs = 0;
    board->hooks.completionDialog = [&](jigsaw::PuzzleResult* r, engine::Sprite* s) {
        ++dialogs;
        return dialog = new OkAfter(20, r, s);
    };
    board->SetSmallPicture("nature_hills.jpg");  // a member of the game's preview pack
    CutSquare();

    int popUps = 0, sparks = 0, winStarts = 0, frame = 0, lastJoin = -1, atCompleted = -1, atLeave = -1,
        countCompleted = 0;
    // Holds the previous frame's winRun, so a start of the run is counted only on the change away
    // from NotStarted.
    jigsaw::GlowRun winBefore = board->winRun;
    onFrame = [&] {
        ++frame;
        // A new pop-up has not aged yet; a new spark still stands where it started.
        for (engine::Effect* e : board->effects) {
            // A pop-up counts only on its first frame, when its life is still exactly 1. The same
            // holds for a spark still at its start, so each join is counted once.
            if (auto* x = dynamic_cast<jigsaw::PointsPopup*>(e)) popUps += x->life == 1.0f;
            if (auto* b = dynamic_cast<jigsaw::ScoreSpark*>(e))
                sparks += b->pos == engine::PointF(static_cast<float>(b->start.x), static_cast<float>(b->start.y));
        }
        if (winBefore == jigsaw::GlowRun::NotStarted && board->winRun != jigsaw::GlowRun::NotStarted) {
            ++winStarts;
            // The run starts on the frame of the final join, so this frame is where the 3.9-second
            // timing is measured from.
            lastJoin = frame;
        }
        winBefore = board->winRun;
        if (code == static_cast<int>(jigsaw::BoardEvent::Completed)) {
            ++countCompleted;
            atCompleted = frame;
        }
        // Only the first Left is recorded; later frames may report it again.
        if (code == static_cast<int>(jigsaw::BoardEvent::Left) && atLeave < 0) atLeave = frame;
    };

    int scoreBeforeLast = 0, lastPoints = 0;
    for (int n = 0; n < 9; ++n) {
        const Piece* p = board->grid[n];
        if (n == 8) scoreBeforeLast = board->Stats().score;
        // Each target is a few pixels off the piece's exact spot, and the joins must still happen.
        // For n 0 at col 0, row 0: n%2 is 0, giving -2, and n%3 is 0, giving +2, so the piece is
        // dropped at (328, 252).
        Drag(Centre(p), {330 + 100 * p->col + (n % 2 ? 3 : -2), 250 + 100 * p->row + (n % 3 ? -4 : 2)});
        // Three frames let the join and its pop-up and spark appear before the next drag.
        for (int i = 0; i < 3; ++i) drive->Frame();
        if (n == 8) {
            for (engine::Effect* e : board->effects)
                if (auto* x = dynamic_cast<jigsaw::PointsPopup*>(e); x && x->life > 0.9f)
                    lastPoints = std::atoi(x->text.c_str() + 1);
        }
    }
    ASSERT_EQ(board->FragmentsLeft(), 1) << "the puzzle is assembled";
    EXPECT_EQ(board->Stats().joins, 8);
    EXPECT_EQ(popUps, 8) << "one pop-up per join";
    EXPECT_EQ(sparks, 8) << "one spark per join";
    EXPECT_GT(lastPoints, 12);
    EXPECT_EQ(board->Stats().score - scoreBeforeLast, lastPoints + 9) << "the last join adds the piece count";
    EXPECT_EQ(winStarts, 1) << "the completion run, with its sound, starts once";
    const int booked = board->Stats().score;
    EXPECT_LT(board->score->Shown(), booked) << "the shown score counts up to it";

    // Runs at most 600 frames (7.2 seconds) until the board reports Left.
    for (int i = 0; i < 600 && atLeave < 0; ++i) drive->Frame();
    EXPECT_EQ(board->score->Shown(), booked);
    ASSERT_GT(atCompleted, 0);
    EXPECT_EQ(countCompleted, 1);
    EXPECT_NEAR((atCompleted - lastJoin) * kDt, 3.9f, 0.2f) << "twelve flashes 0.3 seconds apart";
    EXPECT_EQ(dialogs, 1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->record->pieces, 9);
    EXPECT_EQ(dialog->record->score, booked);
    EXPECT_EQ(dialog->record->rotation, 0);
    ASSERT_NE(dialog->small, nullptr) << "the small picture from the preview pack";
    EXPECT_GT(dialog->small->imageSize.x, 8);
    EXPECT_EQ(atLeave - atCompleted, 20) << "the board is left as soon as the dialog answers";
    EXPECT_FALSE(board->pocket->open);
}

TEST_F(Completion, TheShownScoreCountsUpInTwoSeconds) {
    jigsaw::ScoreCounter s;
    // At 0.01 seconds per frame, a two-second count-up takes about 200 frames.
    Game().GetTimer().SetDelta(0.01f);
    s.SetScore(100);
    int frames = 0;
    while (s.Shown() != 100 && frames < 400) {
        s.Update();
        ++frames;
        if (s.Shown() > 100) ADD_FAILURE() << "shown above the score";
    }
    EXPECT_NEAR(frames * 0.01f, 2.0f, 0.03f);
    s.SetScore(250);
    // 150 points remain between 100 and 250, and spread over two seconds that is 75 per second.
    EXPECT_FLOAT_EQ(s.speed, 75.0f) << "the rest, again in two seconds";
    s.SetScore(0);  // nothing below 1 is taken
    EXPECT_EQ(s.target, 250);
}

TEST_F(Completion, APopUpGrowsForASecondAndASparkEndsAtTheScore) {
    jigsaw::PointsPopup pop(nullptr, "+20", 100, 200);
    Game().GetTimer().SetDelta(0.125f);
    int alive = 0;
    while (pop.Update() == 0 && alive < 100) ++alive;
    // Eight updates of 0.125 seconds make one second. The first seven return 0 and the eighth ends
    // the pop-up.
    EXPECT_EQ(alive, 7) << "one second of life: the eighth eighth ends it";
    // A size of 3 means sin(phase) reached 1.
    EXPECT_NEAR(1 + 2 * std::sin(pop.phase), 3.0f, 0.001f) << "grown to size 3";

    // Whatever the frame time, the spark ends once it has risen to the target's height.
    for (float dt : {1.0f / 90.0f, 0.18f, 0.5f, 3.0f}) {
        Game().GetTimer().SetDelta(dt);
        jigsaw::ScoreSpark spark(nullptr, nullptr, {300, 700}, {512, 1});
        int frames = 0;
        while (spark.Update() == 0 && frames < 1000) ++frames;
        // With dt 3.0 the spark must end on its very first Update, so frames stays 0.
        EXPECT_LE(frames * dt, 0.5f + dt) << dt;
        // The target's y is 1.
        EXPECT_LE(spark.pos.y, 1.0f);
    }
}

TEST_F(Completion, ASavedPuzzleIsRemovedOnlyFromThePlayersFolder) {
    const std::string player = dir / "player", other = dir / "other";
    std::filesystem::create_directories(player);
    std::filesystem::create_directories(other);
    struct Case {
        std::string file;
        bool regular;
        bool removed;
    } cases[] = {
        {player + "/1.pzl", true, true},   {player + "/../other/1.pzl", true, false},
        {other + "/1.pzl", true, false},   {player + "/notes.txt", true, false},
        {player + "/2.pzl", false, false},  // a folder
    };
    // Only a regular .pzl file directly inside the player's folder is removed. A path that climbs
    // out through "..", a file elsewhere, a non-.pzl file and a folder all remain.
    for (const Case& c : cases) {
        if (c.regular) testsupport::WriteFile(c.file, "<Save/>");
        else std::filesystem::create_directories(c.file);
        board->SaveFile().SetName(c.file);
        board->levelWon = false;
        // The unfinished call must remove nothing, so the file still exists for the finished call
        // that follows.
        EXPECT_FALSE(board->RemoveFinishedSave(player.c_str())) << c.file << ": the puzzle is not finished";
        board->levelWon = true;
        EXPECT_EQ(board->RemoveFinishedSave(player.c_str()), c.removed) << c.file;
        EXPECT_EQ(std::filesystem::exists(c.file), !c.removed) << c.file;
    }
}

}  // namespace
}  // namespace boardtest
