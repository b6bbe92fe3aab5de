#pragma once

#include "engine/audio/hearing.h"
#include "engine/scene/component.h"

namespace engine {

class AudioClip;

/// Plays sound from its object. Sound runs in real time, whatever the time scale.
/// Disabling it stops its clip but lets one-shots ring out where they are; while it is disabled it starts nothing.
class AudioSource final : public Component, public Reach {
 public:
  SETTINGS_OF(AudioSource, Reach);
  SETTING(Handle<AudioClip>, clip);
  SETTING(float, volume, 1);  // 0..1
  SETTING(bool, loop, false);
  /// Plays its clip whenever it becomes live. A script's creation hook can still switch this off in time.
  SETTING(bool, playOnEnable, true);
  /// Heard from where it is; otherwise the same everywhere, as music is.
  SETTING(bool, positional, false);

  static void BindOperations(Operations<AudioSource>& operations);

  /// Resumes a paused clip where it stopped; otherwise plays `clip` from its start.
  void Play();
  /// Holds its clip. One-shots go on, so that the click of a pause button is heard. Before the source is first live,
  /// the clip that its start plays begins held.
  void Pause();
  /// Ends its clip and its one-shots.
  void Stop();
  /// Plays a clip over whatever else is playing. An absent clip is skipped.
  void PlayOnce(const Handle<AudioClip>& oneShot, float volumeScale = 1);

  /// The following three concern its clip, not one-shots.
  bool playing() const;
  bool paused() const;
  /// Seconds into the clip.
  float time() const;

  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  int voice_ = 0;
  bool awaitsStart_ = true;    // until its start hook, or until it is told what to do
  bool holdsAtStart_ = false;  // paused before it was first live: the clip its start plays begins held
};

}  // namespace engine
