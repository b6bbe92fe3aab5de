#pragma once

#include <memory>
#include <vector>

#include "engine/audio/hearing.h"
#include "engine/core/handle.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;
class Mixer;

/// One playing of a clip.
struct Voice {
  int id = 0;  // rises with each voice
  Handle<AudioClip> clip;
  /// While there is one, the voice follows its position and settings.
  Handle<AudioSource> source;
  bool oneShot = true;
  /// Set when its source is switched off: from then on it keeps the place and settings it had, since a pooled object
  /// is put away and later reused elsewhere.
  bool leftBehind = false;
  float volumeScale = 1;

  Vector3 position;
  Reach reach;
  float sourceVolume = 1;
  bool positional = true;
  bool loop = false;

  bool paused = false;
  bool begun = false;  // a voice begins in the frame's sound phase, once everything has been put in place
  double time = 0;     // seconds into the clip
  Loudness loudness;
};

/// The world service that keeps track of all sound. It follows the frame clock and never asks the device, so the game
/// behaves the same with and without one.
class Audio {
 public:
  Audio();
  ~Audio();

  /// Makes the sound audible from now on. Without a device it warns once and stays silent.
  void OpenDevice();

  /// Plays a clip once at a point of the world. An absent clip is skipped.
  static void PlayAt(const Handle<AudioClip>& clip, Vector3 position, float volume = 1);

  /// What is playing or paused, oldest first.
  const std::vector<Voice>& voices() const { return voices_; }

 private:
  friend class AudioListener;
  friend class AudioSource;

  /// Answers the voice's id; 0 when it has no clip.
  /// A one-shot of the same clip at the same place that has not begun yet is joined rather than doubled: its id is
  /// answered and it takes the louder volume.
  int Start(Voice voice);
  Voice* TwinOf(const Voice& voice);
  Voice* Find(int id);
  void End(int id);
  void EndAllOf(const AudioSource& source);
  void LeaveBehind(const AudioSource& source);
  void Advance(float seconds);
  Transform ListenerTransform() const;

  std::vector<Voice> voices_;
  int lastVoiceId_ = 0;
  std::vector<const AudioListener*> listeners_;
  bool triedDevice_ = false;
  std::unique_ptr<Mixer> mixer_;  // null without a device
};

}  // namespace engine
