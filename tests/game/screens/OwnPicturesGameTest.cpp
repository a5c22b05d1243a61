// The player's own pictures through the whole game, on the real loop with SDL events: the shelf
// shows the pictures folder upright, a tile is played to its end and its result recorded, a
// dropped file opens the options screen, a saved puzzle of an own picture resumes after the
// original is gone, and a bad file gets a message while the game goes on.
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/data/PictureList.h"
#include "game/data/PictureSource.h"
#include "game/data/PreviewCache.h"
#include "game/data/ProgressFile.h"
#include "game/data/RefusalText.h"
#include "game/screens/GameCallbacks.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/OwnPicturesShelf.h"
#include "game/screens/menu/Book.h"
#include "game/screens/menu/SavesPanel.h"
#include "game/screens/settings/InGameSettingsWindow.h"
#include "game/screens/settings/TableColorPicker.h"
#include "game/data/TablePalette.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/PlainButton.h"
#include "GameRun.h"
#include "PlayScript.h"
#include "engine/gui/ActionButton.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using screens::Assemble;
using screens::At;
using screens::Board;
using screens::GameRun;
using screens::RunToCtrlQ;
using screens::WaitForFlyIn;
namespace fs = std::filesystem;

// A home with its own pictures folder and cache, the built working folder without the splash
// logos, and a run whose clock moves faster than its frames.
struct OwnRun {
    OwnRun()
        : homeEnv("HOME", home.path()),
          configEnv("XDG_CONFIG_HOME", home / "config"),
          cacheEnv("XDG_CACHE_HOME", home / "cache") {
        fs::create_directories(Pictures());
        run = std::make_unique<GameRun>(1024, 768, work.path());
        run->maxFrames = 4000;
        run->onWait = [this] { run->now += 22; };
        run->Then([] { puzzle->profile->GetSettings()->showTips = false; });
    }
    std::string Pictures() const { return home / "Pictures"; }

    testsupport::TempDir home;
    testsupport::WorkFolder work{false};
    testsupport::ScopedEnv homeEnv, configEnv, cacheEnv;
    std::unique_ptr<GameRun> run;
};

// Left half red, right half blue: which way up a picture lies shows in its corners.
std::uint32_t Halves(int x, int, int w) { return x < w / 2 ? 0xFFD02020u : 0xFF2030D0u; }

void ClickOwnTab(GameRun& run) {
    run.Click([] { return At(puzzle->book->OwnTab()); });
    run.Then([] { ASSERT_EQ(puzzle->page, jigsaw::kOwnTab); });
}

// Until every tile of the first page has its preview.
void WaitForPreviews(GameRun& run) {
    run.Do([] {
        for (const jigsaw::PictureTile* f : puzzle->ownShelf->frames)
            if (f->cutSize.x == 0) return false;
        return true;
    });
}

void DoubleClick(GameRun& run, std::function<engine::Point()> where) {
    auto p = std::make_shared<engine::Point>();
    run.Then([=] {
        *p = where();
        GameRun::PushMotion(p->x, p->y);
        GameRun::PushButton(SDL_BUTTON_LEFT, true, p->x, p->y, 1);
    });
    run.Then([=] { GameRun::PushButton(SDL_BUTTON_LEFT, false, p->x, p->y, 1); });
    run.Then([=] { GameRun::PushButton(SDL_BUTTON_LEFT, true, p->x, p->y, 2); });
    run.Then([=] { GameRun::PushButton(SDL_BUTTON_LEFT, false, p->x, p->y, 1); });
}

void PushDrop(const std::string& path) {
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    e.drop.file = SDL_strdup(path.c_str());  // the loop frees it, as it does SDL's own
    SDL_PushEvent(&e);
}

