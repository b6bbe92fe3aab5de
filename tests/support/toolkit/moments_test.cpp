/*
 * Furnishes a scene with a hero, a target and a weapon to pick up, and brings the hero into one
 * named situation at a time, so that a test can interrupt it there. Furnish builds the scene by
 * calls, while FurnishedObjects writes a similar one as text for LoadFurnished. Moments joins two
 * lists of situations, whose functions rely on the ids and names in HeroSettings. Afterwards
 * CourseOfTheHero records the hero's condition for comparison, and ExpectItFights checks that a
 * fighter can still move and hit.
 */
#include "support/toolkit/moments_test.h"

#include <fmt/core.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "support/animation_fixture.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"
#include "toolkit/weapons/weapon_pick_up.h"

namespace tarq {

// Counts the active descendants by name, leaving out the object itself. Two active children called
// "Ring", even under different parents, give {"Ring", 2}.
std::map<std::string, int> ShownUnder(const SceneObject& object) {
  std::map<std::string, int> shown;
  const std::function<void(const SceneObject&)> visit = [&](const SceneObject& parent) {
    for (const SceneObject* child : parent.children()) {
      // An inactive child hides all that is below it, so its whole branch is passed over.
      if (!child->activeInHierarchy()) continue;
      ++shown[child->name()];
      visit(*child);
    }
  };
  visit(object);
  return shown;
}

namespace {

/// The hero's controller, with `moreAbilities` after its own.
std::string HeroSettings(std::string_view moreAbilities) {
  // `moreAbilities` is pasted straight after the last ability, so text that is not empty must
  // start with a comma. The moments below trigger abilities by these ids and groups by these
  // names, and they count on the delays here to last long enough to be interrupted; change both
  // together.
  return R"({
      "enableWeaponBlock": true, "enableWeaponParry": true,
      "Abilities": [{"name": "Bolt", "abilityID": 1, "startingPositionOffset": [0, 1, 0], "travelSpeed": 6,
                     "effects": [{"effectName": "AdjustHealth", "potency": -20}]},
                    {"name": "Spell", "abilityID": 2, "prepareTime": 1, "abilityRecast": 2,
                     "startingPositionOffset": [0, 1, 0],
                     "manaCost": 50, "usePreparingAesthetics": true, "preparingGraphic": "Aura",
                     "preparingAnimationRunnerClip": "Cast", "preparingAnimatorParameter": "Casting",
                     "preparingAnimatorParameterType": "Bool", "preparingAnimatorOnValue": "true",
                     "preparingAnimatorOffValue": "false", "stopMovementOnPreparing": true,
                     "stopMovementOnPreparingDuration": 0},
                    {"name": "Slash", "abilityID": 3, "abilityType": "Melee", "travelType": "NoTravel",
                     "startingPositionOffset": [0, 1, 0], "startingPositionForwardOffset": 1.5, "duration": 0.3,
                     "delayBetweenInitiatingAndProjectile": 1, "manaCost": 30, "abilityRecast": 3,
                     "useInitiatingAesthetics": true,
                     "initiatingGraphic": "Flare", "initiatingAnimationRunnerClip": "Cast",
                     "stopMovementOnInitiate": true, "stopMovementOnInitiateDuration": 1.2},
                    {"name": "Swing", "abilityID": 7, "startingPositionOffset": [0, 1, 0], "travelSpeed": 6,
                     "useInitiatingAesthetics": true, "initiatingGraphic": "Sparks",
                     "initiatingAestheticDuration": 1.5, "delayBetweenInitiatingAndProjectile": 0.5,
                     "enableHitStopOnImpact": true, "hitStopOnImpactDuration": 0.5,
                     "modifyGameSpeedOnImpact": true, "modifyGameSpeedOnImpactSpeedFactor": 0.2,
                     "modifyGameSpeedOnImpactDuration": 1,
                     "effects": [{"effectName": "AdjustHealth", "potency": -5}]},
                    {"name": "Shot", "abilityID": 6, "scrollAbility": true, "startingPositionOffset": [0, 1, 0],
                     "UseAmmo": true, "clipSize": 1, "ammoCount": 5, "reloadDuration": 1,
                     "useReloadAbilityAesthetics": true, "reloadAbilityGraphic": "Glint"},
                    {"name": "Lunge", "abilityID": 9, "useInitiatingAesthetics": true, "initiatingGraphic": "Glint",
                     "initiatingAestheticDuration": 1, "moveSelfWhenInitiating": true,
                     "moveSelfInitiatingForwardOffset": 2, "moveSelfInitiatingDuration": 1,
                     "defyGravityInitiating": true, "defyGravityInitiatingDuration": 1.5,
                     "startingPositionOffset": [0, 1, 0]},
                    {"name": "Haul", "abilityID": 8, "includeSurroundingObject": true, "surroundingObjectTags": true,
                     "surroundingObjectTagAffectTag": ["Cargo"], "objectToProjectileDuration": 0.2,
                     "travelSpeed": 2, "duration": 3, "startingPositionOffset": [0, 1, 0]},
                    {"name": "A", "abilityID": 4, "scrollAbility": true},
                    {"name": "B", "abilityID": 5, "scrollAbility": true})" +
         std::string(moreAbilities) + R"(],
      "AbilityGroups": [{"groupID": 2, "groupName": "Spare", "abilityGroupEnableDuration": 2,
                         "useAbilityGroupEnableAesthetics": true, "abilityGroupEnableGraphic": "Ring"},
                        {"groupID": 3, "groupName": "Late", "abilityGroupEnableDelay": 1,
                         "abilityGroupEnableDuration": 1,
                         "useAbilityGroupEnableAesthetics": true, "abilityGroupEnableGraphic": "Ring"}],
      "Weapons": [{"weaponName": "Sword", "weaponID": 1, "enableWeaponBlock": true, "enableWeaponParry": true,
                   "weaponGraphics": [{"weaponObjMainGraphic": "SwordModel", "weaponEnabledPositionOnObject": "Hero"}]},
                  {"weaponName": "Spare", "weaponID": 2}]})";
}

