#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component_type.h"
#include "engine/scene/world.h"

namespace engine {

REGISTER_COMPONENT(AudioSource);

void AudioSource::BindOperations(Operations<AudioSource>& operations) {
  operations.Add("Play", &AudioSource::Play);
  operations.Add("Pause", &AudioSource::Pause);
  operations.Add("Stop", &AudioSource::Stop);
  operations.Add("PlayOnce", &AudioSource::PlayOnce);
}

void AudioSource::Play() {
  holdsAtStart_ = false;
  if (!live()) return;
  awaitsStart_ = false;
  Audio& audio = World::Service<Audio>();
  Voice* voice = audio.Find(voice_);
  if (voice != nullptr && voice->paused && voice->clip == clip) {
    voice->paused = false;
    return;
  }
  audio.End(voice_);
  voice_ = audio.Start({.clip = clip, .source = this, .oneShot = false});
}

void AudioSource::Pause() {
  // A source that is not live cannot start its clip yet, so it keeps its wait and holds the clip once it starts.
  if (!live()) {
    holdsAtStart_ = holdsAtStart_ || awaitsStart_;
    return;
  }
  OnStart();
  if (Voice* voice = World::Service<Audio>().Find(voice_)) voice->paused = true;
}

void AudioSource::Stop() {
  // Before its first activation there is nothing to stop, and its start hook must still have the last word.
  if (live()) awaitsStart_ = false;
  holdsAtStart_ = false;
  World::Service<Audio>().EndAllOf(*this);
}

void AudioSource::PlayOnce(const Handle<AudioClip>& oneShot, float volumeScale) {
  if (live()) World::Service<Audio>().Start({.clip = oneShot, .source = this, .volumeScale = volumeScale});
}

bool AudioSource::playing() const {
  const Voice* voice = World::Service<Audio>().Find(voice_);
  return voice != nullptr && !voice->paused;
}

bool AudioSource::paused() const { return World::Service<Audio>().Find(voice_) != nullptr && !playing(); }

float AudioSource::time() const {
  const Voice* voice = World::Service<Audio>().Find(voice_);
  return voice != nullptr ? static_cast<float>(voice->time) : 0;
}

// Scripts are created after this component is enabled, so the first time round it waits for its start hook.
void AudioSource::OnEnable() {
  if (playOnEnable && !awaitsStart_) Play();
}

void AudioSource::OnStart() {
  const bool held = std::exchange(holdsAtStart_, false);
  if (std::exchange(awaitsStart_, false) && playOnEnable) Play();
  if (held) Pause();
}

void AudioSource::OnDisable() {
  Audio& audio = World::Service<Audio>();
  audio.End(voice_);
  audio.LeaveBehind(*this);
}

}  // namespace engine
