#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <span>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/component_type.h"
#include "support/toolkit/moments_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/effects/effect.h"
#include "toolkit/effects/gravity.h"
#include "toolkit/save/save_manager.h"
#include "toolkit/save/save_records.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

class SavesAtAnyMoment : public MomentsTest {
 public:
  /// The hero's course, and what a save holds or ends beside it.
  struct Run {
    Course course;
    std::map<int, bool> cooling;  // by ability
    int ammo = 0;
    int clip = 0;
    int scroll = 0;
    float mana = 0;
    float timeScale = 0;                  // just after a load
    std::vector<std::string> effects;     // each with the seconds it has left
    std::vector<std::string> components;  // the hero's, such as those that hold it up or still
    float targetHealth = 0;
    std::map<std::string, std::string> records;  // what a save would hold of each fighter
    std::map<std::string, Vector3> places;
    std::map<std::string, int> inPlayJustAfterTheLoad;  // the active objects of the scene
    std::map<std::string, int> inPlay;                  // once run on
    Census census{};
  };

  /// What a load rightly leaves otherwise than the run without it, as the save's guide says.
  enum Differs : unsigned {
    Nothing = 0,
    Places = 1,   // it stops moves under way, and puts a carried entity down where it was
    Shots = 2,    // shots in flight and activations under way end with it
    Weapon = 4,   // a weapon switch under way ends with it, and the weapon saved stays drawn
    Pools = 8,    // the pools of a fighter that is switched off are built again once it is on
    Target = 16,  // targets are not saved: the one held stays, marked
    Costs = 32,   // an activation that it ends before it is paid for costs nothing
  };
  struct Allowance {
    const char* moment;
    unsigned differs;
  };

  /// The moments of a fight, and those of lasting effects whose changes a save holds as their ends will leave them
  /// or a load ends.
  static std::vector<Moment> SaveMoments() {
    std::vector<Moment> moments = Moments();
    moments.push_back({"a combo under way",
                       [](MomentsTest& t) {
                         t.Press(KeyCode::F);
                         t.RunFor(0.5);
                         t.Press(KeyCode::F);
                       },
                       3});
    moments.push_back({"lifting the rock", OnTheHero(10), 40});
    moments.push_back(
        {"gone", [](MomentsTest&) { hero().GetComponent<Tarq_StateManager>()->AdjustHealth(-1000); }, 120});
    moments.push_back({"targeting", [](MomentsTest&) { heroEntity()->SetNewTarget(Named("Target")); }});
    const struct {
      const char* name;
      const char* effect;
      float potency;
      const char* property;
      const char* altProperty;
    } effects[] = {
        {"tinted", "SwitchColor", 5, "#FF0000", "false"},
        {"with its block worn", "AdjustBlockDurability", -40, "", ""},
        {"recovering", "TempAbilityActivationIntervalAdjustment", 2, "", ""},
        {"frozen", "EnableMovement", 0, "", ""},
        {"halted", "EnableMovementComponents", 0, "", ""},
        {"pushed", "Push", 4, "0.3", "0"},
        {"lifted", "Lift", 4, "0.3", ""},
        {"pulled", "Pull", 4, "0.3", "0"},
        {"drawn in", "GravitateToOriginator", 0.5F, "0", "0"},
        {"with gravity switched off", "ToggleGravityRaiseEvent", 0, "false", ""},
        {"turned", "LookAtOriginator", 0, "", ""},
        {"regenerating", "AdjustHealthRegen", 5, "", ""},
        {"with a greater maximum", "AdjustMaxHealth", 50, "true", ""},
        {"tagged", "AddTarqTag", 0, "New", ""},
        {"unhittable", "ToggleIgnoreAbilityCollision", 0, "True", ""},
    };
    for (const auto& row : effects) {
      moments.push_back(
          {row.name, [row](MomentsTest&) { Befall(row.effect, row.potency, row.property, row.altProperty); }});
    }
    return moments;
  }

  static unsigned DiffersAt(std::span<const Allowance> allowances, const Moment& moment) {
    for (const Allowance& allowance : allowances) {
      if (std::string_view(allowance.moment) == moment.name) return allowance.differs;
    }
    return moment.leeway == Leeway::Chance ? Places : Nothing;
  }

  static Tarq_SaveManager& manager() { return *Tarq_SaveManager::Manager(); }

