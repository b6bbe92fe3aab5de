#include <algorithm>
#include <ranges>

#include "brawl_fixture.h"
#include "engine/assets/resources.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/scene/component_type.h"
#include "engine/ui/button.h"
#include "engine/ui/pointers.h"
#include "game/shell/progress.h"
#include "random_settings.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/movement/movement_controller.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/projectiles/projectile.h"
#include "toolkit/save/save_manager.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"
#include "toolkit/weapons/weapon_pick_up.h"
#include "vocabulary.h"

namespace game {
namespace {

using namespace tarq;  // NOLINT(google-build-using-namespace): nearly every name here is the toolkit's
using engine::Among;

constexpr const char* kStranger = "Stranger";

/// Does what it is handed inside the next physics step, as a component's physics-step hook would.
class InsideAStep final : public engine::Script {
 public:
  SETTINGS_OF(InsideAStep);
  void OnPhysicsStep() override {
    for (auto pending = std::exchange(acts, {}); auto& act : pending) act();
  }
  std::vector<std::function<void()>> acts;
};
REGISTER_COMPONENT(InsideAStep);

/// A brawl in which things happen at random moments.
class ChaosTest : public BrawlTest {
 protected:
  struct Mishap {
    float perSecond;
    std::function<void()> happen;
  };

  ChaosTest() : BrawlTest(GetParam()) {}

  void Endure(double seconds, const std::vector<Mishap>& mishaps) {
    for (double time = 0; time < seconds;) {
      const double frame =
          dice_.Chance(0.02F) ? dice_.Pick({0.0, 0.001, 0.3}) : dice_.Pick({kFrame, kSlowFrame, kSlowFrame});
      for (const Mishap& mishap : mishaps) {
        if (dice_.Chance(mishap.perSecond * static_cast<float>(frame))) mishap.happen();
      }
      MashControls();
      if (held_) engine::World::Service<engine::Input>().SetButton(*held_, true);
      world().RunFrame(frame);
      time += frame;
      if (pausedFor_ > 0 && (pausedFor_ -= frame) <= 0) Time::SetTimeScale(1);
    }
  }

  template <class T = Tarq_StateManager>
  std::function<void()> ToAny(std::function<void(T&)> act) {
    return [this, act] {
      const auto all = Scene::FindComponents<T>(Among::Scenes);
      if (!all.empty()) act(*dice_.Pick(all));
    };
  }

  static void Flicker(SceneObject& object) {
    object.SetActive(false);
    object.SetActive(true);
  }

  /// What a game does to its entities in the ordinary course of things.
  std::vector<Mishap> EverydayMishaps() {
    return {
        {0.4F, ToAny<Tarq_StateManager>([](auto& state) { state.healthTarq = 0; })},
        {0.4F, ToAny<Tarq_StateManager>([](auto& state) { state.object().SetActive(false); })},
        {0.3F, ToAny<Tarq_StateManager>([](auto& state) { Flicker(state.object().root()); })},
        {0.2F, ToAny<Tarq_StateManager>([](auto& state) { state.SetEnabled(false); })},
        {0.3F, ToAny<Tarq_Controller>([](auto& controller) {
           if (!controller.enabled()) return;
           controller.SetEnabled(false);
           controller.SetEnabled(true);
         })},
        {1, Revive},
        {0.1F, Tarq_Utilities::ReloadAllTarqEntities},
    };
  }

  /// A save makes a running effect permanent (docs/toolkit/saving.md), and a dodge's would let nobody hit again.
  static bool IsAnyoneDodging() {
    return std::ranges::any_of(Fighters(),
                               [](const auto& fighter) { return fighter->IsEffectActive(TextList{"Dodge"}); });
  }

  std::vector<Mishap> SavesAndLoads() {
    return {
        {0.15F,
         [this] {
           if (!IsAnyoneDodging()) saved_ = Tarq_SaveManager::Manager()->CreateSaveGame();
         }},
        {0.15F, [this] { EXPECT_TRUE(!saved_ || Tarq_SaveManager::Manager()->LoadGame(*saved_, false)); }},
        {0.06F,
         [this] {
           Scene::Load(dice_.Pick({"Brawl", "Rematch"}));
         }},
    };
  }

