#include <fmt/core.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene.h"
#include "support/animation_fixture.h"
#include "support/toolkit/moments_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

/// What a fighter is and does some seconds into a life, beyond its course: what a moment of an earlier life must not
/// leave on it.
struct Life {
  Course course;
  std::string name;
  bool free = false;  // without a parent
  float timeScale = 1;
  float mana = 0;
  bool movementAllowed = false;
  bool gravityAllowed = false;
  bool activating = false;
  bool activationPermitted = false;
  bool ignoringHits = false;
  bool lateGroupOn = false;
  int scrollAbility = 0;
  std::map<std::string, int> components;
  std::map<std::string, float> cooldowns;
  std::map<std::string, std::string> abilities;  // what each holds in play
  std::map<std::string, int> weaponStates;       // blocking, parrying, reloading, by weapon
  std::string body;                              // its physics body and animator, if it has them
  std::string controller;                        // what its controller and state component hold while they run
  std::string values;                            // what effects adjust

  bool operator==(const Life&) const = default;
};

std::string Describe(const Life& life) {
  std::string text = fmt::format(
      "{}{}, at ({:.4f}, {:.4f}, {:.4f}), health {}, active {}, group {}, weapon {}, time scale {}, mana {}, moves {}, "
      "gravity {}, activating {}, may activate {}, ignores hits {}, late group {}, scroll {};",
      life.name, life.free ? "" : " held", life.course.position.x, life.course.position.y, life.course.position.z,
      life.course.health, life.course.active, life.course.groupOn, life.course.weapon, life.timeScale, life.mana,
      life.movementAllowed, life.gravityAllowed, life.activating, life.activationPermitted, life.ignoringHits,
      life.lateGroupOn, life.scrollAbility);
  for (const auto& [name, count] : life.course.shown) text += fmt::format(" shows {} {};", count, name);
  for (const auto& [name, count] : life.components) text += fmt::format(" has {} {};", count, name);
  for (const auto& [name, left] : life.cooldowns) text += fmt::format(" {} cools {:.2f};", name, left);
  for (const auto& [name, held] : life.abilities) text += fmt::format(" {} {};", name, held);
  for (const auto& [name, state] : life.weaponStates) text += fmt::format(" {} in state {};", name, state);
  return text + " " + life.body + " " + life.controller + " " + life.values;
}

/// How a fighter that fell is sent in again.
struct Return {
  const char* name;
  float down;
  Vector3 post;
  bool refill;
  int killedAgainAfter = -1;  // frames
  bool pooled = false;        // held in the pool meanwhile
};

class Falls : public MomentsTest {
 public:
  /// How many of each name show in the world, leaving out the hero and what it wears.
  static std::map<std::string, int> ShownAroundTheHero() {
    std::map<std::string, int> shown;
    for (const ObjectHandle& object : Scene::AllObjects(engine::Among::Active)) {
      const bool broughtInByTheMoment = std::ranges::any_of(
          broughtIn(), [&](const ObjectHandle& brought) { return brought.Get() == &object->root(); });
      if (&object->root() != &hero() && !broughtInByTheMoment) ++shown[object->name()];
    }
    return shown;
  }

  static Life LifeOfTheHero() {
    const EntityPtr entity = heroEntity();
    const auto state = hero().GetComponent<Tarq_StateManager>();
    Life life{CourseOfTheHero(),
              hero().name(),
              !hero().parent(),
              Time::timeScale(),
              entity->manaValue(),
              state->movementAllowed(),
              state->gravityAllowed(),
              entity->activatingAbility(),
              entity->abilityActivationPermitted(),
              entity->ignoringAbilityCollision(),
              entity->FindAbilityGroup("Late")->groupEnabled,
              entity->currentScrollAbility() ? entity->currentScrollAbility()->abilityID : 0};
    TakeUpWhatItHas(life, entity);
    const Tarq_Controller& c = *hero().GetComponent<Tarq_Controller>();
    life.controller = WhatItsControllerHolds(c, *state);
    life.values = WhatEffectsAdjust(c, entity, *state);
    life.body = ItsBody();
    return life;
  }