constexpr const char* kHeroState = R"({"fullHealthOnEnable": true, "healthTarq": 100, "maxHealth": 100})";
// The setting fullHealthOnEnable is not given here; FurnishedObjects puts it in front as false.
// The tag is the one that the computer-controlled hero looks for.
constexpr const char* kTargetState = R"({"healthTarq": 1000, "TarqTag": ["Quarry"]})";
// The link is to weapon 2 in HeroSettings, the "Spare" that the hero does not get from its sword
// entry.
constexpr const char* kPickUp = R"({"weaponLinkID": 2, "usePickUpGraphic": true, "pickUpGraphic": "SwordModel"})";

// Makes a template for each graphic that the settings in this file name, and the clip "Cast" that
// Spell and Slash play. It must run before a scene with those settings is put together. A graphic
// newly named in the settings needs its name in this list too.
void CreateAssets() {
  // Assets stay loaded across scenes, so a scene furnished again finds them there.
  for (const char* name : {"SwordModel", "Ring", "Sparks", "Glint", "Marker", "Aura", "Flare"}) {
    if (!Scene::Find(name, engine::Among::AllLoaded)) SceneObject::CreateTemplate(name);
  }
  engine::ClipMaker("Cast", 2).Pitch("Head", 0, 40).Create();
}

}  // namespace