TEST(OwnPicturesGame, TheShelfShowsThemUprightAndATileIsPlayedToItsRecordedEnd) {
    OwnRun own;
    GameRun& run = *own.run;
    // A phone photo stored sideways (640 x 480, EXIF orientation 6: upright it is 480 x 640) and
    // a landscape PNG.
    testsupport::WriteFile(own.Pictures() + "/phone.jpg",
                           testsupport::WithExifOrientation(
                               testsupport::JpegOf(640, 480, [](int x, int y) { return Halves(x, y, 640); }), 6));
    testsupport::WriteFile(own.Pictures() + "/sunset.png",
                           testsupport::PngOf(640, 480, [](int x, int y) { return Halves(x, y, 640); }));
    std::string copyName;
    run.Wait(3);
    ClickOwnTab(run);
    WaitForPreviews(run);
    run.Wait(2);
    run.Shot("own-shelf");
    run.Then([] {
        const jigsaw::OwnPicturesShelf& shelf = *puzzle->ownShelf;
        ASSERT_EQ(shelf.Count(), 2);
        EXPECT_EQ(shelf.Entries()[0].displayName, "phone.jpg");
        const jigsaw::PictureTile* phone = shelf.frames[0];
        const jigsaw::PictureTile* sunset = shelf.frames[1];
        EXPECT_LT(phone->PictureWidth(), phone->PictureHeight()) << "the sideways photo's preview stands upright";
        EXPECT_EQ(phone->cutSize, engine::Point(450, 600)) << "480 x 640 fitted within the cut's largest size";
        EXPECT_EQ(sunset->cutSize, engine::Point(640, 480)) << "a picture within the size is cut as it is";
        EXPECT_EQ(phone->info->count, 6 * 8) << "the count follows the picture's shape";
        for (jigsaw::PictureTile* f : shelf.frames) f->minPieces = 3;  // a small puzzle keeps the script short
    });
    DoubleClick(run, [] { return At(puzzle->ownShelf->frames[0]); });
    run.Do([] { return Board() != nullptr && Board()->state == jigsaw::BoardPhase::Playing; });
    run.Then([&] {
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Playing);
        ASSERT_TRUE(jigsaw::PictureSource::IsOwn(Board()->picturePath)) << Board()->picturePath;
        copyName = Board()->picturePath;
        EXPECT_EQ(Board()->smallPicturePath, copyName);
        EXPECT_EQ(Board()->picture->imageSize, engine::Point(450, 600)) << "the upright copy is cut";
        EXPECT_TRUE(fs::is_regular_file(jigsaw::PictureSource::OwnFile(copyName)));
        EXPECT_EQ(Board()->countX * Board()->countY, 12);
    });
    WaitForFlyIn(run);
    run.Shot("own-picture-in-play");
    run.Do(Assemble([] { return Board()->FragmentsLeft() == 1 || Board()->winRun != jigsaw::GlowRun::NotStarted; }));
    run.Do([] { return Board()->winRun != jigsaw::GlowRun::NotStarted && Board()->scoreSaved; });
    run.Wait(3);
    run.Then([&] {
        // The result is the player's like any other, with the copy as its picture.
        const std::vector<jigsaw::ProgressEntry> results =
            jigsaw::ReadProgress(jigsaw::ProgressFilePath(puzzle->profile->GetPlayerDir()));
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].face, copyName);
        EXPECT_EQ(results[0].count, 12);
    });
    RunToCtrlQ(run);
}

TEST(OwnPicturesGame, ADroppedFileOpensTheOptionsScreenAndItsSaveResumesWithoutTheOriginal) {
    OwnRun own;
    GameRun& run = *own.run;
    const std::string original = own.Pictures() + "/holiday.png";
    testsupport::WriteFile(original, testsupport::PngOf(800, 600, [](int x, int y) { return Halves(x, y, 800); }));
    std::string copyName;
    run.Wait(3);
    run.Then([&] { PushDrop(original); });
    run.Do([] { return puzzle->screenState == jigsaw::ScreenController::Screen::CutOptions; });
    run.Wait(3);
    run.Shot("own-picture-options");
    run.Then([&] {
        ASSERT_NE(Board(), nullptr);
        copyName = Board()->picturePath;
        EXPECT_TRUE(jigsaw::PictureSource::IsOwn(copyName)) << copyName;
        EXPECT_EQ(Board()->picture->imageSize, engine::Point(800, 600));
    });
    run.Key(SDLK_RETURN);
    WaitForFlyIn(run);
    run.Do(Assemble([] { return Board()->Stats().joins >= 1; }));
    // Esc, yes, save: back in the menu with a saved puzzle; then the original goes.
    run.Key(SDLK_ESCAPE);
    run.Key(SDLK_RETURN);
    run.Then([] { ASSERT_NE(puzzle->windows.Find(jigsaw::WindowKind::SaveQuestion), nullptr); });
    run.Key(SDLK_RETURN);
    run.Wait(2);
    run.Then([&] {
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu);
        ASSERT_TRUE(puzzle->hasSaves);
        testsupport::RemoveInsideTemp(original);
    });
    ClickOwnTab(run);
    run.Wait(3);
    run.Shot("own-shelf-empty");
    run.Then([] { EXPECT_EQ(puzzle->ownShelf->Count(), 0); });
    run.Click([] { return At(puzzle->book->SavesTab()); });
    run.Wait(2);
    run.Shot("own-picture-save-tile");
    run.Key(SDLK_RETURN);
    run.Do([] { return Board() != nullptr && Board()->state == jigsaw::BoardPhase::Playing; });
    run.Then([&] {
        EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Playing);
        EXPECT_EQ(Board()->picturePath, copyName) << "the save resumes from the game's copy";
        EXPECT_EQ(Board()->picture->imageSize, engine::Point(800, 600));
        EXPECT_GE(Board()->Stats().joins, 1) << "the join is back";
    });
    RunToCtrlQ(run);
}

