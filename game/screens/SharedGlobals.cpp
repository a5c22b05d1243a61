#include "game/screens/SharedGlobals.h"

#include "game/board/Raster.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/ScreenController.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/Application.h"
#include "engine/gui/Sprite.h"

#include <array>

jigsaw::LoadingScreen* loading = nullptr;
engine::Sprite* shadowSplain = nullptr;
engine::Sprite* whiteSplain = nullptr;
engine::Sprite* sprRotPzl = nullptr;
engine::Sprite* sprNotRotPzl = nullptr;
engine::Sprite* sprInfoBack = nullptr;
engine::Sprite* blackTranslucent = nullptr;
engine::Sound* eButtonDisabled = nullptr;
engine::Sound* eButtonOver = nullptr;
engine::Sound* eButtonPlay = nullptr;
engine::Sound* eButton = nullptr;
engine::Sound* eClosePocket = nullptr;
engine::Sound* eElArrive = nullptr;
engine::Sound* eConHi = nullptr;
engine::Sound* eConMi = nullptr;
engine::Sound* eConLo = nullptr;
engine::Sound* eElPickUp = nullptr;
engine::Sound* eElPut = nullptr;
engine::Sound* eElRotation = nullptr;
engine::Sound* eElRotationWrong = nullptr;
engine::Sound* eGroupsArrive = nullptr;
engine::Sound* eGuiClick = nullptr;
engine::Sound* eLevelWin = nullptr;
engine::Sound* ePuzzleOver = nullptr;
engine::Sound* ePuzzleSelection = nullptr;
engine::Sound* eToolHint = nullptr;
engine::Sound* eToolSort = nullptr;
engine::Sound* eUsePocket = nullptr;
engine::Sound* eWindowClose = nullptr;
engine::Sound* eWindowOpen = nullptr;
engine::Sound* eToolOn = nullptr;
engine::Sound* eToolOff = nullptr;
jigsaw::ScreenController* puzzle = nullptr;

namespace jigsaw {

namespace {

const std::array<engine::Sound**, 25> kEffects = {
    &eButtonDisabled, &eButtonOver, &eButtonPlay, &eButton,          &eClosePocket, &eElArrive,        &eConHi,
    &eConMi,          &eConLo,      &eElPickUp,   &eElPut,           &eElRotation,  &eElRotationWrong, &eGroupsArrive,
    &eGuiClick,       &eLevelWin,   &ePuzzleOver, &ePuzzleSelection, &eToolHint,    &eToolSort,        &eUsePocket,
    &eWindowClose,    &eWindowOpen, &eToolOn,     &eToolOff};

template <class T>
void Drop(T*& p) {
    delete p;
    p = nullptr;
}

}  // namespace

bool KeyPressed(int key) { return engine::CurrentApplication()->GetInput()->Key(key) == 1; }

void PlaySound(engine::Sound* s) {
    if (s) s->Play();
}

void SetSoundVolume(engine::Sound* s, float v) {
    if (s) s->SetVolume(v);
}

void PauseSound(engine::Sound* s) {
    if (s && s->Channel() >= 0) s->Pause();
}

void ResumeSound(engine::Sound* s) {
    if (s && s->Channel() >= 0) s->Resume();
}

void SetupTrack(engine::Sound* s) {
    if (!s) return;
    s->SetLooping(true);
    s->SetOverlapping(false);
    s->SetVolume(0.0f);
}

void SetMultiStream(engine::Sound* s, bool multi) {
    if (s) s->SetOverlapping(multi);
}

std::span<engine::Sound** const> EffectSounds() { return kEffects; }

engine::Sprite* SolidSprite(int w, int h, std::uint32_t argb) {
    engine::Renderer* gfx = engine::Renderer::Current();
    const std::uint32_t tex = gfx ? gfx->TextureCreate(w, h) : 0;
    if (auto* px = gfx && tex ? static_cast<jigsaw::raster::Pixel*>(gfx->TextureLock(tex)) : nullptr) {
        jigsaw::raster::Fill(argb, px, engine::Point(w, h));
        gfx->TextureUnlock(tex);
    }
    return new engine::Sprite(tex);
}

void ReleaseShared() {
    Drop(puzzle);
    Drop(loading);
    for (engine::Sound** s : kEffects) Drop(*s);
    Drop(shadowSplain);
    Drop(whiteSplain);
    Drop(sprRotPzl);
    Drop(sprNotRotPzl);
    Drop(sprInfoBack);
    Drop(blackTranslucent);
}

}  // namespace jigsaw