void MomentsTest::Furnish(Furnishing furnishing) {
  AddGround();
  CreateAssets();
  // The bar comes before the fighters because the settings of a fighting target refer to it by
  // name.
  Add<Slider>(SceneObject::Create("TargetBar"));
  AddFighter("Hero", {}, HeroSettings(furnishing.moreAbilities), kHeroState);
  hero_ = &Named("Hero");
  // What earlier moments brought in belonged to the scene before this one.
  broughtIn_.clear();
  if (furnishing.animated) {
    engine::ClipMaker("Stand", 1).Loop().Create();
    engine::MakeHumanoid(hero(), engine::MakeStateMachine(R"({
        "parameters": [{"name": "Casting", "kind": "Bool"}, {"name": "Hurt"}],
        "states": [{"name": "Stand", "clip": "Stand"}]})"));
    // The hero was set up as a fighter before it had an animator, so its entity is set up again
    // now that there is one.
    heroEntity()->ReSetupEntity();
  }
  if (furnishing.underARig) hero().SetParent(CreateAt("Rig", {}));
  if (furnishing.targetFights) {
    // The marker is configured just for a target that fights; the plain target below leaves the
    // hero without a selection indicator.
    Configure(*hero().GetComponent<Tarq_Controller>(), R"({"selectedTargetIndicator": "Marker"})");
    // Turned to face the hero, with a bolt of its own.
    AddFighter("Target", {0, 0, 5}, R"({"Abilities": [{"name": "Bolt", "abilityID": 1, "travelSpeed": 6,
        "startingPositionOffset": [0, 1, 0], "effects": [{"effectName": "AdjustHealth", "potency": -20}]}]})",
               R"({"healthTarq": 1000, "maxHealth": 1000, "TarqTag": ["Quarry"], "fullHealthOnEnable": false,
                   "HealthGUIList": [{"healthSlider": "TargetBar", "onlyShowSliderWhenSelected": true}]})");
    Named("Target").SetRotation(Quaternion::FromEuler(0, 180, 0));
  } else {
    AddTarget("Target", {0, 0, 5}, kTargetState);
  }
  Add<Tarq_WeaponPickUp>(CreateAt("PickUp", {-8, 0, -8}), kPickUp);
  Settle();
}

std::string MomentsTest::FurnishedObjects() {
  CreateAssets();
  // A component as a scene file gives it: its type, then `first`, then the settings of `json`.
  const auto component = [](const char* type, std::string_view json, std::string_view first = "") {
    // Cutting the opening brace off `json` lets its settings follow on from the type in a single
    // object: kPickUp becomes {"type": "Tarq_WeaponPickUp", "weaponLinkID": 2, and so on. So
    // `json` must start with its brace and hold at least one setting, and `first` must end with a
    // comma.
    return fmt::format(R"({{"type": "{}", {}{})", type, first, json.substr(1));
  };
  constexpr const char* kFigure = R"({"type": "CapsuleCollider", "radius": 0.5, "height": 2, "offset": [0, 1, 0]})";
  // Doubled braces come out as single ones, and the empty pairs take the arguments in order: three
  // components for the hero, two for the target, one for the pick-up. The ground is 1 thick and
  // centred at -0.5, so its top is at height 0, where the figures stand.
  return fmt::format(
      R"([{{"name": "Ground", "position": [0, -0.5, 0], "components": [{{"type": "BoxCollider", "size": [200, 1, 200]}}]}},
          {{"name": "Hero", "components": [{}, {}, {}]}},
          {{"name": "Target", "position": [0, 0, 5], "components": [{}, {}]}},
          {{"name": "PickUp", "position": [-8, 0, -8], "components": [{}]}}])",
      kFigure, component("Tarq_Controller", HeroSettings(""), R"("allowAbilitiesToRandomlySwapPositions": false, )"),
      component("Tarq_StateManager", kHeroState), kFigure,
      component("Tarq_StateManager", kTargetState, R"("fullHealthOnEnable": false, )"),
      component("Tarq_WeaponPickUp", kPickUp));
}

void MomentsTest::LoadFurnished() {
  LoadObjects(FurnishedObjects());
  Settle();
  TakeUpTheLoaded();
}

// Points the fixture at the hero of the scene that is loaded now. Call it after a load that
// replaces the hero, since hero_ would otherwise still refer to the earlier one.
void MomentsTest::TakeUpTheLoaded() {
  hero_ = &Named("Hero");
  broughtIn_.clear();
}

