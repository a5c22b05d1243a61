/*
 * Holds the global controller pointer and thin wrappers that let every screen use sounds that may
 * be null, the key state, and sprites of one solid colour.
 */
#include "game/screens/SharedGlobals.h"

#include "game/board/Raster.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/Application.h"
#include "engine/gui/Sprite.h"

jigsaw::ScreenController* puzzle = nullptr;

namespace jigsaw {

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

// Without a renderer, or when texture creation fails, tex is 0 and the sprite is still made on it.
// If the lock fails, the texture is returned unfilled.
std::unique_ptr<engine::Sprite> SolidSprite(int w, int h, std::uint32_t argb) {
    engine::Renderer* gfx = engine::Renderer::Current();
    const std::uint32_t tex = gfx ? gfx->TextureCreate(w, h) : 0;
    if (auto* px = gfx && tex ? static_cast<jigsaw::raster::Pixel*>(gfx->TextureLock(tex)) : nullptr) {
        jigsaw::raster::Fill(argb, px, engine::Point(w, h));
        gfx->TextureUnlock(tex);
    }
    return std::make_unique<engine::Sprite>(tex);
}

}  // namespace jigsaw
