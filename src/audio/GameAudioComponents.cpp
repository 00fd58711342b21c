/*
 * Ties both sound component classes to the literal names under which data asks for them.
 */
#include "audio/GameAudioComponents.h"

#include "audio/SoundManager.h"
#include "platform/data/ComponentRegistry.h"

namespace tr {

void RegisterGameAudioComponents(ComponentRegistry& registry) {
  registry.Register<SoundManager>("SoundManager");
  registry.Register<PlaySoundAnimEvent>("PlaySoundAnimEvent");
}

}  // namespace tr