  /// Its components that are on, and what its abilities and weapons hold.
  static void TakeUpWhatItHas(Life& life, const EntityPtr& entity) {
    for (const engine::ListedComponent& component : hero().components()) {
      // The runner is made for the first clip that the fighter plays, such as that of its fall.
      if (component->enabled() && component.type->name() != "Tarq_AnimationsRunner") {
        ++life.components[component.type->name()];
      }
    }
    for (const AbilityPtr& ability : entity->CurrentAbilities()) {
      life.cooldowns[ability->name] = ability->GetRemainingCooldown(entity, false);
      const Tarq_Ability& a = *ability;
      life.abilities[a.name] = fmt::format(
          "enabled {} cooling {} reloading {} toggled {} locked {} under way {} open {} wind-ups {} "
          "carries {} ahead {} initiating {} on the way {} active graphics {}",
          a.abilityEnabled, a.abilityOnCooldown, a.isReloading, a.toggled, a.comboLocked, a.activationsUnderWay.size(),
          a.initiatingAnimationOpen, a.windUpSpeeds.size(), a.surroundingObjects.size(),
          a.preActivatedProjectiles.size(), a.initiatingObjs.size(), a.graphicsOnTheirWay.size(),
          a.activeGraphics.size());
    }
    for (const WeaponPtr& weapon : entity->AllWeapons()) {
      life.weaponStates[weapon->weaponName] = (weapon->isWeaponBlocking ? 1 : 0) + (weapon->isWeaponParrying ? 2 : 0) +
                                              (weapon->weaponParryPending ? 4 : 0) +
                                              (weapon->weaponIsReloading ? 8 : 0);
    }
  }

  /// What its controller and state component hold while they run.
  static std::string WhatItsControllerHolds(const Tarq_Controller& c, const Tarq_StateManager& state) {
    return fmt::format(
        "idle {} toggling weapon {} stance {} parry off {} block off {} auto block {} groups owed {} {} melee {} "
        "activating {} may {} interval {} nav blocked {} wander {} circling {} away {} towards {} falling {} pushed {} "
        "soft {} waiting {}{}{} aim {} aim blocked {} groups await {}; effects {} prevents {}{} mitigates "
        "{}/{} protected {} block {}",
        c.inIdleMode, c.weaponBeingToggled, c.idleModeBeingToggled, c.weaponParryingDisabled, c.weaponBlockingDisabled,
        c.autoWeaponBlock, c.scrollGroupsPending, c.scrollGroupsOwedTo, c.activeMeleeAbilities.size(),
        c.activatingAbilities.size(), c.canActivateAbilities, c.tempAbilityActivationIntervalAdjustment, c.blockNavAI,
        c.navAIWanderSet, c.navAIRotateAroundDestination, c.navAIChangeDestinationMovingAway,
        c.navAIChangeDestinationMovingTowards, c.navAIFalling, c.navAIPushedOutByDestination,
        c.softTarget ? c.softTarget->name() : "-", c.waitingOnNewTarget, c.waitingOnNewWorldTarget,
        c.waitingOnNewMouseTarget, c.showCrossHairOverride, c.blockCrosshairOverride, c.groupsAwaitRestart,
        state.ActiveEffects.size(), state.preventMeleeEffects, state.preventProjectileAndRayCastEffects,
        state.mitigateMeleeDamagePercentage, state.mitigateProjectileAndRaycastDamagePercentage, state.effectProtection,
        c.blockDurabilityTarq);
  }

  /// What effects adjust in its controller, entity and state component, and in its agent if it has one.
  static std::string WhatEffectsAdjust(const Tarq_Controller& c, const EntityPtr& entity,
                                       const Tarq_StateManager& state) {
    std::string values = fmt::format(
        "nav speed {}+{} mana {}/{} +{} health {}/{} +{} block {}/{} +{} speeds {} {} {} crit {} {} miss {} regen "
        "{} interval {} AI {} tags {}",
        c.navSpeedAdjustment, c.navWeaponSpeedAdjustment, entity->manaValue(), entity->maxManaValue(),
        entity->manaRegenValue(), entity->healthValue(), entity->maxHealthValue(), state.healthRegenPerSecond,
        entity->blockDurability(), entity->maxBlockDurability(), c.blockDurabilityRegenPerSecond,
        c.globalAbilityInitiationSpeedAdjustment, c.globalAbilityCoolDownAdjustment,
        c.globalAbilityPrepareTimeAdjustment, c.globalAbilityCritChanceAdjustment, c.globalAbilityCritPotencyAdjustment,
        c.globalAbilityMissChance, c.manaRegenPerSecond, c.tempAbilityActivationIntervalAdjustment, c.enableAI,
        fmt::join(OwnTags(), ","));
    if (const auto agent = hero().GetComponent<NavigationAgent>()) values += fmt::format(" agent {}", agent->speed);
    return values;
  }

