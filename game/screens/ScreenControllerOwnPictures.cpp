// The controller's side of the player's own pictures: the shelf's tiles started or opened on the
// options screen, and files dropped on the window or named on the command line. A picture is
// first copied into the game's folder (decoded, turned upright, scaled) off the main thread; the
// puzzle is made of the copy, so it never depends on the original staying where it was.
#include "game/data/Config.h"
#include "game/data/LogLines.h"
#include "game/data/OwnPictureStore.h"
#include "game/data/PlayerStore.h"
#include "game/data/PictureList.h"
#include "game/data/PictureSource.h"
#include "game/data/RefusalText.h"
#include "game/data/ShortenName.h"
#include "game/screens/GameCallbacks.h"
#include "game/screens/ScreenController.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/OwnPicturesShelf.h"
#include "engine/core/Diag.h"

#include <chrono>
#include <future>

namespace jigsaw {

struct ScreenController::OwnImport {
    std::future<OwnPictureStore::Stored> copy;
    bool options = false;  // the options screen, else straight to the table
    int minPieces = OwnPicturesShelf::kMinPieces;
    std::string shownName;  // for the log
    int startPieces = 0;    // a test's start: about this many pieces, counted on the copy's size
};

namespace {

// What the player is told when his picture cannot be made a puzzle.
const char* TextFor(const OwnPictureStore::Stored& s) {
    return s.writeFailed ? Texts().ownPictureNotCopied : RefusalText(s.refusal);
}

}  // namespace

void ScreenController::StartOwnPicture(bool options) {
    const OwnPictures::Entry* e = ownShelf ? ownShelf->SelectedEntry() : nullptr;
    const PictureTile* tile = ownShelf ? ownShelf->Selected() : nullptr;
    if (!e || !tile) return;
    ImportOwnPicture(e->path, options, tile->minPieces);
}

void ScreenController::ImportOwnPicture(const std::string& path, bool options, int minPieces) {
    if (ownImport) return;  // one copy at a time: a click while one is made is passed over
    auto job = std::make_shared<OwnImport>();
    job->options = options;
    job->minPieces = minPieces;
    job->shownName = OwnPictures::DisplayName(path);
    const std::uint32_t colour = static_cast<std::uint32_t>(profile->GetSettings()->color);
    job->copy = std::async(std::launch::async,
                           [path, colour] { return OwnPictureStore(PictureSource::OwnFolder()).Copy(path, colour); });
    ownImport = std::move(job);
}

void ScreenController::StartOwnPictureForTest(const std::string& path, int pieces) {
    ImportOwnPicture(path, false, OwnPicturesShelf::kMinPieces);
    if (ownImport) ownImport->startPieces = pieces;
}

void ScreenController::TickOwnPictures() {
    if (!ownImport) {
        const std::string path = TakeQueuedPicture();
        if (!path.empty()) ImportOwnPicture(path, true, OwnPicturesShelf::kMinPieces);
    }
    if (!ownImport || ownImport->copy.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const std::shared_ptr<OwnImport> job = std::move(ownImport);
    ownImport = nullptr;
    const OwnPictureStore::Stored stored = job->copy.get();
    if (!stored.ok()) {
        // The message, then the file it is about: a name is shown as it stands, shortened when it
        // would make a message of thousands of characters.
        const std::string shown = ShortenName(job->shownName);
        engine::Diag("own picture " + shown + " not taken: " + stored.reason);
        const char* text = TextFor(stored);
        ShowMessage((std::string(text ? text : "") + "\n\n" + shown).c_str());
        return;
    }
    engine::Diag("own picture " + job->shownName + " kept as " + stored.fileName);
    // Without its large copy the picture plays all the same; only its finest cuts are coarser.
    if (!stored.largeFailure.empty())
        engine::Diag("own picture " + stored.fileName + " has no large copy: " + stored.largeFailure);
    const std::string name = PictureSource::OwnName(stored.fileName);
    if (job->startPieces > 0) {
        job->minPieces = ShortSidePiecesFor(job->startPieces, stored.width, stored.height);
        engine::Diag(log_lines::kStartPieces + std::to_string(PiecesFor(job->minPieces, stored.width, stored.height)) +
                     " pieces");
    }
    if (job->options) OpenOptionsScreen(name, name);
    else StartPicture(name, name, job->minPieces, false);
}

}  // namespace jigsaw