  /// A copy of a template, named "Stranger", with random settings in its toolkit components.
  void AddStranger(RandomSettings& settings, const char* path) {
    SceneObject& stranger = Resources::Load<SceneObject>(path)->CopyAsTemplate();
    stranger.SetName(kStranger);
    stranger.SetPosition({dice_.Range(-4.0F, 4.0F), 0, dice_.Range(-8.0F, 0.0F)});
    const auto draw = [&](const auto& component) {
      if (component) settings.Draw(*component);
    };
    draw(stranger.GetComponent<Tarq_Controller>());
    draw(stranger.GetComponent<Tarq_StateManager>());
    draw(stranger.GetComponent<Tarq_MovementController>());
    draw(stranger.GetComponent<Tarq_WeaponPickUp>());
    stranger.EnterScene();
  }

  /// An ability object that carries a stranger marks its name meanwhile.
  static ObjectList PresentStrangers() {
    ObjectList present = Scene::FindAll(kStranger, Among::Scenes);
    std::ranges::copy(Scene::FindAll(std::string(kStranger) + std::string(kCarriedMarker), Among::Scenes),
                      std::back_inserter(present));
    return present;
  }

  std::vector<Mishap> Strangers(RandomSettings& settings) {
    const auto replaceOne = [this, &settings] {
      const ObjectList present = PresentStrangers();
      if (present.size() > 3) dice_.Pick(present)->Destroy();
      AddStranger(settings,
                  dice_.Pick({"Characters/Hero", "Characters/Enemy", "Characters/Blocker", "PickUps/PickUp"}));
    };
    const auto useAbility = [this](Tarq_Controller& controller) {
      if (controller.created()) EntityOf(controller)->TriggerAbility(dice_.Range(1, RandomSettings::kIdCount + 1));
    };
    return {{0.6F, replaceOne}, {10, ToAny<Tarq_Controller>(useAbility)}};
  }

  /// What no game should do, but a script can.
  std::vector<Mishap> Vandalism() {
    const auto isSpared = [](const SceneObject& object) { return object.name() == "Saves"; };
    const auto anyObject = [this, isSpared](void (*act)(SceneObject&)) {
      return ToAny<Component>([=](Component& part) {
        if (!isSpared(part.object())) act(part.object());
      });
    };
    const auto changeSetting = [this](Script& script) {
      if (script.As<Tarq_SaveManager>() != nullptr) return;
      odd_.DrawOne(script.type().settings(), script.type().SettingsOwner(script));
      if (script.created()) script.OnSettingsChanged();
    };
    return {
        {0.2F, ToAny<Tarq_StateManager>([](auto& state) { state.object().Destroy(); })},
        {0.1F, ToAny<Tarq_StateManager>([](auto& state) { state.object().Instantiate(); })},
        {1, anyObject([](SceneObject& object) { object.Destroy(); })},
        {1, anyObject([](SceneObject& object) { object.SetActive(!object.activeSelf()); })},
        {1, ToAny<Component>([=](Component& part) {
           if (!isSpared(part.object())) part.SetEnabled(!part.enabled());
         })},
        {0.5F, ToAny<Tarq_StateManager>([this](auto& state) {
           const auto part = dice_.Pick(state.object().components());
           dice_.Chance(0.2F) ? part->Destroy() : part->SetEnabled(!part->enabled());
         })},
        {20, ToAny<Script>(changeSetting)},
    };
  }

  /// A scene load brings the destroyed back.
  static std::vector<std::string> SurvivingEnemies() {
    std::vector<std::string> present;
    std::ranges::copy_if(kEnemies, std::back_inserter(present),
                         [](const std::string& enemy) { return static_cast<bool>(Scene::FindByPath(enemy)); });
    return present;
  }

  static EntityPtr EntityOf(const Component& part) { return Tarq_Utilities::GetStaticTarqEntity(part.object()); }

  /// A shot outlives its caster, and one with a `duration` of 0 lasts until something ends it: it could go on holding
  /// or pulling the others after the stranger that fired it has left.
  static void EndTheShotsOfTheGone() {
    for (const auto& shot : Scene::FindComponents<Tarq_Projectile>()) {
      if (shot->originator && !shot->originator->gameObject()) shot->SoftDestroy();
    }
  }

  /// Odd settings keep the game slowed down or stopped, and then nothing else would be tried.
  static std::vector<Mishap> ClockRepairs() {
    return {{1, [] {
               Time::SetTimeScale(1);
               Time::SetPhysicsStep(0.02F);
             }}};
  }

