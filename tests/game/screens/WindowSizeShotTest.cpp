// The window as the player shapes it, through the real loop: the first start fills the desktop,
// the layout follows every size the window is given, F11 and Alt+Enter take it in and out of full
// screen, saves resume on their own table whatever the window, and the window's place is kept.
#include "GameRun.h"
#include "PlayScript.h"
#include "game/board/Board.h"
#include "game/board/Piece.h"
#include "game/board/Pocket.h"
#include "game/data/PlayerStore.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/Book.h"
#include "game/screens/play/CompletionDialog.h"
#include "game/screens/play/ToolPanel.h"
#include "game/screens/players/LeaderboardWindow.h"
#include "game/screens/players/ScoresWindow.h"
#include "game/screens/players/TrophiesWindow.h"
#include "game/screens/players/TrophyIcon.h"
#include "game/screens/settings/MenuSettingsWindow.h"
#include "game/screens/settings/ResolutionWindow.h"
#include "game/screens/widgets/LabelledCheckBox.h"
#include "game/screens/widgets/NineSlicePanel.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Sprite.h"
#include "support/TestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using screens::Board;
using screens::GameRun;

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

Box BoxOf(const engine::Sprite* s) {
    const float l = s->pos.x - static_cast<float>(s->hotSpot.x) * s->scale.x;
    const float t = s->pos.y - static_cast<float>(s->hotSpot.y) * s->scale.y;
    return {l, t, l + s->QuadWidth() * s->scale.x, t + s->QuadHeight() * s->scale.y};
}

// Buttons are placed by their middle; their picture holds four states side by side.
Box BoxOf(const engine::FourStateButton* b) {
    const float w = static_cast<float>(b->GetW()), h = static_cast<float>(b->GetHeight());
    return {b->pos.x - w / 2, b->pos.y - h / 2, b->pos.x + w / 2, b->pos.y + h / 2};
}

// A page: from its top-left corner piece to its bottom-right one.
Box BoxOf(const jigsaw::NineSlicePanel* p) {
    return {BoxOf(p->topLeft).left, BoxOf(p->topLeft).top, BoxOf(p->bottomRight).right, BoxOf(p->bottomRight).bottom};
}

std::string Where(const std::string& what, const Box& b) {
    return what + " at " + std::to_string(static_cast<int>(b.left)) + "," + std::to_string(static_cast<int>(b.top)) +
           " - " + std::to_string(static_cast<int>(b.right)) + "," + std::to_string(static_cast<int>(b.bottom));
}

void ExpectInside(const std::string& what, const Box& b, int W, int H) {
    EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right <= W && b.bottom <= H)
        << Where(what, b) << " on " << W << "x" << H;
}

void ExpectApart(const std::vector<std::pair<std::string, Box>>& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].second.Overlaps(boxes[j].second))
                << Where(boxes[i].first, boxes[i].second) << " overlaps " << Where(boxes[j].first, boxes[j].second);
}

engine::Application* G() { return engine::CurrentApplication(); }