// What a file may be instead of a picture the game can play. Each gets its own message, and the
// menu goes on.
TEST(OwnPicturesGame, EachBadFileGetsItsMessageAndTheGameGoesOn) {
    OwnRun own;
    GameRun& run = *own.run;
    const std::string dir = own.Pictures();
    struct Case {
        std::string path;
        const char* const* text;
    };
    const std::string png = testsupport::PngOf(640, 480, [](int x, int y) { return Halves(x, y, 640); });
    std::string huge = png;  // a header that claims 100000 x 100000 pixels
    for (int i : {16, 20}) {
        huge[static_cast<size_t>(i)] = 0, huge[static_cast<size_t>(i) + 1] = 0x01;
        huge[static_cast<size_t>(i) + 2] = static_cast<char>(0x86),
                                      huge[static_cast<size_t>(i) + 3] = static_cast<char>(0xA0);
    }
    testsupport::WriteFile(dir + "/notes.png", "shopping list, not a picture");
    testsupport::WriteFile(dir + "/cut.png", png.substr(0, png.size() / 2));
    testsupport::WriteFile(dir + "/huge.png", huge);
    testsupport::WriteFile(dir + "/tiny.png", testsupport::PngOf(200, 150, [](int, int) { return 0xFF808080u; }));
    fs::create_symlink("/dev/zero", dir + "/zero.jpg");
    ASSERT_EQ(mkfifo((dir + "/pipe.jpg").c_str(), 0600), 0);
    testsupport::WriteFile(dir + "/name\n\xff.png", png);  // a newline and invalid UTF-8: it plays
    testsupport::WriteFile(dir + "/locked.png", png);
    ASSERT_EQ(chmod((dir + "/locked.png").c_str(), 0), 0);
    std::string deep = dir;  // nearly ten thousand characters
    while (deep.size() < 9860) deep += "/a-folder-deep-inside";
    std::vector<Case> cases = {
        {dir + "/notes.png", &Texts().ownPictureNotAPicture},
        {dir + "/cut.png", &Texts().ownPictureDamaged},
        {dir + "/huge.png", &Texts().ownPictureTooManyPixels},
        {dir + "/tiny.png", &Texts().ownPictureTooSmall},
        {dir + "/zero.jpg", &Texts().ownPictureNotAFile},
        {dir + "/pipe.jpg", &Texts().ownPictureNotAFile},
        {dir + "/gone.png", &Texts().ownPictureMissing},
        // Named in its message, but not whole.
        {deep + "/last.png", &Texts().ownPictureUnreadable},
    };
    // The game's threads, the one that copies pictures too, are held to the permission bits.
    const testsupport::PermissionBitsCount bits;
    if (bits.Counts()) cases.push_back({dir + "/locked.png", &Texts().ownPictureUnreadable});
    run.Wait(3);
    for (size_t i = 0; i < cases.size(); ++i) {
        run.Then([&, i] { PushDrop(cases[i].path); });
        run.Do([] { return puzzle->messages.Shown() != nullptr; });
        run.Then([&, i] {
            SCOPED_TRACE(cases[i].path);
            EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu);
            EXPECT_EQ(Board(), nullptr);
            const std::vector<std::string> messages = puzzle->messages.Waiting();
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].rfind(*cases[i].text, 0), 0u) << messages[0];
            EXPECT_LT(messages[0].size(), std::string(*cases[i].text).size() + 400) << "a name made a long message";
        });
        run.Key(SDLK_RETURN);
    }
    // The shelf lists them all without a hang; the odd name plays.
    ClickOwnTab(run);
    run.Do([] {
        for (const jigsaw::PictureTile* f : puzzle->ownShelf->frames)
            if (f->cutSize.x != 0) return true;
        return false;
    });
    run.Wait(30);
    run.Then([] { EXPECT_EQ(puzzle->ownShelf->Count(), 6) << "the named pipe and the link out are passed over"; });
    run.Then([&] { PushDrop(dir + "/name\n\xff.png"); });
    run.Do([] { return puzzle->screenState == jigsaw::ScreenController::Screen::CutOptions; });
    run.Then([&] { EXPECT_TRUE(puzzle->messages.Waiting().empty()) << "the odd name plays without a message"; });
    RunToCtrlQ(run);
}

