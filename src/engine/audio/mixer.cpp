#include "engine/audio/mixer.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kBufferFrames = 1024;  // 23 ms
constexpr int kForever = -1;

std::array<Uint8, 2> LevelsOf(const Voice& voice) {
  const auto level = [](float share) { return static_cast<Uint8>(Clamp(RoundToInt(share * 255), 0, 255)); };
  return {level(voice.loudness.left), level(voice.loudness.right)};
}

int Sum(std::array<Uint8, 2> levels) { return levels[0] + levels[1]; }

/// Runs `attempt` with standard error shut: sound drivers write pages there about every device that they lack.
bool Quietly(bool (*attempt)()) {
  const int log = dup(STDERR_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY);
  if (log >= 0) dup2(nowhere, STDERR_FILENO);
  const bool succeeded = attempt();
  dup2(log, STDERR_FILENO);
  close(nowhere);
  close(log);
  return succeeded;
}

bool StartDriver() { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

bool OpenDefaultDevice() {
  return Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, kBufferFrames, nullptr, 0) ==
         0;
}

}  // namespace

std::unique_ptr<Mixer> Mixer::Open() {
  const bool hasDriver = Quietly(StartDriver);
  if (hasDriver && Quietly(OpenDefaultDevice)) {
    Mix_AllocateChannels(kChannelCount);
    return std::unique_ptr<Mixer>(new Mixer());
  }
  Log::Warning("no sound device, so the game runs silent ({})", SDL_GetError());
  if (hasDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return nullptr;
}

Mixer::~Mixer() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::Follow(const Voice& voice) {
  int index = ChannelOf(voice.id);
  if (index == kNoChannel) {
    index = ChannelFor(voice);
    if (index != kNoChannel) Start(index, voice);
    return;
  }
  Channel& channel = channels_[index];
  if (std::exchange(channel.paused, voice.paused) != voice.paused) (voice.paused ? Mix_Pause : Mix_Resume)(index);
  // A channel cannot be told to begin or end looping while it plays.
  if (!voice.paused && channel.loop != voice.loop && (channel.loop || Mix_Playing(index) == 0)) {
    Start(index, voice);
  } else if (const auto levels = LevelsOf(voice); std::exchange(channel.levels, levels) != levels) {
    Mix_SetPanning(index, levels[0], levels[1]);
  }
}

void Mixer::Silence(int voiceId) {
  const int index = ChannelOf(voiceId);
  if (index == kNoChannel) return;
  Mix_HaltChannel(index);
  channels_[index] = {};
}

void Mixer::LetRingOut(int voiceId) {
  const int index = ChannelOf(voiceId);
  if (index == kNoChannel) return;
  if (channels_[index].loop || channels_[index].paused) return Silence(voiceId);
  channels_[index].voiceId = 0;
}

int Mixer::ChannelOf(int voiceId) const {
  const auto found = std::ranges::find(channels_, voiceId, &Channel::voiceId);
  return found != channels_.end() ? static_cast<int>(found - channels_.begin()) : kNoChannel;
}

int Mixer::ChannelFor(const Voice& voice) const {
  const int level = Sum(LevelsOf(voice));
  if (voice.paused || level == 0) return kNoChannel;
  int quietest = kNoChannel;
  // Only a clearly louder voice takes a channel over, or two would snatch it from each other in turn.
  int quietestLevel = level * 2 / 3;
  for (int index = 0; index < kChannelCount; ++index) {
    const Channel& channel = channels_[index];
    if (channel.voiceId == 0 && Mix_Playing(index) == 0) return index;
    if (!channel.isMusic && Sum(channel.levels) < quietestLevel) {
      quietest = index;
      quietestLevel = Sum(channel.levels);
    }
  }
  return quietest;
}

void Mixer::Start(int index, const Voice& voice) {
  Mix_HaltChannel(index);
  Channel& channel = channels_[index];
  channel = {.voiceId = voice.id,
             .samples = voice.clip->samples(),
             .loop = voice.loop,
             .isMusic = voice.loop && !voice.positional,
             .levels = LevelsOf(voice)};
  // A voice that gets its channel late joins in where it is by now. A loop has to be handed over whole.
  const auto framesPlayed = voice.loop ? 0 : static_cast<std::size_t>(voice.time * AudioClip::kSampleRate);
  const std::span<const std::int16_t> all = *channel.samples;
  const auto rest = std::as_bytes(all.subspan(std::min(framesPlayed * AudioClip::kChannels, all.size())));
  if (rest.empty()) return;
  // The library only reads the samples.
  channel.chunk = {.allocated = 0,
                   .abuf = reinterpret_cast<Uint8*>(const_cast<std::byte*>(rest.data())),
                   .alen = static_cast<Uint32>(rest.size()),
                   .volume = MIX_MAX_VOLUME};
  Mix_SetPanning(index, channel.levels[0], channel.levels[1]);
  Mix_PlayChannel(index, &channel.chunk, voice.loop ? kForever : 0);
}

}  // namespace engine
