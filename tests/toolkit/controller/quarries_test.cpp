#include <fmt/core.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "support/animation_fixture.h"
#include "support/toolkit/moments_test.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/controller/perception.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

/// Computer fighters 12 m to the hero's side, with a second foe further off. The hero admits one of them at a time
/// as its targeter. A ranged fighter's `settings` come after its dart's.
struct Side {
  const char* name;
  const char* settings;
  int fighters = 1;
  bool melee = true;
};

constexpr const char* kMelee = R"({"speed": 5, "minimumStopDistance": 1.5, "maximumStopDistance": 1.5,
    "enableWeaponBlock": true, "Weapons": [{"weaponName": "Club", "weaponID": 1, "enableWeaponBlock": true}],
    "Abilities": [{"name": "Jab", "abilityID": 1, "abilityType": "Melee", "travelType": "NoTravel",
                   "startingPositionOffset": [0, 1, 0], "startingPositionForwardOffset": 1.5, "duration": 0.3,
                   "delayBetweenInitiatingAndProjectile": 0.3, "abilityActivationRaiseEvent": true,
                   "effects": [{"effectName": "AdjustHealth", "potency": -1}]}],
    "AIRules": [{"AIAbilityID": 1, "AIRangeMax": 3, "AITags": ["Foe"]},
                {"selectedAIAction": "ActivateBlocking", "AIBlockDurationMin": 0.5, "AIBlockDurationMax": 1,
                 "AIRangeMax": 3, "AITags": ["Foe"], "probabilityMaxValue": 20}]})";

constexpr const char* kDart = R"({"speed": 5, "minimumStopDistance": 6, "maximumStopDistance": 8,
    "Abilities": [{"name": "Dart", "abilityID": 1, "travelType": "SelectedTarget", "travelSpeed": 12,
                   "selectedTargetOffset": [0, 1, 0], "startingPositionOffset": [0, 1, 0], "duration": 3,
                   "abilityActivationRaiseEvent": true, "effects": [{"effectName": "AdjustHealth", "potency": -1}]}],
    "AIRules": [{"AIAbilityID": 1, "AIRangeMax": 20, "AITags": ["Foe"]}]})";

constexpr Side kSides[] = {
    {"a fighter with a melee rule", kMelee},
    {"a fighter with a ranged rule that circles and steps",
     R"({"enableRotationBehaviour": true, "rotationInterval": 1, "rotationMinDuration": 1, "rotationMaxDuration": 2,
       "rotationSpeed": 40, "enableDistanceBehaviour": true, "distanceChangeInterval": 2})",
     1, false},
    {"two fighters with melee rules", kMelee, 2},
    {"a fighter with a ranged rule that targets of its own accord and rests when no foe is near",
     R"({"destinationSearchRadius": 14, "navAIToggleIdleMode": true, "autoTargetSelect": true,
       "autoTargetSoftTarget": false, "autoTargetTagOnly": true, "autoTargetTags": ["Foe"]})",
     1, false},
};

/// Computer fighters that seek what bears the tag "Foe", with the hero brought to each moment of a fight: while the
/// hero is out of play, fallen, out of reach or without the tag, a fighter may not go on attacking or chasing it; once
/// the moment is over, the fight goes on.
class Quarries : public MomentsTest {
 public:
  /// Moments of the hero's own that only a foe has, besides those that every sweep brings.
  static std::vector<Moment> FoesMoments() {
    std::vector<Moment> moments = Moments();
    moments.push_back({"fallen where it stands",
                       [](MomentsTest&) {
                         auto& state = *hero().GetComponent<Tarq_StateManager>();
                         state.disableEntityOnZeroHealth = false;
                         state.AdjustHealth(-1000);
                       },
                       10});
    moments.push_back({"switched off", [](MomentsTest&) { hero().SetActive(false); }});
    moments.push_back({"switched off with what it stands under", [](MomentsTest&) {
                         if (const ObjectHandle rig = hero().parent()) rig->SetActive(false);
                       }});
    moments.push_back({"with no room for another targeter", [](MomentsTest&) {
                         Named("Target").SetTag("Raider");
                         hero().GetComponent<Tarq_StateManager>()->AddObjectToTargeterTracker(Named("Target"));
                       }});
    moments.push_back({"destroyed", [](MomentsTest&) { hero().Destroy(); }});
    moments.push_back({"without its tag", [](MomentsTest&) { heroEntity()->RemoveTarqTag("Foe"); }});
    moments.push_back({"out of reach", [](MomentsTest&) { hero().SetPosition({0, 0, -60}); }});
    moments.push_back({"beside a copy of itself", [](MomentsTest&) {
                         broughtIn().emplace_back(&hero().Instantiate({-3, 0, 0}, hero().rotation()));
                       }});
    return moments;
  }