// The menu laid out for W x H: the screen is that size, the bar's buttons, the book's tabs and
// pages and any window open over it lie inside it, and no two of a kind overlap.
void ExpectMenuFits(int W, int H) {
    ASSERT_EQ(G()->GetScreenWidth(), W);
    ASSERT_EQ(G()->GetScreenHeight(), H);
    EXPECT_EQ(G()->GetGfx()->BufferWidth(), W) << "no bars beside the layout";
    EXPECT_EQ(G()->GetGfx()->BufferHeight(), H);
    EXPECT_EQ(puzzle->width, W);
    EXPECT_EQ(puzzle->height, H);
    std::vector<std::pair<std::string, Box>> bar;
    for (const engine::ActionButton* b :
         {puzzle->trophyButton, puzzle->topButton, puzzle->scoreButton, puzzle->playButton, puzzle->cutButton,
          puzzle->optionsButton, puzzle->exitButton}) {
        ExpectInside("a bar button", BoxOf(b), W, H);
        bar.emplace_back("a bar button", BoxOf(b));
    }
    ExpectApart(bar);
    std::vector<std::pair<std::string, Box>> tabs;
    for (const engine::ActionButton* t : puzzle->book->tabs) {
        ExpectInside("a tab", BoxOf(t), W, H);
        tabs.emplace_back("a tab", BoxOf(t));
    }
    ExpectApart(tabs);
    // The saves tab one step below the own pictures' tab, as each tab below the one before.
    const std::vector<engine::ActionButton*>& t = puzzle->book->tabs;
    ASSERT_GE(t.size(), 3u);
    const float step = t[1]->pos.y - t[0]->pos.y;
    EXPECT_FLOAT_EQ(t.back()->pos.y - t[t.size() - 2]->pos.y, step) << "the saves tab stands apart";
    ExpectInside("the left page", BoxOf(puzzle->book->leftPage), W, H);
    ExpectInside("the right page", BoxOf(puzzle->book->rightPage), W, H);
    puzzle->windows.ForEach([&](engine::SceneObject& w) {
        if (const auto* s = dynamic_cast<const engine::Sprite*>(&w)) ExpectInside("a window", BoxOf(s), W, H);
    });
}

// The table in play fills the screen as far as its shape lets it, all of it in view, with the
// play panel inside the screen.
void ExpectTableFits(int W, int H) {
    ASSERT_EQ(G()->GetScreenWidth(), W);
    ASSERT_EQ(G()->GetScreenHeight(), H);
    const jigsaw::Board* b = Board();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->view.Whole());
    const engine::PointF a = b->view.ToScreen({0, 0}), z = b->view.ToScreen({b->view.TableW(), b->view.TableH()});
    ExpectInside("the table", {a.x, a.y, z.x, z.y}, W, H);
    EXPECT_TRUE(std::abs(z.x - a.x - static_cast<float>(W)) < 1.0f ||
                std::abs(z.y - a.y - static_cast<float>(H)) < 1.0f)
        << "the table touches two sides of the screen";
    // The panel rests at the bottom edge, partly below it, until the mouse comes.
    const Box panel = BoxOf(puzzle->playPanel);
    EXPECT_TRUE(panel.left >= 0 && panel.right <= W && panel.top < H && panel.bottom > H - 40)
        << Where("the play panel", panel) << " on " << W << "x" << H;
}

// A modal window on W x H: centred, inside the screen with its OK button.
void ExpectModalFits(const std::string& what, const jigsaw::ModalWindow* w, int W, int H) {
    ASSERT_NE(w, nullptr) << what;
    EXPECT_FLOAT_EQ(w->pos.x, static_cast<float>(W / 2)) << what << " is centred";
    EXPECT_FLOAT_EQ(w->pos.y, static_cast<float>(H / 2)) << what << " is centred";
    ExpectInside(what, BoxOf(w), W, H);
    ExpectInside(what + "'s OK", BoxOf(w->okButton), W, H);
}

SDL_Window* TheWindow() { return SDL_GL_GetCurrentWindow(); }

// game.xml of a game that last ran in a window of the desktop-size choice (no window keys yet).
void WriteWindowedConfig(const GameRun& run, int desktopW, int desktopH) {
    std::filesystem::create_directories(run.GameFolder());
    testsupport::WriteFile(run.GameFolder() + "game.xml",
                           "<?xml version=\"1.0\"?>\n<Config>\n\t<Main resX=\"" + std::to_string(desktopW) +
                               "\" resY=\"" + std::to_string(desktopH) +
                               "\" support1024=\"true\" FullScreen=\"false\" Log=\"false\" />\n</Config>\n");
}

pugi::xml_node ConfigMain(pugi::xml_document& doc, const GameRun& run) {
    EXPECT_TRUE(doc.load_file((run.GameFolder() + "game.xml").c_str()));
    return doc.child("Config").child("Main");
}

// Resizes the window as a window manager would and waits for the frame that follows.
void ResizeTo(GameRun& run, int w, int h) {
    run.Then([w, h] { SDL_SetWindowSize(TheWindow(), w, h); });
    run.Wait(3);
}