SceneObject& MomentsTest::target() {
  const ObjectHandle target = Scene::Find("Target");
  // An object that is being hauled has this suffix on its name, so the exact name finds nothing
  // until it is set down.
  return target ? *target : Named("Target*_TarqSurroundingObject");
}

void MomentsTest::Befall(const char* name, float potency, const char* property, const char* altProperty,
                         const char* json) {
  const EffectPtr effect = MakeEffect(name, potency, json);
  // Both properties are set after `json` has been read, so they win over the same settings there.
  effect->miscellaneousProperty = property;
  effect->miscellaneousAltProperty = altProperty;
  Hit(heroEntity(), {effect}, EntityOf("Target"));
}

namespace {

/// A moment brought about by a lasting effect on the hero.
std::function<void(MomentsTest&)> Befalls(const char* name, float potency, const char* property,
                                          const char* altProperty) {
  // The closure copies the pointers, not the text, so the strings must outlive it, as literals do.
  return [=](MomentsTest&) { MomentsTest::Befall(name, potency, property, altProperty); };
}
}  // namespace

// Puts a second fighter one unit behind the hero and has it haul the hero away for `seconds`. Its
// ability repeats the hero's own Haul apart from the duration, and keeps the id 8 that Haul
// triggers.
void MomentsTest::CarryOffTheHero(MomentsTest& t, float seconds) {
  Tarq_Controller& carrier = AddFighter("Carrier", {0, 0, -1},
                                        fmt::format(R"({{"Abilities": [{{"name": "Haul",
      "abilityID": 8, "includeSurroundingObject": true, "surroundingObjectTags": true,
      "surroundingObjectTagAffectTag": ["Cargo"], "objectToProjectileDuration": 0.2, "travelSpeed": 2,
      "duration": {}, "startingPositionOffset": [0, 1, 0]}}]}})",
                                                    seconds));
  // Noted so that ExpectItFights can clear the carrier out of the line of fire later.
  broughtIn_.emplace_back(&carrier.object());
  // The carrier gets time to set itself up before it is told to use its ability.
  t.Settle();
  Haul(carrier, hero(), t);
}

void MomentsTest::Haul(Tarq_Controller& carrier, SceneObject& cargo, MomentsTest& t) {
  // Ability 8 takes up surrounding objects with the tag "Cargo", so the tag has to be there before
  // the trigger. The new name is the sign that the cargo has been taken up.
  Tarq_Utilities::GetStaticTarqEntity(cargo)->AddTarqTag("Cargo");
  carrier.meEntity->TriggerAbility(8);
  t.RunUntil([&cargo] { return cargo.name().ends_with("_TarqSurroundingObject"); }, 2);
}

namespace {

std::function<void(MomentsTest&)> OnTheHero(std::function<void(Tarq_IEntity&)> call) {
  // The hero is looked up when the moment is brought about, not when the list is made, so a list
  // can be made before there is a scene and used again in another.
  return [call = std::move(call)](MomentsTest&) { call(*MomentsTest::heroEntity()); };
}

}  // namespace

std::vector<MomentsTest::Moment> MomentsTest::Moments() {
  std::vector<Moment> moments = Doings();
  std::ranges::move(Befallings(), std::back_inserter(moments));
  return moments;
}