  /// What a fighter may rightly fight: in play, alive, near and bearing the tag.
  static bool IsAFoe(const ObjectHandle& foe) {
    return foe && foe->activeInHierarchy() && Tarq_Utilities::ObjectHasTag(foe, "Foe") &&
           Tarq_Utilities::GetStaticTarqEntity(foe)->healthValue() > 0 && Distance(foe->position(), Vector3()) < 30;
  }

  /// The prefixes of the navigation's animation groups; each drives a parameter of the same name.
  static inline const TextList kStates = {"toDestination", "rotateAroundLeft", "rotateAroundRight", "moveBack",
                                          "moveForward"};

  static Tarq_Controller& AddRaider(Vector3 position, const Side& side) {
    SceneObject& body = AddTarget("Raider", position, R"({"healthTarq": 100000, "maxHealth": 100000})").object();
    body.SetTag("Raider");
    MakeWalker(body, kStates);
    return body.AddComponent<Tarq_Controller>([&](Tarq_Controller& raider) {
      Configure(raider, R"({"enableAI": true, "navAIEnabled": true, "destinationTags": ["Foe"],
          "destinationSearchRadius": 40, "aiNavNewDestinationInterval": 100,
          "minimumAICheckIntermission": 0.5, "maximumAICheckIntermission": 0.5})");
      DriveParameters(raider, kStates);
      if (!side.melee) Configure(raider, kDart);
      Configure(raider, side.settings);
    });
  }

  /// The navigation's states that the fighter's animator plays.
  static TextList Playing(const Tarq_Controller& raider) {
    TextList playing = kStates;
    std::erase_if(playing,
                  [&](const auto& state) { return raider.object().GetComponent<Animator>()->GetFloat(state) == 0; });
    return playing;
  }

  /// The hero's moment ends as a fight ends it: the game runs at its speed again, and a hero that left play or fell is
  /// sent in again with its tag, where it stood.
  static void EndTheMoment(const ObjectHandle& foe) {
    Time::SetTimeScale(1);
    if (!foe) return;
    if (const ObjectHandle rig = foe->parent()) rig->SetActive(true);
    const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(foe);
    if (!foe->activeSelf() || entity->healthValue() <= 0 || Distance(foe->position(), Vector3()) > 30) {
      const auto state = foe->GetComponent<Tarq_StateManager>();
      const bool fell = state->entityZeroHealthReached;
      foe->SetPositionAndRotation({}, {});
      foe->SetActive(true);
      if (fell) state->RestoreHealth();
    }
    if (!Tarq_Utilities::ObjectHasTag(foe, "Foe")) entity->AddTarqTag("Foe");
    entity->RemoveObjectFromTargeterTracker(Named("Target"));
  }

  /// What one fighter did in a run, and what it must not have done.
  struct Watch {
    Tarq_Controller* raider;
    double chasedGone = 0;  // seconds in which its navigation could have let go of a foe gone and still followed it
    int heldOut = 0;        // frames in which it held a target that it had to drop
  };

  void FurnishTheFight(bool underARig) {
    Furnish({.underARig = underARig});
    // A floor of its own bears the mesh, as the ground is far wider than the fight needs.
    SceneObject& floor = CreateAt("Floor", {0, -0.5F, 0});
    Add<engine::BoxCollider>(floor, R"({"size": [40, 1, 40]})");
    floor.AddComponent<engine::NavigationSurface>();
    heroEntity()->AddTarqTag("Foe");
    TargeterLimitation limit;
    Configure(limit, R"({"targeterTags": ["Raider"], "maxNumberOfTargeters": 1})");
    hero().GetComponent<Tarq_StateManager>()->TargeterLimitations.push_back(limit);
    AddTarget("Rival", {12, 0, -16}, R"({"healthTarq": 100000, "maxHealth": 100000, "TarqTag": ["Foe"]})");
  }

  /// The health of the hero, if it is there, and of the other foe.
  static std::pair<float, float> FoesHealth(const ObjectHandle& foe) {
    return {foe ? Tarq_Utilities::GetStaticTarqEntity(foe)->healthValue() : 0, HealthOf("Rival")};
  }

  /// The fighters of `side`, each watched for attacking what it may not.
  std::vector<Watch> SendInTheRaiders(const Side& side) {
    std::vector<Watch> watches;
    watches.reserve(side.fighters);
    for (int i = 0; i < side.fighters; ++i) watches.push_back({&AddRaider({12, 0, 2.0F * i}, side)});
    for (Watch& watch : watches) {
      Tarq_Controller& raider = *watch.raider;
      raider.onAbilityActivation.Subscribe(raider, [&raider](const std::string&, int) {
        const ObjectHandle aim = raider.GetCurrentTarget();
        if (!IsAFoe(aim)) ADD_FAILURE() << "it attacks " << (aim ? aim->name() : "nothing") << " at " << Time::now();
        if (aim && !Tarq_Utilities::GetStaticTarqEntity(aim)->CanBeTargetedByObject(raider.object())) {
          ADD_FAILURE() << "it attacks " << aim->name() << ", which has no room for it, at " << Time::now();
        }
      });
    }
    return watches;
  }

  /// Tells, once, of a fighter that goes on after the hero once it left the fight, or of one that takes targets of
  /// its own accord and holds one gone, fallen or far past its next pass.
  static void LookAt(Watch& watch, const ObjectHandle& foe) {
    const Tarq_Controller& raider = *watch.raider;
    const bool gone = !foe || !foe->activeInHierarchy() ||
                      Distance(foe->position(), raider.object().position()) > raider.destinationSearchRadius;
    const bool follows = raider.currentNavAIDestination == foe && raider.navAIDestinationSet;
    const ObjectHandle aim = raider.GetCurrentTarget();
    const bool due = raider.autoTargetSelect && Time::timeScale() != 0 && !raider.inIdleMode;
    const bool out = aim && (!aim->activeInHierarchy() || IsDead(aim) ||
                             Distance(aim->position(), raider.object().position()) > raider.targetSelectRange);
    watch.heldOut = due && out && !watch.raider->IsActivatingAbility() ? watch.heldOut + 1 : 0;
    if (watch.heldOut > 2) {
      ADD_FAILURE() << "it holds " << aim->name() << " as its target at " << Time::now();
      watch.heldOut = -1'000'000;  // told once
    }
    watch.chasedGone =
        gone && follows && !watch.raider->IsActivatingAbility() ? watch.chasedGone + Time::frameTime() : 0;
    if (watch.chasedGone > 0.7) {
      ADD_FAILURE() << "it goes on after the hero, which left the fight, at " << Time::now();
      watch.chasedGone = -1e9;  // told once
    }
  }

  void RunWatching(double seconds, std::vector<Watch>& watches, const ObjectHandle& foe) {
    const double start = Time::now();
    // Frames of a 60th of a second, and at most twice as many, should the game stand still.
    for (int frame = 0; frame < seconds * 120 && Time::now() < start + seconds; ++frame) {
      Step();
      for (Watch& watch : watches) LookAt(watch, foe);
    }
  }

  /// A fighter that has let go of the hero no longer holds a place among its targeters.
  static void ExpectNoPlaceKept(const std::vector<Watch>& watches, const ObjectHandle& foe, const char* when) {
    std::vector<ObjectHandle> limited = broughtIn();
    limited.push_back(foe);
    for (const ObjectHandle& each : limited) {
      const auto state = each ? each->GetComponent<Tarq_StateManager>() : nullptr;
      if (!state || state->TargeterLimitations.empty()) continue;
      const TargeterLimitation& limit = state->TargeterLimitations.front();
      for (const Watch& watch : watches) {
        const Tarq_Controller& raider = *watch.raider;
        if (raider.GetCurrentTarget() == each) continue;
        EXPECT_FALSE(ListHas(limit.currentTargeters, ObjectHandle(&raider.object())))
            << "it holds a place among the targeters of " << each->name() << " " << when << ", aiming at "
            << (raider.GetCurrentTarget() ? raider.GetCurrentTarget()->name() : "nothing");
      }
    }
  }

  /// The hero kept as its destination, as it is while it is in sight, near and in play, holds a fighter back when it
  /// refuses it as a targeter, since the destination comes first in each check and a rule whose target is refused is
  /// skipped; and, untagged or fallen, it holds back a fighter whose reach ends there.
  static bool HeldBack(const Watch& watch, const ObjectHandle& foe, bool melee) {
    if (!foe || watch.raider->currentNavAIDestination != foe) return false;
    const bool refuses = !Tarq_Utilities::GetStaticTarqEntity(foe)->CanBeTargetedByObject(watch.raider->object());
    return refuses || (melee && !IsAFoe(foe));
  }

  /// The last fight: the foes go to the far side, where the fighters have to walk to reach any.
  void ExpectTheLastFight(std::vector<Watch>& watches, const ObjectHandle& foe, const Side& side) {
    const std::pair<float, float> before = FoesHealth(foe);
    std::vector<Vector3> from;
    from.reserve(watches.size());
    for (const Watch& watch : watches) from.push_back(watch.raider->object().position());
    // 13 m off, towards the middle of the floor, within the reach of every fighter's search.
    const Vector3 flat = from[0].WithY(0);
    const Vector3 far = flat + (flat.Length() > 1 ? -flat.Normalized() : Vector3(-1, 0, 0)) * 13;
    Named("Rival").SetPosition(far);
    if (IsAFoe(foe)) foe->SetPositionAndRotation(far + Vector3(1, 0, 0), {});
    // A copy of the hero goes with it; cargo or a carrier left in the way would take the shots.
    for (const ObjectHandle& other : broughtIn()) {
      if (other) other->SetPositionAndRotation(IsAFoe(other) ? far + Vector3(-1, 0, 0) : Vector3(30, 0, 30), {});
    }
    RunWatching(10, watches, foe);
    for (std::size_t i = 0; i < watches.size(); ++i) {
      SCOPED_TRACE(fmt::format("fighter {}", i + 1));
      if (HeldBack(watches[i], foe, true)) continue;
      EXPECT_GT(Distance(watches[i].raider->object().position(), from[i]), 3) << "it no longer moves";
    }
    const bool anyFights =
        std::ranges::any_of(watches, [&](const Watch& watch) { return !HeldBack(watch, foe, side.melee); });
    if (anyFights) {
      const auto [hero, rival] = FoesHealth(foe);
      EXPECT_TRUE(hero < before.first || rival < before.second) << "no blow lands any longer";
    }
    ExpectNoPlaceKept(watches, foe, "after the last fight");
  }

  /// With nobody left to fight, every fighter stands down; what is left once all is destroyed.
  Census StandDown(const std::vector<Watch>& watches, const ObjectHandle& foe) {
    if (foe) foe->Destroy();
    Named("Rival").Destroy();
    for (const ObjectHandle& object : broughtIn()) {
      if (object) object->Destroy();
    }
    RunFor(3);
    for (const Watch& watch : watches) {
      EXPECT_FALSE(watch.raider->currentNavAIDestination);
      EXPECT_THAT(Playing(*watch.raider), testing::IsEmpty());
      EXPECT_TRUE(watch.raider->meNavAgent->velocity().IsZero());
    }
    Named("Target").Destroy();
    Named("PickUp").Destroy();
    for (const Watch& watch : watches) watch.raider->object().Destroy();
    RunFor(15);
    // Warnings may come of the moment itself; an error is something that went wrong.
    for (const std::string& problem : TakeProblems()) EXPECT_FALSE(problem.starts_with("error")) << problem;
    return engine::World::TakeCensus();
  }

  Census RunThrough(const Moment& moment, const Side& side, bool ends, bool underARig) {
    Restart();
    FurnishTheFight(underARig);
    const ObjectHandle foe(&hero());
    std::vector<Watch> watches = SendInTheRaiders(side);
    Settle();
    RunFor(3);

    moment.bring(*this);
    Step(moment.frames);
    if (Time::timeScale() == 0) EndTheMoment(foe);
    const float rivalBefore = HealthOf("Rival");
    RunWatching(6, watches, foe);
    ExpectNoPlaceKept(watches, foe, "during the moment");
    if (!ends && !IsAFoe(foe) && !HeldBack(watches.front(), foe, side.melee)) {
      EXPECT_LT(HealthOf("Rival"), rivalBefore) << "it does not take up the other foe";
    }
    if (ends) EndTheMoment(foe);
    // What held the fallen still lasts half a second after it is healed.
    RunWatching(1, watches, foe);
    ExpectTheLastFight(watches, foe, side);
    return StandDown(watches, foe);
  }
};

TEST_F(Quarries, AComputerFighterLetsGoOfAFoeOutOfTheFightAtAnyMomentAndFightsOnOnceItEnds) {
  for (const Side& side : kSides) {
    for (const bool underARig : {false, true}) {
      for (const bool ends : {true, false}) {
        const Census calm = RunThrough(Moments().front(), side, ends, underARig);
        for (const Moment& moment : FoesMoments()) {
          SCOPED_TRACE(fmt::format("{}, the foe {}{}{}", side.name, underARig ? "under a rig, " : "", moment.name,
                                   ends ? ", which ends" : ""));
          ExpectSameCensus(RunThrough(moment, side, ends, underARig), calm);
        }
      }
    }
  }
}

}  // namespace
}  // namespace tarq
