#include "brawl_fixture.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/text.h"
#include "engine/input/input.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"
#include "vocabulary.h"

namespace game {
namespace {

using engine::Scene;
using engine::Vector3;
using tarq::Tarq_StateManager;

engine::Input& Controls() { return engine::World::Service<engine::Input>(); }

bool IsHitBy(const Tarq_StateManager& victim, const engine::SceneObject& attacker) {
  return &victim.object() != &attacker && std::ranges::any_of(victim.ActiveEffects, [&](const auto& fromOne) {
    return fromOne.originator && fromOne.originator->gameObject() == &attacker && !fromOne.effects.empty();
  });
}

/// The loose crate, which the fights shove about, stands wherever the last of them left it.
void MoveTheCrateAside() {
  if (const auto crate = Scene::FindByPath("Crate")) crate->SetPosition({11, 0.5F, 11});
}

/// A copy of a fighter that an ability shows as its graphic waits there, asleep, until it is shown.
bool RestsInThePool(const engine::SceneObject& object) {
  return &object.root() == tarq::Tarq_Utilities::tarqPool().Get();
}

}  // namespace

void CopyAssetsWithBrawl(const std::string& folder) {
  std::filesystem::copy(engine::DefaultAssetsFolder(), folder, std::filesystem::copy_options::recursive);
  for (const char* scene : {"/Scenes/Brawl.json", "/Scenes/Rematch.json"}) {
    std::filesystem::copy(engine::ProjectPath("tests/data/brawl.json"), folder + scene);
  }
}

bool MarksABug(std::string_view problem) {
  constexpr std::array kSigns = {"absent or destroyed", "std::",  "vector::", "basic_string", "bad_",
                                 "bad optional",        "map::at"};
  return std::ranges::any_of(kSigns, [&](const char* sign) { return engine::Contains(problem, sign); });
}

BrawlTest::BrawlTest(int seed) : dice_(seed) {
  UseAssets({});
  CopyAssetsWithBrawl(world().options().assetsFolder);
  Restart();
  world().random() = engine::RandomGenerator(dice_.Next());
  Scene::LoadNow("Brawl");
}

void BrawlTest::Play(double seconds, double frame) {
  for (long frames = std::lround(seconds / frame); frames > 0; --frames) {
    MashControls();
    world().RunFrame(frame);
  }
}

void BrawlTest::MashControls() {
  Controls().SetButton("Attack", dice_.Chance(0.3F));
  for (int i = 0; i < 3; ++i) Controls().SetButton(dice_.Pick(kButtons), dice_.Chance(0.2F));
  Controls().SetKey(dice_.Pick(kKeys), dice_.Chance(0.5F));
  Controls().SetAxis(dice_.Pick(kAxes), dice_.Chance(0.5F) ? dice_.Range(-1.0F, 1.0F) : 0);
  Controls().MovePointer({dice_.Range(0.0F, 1280.0F), dice_.Range(0.0F, 720.0F)});
}

void BrawlTest::ReleaseControls() {
  for (const char* button : kButtons) Controls().SetButton(button, false);
  for (const engine::KeyCode key : kKeys) Controls().SetKey(key, false);
  for (const char* axis : kAxes) Controls().SetAxis(axis, 0);
}

void BrawlTest::Wait(double seconds) {
  ReleaseControls();
  for (long frames = std::lround(seconds / kSlowFrame); frames > 0; --frames) world().RunFrame(kSlowFrame);
}

std::vector<engine::Handle<Tarq_StateManager>> BrawlTest::Fighters(engine::Among among) {
  return Scene::FindComponents<Tarq_StateManager>(among);
}

void BrawlTest::Revive() {
  for (const auto& fighter : Fighters()) {
    if (!fighter || RestsInThePool(fighter->object())) continue;
    Tarq_StateManager& state = *fighter;
    if (state.healthTarq <= 0) state.RestoreHealth();
    state.SetEnabled(true);
    state.object().SetActive(true);
  }
}

void BrawlTest::ExpectEverybodyFights(const std::vector<std::string>& enemies) {
  for (const auto& fighter : Fighters()) fighter->healthTarq = fighter->maxHealth = 1e6F;
  ExpectHeroWalks();

  for (const std::string& enemy : enemies) {
    // Further off than any of them reaches, with the others out of the way.
    const auto placeTheOthers = [&] {
      Named("Hero").SetPosition({-9, 0, -9});
      for (const std::string& other : enemies) {
        if (other != enemy) Named(other).SetPosition({11, 0, -11});
      }
    };
    Named(enemy).SetPosition({6, 0, 6});
    // The loose crate would take the shots meant for the hero if it lay between them.
    MoveTheCrateAside();
    EXPECT_TRUE(LandsABlow(enemy, placeTheOthers))
        << enemy << " stands at " << testing::PrintToString(Named(enemy).position());
  }
  EXPECT_TRUE(LandsABlow("Hero", [this] { MashControls(); })) << "the hero";
  ReleaseControls();
}

void BrawlTest::ExpectHeroWalks() {
  const Vector3 start(0, 0, -6);
  bool walked = false;
  // A blow may stop him for a moment, and a stranger's lasting effect may slow him: a second's walk from a standstill
  // comes to about 2.2 m at his full speed, and to none at all if he cannot move.
  for (int attempt = 0; attempt < 10 && !walked; ++attempt) {
    for (const auto& fighter : Fighters()) fighter->object().SetPosition({6, 0, 6});
    // Left beside his start, it would stop him as a wall does.
    MoveTheCrateAside();
    Named("Hero").SetPosition(start);
    Controls().SetKey(engine::KeyCode::W, true);
    Wait(1);
    Controls().SetKey(engine::KeyCode::W, false);
    walked = Distance(Named("Hero").position(), start) > 1;
  }
  EXPECT_TRUE(walked) << "the hero";
}

bool BrawlTest::LandsABlow(const std::string& attacker, const std::function<void()>& beforeFrame) {
  constexpr int kMostFrames = 60 / kSlowFrame;
  const auto isHit = [&](const auto& fighter) {
    return fighter->object().tag() != Named(attacker).tag() && IsHitBy(*fighter, Named(attacker));
  };
  for (int frame = 0; frame < kMostFrames; ++frame) {
    beforeFrame();
    world().RunFrame(kSlowFrame);
    if (std::ranges::any_of(Fighters(), isHit)) return true;
  }
  return false;
}

}  // namespace game
