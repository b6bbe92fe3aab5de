#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/time.h"
#include "engine/scene/object_index.h"
#include "engine/scene/scene.h"
#include "support/animation_fixture.h"
#include "support/toolkit/moments_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/controller/controller.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/weapons/weapon.h"
#include "toolkit/weapons/weapon_pick_up.h"

namespace tarq {
namespace {

using Shown = std::map<std::string, int>;

Tarq_Controller& Controller() { return *MomentsTest::hero().GetComponent<Tarq_Controller>(); }

int CountOf(const Shown& shown, const std::string& name) { return shown.contains(name) ? shown.at(name) : 0; }

/// Each object below no pool, unless the pools keep it aside.
template <class Count>
void ForEachOutsideThePools(Count count) {
  for (const auto& [id, object] : engine::World::Service<engine::ObjectIndex>().objects()) {
    const SceneObject* root = object.get();
    while (root->parent()) root = root->parent().Get();
    if (!root->name().starts_with("Tarq*_Pool")) count(*object, *root);
  }
}

/// The hero of the moments with a skeleton, a sword that drops, and the copies of an element besides its own: a
/// spell that prepares for 1 s and cools down for 3 s (17), a spell that waits for Return (18), a toggle on T that
/// holds the hero still (21), a scroll ability with a lasting graphic that reloads (22), a shot from the weapon's
/// ammunition (20), and a staff that blocks, reloads and drops (5). Another element gives a spell (19).
class Swaps : public MomentsTest {
 public:
  void FurnishWithElements() {
    Furnish();
    for (const char* name : {"Halo", "Flare", "Smoke", "Ember"}) SceneObject::CreateTemplate(name);
    engine::ClipMaker("Swing", 2).Pitch("Head", 0, 40).Create();
    engine::ClipMaker("Cast", 0.8F).Pitch("Head", 0, 20).Create();
    Configure(Resources::Create<Tarq_GlobalElement>("Kit"), R"({
        "ElementAbilities": [{"name": "Zap", "abilityID": 17, "abilityRecast": 3, "startingPositionOffset": [0, 1, 0],
                              "prepareTime": 1, "usePreparingAesthetics": true, "preparingGraphic": "Halo",
                              "preparingAnimationRunnerClip": "Cast", "stopMovementOnPreparing": true,
                              "stopMovementOnPreparingDuration": 0, "useInitiatingAesthetics": true,
                              "initiatingGraphic": "Flare", "initiatingAestheticDuration": 0.5,
                              "initiatingAnimationRunnerClip": "Swing"},
                             {"name": "Hold", "abilityID": 18, "startingPositionOffset": [0, 1, 0],
                              "waitForKeyBeforeInitiating": true},
                             {"name": "Aura", "abilityID": 21, "key": "T", "abilityToggle": "OnOff",
                              "canCastWhenToggled": false, "travelType": "NoTravel", "duration": 0,
                              "startingPositionOffset": [0, 3, 0], "useInitiatingAesthetics": true,
                              "initiatingGraphic": "Flare", "initiatingAestheticDuration": 0,
                              "initiatingAnimationRunnerClip": "Swing", "stopMovementOnInitiate": true,
                              "stopMovementOnInitiateDuration": 0, "stopMovementOnInitiateFreezePosition": true},
                             {"name": "Flame", "abilityID": 22, "scrollAbility": true,
                              "startingPositionOffset": [0, 1, 0], "useScrollAbilityAesthetics": true,
                              "scrollAbilityGraphic": "Ember", "scrollAbilityAestheticDurationType": "Persistant",
                              "UseAmmo": true, "clipSize": 1, "ammoCount": 20, "reloadDuration": 1,
                              "useReloadAbilityAesthetics": true, "reloadAbilityAnimationRunnerClip": "Cast"},
                             {"name": "Blast", "abilityID": 20, "startingPositionOffset": [0, 1, 0], "UseAmmo": true,
                              "useEquippedWeaponAmmo": true}],
        "ElementWeapon": {"weaponName": "Staff", "weaponID": 5, "enableWeaponBlock": true, "UseWeaponAmmo": true,
                          "useWeaponReload": true, "weaponClipSize": 1, "weaponAmmoCount": 20,
                          "useReloadWeaponAesthetics": true, "reloadWeaponGraphic": "Smoke",
                          "reloadWeaponAestheticDuration": 1, "reloadWeaponAnimationRunnerClip": "Cast",
                          "enableWeaponDrop": true, "weaponDropAction": "DeleteWeapon", "useWeaponDropObject": true,
                          "weaponDropObject": "DroppedStaff", "weaponDropObjectDuration": 2}})");
    Configure(Resources::Create<Tarq_GlobalElement>("Extra"),
              R"({"ElementAbilities": [{"name": "Gust", "abilityID": 19, "startingPositionOffset": [0, 1, 0]}]})");
    Add<Tarq_WeaponPickUp>(SceneObject::CreateTemplate("DroppedSword"), R"({"weaponLinkID": 1})");
    Add<Tarq_WeaponPickUp>(SceneObject::CreateTemplate("DroppedStaff"), R"({"weaponLinkID": 5})");
    engine::MakeHumanoid(hero());
    heroEntity()->ReSetupEntity();
    Configure(*heroEntity()->FindAbility(2), R"({"usePreparingAesthetics": true,
        "preparingAnimationRunnerClip": "Cast"})");
    Configure(*heroEntity()->FindAbility(6), R"({"reloadAbilityAnimationRunnerClip": "Cast"})");
    Configure(*heroEntity()->FindWeapon(1), R"({"enableWeaponDrop": true, "useWeaponDropObject": true,
        "weaponDropObject": "DroppedSword", "weaponDropObjectDuration": 2})");
    Controller().allowWeaponDrop = true;
    Configure(Controller(), R"({"AIRules": [{"AIAbilityID": 17}, {"AIAbilityID": 22}, {"AIAbilityID": 1}],
        "randomizeAIRules": false, "minimumAICheckIntermission": 0.3, "maximumAICheckIntermission": 0.3})");
    Import("Kit", false);
    Settle();
  }

  static void Import(const char* element, bool equip) {
    Tarq_Utilities::RunOnHost(heroEntity()->AddGlobalElementAtRunTime(
        Resources::FindByName<Tarq_GlobalElement>(element), equip, false, GameType::Action));
  }

  /// A change to what the hero has, made in the middle of a moment.
  struct Change {
    const char* name;
    void (*make)();
  };

  static inline const Change kChanges[] = {
      {"nothing", [] {}},
      {"a weapon equipped", [] { heroEntity()->EquipWeapon(5, false); }},
      {"the weapon unequipped", [] { Tarq_Utilities::RunOnHost(heroEntity()->UnEquipCurrentEquippedWeapon(false)); }},
      {"the weapons deleted",
       [] {
         for (const int id : {1, 2, 5}) heroEntity()->DeleteWeapon(id);
       }},
      {"the weapon dropped", [] { Tarq_Utilities::RunOnHost(heroEntity()->DropCurrentWeapon(false)); }},
      {"a weapon picked up",
       [] {
         auto& pickUp = *Named("PickUp").GetComponent<Tarq_WeaponPickUp>();
         pickUp.triggerRequiredToPickUp = false;
         Named("PickUp").SetPosition(hero().position());
       }},
      {"an ability added", [] { Import("Extra", false); }},
      {"abilities deleted",
       [] {
         for (const int id : {2, 6, 17, 18, 20, 21, 4}) heroEntity()->DeleteAbility(id);
       }},
      {"abilities and weapons disabled",
       [] {
         for (const int id : {2, 6, 17, 18, 21}) heroEntity()->DisableAbility(id);
         heroEntity()->DisableWeapon(1);
       }},
      {"settings changed",
       [] {
         heroEntity()->SetAbilityKey(6, "H");
         heroEntity()->AdjustAbilityAmmo(6, 3);
         heroEntity()->SetWeaponAmmo(1, 5);
         heroEntity()->AdjustAbilityGlobalCooldown(0.5F);
       }},
      {"a scroll ability switched", [] { heroEntity()->EquipScrollAbilityByID(5); }},
      {"the current scroll ability swapped", [] { heroEntity()->SwapCurrentScrollAbility(5, false, 0); }},
      {"the current scroll ability disabled", [] { heroEntity()->DisableCurrentScrollAbility(false, 0); }},
      {"a weapon enabled to be equipped", [] { heroEntity()->EnableWeapon(5, true); }},
      {"an import that equips", [] { Import("Kit", true); }},
      {"the controller reloaded", [] { Controller().Reload(); }},
      {"the element's copies replaced", [] { Import("Kit", false); }},
      {"the copies replaced twice at once",
       [] {
         Import("Kit", false);
         Import("Kit", false);
       }},
      {"the controller reloaded as an ability is added",
       [] {
         Controller().Reload();
         Import("Extra", false);
       }},
      {"a weapon equipped as the copies are replaced",
       [] {
         heroEntity()->EquipWeapon(5, false);
         Import("Kit", false);
       }},
      {"a spell deleted and imported again",
       [] {
         heroEntity()->DeleteAbility(17);
         heroEntity()->DeleteAbility(22);
         Import("Kit", false);
       }},
  };

  /// Triggers the ability and lets `seconds` of its activation go by.
  static std::function<void(MomentsTest&)> CastAndWait(int ability, double seconds) {
    return [=](MomentsTest& t) {
      heroEntity()->TriggerAbility(ability);
      t.RunFor(seconds);
    };
  }

  /// The moments of a fight, and those of the element's copies.
  static std::vector<Moment> AllMoments() {
    std::vector<Moment> moments = Moments();
    // Rides are swept by hand, as a change frees both what carries and what is carried; computer control and the
    // idle stance come below, held for longer.
    std::erase_if(moments, [](const Moment& moment) {
      return std::set<std::string_view>{"carrying", "being carried", "under computer control",
                                        "going into the idle stance"}
          .contains(moment.name);
    });
    moments.push_back({"an element's spell preparing", [](MomentsTest&) { heroEntity()->TriggerAbility(17); }, 10});
    moments.push_back({"an element's spell cooling down", CastAndWait(17, 1.5)});
    moments.push_back({"an element's spell waiting for its key", CastAndWait(18, 0.5)});
    moments.push_back({"an element's scroll ability drawn", [](MomentsTest& t) {
                         heroEntity()->EquipScrollAbilityByID(22);
                         t.RunFor(1);
                       }});
    moments.push_back({"reloading an element's scroll ability", [](MomentsTest& t) {
                         heroEntity()->EquipScrollAbilityByID(22);
                         t.RunFor(1);
                         heroEntity()->TriggerAbility(22);
                         t.RunUntil([] { return heroEntity()->FindAbility(22)->IsReloading(); }, 1);
                       }});
    moments.push_back({"under computer control", [](MomentsTest& t) {
                         heroEntity()->ToggleAI(true);
                         t.RunFor(2);
                       }});
    moments.push_back({"in the idle stance", [](MomentsTest& t) {
                         Tarq_Utilities::RunOnHost(heroEntity()->ToggleIdleMode(true, false));
                         t.RunFor(1);
                       }});
    moments.push_back({"an element's toggle on", [](MomentsTest& t) {
                         t.Press(KeyCode::T);
                         t.RunFor(0.5);
                       }});
    moments.push_back({"reloading an element's weapon", [](MomentsTest& t) {
                         heroEntity()->EquipWeapon(5, true);
                         t.RunFor(1.5);
                         heroEntity()->TriggerAbility(20);
                         t.RunUntil([] { return heroEntity()->IsReloading(); }, 1);
                       }});
    moments.push_back({"blocking with an element's weapon", [](MomentsTest& t) {
                         heroEntity()->EquipWeapon(5, true);
                         t.RunFor(1.5);
                         heroEntity()->ActivateWeaponBlock(1.5F, 0);
                       }});
    return moments;
  }

  /// Whether what the moment brings about still holds once the change has settled, so that the end differs from that
  /// of the change made when idle: a weapon drawn, a scroll ability or a toggle on, a key awaited, the controller off,
  /// the fighter down. After a group's time the group sets the weapons up again, which draws one that was put away.
  static bool Lasting(const Moment& moment, const Change& change) {
    // A weapon toggle asked for while the weapon parries is dropped.
    static const std::set<std::string> lasting = {"switching weapons",
                                                  "parrying",
                                                  "stunned",
                                                  "fallen",
                                                  "an element's spell waiting for its key",
                                                  "an element's scroll ability drawn",
                                                  "reloading an element's scroll ability",
                                                  "an element's toggle on",
                                                  "under computer control",
                                                  "in the idle stance",
                                                  "reloading an element's weapon",
                                                  "blocking with an element's weapon"};
    const bool groupsSetUpAgain = moment.leeway == Leeway::GroupGraphic && change.name == kChanges[2].name;
    return lasting.contains(moment.name) || groupsSetUpAgain;
  }

  /// What the hero has and shows once the change has settled.
  struct Outcome {
    Course course;
    std::string clip;  // that its runner plays
    int activating = 0;
    bool blocking = false;
    bool reloading = false;
    Shown shownElsewhere;
    std::size_t routines = 0;
    std::size_t timedCalls = 0;
    engine::World::Census census{};  // once all is destroyed, of the objects that no pool keeps aside
  };

  Outcome RunThrough(const Moment& moment, const Change& change) {
    Restart();
    FurnishWithElements();
    moment.bring(*this);
    Step(moment.frames);
    const ObjectHandle pickUp(&Named("PickUp"));
    const AbilityList abilitiesBefore = heroEntity()->CurrentAbilities();
    const WeaponList weaponsBefore = heroEntity()->AllWeapons();
    change.make();
    Time::SetTimeScale(1);
    const float changedAt = Time::now();
    RunFor(4);
    if (moment.name == std::string_view("under computer control")) {
      EXPECT_GT(heroEntity()->timeOfLastAbilityActivation(), changedAt + 1) << "computer control casts no more";
    }

    const EntityPtr entity = heroEntity();
    Outcome outcome;
    outcome.course = CourseOfTheHero();
    if (const auto& playing = entity->animationRunner()->animationClip) outcome.clip = playing->name();
    outcome.activating = static_cast<int>(entity->activatingAbilities().size());
    outcome.blocking = entity->IsWeaponBlocking();
    outcome.reloading = entity->IsReloading();
    ForEachOutsideThePools([&](const SceneObject& object, const SceneObject& root) {
      if (&root != &hero() && object.activeInHierarchy()) ++outcome.shownElsewhere[object.name()];
    });
    outcome.routines = engine::World::TakeCensus().routines;
    outcome.timedCalls = engine::World::TakeCensus().timedCalls;

    ExpectWhatItHasWorks();
    for (const AbilityPtr& ability : abilitiesBefore) {
      if (std::ranges::find(entity->CurrentAbilities(), ability) != entity->CurrentAbilities().end()) continue;
      SCOPED_TRACE(ability->name + " was taken away");
      EXPECT_FALSE(ability->IsReloading());
      EXPECT_FALSE(ability->toggled);
      EXPECT_FALSE(entity->IsActivatingAbility(ability));
    }
    for (const WeaponPtr& weapon : weaponsBefore) {
      if (std::ranges::find(entity->AllWeapons(), weapon) != entity->AllWeapons().end()) continue;
      SCOPED_TRACE(weapon->weaponName + " was taken away");
      EXPECT_FALSE(weapon->IsWeaponBlocking());
      EXPECT_FALSE(weapon->IsReloading());
      EXPECT_FALSE(weapon->IsWeaponParrying());
    }
    ExpectItFights(hero(), nullptr, "the hero");

    hero().Destroy();
    Named("Target").Destroy();
    if (pickUp) pickUp->Destroy();
    RunFor(15);
    outcome.census = engine::World::TakeCensus();
    outcome.census.objects = 0;
    ForEachOutsideThePools([&](const SceneObject&, const SceneObject&) { ++outcome.census.objects; });
    // Warnings may come of the moment itself; an error is something that went wrong.
    for (const std::string& problem : TakeProblems()) EXPECT_FALSE(problem.starts_with("error")) << problem;
    return outcome;
  }

  /// What the hero still has can be triggered, cools down, reloads and blocks from its start.
  void ExpectWhatItHasWorks() {
    const EntityPtr entity = heroEntity();
    TakeInHand(entity);
    ExpectItsAbilitiesWork(entity);
    ExpectItsWeaponWorks(entity);
  }

  /// Takes the hero off computer control, switches it on if it is off, and lets go a spell that waits for its key.
  void TakeInHand(const EntityPtr& entity) {
    entity->ToggleAI(false);
    if (!hero().activeSelf()) {
      hero().SetActive(true);
      Settle();
    }
    if (!entity->activatingAbilities().empty()) {  // a spell that waits for its key
      Press(KeyCode::Return);
      RunFor(1);
    }
  }

  /// The toggle goes off, the element's spell cools down, the scroll abilities reload and the added spell fires, of
  /// those that the hero still has.
  void ExpectItsAbilitiesWork(const EntityPtr& entity) {
    if (const AbilityPtr aura = entity->FindAbility(21); aura && aura->toggled) {
      Press(KeyCode::T);
      RunFor(0.5);
      EXPECT_FALSE(aura->toggled) << "the toggle does not switch off";
    }
    if (const AbilityPtr zap = entity->FindAbility(17); zap && zap->abilityEnabled) {
      RunUntil([&] { return entity->GetAbilityRemainingCooldown(17, false) == 0; }, 3);  // from a cast of its own
      entity->TriggerAbility(17);
      RunFor(1.3);
      EXPECT_GT(entity->GetAbilityRemainingCooldown(17, false), 1) << "the element's spell does not cool down";
      RunFor(3.5);
      EXPECT_EQ(entity->GetAbilityRemainingCooldown(17, false), 0) << "the element's spell stays cooling down";
    }
    for (const int id : {22, 6}) {
      const AbilityPtr shot = entity->FindAbility(id);
      if (!shot || !shot->abilityEnabled) continue;
      SCOPED_TRACE(shot->name);
      entity->EquipScrollAbilityByID(id);
      RunFor(1);
      entity->TriggerAbility(id);
      EXPECT_TRUE(RunUntil([&] { return shot->IsReloading(); }, 2)) << "it does not reload";
      RunFor(1.5);
      EXPECT_FALSE(shot->IsReloading()) << "its reload does not end";
      EXPECT_EQ(shot->currentAmmoClipCount, 1) << "its reload does not fill the clip";
    }
    if (const AbilityPtr gust = entity->FindAbility(19); gust && gust->abilityEnabled) {
      const float before = entity->timeOfLastAbilityActivation();
      entity->TriggerAbility(19);
      Step(3);
      EXPECT_GT(entity->timeOfLastAbilityActivation(), before) << "the added spell does not fire";
      RunFor(1);
    }
  }

  /// The weapon drawn, if the hero still has it enabled, reloads if it is the staff, and blocks if it can.
  void ExpectItsWeaponWorks(const EntityPtr& entity) {
    const WeaponPtr weapon = entity->currentEquippedWeapon();
    if (!weapon || !weapon->weaponEnabled ||
        std::ranges::find(entity->AllWeapons(), weapon) == entity->AllWeapons().end()) {
      return;
    }
    if (weapon->weaponID == 5 && entity->FindAbility(20)) {
      entity->TriggerAbility(20);
      EXPECT_TRUE(RunUntil([&] { return weapon->IsReloading(); }, 1)) << "the staff does not reload";
      RunFor(1.5);
      EXPECT_FALSE(weapon->IsReloading()) << "the staff's reload does not end";
    }
    if (weapon->enableWeaponBlock) {
      entity->ActivateWeaponBlock(0.5F, 0);
      Step(3);
      EXPECT_TRUE(entity->IsWeaponBlocking()) << weapon->weaponName << " does not block";
      RunFor(1);
      EXPECT_FALSE(entity->IsWeaponBlocking()) << weapon->weaponName << " blocks on";
    }
  }
};