class Desktop : public ::testing::TestWithParam<engine::Point> {};

TEST_P(Desktop, AFirstStartFillsItWhateverItsShape) {
    const int W = GetParam().x, H = GetParam().y;
    GameRun run(W, H, {}, true);
    run.Wait(4);
    run.Then([&] {
        EXPECT_TRUE(G()->fullScreen);
        EXPECT_TRUE(G()->FollowsWindow());
        ExpectMenuFits(W, H);
    });
    run.Shot("window-size/first-start-" + std::to_string(W) + "x" + std::to_string(H));
    EXPECT_EQ(run.Run(), 0);
    pugi::xml_document doc;
    const pugi::xml_node main = ConfigMain(doc, run);
    EXPECT_EQ(main.attribute("resX").as_int(), W);
    EXPECT_EQ(main.attribute("resY").as_int(), H);
    EXPECT_TRUE(main.attribute("FullScreen").as_bool());
    EXPECT_FALSE(main.attribute("WindowW")) << "a full screen never had a window to remember";
}

// 16:9 in play is in the tests above; here the other shapes.
class PlayDesktop : public ::testing::TestWithParam<engine::Point> {};

TEST_P(PlayDesktop, ThePuzzleInPlayFillsIt) {
    const int W = GetParam().x, H = GetParam().y;
    GameRun run(W, H);
    run.Wait(4);
    screens::StartTile(run, 0);
    run.Do([] { return Board() && Board()->state == jigsaw::BoardPhase::Playing; });
    screens::WaitForFlyIn(run);
    run.Then([&] { ExpectTableFits(W, H); });
    run.Shot("window-size/table-" + std::to_string(W) + "x" + std::to_string(H));
    EXPECT_EQ(run.Run(), 0);
    EXPECT_LT(run.frames, run.maxFrames) << "the script did not finish";
}

std::string SizeName(const ::testing::TestParamInfo<engine::Point>& info) {
    return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Desktop,
                         ::testing::Values(engine::Point{1920, 1080}, engine::Point{2560, 1080},
                                           engine::Point{1680, 1050}, engine::Point{1024, 768}),
                         SizeName);
INSTANTIATE_TEST_SUITE_P(Shapes, PlayDesktop,
                         ::testing::Values(engine::Point{2560, 1080}, engine::Point{1680, 1050},
                                           engine::Point{1024, 768}),
                         SizeName);

TEST(WindowSize, TheLayoutFollowsTheWindowInTheMenuAndInPlay) {
    GameRun run(2560, 1440);
    WriteWindowedConfig(run, 2560, 1440);
    run.Wait(4);
    run.Then([] {
        EXPECT_FALSE(G()->fullScreen);
        ExpectMenuFits(2048, 1152);  // most of the desktop when no window was remembered
    });
    // The settings stay open through every size, laid out with the rest.
    run.Then([] { puzzle->OpenSettingsWindow(); });
    run.Wait(2);
    const std::pair<int, int> sizes[] = {{1024, 640}, {1366, 768}, {2560, 1080}, {1280, 1024}};
    for (const auto& [w, h] : sizes) {
        ResizeTo(run, w, h);
        run.Then([w = w, h = h] { ExpectMenuFits(w, h); });
    }
    // Smaller than the least layout: the window refuses it.
    ResizeTo(run, 800, 500);
    run.Then([] { ExpectMenuFits(1024, 640); });
    run.Shot("window-size/menu-1024x640");
    run.Then([] { puzzle->CloseSettings(); });
    // Maximised: the window manager says so and gives it the desktop.
    run.Then([] {
        GameRun::PushWindowEvent(SDL_WINDOWEVENT_MAXIMIZED);
        SDL_SetWindowSize(TheWindow(), 2560, 1440);
    });
    run.Wait(3);
    run.Then([] {
        ExpectMenuFits(2560, 1440);
        EXPECT_TRUE(G()->GetWindow().Place().maximised);
        EXPECT_EQ(G()->GetWindow().Place().w, 1024) << "the size to restore to stays the last one not maximised";
    });
    run.Then([] {
        GameRun::PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        SDL_SetWindowSize(TheWindow(), 1600, 900);
    });
    run.Wait(3);
    run.Then([] { ExpectMenuFits(1600, 900); });

    // In play the table is laid once and the view shows all of it at every size.
    screens::StartTile(run, 0);
    run.Do([] { return Board() && Board()->state == jigsaw::BoardPhase::Playing; });
    screens::WaitForFlyIn(run);
    run.Then([] {
        ExpectTableFits(1600, 900);
        EXPECT_EQ(Board()->TableLaidFor(), (engine::Point{1600, 900}));
    });
    for (const auto& [w, h] : sizes) {
        ResizeTo(run, w, h);
        run.Then([w = w, h = h] {
            ExpectTableFits(w, h);
            EXPECT_EQ(Board()->view.TableW(), 1600.0f) << "the table keeps the size it was laid with";
        });
    }
    run.Shot("window-size/table-1280x1024");
    EXPECT_EQ(run.Run(), 0);
    EXPECT_LT(run.frames, run.maxFrames) << "the script did not finish";
}