// The command line's picture, made absolute against the folder the game was started in, waits for
// the menu like a dropped one.
TEST(OwnPicturesGame, ThePictureOnTheCommandLineOpensTheOptionsScreen) {
    OwnRun own;
    GameRun& run = *own.run;
    run.locale = "en_GB.UTF-8";
    // Anywhere, not only in the pictures folder.
    fs::create_directories(own.home / "Downloads");
    testsupport::WriteFile(own.home / "Downloads/given.png",
                           testsupport::PngOf(640, 480, [](int x, int y) { return Halves(x, y, 640); }));
    const std::string before = fs::current_path().string();
    fs::current_path(own.home / "Downloads");
    jigsaw::QueueCommandLinePicture("given.png");
    fs::current_path(before);
    run.Wait(3);
    run.Do([] { return puzzle->screenState == jigsaw::ScreenController::Screen::CutOptions; });
    run.Then([] {
        ASSERT_NE(Board(), nullptr);
        EXPECT_TRUE(jigsaw::PictureSource::IsOwn(Board()->picturePath));
    });
    // Back in the menu, the shelf is empty and says where pictures go.
    run.Key(SDLK_ESCAPE);
    run.Then([] { EXPECT_EQ(puzzle->screenState, jigsaw::ScreenController::Screen::Menu); });
    ClickOwnTab(run);
    run.Wait(3);
    run.Shot("own-shelf-empty-en");
    RunToCtrlQ(run);
}

// A picture the preview cache remembers as refused is marked on the shelf, and the pointer resting
// on it shows why, in the language in play. The entry is forged for a good picture: the mark
// comes from what the cache says, not from decoding the file.
TEST(OwnPicturesGame, APictureTheCacheRefusesIsMarkedAndThePointerOnItSaysWhy) {
    for (const char* locale : {"", "en_GB.UTF-8"}) {
        SCOPED_TRACE(*locale ? locale : "no locale");
        OwnRun own;
        GameRun& run = *own.run;
        run.locale = locale;
        for (const char* name : {"/forged.png", "/plain.png"})
            testsupport::WriteFile(own.Pictures() + name,
                                   testsupport::PngOf(640, 480, [](int x, int y) { return Halves(x, y, 640); }));
        run.Wait(3);
        run.Then([&] {
            const jigsaw::PreviewCache cache(jigsaw::PreviewCache::DefaultFolder(),
                                             jigsaw::OwnPicturesShelf::kPreviewSide,
                                             jigsaw::OwnPicturesShelf::kPreviewSide,
                                             static_cast<std::uint32_t>(puzzle->profile->GetSettings()->color));
            const jigsaw::OwnPictures::Listing listing = jigsaw::OwnPictures::List(own.Pictures());
            ASSERT_EQ(listing.entries.size(), 2u);
            ASSERT_EQ(listing.entries[0].displayName, "forged.png");
            fs::create_directories(cache.Folder());
            testsupport::WriteFile(cache.Folder() + "/" + cache.Key(listing.entries[0]) + ".refused",
                                   "TooSmall\nforged for the test\n");
        });
        ClickOwnTab(run);
        run.Do([] { return puzzle->ownShelf->frames.size() == 2 && puzzle->ownShelf->frames[1]->cutSize.x != 0; });
        run.Wait(5);
        run.Then([] {
            const jigsaw::PictureTile* forged = puzzle->ownShelf->frames[0];
            const jigsaw::PictureTile* plain = puzzle->ownShelf->frames[1];
            EXPECT_EQ(forged->refusal, engine::PictureImport::Refusal::TooSmall);
            EXPECT_EQ(forged->cutSize.x, 0) << "no preview, no count";
            EXPECT_FALSE(plain->Refused());
            EXPECT_EQ(puzzle->ownShelf->ReasonShown(), -1) << "the pointer is elsewhere";
        });
        // The pointer comes to rest on the marked tile: after a moment, its reason.
        run.Then([] {
            const engine::Point p = At(puzzle->ownShelf->frames[0]);
            GameRun::PushMotion(p.x, p.y);
        });
        run.Do([] { return puzzle->ownShelf->ReasonShown() == 0; });
        run.Then(
            [] { EXPECT_EQ(jigsaw::RefusalText(puzzle->ownShelf->frames[0]->refusal), Texts().ownPictureTooSmall); });
        run.Shot(std::string("own-shelf-refused-") + (*locale ? "en" : "ru"));
        // Onto the good tile: no reason there.
        run.Then([] {
            const engine::Point p = At(puzzle->ownShelf->frames[1]);
            GameRun::PushMotion(p.x, p.y);
        });
        run.Wait(40);
        run.Then([] { EXPECT_EQ(puzzle->ownShelf->ReasonShown(), -1); });
        RunToCtrlQ(run);
    }
}

}  // namespace