  /// A combo of two strikes on F (11, 12), and a lift that carries off the "Rock" 3 m aside (10).
  static constexpr const char* kMoreAbilities = R"(,
      {"name": "Lift", "abilityID": 10, "startingPositionOffset": [0, 2, 0], "travelSpeed": 2, "duration": 1.5,
       "includeSurroundingObject": true, "surroundingObjectTags": true, "surroundingObjectTagAffectTag": ["Rock"],
       "objectToProjectileDuration": 0.2},
      {"name": "Cut", "abilityID": 11, "key": "F", "abilityCombo": true, "duration": 0.4,
       "startingPositionOffset": [0, 1, 0], "effects": [{"effectName": "AdjustHealth", "potency": -3}]},
      {"name": "Thrust", "abilityID": 12, "key": "F", "abilityCombo": true, "duration": 0.4,
       "startingPositionOffset": [0, 1, 0], "effects": [{"effectName": "AdjustHealth", "potency": -7}]})";

  static std::function<void(MomentsTest&)> OnTheHero(int ability) {
    return [ability](MomentsTest&) { heroEntity()->TriggerAbility(ability); };
  }

  void FurnishWithASaveManager() {
    Restart();
    Furnish({.moreAbilities = kMoreAbilities});
    AddTarget("Rock", {-3, 0, 0}, R"({"TarqTag": ["Rock"]})");
    Add<Tarq_SaveManager>(CreateAt("Saves", {0, 0, -30}));
    Step();
  }

  static std::map<std::string, int> InPlay() {
    std::map<std::string, int> inPlay;
    for (const ObjectHandle& object : Tarq_Utilities::GetAllObjectsInScene()) {
      if (object->activeInHierarchy()) ++inPlay[object->name()];
    }
    return inPlay;
  }

  /// Answers what is in play just after it, and how fast the game runs then.
  Run Load(const std::string& save) {
    Run run;
    EXPECT_TRUE(manager().LoadGame(save, false));
    Step();
    run.inPlayJustAfterTheLoad = InPlay();
    run.timeScale = Time::timeScale();
    return run;
  }

  /// Runs on for some seconds and notes where that leaves the hero; then lets it fight, destroys the fighters and the
  /// pick-up, and takes the census once all has settled.
  Run RunOn(Run run) {
    Time::SetTimeScale(1);
    RunFor(4);
    run.course = CourseOfTheHero();
    run.inPlay = InPlay();
    const EntityPtr entity = heroEntity();
    for (const int id : {1, 2, 6}) run.cooling[id] = entity->GetAbilityRemainingCooldown(id, false) > 0;
    const AbilityPtr shot = entity->FindAbility(6);
    run.ammo = shot->GetAmmoCount();
    run.clip = shot->currentAmmoClipCount;
    run.scroll = entity->currentScrollAbility() ? entity->currentScrollAbility()->abilityID : 0;
    run.mana = entity->manaValue();
    for (const OriginatorEffects& from : hero().GetComponent<Tarq_StateManager>()->ActiveEffects) {
      for (const ActiveEffectPtr& active : from.effects) {
        const float left = active->activationTime + active->effect->effectDuration - static_cast<float>(Time::now());
        run.effects.push_back(fmt::format("{} {:.1f}", active->effect->effectName, left));
      }
    }
    run.targetHealth = HealthOf("Target");
    // References to objects name the run and the instance, which differ from run to run.
    static const std::regex kReference(R"re("(run|id)":("[0-9a-f]*"|\d+))re");
    for (const char* name : {"Hero", "Target", "Rock"}) {
      const GameData record = GameData::Of(Named(name));
      run.records[name] = std::regex_replace(record.dataTarq_Controller + record.dataTarq_StateManager, kReference, "");
      run.places[name] = Named(name).position();
    }
    for (const engine::ListedComponent& listed : hero().components()) {
      // A tint's component stays for the next one.
      if (listed.type->name() == "Tarq_ColorSwitch") continue;
      run.components.push_back(listed.type->name() + (listed->enabled() ? "" : " off"));
    }
    if (const auto gravity = hero().GetComponent<Tarq_Gravity>(); gravity && !gravity->gravityEnabled) {
      run.components.emplace_back("no gravity");
    }
    ExpectItFights(hero(), nullptr, "the hero");
    for (const char* name : {"Hero", "Target", "Rock", "PickUp"}) Named(name).Destroy();
    RunFor(15);
    run.census = engine::World::TakeCensus();
    for (const std::string& problem : TakeProblems()) EXPECT_FALSE(problem.starts_with("error")) << problem;
    return run;
  }

  /// Long texts are shown from a little before where they part.
  static void ExpectSameRecord(const Run& loaded, const Run& unsaved, const char* name) {
    const std::string& a = loaded.records.at(name);
    const std::string& b = unsaved.records.at(name);
    const std::size_t from = std::ranges::mismatch(a, b).in1 - a.begin();
    EXPECT_TRUE(a == b) << name << "'s record parts at " << a.substr(from < 80 ? 0 : from - 80, 200) << " against "
                        << b.substr(from < 80 ? 0 : from - 80, 200);
  }

  static void ExpectAlike(const Run& loaded, const Run& unsaved, unsigned differs) {
    if (!(differs & Places)) {
      EXPECT_EQ(loaded.course.position, unsaved.course.position);
      EXPECT_EQ(loaded.places, unsaved.places);
    }
    if (!(differs & Shots)) {
      EXPECT_EQ(loaded.targetHealth, unsaved.targetHealth);
    }
    if (!(differs & Weapon)) {
      EXPECT_EQ(loaded.course.weapon, unsaved.course.weapon);
      EXPECT_EQ(loaded.course.shown, unsaved.course.shown);
    }
    if (!(differs & (Weapon | Target))) {
      EXPECT_EQ(loaded.inPlay, unsaved.inPlay);
    }
    if (!(differs & Target)) {
      EXPECT_EQ(loaded.inPlayJustAfterTheLoad, unsaved.inPlayJustAfterTheLoad);
    }
    if (!(differs & (Weapon | Pools | Costs))) {
      ExpectSameRecord(loaded, unsaved, "Hero");
    }
    if (!(differs & Shots)) {
      ExpectSameRecord(loaded, unsaved, "Target");
    }
    ExpectSameRecord(loaded, unsaved, "Rock");
    EXPECT_EQ(loaded.course.health, unsaved.course.health);
    EXPECT_EQ(loaded.course.active, unsaved.course.active);
    EXPECT_EQ(loaded.course.groupOn, unsaved.course.groupOn);
    EXPECT_EQ(loaded.cooling, unsaved.cooling);
    EXPECT_EQ(loaded.ammo, unsaved.ammo);
    EXPECT_EQ(loaded.clip, unsaved.clip);
    EXPECT_EQ(loaded.scroll, unsaved.scroll);
    if (!(differs & Costs)) {
      EXPECT_EQ(loaded.mana, unsaved.mana);
    }
    EXPECT_EQ(loaded.timeScale, unsaved.timeScale);
    EXPECT_EQ(loaded.effects, unsaved.effects);
    EXPECT_EQ(loaded.components, unsaved.components);
    ExpectSameCensus(loaded.census, unsaved.census);
  }
};

