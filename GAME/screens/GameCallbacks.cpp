#include "GAME/screens/GameCallbacks.h"

#include "GAME/board/BoardEmitters.h"
#include "GAME/data/Config.h"
#include "GAME/data/Language.h"
#include "GAME/screens/PUZZLE.h"
#include "GAME/screens/SharedGlobals.h"
#include "ST/core/Diag.h"
#include "ST/core/MachineSettings.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/PARTIC.h"
#include "ST/gui/BUTTONACT.h"
#include "ST/gui/JMOUSEB.h"

#include <filesystem>
#include <mutex>

namespace GAME {

int Updatenjlkxfdg() {
    // The board deletes and replaces these; it clears the pointer in the same step.
    if (partHelp) partHelp->Update(0, 0.0f);
    if (partGlue) partGlue->Update(0, 0.0f);
    if (ePartBullet) ePartBullet->Update(0, 0.0f);
    if (puzzle) puzzle->Update(0, 0.0f);
    if (Mouse) Mouse->Update(0, 0.0f);
    return 0;
}

void Renderjbxoig() {
    if (puzzle) puzzle->Render(0);
}

void PostRndr() {
    if (puzzle) puzzle->PostRender();
    if (Mouse) Mouse->Render(0);  // over everything
}

// Focus changes arrive on the main thread while the loading thread may still be making the
// tracks: take the loading lock to read them.
void KillFocus() {
    std::lock_guard<std::recursive_mutex> lock(ZEL::cs);
    if (puzzle) puzzle->KeepPuzzleNow();
    PauseSound(eBack1);
    PauseSound(eBack2);
}

void FocusG() {
    std::lock_guard<std::recursive_mutex> lock(ZEL::cs);
    ResumeSound(eBack1);
    ResumeSound(eBack2);
}

// The close button, the window manager or a quit signal: the puzzle in play is kept first.
void WindowClosing() {
    std::lock_guard<std::recursive_mutex> lock(ZEL::cs);
    if (puzzle) puzzle->KeepBeforeClosing();
}

namespace {

std::string& QueuedPicture() {
    static std::string path;
    return path;
}

} // namespace

void QueuePictureFile(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(ZEL::cs);
    if (puzzle && puzzle->screenState == PUZZLE::PLAYING) {
        ZEL::Diag("a picture dropped during play is passed over");
        return;
    }
    QueuedPicture() = path;
}

std::string TakeQueuedPicture() {
    std::lock_guard<std::recursive_mutex> lock(ZEL::cs);
    std::string path;
    path.swap(QueuedPicture());
    return path;
}

void QueueCommandLinePicture(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    QueuePictureFile(ec ? path : absolute.string());
}

void PuzzleReset() {
    if (puzzle) puzzle->Reset(ZEL::GetGame()->pixelCount);
}

// The language of this start: game.xml's choice, else the locale's. Before the loading thread
// exists, so nothing reads a text while it changes.
void ChooseLanguage() { SetLanguage(StartLanguage(ZEL::MachineLanguage())); }

void InstallCallbacks(ZEL::ST_GAME* game) {
    game->SetConfigLoadedFunc(ChooseLanguage);
    game->SetIni(Initgoizflhgz);
    game->SetRnd(Renderjbxoig);
    game->SetUpd(Updatenjlkxfdg);
    game->SetKillFocusFunc(KillFocus);
    game->SetPostRnd(PostRndr);
    game->SetSetFocusFunc(FocusG);
    game->SetResetFunc(PuzzleReset);
    game->SetCloseFunc(WindowClosing);
    game->SetDropFileFunc(QueuePictureFile);
}

void StartPuz() {
    if (puzzle) puzzle->StartNow();
}

void SetPuzzleOptions() {
    if (puzzle) puzzle->SetPzlOpt();
}

void Quit() {
    PlaySound(eButton);
    if (puzzle) puzzle->OnPuzzleExit();
}

void ButtonPackClick(void* button) {
    if (puzzle && button) puzzle->ActivateButton(static_cast<BUTTONACT*>(button)->userValue);
}

} // namespace GAME
