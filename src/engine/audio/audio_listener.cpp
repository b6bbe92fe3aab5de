#include "engine/audio/audio_listener.h"

#include "engine/audio/audio.h"
#include "engine/scene/component_type.h"
#include "engine/scene/world.h"

namespace engine {

REGISTER_COMPONENT(AudioListener);

void AudioListener::OnEnable() { World::Service<Audio>().listeners_.push_back(this); }

void AudioListener::OnDisable() { std::erase(World::Service<Audio>().listeners_, this); }

}  // namespace engine
