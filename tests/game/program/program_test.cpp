/*
 * Tests the program from its command line to its exit status, mostly through the fixture's Run().
 * The tests cover scripted scenes, the length of a run, seeds, folders, refused options, lost
 * output, damaged shaders and screenshots. Files that a test needs are mostly written to its
 * temporary folder first, and the outcome is then judged by status, messages, probes or files left
 * behind. Callbacks after each frame count frames or act on the running game.
 */
#include <sys/stat.h>

#include <filesystem>

#include "engine/assets/bitmap.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/platform/player_settings.h"
#include "program_fixture.h"
#include "support/environment_variable.h"

namespace game {
namespace {

using engine::EnvironmentVariable;
using testing::HasSubstr;
using testing::IsEmpty;

TEST_F(ProgramTest, TheSampleSceneDropsItsCrate) {
  const Outcome outcome = Run({"--headless", "--scene", engine::ProjectPath("tests/data/small_scene.json"), "--script",
                               engine::ProjectPath("tests/data/small_script.json"), "--seconds", "5"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.problems, IsEmpty());
  const std::vector<std::string> values = outcome.Values();
  ASSERT_EQ(values.size(), 4U);
  // The crate's height is 4 at the first probe and about 0.5 at the third, so it has fallen and
  // come to rest near the ground.
  EXPECT_EQ(engine::Json::Parse(values[0], "start").Find("y")->number(), 4);
  EXPECT_NEAR(engine::Json::Parse(values[2], "end").Find("y")->number(), 0.5, 0.05);
}
TEST_F(ProgramTest, AHandWrittenSceneCanPlaceAndWakeARaider) {
  const std::string scene = folder_.Write("guard.json", R"({"objects": [
      {"name": "Guard", "template": "Characters/Raider", "active": false,
       "components": [{"type": "Tarq_Controller", "enableAI": true}], "children": []}]})");
  // The later "--scene" replaces the fixture's own. The Raider starts inactive, so the script has
  // to find it by name while it is still asleep; the probe a second later shows that it woke and
  // that nothing was logged on the way.
  const Outcome outcome = RunScript(R"([{"at": 1, "object": "Guard", "set": "active", "value": true},
      {"at": 2, "object": "Guard", "print": "active"}])",
                                    {"--scene", scene});
  EXPECT_THAT(outcome.problems, IsEmpty());
  EXPECT_THAT(outcome.Values(), testing::ElementsAre("true"));
}

TEST_F(ProgramTest, ARunLastsItsSecondsEvenWhenPausedUnlessTheGameQuits) {
  int frames = 0;
  const auto pauseAndCount = [&] {
    // The time scale is set to 0 after every frame, so game time stands still. The run must still
    // end, which shows that its seconds are not counted in scaled time.
    engine::Time::SetTimeScale(0);
    ++frames;
  };
  Run({"--headless", "--seconds", "2"}, pauseAndCount);
  // Two seconds at the default 60 frames a second make 120, and at 25 they make 50. The exchange
  // also sets the counter back to 0 for the next run.
  EXPECT_EQ(std::exchange(frames, 0), 120);
  Run({"--headless", "--seconds", "2", "--fps", "25"}, pauseAndCount);
  EXPECT_EQ(std::exchange(frames, 0), 50);

  // Without "--seconds" it is the call to Quit() that ends this run. No eighth frame may follow,
  // and quitting counts as success.
  const Outcome outcome = Run({"--headless"}, [&] {
    if (++frames == 7) engine::Application::Quit();
  });
  EXPECT_EQ(frames, 7);
  EXPECT_EQ(outcome.status, 0);
}

TEST_F(ProgramTest, TheSeedDecidesTheRandomNumbers) {
  const auto roll = [&](const char* seed) {
    return RunScript(R"([{"at": 1, "object": "Witness", "component": "Witness", "print": "dice"}])", {"--seed", seed})
        .output;
  };
  // The Witness draws its dice when it starts, from a range of a million, so equal output for seed
  // 1 means that each run in this process seeds the generator afresh.
  EXPECT_EQ(roll("1"), roll("1"));
  EXPECT_NE(roll("1"), roll("2"));
}