TEST(WindowSize, F11AndAltEnterToggleFullScreenInTheMenuAndInPlay) {
    GameRun run(1920, 1080);
    WriteWindowedConfig(run, 1920, 1080);
    run.Wait(4);
    ResizeTo(run, 1200, 700);
    run.Then([] { ExpectMenuFits(1200, 700); });
    run.Key(SDLK_F11);
    run.Wait(2);
    run.Then([&run] {
        EXPECT_TRUE(G()->fullScreen);
        ExpectMenuFits(1920, 1080);
        pugi::xml_document doc;
        EXPECT_TRUE(ConfigMain(doc, run).attribute("FullScreen").as_bool()) << "game.xml follows the key";
        EXPECT_TRUE(puzzle->profile->GetSettings()->fullScreen) << "and so does the player's setting";
    });
    // The settings' tick shows it, and can be taken off with the desktop's size chosen.
    run.Then([] { puzzle->OpenSettingsWindow(); });
    run.Wait(2);
    run.Click([] {
        return screens::At(
            puzzle->windows.Find<jigsaw::MenuSettingsWindow>(jigsaw::WindowKind::Settings)->resolutionButton);
    });
    run.Then([] {
        const auto* s = puzzle->windows.Find<jigsaw::MenuSettingsWindow>(jigsaw::WindowKind::Settings);
        ASSERT_NE(s->resolution, nullptr);
        EXPECT_TRUE(s->resolution->boxSystem->box->checked);
        EXPECT_TRUE(s->resolution->boxFullScreen->box->checked);
    });
    run.Key(SDLK_F11);
    run.Wait(2);
    run.Then([] {
        EXPECT_FALSE(G()->fullScreen);
        ExpectMenuFits(1200, 700);  // back to the window as it was
        auto* s = puzzle->windows.Find<jigsaw::MenuSettingsWindow>(jigsaw::WindowKind::Settings);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->resolution, nullptr);
        EXPECT_FALSE(s->resolution->boxFullScreen->box->checked) << "the tick follows the key";
    });
    run.Click([] {
        const auto* s = puzzle->windows.Find<jigsaw::MenuSettingsWindow>(jigsaw::WindowKind::Settings);
        return screens::At(s->resolution->boxFullScreen->box);
    });
    run.Then([] {
        const auto* s = puzzle->windows.Find<jigsaw::MenuSettingsWindow>(jigsaw::WindowKind::Settings);
        EXPECT_TRUE(s->resolution->boxFullScreen->box->checked) << "the tick is free with the desktop's size";
        puzzle->CloseSettings();
    });
    run.Wait(2);

    screens::StartTile(run, 0);
    run.Do([] { return Board() && Board()->state == jigsaw::BoardPhase::Playing; });
    screens::WaitForFlyIn(run);
    run.Then([] { GameRun::PushKey(SDLK_LALT, true); });
    run.Key(SDLK_RETURN);
    run.Then([] { GameRun::PushKey(SDLK_LALT, false); });
    run.Wait(2);
    run.Then([] {
        EXPECT_TRUE(G()->fullScreen);
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Playing) << "Enter went no further";
        EXPECT_EQ(puzzle->windows.Find(jigsaw::WindowKind::QuitQuestion), nullptr);
        ExpectTableFits(1920, 1080);
    });
    run.Key(SDLK_F11);
    run.Then([] {
        EXPECT_FALSE(G()->fullScreen);
        ExpectTableFits(1200, 700);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_LT(run.frames, run.maxFrames) << "the script did not finish";
}

// A save written at one size of the window and resumed at another.
struct SavedView {
    std::vector<engine::PointF> pieces;
    engine::PointF centre;
    float tableW = 0, tableH = 0;
    std::string file;
};

void SaveZoomedPuzzle(GameRun& run, SavedView& saved) {
    run.Wait(4);
    screens::StartTile(run, 0);
    run.Do([] { return Board() && Board()->state == jigsaw::BoardPhase::Playing; });
    screens::WaitForFlyIn(run);
    run.Do(screens::Assemble([] { return Board()->Stats().joins >= 1; }));  // a puzzle with no join is not saved
    run.Then([&saved] {
        jigsaw::Board* b = Board();
        b->view.Set(1.5f, {300.0f, 250.0f});
        saved.centre = b->view.Centre();
        saved.tableW = b->view.TableW();
        saved.tableH = b->view.TableH();
        for (const jigsaw::Piece* p : b->grid) saved.pieces.push_back(b->TablePos(p));
        ASSERT_TRUE(b->SavePuzzleState(puzzle->profile->GetPlayerDir().c_str(), puzzle->SaveResolutionCode()));
        saved.file = puzzle->profile->GetPlayerDir() + "1.pzl";
    });
}

TEST(WindowSize, ASaveResumesAtAnotherSizeWithTheSameViewAndNoNotice) {
    SavedView saved;
    std::string text;
    {
        GameRun run(1920, 1080);
        WriteWindowedConfig(run, 1920, 1080);
        ResizeTo(run, 1100, 700);
        SaveZoomedPuzzle(run, saved);
        EXPECT_EQ(run.Run(), 0);
        text = testsupport::ReadFile(saved.file);
    }
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("laidW=\"1100\""), std::string::npos) << "a window's size is named in the save";
    GameRun run(1366, 768);
    run.Wait(4);
    run.Then([&] {
        testsupport::WriteFile(puzzle->profile->GetPlayerDir() + "1.pzl", text);
        auto b = std::make_unique<jigsaw::Board>();
        jigsaw::InstallBoardWindows(*b, puzzle->Assets());
        ASSERT_TRUE(b->LoadPuzzleState((puzzle->profile->GetPlayerDir() + "1.pzl").c_str(),
                                       puzzle->profile->GetSettings(), puzzle->SaveResolutionCode()));
        EXPECT_EQ(b->resolutionNotice, nullptr) << "a save that names its table needs no notice";
        EXPECT_EQ(b->view.TableW(), saved.tableW);
        EXPECT_EQ(b->view.TableH(), saved.tableH);
        // The same part of the table fills the larger screen: scaled by the screens' ratio (within
        // the view's largest scale, which a much larger screen would pass).
        const float scale = 1.5f * std::min(1366.0f / 1100.0f, 768.0f / 700.0f);
        EXPECT_NEAR(b->view.Scale(), scale, 0.01f);
        // All that was in view is in view again; the wider screen shows more beside it, and the view
        // stays on the table, so its centre may move off a table edge the saved view touched.
        const engine::PointF c = b->view.Centre(), was = saved.centre;
        const float halfW = 1366.0f / 2.0f / scale, halfH = 768.0f / 2.0f / scale;
        const float wasHalfW = 1100.0f / 2.0f / 1.5f, wasHalfH = 700.0f / 2.0f / 1.5f;
        EXPECT_LE(c.x - halfW, was.x - wasHalfW + 1.0f);
        EXPECT_GE(c.x + halfW, was.x + wasHalfW - 1.0f);
        EXPECT_LE(c.y - halfH, was.y - wasHalfH + 1.0f);
        EXPECT_GE(c.y + halfH, was.y + wasHalfH - 1.0f);
        ASSERT_EQ(b->grid.size(), saved.pieces.size());
        for (size_t i = 0; i < saved.pieces.size(); ++i) {
            EXPECT_NEAR(b->TablePos(b->grid[i]).x, saved.pieces[i].x, 0.5f);
            EXPECT_NEAR(b->TablePos(b->grid[i]).y, saved.pieces[i].y, 0.5f);
        }
    });
    EXPECT_EQ(run.Run(), 0);
}

