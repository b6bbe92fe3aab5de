#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"
#include "toolkit/weapons/weapon_pick_up.h"

namespace tarq {
namespace {

using Census = engine::World::Census;

/// How many of each name are shown under an object, its own name left out.
std::map<std::string, int> ShownUnder(const SceneObject& object) {
  std::map<std::string, int> shown;
  const std::function<void(const SceneObject&)> visit = [&](const SceneObject& parent) {
    for (const SceneObject* child : parent.children()) {
      if (!child->activeInHierarchy()) continue;
      ++shown[child->name()];
      visit(*child);
    }
  };
  visit(object);
  return shown;
}

/// What the original does and shows some seconds after the moment, to hold against a run without the copy.
struct Course {
  Vector3 position;
  float health = 0;
  bool active = false;
  bool groupOn = false;
  int weapon = 0;
  std::map<std::string, int> shown;

  bool operator==(const Course&) const = default;
};

class Copies : public ToolkitTest {
 public:
  /// A fighter at the origin facing a target 5 m ahead, with a bolt (1), a slow spell (2), a sword and a spare
  /// weapon, a shot that reloads after each, two scroll abilities and two groups that show a ring for a time.
  void Furnish() {
    AddGround();
    SceneObject::CreateTemplate("SwordModel");
    SceneObject::CreateTemplate("Ring");
    SceneObject::CreateTemplate("Sparks");
    SceneObject::CreateTemplate("Glint");
    AddFighter("Hero", {}, R"({
        "enableWeaponBlock": true, "enableWeaponParry": true,
        "Abilities": [{"name": "Bolt", "abilityID": 1, "startingPositionOffset": [0, 1, 0], "travelSpeed": 6,
                       "effects": [{"effectName": "AdjustHealth", "potency": -20}]},
                      {"name": "Spell", "abilityID": 2, "prepareTime": 1, "startingPositionOffset": [0, 1, 0]},
                      {"name": "Shot", "abilityID": 6, "startingPositionOffset": [0, 1, 0], "UseAmmo": true,
                       "clipSize": 1, "ammoCount": 5, "reloadDuration": 1, "reloadAbilityGraphic": "Glint"},
                      {"name": "A", "abilityID": 4, "scrollAbility": true},
                      {"name": "B", "abilityID": 5, "scrollAbility": true}],
        "AbilityGroups": [{"groupID": 2, "groupName": "Spare", "abilityGroupEnableDuration": 2,
                           "useAbilityGroupEnableAesthetics": true, "abilityGroupEnableGraphic": "Ring"},
                          {"groupID": 3, "groupName": "Late", "abilityGroupEnableDelay": 1,
                           "abilityGroupEnableDuration": 1,
                           "useAbilityGroupEnableAesthetics": true, "abilityGroupEnableGraphic": "Ring"}],
        "Weapons": [{"weaponName": "Sword", "weaponID": 1, "enableWeaponBlock": true,
                     "weaponGraphics": [{"weaponObjMainGraphic": "SwordModel", "weaponEnabledPositionOnObject": "Hero"}]},
                    {"weaponName": "Spare", "weaponID": 2}]})",
               R"({"fullHealthOnEnable": true, "healthTarq": 100, "maxHealth": 100})");
    AddTarget("Target", {0, 0, 5}, R"({"healthTarq": 1000})");
    Add<Tarq_WeaponPickUp>(CreateAt("PickUp", {-8, 0, -8}),
                           R"({"weaponLinkID": 2, "usePickUpGraphic": true, "pickUpGraphic": "SwordModel"})");
    Settle();
  }

  static SceneObject& hero() { return Named("Hero"); }
  static EntityPtr heroEntity() { return EntityOf("Hero"); }

  /// Lands a lasting effect on the hero, from the target.
  static void Befall(const char* name, float potency, const char* property, const char* altProperty,
                     const char* json = R"({"effectID": 7, "effectDuration": 1.5, "hitStopsMovement": false})") {
    const EffectPtr effect = MakeEffect(name, potency, json);
    effect->miscellaneousProperty = property;
    effect->miscellaneousAltProperty = altProperty;
    Hit(heroEntity(), {effect}, EntityOf("Target"));
  }

  /// What a copy made at the moment may rightly differ in.
  enum class Leeway {
    None,
    // A copy of a fighter whose group is on keeps the group's graphic, as its own set-up shows none for a group
    // already on.
    GroupGraphic,
    // A copy takes its original's temporary switches as the settings that they are, such as a controller that a stun
    // switched off.
    Switches,
    // The copy draws from the random numbers that its original's shake draws from.
    Chance,
  };

  struct Moment {
    const char* name;
    std::function<void(Copies&)> bring;
    int frames = 5;  // stepped once it is brought about, so that the copy comes in the middle of it
    Leeway leeway = Leeway::None;
  };

