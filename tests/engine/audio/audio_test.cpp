/*
 * Checks how sound files are decoded and how sources, one-shots and the listener decide what is
 * heard. Most tests need no device: they start sounds, advance the world and read the list of
 * voices, with their positions and loudness, from the Audio service. The fixture supplies a
 * generated clip that lasts one second at a constant level, so times and volumes can be worked out
 * by hand. The last two tests do open a device, with the driver chosen through environment
 * variables set beforehand.
 */
#include "engine/audio/audio.h"

#include <cstdlib>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/scene/component_type.h"
#include "support/world_test.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// With every sample at the same value, any sample of the mix shows the volume directly: a quarter
// of it reads as 4000.
constexpr std::int16_t kLevel = 16000;

/// A mono 16-bit file that holds one level throughout.
std::string Wav(int rate, int sampleCount) {
  // Writes a number with its lowest byte first, as RIFF files have it: 44100 is 0xAC44 and becomes
  // the bytes 44 AC.
  const auto number = [](int value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> (8 * i));
    return text;
  };
  // The header takes 44 bytes. The size after RIFF leaves out the first 8, hence 36 plus two bytes
  // a sample; 1000 samples give 2036 there and 2000 as the size of the data.
  std::string file = "RIFF" + number(36 + 2 * sampleCount, 4) + "WAVEfmt " + number(16, 4) + number(1, 2) +
                     number(1, 2) + number(rate, 4) + number(2 * rate, 4) + number(2, 2) + number(16, 2) + "data" +
                     number(2 * sampleCount, 4);
  for (int i = 0; i < sampleCount; ++i) file += number(kLevel, 2);
  return file;
}

std::string Ogg() { return ReadFile(ProjectPath("tests/data/half_second_tone.ogg")); }

// Sets an environment variable for the length of a scope and removes it afterwards, whatever it
// held before. Only the pointer to the name is kept, so the name must outlive the object, as a
// literal does; setenv copies the value.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
  ~ScopedVariable() { unsetenv(name_); }

 private:
  const char* name_;
};

// A hook that switches off automatic playing on the AudioSource beside it. The object must already
// have that source when OnCreate runs.
class SourceSilencer : public Script {
 public:
  SETTINGS_OF(SourceSilencer);
  void OnCreate() override { object().GetComponent<AudioSource>()->playOnEnable = false; }
};
// Lets a scene's JSON name the type, which the test of creation hooks relies on.
REGISTER_COMPONENT(SourceSilencer);

class AudioTest : public WorldTest {
 protected:
  AudioTest() { UseAssets({{"Second.wav", Wav(44100, 44100)}}); }

  static Handle<AudioClip> Second() { return Resources::Load<AudioClip>("Second"); }
  static Audio& audio() { return World::Service<Audio>(); }
  // The extra text lands inside the AudioSource's JSON object, right after the clip. It must
  // therefore start with a comma to add a setting, or may close the object and open another
  // component, whose end the closing text then supplies.
  static AudioSource& LoadSource(const std::string& moreSettings = "") {
    LoadObjects(R"([{"name": "Speaker", "components": [{"type": "AudioSource", "clip": "Second")" + moreSettings +
                "}]}]");
    return ComponentOf<AudioSource>("Speaker");
  }
};

TEST_F(AudioTest, BothKindsOfFileLoadWithoutADevice) {
  UseAssets({{"Flat.wav", Wav(22050, 11025)}, {"Tone.ogg", Ogg()}});
  for (const char* name : {"Flat", "Tone"}) {
    const Handle<AudioClip> clip = Resources::Load<AudioClip>(name);
    EXPECT_NEAR(clip->length(), 0.5, 0.01) << name;
    // The wide tolerance is for the Ogg file, whose lossy coding does not keep the level exactly.
    EXPECT_NEAR(std::ranges::max(*clip->samples()), kLevel, 3000) << name;
  }
}