// Saves of the fixed sizes know their table by its pixel count; one of a desktop that is not this
// one cannot be placed and says so.
TEST(WindowSize, OnlyASaveOfAnUnknownScreenShowsTheNotice) {
    SavedView saved;
    std::string text;
    {
        GameRun run(1024, 768);
        SaveZoomedPuzzle(run, saved);
        EXPECT_EQ(run.Run(), 0);
        text = testsupport::ReadFile(saved.file);
    }
    ASSERT_NE(text.find("regRes=\"786432\""), std::string::npos);
    EXPECT_EQ(text.find("laidW"), std::string::npos) << "a fixed size's save is written as it always was";
    const std::string other = "regRes=\"2764800\"";  // a 2560 x 1080 desktop's
    std::string unknown = text;
    unknown.replace(unknown.find("regRes=\"786432\""), std::string("regRes=\"786432\"").size(), other);
    const std::pair<std::string, bool> cases[] = {{text, false}, {unknown, true}};
    GameRun run(1920, 1080);
    run.Wait(4);
    run.Then([&] {
        for (const auto& [file, notice] : cases) {
            testsupport::WriteFile(puzzle->profile->GetPlayerDir() + "1.pzl", file);
            auto b = std::make_unique<jigsaw::Board>();
            jigsaw::InstallBoardWindows(*b, puzzle->Assets());
            ASSERT_TRUE(b->LoadPuzzleState((puzzle->profile->GetPlayerDir() + "1.pzl").c_str(),
                                           puzzle->profile->GetSettings(), puzzle->SaveResolutionCode()));
            EXPECT_EQ(b->resolutionNotice != nullptr, notice);
            if (!notice) {
                EXPECT_EQ(b->view.TableW(), 1024.0f);
            }
        }
    });
    EXPECT_EQ(run.Run(), 0);
}