  /// Its physics body and animator, if it has them.
  static std::string ItsBody() {
    std::string text;
    if (const auto body = hero().GetComponent<PhysicsBody>()) {
      const Vector3 velocity = body->velocity();
      text = fmt::format("body with gravity {}, kinematic {}, frozen {}{}{}, at {:.1f} m/s;", body->useGravity,
                         body->isKinematic, body->freezePosition.x, body->freezePosition.y, body->freezePosition.z,
                         velocity.Length());
    }
    if (const auto animator = hero().GetComponent<Animator>()) {
      text += fmt::format(" animator at speed {}, {};", animator->speed, animator->enabled());
    }
    return text;
  }

  /// What the hero is made of beyond the fixture's figure.
  enum class Build {
    Bare,
    // A body that physics moves and an animator, which effects and stops reach through the facade.
    Bodied,
    // A navigation agent that walks it to the target under computer control.
    Walker,
  };

  static void Give(Build build) {
    if (build == Build::Bodied) {
      Add<PhysicsBody>(hero(), R"({"freezeRotation": true})");
      engine::MakeHumanoid(hero());
    } else if (build == Build::Walker) {
      Named("Ground").AddComponent<engine::NavigationSurface>();
      hero().AddComponent<NavigationAgent>();
      Named("Target").SetTag("Post");
      Configure(*hero().GetComponent<Tarq_Controller>(),
                R"({"navAIEnabled": true, "destinationTags": ["Post"], "minimumStopDistance": 2,
                    "maximumStopDistance": 2})");
    }
    heroEntity()->ReSetupEntity();
    hero().GetComponent<Tarq_Controller>()->Reload();
  }

  /// Those that the hero did not take on to be hauled off.
  static TextList OwnTags() {
    TextList tags = hero().GetComponent<Tarq_StateManager>()->TarqTag;
    std::erase(tags, "Cargo");
    return tags;
  }

  /// A blow that takes all its health, landed by `by`, so that its own fall runs as in a fight.
  static void Kill(SceneObject& who, SceneObject& by) {
    Hit(Tarq_Utilities::GetStaticTarqEntity(who),
        {MakeEffect("AdjustHealth", -100000, R"({"hitStopsMovement": false, "allowDuplicateEffectActivation": true})")},
        Tarq_Utilities::GetStaticTarqEntity(by));
  }

  /// Until its fall has taken it out of play.
  bool FallsOutOfPlay(const SceneObject& who) {
    return RunUntil([&who] { return !who.activeSelf(); }, 4);
  }

  /// As the game's armies send in one that fell: at its post, switched on and refilled.
  static void SendInAgain(SceneObject& fighter, Vector3 post) {
    fighter.SetPositionAndRotation(post, {});
    const auto state = fighter.GetComponent<Tarq_StateManager>();
    const bool fell = state && state->entityZeroHealthReached;
    fighter.SetActive(true);
    if (fell) state->RestoreHealth();
  }

  void TearDownAndCount(Census& census) {
    hero().Destroy();
    Named("Target").Destroy();
    Named("PickUp").Destroy();
    for (const ObjectHandle& object : broughtIn()) {
      if (object) object->Destroy();
    }
    RunFor(15);
    census = engine::World::TakeCensus();
    // Warnings may come of the moment itself; an error is something that went wrong.
    for (const std::string& problem : TakeProblems()) EXPECT_FALSE(problem.starts_with("error")) << problem;
  }

  void ExpectAFallAtAnyMomentEndsItAndTheNextLifeStartsAfresh(Build build);

  // As the game's armies send in one that fell, some time on at its post; as its own setting refills it, sent in
  // elsewhere as soon as it is out of play; and one killed again a few frames into that life and sent in once more.
  static inline const Return kReturns[] = {{"by an army", 3, {}, true},
                                           {"at once elsewhere", 0, {-4, 0, -4}, false},
                                           {"and killed again as it comes back", 0, {}, true, 3},
                                           {"from the pool", 1, {}, false, -1, true}};

  /// Sets up the hero of `build`, brings it to the moment and `later` frames into it, and lands a killing blow.
  void KillAtTheMoment(Build build, const Moment& moment, int later) {
    Restart();
    Furnish();
    Give(build);
    Settle();
    moment.bring(*this);
    Step(moment.frames + later);
    Kill(hero(), Named("Target"));
    if (Time::timeScale() == 0) Time::SetTimeScale(1);
  }

  /// Once it is out of play, waits as long as `back` says it is down, with nothing of it left showing in the world
  /// meanwhile (`freshAround` being what shows around a fresh one), and sends it in again.
  void BringBack(const Return& back, const std::map<std::string, int>& freshAround) {
    RunFor(back.down);
    if (back.down > 0) {
      EXPECT_EQ(ShownAroundTheHero(), freshAround) << "what shows in the world while it is out of play";
    }
    if (back.pooled) {
      Tarq_Utilities::PoolObject(&hero(), 0);
      RunFor(1);
      hero().SetParent(nullptr);
    }
    if (back.refill) {
      SendInAgain(hero(), back.post);
    } else {
      hero().SetPositionAndRotation(back.post, {});
      hero().SetActive(true);
    }
  }

  /// Some seconds into the life that it was sent into at `post`, the hero is and does as `fresh`, one just set up,
  /// and fights.
  void ExpectTheNextLifeAfresh(Build build, const Moment& moment, Vector3 post, const Life& fresh) {
    RunFor(kIntoTheLife);
    if (std::string_view(moment.name) == "going into the idle stance") {
      // It keeps its stance, as at every enable, and may leave it: a switch that the fall cut short holds nothing.
      EXPECT_TRUE(heroEntity()->inIdleMode());
      Tarq_Utilities::RunOnHost(heroEntity()->ToggleIdleMode(false, true));
      RunFor(3);
    }
    Life next = LifeOfTheHero();
    next.course.position -= post;
    // Its set-up keeps the scroll ability that is current, as it does at every enable.
    if (std::string_view(moment.name) == "switching scroll abilities") next.scrollAbility = fresh.scrollAbility;
    if (moment.leeway != Leeway::Settings) {
      // A body at rest on the ground settles within a millimetre or so, and a shake moves it at random.
      if (moment.leeway != Leeway::Chance) {
        EXPECT_THAT(next.course.position, IsNear(fresh.course.position, 0.01F));
      }
      Life steadied = next;
      steadied.course.position = fresh.course.position;
      EXPECT_EQ(steadied, fresh) << "the next life: " << Describe(next) << "\na fresh one: " << Describe(fresh);
    }
    // A walker's agent has its own way with where it stands and faces.
    if (build != Build::Walker) ExpectItFights(hero(), nullptr, "the next life");
  }

  /// The fixture's moments, and the hero under effects that change its values, which end during its fall or are cut
  /// off by it.
  static std::vector<Moment> MomentsOfFalls() {
    std::vector<Moment> moments = Moments();
    const struct {
      const char* name;
      float potency;
      const char* property;
      const char* altProperty = "";
      Leeway leeway = Leeway::None;
    } changes[] = {{"AdjustMovementSpeed", -2, ""},
                   {"AdjustMaxMana", -100, "false"},
                   {"AdjustManaRegen", -2, ""},
                   {"AdjustMaxHealth", -50, "false"},
                   {"AdjustHealthRegen", 3, ""},
                   {"AdjustAbilityGlobalCooldown", 50, ""},
                   {"AdjustAbilityGlobalPrepareTime", 50, ""},
                   {"AdjustAbilityGlobalInitiationSpeed", -50, ""},
                   {"AdjustMaxBlockDurability", -100, "false"},
                   {"AdjustBlockDurabilityRegen", -5, ""},
                   {"AdjustAbilityGlobalCritChance", 20, ""},
                   {"AdjustGlobalAbilityMissChance", 20, ""},
                   {"AdjustAbilityGlobalCritPotency", 20, ""},
                   {"AdjustBlockDurability", 100, ""},
                   {"AdjustBlockDurability", -100, ""},
                   {"AdjustMitigateMeleeDamage", 20, ""},
                   {"AdjustMitigateProjectileDamage", 20, ""},
                   {"ToggleAbilityActivation", 0, "false"},
                   {"ToggleIgnoreAbilityCollision", 0, "true"},
                   {"TogglePreventMeleeEffects", 0, "true"},
                   {"AddTarqTag", 0, "Marked"},
                   {"RestrictMovement", 0, ""},
                   {"RestrictMovementComponents", 0, ""},
                   {"RestrictMovementRaiseEvent", 0, ""},
                   {"ToggleGravity", 0, "false"},
                   {"ToggleGravityRaiseEvent", 0, "false"},
                   {"ToggleAbilityGroup", 0, "2", "true"},
                   {"DisableAbility", 0, "1"},
                   // The next life's set-up draws the first weapon still enabled, before the last life's effects are
                   // reversed in its first frame; the weapon given back is not drawn, as at such an effect's end.
                   {"DisableWeapon", 0, "1", "", Leeway::Settings},
                   {"ToggleAI", 0, "true"}};
    for (const auto& change : changes) {
      for (const float duration : {1.5F, 10.0F}) {
        moments.push_back(
            {"", [change, duration](MomentsTest&) {
               Befall(change.name, change.potency, change.property, change.altProperty,
                      fmt::format(R"({{"effectID": 7, "effectDuration": {}, "hitStopsMovement": false}})", duration)
                          .c_str());
             }});
        names().push_back(fmt::format("under {} {} for {} s", change.name, change.potency, duration));
        moments.back().name = names().back().c_str();
        moments.back().leeway = change.leeway;
      }
    }
    return moments;
  }
  static std::deque<std::string>& names() {
    static std::deque<std::string> held;
    return held;
  }

  static constexpr float kIntoTheLife = 5;  // seconds, with the first second's settling
};