  /// A moment brought about by a lasting effect on the hero.
  static std::function<void(Copies&)> Befalls(const char* name, float potency, const char* property,
                                              const char* altProperty) {
    return [=](Copies&) { Befall(name, potency, property, altProperty); };
  }
  static std::function<void(Copies&)> OnTheHero(std::function<void(Tarq_IEntity&)> call) {
    return [call = std::move(call)](Copies&) { call(*heroEntity()); };
  }

  static std::vector<Moment> Moments() {
    return {
        {"idle", [](Copies&) {}, 0},
        {"moving", OnTheHero([](Tarq_IEntity& hero) {
           Tarq_Utilities::RunOnHost(hero.MoveSelfByOffset({3, 0, 0}, 0, 0, 1, 0, false));
         })},
        {"preparing", OnTheHero([](Tarq_IEntity& hero) { hero.TriggerAbility(2); }), 10},
        {"firing",
         [](Copies& t) {
           heroEntity()->TriggerAbility(1);
           t.RunUntil([] { return static_cast<bool>(Scene::Find("Tarq*_Bolt")); }, 2);
         }},
        {"reloading",
         [](Copies& t) {
           heroEntity()->TriggerAbility(6);
           t.RunUntil([] { return heroEntity()->FindAbility(6)->IsReloading(); }, 2);
         }},
        {"blocking", OnTheHero([](Tarq_IEntity& hero) { hero.ActivateWeaponBlock(1.5F, 0); })},
        {"parrying", OnTheHero([](Tarq_IEntity& hero) { hero.ActivateWeaponParry(); }), 2},
        {"switching weapons", OnTheHero([](Tarq_IEntity& hero) { hero.EquipWeapon(2, false); }), 3},
        {"switching scroll abilities", OnTheHero([](Tarq_IEntity& hero) { hero.EquipNextScrollAbility(true); }), 3},
        {"a group on for a time", OnTheHero([](Tarq_IEntity& hero) { hero.ToggleAbilityGroup("Spare", true); }), 10,
         Leeway::GroupGraphic},
        {"a group waiting out its delay", OnTheHero([](Tarq_IEntity& hero) { hero.ToggleAbilityGroup("Late", true); }),
         10, Leeway::GroupGraphic},
        {"stunned", Befalls("ToggleComponent", 0, "Tarq_Controller", "false"), 5, Leeway::Switches},
        {"hovering", Befalls("ToggleHover", 0.1F, "true", "")},
        {"gravity off",
         OnTheHero([](Tarq_IEntity& hero) { Tarq_Utilities::RunOnHost(hero.DefyOriginatorGravity(1.5F, 0, true)); })},
        {"slowed", Befalls("BulletTime", 0.2F, "9", "0")},
        {"shaking", Befalls("ShakeObject", 0.1F, "0.001", "0"), 5, Leeway::Chance},
        {"marked",
         [](Copies&) {
           Hit(heroEntity(),
               {MakeEffect("AdjustHealth", -1,
                           R"({"effectGraphic": "Sparks", "effectGraphicDuration": 1.5, "effectFollowTarget": true})")},
               EntityOf("Target"));
         }},
        {"falling",
         [](Copies&) {
           hero().SetPosition({0, 4, 0});
         }},
        {"fallen", [](Copies&) { hero().GetComponent<Tarq_StateManager>()->AdjustHealth(-1000); }, 10},
        {"in a hit stop", OnTheHero([](Tarq_IEntity& hero) { hero.HitStopMovement(); }), 2},
        {"paused",
         [](Copies& t) {
           heroEntity()->TriggerAbility(1);
           t.Step(3);
           Time::SetTimeScale(0);
         }},
    };
  }

  /// What is copied: answers nothing when the moment has none of it.
  struct Subject {
    const char* name;
    SceneObject* (*find)();
  };

  static constexpr Subject kSubjects[] = {
      {"the fighter", [] { return &hero(); }},
      {"its target", [] { return &Named("Target"); }},
      {"a shot in flight", [] { return Scene::Find("Tarq*_Bolt").Get(); }},
      {"a pick-up", [] { return &Named("PickUp"); }},
  };

  Course CourseOfTheHero() const {
    const EntityPtr entity = heroEntity();
    return {hero().position(),
            entity->healthValue(),
            hero().activeInHierarchy(),
            entity->FindAbilityGroup("Spare")->groupEnabled,
            entity->currentEquippedWeapon() ? entity->currentEquippedWeapon()->weaponID : 0,
            ShownUnder(hero())};
  }

