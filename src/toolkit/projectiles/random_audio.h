#pragma once

#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace tarq {

/// Plays one of its clips, on the audio source of its object, each time it is switched on.
class Tarq_RandomAudio final : public Script {
 public:
  SETTINGS_OF(Tarq_RandomAudio);

  SETTING(std::vector<Handle<AudioClip>>, audioClips);

  void PlayRandomClip();

  void OnCreate() override;
  void OnEnable() override { PlayRandomClip(); }

 private:
  Handle<AudioSource> meAudioSource;
};

}  // namespace tarq