// A fighter can fall at any moment of what it does. Its fall ends its activations and what hangs on them, and the
// life it is sent into again starts as that of a fighter just set up; the one it fought takes up its next foe.
TEST_F(Falls, AFallAtAnyMomentEndsItAndTheNextLifeStartsAfresh) {
  const struct {
    const char* name;
    Build build;
  } builds[] = {{"without a body", Build::Bare},
                {"with a body and an animator", Build::Bodied},
                {"walking under computer control", Build::Walker}};
  for (const auto& [name, build] : builds) {
    SCOPED_TRACE(name);
    ExpectAFallAtAnyMomentEndsItAndTheNextLifeStartsAfresh(build);
  }
}

void Falls::ExpectAFallAtAnyMomentEndsItAndTheNextLifeStartsAfresh(Build build) {
  Restart();
  Furnish();
  Give(build);
  Settle();
  RunFor(kIntoTheLife);
  const Life fresh = LifeOfTheHero();
  const std::map<std::string, int> freshAround = ShownAroundTheHero();
  Census freshCensus;
  TearDownAndCount(freshCensus);

  for (const Return& back : kReturns) {
    // One sent in elsewhere walks to its target by another way; a second fall is swept on the bare figure alone.
    if (build == Build::Walker && back.post != Vector3()) continue;
    if (build != Build::Bare && (back.killedAgainAfter >= 0 || back.pooled)) continue;
    // The effects on values are swept on the bare figure alone, and at once; the fixture's moments a little further on
    // too.
    const std::vector<Moment> moments = build == Build::Bare ? MomentsOfFalls() : Moments();
    const std::size_t ofTheFixture = Moments().size();
    for (std::size_t m = 0; m < moments.size(); ++m) {
      const Moment& moment = moments[m];
      for (const int later : {0, 7}) {
        if (later > 0 && m >= ofTheFixture) continue;
        SCOPED_TRACE(fmt::format("the hero killed when {} ({} frames later), and sent in again {}", moment.name, later,
                                 back.name));
        KillAtTheMoment(build, moment, later);
        ASSERT_TRUE(RunUntil([] { return hero().GetComponent<Tarq_StateManager>()->entityZeroHealthReached; }, 1));
        // Preparing and initiating look in steps of 0.2 s for an interruption, the delay before the shot in steps
        // of 1 s.
        EXPECT_TRUE(RunUntil([] { return !heroEntity()->activatingAbility(); }, 1.05))
            << "its fall ends what it was activating";
        ASSERT_TRUE(FallsOutOfPlay(hero()));
        BringBack(back, freshAround);
        if (back.killedAgainAfter >= 0) {
          Step(back.killedAgainAfter);
          Kill(hero(), Named("Target"));
          ASSERT_TRUE(FallsOutOfPlay(hero())) << "killed again as it comes back";
          SendInAgain(hero(), back.post);
        }
        ExpectTheNextLifeAfresh(build, moment, back.post, fresh);
        Census census;
        TearDownAndCount(census);
        EXPECT_EQ(census.objects, freshCensus.objects);
        EXPECT_EQ(census.components, freshCensus.components);
        EXPECT_EQ(census.routines, freshCensus.routines);
        EXPECT_EQ(census.timedCalls, freshCensus.timedCalls);
      }
    }
  }
}