TEST_F(ProgramTest, AssetsAndDataComeFromTheChosenFolders) {
  // The scene is given by its bare name below, so it is found only if the name is looked up in the
  // Scenes folder of the chosen assets.
  folder_.Write("assets/Scenes/Cave.json", R"({"objects": []})");
  const Outcome outcome =
      Run({"--headless", "--seconds", "0", "--assets", folder_.path() + "/assets", "--scene", "Cave", "--data-dir",
           folder_.path() + "/new/data"},
          [] { engine::World::Service<engine::PlayerSettings>().SetInt(engine::Scene::name(), 1); });
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(engine::ReadFile(folder_.path() + "/new/data/player-settings.json"), HasSubstr("Cave"));
}

TEST_F(ProgramTest, BadOptionsAndScenesEndWithOneMessage) {
  // Should an empty --data-dir be taken again as none, the player's own settings stay out of reach.
  const EnvironmentVariable home("XDG_DATA_HOME", (folder_.path() + "/players-own").c_str());
  // This file serves twice: as a scene with an unknown component, and as a plain file where a
  // folder is expected.
  const std::string misspelt = folder_.Write("misspelt.json", R"({"objects": [{"components": [{"type": "Witnes"}]}]})");
  // A picture is written beside its path and then put in its place, which would take the place of a pipe or a device.
  const std::string pipe = folder_.path() + "/pipe.png";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Each case pairs the arguments with a part of the one message they must cause. Since
  // ExpectRefused() allows a single problem, a case should hold only one mistake.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--turbo"}, "--turbo"},
      {{"--fps"}, "--fps"},
      {{"--fps", "0"}, "--fps \"0\": expected a number"},
      {{"--seconds", "nan"}, "--seconds \"nan\""},
      {{"--seconds", "-1"}, "--seconds \"-1\""},
      {{"--seed", "1.5"}, "--seed \"1.5\": expected a whole number"},
      {{"--size", "640"}, "--size \"640\": expected WxH"},
      {{"--size", "640x0"}, "--size \"640x0\""},
      // The last of a repeated option counts, but an earlier one is no less a mistake.
      {{"--fps", "abc", "--fps", "30"}, "--fps \"abc\": expected a number"},
      {{"--seed", "1.5", "--seed", "2"}, "--seed \"1.5\": expected a whole number"},
      {{"--size", "640", "--size", "640x480"}, "--size \"640\": expected WxH"},
      {{"--assets", "no/such", "--assets", engine::DefaultAssetsFolder()}, "--assets \"no/such\""},
      {{"--data-dir", misspelt, "--data-dir", folder_.path()}, "--data-dir \"" + misspelt + "\": this is not a folder"},
      {{"--screenshot", "no/such/shot.png", "--screenshot", folder_.path() + "/shot.png"}, "its folder does not exist"},
      {{"--script", "no/such.json", "--script", folder_.Write("steps.json", "[]")}, "no/such.json"},
      {{"--assets", "no/such"}, "--assets \"no/such\""},
      {{"--data-dir", misspelt}, "not a folder"},
      {{"--data-dir", misspelt + "/saves"}, "it cannot be made, as \"" + misspelt + "\" is not a folder"},
      {{"--screenshot", "no/such/shot.png"}, "its folder does not exist"},
      {{"--screenshot", folder_.path()}, "this is a folder, not a file"},
      {{"--screenshot", folder_.path() + "/"}, "this is a folder, not a file"},
      {{"--screenshot", pipe}, "--screenshot \"" + pipe + "\": this is not a plain file"},
      {{"--script", "no/such.json"}, "no/such.json"},
      {{"--data-dir", "--headless"}, "--data-dir \"--headless\": expected a value, found an option"},
      {{"--data-dir", ""}, "--data-dir \"\": expected a value"},
      {{"--script", ""}, "--script \"\": expected a value"},
      {{"--screenshot", ""}, "--screenshot \"\": expected a value"},
      {{"--scene", "--seed", "3"}, "--scene \"--seed\": expected a value"},
      {{"--scene", "Atlantis"}, "Atlantis"},
      {{"--scene", misspelt}, "misspelt.json: objects[0].components[0]"}};
  // The arguments are copied because the common options are inserted in front of them. Being
  // first, those give way to a case's own "--seconds".
  for (auto [arguments, message] : cases) {
    arguments.insert(arguments.begin(), {"--headless", "--seconds", "0"});
    ExpectRefused(Run(arguments), message);
  }
  // Refusing the pipe is not enough: it must still be a pipe, not a picture put in its place.
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST_F(ProgramTest, ProbesThatCannotBeWrittenAreNotASuccess) {
  // The buffer has no room of its own, so every character goes to overflow(), which fails. The
  // stream then turns bad at the first probe.
  struct FullDisk : std::streambuf {
    int_type overflow(int_type /*character*/) override { return traits_type::eof(); }
  } disk;
  std::ostream output(&disk);
  const std::string script = folder_.Write("steps.json", R"([{"at": 1, "object": "Witness", "print": "active"}])");
  std::vector<std::string> problems;
  // Every level is kept here, Info included, so the check below asks only that the message is
  // among them.
  const engine::LogRedirect log(
      [&](engine::LogLevel /*level*/, std::string_view text) { problems.emplace_back(text); });
  int frames = 0;
  // RunProgram() is called directly because Run() would supply a working stream of its own.
  const int status = RunProgram({"--scene", folder_.Write("scene.json", R"({"objects": [{"name": "Witness"}]})"),
                                 "--data-dir", folder_.path(), "--headless", "--seconds", "3", "--script", script},
                                output, [&] { ++frames; });
  EXPECT_EQ(status, kExitFailure);
  EXPECT_THAT(problems, testing::Contains(HasSubstr("standard output cannot be written")));
  // The probe is due at 1 second, which is about frame 60 of the 180 that three seconds would
  // take.
  EXPECT_LE(frames, 60) << "the run ends with the first probe that is lost";
}

