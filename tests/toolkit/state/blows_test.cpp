#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "support/animation_fixture.h"
#include "support/toolkit/moments_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/disable_movement_components.h"
#include "toolkit/effects/effect.h"
#include "toolkit/effects/freeze_position.h"
#include "toolkit/effects/hover.h"
#include "toolkit/movement/movement_controller.h"
#include "toolkit/state/ability_hit.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

using Census = engine::World::Census;
using namespace std::string_view_literals;

/// A blow landing on the hero at every moment of a fight: what it cuts short ends cleanly, what it leaves goes on, and
/// once its effects are over the hero is in full control again.
class Blows : public MomentsTest {
 public:
  static constexpr int kParryDelayInFrames = 15;

  /// The hero, which goes by another name while it is carried.
  static SceneObject& me() { return *me_; }
  static EntityPtr myEntity() { return Tarq_Utilities::GetStaticTarqEntity(me_); }

  /// A foe 2 m off the hero's side, with a strike that reaches it, a bolt, a strike that freezes both for a moment and
  /// a shot that carries off what bears the tag "Rider"; the hero bears it, and walks under a camera, and flinches.
  void FurnishFoe() {
    AddFighter("Foe", {1.5F, 0, 1.5F}, R"({"Abilities": [
        {"name": "Strike", "abilityID": 1, "abilityType": "Melee", "travelType": "NoTravel",
         "startingPositionOffset": [0, 1, 0], "startingPositionForwardOffset": 1.4, "duration": 0.3,
         "activateAnimationFromHit": true,
         "effects": [{"effectName": "AdjustHealth", "potency": -20, "allowDuplicateEffectActivation": true}]},
        {"name": "Bolt", "abilityID": 2, "startingPositionOffset": [0, 1, 0], "travelSpeed": 20,
         "effects": [{"effectName": "AdjustHealth", "potency": -20, "allowDuplicateEffectActivation": true}]},
        {"name": "Stop", "abilityID": 3, "abilityType": "Melee", "travelType": "NoTravel",
         "startingPositionOffset": [0, 1, 0], "startingPositionForwardOffset": 1.4, "duration": 0.3,
         "enableHitStopOnImpact": true, "hitStopOnImpactDuration": 0.3, "hitStopOnImpactEntityHitDelay": 0,
         "activateAnimationFromHit": true,
         "effects": [{"effectName": "AdjustHealth", "potency": -20, "allowDuplicateEffectActivation": true}]},
        {"name": "Ride", "abilityID": 4, "startingPositionOffset": [0, 1, 0], "travelSpeed": 3, "duration": 1,
         "includeSurroundingObject": true, "surroundingObjectTags": true, "surroundingObjectTagAffectTag": ["Rider"],
         "objectToProjectileDuration": 0.2, "effects": []}]})",
               R"({"healthTarq": 1000, "maxHealth": 1000})");
    engine::MakeHumanoid(Named("Foe"));
    EntityOf("Foe")->ReSetupEntity();
    engine::ClipMaker("Flinch", 1).Hold("Spine", 30).Create();
    Configure(*hero().GetComponent<Tarq_StateManager>(), R"({"TarqTag": ["Rider"],
        "HitAnimations": [{"hitAnimationRunnerClips": ["Flinch"], "hitAnimationAnimatorParameter": "Hurt",
                           "hitAnimationAnimatorOnValue": "1", "hitAnimationAnimatorOffValue": "0",
                           "hitAnimationAnimatorDuration": 0.5}]})");
    SceneObject& view = CreateAt("View", {0, 3, -6});
    view.SetTag("MainCamera");
    view.AddComponent<Camera>();
    Add<engine::CharacterController>(hero(), R"({"radius": 0.4, "height": 1.8})");
    Add<Tarq_MovementController>(hero(), R"({"walkInIdleOnly": false})");
    heroEntity()->ReSetupEntity();
    me_ = ObjectHandle(&hero());
    Settle();
  }

  struct Blow {
    const char* name;
    void (*land)(SceneObject& victim);
    float damage = 0;  // to a fighter that neither blocks nor parries
    bool melee = false;
    void (*meet)(SceneObject& victim) = nullptr;  // what the hero does a moment before it lands
    // It switches the controller off for a while, and each time the controller is switched on it draws the first
    // weapon.
    bool drawsFirstWeapon = false;
    bool interrupts = false;  // cuts short an activation under way
    bool kills = false;
  };

  static void FoeStrikes(SceneObject& victim, int abilityID) {
    SceneObject& foe = Named("Foe");
    foe.LookAt(victim.position());
    EntityOf("Foe")->ForceAbilityActivation(abilityID);
  }
  static AbilityHit FromTheFoe(SceneObject& victim, AbilityType type, EffectList effects) {
    AbilityHit hit;
    hit.ability = MakeAbility("Blow", 9);
    hit.ability->abilityType = hit.abilityType = type;
    hit.ability->effects = effects;
    hit.abilityName = hit.ability->name;
    hit.effects = std::move(effects);
    hit.originator = EntityOf("Foe");
    hit.objectHit = ObjectHandle(&victim);
    return hit;
  }
  static EffectPtr Damage(std::string_view json) { return MakeEffect("AdjustHealth", -20, json); }
  static EntityPtr Of(SceneObject& victim) { return Tarq_Utilities::GetStaticTarqEntity(ObjectHandle(&victim)); }

  /// The controller switched off for 1.5 s.
  static void Stun(SceneObject& victim) {
    const EffectPtr stun =
        MakeEffect("ToggleComponent", 0, R"({"effectID": 8, "effectDuration": 1.5, "hitStopsMovement": false})");
    stun->miscellaneousProperty = "Tarq_Controller";
    stun->miscellaneousAltProperty = "false";
    Hit(Of(victim), {stun}, EntityOf("Foe"));
  }

  /// A melee blow that pushes the victim back and lifts it.
  static void KnockBack(SceneObject& victim) {
    AbilityHit hit = FromTheFoe(victim, AbilityType::Melee, {Damage("{}")});
    hit.activateAnimationFromHit = true;
    hit.pushAmount = 3;
    hit.liftAmount = 1;
    Of(victim)->AddEffectsToEntity(std::move(hit));
  }

  /// A shot's pull towards the foe.
  static void Pull(SceneObject& victim) {
    const EffectPtr pull = MakeEffect("Pull", 4);
    pull->miscellaneousProperty = "0.3";
    pull->miscellaneousAltProperty = "0";
    Of(victim)->AddEffectsToEntity(FromTheFoe(victim, AbilityType::Projectile, {pull}));
  }

  /// A shot's hit that cuts short what the victim casts.
  static void InterruptingHit(SceneObject& victim) {
    AbilityHit hit = FromTheFoe(victim, AbilityType::Projectile,
                                {Damage(R"({"hitInterruptsCasting": true, "hitStopsMovement": false})")});
    hit.activateAnimationFromHit = true;
    Of(victim)->AddEffectsToEntity(std::move(hit));
  }

  /// A shot's hit that takes all the victim's health.
  static void KillingBlow(SceneObject& victim) {
    Of(victim)->AddEffectsToEntity(FromTheFoe(victim, AbilityType::Projectile, {MakeEffect("AdjustHealth", -5000)}));
  }

  static std::vector<Blow> AllBlows() {
    return {
        {.name = "a melee blow",
         .land = [](SceneObject& victim) { FoeStrikes(victim, 1); },
         .damage = 20,
         .melee = true},
        {.name = "a bolt", .land = [](SceneObject& victim) { FoeStrikes(victim, 2); }, .damage = 20},
        {.name = "a stun", .land = Stun, .drawsFirstWeapon = true, .interrupts = true},
        {.name = "a knock-back", .land = KnockBack, .damage = 20, .melee = true},
        {.name = "a pull", .land = Pull},
        {.name = "a carry", .land = [](SceneObject& victim) { FoeStrikes(victim, 4); }},
        {.name = "an interrupting hit", .land = InterruptingHit, .damage = 20, .interrupts = true},
        {.name = "a parried blow",
         .land = [](SceneObject& victim) { FoeStrikes(victim, 1); },
         .damage = 20,
         .melee = true,
         .meet = [](SceneObject& victim) { Of(victim)->ActivateWeaponParry(); }},
        {.name = "a killing blow", .land = KillingBlow, .kills = true},
        {.name = "a blow with a hit stop",
         .land = [](SceneObject& victim) { FoeStrikes(victim, 3); },
         .damage = 20,
         .melee = true},
    };
  }

  /// A preparation or an initiation under way, which an interrupting blow cuts short.
  static bool CutShortBy(const Moment& moment) {
    return moment.name == "preparing"sv || moment.name == "initiating"sv || moment.name == "winding up"sv;
  }

  /// The moments of a fight, and those that need the foe: carried off by its shot, and under computer control.
  static std::vector<Moment> AllMoments() {
    std::vector<Moment> moments = Moments();
    // Its computer control here has no rules of its own, which would have it cast at the target when it sees fit.
    std::erase_if(moments,
                  [](const Moment& moment) { return moment.name == std::string_view("under computer control"); });
    moments.push_back({"carried", [](MomentsTest&) { FoeStrikes(hero(), 4); }, 20});
    moments.push_back({"under computer control", [](MomentsTest&) { heroEntity()->ToggleAI(true); }, 5});
    return moments;
  }

  /// Where the hero stands once the blow and all it brought are over.
  struct Standing {
    std::map<std::string, int> shown;
    float damage = 0;
    float mana = 0;
    float targetHealth = 0;
    float walked = 0;
    int ammo = 0;
    int weapon = 0;
    int scrollAbility = 0;
    bool spareOn = false;
    bool lateOn = false;
    Census census{};
  };

  /// Brings the hero to the moment, lands the blow on it unless it is to be spared, runs on until all that the blow
  /// brought is over and sees that the hero is in full control; then lets it fight, destroys all and takes the census.
  Standing RunThrough(const Moment& moment, const Blow& blow, int lateBy, bool struck) {
    Restart();
    Furnish({.animated = true});
    FurnishFoe();
    moment.bring(*this);
    Step(moment.frames + lateBy);
    const float healthBefore = myEntity()->healthValue();
    Land(moment, blow, lateBy == 0, struck);
    Time::SetTimeScale(1);
    RunFor(4);
    Standing standing = StandingOfTheHero();
    standing.damage = healthBefore - myEntity()->healthValue();
    ExpectInFullControl(Named("Foe"));
    const bool down = moment.name == "fallen"sv || (struck && blow.kills);
    if (!down) {
      ExpectInFullControl(me());
      standing.walked = WalkOnceFallen();
    }
    ExpectItFights(me(), &Named("Foe"), "the hero");
    if (down) {
      // Sent in again.
      ExpectInFullControl(me());
      standing.walked = WalkOnceFallen();
    }
    ExpectItCastsAndSlashes();
    me().Destroy();
    for (const char* name : {"Target", "PickUp", "Foe", "View"}) Named(name).Destroy();
    RunFor(15);
    standing.census = engine::World::TakeCensus();
    for (const std::string& problem : TakeProblems()) EXPECT_FALSE(problem.starts_with("error")) << problem;
    return standing;
  }

  /// Lands the blow, or lets the time that it takes pass, and looks at what it does at once: in the middle of the
  /// moment, a parried blow does nothing and a blocked one staggers no one.
  void Land(const Moment& moment, const Blow& blow, bool inTheMiddle, bool struck) {
    if (blow.meet) {
      if (struck) blow.meet(me());
      Step(kParryDelayInFrames);
    }
    const Vector3 before = me().position();
    if (struck) blow.land(me());
    if (struck && inTheMiddle && blow.melee && moment.name == "parrying"sv) {
      Step(10);
      ExpectNothingOfIt(before);
    }
    if (struck && inTheMiddle && blow.damage > 0 && moment.name == "blocking"sv) {
      Step(10);
      const RunnerHandle runner = myEntity()->animationRunner();
      if (runner && runner->animationClip) ADD_FAILURE() << "a blocked blow plays " << runner->animationClip->name();
    }
    // An activation sees its interruption at its next step, within 0.2 s, and a clip ended takes 0.3 s to end.
    RunFor(0.6);
    if (struck && blow.interrupts) ExpectCutShort(CutShortBy(moment));
  }

  static Standing StandingOfTheHero() {
    const EntityPtr entity = myEntity();
    Standing standing;
    standing.shown = ShownUnder(me());
    standing.mana = entity->manaValue();
    standing.targetHealth = HealthOf("Target");
    const AbilityPtr shot = entity->FindAbility(6);
    standing.ammo = shot->ammoCount + std::max(shot->currentAmmoClipCount, 0);
    standing.weapon = entity->currentEquippedWeapon() ? entity->currentEquippedWeapon()->weaponID : 0;
    standing.scrollAbility = entity->currentScrollAbility() ? entity->currentScrollAbility()->abilityID : 0;
    standing.spareOn = entity->FindAbilityGroup("Spare")->groupEnabled;
    standing.lateOn = entity->FindAbilityGroup("Late")->groupEnabled;
    return standing;
  }

  /// Of a blow parried: it neither pushes, holds nor staggers the hero.
  static void ExpectNothingOfIt(Vector3 before) {
    EXPECT_LT(Distance(me().position(), before), 0.01) << "a parried blow pushes";
    EXPECT_FALSE(Held(me())) << "a parried blow holds";
    const RunnerHandle runner = myEntity()->animationRunner();
    if (runner && runner->animationClip) ADD_FAILURE() << runner->animationClip->name() << " plays";
    EXPECT_EQ(myEntity()->animator()->GetFloat("Hurt"), 0);
  }

  /// Of an activation that the blow interrupted: all that it showed and played is over and it holds the hero still no
  /// more, though the activation itself may still wait out a step of its initiation.
  static void ExpectCutShort(bool activation) {
    const EntityPtr entity = myEntity();
    for (const int id : {2, 3}) {
      const AbilityPtr ability = entity->FindAbility(id);
      for (const ObjectList* pool : {&ability->preparingPool, &ability->initiatingPool}) {
        for (const ObjectHandle& graphic : *pool) {
          EXPECT_FALSE(graphic && graphic->activeInHierarchy())
              << graphic->name() << " of " << ability->name << " still shows";
        }
      }
    }
    const RunnerHandle runner = entity->animationRunner();
    // The blow's own flinch may play.
    if (runner && runner->animationClip && runner->animationClip->name() != "Flinch") {
      ADD_FAILURE() << runner->animationClip->name() << " still plays";
    }
    EXPECT_FALSE(entity->animator()->GetBool("Casting"));
    if (activation) {
      EXPECT_FALSE(Held(me())) << "still held by the activation";
    }
  }

  template <class T>
  static bool On(const SceneObject& object) {
    const Handle<T> component = object.GetComponent<T>();
    return component && component->enabled();
  }
  static bool Held(const SceneObject& object) {
    return On<Tarq_DisableMovementComponents>(object) || On<Tarq_FreezePosition>(object) ||
           !object.GetComponent<Tarq_MovementController>()->allowMovement;
  }

  /// The spell costs its mana and shows its graphic as it is prepared, and the slash holds the hero still only for its
  /// second.
  void ExpectItCastsAndSlashes() {
    const EntityPtr entity = myEntity();
    RunFor(2);
    const float mana = entity->manaValue();
    entity->TriggerAbility(2);
    RunFor(0.5);
    const ObjectList& shown = entity->FindAbility(2)->preparingPool;
    EXPECT_EQ(std::ranges::count_if(
                  shown, [](const ObjectHandle& graphic) { return graphic && graphic->activeInHierarchy(); }),
              1)
        << "its spell shows nothing";
    RunFor(1);
    EXPECT_LT(entity->manaValue(), mana - 40) << "its spell costs nothing";
    RunFor(1);
    entity->TriggerAbility(3);
    RunFor(0.5);
    EXPECT_TRUE(Held(me())) << "its slash holds it not";
    RunFor(1.5);
    EXPECT_FALSE(Held(me())) << "its slash holds it still";
    EXPECT_FALSE(entity->activatingAbility());
  }

  /// How far it walks in half a second from a standstill, once it has fallen 2 m.
  float WalkOnceFallen() {
    me().SetPosition({-3, 2, 0});
    RunFor(1);
    EXPECT_LT(me().position().y, 0.1) << "it no longer falls";
    input().SetAxis("Vertical", 1);
    RunFor(0.5);
    input().SetAxis("Vertical", 0);
    const float walked = me().position().z;
    EXPECT_GT(walked, 0.5) << "it no longer walks";
    Settle();
    return walked;
  }

  /// Free of every hold, slowing and stance, with nothing left playing: what a fighter that only the hero's set-up
  /// gives it, its walk, body and animator, is looked at only where it has them.
  static void ExpectInFullControl(SceneObject& object) {
    SCOPED_TRACE(object.name());
    const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(ObjectHandle(&object));
    EXPECT_FALSE(object.parent()) << "still carried";
    EXPECT_TRUE(object.GetComponent<Tarq_Controller>()->enabled()) << "its controller is still off";
    const auto& state = *object.GetComponent<Tarq_StateManager>();
    EXPECT_TRUE(state.movementAllowed()) << "still held";
    EXPECT_TRUE(state.gravityAllowed()) << "still out of gravity";
    EXPECT_FALSE(On<Tarq_Hover>(object)) << "still hovers";
    EXPECT_FALSE(On<Tarq_FreezePosition>(object)) << "still frozen";
    EXPECT_FALSE(On<Tarq_DisableMovementComponents>(object)) << "its movement still off";
    EXPECT_FALSE(entity->IsWeaponBlocking()) << "still blocks";
    for (const WeaponPtr& weapon : object.GetComponent<Tarq_Controller>()->CurrentWeapons()) {
      EXPECT_FALSE(weapon->IsWeaponParrying()) << weapon->weaponName << " still parries";
      EXPECT_FALSE(weapon->weaponParryPending) << weapon->weaponName << " still waits to parry";
    }
    if (const auto walk = object.GetComponent<Tarq_MovementController>()) {
      EXPECT_TRUE(walk->allowMovement) << "its walk is still held";
      EXPECT_TRUE(walk->enabled()) << "its walk is still off";
      EXPECT_TRUE(object.GetComponent<engine::CharacterController>()->enabled()) << "its body is still off";
    }
    EXPECT_EQ(entity->meleeDamageMitigationPercentage(), 0);
    EXPECT_FALSE(entity->activatingAbility()) << "an activation is still under way";
    EXPECT_TRUE(entity->abilityActivationPermitted()) << "it may still not activate abilities";
    EXPECT_FALSE(entity->abilityActivationHitRestricted());
    EXPECT_EQ(Time::timeScale(), 1);
    if (const Handle<Animator> animator = entity->animator()) {
      EXPECT_EQ(animator->speed, 1) << "its animation is still slowed or frozen";
      EXPECT_FALSE(animator->GetBool("Casting"));
      EXPECT_EQ(animator->GetFloat("Hurt"), 0);
    }
    const RunnerHandle runner = entity->animationRunner();
    if (runner && runner->animationClip) ADD_FAILURE() << runner->animationClip->name() << " still plays";
  }

  /// What the blow may change: what it cuts short costs nothing, and it takes off the health that a block or a parry
  /// leaves of it. A fighter felled is out of play, and is sent in afresh, with full mana and its first weapon.
  static void ExpectAsSpared(const Moment& moment, const Blow& blow, bool inTheMiddle, const Standing& struck,
                             const Standing& spared) {
    if (!blow.kills) {
      EXPECT_EQ(struck.weapon, blow.drawsFirstWeapon ? 1 : spared.weapon);
      if (struck.weapon == spared.weapon) {
        EXPECT_EQ(struck.shown, spared.shown);
      }
      // An activation cut short while it is prepared or initiated costs nothing.
      const bool cutShort = blow.interrupts && CutShortBy(moment);
      EXPECT_EQ(struck.mana, cutShort ? 500 : spared.mana);
    }
    EXPECT_EQ(struck.scrollAbility, spared.scrollAbility);
    EXPECT_EQ(struck.spareOn, spared.spareOn);
    EXPECT_EQ(struck.lateOn, spared.lateOn);
    EXPECT_EQ(struck.ammo, spared.ammo);
    EXPECT_NEAR(struck.walked, spared.walked, 0.01) << "it walks at another speed";
    // What the hero sent at its target before the blow lands; what a blow cut short never set off, and the swing's
    // shot is sent only once its wind-up has run its course, which a blow that moves or fells the hero ends.
    if (!(blow.interrupts && CutShortBy(moment)) && moment.name != "winding up"sv) {
      EXPECT_EQ(struck.targetHealth, spared.targetHealth) << "what the hero sent at its target before the blow";
    }
    EXPECT_EQ(struck.census.objects, spared.census.objects);
    EXPECT_EQ(struck.census.components, spared.census.components);
    EXPECT_EQ(struck.census.routines, spared.census.routines);
    EXPECT_EQ(struck.census.timedCalls, spared.census.timedCalls);
    if (!inTheMiddle || blow.kills) return;
    // A block softens each blow by 30%, a parry takes all of a melee blow, and neither takes any more.
    const float damage = moment.name == "blocking"sv   ? blow.damage * 0.7F
                         : moment.name == "parrying"sv ? (blow.melee ? 0 : blow.damage)
                         : moment.name == "idle"sv     ? (blow.meet ? 0 : blow.damage)
                                                       : struck.damage;
    EXPECT_EQ(struck.damage, damage);
  }

 private:
  inline static ObjectHandle me_;
};

TEST_F(Blows, ABlowAtAnyMomentEndsWhatItShouldAndLeavesTheFighterInFullControl) {
  for (const Moment& moment : AllMoments()) {
    for (const Blow& blow : AllBlows()) {
      for (const int lateBy : {0, 40}) {
        SCOPED_TRACE(fmt::format("{} when {}, {} frames late", blow.name, moment.name, lateBy));
        const Standing spared = RunThrough(moment, blow, lateBy, false);
        const Standing struck = RunThrough(moment, blow, lateBy, true);
        ExpectAsSpared(moment, blow, lateBy == 0, struck, spared);
      }
    }
  }
}

}  // namespace
}  // namespace tarq
