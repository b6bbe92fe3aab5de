/*
 * Plays a random clip from the list through the object's own audio source, staying silent without
 * either.
 */
#include "toolkit/projectiles/random_audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace tarq {

void Tarq_RandomAudio::OnCreate() {
  meAudioSource = object().GetComponent<AudioSource>();
  // Enabling already plays a clip, so the source must not start by itself too.
  if (meAudioSource) meAudioSource->playOnEnable = false;
}

void Tarq_RandomAudio::PlayRandomClip() {
  if (audioClips.empty() || !meAudioSource) return;
  meAudioSource->clip = audioClips[Random::Range(0, static_cast<int>(audioClips.size()))];
  meAudioSource->Play();
}

REGISTER_COMPONENT(Tarq_RandomAudio);

}  // namespace tarq