TEST_F(AudioTest, ADamagedFileIsRefusedWithItsName) {
  std::string scratched = Ogg();
  // Flips a single bit and leaves the length alone. Ogg pages carry a checksum, so even this much
  // can be noticed.
  scratched[scratched.size() - 400] ^= 1;
  // Cut.wav announces 2000 bytes of sound but ends after 500 bytes in all. Slow.wav and
  // Instant.wav are well formed, yet refused for a rate of one sample a second and for a single
  // sample that lasts about 5 microseconds.
  const std::vector<std::pair<std::string, std::string>> files = {{"Empty.wav", ""},
                                                                  {"Text.wav", "this is no sound at all"},
                                                                  {"Cut.wav", Wav(44100, 1000).substr(0, 500)},
                                                                  {"Slow.wav", Wav(1, 1000)},
                                                                  {"Instant.wav", Wav(192000, 1)},
                                                                  {"Blank.ogg", ""},
                                                                  {"Headless.ogg", Ogg().substr(0, 100)},
                                                                  {"Short.ogg", Ogg().substr(0, Ogg().size() - 30)},
                                                                  {"Scratched.ogg", scratched}};
  UseAssets(files);
  for (const auto& file : files) {
    const std::string& name = file.first;
    EXPECT_THAT([&] { Resources::Load<AudioClip>(name.substr(0, name.size() - 4)); },
                testing::ThrowsMessage<DataError>(HasSubstr(name)));
  }
}

TEST_F(AudioTest, APausedClipResumesAndAStoppedOneStartsOverWhateverTheTimeScale) {
  AudioSource& source = LoadSource();
  // With the game's time standing still the clip must still advance, as the 0.5 seconds expected
  // after the pause show.
  Time::SetTimeScale(0);
  RunFor(0.5);
  source.PlayOnce(Second());
  source.Pause();
  RunFor(2);
  EXPECT_TRUE(source.paused());
  // The pause holds only the source's own clip. The one-shot lasts one second and is over after
  // two, so the voice that remains is the paused one.
  EXPECT_EQ(audio().voices().size(), 1U) << "the one-shot has played on";

  source.Play();
  EXPECT_NEAR(source.time(), 0.5, 0.05);
  RunFor(0.6);
  EXPECT_FALSE(source.playing());

  source.loop = true;
  // The clip has ended, so this starts from 0 rather than resuming. After 2.5 seconds a looping
  // clip of one second has wrapped twice and stands at 0.5 again.
  source.Play();
  RunFor(2.5);
  EXPECT_NEAR(source.time(), 0.5, 0.05);
  source.PlayOnce(Second());
  // Unlike a pause, a stop ends the source's one-shots along with its clip.
  source.Stop();
  EXPECT_TRUE(audio().voices().empty());
}

TEST_F(AudioTest, APooledSourcePlaysAtEachActivationAndItsOneShotsOutliveIt) {
  AudioSource& source = LoadSource();
  RunFor(0.5);
  source.object().SetActive(false);
  EXPECT_FALSE(source.playing());
  source.object().SetActive(true);
  EXPECT_TRUE(source.playing());
  EXPECT_EQ(source.time(), 0);

  source.PlayOnce(Second());
  source.object().Destroy();
  RunFor(0.5);
  // The voice left is the one-shot; the source's own clip went with its object. After 1.1 seconds
  // the one-shot has run out too.
  EXPECT_EQ(audio().voices().size(), 1U);
  RunFor(0.6);
  EXPECT_TRUE(audio().voices().empty());
}

TEST_F(AudioTest, AOneShotKeepsItsPlaceOnceItsPooledSourceIsSwitchedOff) {
  SceneObject& shot = CreateAt("Shot", {1, 0, 0});
  AudioSource& source = shot.AddComponent<AudioSource>([](AudioSource& s) {
    s.positional = true;
    s.playOnEnable = false;
  });
  Step();
  source.PlayOnce(Second());
  shot.SetActive(false);
  // All in the frame of the shot: the object is switched off and moved away before the next step.
  // The voice must keep the place where it was started, not the one found at the step.
  shot.SetPosition({0, -1000, 0});
  Step();
  EXPECT_EQ(audio().voices()[0].position, Vector3(1, 0, 0)) << "handed back in the frame it was played";

  shot.SetPosition({50, 0, 0});
  shot.SetActive(true);
  Step();
  EXPECT_EQ(audio().voices()[0].position, Vector3(1, 0, 0)) << "its object reused elsewhere";
  // The one-shot no longer follows its source but still belongs to it, so the source can stop it.
  source.Stop();
  EXPECT_TRUE(audio().voices().empty());
}