// The ids choose abilities by their slow phase: Spell (2) prepares for 1 s, while Slash (3) and
// Swing (7) wait 1 s and 0.5 s between initiating and the projectile. With shorter times the phase
// could be over before a test acts in it.
std::vector<MomentsTest::Moment> MomentsTest::Doings() {
  return {
      {"idle", [](MomentsTest&) {}, 0},
      {"moving", OnTheHero([](Tarq_IEntity& hero) {
         Tarq_Utilities::RunOnHost(hero.MoveSelfByOffset({3, 0, 0}, 0, 0, 1, 0, false));
       })},
      {"preparing", OnTheHero([](Tarq_IEntity& hero) { hero.TriggerAbility(2); }), 10},
      {"initiating", OnTheHero([](Tarq_IEntity& hero) { hero.TriggerAbility(3); }), 10},
      {"winding up", OnTheHero([](Tarq_IEntity& hero) { hero.TriggerAbility(7); }), 10},
      {"firing",
       [](MomentsTest& t) {
         heroEntity()->TriggerAbility(1);
         // Waiting for the projectile to appear makes the moment begin with the bolt in the air,
         // not with the trigger.
         t.RunUntil([] { return static_cast<bool>(Scene::Find("Tarq*_Bolt")); }, 2);
       }},
      {"lunging", OnTheHero([](Tarq_IEntity& hero) { hero.TriggerAbility(9); }), 10},
      {"reloading",
       [](MomentsTest& t) {
         // Shot has a clip of 1, so a single use empties it and brings on the reload.
         heroEntity()->TriggerAbility(6);
         t.RunUntil([] { return heroEntity()->FindAbility(6)->IsReloading(); }, 2);
       }},
      {"blocking", OnTheHero([](Tarq_IEntity& hero) { hero.ActivateWeaponBlock(1.5F, 0); })},
      // Its window opens 0.2 s after the press.
      {"parrying", OnTheHero([](Tarq_IEntity& hero) { hero.ActivateWeaponParry(); }), 15},
      {"switching weapons", OnTheHero([](Tarq_IEntity& hero) { hero.EquipWeapon(2, false); }), 3},
      {"switching scroll abilities", OnTheHero([](Tarq_IEntity& hero) { hero.EquipNextScrollAbility(true); }), 3},
      {"going into the idle stance",
       OnTheHero([](Tarq_IEntity& hero) { Tarq_Utilities::RunOnHost(hero.ToggleIdleMode(true, false)); }), 3},
      {"a group on for a time", OnTheHero([](Tarq_IEntity& hero) { hero.ToggleAbilityGroup("Spare", true); }), 10,
       Leeway::GroupGraphic},
      {"a group waiting out its delay", OnTheHero([](Tarq_IEntity& hero) { hero.ToggleAbilityGroup("Late", true); }),
       10, Leeway::GroupGraphic},
  };
}

// The effects here are dealt with "Target" as their source, so the scene must have an object of
// that name.
std::vector<MomentsTest::Moment> MomentsTest::Befallings() {
  return {
      {"stunned", Befalls("ToggleComponent", 0, "Tarq_Controller", "false"), 5, Leeway::Switches},
      {"hovering", Befalls("ToggleHover", 0.1F, "true", "")},
      {"gravity off",
       OnTheHero([](Tarq_IEntity& hero) { Tarq_Utilities::RunOnHost(hero.DefyOriginatorGravity(1.5F, 0, true)); })},
      {"slowed", Befalls("BulletTime", 0.2F, "9", "0")},
      {"shaking", Befalls("ShakeObject", 0.1F, "0.001", "0"), 5, Leeway::Chance},
      {"marked",
       [](MomentsTest&) {
         // Costs a single point of health, so what matters is the graphic, which follows the hero
         // for 1.5 s.
         Hit(heroEntity(),
             {MakeEffect("AdjustHealth", -1,
                         R"({"effectGraphic": "Sparks", "effectGraphicDuration": 1.5, "effectFollowTarget": true})")},
             EntityOf("Target"));
       }},
      {"falling",
       [](MomentsTest&) {
         hero().SetPosition({0, 4, 0});
       }},
      {"fallen", [](MomentsTest&) { hero().GetComponent<Tarq_StateManager>()->AdjustHealth(-1000); }, 10},
      {"in a hit stop", OnTheHero([](Tarq_IEntity& hero) { hero.HitStopMovement(); }), 2},
      {"paused",
       [](MomentsTest& t) {
         heroEntity()->TriggerAbility(1);
         // A few frames let the shot get under way, so that time stops in the middle of it. The
         // time scale is still 0 when this returns.
         t.Step(3);
         Time::SetTimeScale(0);
       }},
      {"carrying",
       [](MomentsTest& t) {
         // The crate stands one unit ahead of the hero, who takes it up with the Haul ability of
         // its own.
         SceneObject& cargo = AddTarget("Crate", {0, 0, 1}).object();
         broughtIn_.emplace_back(&cargo);
         Haul(*hero().GetComponent<Tarq_Controller>(), cargo, t);
       }},
      {"being carried", [](MomentsTest& t) { CarryOffTheHero(t, 3); }},
      {"under computer control",
       [](MomentsTest&) {
         auto& controller = *hero().GetComponent<Tarq_Controller>();
         // Equal limits make the checks come at a fixed pace of 0.5 s instead of a random one. The
         // target stands 5 away with the tag "Quarry", inside the range of 8, so the rule for Bolt
         // can apply.
         Configure(controller, R"({"minimumAICheckIntermission": 0.5, "maximumAICheckIntermission": 0.5,
           "AIRules": [{"AIAbilityID": 1, "AIRangeMax": 8, "AITags": ["Quarry"]}]})");
         // The rules are in place before control is handed over.
         controller.ToggleAI(true);
       },
       30, Leeway::Settings},
  };
}