// Each tile has its file name under it, a long one shortened; a new puzzle's table stands apart
// from its picture (dark under a light picture, light under a dark one) until the player picks a
// colour, which then holds for every new puzzle.
TEST(OwnPicturesGame, TilesAreNamedAndANewTableStandsApartFromItsPictureUntilTheColourIsPicked) {
    OwnRun own;
    GameRun& run = *own.run;
    const std::string light = own.Pictures() + "/light.png", dark = own.Pictures() + "/dark.png";
    const std::string longName = "by the sea with the whole family, the dog and the neighbours, summer.png";
    testsupport::WriteFile(light, testsupport::PngOf(640, 480, [](int, int) { return 0xFFF4F1E8u; }));
    testsupport::WriteFile(dark, testsupport::PngOf(640, 480, [](int, int) { return 0xFF161A20u; }));
    testsupport::WriteFile(own.Pictures() + "/" + longName,
                           testsupport::PngOf(640, 480, [](int x, int y) { return Halves(x, y, 640); }));
    auto shownAs = [](const std::string& name) {
        const auto& entries = puzzle->ownShelf->Entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].displayName == name) return puzzle->ownShelf->NameShown(static_cast<int>(i));
        return std::string("(no tile)");
    };
    auto tableColor = [] { return static_cast<std::uint32_t>(Board()->table->GetColor()); };
    auto palette = [](int i) { return jigsaw::TablePaletteColor(i); };
    auto playDropped = [&](const std::string& path) {
        run.Then([path] { PushDrop(path); });
        run.Do([] { return puzzle->screenState == jigsaw::ScreenController::Screen::CutOptions; });
        run.Wait(2);
        run.Key(SDLK_RETURN);
        WaitForFlyIn(run);
    };
    run.Wait(3);
    ClickOwnTab(run);
    WaitForPreviews(run);
    run.Wait(2);
    run.Then([&] {
        EXPECT_EQ(shownAs("light.png"), "light.png");
        EXPECT_EQ(shownAs("dark.png"), "dark.png");
        const std::string shown = shownAs(longName);
        EXPECT_NE(shown.find("\u2026"), std::string::npos) << shown;
        EXPECT_EQ(shown.rfind("by t", 0), 0u) << "its start stays: " << shown;
        EXPECT_EQ(shown.substr(shown.size() - 5), "r.png") << "and its end: " << shown;
        EXPECT_LT(shown.size(), longName.size());
    });
    run.Shot("own_shelf_names");

    playDropped(light);
    run.Then([&] { EXPECT_EQ(tableColor(), palette(6)) << "slate grey under a light picture"; });
    run.Shot("table_under_light_picture");
    run.Key(SDLK_ESCAPE);  // the question to leave, answered yes: nothing joined, nothing to save
    run.Key(SDLK_RETURN);
    run.Wait(2);

    playDropped(dark);
    run.Then([&] { EXPECT_EQ(tableColor(), palette(3)) << "white under a dark picture"; });
    run.Shot("table_under_dark_picture");
    // The player picks felt green in the in-game options.
    screens::ClickPanel(run, jigsaw::Tool::Settings);
    run.Wait(2);
    auto options = [] { return puzzle->windows.Find<jigsaw::InGameSettingsWindow>(jigsaw::WindowKind::InGameOptions); };
    run.Click([&] { return At(options()->chooser->swatches[4]); });
    run.Wait(1);
    run.Click([&] { return At(options()->okButton); });
    run.Wait(2);
    run.Then([&] {
        EXPECT_EQ(options(), nullptr);
        EXPECT_EQ(tableColor(), palette(4));
        EXPECT_EQ(static_cast<std::uint32_t>(puzzle->profile->GetSettings()->color), palette(4));
        EXPECT_TRUE(puzzle->profile->Choices().tableColorChosen);
    });
    run.Key(SDLK_ESCAPE);
    run.Key(SDLK_RETURN);
    run.Wait(2);

    playDropped(light);
    run.Then([&] { EXPECT_EQ(tableColor(), palette(4)) << "the player's pick outranks the contrast"; });
    RunToCtrlQ(run);
}