TEST_F(Swaps, WhatIsTakenAwayAtAnyMomentLeavesNothingBehindAndWhatIsPutInPlaceWorks) {
  std::map<std::string, Outcome> idle;
  for (const Moment& moment : AllMoments()) {
    std::map<std::string, Outcome> outcomes;
    for (const Change& change : kChanges) {
      SCOPED_TRACE(fmt::format("{} when {}", change.name, moment.name));
      outcomes[change.name] = RunThrough(moment, change);
    }
    if (idle.empty()) idle = outcomes;
    const Outcome& unchanged = outcomes.at("nothing");
    for (const Change& change : kChanges) {
      SCOPED_TRACE(fmt::format("{} when {}", change.name, moment.name));
      const Outcome& outcome = outcomes.at(change.name);
      const Outcome& atIdle = idle.at(change.name);
      // Once the moment is over, the hero ends as the change alone leaves it.
      if (!Lasting(moment, change)) {
        EXPECT_EQ(outcome.course.weapon, atIdle.course.weapon);
        EXPECT_EQ(outcome.course.shown, atIdle.course.shown);
        EXPECT_EQ(outcome.clip, atIdle.clip);
        EXPECT_EQ(outcome.activating, atIdle.activating);
        EXPECT_EQ(outcome.blocking, atIdle.blocking);
        EXPECT_EQ(outcome.reloading, atIdle.reloading);
        EXPECT_EQ(outcome.shownElsewhere, atIdle.shownElsewhere);
        EXPECT_EQ(outcome.routines, atIdle.routines);
        EXPECT_EQ(outcome.timedCalls, atIdle.timedCalls);
      }
      // Whatever the moment, what shows or plays is what the moment or the change alone leaves. Which weapon is
      // drawn in the end is held above; a fighter under computer control casts when it sees fit.
      if (outcome.clip != unchanged.clip && moment.name != std::string_view("under computer control")) {
        EXPECT_EQ(outcome.clip, atIdle.clip);
      }
      const auto expectNoMore = [&](const Shown& shown, const Shown& alone, const Shown& changed, const char* where) {
        for (const auto& [name, count] : shown) {
          if (name == "SwordModel") continue;
          EXPECT_LE(count, std::max(CountOf(alone, name), CountOf(changed, name))) << name << " shows " << where;
        }
      };
      expectNoMore(outcome.course.shown, unchanged.course.shown, atIdle.course.shown, "on the hero");
      expectNoMore(outcome.shownElsewhere, unchanged.shownElsewhere, atIdle.shownElsewhere, "elsewhere");
      // Once all is destroyed, nothing is left but what the pools keep aside.
      const engine::World::Census& before = idle.at("nothing").census;
      EXPECT_EQ(outcome.census.objects, before.objects);
      EXPECT_EQ(outcome.census.routines, before.routines);
      EXPECT_EQ(outcome.census.timedCalls, before.timedCalls);
    }
  }
}

}  // namespace
}  // namespace tarq
