#include <fmt/core.h>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "support/animation_fixture.h"
#include "support/toolkit/moments_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/movement/movement_controller.h"
#include "toolkit/save/save_manager.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

/// Strikes `count` times on the chain's key, half a second apart.
void Strikes(MomentsTest& t, int count) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) t.RunFor(0.5);
    t.Press(KeyCode::G);
  }
}

/// Each moment of a combo under way and of an aim, and things done in the middle of it.
class CombosAndAims : public MomentsTest {
 public:
  /// A chain of three strikes on G (31 to 33), of which the second sets "Casting" as it is initiated and needs a hit
  /// to free the last, which holds the hero still; a beam held on T while the crosshair shows, which holds the hero
  /// still and plays a clip until it is let go (38); two cuts on the button "Fire" (39, 40), of which the second never
  /// resets the other combos; a spin on the keys H and J typed in a row (37); and three aims picked after the
  /// activation starts: a target (34), a pointer point (35) and a world point (36), each with its indicators.
  static constexpr const char* kMoreAbilities = R"(,
      {"name": "Jab", "abilityID": 31, "key": "G", "abilityCombo": true, "duration": 0.4, "travelSpeed": 12,
       "startingPositionOffset": [0, 1, 0], "effects": [{"effectName": "AdjustHealth", "potency": -2}]},
      {"name": "Hook", "abilityID": 32, "key": "G", "abilityCombo": true, "duration": 0.4, "travelSpeed": 12,
       "comboHitRequired": true, "startingPositionOffset": [0, 1, 0],
       "useInitiatingAesthetics": true, "initiatingAnimationRunnerClip": "Cast",
       "initiatingAnimatorParameter": "Casting", "initiatingAnimatorParameterType": "Bool",
       "initiatingAnimatorOnValue": "true", "initiatingAnimatorOffValue": "false",
       "effects": [{"effectName": "AdjustHealth", "potency": -3}]},
      {"name": "Kick", "abilityID": 33, "key": "G", "abilityCombo": true, "duration": 0.4, "travelSpeed": 12,
       "startingPositionOffset": [0, 1, 0], "stopMovementOnInitiate": true, "stopMovementOnInitiateDuration": 0.8,
       "effects": [{"effectName": "AdjustHealth", "potency": -4}]},
      {"name": "Cut", "abilityID": 39, "keyInputType": "Button", "keyButton": "Fire", "abilityCombo": true,
       "duration": 0.4, "travelSpeed": 12, "startingPositionOffset": [0, 1, 0]},
      {"name": "Thrust", "abilityID": 40, "keyInputType": "Button", "keyButton": "Fire", "abilityCombo": true,
       "neverResetOtherCombos": true, "duration": 0.4, "travelSpeed": 12, "startingPositionOffset": [0, 1, 0]},
      {"name": "Spin", "abilityID": 37, "triggerType": "InputCombo", "keyInputCombo": ["H", "J"],
       "duration": 0.4, "travelSpeed": 12, "startingPositionOffset": [0, 1, 0]},
      {"name": "Beam", "abilityID": 38, "key": "T", "onKeyDown": true, "abilityToggle": "Hold",
       "requireCrossHairOverride": true, "canCastWhenToggled": false, "travelSpeed": 0.5,
       "startingPositionOffset": [0, 1, 0], "startingPositionForwardOffset": 1,
       "useInitiatingAesthetics": true, "initiatingAnimationRunnerClip": "Cast",
       "stopMovementOnInitiate": true, "stopMovementOnInitiateDuration": 0},
      {"name": "Pick", "abilityID": 34, "travelType": "SelectedTarget", "abilityBeforeTarget": true,
       "useRange": true, "selectedTargetRangeLessThan": 20, "abilityRangeIndicatorImage": "Pictures/TargetRing",
       "startingPositionOffset": [0, 1, 0]},
      {"name": "Point", "abilityID": 35, "travelType": "MouseTarget", "abilityBeforeTarget": true,
       "abilityMouseTargetIndicatorImage": "Pictures/TargetRing", "startingPositionOffset": [0, 1, 0]},
      {"name": "Meteor", "abilityID": 36, "travelType": "ToWorld", "abilityBeforeTarget": true, "useRange": true,
       "selectedTargetRangeLessThan": 20, "abilityRangeIndicatorImage": "Pictures/TargetRing",
       "abilityWorldTargetIndicatorImage": "Pictures/TargetRing", "startingPositionOffset": [0, 1, 0]})";

  static constexpr int kSteps[] = {31, 32, 33};

  /// Which of the chain's strikes is in flight, if any.
  static int StrikeInFlight() {
    for (const auto& [id, name] : {std::pair{31, "Tarq*_Jab"},
                                   {32, "Tarq*_Hook"},
                                   {33, "Tarq*_Kick"},
                                   {37, "Tarq*_Spin"},
                                   {39, "Tarq*_Cut"},
                                   {40, "Tarq*_Thrust"}}) {
      if (Scene::Find(name)) return id;
    }
    return 0;
  }

  /// Presses `key` and answers the strike that it fires, or 0.
  int Strike(KeyCode key = KeyCode::G) {
    Press(key);
    return Struck();
  }
  int Strike(std::string_view button) {
    Press(button);
    return Struck();
  }
  int Struck() {
    int fired = 0;
    RunUntil([&fired] { return (fired = StrikeInFlight()) != 0; }, 0.3);
    return fired;
  }

  /// What shows under the hero once it is set up, and a save made then.
  static inline std::map<std::string, int> freshlyShown;
  static inline std::string idleSave;

  static Tarq_Controller& Controller() { return *hero().GetComponent<Tarq_Controller>(); }
  static Tarq_MovementController& Movement() { return *hero().GetComponent<Tarq_MovementController>(); }

  /// The hero as in every sweep, animated, able to save, with a camera and a character that faces the camera while
  /// "Aim" is held, and that lets go of it while "Sprint" is; holding "Aim" also shows the crosshair's override, with
  /// a graphic and a clip.
  void FurnishForAims() {
    Restart();
    Furnish({.animated = true, .moreAbilities = kMoreAbilities});
    SceneObject& view = CreateAt("View", {-6, 6, -6});
    view.SetTag("MainCamera");
    view.LookAt({0, 0, 6});
    Camera& camera = Add<Camera>(view);
    input().MovePointer(Vector2(camera.pixelWidth(), camera.pixelHeight()) / 2);
    Add<Tarq_SaveManager>(CreateAt("Saves", {0, 0, -30}));
    hero().SetActive(false);
    Add<engine::CharacterController>(hero(), R"({"radius": 0.4, "height": 1.8})");
    Add<Tarq_MovementController>(hero(), R"({"enableCrosshairMovement": true, "walkInIdleOnly": false})");
    Configure(Controller(), R"({"crosshairEnabled": true, "showCrossHairOnKey": true,
        "showCrossHairInputType": "Button", "showCrossHairButton": "Aim", "useCrossHairOverrideAesthetics": true,
        "crossHairOverrideParticle": "Sparks", "crossHairOverrideAnimationRunnerClip": "Cast",
        "targetSelectType": "Mouse", "clickForTargetKey": "Mouse0"})");
    hero().SetActive(true);
    RunFor(2.5);  // the start of the game counts as an ability's activation
    freshlyShown = ShownUnder(hero());
    idleSave = *Tarq_SaveManager::Manager()->CreateSaveGame();
  }

  static std::function<void(MomentsTest&)> StrikesFor(int count) {
    return [count](MomentsTest& t) { Strikes(t, count); };
  }

  static std::vector<Moment> OwnMoments() {
    return {
        {"a combo's first step", StrikesFor(1), 3},
        {"between a combo's steps", StrikesFor(1), 40},
        {"a combo's second step", StrikesFor(2), 3},
        {"a combo's step that needs a hit", StrikesFor(2), 20},
        {"a combo's last step", StrikesFor(3), 3},
        {"a combo locked after its last step", StrikesFor(4), 20},
        {"a computer fighter's combo",
         [](MomentsTest&) {
           Configure(Controller(), R"({"minimumAICheckIntermission": 0.3, "maximumAICheckIntermission": 0.3,
             "AIRules": [{"AIAbilityID": 31, "AIRangeMax": 8, "AITags": ["Quarry"]}]})");
           Controller().ToggleAI(true);
         },
         150, Leeway::Settings},
        {"a combo on a button broken by the key of another",
         [](MomentsTest& t) {
           t.Press("Fire");
           t.RunFor(0.5);
           t.Press("Fire");
           t.RunFor(0.5);
           t.Press(KeyCode::G);
         },
         3},
        {"halfway through a key sequence", [](MomentsTest& t) { t.Press(KeyCode::H); }, 3},
        {"waiting for a target", [](MomentsTest&) { heroEntity()->TriggerAbility(34); }, 20},
        {"picking a pointer point", [](MomentsTest&) { heroEntity()->TriggerAbility(35); }, 20},
        {"picking a world point", [](MomentsTest&) { heroEntity()->TriggerAbility(36); }, 20},
        {"in crosshair mode", [](MomentsTest&) { input().SetButton("Aim", true); }, 5},
        {"in crosshair mode, its override on its target",
         [](MomentsTest&) {
           Configure(Controller(), R"({"crossHairOverrideStartPosition": "Target"})");
           Controller().SetTarget(ObjectHandle(&target()), false, true, true);
           input().SetButton("Aim", true);
         },
         5},
        {"in crosshair mode, suspended",
         [](MomentsTest& t) {
           input().SetButton("Aim", true);
           t.Step(2);
           input().SetButton("Sprint", true);
           t.Step(2);
           input().SetButton("Sprint", false);
         },
         3},
        {"holding a beam in crosshair mode",
         [](MomentsTest& t) {
           input().SetButton("Aim", true);
           t.Step(3);
           input().SetKey(KeyCode::T, true);
         },
         20},
        {"firing in crosshair mode",
         [](MomentsTest& t) {
           input().SetButton("Aim", true);
           t.Step(2);
           t.Press(KeyCode::G);
         },
         3},
    };
  }

  /// What is done in the middle of a moment.
  struct Column {
    const char* name;
    void (*act)(MomentsTest&);
  };

  /// Neither an indicator nor the crosshair's override shows in the scene for a hero out of play, or one that a load
  /// took back to a moment without them.
  static void ExpectNothingShowsForIt(const char* when) {
    // The crosshair's override shows again while "Aim" is held, for a hero in play.
    const bool aims = Scene::Find("Hero") && input().IsButtonHeld("Aim");
    for (const char* name :
         {"_Tarq_AbilityRangeIndicator", "_Tarq_WorldTargetIndicator", "_Tarq_AbilityMouseTargetIndicator", "Sparks"}) {
      if (aims && std::string_view(name) == "Sparks") continue;
      for (const ObjectHandle& object : Scene::AllObjects(engine::Among::Active)) {
        EXPECT_FALSE(object->name().find(name) != std::string::npos) << object->name() << " shows " << when;
      }
    }
  }

  static void Kill() {
    Hit(heroEntity(),
        {MakeEffect("AdjustHealth", -100000, R"({"hitStopsMovement": false, "allowDuplicateEffectActivation": true})")},
        EntityOf("Target"));
  }

  static inline const Column kColumns[] = {
      {"nothing", [](MomentsTest& t) { t.RunFor(2); }},
      {"stunned",
       [](MomentsTest& t) {
         Befall("ToggleComponent", 0, "Tarq_Controller", "false");
         t.RunFor(2);
       }},
      {"switched off and on",
       [](MomentsTest& t) {
         hero().SetActive(false);
         t.RunFor(2);
         ExpectNothingShowsForIt("while it is off");
         hero().SetActive(true);
       }},
      {"copied",
       [](MomentsTest& t) {
         SceneObject& copy = hero().Instantiate(hero().position() + Vector3(-3, 0, 0), hero().rotation());
         t.RunFor(1);
         // The copy reads the player's input too, and aims while it is held.
         input().SetButton("Aim", false);
         t.RunFor(1);
         for (const auto& [name, count] : ShownUnder(copy)) {
           const auto fresh = freshlyShown.find(name);
           EXPECT_LE(count, fresh == freshlyShown.end() ? 0 : fresh->second)
               << name << " shows on the copy, but not on a fighter just set up";
         }
         copy.Destroy();
       }},
      {"its target and its strike copied",
       [](MomentsTest& t) {
         std::vector<ObjectHandle> copies{ObjectHandle(&target().Instantiate({3, 0, 5}, {}))};
         for (const ObjectHandle& strike : Scene::AllObjects(engine::Among::Active)) {
           if (strike->name().starts_with("Tarq*_")) {
             copies.emplace_back(&strike->Instantiate(strike->position() + Vector3(1, 0, 0), strike->rotation()));
           }
         }
         t.RunFor(2);
         EXPECT_EQ(ShownUnder(*copies.front()), (std::map<std::string, int>{})) << "the target's copy wears marks";
         for (const ObjectHandle& copy : copies) {
           if (copy) copy->Destroy();
         }
       }},
      {"destroyed",
       [](MomentsTest& t) {
         hero().Destroy();
         t.RunFor(2);
         ExpectNothingShowsForIt("once it is destroyed");
       }},
      {"felled and sent in again",
       [](MomentsTest& t) {
         Kill();
         t.RunUntil([] { return !hero().activeSelf(); }, 4);
         t.RunFor(1);
         ExpectNothingShowsForIt("while it is out of play");
         hero().SetPositionAndRotation({}, {});
         hero().SetActive(true);
         hero().GetComponent<Tarq_StateManager>()->RestoreHealth();
       }},
      {"saved and loaded",
       [](MomentsTest& t) {
         const std::string save = *Tarq_SaveManager::Manager()->CreateSaveGame();
         t.RunFor(1);
         EXPECT_TRUE(Tarq_SaveManager::Manager()->LoadGame(save, false));
         t.RunFor(1);
       }},
      {"an earlier save loaded",
       [](MomentsTest& t) {
         EXPECT_TRUE(Tarq_SaveManager::Manager()->LoadGame(idleSave, false));
         t.Step();
         ExpectNothingShowsForIt("just after the load");
         t.RunFor(1);
       }},
      {"the controller reloaded",
       [](MomentsTest& t) {
         Controller().Reload();
         t.RunFor(2);
       }},
      {"into the idle stance and out",
       [](MomentsTest& t) {
         Tarq_Utilities::RunOnHost(heroEntity()->ToggleIdleMode(true, false));
         t.RunFor(1.5);
         Tarq_Utilities::RunOnHost(heroEntity()->ToggleIdleMode(false, false));
         t.RunFor(1);
       }},
      {"held in a hit stop",
       [](MomentsTest& t) {
         heroEntity()->HitStopMovement();
         t.RunFor(2);
       }},
      {"carried off",
       [](MomentsTest& t) {
         CarryOffTheHero(t, 2);
         EXPECT_TRUE(hero().name().ends_with("_TarqSurroundingObject")) << "it is not carried";
         t.RunFor(3);
       }},
      {"sped up, then paused",
       [](MomentsTest& t) {
         Time::SetTimeScale(5);
         t.RunFor(1);
         Time::SetTimeScale(0);
         t.Step(30);
         Time::SetTimeScale(1);
         t.RunFor(1);
       }},
      {"the next step and the aims deleted",
       [](MomentsTest& t) {
         for (const int id : {33, 34, 35, 36}) heroEntity()->DeleteAbility(id);
         t.RunFor(2);
       }},
      {"the next step and the aims disabled",
       [](MomentsTest& t) {
         for (const int id : {32, 34, 35, 36}) heroEntity()->DisableAbility(id);
         t.RunFor(1);
         for (const int id : {32, 34, 35, 36}) heroEntity()->EnableAbility(id);
         t.RunFor(1);
       }},
      {"its weapon switched",
       [](MomentsTest& t) {
         heroEntity()->EquipWeapon(2, false);
         t.RunFor(2);
       }},
      {"its target switched off",
       [](MomentsTest& t) {
         SceneObject& quarry = target();
         quarry.SetActive(false);
         t.RunFor(2);
         quarry.SetActive(true);
       }},
      {"its target destroyed",
       [](MomentsTest& t) {
         target().Destroy();
         t.RunFor(2);
         AddTarget("Target", {0, 0, 5}, R"({"healthTarq": 1000, "TarqTag": ["Quarry"]})");
       }},
      {"clicked",
       [](MomentsTest& t) {
         t.Press(KeyCode::Mouse0);
         t.RunFor(2);
       }},
      {"the combo's key pressed twice in a frame",
       [](MomentsTest& t) {
         heroEntity()->TriggerAbility(31);
         t.Press(KeyCode::G);
         t.RunFor(2);
       }},
      {"the combo's key pressed again and again",
       [](MomentsTest& t) {
         Strikes(t, 5);
         t.RunFor(2);
       }},
  };

  /// Lets go of every input and of computer control, and waits until any chain has run out.
  void LetGo() {
    input().SetButton("Aim", false);
    input().SetButton("Sprint", false);
    input().SetKey(KeyCode::T, false);
    Controller().ToggleAI(false);
    Time::SetTimeScale(1);
    RunFor(3);
    const auto state = hero().GetComponent<Tarq_StateManager>();
    if (!hero().activeSelf() || state->entityZeroHealthReached) {
      hero().SetActive(true);
      state->RestoreHealth();
      RunFor(1);
    }
  }

  /// Nothing of the moment holds the hero once an aim still waiting is given up: no indicator, no crosshair mode or
  /// its override, no movement held, no clip or parameter of a strike; and its chain starts from its first step.
  void ExpectNothingHeldOver() {
    const EntityPtr entity = heroEntity();
    if (entity->activatingAbility()) {
      entity->InterruptAbilityActivation();
      RunFor(1);
    }
    EXPECT_FALSE(entity->activatingAbility()) << "it is still activating";
    EXPECT_FALSE(Scene::Find("Tarq*_Beam")) << "its beam is still on";
    for (const ObjectHandle& indicator : {entity->abilityRangeIndicator(), entity->abilityMouseTargetIndicator(),
                                          entity->abilityWorldTargetIndicator()}) {
      if (indicator) {
        EXPECT_FALSE(indicator->activeInHierarchy()) << indicator->name() << " still shows";
      }
    }
    // The camera looks past the hero at an angle, so that a hero in crosshair mode turns with it.
    hero().SetRotation({});
    Step(3);
    EXPECT_THAT(hero().forward(), IsNear({0, 0, 1}, 0.01F)) << "it is still in crosshair mode";
    EXPECT_TRUE(Movement().allowMovement) << "its movement is still held";
    EXPECT_FALSE(Controller().showCrossHairOverride) << "the crosshair's override still shows";
    if (Controller().CrossHairOverrideGraphic) {
      EXPECT_FALSE(Controller().CrossHairOverrideGraphic->activeInHierarchy()) << "the override's graphic stays";
    }
    EXPECT_FALSE(entity->animator()->GetBool("Casting")) << "a strike's parameter stays on";
    const auto runner = entity->animationRunner();
    EXPECT_FALSE(runner->animationClip && runner->animationClip->name() == "Cast") << "a clip plays on";

    int first = 0;
    for (const int id : kSteps) {
      const AbilityPtr step = entity->FindAbility(id);
      if (step && step->abilityEnabled) {
        first = id;
        break;
      }
    }
    if (first) {
      EXPECT_EQ(Strike(), first) << "the chain does not start again from its first step";
      RunFor(2.5);
    }
    if (entity->FindAbility(39)) {
      EXPECT_EQ(Strike("Fire"), 39) << "the chain on the button does not start again from its first step";
      RunFor(2.5);
    }
    ExpectItAims();
    if (entity->FindAbility(37)) {
      Press(KeyCode::H);
      EXPECT_EQ(Strike(KeyCode::J), 37) << "the key sequence does not fire";
      RunFor(1);
    }
  }

  /// Brings the hero to the moment and does what the column says; then lets go, looks at what is left, lets it
  /// fight, destroys everything and takes the census once all has settled.
  /// The hero aims at a world point with its indicators, fires at the point clicked, and aims with the crosshair.
  void ExpectItAims() {
    const EntityPtr entity = heroEntity();
    if (entity->FindAbility(36)) {
      entity->TriggerAbility(36);
      RunFor(0.3);
      const ObjectHandle spot = entity->abilityWorldTargetIndicator();
      const ObjectHandle range = entity->abilityRangeIndicator();
      EXPECT_TRUE(spot && spot->activeInHierarchy()) << "its world indicator does not show";
      EXPECT_TRUE(range && range->activeInHierarchy()) << "its range indicator does not show";
      Press(KeyCode::Mouse0);
      EXPECT_TRUE(RunUntil([] { return static_cast<bool>(Scene::Find("Tarq*_Meteor")); }, 1)) << "it does not fire";
      EXPECT_FALSE(spot && spot->activeInHierarchy()) << "its world indicator stays";
      EXPECT_FALSE(range && range->activeInHierarchy()) << "its range indicator stays";
      RunFor(2.5);
    }
    input().SetButton("Aim", true);
    Step(3);
    EXPECT_TRUE(Controller().showCrossHairOverride) << "it does not aim with the crosshair";
    EXPECT_GT(hero().forward().x, 0.3F) << "it does not face with the camera";
    input().SetButton("Aim", false);
    RunFor(0.5);
  }

  Census RunThrough(const Moment& moment, const Column& column) {
    FurnishForAims();
    moment.bring(*this);
    Step(moment.frames);
    const ObjectHandle fighter(&hero());
    column.act(*this);
    if (fighter) {
      LetGo();
      ExpectNothingHeldOver();
      ExpectItFights(hero(), nullptr, "the fighter");
      hero().Destroy();
    }
    target().Destroy();
    Named("PickUp").Destroy();
    for (const ObjectHandle& object : broughtIn()) {
      if (object) object->Destroy();
    }
    RunFor(6);
    // Warnings may come of the moment itself; an error is something that went wrong.
    for (const std::string& problem : TakeProblems()) EXPECT_FALSE(problem.starts_with("error")) << problem;
    return engine::World::TakeCensus();
  }

  /// Each of `columns` at each of `moments`, held against the first column, in which nothing is done.
  void Sweep(const std::vector<Moment>& moments, std::span<const Column> columns, const char* how) {
    for (const Moment& moment : moments) {
      std::optional<Census> alone;
      for (const Column& column : columns) {
        SCOPED_TRACE(fmt::format("{} {} {}", column.name, how, moment.name));
        const Census census = RunThrough(moment, column);
        if (alone) {
          ExpectSameCensus(census, *alone);
        } else {
          alone = census;
        }
      }
    }
  }
};