TEST(WindowSize, TheWindowsSizePlaceAndMaximisedStateSurviveARestart) {
    std::string config;
    {
        GameRun run(1920, 1080);
        WriteWindowedConfig(run, 1920, 1080);
        run.Wait(4);
        ResizeTo(run, 1300, 800);
        run.Then([] { SDL_SetWindowPosition(TheWindow(), 100, 60); });
        run.Wait(2);
        EXPECT_EQ(run.Run(), 0);
        config = testsupport::ReadFile(run.GameFolder() + "game.xml");
    }
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(config.c_str()));
    const pugi::xml_node main = doc.child("Config").child("Main");
    EXPECT_EQ(main.attribute("WindowW").as_int(), 1300);
    EXPECT_EQ(main.attribute("WindowH").as_int(), 800);
    EXPECT_EQ(main.attribute("WindowX").as_int(), 100);
    EXPECT_EQ(main.attribute("WindowY").as_int(), 60);
    EXPECT_FALSE(main.attribute("WindowMaximised").as_bool());
    EXPECT_FALSE(main.attribute("FullScreen").as_bool());

    GameRun run(1920, 1080);
    std::filesystem::create_directories(run.GameFolder());
    testsupport::WriteFile(run.GameFolder() + "game.xml", config);
    run.Wait(4);
    run.Then([] {
        ExpectMenuFits(1300, 800);
        int x = 0, y = 0;
        SDL_GetWindowPosition(TheWindow(), &x, &y);
        EXPECT_EQ(x, 100);
        EXPECT_EQ(y, 60);
    });
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(testsupport::ReadFile(run.GameFolder() + "game.xml"), config) << "nothing changed, nothing written";
}

