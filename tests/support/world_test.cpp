/*
 * Keeps one engine world per test, with a temporary folder for its data and a log redirect that
 * sorts what it says into information and problems. Tests move time on in whole frames of a fixed
 * length, so a run does not depend on the speed of the machine. Problems gather until a test takes
 * them; those left when the fixture is destroyed become test failures. The folder and the options
 * outlive the world, which is how a restarted one finds the same data and assets.
 */
#include "support/world_test.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/json.h"

namespace engine {

void PrintTo(const Vector2& v, std::ostream* out) { *out << fmt::format("({}, {})", v.x, v.y); }
void PrintTo(const Vector3& v, std::ostream* out) { *out << fmt::format("({}, {}, {})", v.x, v.y, v.z); }
void PrintTo(const Quaternion& q, std::ostream* out) { PrintTo(q.ToEuler(), out); }
void PrintTo(const Color& color, std::ostream* out) {
  *out << fmt::format("rgba({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}
void PrintTo(const AnyHandle& handle, std::ostream* out) { *out << (handle ? handle.target()->name() : "absent"); }

MATCHER_P2(IsWithinDistanceOf, expected, tolerance, "") { return Distance(arg, expected) <= tolerance; }

// Naming the types here lets a test pass a braced list such as {0, 1, 0}, from which the matcher's
// template could not deduce one.
testing::Matcher<Vector3> IsNear(Vector3 expected, float tolerance) { return IsWithinDistanceOf(expected, tolerance); }

std::string ProjectPath(std::string_view relative) {
  return std::filesystem::path(DefaultAssetsFolder()).parent_path() / relative;
}

TemporaryFolder::TemporaryFolder() : path_(std::filesystem::temp_directory_path() / "tarq-test-XXXXXX") {
  // mkdtemp replaces the six X in place, so path_ holds the real name afterwards.
  if (mkdtemp(path_.data()) == nullptr) throw FileError("cannot create " + path_);
}

TemporaryFolder::~TemporaryFolder() {
  // The overload with an error code does not throw on a file system error, which would end the
  // program if it left a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::Write(std::string_view relative, std::string_view content) const {
  const std::filesystem::path file = std::filesystem::path(path_) / relative;
  CreateFolders(file.parent_path());
  WriteFileSafely(file, content);
  return file;
}

// The redirect comes after both lists among the members, so they exist before the first line can
// arrive. The folder is there before the options name it, and the options are set before the first
// world reads them.
WorldTest::WorldTest()
    : log_([this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Info) {
          infoLines_.emplace_back(text);
        } else {
          problems_.push_back(fmt::format("{}: {}", level == LogLevel::Warning ? "warning" : "error", text));
        }
      }) {
  options_.dataFolder = folder_.path() + "/data";
  Restart();
}

WorldTest::~WorldTest() {
  // The world goes first, so that what it logs while it shuts down still counts.
  world_.reset();
  constexpr std::size_t kMostShown = 10;
  if (problems_.size() > kMostShown) problems_.resize(kMostShown);
  for (const std::string& problem : problems_) ADD_FAILURE() << "unexpected " << problem;
}

void WorldTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_->RunFrame(kFrame);
}

// Rounded rather than cut off, so that a quotient a hair below a whole number does not lose a
// frame: 0.3 s is 18 frames.
void WorldTest::RunFor(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }

bool WorldTest::RunUntil(const std::function<bool()>& condition, double limit) {
  // The condition is checked before the first frame and once more after the last: a limit of 5 s
  // allows 300 frames and 301 checks.
  for (long frames = std::lround(limit / kFrame); !condition(); --frames) {
    if (frames == 0) return false;
    Step();
  }
  return true;
}

void WorldTest::LoadObjects(std::string_view objectsJson) {
  const std::string file = "test scene";
  Scene::LoadNow(Json::Parse(fmt::format(R"({{"objects": {}}})", objectsJson), file), "Test", file);
}

SceneObject& WorldTest::Named(std::string_view nameOrPath) {
  const Handle<SceneObject> found = Scene::FindByPath(nameOrPath);
  if (!found) throw std::runtime_error(fmt::format("the scene has no object \"{}\"", nameOrPath));
  return *found;
}

SceneObject& WorldTest::CreateAt(std::string name, Vector3 position) {
  SceneObject& object = SceneObject::Create(std::move(name));
  object.SetPosition(position);
  return object;
}

void WorldTest::Restart() {
  // Assigning alone would build the new world while the old one still lived.
  world_.reset();
  world_ = std::make_unique<World>(options_);
}

void WorldTest::UseAssets(const std::vector<std::pair<std::string, std::string>>& files) {
  options_.assetsFolder = folder_.path() + "/assets";
  // Clears out the files of an earlier call. The options keep the folder, so later restarts use
  // these assets too.
  std::filesystem::remove_all(options_.assetsFolder);
  CreateFolders(options_.assetsFolder);
  for (const auto& [path, content] : files) folder_.Write("assets/" + path, content);
  Restart();
}

}  // namespace engine