// The target may fall while the hero is at any moment of its fight with it: the hero goes on as it would have, and
// fights the target again once it is sent in.
TEST_F(Falls, ATargetFallingAtAnyMomentOfItsFoeLeavesTheFoeToFightOn) {
  for (const Moment& moment : Moments()) {
    SCOPED_TRACE(fmt::format("the target killed when the hero is {}", moment.name));
    Life lives[2];
    for (const bool falls : {false, true}) {
      Restart();
      Furnish();
      // It selects targets itself, and so lets go of one that falls.
      Configure(*hero().GetComponent<Tarq_Controller>(), R"({"targetSelectType": "Mouse"})");
      heroEntity()->SetNewTarget(&Named("Target"));
      moment.bring(*this);
      Step(moment.frames);
      if (falls) Kill(Named("Target"), hero());
      Time::SetTimeScale(1);
      RunFor(3);
      if (falls) {
        EXPECT_FALSE(Named("Target").activeSelf());
        // In the idle stance it looks for no targets, and lets go of none.
        if (!heroEntity()->inIdleMode()) {
          EXPECT_NE(heroEntity()->target(), ObjectHandle(&Named("Target")))
              << "it still has the fallen target selected";
        }
      }
      RunFor(3);
      lives[falls] = LifeOfTheHero();
      if (falls) SendInAgain(Named("Target"), {0, 0, 5});
      RunFor(1);
      ExpectItFights(hero(), nullptr, "the hero");
      Census census;
      TearDownAndCount(census);
    }
    // A haul that carries the hero ends on the target where it stands, and flies on where it fell.
    if (moment.leeway != Leeway::Chance && std::string_view(moment.name) != "being carried") {
      EXPECT_THAT(lives[1].course.position, IsNear(lives[0].course.position));
    }
    lives[1].course.position = lives[0].course.position;
    EXPECT_EQ(lives[1], lives[0]) << "with its target fallen: " << Describe(lives[1])
                                  << "\nwith its target standing: " << Describe(lives[0]);
  }
}