// Where a window's own parts lie, from its centre: the same at every size of the window.
std::vector<engine::PointF> PartsOf(const jigsaw::ModalWindow* w) {
    std::vector<engine::PointF> at{w->okButton->pos};
    if (const auto* list = dynamic_cast<const jigsaw::ScrollingListWindow*>(w)) {
        at.push_back(list->header->pos);
        at.push_back({list->slider->trackX, list->slider->trackY});
    }
    if (const auto* board = dynamic_cast<const jigsaw::LeaderboardWindow*>(w)) at.push_back(board->rowPicture->pos);
    if (const auto* done = dynamic_cast<const jigsaw::CompletionDialog*>(w)) {
        at.push_back(done->resultTable->pos);
        for (const jigsaw::TrophyIcon* t : done->trophies) at.push_back(t->pos);
    }
    for (engine::PointF& p : at) p -= w->pos;
    return at;
}

void ExpectPartsKept(const std::string& what, const jigsaw::ModalWindow* w, const std::vector<engine::PointF>& was) {
    const std::vector<engine::PointF> now = PartsOf(w);
    ASSERT_EQ(now.size(), was.size());
    for (size_t i = 0; i < now.size(); ++i) {
        EXPECT_NEAR(now[i].x, was[i].x, 1.0f) << what << ", part " << i << " moved away from the window";
        // OK, the first, may be lifted to stay whole on a short screen.
        if (i > 0) {
            EXPECT_NEAR(now[i].y, was[i].y, 1.0f) << what << ", part " << i << " moved away from the window";
        }
    }
}

TEST(WindowSize, TheBottomBarsWindowsFollowTheWindowWhileOpen) {
    GameRun run(1920, 1080);
    WriteWindowedConfig(run, 1920, 1080);
    run.Wait(4);
    using jigsaw::WindowKind;
    struct Ranking {
        std::string name;
        WindowKind kind;
        void (jigsaw::ScreenController::*toggle)();
    };
    const Ranking rankings[] = {
        {"the scores", WindowKind::Scores, &jigsaw::ScreenController::ToggleScores},
        {"the leaderboard", WindowKind::Leaderboard, &jigsaw::ScreenController::ToggleLeaderboard},
        {"the trophies", WindowKind::Trophies, &jigsaw::ScreenController::ToggleTrophies}};
    const std::pair<int, int> sizes[] = {{2560, 1080}, {1024, 640}, {1366, 768}};
    for (const Ranking& r : rankings) {
        auto parts = std::make_shared<std::vector<engine::PointF>>();
        run.Then([r, parts] {
            (puzzle->*r.toggle)();
            const auto* w = puzzle->windows.Find<jigsaw::ModalWindow>(r.kind);
            ASSERT_NE(w, nullptr);
            *parts = PartsOf(w);
        });
        run.Wait(2);
        for (const auto& [w, h] : sizes) {
            ResizeTo(run, w, h);
            run.Then([r, parts, w = w, h = h] {
                ExpectMenuFits(w, h);
                const auto* window = puzzle->windows.Find<jigsaw::ModalWindow>(r.kind);
                ExpectModalFits(r.name, window, w, h);
                ExpectPartsKept(r.name, window, *parts);
            });
        }
        if (r.kind == WindowKind::Scores) run.Shot("window-size/scores-1366x768");
        run.Then([r] { (puzzle->*r.toggle)(); });
        run.Wait(2);
    }
    EXPECT_EQ(run.Run(), 0);
    EXPECT_LT(run.frames, run.maxFrames) << "the script did not finish";
}

