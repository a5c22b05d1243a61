// A sound as the game loads every member of its sound pack: an Ogg chunk decoded from memory.
#include "FuzzSupport.h"

#include "engine/audio/SoundSystem.h"
#include "engine/core/Application.h"

#include <memory>
#include <vector>

FUZZ_TARGET(sound) {
    engine::SoundSystem& system = fuzzsupport::Game().GetSoundSystem();
    fuzzsupport::Expect(system.ready, "the mixer does not open on the dummy driver");
    std::vector<char> bytes(data, data + size);
    std::unique_ptr<engine::Sound> sound(system.LoadSound(bytes.data(), static_cast<unsigned>(bytes.size())));
    if (sound && sound->Loaded()) {
        sound->SetVolume(0.5f);
        sound->Play();
        sound->Stop();
    }
    return 0;
}