  /// Long enough for a scene to load, a death to run its course and mild effects to wear off.
  void CalmDown() {
    for (const double seconds : {0.5, 3.0, 3.0, 0.5}) {
      Wait(seconds);
      for (const auto& fighter : Fighters()) fighter->healthTarq = fighter->maxHealth = 1e6F;
      Revive();
    }
  }

  /// Random settings are complained about with good reason, also as the world ends: a collider, say, is placed, and
  /// its size complained about, at the first query after its change, which a component switched off then may make.
  void EndExpectingOnlyComplaints() {
    Restart();
    std::vector<std::string> problems = TakeProblems();
    std::erase_if(problems, std::not_fn(MarksABug));
    problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
    EXPECT_THAT(problems, testing::IsEmpty());
  }

  /// A scene that the dice load while a save's own scene is loading takes its place, and the save manager says so.
  void ExpectNoProblemButLostLoads() {
    std::vector<std::string> problems = TakeProblems();
    std::erase_if(problems, [](const std::string& problem) {
      return engine::Contains(problem, "error: Loading Failed, the scene \"");
    });
    EXPECT_THAT(problems, testing::IsEmpty());
  }

  template <class... Lists>
  static std::vector<Mishap> Together(const Lists&... lists) {
    std::vector<Mishap> all;
    (all.insert(all.end(), lists.begin(), lists.end()), ...);
    return all;
  }