// The pocket is a share of the screen: open when the window shrinks, it shrinks with it and its
// pieces come back inside it. The completion dialog stays in the middle of any window.
TEST(WindowSize, AnOpenPocketAndTheCompletionDialogFollowTheWindowInPlay) {
    GameRun run(1920, 1080);
    WriteWindowedConfig(run, 1920, 1080);
    run.onWait = [&run] { run.now += 22; };  // pieces fly in and glow sooner
    run.Wait(4);
    run.Then([] { puzzle->profile->GetSettings()->showTips = false; });
    ResizeTo(run, 1366, 768);
    screens::StartTile(run, 0);
    run.Do([] { return Board() && Board()->state == jigsaw::BoardPhase::Playing; });
    screens::WaitForFlyIn(run);
    // A piece into the open pocket, far into its corner.
    auto pocketed = std::make_shared<jigsaw::Piece*>();
    run.Click([] { return screens::At(Board()->pocket->button); });
    run.Do([] { return Board()->pocket->open && Board()->pocket->motion == 0; });
    run.Then([pocketed] {
        jigsaw::Board* b = Board();
        for (jigsaw::Piece* p : b->grid)
            if (p->groupNumber == 0 && p->inPocket == 0) *pocketed = p;
        ASSERT_NE(*pocketed, nullptr);
        b->SetPocketed(*pocketed, 1);
        const float s = b->view.Scale();
        (*pocketed)->SetPos(static_cast<float>(b->pocket->areaW) / s - static_cast<float>((*pocketed)->cellW),
                            static_cast<float>(b->pocket->areaH) / s - static_cast<float>((*pocketed)->cellH));
    });
    ResizeTo(run, 1024, 640);
    run.Wait(60);  // the piece drifts back
    run.Then([pocketed] {
        const jigsaw::Pocket* p = Board()->pocket;
        EXPECT_TRUE(p->open);
        EXPECT_LE(p->areaW, 1024);
        EXPECT_LE(p->areaH, 640);
        EXPECT_FLOAT_EQ(p->pos.x, static_cast<float>(p->innerW)) << "the open pocket stands at its new size";
        EXPECT_FLOAT_EQ(p->pos.y, static_cast<float>(p->innerH));
        const float s = Board()->view.Scale();
        const jigsaw::Piece* piece = *pocketed;
        EXPECT_EQ(piece->inPocket, 1);
        EXPECT_LE(piece->GetPosX() * s, static_cast<float>(p->areaW)) << "the piece is inside the smaller pocket";
        EXPECT_LE(piece->GetPosY() * s, static_cast<float>(p->areaH));
    });
    run.Shot("window-size/pocket-1024x640");
    run.Then([pocketed] { Board()->SetPocketed(*pocketed, 0); });
    run.Click([] { return screens::At(Board()->pocket->button); });
    run.Do([] { return !Board()->pocket->open && Board()->pocket->motion == 0; });

    ResizeTo(run, 1366, 768);  // the pieces assembled at the size they were laid for
    run.Do(screens::Assemble(
        [] { return Board()->FragmentsLeft() == 1 || Board()->winRun != jigsaw::GlowRun::NotStarted; }));
    run.Do([] { return Board() && Board()->winRun == jigsaw::GlowRun::Over && Board()->completionDialog; });
    auto parts = std::make_shared<std::vector<engine::PointF>>();
    auto dialog = [] { return dynamic_cast<const jigsaw::CompletionDialog*>(Board()->completionDialog); };
    run.Then([parts, dialog] { *parts = PartsOf(dialog()); });
    const std::pair<int, int> sizes[] = {{1366, 768}, {1024, 640}, {2560, 1080}};
    for (const auto& [w, h] : sizes) {
        ResizeTo(run, w, h);
        run.Then([parts, dialog, w = w, h = h] {
            ExpectModalFits("the completion dialog", dialog(), w, h);
            ExpectPartsKept("the completion dialog", dialog(), *parts);
        });
    }
    run.Shot("window-size/completion-2560x1080");
    EXPECT_EQ(run.Run(), 0);
    EXPECT_LT(run.frames, run.maxFrames) << "the script did not finish, step " << run.current;
}

}  // namespace
