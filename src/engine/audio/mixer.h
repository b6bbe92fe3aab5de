#pragma once

#include <SDL_mixer.h>

#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

struct Voice;

/// The sound device. It has a fixed number of channels, which go to the loudest voices.
class Mixer {
 public:
  /// Null, after a warning, when there is no device.
  static std::unique_ptr<Mixer> Open();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  /// Brings what is heard into line with the voice.
  void Follow(const Voice& voice);
  void Silence(int voiceId);
  /// For a voice that is over by the frame clock, which the device lags a little.
  void LetRingOut(int voiceId);

 private:
  static constexpr int kChannelCount = 48;
  static constexpr int kNoChannel = -1;

  struct Channel {
    int voiceId = 0;  // 0 when it is free or ringing out
    std::shared_ptr<const AudioClip::Samples> samples;
    Mix_Chunk chunk{};
    bool loop = false;
    bool isMusic = false;  // never loses its channel, however soft it is
    bool paused = false;
    std::array<Uint8, 2> levels{};
  };

  Mixer() = default;

  int ChannelOf(int voiceId) const;
  int ChannelFor(const Voice& voice) const;
  void Start(int index, const Voice& voice);

  std::array<Channel, kChannelCount> channels_;
};

}  // namespace engine