// Copies that start together add up on the device, and ten of them clip into a roar: a blow that strikes ten at once
// is heard once, as loud as the loudest of them.
TEST_F(AudioTest, OneClipStartedAtOnePlaceInOneFrameIsHeardOnceAsLoudAsTheLoudest) {
  AudioSource& source = LoadSource(R"(, "playOnEnable": false)");
  Step();
  const Handle<AudioClip> other = Resources::Create<AudioClip>("Other", AudioClip::Samples(44100));
  // Six requests in one frame become two voices, since those from the source stay apart from those
  // played at a place. Each takes the 0.8, which comes second, so neither the first nor the last
  // request decides.
  for (const float volume : {0.3F, 0.8F, 0.5F}) {
    Audio::PlayAt(Second(), {1, 0, 0}, volume);
    source.PlayOnce(Second(), volume);
  }
  Audio::PlayAt(Second(), {2, 0, 0});
  Audio::PlayAt(other, {1, 0, 0});
  Step();
  Audio::PlayAt(Second(), {1, 0, 0}, 0.3F);
  const auto isVoice = [&source](const Handle<AudioClip>& clip, bool onSource, Vector3 position, float volume) {
    return AllOf(testing::Field(&Voice::clip, clip),
                 testing::Field(&Voice::source, Handle(onSource ? &source : nullptr)),
                 testing::Field(&Voice::position, position), testing::Field(&Voice::volumeScale, volume));
  };
  EXPECT_THAT(audio().voices(),
              ElementsAre(isVoice(Second(), false, {1, 0, 0}, 0.8F), isVoice(Second(), true, {}, 0.8F),
                          isVoice(Second(), false, {2, 0, 0}, 1), isVoice(other, false, {1, 0, 0}, 1),
                          isVoice(Second(), false, {1, 0, 0}, 0.3F)))
      << "elsewhere, another clip or a frame later, it is a sound of its own";
}

TEST_F(AudioTest, APauseBeforeTheFirstActivationHoldsTheClipFromItsStart) {
  SceneObject& speaker = CreateAt("Speaker", {});
  speaker.SetActive(false);
  AudioSource& source = speaker.AddComponent<AudioSource>([](AudioSource& s) { s.clip = Second(); });
  // The object has never been active, so nothing is playing yet. The pause must be remembered, or
  // the activation would start the clip.
  source.Pause();
  speaker.SetActive(true);
  Step(2);
  EXPECT_FALSE(source.playing());
  EXPECT_TRUE(source.paused());

  source.Play();
  EXPECT_TRUE(source.playing());
  EXPECT_EQ(source.time(), 0);
}

TEST_F(AudioTest, ACreationHookCanKeepASourceFromPlaying) {
  // The text closes the AudioSource and opens a second component. That one stands after the
  // source, yet its hook must run before the source decides whether to play.
  AudioSource& source = LoadSource(R"(}, {"type": "SourceSilencer")");
  Step(2);
  EXPECT_FALSE(source.playing());

  // Stopped before its first activation, it still leaves that to the hook.
  SceneObject& speaker = CreateAt("Speaker", {});
  speaker.SetActive(false);
  AudioSource& stopped = speaker.AddComponent<AudioSource>([](AudioSource& s) { s.clip = Second(); });
  speaker.AddComponent<SourceSilencer>();
  stopped.Stop();
  speaker.SetActive(true);
  Step(2);
  EXPECT_FALSE(stopped.playing());
  EXPECT_EQ(audio().voices().size(), 0U);
}

TEST_F(AudioTest, DistanceAndSideCountFromTheListenerOrElseTheMainCamera) {
  // The camera is turned to face -z, so its right is the world's -x.
  LoadObjects(R"([{"tag": "MainCamera", "position": [100, 0, 0], "rotation": [0, 180, 0],
                   "components": [{"type": "Camera"}]}])");
  for (const Vector3 offset : {Vector3(), Vector3(0, 0, 10), Vector3(-4, 0, 0), Vector3(0, 0, 70)}) {
    Audio::PlayAt(Second(), Vector3(100, 0, 0) + offset, 0.8F);
  }
  Step();
  const auto isHeard = [](float left, float right) {
    return testing::Field(&Voice::loudness,
                          testing::FieldsAre(testing::FloatNear(left, 0.01F), testing::FloatNear(right, 0.01F)));
  };
  // At 10 units half of the 0.8 is left, at 70 nothing. The sound 4 units along -x is to the
  // camera's right, so the right ear keeps 0.8 and the left a quarter of it, 0.2.
  EXPECT_THAT(audio().voices(), ElementsAre(isHeard(0.8, 0.8), isHeard(0.4, 0.4), isHeard(0.2, 0.8), isHeard(0, 0)));

  CreateAt("Ears", {100, 0, 70}).AddComponent<AudioListener>();
  Step();
  // The last sound lies exactly where the listener now stands. From the camera it was silent, so
  // the listener must have taken over.
  EXPECT_THAT(audio().voices().back(), isHeard(0.8, 0.8));
}