TEST_F(CombosAndAims, WhateverBefallsAComboOrAnAimItLeavesNothingBehindAndStartsAgain) {
  Sweep(OwnMoments(), kColumns, "when");
}

/// A combo, an aim or the crosshair taken up in the middle of each moment of a fight.
const CombosAndAims::Column kTakenUp[] = {
    {"nothing", [](MomentsTest& t) { t.RunFor(2); }},
    {"a combo", [](MomentsTest& t) { Strikes(t, 3); }},
    {"a key sequence",
     [](MomentsTest& t) {
       t.Press(KeyCode::H);
       t.Press(KeyCode::J);
       t.RunFor(1);
     }},
    {"an aim at a world point",
     [](MomentsTest& t) {
       MomentsTest::heroEntity()->TriggerAbility(36);
       t.RunFor(2);
     }},
    {"an aim at a target",
     [](MomentsTest& t) {
       MomentsTest::heroEntity()->TriggerAbility(34);
       t.RunFor(2);
     }},
    {"a beam held in crosshair mode",
     [](MomentsTest& t) {
       MomentsTest::input().SetButton("Aim", true);
       t.Step(3);
       MomentsTest::input().SetKey(KeyCode::T, true);
       t.RunFor(1);
     }},
    {"the crosshair",
     [](MomentsTest& t) {
       MomentsTest::input().SetButton("Aim", true);
       t.Step(5);
       MomentsTest::input().SetButton("Sprint", true);
       t.Step(2);
       MomentsTest::input().SetButton("Sprint", false);
       t.RunFor(1);
     }},
};

TEST_F(CombosAndAims, AComboOrAnAimTakenUpAtAnyMomentLeavesNothingBehind) {
  Sweep(Moments(), kTakenUp, "taken up when");
}

}  // namespace
}  // namespace tarq