TEST_F(ProgramTest, ADamagedShaderEndsTheRunAtItsStartThoughNothingHasDrawnWithIt) {
  folder_.Write("assets/Scenes/Cave.json", R"({"objects": []})");
  const std::string good = "#pass Plain\n#fragment\nvoid main() { result = vec4(1.0); }\n";
  const struct {
    std::string text;
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {"#pass Plain\n#state blend=bogus\n", {}, "Shaders/Glow.shader: line 2"},
      {"#pass Plain\n#fragment\nvoid main() { result = vec4(1.0) }\n",
       {"--screenshot", folder_.path() + "/shot.png"},
       "Shaders/Glow.shader: pass \"Plain\" does not compile"},
  };
  for (const auto& [text, extra, message] : cases) {
    SCOPED_TRACE(message);
    folder_.Write("assets/Shaders/Glow.shader", text);
    std::vector<std::string> arguments = {"--headless", "--seconds", "0", "--assets", folder_.path() + "/assets",
                                          "--scene",    "Cave"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    ExpectRefused(Run(arguments), message);

    // The same arguments must succeed once the shader is mended, which proves that the refusal
    // came from the shader and not from the rest of the setup.
    folder_.Write("assets/Shaders/Glow.shader", good);
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.problems, IsEmpty());
  }
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoAndCanStillTakeAScreenshot) {
  const EnvironmentVariable noX("DISPLAY", nullptr);
  const EnvironmentVariable noWayland("WAYLAND_DISPLAY", nullptr);
  const EnvironmentVariable noChosenDriver("SDL_VIDEODRIVER", nullptr);
  // The message has to name the option that helps, so the user learns how to run without a
  // display.
  ExpectRefused(Run({"--seconds", "0"}), "--headless");

  const std::string file = folder_.path() + "/shot.png";
  const Outcome outcome = Run({"--headless", "--seconds", "0.1", "--size", "320x180", "--screenshot", file});
  ASSERT_THAT(outcome.problems, IsEmpty());
  const engine::Bitmap picture = engine::DecodePng(engine::ReadFile(file), file);
  EXPECT_EQ(picture.width(), 320);
  EXPECT_EQ(picture.height(), 180);
  // The button is pure red in the scene; the margins allow for small differences in drawing.
  const auto isButton = [&](int x, int y) { return picture.at(x, y).r > 200 && picture.at(x, y).g < 50; };
  EXPECT_TRUE(isButton(50, 25));
  // At full size the button, 400 by 200, would cover the whole picture of 320 by 180. This point
  // near the bottom is free only if the interface is scaled down to the picture, and the point
  // above is red only if the picture is the right way up.
  EXPECT_FALSE(isButton(50, 155));
}

}  // namespace
}  // namespace game