// A volume below 0 is silence, whichever of the two gives it; the product is held to full volume.
TEST_F(AudioTest, AVolumeBelowZeroOnTheSourceOrTheOneShotIsSilence) {
  // The rows with two negative volumes show why each is checked before they are multiplied: -1 *
  // -1 would come out as full volume. 0.5 * 4 is held to 1, and a volume that is not a number
  // counts as silence.
  const struct {
    float sourceVolume;
    float volumeScale;
    float heard;
  } rows[] = {{0.5F, 1, 0.5F}, {0.5F, 4, 1}, {2, 1, 1},      {-1, 1, 0},
              {1, -1, 0},      {-1, -1, 0},  {-0.5F, -2, 0}, {std::nanf(""), 1, 0}};
  for (const auto& row : rows) {
    SceneObject& speaker = CreateAt("Speaker", {});
    AudioSource& source = speaker.AddComponent<AudioSource>([&row](AudioSource& s) {
      s.playOnEnable = false;
      s.volume = row.sourceVolume;
    });
    Step();
    source.PlayOnce(Second(), row.volumeScale);
    Step();
    ASSERT_EQ(audio().voices().size(), 1U);
    EXPECT_FLOAT_EQ(audio().voices()[0].loudness.left, row.heard)
        << "a source at " << row.sourceVolume << " and a one-shot at " << row.volumeScale;
    // Clears the voice before the next row, which expects to find exactly one.
    source.Stop();
    speaker.Destroy();
  }
}

TEST_F(AudioTest, WithoutADeviceItWarnsOnceAndPlaysOnInSilence) {
  // Names a driver that SDL does not have, so opening the device fails. It is tried twice to show
  // that the second failure adds no second warning.
  const ScopedVariable driver("SDL_AUDIODRIVER", "missing");
  audio().OpenDevice();
  audio().OpenDevice();
  AudioSource& source = LoadSource();
  RunFor(0.5);
  EXPECT_TRUE(source.playing());
  EXPECT_THAT(TakeProblems(), ElementsAre(AllOf(StartsWith("warning: "), HasSubstr("silent"))));
}

TEST_F(AudioTest, TheDeviceGetsAPannedSoundEvenWhenQuieterOnesFillAllChannels) {
  const std::string recording = folder().Write("mix.raw", "");
  // SDL's disk driver writes the mix to a file instead of playing it. Both variables must be set
  // before the device is opened.
  const ScopedVariable driver("SDL_AUDIODRIVER", "disk");
  const ScopedVariable file("SDL_DISKAUDIOFILE", recording);
  audio().OpenDevice();
  const Handle<AudioClip> silence = Resources::Create<AudioClip>("Silence", AudioClip::Samples(2'000'000));
  // Each in a place of its own, as copies in one place are one sound.
  for (int i = 0; i < 100; ++i) Audio::PlayAt(silence, {0, 0, 0.01F * static_cast<float>(i)}, 0.1F);
  // Started last, after a hundred quieter sounds, so it is heard only if it takes a channel from
  // one of them. At 4 units along +x it is panned to the right.
  Audio::PlayAt(Second(), {4, 0, 0});
  Step();

  // The device runs on a thread of its own; the bound only keeps a failure from hanging.
  std::string mix;
  std::size_t firstSound = std::string::npos;
  // Reads the whole recording again until a byte other than zero turns up. The silent clips write
  // zeros, so that byte belongs to the panned sound.
  for (int look = 0; look < 2'000'000 && mix.size() < 1'000'000 && firstSound == std::string::npos; ++look) {
    mix = ReadFile(recording);
    firstSound = mix.find_first_not_of('\0');
  }
  ASSERT_NE(firstSound, std::string::npos);
  std::array<std::int16_t, 2> frame{};
  // A frame is two samples of 2 bytes, left then right. The byte found may lie in the middle of
  // one, so the offset is rounded down to a multiple of 4: 4098 becomes 4096.
  mix.copy(reinterpret_cast<char*>(frame.data()), sizeof frame, firstSound - firstSound % sizeof frame);
  EXPECT_NEAR(frame[0], kLevel * 0.25, 200);
  EXPECT_NEAR(frame[1], kLevel, 200);
}

}  // namespace
}  // namespace engine
