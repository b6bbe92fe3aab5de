#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/asset.h"

namespace engine {

/// A sound, loaded from a WAV or Ogg Vorbis file and held in the form in which it is mixed.
class AudioClip final : public Asset {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;
  /// Left and right by turns.
  using Samples = std::vector<std::int16_t>;

  explicit AudioClip(Samples samples) : samples_(std::make_shared<const Samples>(std::move(samples))) {}

  /// In seconds.
  float length() const { return static_cast<float>(samples_->size()) / (kSampleRate * kChannels); }
  /// Shared, because the mixer's thread may still read them when the clip is gone.
  const std::shared_ptr<const Samples>& samples() const { return samples_; }

 private:
  std::shared_ptr<const Samples> samples_;
};

}  // namespace engine