TEST_F(SavesAtAnyMoment, ASaveLoadedAtOnceGoesOnAsTheRunThatWasNeverSaved) {
  constexpr Allowance kAllowances[] = {
      {"moving", Places},        {"pushed", Places},    {"lifted", Places},           {"pulled", Places},
      {"drawn in", Places},      {"carrying", Places},  {"preparing", Costs},         {"initiating", Shots | Costs},
      {"being carried", Places}, {"winding up", Shots}, {"lunging", Places | Shots},  {"lifting the rock", Places},
      {"firing", Shots},         {"paused", Shots},     {"a combo under way", Shots}, {"switching weapons", Weapon},
      {"gone", Pools},
  };
  for (const Moment& moment : SaveMoments()) {
    SCOPED_TRACE(fmt::format("saved and loaded when {}", moment.name));
    const auto runThrough = [&](bool saving) {
      FurnishWithASaveManager();
      moment.bring(*this);
      Step(moment.frames);
      // What a load ends at once, a run left alone ends later.
      if (saving) Load(*manager().CreateSaveGame());
      return RunOn({});
    };
    const Run unsaved = runThrough(false);
    const Run loaded = runThrough(true);
    ExpectAlike(loaded, unsaved, DiffersAt(kAllowances, moment));
  }
}

TEST_F(SavesAtAnyMoment, ASaveMadeIdleAndLoadedAtAnyMomentLeavesNothingOfTheMoment) {
  constexpr Allowance kAllowances[] = {{"targeting", Target}};
  FurnishWithASaveManager();
  const Run idle = RunOn(Load(*manager().CreateSaveGame()));
  for (const Moment& moment : SaveMoments()) {
    SCOPED_TRACE(fmt::format("loaded when {}", moment.name));
    FurnishWithASaveManager();
    const std::string save = *manager().CreateSaveGame();
    moment.bring(*this);
    Step(moment.frames);
    Run loaded = Load(save);
    // What the moment brought in since the save is none of the save's.
    for (const ObjectHandle& object : broughtIn()) {
      if (!object) continue;
      loaded.inPlayJustAfterTheLoad.erase(object->name());
      object->Destroy();
    }
    // The game's own pause is not the toolkit's to end.
    if (moment.name == std::string_view("paused")) loaded.timeScale = 1;
    ExpectAlike(RunOn(loaded), idle, DiffersAt(kAllowances, moment));
  }
}

}  // namespace
}  // namespace tarq