  /// Brings a fighter back into play if it left, and sees that it still moves and lands its bolt.
  void ExpectItFights(SceneObject& fighter, SceneObject* other, const char* who) {
    SCOPED_TRACE(who);
    if (other) other->SetPosition({10, 0, -10});
    fighter.SetActive(true);
    Settle();
    fighter.SetPosition({});
    fighter.SetRotation({});
    const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(ObjectHandle(&fighter));
    Tarq_Utilities::RunOnHost(entity->MoveSelfByOffset({2, 0, 0}, 0, 0, 0.3F, 0, false));
    RunFor(0.6);
    EXPECT_GT(fighter.position().x, 1) << "it no longer moves";
    fighter.SetPosition({});
    const float before = HealthOf("Target");
    entity->TriggerAbility("Bolt");
    RunFor(3);
    EXPECT_LT(HealthOf("Target"), before) << "its bolt no longer lands";
  }

  struct Run {
    Course course;
    Census census{};
    bool copied = false;
  };

  /// Brings the hero to the moment, copies the subject 3 m aside unless `copying` is off, and runs on; then lets
  /// both fight, destroys the hero, the target and the copy, and takes the census once all has settled.
  Run RunThrough(const Moment& moment, const Subject& subject, bool copying) {
    Restart();
    Furnish();
    const std::map<std::string, int> fresh = ShownUnder(hero());
    moment.bring(*this);
    Step(moment.frames);
    Run run;
    ObjectHandle copy;
    if (copying) {
      if (SceneObject* original = subject.find()) {
        copy = ObjectHandle(&original->Instantiate(original->position() + Vector3(-3, 0, 0), original->rotation()));
        run.copied = true;
      }
    }
    Time::SetTimeScale(1);
    RunFor(4);
    run.course = CourseOfTheHero();
    const auto countOf = [](const std::map<std::string, int>& shown, const std::string& name) {
      return shown.contains(name) ? shown.at(name) : 0;
    };
    if (copy && subject.find == kSubjects[0].find) {
      // What its own set-up shows, such as its first weapon drawn, or what its original shows.
      for (const auto& [name, count] : ShownUnder(*copy)) {
        if (moment.leeway == Leeway::GroupGraphic && name.starts_with("Ring")) continue;
        EXPECT_LE(count, std::max(countOf(fresh, name), countOf(run.course.shown, name)))
            << name << " shows on the copy, but neither on its original nor on a fighter just set up";
      }
    }
    if (copy && (subject.find == kSubjects[1].find || subject.find == kSubjects[3].find)) {
      const std::map<std::string, int> ownShown = ShownUnder(*subject.find());
      for (const auto& [name, count] : ShownUnder(*copy)) {
        EXPECT_LE(count, countOf(ownShown, name)) << name << " shows on the copy and not on its original";
      }
    }
    if (copy && subject.find == kSubjects[0].find && moment.leeway != Leeway::Switches) {
      ExpectItFights(*copy, &hero(), "the copy");
      ExpectItFights(hero(), copy.Get(), "the original");
    } else {
      ExpectItFights(hero(), nullptr, "the original");
    }
    hero().Destroy();
    Named("Target").Destroy();
    Named("PickUp").Destroy();
    if (copy) copy->Destroy();
    RunFor(15);
    run.census = engine::World::TakeCensus();
    // Warnings may come of the moment itself; an error is something that went wrong.
    for (const std::string& problem : TakeProblems()) EXPECT_FALSE(problem.starts_with("error")) << problem;
    return run;
  }
};

TEST_F(Copies, ACopyAtAnyMomentLeavesItsOriginalAloneAndLeavesNothingBehind) {
  for (const Moment& moment : Moments()) {
    for (const Subject& subject : kSubjects) {
      SCOPED_TRACE(fmt::format("{} copied when {}", subject.name, moment.name));
      const Run alone = RunThrough(moment, subject, false);
      const Run copied = RunThrough(moment, subject, true);
      if (!copied.copied) continue;
      if (moment.leeway != Leeway::Chance) {
        EXPECT_EQ(copied.course.position, alone.course.position);
      }
      EXPECT_EQ(copied.course.health, alone.course.health);
      EXPECT_EQ(copied.course.active, alone.course.active);
      EXPECT_EQ(copied.course.groupOn, alone.course.groupOn);
      EXPECT_EQ(copied.course.weapon, alone.course.weapon);
      EXPECT_EQ(copied.course.shown, alone.course.shown);
      EXPECT_EQ(copied.census.objects, alone.census.objects);
      EXPECT_EQ(copied.census.components, alone.census.components);
      EXPECT_EQ(copied.census.routines, alone.census.routines);
      EXPECT_EQ(copied.census.timedCalls, alone.census.timedCalls);
    }
  }
}

}  // namespace
}  // namespace tarq
