// Follows the instructions of docs/designing.md on a copy of the assets, and plays the result.

#include <filesystem>
#include <map>
#include <regex>

#include "engine/core/files.h"
#include "engine/navigation/navigation_agent.h"
#include "training_fixture.h"

namespace game {
namespace {

using enum KeyCode;
using Files = std::map<std::string, std::string>;

// The keys are paths relative to the assets folder, such as "a/b.json", the form that the
// instruction pattern captures after "assets/".
Files ShippedAssets() {
  const std::filesystem::path root = engine::ProjectPath("assets");
  Files files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[entry.path().lexically_relative(root)] = engine::ReadFile(entry.path());
  }
  return files;
}

/// The list must hold no other lists.
void Append(std::string& file, const std::string& list, const std::string& entry) {
  // The match is literal: the name in quotes, a colon, one space and the bracket. A file laid out
  // differently fails the assertion below.
  const std::size_t start = file.find('"' + list + "\": [");
  ASSERT_NE(start, std::string::npos) << list;
  // The entry goes before the first closing bracket with a comma in front, so the list must
  // already hold something: "[1]" becomes "[1, 2]", but "[]" would become "[, 2]".
  file.insert(file.find(']', start), ", " + entry);
}

/// Every JSON block must follow a line that says where it goes.
void ApplyExamples(const std::string& page, Files& files) {
  const std::string opening = "\n\n```json\n";
  const std::regex instruction(R"((?:Write|Add to `(\w+)` in) `assets/(.+)`:)");
  for (std::size_t at = page.find(opening); at != std::string::npos; at = page.find(opening, at + 1)) {
    // The opening begins with the newline that ends the instruction, so the search starts one
    // character earlier to find where that line begins. If there is no earlier newline, npos + 1
    // wraps to 0, the start of the page.
    const std::size_t lineStart = page.rfind('\n', at - 1) + 1;
    const std::string line = page.substr(lineStart, at - lineStart);
    const std::size_t start = at + opening.size();
    const std::string example = page.substr(start, page.find("```", start) - start);

    std::smatch parts;
    ASSERT_TRUE(std::regex_match(line, parts, instruction)) << line;
    // The first group takes part only in the "Add to" form. That form needs an existing file, as
    // at() throws for an unknown one, while "Write" creates the file or replaces it.
    if (parts[1].matched) {
      Append(files.at(parts[2]), parts[1], example);
    } else {
      files[parts[2]] = example;
    }
  }
}

class DesigningTest : public PlayerTest {
 protected:
  void SetUp() override {
    Files files = ShippedAssets();
    ApplyExamples(engine::ReadFile(engine::ProjectPath("docs/designing.md")), files);
    // The changed assets must be in place before the scene is entered, since the scene is to be
    // built from them.
    UseAssets({files.begin(), files.end()});
    Enter("Chapter1");
    Click("AcceptButton");
  }

  static float DistanceTo(const SceneObject& other) { return Distance(Player().position(), other.position()); }
};

TEST_F(DesigningTest, TheAbilityHurtsAndSlowsForAWhile) {
  const SceneObject& brawler = *Scene::Find("Brawler");
  // Health and speed are references, so later reads see the current values; fullHealth and
  // fullSpeed below are copies taken before the cast.
  const auto& health = brawler.GetComponent<tarq::Tarq_StateManager>()->healthTarq;
  const auto& speed = brawler.GetComponent<engine::NavigationAgent>()->speed;
  Scene::Find("Hexer")->SetActive(false);
  ASSERT_TRUE(RunUntil([&] { return DistanceTo(brawler) < 15; }));
  const float fullHealth = health;
  const float fullSpeed = speed;

  Tap(Digit6, 2.5);
  EXPECT_EQ(health, fullHealth - 25);
  EXPECT_FLOAT_EQ(speed, fullSpeed - 2);
  EXPECT_TRUE(RunUntil([&] { return speed == fullSpeed; }, 4));
  // Health is compared again once the slowing has ended, to show that the ability hurt once and
  // did not go on draining.
  EXPECT_EQ(health, fullHealth - 25);
}

TEST_F(DesigningTest, TheEnemyHexesFromAfar) {
  Scene::Find("Brawler")->SetActive(false);
  const float full = Health("Hero");
  EXPECT_LT(LowestHealth("Hero", 12), full);
  EXPECT_NEAR(DistanceTo(Named("Hexer")), 7, 2);
}

TEST_F(DesigningTest, TheMissionIsWonWithTheWeaponFromItsPath) {
  WalkTo(0, -11);
  RunFor(0.5);
  ASSERT_EQ(WeaponInHand(), "Quarterstaff");

  for (const char* name : {"Brawler", "Hexer"}) {
    const SceneObject& enemy = *Scene::Find(name);
    const auto& health = enemy.GetComponent<tarq::Tarq_StateManager>()->healthTarq;
    // The limit of 20 blows ends the loop even if none of them lands; the check after it then
    // reports the enemy still standing.
    for (int blows = 0; health > 0 && blows < 20; ++blows) {
      RunUntil([&] {
        Steer(enemy.position() - Player().position());
        return DistanceTo(enemy) < 1.8F;
      });
      Steer({});
      const float before = health;
      Tap(Mouse0, 0.8);
      // A blow misses, takes 30, or takes whatever was left. From 100 the drops would be 30, 30,
      // 30 and then 10, which equals the health before that blow.
      EXPECT_THAT(before - health, testing::AnyOf(0, 30, before)) << name;
    }
    EXPECT_LE(health, 0) << name;
  }
  EXPECT_TRUE(RunUntil([] { return Shown("WinPanel"); }));
}

}  // namespace
}  // namespace game