  /// What a game does to the pace of play and to its fighters between blows: slow motion, pauses, hit stops, hand-overs
  /// between the player and the computer, throws across the arena, weapons and abilities swapped, fighters copied.
  std::vector<Mishap> PlayfulMishaps() {
    const auto slowDown = [this] {
      const float factor = dice_.Pick({0.5F, 0.2F, 0.05F, 0.0F, -1.0F, 2.0F, 1e-30F, 1e30F});
      // The speed comes back by 1 / duration a second, so a game sped up a hundredfold (the most the clock runs at) and
      // brought back over 3 s stays fast for five minutes, as it is meant to; such a speed-up is kept short here.
      float duration = dice_.Pick({0.0F, 0.3F, 1.0F, 3.0F});
      if (factor > 1) duration = std::min(duration, 2 / (std::min(factor, 100.0F) - 1));
      const float delay = dice_.Pick({0.0F, 0.0F, 0.5F});
      if (dice_.Chance(0.5F)) {
        Tarq_Utilities::RunOnHost(Tarq_Utilities::ModifyGameSpeed(factor, duration, delay));
      } else {
        StepHelper().acts.emplace_back(
            [=] { Tarq_Utilities::RunOnHost(Tarq_Utilities::ModifyGameSpeed(factor, duration, delay)); });
      }
    };
    const auto pause = [this] {
      Time::SetTimeScale(0);
      pausedFor_ = dice_.Range(0.5F, 3.0F);
    };
    const auto hitStops = ToAny<Tarq_StateManager>([this](auto& state) {
      state.hitsStopMovement = true;
      state.hitStopMovementDuration = dice_.Range(0.05F, 1.0F);
      state.HitStopMovement();
      const EntityPtr entity = EntityOf(state);
      if (!entity || entity->CurrentAbilities().empty()) return;
      Tarq_Ability& ability = *dice_.Pick(entity->CurrentAbilities());
      ability.enableHitStopOnImpact = true;
      ability.hitStopOnImpactDuration = dice_.Range(0.05F, 1.0F);
    });
    const auto handOver = ToAny<Tarq_Controller>([](auto& controller) {
      controller.enableAI = !controller.enableAI;
      if (controller.enabled()) {
        controller.SetEnabled(false);
        controller.SetEnabled(true);
      }
    });
    const auto throwAbout = ToAny<Tarq_StateManager>([this](auto& state) {
      const EntityPtr entity = EntityOf(state);
      switch (dice_.Range(0, 4)) {
        case 0:
          state.object().SetPosition(
              dice_.Pick({Vector3(0, 0.5F, 0), Vector3(400, 0, -400), Vector3(0, -30, 0), Vector3(0, 60, 0)}));
          break;
        case 1:
          if (const auto post = Scene::FindByPath("Post")) state.object().SetPosition(post->position());
          break;
        case 2:
          if (entity) entity->TeleportForward(dice_.Range(-40.0F, 40.0F));
          break;
        default:
          if (entity)
            entity->Push(dice_.Range(1.0F, 60.0F), state.object().position() + Vector3(1, 0, 0),
                         dice_.Range(0.0F, 1.0F), dice_.Range(0.0F, 5.0F), 0);
      }
    });
    const auto swapWeapons = ToAny<Tarq_StateManager>([this](auto& state) {
      const EntityPtr entity = EntityOf(state);
      if (!entity) return;
      KeepWeaponsToGiveBack(state.object());
      switch (dice_.Range(0, 4)) {
        case 0: entity->EquipNextWeapon(dice_.Chance(0.5F)); break;
        case 1: Tarq_Utilities::RunOnHost(entity->DropCurrentWeapon(dice_.Chance(0.5F))); break;
        case 2: {
          const auto pickUps = Scene::FindComponents<Tarq_WeaponPickUp>();
          if (!pickUps.empty()) state.object().SetPosition(dice_.Pick(pickUps)->object().position());
          break;
        }
        default:
          if (!entity->AllWeapons().empty()) {
            const int id = dice_.Pick(entity->AllWeapons())->weaponID;
            dice_.Chance(0.5F) ? entity->DisableWeapon(id) : entity->EnableWeapon(id, dice_.Chance(0.5F));
          }
      }
    });
    const auto switchAbilities = ToAny<Tarq_StateManager>([this](auto& state) {
      const EntityPtr entity = EntityOf(state);
      if (!entity) return;
      const ObjectHandle fighter(&state.object());
      if (dice_.Chance(0.5F) && !entity->CurrentAbilities().empty()) {
        const int id = dice_.Pick(entity->CurrentAbilities())->abilityID;
        GiveBackLater(fighter, [id, was = entity->IsAbilityEnabled(id)](Tarq_IEntityBase& again) {
          was ? again.EnableAbility(id) : again.DisableAbility(id);
        });
        dice_.Chance(0.5F) ? entity->DisableAbility(id) : entity->EnableAbility(id);
      } else if (!entity->AllAbilityGroups().empty()) {
        const AbilityGroup& group = *dice_.Pick(entity->AllAbilityGroups());
        GiveBackLater(fighter, [id = group.groupID, was = group.groupEnabled](Tarq_IEntityBase& again) {
          again.ToggleAbilityGroup(id, was);
        });
        entity->ToggleAbilityGroup(group.groupID, dice_.Chance(0.5F));
      }
    });
    const auto copyOne = ToAny<Tarq_StateManager>([this](auto& state) {
      if (copies_.size() > 3) {
        if (copies_.front()) copies_.front()->Destroy();
        copies_.erase(copies_.begin());
      }
      copies_.emplace_back(&state.object().root().Instantiate());
    });
    const auto holdAcrossALoad = [this] {
      held_ = dice_.Pick(kButtons);
      Scene::Load(dice_.Pick({"Brawl", "Rematch"}));
    };
    return {
        {0.4F, slowDown},         {0.1F, pause},
        {0.5F, hitStops},         {0.4F, handOver},
        {0.6F, throwAbout},       {0.6F, swapWeapons},
        {0.8F, switchAbilities},  {0.15F, copyOne},
        {0.05F, holdAcrossALoad}, {0.5F, [this] { held_.reset(); }},
    };
  }

  /// A weapon or ability switched off stays off until a designer's script switches it on again, as the game's own
  /// scripts would once their moment has passed.
  void GiveBackLater(ObjectHandle fighter, std::function<void(Tarq_IEntityBase&)> giveBack) {
    givingBack_.emplace_back([fighter, giveBack = std::move(giveBack)] {
      if (!fighter) return;
      if (const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(fighter)) giveBack(*entity);
    });
  }

  void KeepWeaponsToGiveBack(SceneObject& fighter) {
    const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(fighter);
    for (const WeaponPtr& weapon : entity->AllWeapons()) {
      GiveBackLater(ObjectHandle(&fighter),
                    [id = weapon->weaponID, was = entity->IsWeaponEnabled(weapon->weaponID)](Tarq_IEntityBase& again) {
                      if (was && !again.IsWeaponEnabled(id)) again.EnableWeapon(id, false);
                      if (!was && again.IsWeaponEnabled(id)) again.DisableWeapon(id);
                    });
    }
  }

  InsideAStep& StepHelper() {
    auto helpers = Scene::FindComponents<InsideAStep>(Among::Scenes);
    if (!helpers.empty()) return *helpers.front();
    return SceneObject::Create("Inside a step").AddComponent<InsideAStep>();
  }

