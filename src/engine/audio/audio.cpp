/*
 * Keeps a list of playing voices and moves them on once a frame. Start adds a voice, or joins it
 * to an equal one that has not begun; Advance then updates each from its source, works out how
 * loud the listener hears it and hands it to the mixer. Voices keep time even without a mixer, so
 * they end when they should on a machine without sound. The list stays in order of id, which Find
 * depends on.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

void FollowSource(Voice& voice) {
  const AudioSource* source = voice.source.Get();
  // A voice without a source, or left behind by it, keeps its last values and plays on from where
  // it was.
  if (source == nullptr || voice.leftBehind) return;
  voice.sourceVolume = source->volume;
  voice.positional = source->positional;
  voice.reach = *source;
  voice.loop = source->loop && !voice.oneShot;
  voice.position = source->object().position();
}

/// Answers false when the voice is over.
bool Play(Voice& voice, float seconds) {
  if (!voice.clip) return false;
  FollowSource(voice);
  if (voice.paused) return true;
  // The first step only marks the voice as begun. A clip of 0.05 s at 0.02 s a frame stands at 0,
  // 0.02 and 0.04, and is over at 0.06.
  if (!std::exchange(voice.begun, true)) return true;
  const double length = voice.clip->length();
  voice.time += seconds;
  // The remainder carries over: 2.3 s into a clip of 2 s becomes 0.3 s. An empty clip is not
  // wrapped, so it ends even when looping.
  if (voice.loop && length > 0) voice.time = std::fmod(voice.time, length);
  return voice.time < length;
}

Loudness LoudnessOf(const Voice& voice, const Transform& listener) {
  // Each below 0 is silence on its own: two of them must not make a loud sound of their product.
  const auto share = [](float volume) { return volume > 0 ? volume : 0; };
  const float volume = share(voice.sourceVolume) * share(voice.volumeScale);
  const Loudness heard = voice.positional ? HeardFrom(listener, voice.position, voice.reach) : Loudness{1, 1};
  // Volumes of 0.5 and 3 multiply to 1.5, which is capped at 1 before distance counts.
  return heard * (volume > 0 ? std::min(volume, 1.0F) : 0);
}

}  // namespace

Audio::Audio() {
  World::Current().Schedule(FramePhase::Audio, [this] { Advance(Time::unscaledFrameTime()); });
}

Audio::~Audio() = default;

void Audio::OpenDevice() {
  // A device that fails to open is not tried again, and mixer_ stays null.
  if (!std::exchange(triedDevice_, true)) mixer_ = Mixer::Open();
}

void Audio::PlayAt(const Handle<AudioClip>& clip, Vector3 position, float volume) {
  World::Service<Audio>().Start({.clip = clip, .volumeScale = volume, .position = position});
}

int Audio::Start(Voice voice) {
  if (!voice.clip) return 0;
  // Brings the position up to date before TwinOf compares it.
  FollowSource(voice);
  if (Voice* twin = TwinOf(voice)) {
    // The louder request wins, and both callers get the id of the same voice.
    twin->volumeScale = std::fmax(twin->volumeScale, voice.volumeScale);
    return twin->id;
  }
  voice.id = ++lastVoiceId_;
  return voices_.emplace_back(std::move(voice)).id;
}

// Copies of a clip that start together in one place would add up on the device, and a few of them clip into a roar.
// Only the voices that have not yet begun are looked at: they are the newest.
Voice* Audio::TwinOf(const Voice& voice) {
  if (!voice.oneShot) return nullptr;
  for (auto other = voices_.rbegin(); other != voices_.rend() && !other->begun; ++other) {
    if (other->oneShot && !other->leftBehind && other->clip == voice.clip && other->source == voice.source &&
        other->position == voice.position) {
      return &*other;
    }
  }
  return nullptr;
}

Voice* Audio::Find(int id) {
  // The binary search holds because Start appends rising ids and erasing keeps their order.
  const auto found = std::ranges::lower_bound(voices_, id, {}, &Voice::id);
  return found != voices_.end() && found->id == id ? &*found : nullptr;
}

void Audio::End(int id) {
  const Voice* voice = Find(id);
  if (voice == nullptr) return;
  if (mixer_) mixer_->Silence(id);
  voices_.erase(voices_.begin() + (voice - voices_.data()));
}

void Audio::EndAllOf(const AudioSource& source) {
  // Runs backwards because End erases: only voices already visited move down.
  for (std::size_t i = voices_.size(); i-- > 0;) {
    if (voices_[i].source == &source) End(voices_[i].id);
  }
}

void Audio::LeaveBehind(const AudioSource& source) {
  for (Voice& voice : voices_) {
    if (voice.source == &source) voice.leftBehind = true;
  }
}

void Audio::Advance(float seconds) {
  if (voices_.empty()) return;
  const Transform listener = ListenerTransform();
  for (Voice& voice : voices_) {
    if (Play(voice, seconds)) {
      voice.loudness = LoudnessOf(voice, listener);
      if (mixer_) mixer_->Follow(voice);
    } else {
      if (mixer_) mixer_->LetRingOut(voice.id);
      // Only marks the voice; erasing it here would upset the loop over the list.
      voice.clip = nullptr;
    }
  }
  std::erase_if(voices_, [](const Voice& voice) { return !voice.clip; });
}

Transform Audio::ListenerTransform() const {
  // The last listener in the list is the one that hears; without any, the main camera does, and
  // failing that a default transform.
  if (!listeners_.empty()) return listeners_.back()->object().worldTransform();
  const Handle<Camera> camera = Camera::Main();
  return camera ? camera->object().worldTransform() : Transform();
}

}  // namespace engine
