/*
 * Lets the player pick a window size or the desktop size, and full screen, then tries the choice
 * under a KeepResolutionCountdown. The opened values are what Cancel, a declined trial and an
 * unchanged OK fall back on. screen and fullScreen hold the current choice, which PendingMode
 * reports while a trial is open. The record is written only when the trial is kept, and the next
 * Update then answers kClosed.
 */
#include "game/screens/settings/ResolutionWindow.h"

#include "game/screens/SharedAssets.h"

#include "game/data/Config.h"
#include "game/data/PlayerRecord.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/widgets/LabelledCheckBox.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/BitmapFont.h"

#include <string>

namespace jigsaw {

ResolutionWindow::ResolutionWindow(const SharedAssets& shared, PlayerRecord* record)
    : ModalWindow(shared, Resources().standardWindow, Buttons::OkAndCancel, Veil::None),
      profile(record),
      font(shared.fonts.text.get()),
      titleFont(shared.fonts.heading.get()) {
    engine::PackReader& gui = assets.InterfacePack();
    openedScreen = screen = profile ? profile->screen : 0;
    openedFullScreen = fullScreen = profile && profile->fullScreen;
    backPicture = new engine::Sprite(gui, Resources().resolutionBackground);
    const engine::Point d = engine::CurrentApplication()->desktop;
    auto offer = [&](int w, int h, const char* label) {
        // A size is offered only when the desktop is larger in both directions. On a 1920x1080
        // desktop, 1024 and 1440 are offered and 1920 is not. Boxes that are not offered stay
        // null, and every use checks for that.
        return d.x > w && d.y > h ? new LabelledCheckBox(gui, label ? label : "", font) : nullptr;
    };
    box1024 = offer(1024, 768, Texts().resolution1024);
    box1440 = offer(1440, 900, Texts().resolution1440);
    box1920 = offer(1920, 1080, Texts().resolution1920);
    // The desktop box names the desktop size on a second line, such as (1920x1080).
    boxSystem = new LabelledCheckBox(gui,
                                     std::string(Texts().resolutionSystemSuffix ? Texts().resolutionSystemSuffix : "") +
                                         "\n(" + std::to_string(d.x) + "x" + std::to_string(d.y) + ")",
                                     font);
    boxFullScreen = new LabelledCheckBox(gui, Texts().resolutionFullScreen ? Texts().resolutionFullScreen : "", font);
    SelectResolution(screen);
    Reset();
}

ResolutionWindow::~ResolutionWindow() {
    // apply is the open countdown, if there is one.
    delete apply;
    delete backPicture;
    for (LabelledCheckBox* b : {box1024, box1440, box1920, boxSystem, boxFullScreen}) delete b;
}

void ResolutionWindow::Reset() {
    Centre();
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
    backPicture->SetAnchor(engine::Anchor::Centre);
    backPicture->SetPos(x - 140, y - 70);
    boxFullScreen->SetPos(x - 250, y + 90);
    if (box1024) box1024->SetPos(x + 100, y + 20);
    if (box1440) box1440->SetPos(x + 100, y - 50);
    if (box1920) box1920->SetPos(x + 100, y - 120);
    boxSystem->SetPos(x + 100, y + 90);
    PlaceButtons(x, DroppedButtonsY());
    if (apply) apply->Reset();
}

void ResolutionWindow::ClearResolutionSelection() {
    for (LabelledCheckBox* b : {box1024, box1440, box1920, boxSystem})
        if (b) b->box->checked = 0;
}

void ResolutionWindow::Select(LabelledCheckBox* box) {
    ClearResolutionSelection();
    box->box->checked = 1;
}

void ResolutionWindow::ShowFullScreen() { boxFullScreen->box->checked = fullScreen; }

void ResolutionWindow::SelectResolution(int code) {
    ClearResolutionSelection();
    // Any code other than the three sizes ticks the desktop box.
    LabelledCheckBox* box = code == kMacAir ? box1440 : code == kFullHd ? box1920 : code == kXga ? box1024 : nullptr;
    if (box) {
        box->box->checked = 1;
    } else {
        boxSystem->box->checked = 1;
    }
    ShowFullScreen();
}

void ResolutionWindow::FollowFullScreen(bool full) {
    if (apply) return;  // a size on trial decides when it is answered
    // Both the current and the opened value follow, so Cancel does not undo a toggle made
    // elsewhere.
    openedFullScreen = fullScreen = full;
    ShowFullScreen();
}

bool ResolutionWindow::PendingMode(int& code, bool& full) const {
    if (!apply) return false;
    code = screen;
    full = fullScreen;
    return true;
}

int ResolutionWindow::Update() {
    // confirmed is set once a trial was kept, and from then on the window asks to be closed.
    if (confirmed) return kClosed;
    if (apply) {
        const int r = apply->Update();
        if (r == engine::kDialogOpen) return 0;
        delete apply;
        apply = nullptr;
        // kApply is returned on both outcomes. After OK the record holds the new mode; otherwise
        // the opened mode is restored so the owner can put it back.
        if (r == engine::kDialogOk) {
            // Only now does the record learn the mode; the controller applies and saves it.
            if (profile) {
                profile->screen = screen;
                profile->fullScreen = fullScreen;
            }
            confirmed = true;
            return kApply;
        }
        screen = openedScreen;
        fullScreen = openedFullScreen;
        SelectResolution(screen);
        return kApply;
    }
    const std::pair<LabelledCheckBox*, int> sizes[] = {{box1024, kXga}, {box1440, kMacAir}, {box1920, kFullHd}};
    // When more than one size box reports a press in the same frame, the last one wins.
    for (const auto& [box, value] : sizes)
        if (box && box->Update()) {
            Select(box);
            screen = value;
            ShowFullScreen();
        }
    if (boxSystem->Update()) {
        // The desktop's size comes full screen; the tick below takes it into a window.
        Select(boxSystem);
        screen = kSystem;
        fullScreen = true;
        ShowFullScreen();
    }
    // A full-screen press returns at once, before the buttons are read.
    if (boxFullScreen->Update()) {
        fullScreen = boxFullScreen->box->checked != 0;
        return kFullScreenToggled;
    }
    const engine::DialogResult answer = Answer();
    if (answer == engine::kDialogOpen) return 0;
    PlaySound(assets.sounds.buttonPress.get());
    if (answer == engine::kDialogOk) {
        // OK with nothing changed starts no trial.
        if (screen == openedScreen && fullScreen == openedFullScreen) return kUnchanged;
        // The trial starts here, and from the next call Update is handed to it.
        apply = new KeepResolutionCountdown(assets, font);
        return kApply;
    }
    // Cancel puts the opened choice back before closing.
    screen = openedScreen;
    fullScreen = openedFullScreen;
    return kClosed;
}

int ResolutionWindow::Render() {
    RenderWindow();
    backPicture->Render();
    DrawCentred(titleFont, static_cast<int>(pos.x), static_cast<int>(pos.y) - 230, Texts().resolutionTitle);
    if (font) font->SetColor(Tuning().mainTextColor);
    for (LabelledCheckBox* b : {box1024, box1440, box1920, boxSystem, boxFullScreen})
        if (b) b->Render();
    // While the countdown asks, its buttons are the only ones that answer: one row, not two.
    if (apply) apply->Render();
    else RenderButtons();
    return 1;
}

}  // namespace jigsaw