// A computer fighter fights the hero when the hero falls at any moment of what it does: it gives up the fallen foe for
// another in its reach, and fights on once the hero is sent in again.
TEST_F(Falls, AComputerFighterWhoseFoeFallsAtAnyMomentTakesUpAnother) {
  for (const Moment& moment : Moments()) {
    SCOPED_TRACE(fmt::format("the hero killed when {}", moment.name));
    Restart();
    Furnish();
    Tarq_Controller& raider = AddFighter("Raider", {-6, 0, 0}, R"({"enableAI": true, "minimumAICheckIntermission": 0.3,
      "maximumAICheckIntermission": 0.3, "aiPotentialTargetRetrievalIntermission": 0.5,
      "Abilities": [{"name": "Dart", "abilityID": 1, "travelType": "SelectedTarget", "travelSpeed": 10,
                     "startingPositionOffset": [0, 1, 0], "selectedTargetOffset": [0, 1, 0], "effects": [{"effectName": "AdjustHealth", "potency": -1,
                     "allowDuplicateEffectActivation": true, "hitStopsMovement": false}]}],
      "AIRules": [{"AIAbilityID": 1, "AITags": ["Foe"]}]})");
    Tarq_StateManager& other = AddTarget("Other", {-6, 0, -6}, R"({"TarqTag": ["Other"]})");
    broughtIn().emplace_back(&raider.object());
    broughtIn().emplace_back(&other.object());
    heroEntity()->AddTarqTag("Foe");
    ASSERT_TRUE(RunUntil([&] { return raider.meEntity->target() == ObjectHandle(&hero()); }, 3));
    other.AddTarqTag("Foe");
    moment.bring(*this);
    Step(moment.frames);
    Kill(hero(), Named("Target"));
    if (Time::timeScale() == 0) Time::SetTimeScale(1);
    ASSERT_TRUE(FallsOutOfPlay(hero()));
    const float before = other.currentHealth();
    RunFor(2);
    EXPECT_NE(raider.meEntity->target(), ObjectHandle(&hero())) << "it still has the fallen foe as its target";
    EXPECT_LT(other.currentHealth(), before) << "it takes up no other foe";
    SendInAgain(hero(), {});
    RunFor(3);
    const float heroBefore = heroEntity()->healthValue();
    RunFor(2);
    EXPECT_LT(heroEntity()->healthValue(), heroBefore) << "it leaves the hero alone in its next life";
    raider.ToggleAI(false);
    ExpectItFights(hero(), nullptr, "the hero");
    Census census;
    TearDownAndCount(census);
  }
}

}  // namespace
}  // namespace tarq