  /// Brings the game back to its pace, the copies away and the player's fighter under the player's hand.
  void EndThePlay() {
    held_.reset();
    pausedFor_ = 0;
    Time::SetTimeScale(1);
    for (const ObjectHandle& copy : copies_) {
      if (copy) copy->Destroy();
    }
    copies_.clear();
    const auto giveBack = std::exchange(givingBack_, {});
    std::for_each(giveBack.rbegin(), giveBack.rend(), [](const auto& each) { each(); });
    for (const auto& controller : Scene::FindComponents<Tarq_Controller>(Among::Scenes)) {
      controller->enableAI = controller->object().tag() != "Player";
    }
  }

  RandomSettings mild_{dice_, Values::Mild};
  RandomSettings odd_{dice_, Values::Odd};

 private:
  std::optional<std::string> saved_;
  std::optional<std::string> held_;
  double pausedFor_ = 0;
  ObjectList copies_;
  std::vector<std::function<void()>> givingBack_;
};

TEST_P(ChaosTest, TheSurvivorsStillFightAfterDeathsSavesAndSceneChanges) {
  const auto destroyAnEnemy = [this] {
    const std::vector<std::string> present = SurvivingEnemies();
    // The hero needs somebody to hit at the end.
    if (present.size() > 1) Named(dice_.Pick(present)).Destroy();
  };
  Endure(30, Together(EverydayMishaps(), SavesAndLoads(), std::vector<Mishap>{{0.1F, destroyAnEnemy}}));
  CalmDown();
  ExpectEverybodyFights(SurvivingEnemies());
  ExpectNoProblemButLostLoads();
}

TEST_P(ChaosTest, EverybodyStillFightsOnceStrangersWithRandomAbilitiesHaveLeft) {
  Endure(20, Together(EverydayMishaps(), Strangers(mild_)));
  for (const ObjectHandle& stranger : PresentStrangers()) {
    if (stranger) stranger->Destroy();
  }
  Wait(kFrame);
  EndTheShotsOfTheGone();
  CalmDown();
  EXPECT_THAT(PresentStrangers(), testing::IsEmpty());
  ExpectEverybodyFights(kEnemies);
  EndExpectingOnlyComplaints();
}

TEST_P(ChaosTest, OddSettingsBreakNothing) {
  Endure(20, Together(EverydayMishaps(), SavesAndLoads(), Strangers(odd_), ClockRepairs()));
  EndExpectingOnlyComplaints();
}

TEST_P(ChaosTest, NothingReliesOnAnotherObjectStayingAsItIs) {
  Endure(20, Together(EverydayMishaps(), SavesAndLoads(), Strangers(mild_), Vandalism(), ClockRepairs()));
  EndExpectingOnlyComplaints();
}

TEST_P(ChaosTest, TheShippedGameTakesAnyButtonAtAnyMoment) {
  Progress::SetMission(dice_.Range(0, kMissionsInChapter));
  Scene::LoadNow(dice_.Pick({"Chapter1", "Chapter2"}));
  const auto clickAnyButton = [this] {
    const auto buttons = Scene::FindComponents<engine::Button>();
    if (!buttons.empty()) World::Service<engine::Pointers>().Click(dice_.Pick(buttons)->object());
  };
  const auto defeat = [](Tarq_StateManager& state) {
    if (state.live()) state.healthTarq = 0;
  };
  Endure(40, {{1, clickAnyButton}, {2, ToAny<Tarq_StateManager>(defeat)}});
}

TEST_P(ChaosTest, EverybodyStillFightsAfterSlowMotionPausesHandOversThrowsAndSwaps) {
  Endure(40, Together(EverydayMishaps(), PlayfulMishaps()));
  EndThePlay();
  CalmDown();
  ExpectEverybodyFights(kEnemies);
  ExpectNoProblemButLostLoads();
}

TEST_P(ChaosTest, SlowMotionPausesAndSwapsAmongSavesLoadsAndStrangersBreakNothing) {
  Endure(20, Together(EverydayMishaps(), SavesAndLoads(), Strangers(mild_), PlayfulMishaps()));
  EndThePlay();
  EndExpectingOnlyComplaints();
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChaosTest, Seeds(4), testing::PrintToStringParamName());

}  // namespace
}  // namespace game
