/*
 * Defines the shared globals, each null until loading sets it, and the helpers around them. The
 * sound helpers skip a null sound, so a missing one stays silent. kEffects holds the addresses of
 * the 25 effect pointers, so EffectSounds lets loading fill them and ReleaseShared frees them in
 * one loop. Because every object is deleted and its global nulled, a second ReleaseShared deletes
 * nothing twice.
 */
#include "GAME/screens/SharedGlobals.h"

#include "GAME/board/GAMETOOLS.h"
#include "GAME/screens/LOADING_SCREEN.h"
#include "GAME/screens/PUZZLE.h"
#include "ST/audio/ST_SS.h"
#include "ST/gui/JFONT.h"
#include "ST/gui/JMOUSEB.h"
#include "ST/gui/JSPRITE.h"

#include <array>

ZEL::JFONT* loadingFont = nullptr;
ZEL::JFONT* comix = nullptr;
ZEL::JFONT* big = nullptr;
ZEL::JFONT* expenseFont = nullptr;
GAME::LOADING_SCREEN* loading = nullptr;
JSPRITE* shadowSplain = nullptr;
JSPRITE* whiteSplain = nullptr;
JSPRITE* sprRotPzl = nullptr;
JSPRITE* sprNotRotPzl = nullptr;
JSPRITE* sprInfoBack = nullptr;
JSPRITE* blackTranslucent = nullptr;
JMOUSEB* Mouse = nullptr;
ZEL::ST_A* eBack1 = nullptr;
ZEL::ST_A* eBack2 = nullptr;
ZEL::ST_A* eButtonDisabled = nullptr;
ZEL::ST_A* eButtonOver = nullptr;
ZEL::ST_A* eButtonPlay = nullptr;
ZEL::ST_A* eButton = nullptr;
ZEL::ST_A* eClosePocket = nullptr;
ZEL::ST_A* eElArrive = nullptr;
ZEL::ST_A* eConHi = nullptr;
ZEL::ST_A* eConMi = nullptr;
ZEL::ST_A* eConLo = nullptr;
ZEL::ST_A* eElPickUp = nullptr;
ZEL::ST_A* eElPut = nullptr;
ZEL::ST_A* eElRotation = nullptr;
ZEL::ST_A* eElRotationWrong = nullptr;
ZEL::ST_A* eGroupsArrive = nullptr;
ZEL::ST_A* eGuiClick = nullptr;
ZEL::ST_A* eLevelWin = nullptr;
ZEL::ST_A* ePuzzleOver = nullptr;
ZEL::ST_A* ePuzzleSelection = nullptr;
ZEL::ST_A* eToolHint = nullptr;
ZEL::ST_A* eToolSort = nullptr;
ZEL::ST_A* eUsePocket = nullptr;
ZEL::ST_A* eWindowClose = nullptr;
ZEL::ST_A* eWindowOpen = nullptr;
ZEL::ST_A* eToolOn = nullptr;
ZEL::ST_A* eToolOff = nullptr;
GAME::PUZZLE* puzzle = nullptr;

namespace GAME {

namespace {

// Addresses rather than values, so filling or dropping through them changes the globals
// themselves; the two music tracks are handled on their own.
const std::array<ZEL::ST_A**, 25> kEffects = {
    &eButtonDisabled, &eButtonOver, &eButtonPlay, &eButton, &eClosePocket,
    &eElArrive, &eConHi, &eConMi, &eConLo, &eElPickUp,
    &eElPut, &eElRotation, &eElRotationWrong,
    &eGroupsArrive, &eGuiClick, &eLevelWin, &ePuzzleOver, &ePuzzleSelection,
    &eToolHint, &eToolSort, &eUsePocket, &eWindowClose, &eWindowOpen, &eToolOn, &eToolOff};

// Deleting and nulling in one step keeps a later Drop of the same global from deleting it again.
template <class T>
void Drop(T*& p) {
    delete p;
    p = nullptr;
}

} // namespace

void PlaySound(ZEL::ST_A* s) {
    if (s) s->Render(0);
}

void SetSoundVolume(ZEL::ST_A* s, float v) {
    if (s) s->setVolume(v);
}

void PauseSound(ZEL::ST_A* s) {
    if (s && s->Channel() >= 0) s->Pause();
}

void ResumeSound(ZEL::ST_A* s) {
    if (s && s->Channel() >= 0) s->Resume();
}

void SetupTrack(ZEL::ST_A* s) {
    if (!s) return;
    s->setRepeat(true);
    s->setMultistriam(false);
    s->setVolume(0.0f);
}

void SetMultiStream(ZEL::ST_A* s, bool multi) {
    if (s) s->setMultistriam(multi);
}

std::span<ZEL::ST_A** const> EffectSounds() { return kEffects; }

// With no renderer or no texture the fill is skipped and the sprite is still made, on texture 0;
// pixels are written only while the texture is locked.
JSPRITE* SolidSprite(int w, int h, std::uint32_t argb) {
    ZEL::ZELGFX* gfx = ZEL::ZELGFX::Current();
    const std::uint32_t tex = gfx ? gfx->TextureCreate(w, h) : 0;
    if (auto* px = gfx && tex ? static_cast<GAMETOOLS::Pixel*>(gfx->TextureLock(tex)) : nullptr) {
        GAMETOOLS::PillAll(argb, px, JST::iPOINT(w, h));
        gfx->TextureUnlock(tex);
    }
    return new JSPRITE(tex);
}

// The controller and loading screen are deleted first, while the fonts, sprites and sounds still
// exist.
void ReleaseShared() {
    Drop(puzzle);
    Drop(loading);
    for (ZEL::ST_A** s : kEffects) Drop(*s);
    Drop(eBack1);
    Drop(eBack2);
    Drop(shadowSplain);
    Drop(whiteSplain);
    Drop(sprRotPzl);
    Drop(sprNotRotPzl);
    Drop(sprInfoBack);
    Drop(blackTranslucent);
    Drop(Mouse);
    Drop(loadingFont);
    Drop(comix);
    Drop(big);
    Drop(expenseFont);
}

} // namespace GAME
