#include <SDL.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <limits>

#include "engine/assets/asset_loader.h"
#include "engine/audio/audio_clip.h"

// Clips are decoded here and not by the mixer, which can only do so while a device is open.

namespace engine {
namespace {

constexpr int kLowestRate = 4000;
constexpr int kHighestRate = 192000;
constexpr std::size_t kLongestClip = 15 * 60;  // seconds

struct DecodedSound {
  SDL_AudioFormat format;
  int channels;
  long rate;
  std::vector<Uint8> bytes;
};

[[noreturn]] void Refuse(const AssetFile& file, std::string_view reason) {
  file.Fail("damaged sound: " + std::string(reason));
}

void CheckSize(const AssetFile& file, const DecodedSound& sound) {
  if (sound.rate < kLowestRate || sound.rate > kHighestRate) Refuse(file, "its sample rate is out of range");
  if (sound.channels < 1 || sound.channels > AudioClip::kChannels) file.Fail("a sound must be mono or stereo");
  const std::size_t bytesPerSecond = SDL_AUDIO_BITSIZE(sound.format) / 8 * sound.channels * sound.rate;
  if (sound.bytes.size() > kLongestClip * bytesPerSecond) file.Fail("a sound cannot be longer than 15 minutes");
}

void CreateClip(AssetFile& file, const DecodedSound& sound) {
  CheckSize(file, sound);
  if (sound.bytes.empty()) Refuse(file, "it has no samples");
  SDL_AudioCVT conversion{};
  if (SDL_BuildAudioCVT(&conversion, sound.format, static_cast<Uint8>(sound.channels), static_cast<int>(sound.rate),
                        AUDIO_S16SYS, AudioClip::kChannels, AudioClip::kSampleRate) < 0) {
    Refuse(file, SDL_GetError());
  }
  // The library converts in place, and needs room for the largest form on the way.
  const std::size_t room = sound.bytes.size() * conversion.len_mult;
  if (room > std::numeric_limits<int>::max()) file.Fail("the sound is too long to be converted");
  AudioClip::Samples samples(room / sizeof(std::int16_t) + 1);
  conversion.buf = reinterpret_cast<Uint8*>(samples.data());
  conversion.len = static_cast<int>(sound.bytes.size());
  std::ranges::copy(sound.bytes, conversion.buf);
  if (SDL_ConvertAudio(&conversion) < 0) Refuse(file, SDL_GetError());
  samples.resize(conversion.len_cvt / sizeof(std::int16_t));
  // A few frames at a high rate can come to less than one at ours.
  if (samples.empty()) Refuse(file, "it has no samples");
  samples.shrink_to_fit();
  file.CreateMain<AudioClip>(std::move(samples));
}

SDL_RWops* OpenBytes(const std::string& bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

void LoadWav(AssetFile& file) {
  const std::string bytes = file.ReadBytes();
  if (bytes.empty()) Refuse(file, "the file is empty");
  // Otherwise a file that was cut short loads as a shorter sound.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  SDL_AudioSpec header{};
  Uint8* samples = nullptr;
  Uint32 size = 0;
  if (SDL_LoadWAV_RW(OpenBytes(bytes), SDL_TRUE, &header, &samples, &size) == nullptr) Refuse(file, SDL_GetError());
  const DecodedSound sound = {header.format, header.channels, header.freq, {samples, samples + size}};
  SDL_FreeWAV(samples);
  CreateClip(file, sound);
}

std::size_t ReadFromView(void* to, std::size_t size, std::size_t count, void* view) {
  auto& rest = *static_cast<std::string_view*>(view);
  const std::size_t copied = rest.copy(static_cast<char*>(to), size * count);
  rest.remove_prefix(copied);
  return copied / size;
}

/// The decoder takes the end of the data for the end of the sound; a whole file ends with a page that says so.
bool EndsWithLastPage(std::string_view bytes) {
  constexpr std::size_t kPageHeaderSize = 27;
  constexpr unsigned kLastPageFlag = 4;
  bool isLast = false;
  while (bytes.size() >= kPageHeaderSize && bytes.starts_with("OggS")) {
    const std::size_t segmentCount = static_cast<Uint8>(bytes[kPageHeaderSize - 1]);
    std::size_t size = kPageHeaderSize + segmentCount;
    for (const char segment : bytes.substr(kPageHeaderSize, segmentCount)) size += static_cast<Uint8>(segment);
    if (size > bytes.size()) return false;
    isLast = (static_cast<Uint8>(bytes[5]) & kLastPageFlag) != 0;
    bytes.remove_prefix(size);
  }
  return isLast;
}

void LoadOgg(AssetFile& file) {
  const std::string bytes = file.ReadBytes();
  std::string_view unread = bytes;
  OggVorbis_File stream;
  if (ov_open_callbacks(&unread, &stream, nullptr, 0, {.read_func = ReadFromView}) != 0) {
    Refuse(file, "it is not Ogg Vorbis");
  }
  const std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> closer(&stream, ov_clear);
  if (!EndsWithLastPage(bytes)) Refuse(file, "it is cut short");

  const vorbis_info& info = *ov_info(&stream, -1);
  DecodedSound sound = {AUDIO_S16LSB, info.channels, info.rate, {}};
  std::array<char, 4096> piece{};
  for (int part = 0;;) {
    const long size = ov_read(&stream, piece.data(), piece.size(), /*bigendianp=*/0, /*word=*/2, /*sgned=*/1, &part);
    if (size == 0) break;
    if (size < 0 || part != 0) Refuse(file, "its samples cannot be decoded");
    sound.bytes.insert(sound.bytes.end(), piece.begin(), piece.begin() + size);
    CheckSize(file, sound);
  }
  CreateClip(file, sound);
}

REGISTER_ASSET_LOADER(".wav", LoadWav);
REGISTER_ASSET_LOADER(".ogg", LoadOgg);

}  // namespace
}  // namespace engine