// Takes a snapshot that can be held against that of another run. Weapon 0 means that none is
// equipped, as the hero's weapons have the ids 1 and 2. The group "Spare" must exist, since it is
// read without a check.
Course MomentsTest::CourseOfTheHero() {
  const EntityPtr entity = heroEntity();
  return {hero().position(),
          entity->healthValue(),
          hero().activeInHierarchy(),
          entity->FindAbilityGroup("Spare")->groupEnabled,
          entity->currentEquippedWeapon() ? entity->currentEquippedWeapon()->weaponID : 0,
          ShownUnder(hero())};
}

// Checks that a fighter still works after an interruption, first by moving it and then by having
// it shoot the target. It needs an ability called "Bolt", and a target ahead of the origin along
// +z.
void MomentsTest::ExpectItFights(SceneObject& fighter, SceneObject* other, const char* who) {
  SCOPED_TRACE(who);
  // Out of the line of fire, which runs from the origin along +z. A null `other` means that there
  // is no one to move.
  if (other) other->SetPosition({10, 0, -10});
  // Cargo left in the way would take the bolt.
  for (const ObjectHandle& object : broughtIn_) {
    // What was brought in may be gone by now, and the fighter may itself be among it, as the
    // carrier is.
    if (object && object != ObjectHandle(&fighter)) object->SetPosition({-10, 0, 10});
  }
  // The moment may have left it switched off, and it has to be active before the frames that let
  // it settle.
  fighter.SetActive(true);
  Settle();
  fighter.SetPosition({});
  fighter.SetRotation({});
  const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(ObjectHandle(&fighter));
  Tarq_Utilities::RunOnHost(entity->MoveSelfByOffset({2, 0, 0}, 0, 0, 0.3F, 0, false));
  RunFor(0.6);
  // The move covers 2 units in 0.3 s and is given twice that time; passing 1 is enough to show
  // that it took effect.
  EXPECT_GT(fighter.position().x, 1) << "it no longer moves";
  // Back to the origin, because from x = 2 a bolt flying straight ahead would pass the target by.
  fighter.SetPosition({});
  // Read right before the shot, so that damage from the moment itself does not count as a hit.
  const float before = HealthOf("Target");
  entity->TriggerAbility("Bolt");
  // At a speed of 6 the bolt covers the 5 units to the target in under a second, so 3 s leave
  // ample room.
  RunFor(3);
  EXPECT_LT(HealthOf("Target"), before) << "its bolt no longer lands";
}

void MomentsTest::ExpectSameCensus(const Census& seen, const Census& expected) {
  // Compared one by one, and without stopping at the first difference, so that a failure tells
  // which kinds were left over or lost.
  EXPECT_EQ(seen.objects, expected.objects);
  EXPECT_EQ(seen.components, expected.components);
  EXPECT_EQ(seen.routines, expected.routines);
  EXPECT_EQ(seen.timedCalls, expected.timedCalls);
}

}  // namespace tarq
