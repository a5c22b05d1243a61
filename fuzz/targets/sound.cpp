// A sound as the game loads every member of its sound pack: an Ogg chunk decoded from memory.
#include "FuzzSupport.h"

#include "ST/audio/ST_SS.h"
#include "ST/core/ST_GAME.h"

#include <memory>
#include <vector>

ZEL_FUZZ_TARGET(sound) {
    ZEL::ST_SS& system = zelfuzz::Game().GetSoundSystem();
    zelfuzz::Expect(system.ready, "the mixer does not open on the dummy driver");
    std::vector<char> bytes(data, data + size);
    std::unique_ptr<ZEL::ST_A> sound(system.GetSound(bytes.data(), static_cast<unsigned>(bytes.size())));
    if (sound && sound->Loaded()) {
        sound->setVolume(0.5f);
        sound->Render();
        sound->Stop();
    }
    return 0;
}
