#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "support/animation_fixture.h"
#include "support/toolkit/moments_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/animation/ik_controller.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/freeze_position.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/save/save_manager.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

Tarq_Controller& Controller() { return *MomentsTest::hero().GetComponent<Tarq_Controller>(); }

/// A toggle of the hero's, and how the player switches it.
struct Kind {
  const char* name;
  int id;
  KeyCode key;
  bool held;              // on while its key is down, rather than from one press to the next
  bool computer = false;  // first switched on by a rule of the hero's computer control, which switches it on and off
  bool scroll = false;    // a scroll ability, switched by the scroll button while it is the current one
};

constexpr Kind kKinds[] = {
    {"a toggle that bars others", 20, KeyCode::G, false},
    {"a held toggle", 21, KeyCode::H, true},
    {"a scroll toggle that bars others", 22, KeyCode::X, false, false, true},
};
constexpr Kind kComputers = {"a toggle that bars others, under computer control", 20, KeyCode::G, false, true};

/// Each draws 10 mana as it comes on and each second while its object is out, and shows a "Veil" with a clip "Vow" for
/// as long as it is on, with "Casting" set. The one that bars others (20) also holds the hero still, and cools down for
/// 2 s once it ends; the held one (21) is a field that takes 1 health off the target each 0.5 s it stays in it, and
/// cools down for 1 s from its start. A third (22) is a scroll ability that bars others and holds the hero still.
constexpr const char* kToggles = R"({"name": "Ward", "abilityID": 20, "key": "G", "abilityToggle": "OnOff",
      "canCastWhenToggled": false, "travelType": "NoTravel", "duration": 0, "startingPositionOffset": [0, 3, 0],
      "abilityRecast": 2, "startRecastAfterAbilityEnd": true, "manaCost": 10, "reduceManaWhenActive": true,
      "useInitiatingAesthetics": true, "initiatingGraphic": "Veil", "initiatingAestheticDuration": 0,
      "initiatingAnimationRunnerClip": "Vow", "initiatingAnimatorParameter": "Casting", "initiatingAnimatorParameterType": "Bool", "initiatingAnimatorOnValue": "true", "initiatingAnimatorOffValue": "false", "stopMovementOnInitiate": true, "stopMovementOnInitiateDuration": 0,
      "stopMovementOnInitiateFreezePosition": true},
     {"name": "Guard", "abilityID": 21, "key": "H", "abilityToggle": "Hold", "travelType": "NoTravel", "duration": 0,
      "abilityRecast": 1, "startingPositionOffset": [0, 1, 0], "startingPositionForwardOffset": 3,
      "colliderRadius": 2.5, "impactDestroy": "DontDestroy", "onStay": true, "onStayInterval": 0.5,
      "effects": [{"effectName": "AdjustHealth", "potency": -1}], "manaCost": 10, "reduceManaWhenActive": true,
      "useInitiatingAesthetics": true, "initiatingGraphic": "Veil", "initiatingAestheticDuration": 0,
      "initiatingAnimationRunnerClip": "Vow", "initiatingAnimatorParameter": "Casting", "initiatingAnimatorParameterType": "Bool", "initiatingAnimatorOnValue": "true", "initiatingAnimatorOffValue": "false"},
     {"name": "Halo", "abilityID": 22, "scrollAbility": true, "scrollSwapDuration": 0, "abilityToggle": "OnOff",
      "canCastWhenToggled": false, "travelType": "NoTravel", "duration": 0, "startingPositionOffset": [0, 3, 0],
      "manaCost": 10, "reduceManaWhenActive": true, "useInitiatingAesthetics": true, "initiatingGraphic": "Veil",
      "initiatingAestheticDuration": 0, "initiatingAnimationRunnerClip": "Vow", "initiatingAnimatorParameter": "Casting", "initiatingAnimatorParameterType": "Bool", "initiatingAnimatorOnValue": "true", "initiatingAnimatorOffValue": "false", "stopMovementOnInitiate": true,
      "stopMovementOnInitiateDuration": 0, "stopMovementOnInitiateFreezePosition": true})";
const std::string kMoreAbilities = fmt::format(", {}", kToggles);

class ToggleMoments : public MomentsTest {
 public:
  /// What a run leaves, to hold against one without the toggle.
  struct Run {
    bool cameOn = false;
    float manaAfterwards = 0;  // drawn in the seconds after it was switched off, and not by it
    Census census{};
  };

  static AbilityPtr Toggle(const Kind& kind) { return heroEntity()->FindAbility(kind.id); }

  void FurnishWithToggles() {
    Restart();
    // Assets stay loaded across scenes.
    if (!Scene::Find("Veil", engine::Among::AllLoaded)) SceneObject::CreateTemplate("Veil");
    engine::ClipMaker("Vow", 1).Loop().Pitch("Head", 0, 30).Create();
    if (!Resources::FindByName<Tarq_GlobalElement>("Vows")) {
      Configure(Resources::Create<Tarq_GlobalElement>("Vows"),
                fmt::format(R"({{"ElementAbilities": [{}]}})", kToggles));
    }
    Furnish({.animated = true, .moreAbilities = kMoreAbilities.c_str()});
    heroObject_ = ObjectHandle(&hero());
    Configure(Controller(), R"({"manaRegenPerSecond": 0, "activateCurrentScrollAbilityKey": "X"})");
    Add<Tarq_SaveManager>(CreateAt("Saves", {0, 0, -30}));
    Step();
  }

  /// As the player does it, or forced, as a script may, in the middle of whatever else is under way.
  void SwitchOn(const Kind& kind, bool forced = false) {
    if (kind.scroll && heroEntity()->currentScrollAbility() != Toggle(kind)) {
      heroEntity()->EquipScrollAbilityByID(kind.id);
      RunFor(0.5);
    }
    if (kind.held) input().SetKey(kind.key, true);
    if (forced) heroEntity()->ForceAbilityActivation(kind.id);
    if (kind.held || forced) {
      Step();
    } else {
      Press(kind.key);
    }
  }
  void SwitchOff(const Kind& kind) {
    if (kind.held) {
      input().SetKey(kind.key, false);
      Step();
    } else {
      Press(kind.key);
    }
  }

  /// Takes the hero out of what the moment left it in, so that it may act as the player's fighter again.
  void TakeTheHeroInHand() {
    Time::SetTimeScale(1);
    hero().SetActive(true);
    // Cargo put down on the hero would meet the toggle's object, which would end there.
    for (const ObjectHandle& object : broughtIn()) {
      if (object && object != heroObject_) object->SetPosition({-10, 0, 10});
    }
    const EntityPtr entity = heroEntity();
    entity->ToggleAI(false);
    Tarq_Utilities::RunOnHost(entity->ToggleIdleMode(false, false));
    RunFor(3);
    hero().SetPosition({});
    hero().SetRotation({});
    Step();
  }

  /// Nothing of a toggle that is off is left: its objects and graphic, its drain, its hold on the hero and its clip.
  /// `quiet`: nothing else is under way that would hurt the target or take the hero's hands.
  void ExpectNothingLeftOf(const AbilityPtr& toggle, const char* when, bool quiet = false) {
    SCOPED_TRACE(when);
    const auto shown = [](const ObjectList& pool) {
      return std::ranges::count_if(pool,
                                   [](const ObjectHandle& member) { return member && member->activeInHierarchy(); });
    };
    EXPECT_FALSE(toggle->isToggled() || toggle->toggled) << "it is still on";
    EXPECT_EQ(shown(toggle->abilityPool), 0) << "its object is still out";
    EXPECT_EQ(shown(toggle->initiatingPool), 0) << "its graphic still shows";
    EXPECT_FALSE(toggle->toggleHoldsAnimation || toggle->toggleHoldsMovement) << "it still holds the hero";
    if (!heroObject_) return;
    EXPECT_FALSE(Controller().toggledAbilityRestrictsAbilityActivation) << "it still bars the hero's abilities";
    const auto freeze = hero().GetComponent<Tarq_FreezePosition>();
    EXPECT_FALSE(freeze && freeze->enabled() && freeze->enableFreezePosition) << "the hero is still held";
    const float mana = heroEntity()->manaValue();
    const float health = HealthOf("Target");
    RunFor(2.5);
    EXPECT_EQ(heroEntity()->manaValue(), mana) << "it still draws mana";
    if (quiet) {
      EXPECT_EQ(HealthOf("Target"), health) << "its field still hurts";
    }
    // A toggle that lets others be cast plays its clip through, as an ordinary ability does.
    const auto runner = heroEntity()->animationRunner();
    EXPECT_FALSE(runner && runner->animationClip && runner->animationClip->name() == "Vow") << "its clip plays on";
    const auto ik = heroEntity()->ikController();
    EXPECT_FALSE(quiet && ik && !ik->enableIK) << "its hands are not given back";
    const auto animator = heroEntity()->animator();
    EXPECT_FALSE(quiet && animator && animator->GetBool("Casting")) << "its parameter stays set";
  }

  /// The toggle comes on again, draws its costs, holds what it should and its field hurts the target; it goes off
  /// again leaving nothing but its cooldown.
  void ExpectItTogglesAgain(const Kind& kind) {
    const AbilityPtr toggle = Toggle(kind);
    const float mana = heroEntity()->manaValue();
    const float health = HealthOf("Target");
    SwitchOn(kind);
    RunFor(1.5);
    EXPECT_TRUE(toggle->isToggled()) << "it does not come on again";
    EXPECT_NEAR(heroEntity()->manaValue(), mana - 20, 0.01) << "its costs, as it came on and a second later";
    EXPECT_EQ(Controller().toggledAbilityRestrictsAbilityActivation, !toggle->canCastWhenToggled);
    if (!toggle->canCastWhenToggled) {
      // It holds its clip and parameter, and the hero, for as long as it is on.
      const auto freeze = hero().GetComponent<Tarq_FreezePosition>();
      EXPECT_TRUE(freeze && freeze->enabled() && freeze->enableFreezePosition) << "it does not hold the hero";
      EXPECT_TRUE(heroEntity()->animator()->GetBool("Casting")) << "its parameter is not set";
      const auto runner = heroEntity()->animationRunner();
      EXPECT_TRUE(runner && runner->animationClip && runner->animationClip->name() == "Vow") << "its clip ended";
    }
    if (kind.held) {
      EXPECT_LT(HealthOf("Target"), health) << "its field does not hurt";
    }
    SwitchOff(kind);
    Step();
    EXPECT_EQ(toggle->abilityOnCooldown, toggle->startRecastAfterAbilityEnd) << "its cooldown";
    RunFor(0.5);
    ExpectNothingLeftOf(toggle, "once it is switched off again", true);
  }

  /// Destroys everything and takes the census once all has settled.
  Census DestroyAll() {
    if (heroObject_) heroObject_->Destroy();
    for (const char* name : {"Target", "PickUp", "Saves"}) {
      if (const ObjectHandle object = Scene::Find(name)) object->Destroy();
    }
    for (const ObjectHandle& object : broughtIn()) {
      if (object) object->Destroy();
    }
    RunFor(8);
    for (const std::string& problem : TakeProblems()) EXPECT_FALSE(problem.starts_with("error")) << problem;
    return engine::World::TakeCensus();
  }

  /// Switches the toggle of `kind`, if any, on at the moment and off 2 s later; then, with the hero back in hand,
  /// once more.
  Run SwitchedOnAt(const Moment& moment, const Kind* kind, bool forced = false) {
    FurnishWithToggles();
    moment.bring(*this);
    Step(moment.frames);
    Run run;
    if (kind) SwitchOn(*kind, forced);
    RunFor(2);
    if (kind) {
      // A press refused at the moment would switch it on here.
      run.cameOn = Toggle(*kind)->isToggled();
      // Nothing hears a key while the game is paused, and the player's keys do not reach a computer's fighter: once
      // it is the player's again, they do.
      const bool deaf = Time::timeScale() == 0 || Controller().enableAI;
      if (run.cameOn || kind->held) SwitchOff(*kind);
      if (deaf && Toggle(*kind)->isToggled()) {
        TakeTheHeroInHand();
        SwitchOff(*kind);
      }
    }
    Time::SetTimeScale(1);
    RunFor(1);
    if (kind) ExpectNothingLeftOf(Toggle(*kind), "switched off at the moment");
    const float mana = heroEntity()->manaValue();
    RunFor(2);
    run.manaAfterwards = mana - heroEntity()->manaValue();
    TakeTheHeroInHand();
    if (kind) ExpectItTogglesAgain(*kind);
    ExpectItFights(hero(), nullptr, "the hero");
    run.census = DestroyAll();
    return run;
  }

  /// Found by its object, as it may be switched off.
  ObjectHandle heroObject_;

  /// What is done to a fighter whose toggle is on, at a moment.
  struct Column {
    const char* name;
    void (*act)(ToggleMoments&, const Kind&);
    bool ends;                // the toggle goes off by it, without its key
    bool keys = false;        // it is the player's keys that it tries, which computer control does not hear
    bool savesFirst = false;  // a save is made before the toggle comes on, into `earlierSave`
    // Tried on the first two kinds only: it does nothing to a scroll toggle or one under computer control that it
    // does not do to them.
    bool firstTwoOnly = false;
  };
  static inline std::optional<std::string> earlierSave;

  /// Whose one rule uses the toggle each 0.5 s while the target is near: on, off, on again.
  static void HandToComputerControl(const Kind& kind) {
    Configure(Controller(), fmt::format(R"({{"minimumAICheckIntermission": 0.5, "maximumAICheckIntermission": 0.5,
        "AIRules": [{{"AIAbilityID": {}, "AIRangeMax": 8, "AITags": ["Quarry"]}}]}})",
                                        kind.id));
    heroEntity()->ToggleAI(true);
  }

  static void Import(const char* element) {
    Tarq_Utilities::RunOnHost(heroEntity()->AddGlobalElementAtRunTime(
        Resources::FindByName<Tarq_GlobalElement>(element), false, false, GameType::Action));
  }

  /// Each moment where the toggle of `kind` lets it come about, and each column there.
  void SweepWithItsToggleOn(const Kind& kind);

  /// Switches the toggle of `kind` on at idle, brings the moment and does what the column says; then sees that it
  /// ends, by its key if need be, without a trace, that it comes on again, that the hero fights, and takes the census
  /// once all is destroyed.
  Census ToggledAt(const Moment& moment, const Kind& kind, const Column& column) {
    FurnishWithToggles();
    if (column.savesFirst) earlierSave = Tarq_SaveManager::Manager()->CreateSaveGame();
    if (kind.computer) {
      HandToComputerControl(kind);
      // Its first rule check comes once the pause drawn from its settings before these is over.
      RunUntil([&kind] { return Toggle(kind)->isToggled(); }, 10);
    } else {
      SwitchOn(kind);
      RunFor(0.5);
    }
    AbilityPtr toggle = Toggle(kind);
    EXPECT_TRUE(toggle->isToggled()) << "it does not come on";
    moment.bring(*this);
    Step(moment.frames);
    column.act(*this, kind);
    Time::SetTimeScale(1);
    RunFor(2);
    // Computer control switches it on again.
    if (column.ends && !kind.computer) {
      EXPECT_FALSE(toggle->toggled) << "it is still on";
    }
    if (heroObject_) {
      TakeTheHeroInHand();
      // Or the one in its place, which computer control may have switched on.
      if (const AbilityPtr current = Toggle(kind); current && current->toggled) SwitchOff(kind);
      RunFor(0.5);
      if (kind.held) {
        // Let go earlier, it is switched on and off once more.
        SwitchOn(kind);
        SwitchOff(kind);
        RunFor(0.5);
      }
    }
    ExpectNothingLeftOf(toggle, "once it has ended", static_cast<bool>(heroObject_));
    toggle.reset();  // which would keep its pools
    if (heroObject_) {
      if (Toggle(kind)) ExpectItTogglesAgain(kind);
      ExpectItFights(hero(), nullptr, "the hero");
    }
    return DestroyAll();
  }
};

SceneObject& hero() { return MomentsTest::hero(); }
EntityPtr heroEntity() { return MomentsTest::heroEntity(); }

const ToggleMoments::Column kColumns[] = {
    {"switched off by its key the next frame", [](ToggleMoments& t, const Kind& kind) { t.SwitchOff(kind); }, false,
     true},
    {"switched off by its key after 2 s",
     [](ToggleMoments& t, const Kind& kind) {
       t.RunFor(2);
       t.SwitchOff(kind);
     },
     false, true},
    {"the fighter switched off for 2 s",
     [](ToggleMoments& t, const Kind&) {
       hero().SetActive(false);
       t.RunFor(2);
       hero().SetActive(true);
     },
     true},
    {"the fighter destroyed", [](ToggleMoments&, const Kind&) { hero().Destroy(); }, true},
    {"the fighter stunned",
     [](ToggleMoments&, const Kind&) { MomentsTest::Befall("ToggleComponent", 0, "Tarq_Controller", "false"); }, false},
    {"the fighter felled",
     [](ToggleMoments&, const Kind&) { hero().GetComponent<Tarq_StateManager>()->AdjustHealth(-1000); }, true},
    {"saved and loaded",
     [](ToggleMoments& t, const Kind&) {
       const std::optional<std::string> save = Tarq_SaveManager::Manager()->CreateSaveGame();
       t.RunFor(1);
       EXPECT_TRUE(save && Tarq_SaveManager::Manager()->LoadGame(*save, false));
     },
     false},
    {"saved, switched off by its key and loaded",
     [](ToggleMoments& t, const Kind& kind) {
       const std::optional<std::string> save = Tarq_SaveManager::Manager()->CreateSaveGame();
       t.RunFor(0.5);
       t.SwitchOff(kind);
       t.RunFor(0.5);
       EXPECT_TRUE(save && Tarq_SaveManager::Manager()->LoadGame(*save, false));
     },
     false, true, false, true},
    {"a save from before it came on loaded",
     [](ToggleMoments&, const Kind&) {
       EXPECT_TRUE(ToggleMoments::earlierSave &&
                   Tarq_SaveManager::Manager()->LoadGame(*ToggleMoments::earlierSave, false));
     },
     false, false, true, true},
    {"the game five times as fast for 2 s",
     [](ToggleMoments& t, const Kind&) {
       Time::SetTimeScale(5);
       t.RunFor(2);
     },
     false, false, false, true},
    // Which ends it and hands it back to its pool: a later switch on is the pool's to make.
    {"its object switched off",
     [](ToggleMoments&, const Kind& kind) {
       for (const ObjectHandle& object : ToggleMoments::Toggle(kind)->toggledAbilityObj) {
         if (object) object->SetActive(false);
       }
     },
     true, false, false, true},
    {"its object destroyed",
     [](ToggleMoments&, const Kind& kind) {
       for (const ObjectHandle& object : ToggleMoments::Toggle(kind)->toggledAbilityObj) {
         if (object) object->Destroy();
       }
     },
     true, false, false, true},
    {"its ability deleted", [](ToggleMoments&, const Kind& kind) { heroEntity()->DeleteAbility(kind.id); }, true},
    {"its ability replaced",
     [](ToggleMoments&, const Kind& kind) {
       heroEntity()->DeleteAbility(kind.id);
       ToggleMoments::Import("Vows");
     },
     true},
    {"another scroll ability taken up",
     [](ToggleMoments& t, const Kind& kind) {
       heroEntity()->EquipScrollAbilityByID(kind.scroll ? 6 : 22);
       t.RunFor(1);
       // It cannot stay on once another has been scrolled to, as the next ability pass finds.
       const bool passing = Controller().enabled() && hero().activeInHierarchy() && Time::timeScale() > 0;
       if (kind.scroll && passing) {
         EXPECT_FALSE(ToggleMoments::Toggle(kind)->toggled) << "it is still on";
       }
     },
     false},
    {"its weapon switched",
     [](ToggleMoments& t, const Kind&) {
       heroEntity()->EquipWeapon(2, false);
       t.RunFor(2);
     },
     false},
    {"copied",
     [](ToggleMoments& t, const Kind& kind) {
       SceneObject& copy = hero().Instantiate(hero().position() + Vector3(-3, 0, 0), hero().rotation());
       const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(copy);
       entity->ToggleAI(false);  // whose rules would switch its own toggle on
       t.RunFor(1);
       // Its original's toggle does not come with it, nor its graphic. A copy takes its original's temporary
       // switches as settings, such as a hold that pins it, or a controller that is off with what it bars.
       EXPECT_FALSE(entity->FindAbility(kind.id)->toggled) << "the copy's toggle is on";
       EXPECT_FALSE(ShownUnder(copy).contains("Veil")) << "the toggle's graphic shows on the copy";
       const auto controller = copy.GetComponent<Tarq_Controller>();
       EXPECT_FALSE(controller->enabled() && controller->toggledAbilityRestrictsAbilityActivation)
           << "the copy's abilities are barred";
       copy.Destroy();
     },
     false},
    {"its mana running out",
     [](ToggleMoments& t, const Kind& kind) {
       Controller().SetCurrentMana(15);
       Time::SetTimeScale(1);  // for the drains of two seconds to come
       t.RunUntil([&kind] { return !ToggleMoments::Toggle(kind)->toggled; }, 4);
       Controller().SetCurrentMana(500);
     },
     true, false, false, true},
    {"its ability disabled, then switched off by its key",
     [](ToggleMoments& t, const Kind& kind) {
       heroEntity()->DisableAbility(kind.id);
       t.RunFor(1);
       t.SwitchOff(kind);
       heroEntity()->EnableAbility(kind.id);
     },
     false, true, false, true},
    {"put into the idle stance",
     [](ToggleMoments& t, const Kind&) {
       Tarq_Utilities::RunOnHost(heroEntity()->ToggleIdleMode(true, false));
       t.RunFor(2);
     },
     false},
    {"its activations interrupted", [](ToggleMoments&, const Kind&) { heroEntity()->InterruptAbilityActivation(); },
     false, false, false, true},
    {"handed to computer control that uses it",
     [](ToggleMoments& t, const Kind& kind) {
       ToggleMoments::HandToComputerControl(kind);
       t.RunFor(3);
     },
     false, true},
};

void ToggleMoments::SweepWithItsToggleOn(const Kind& kind) {
  // What bars others bars the activations that would bring these about: they would be idle once more.
  static const std::set<std::string_view> kActivations = {"preparing", "initiating", "winding up", "firing",
                                                          "lunging",   "reloading",  "carrying"};
  for (const Moment& moment : Moments()) {
    if (!kind.held && kActivations.contains(moment.name)) continue;
    const Census alone = SwitchedOnAt(moment, nullptr).census;
    for (const Column& column : kColumns) {
      if ((kind.computer && column.keys) || ((kind.computer || kind.scroll) && column.firstTwoOnly)) continue;
      SCOPED_TRACE(fmt::format("{} on, when {}: {}", kind.name, moment.name, column.name));
      ExpectSameCensus(ToggledAt(moment, kind, column), alone);
    }
  }
}

TEST_F(ToggleMoments, AToggleSwitchedOnAtAnyMomentEndsWithoutATraceAndComesOnAgain) {
  for (const Moment& moment : Moments()) {
    const Run alone = SwitchedOnAt(moment, nullptr);
    for (const Kind& kind : kKinds) {
      for (const bool forced : {false, true}) {
        SCOPED_TRACE(
            fmt::format("{} switched on {} when {}", kind.name, forced ? "by force" : "by its key", moment.name));
        const Run toggled = SwitchedOnAt(moment, &kind, forced);
        EXPECT_EQ(toggled.manaAfterwards, alone.manaAfterwards);
        ExpectSameCensus(toggled.census, alone.census);
      }
    }
  }
}

TEST_F(ToggleMoments, WhateverBefallsAFighterWithAToggleThatBarsOthersTheToggleEndsWithoutATraceAndComesOnAgain) {
  SweepWithItsToggleOn(kKinds[0]);
}

TEST_F(ToggleMoments, WhateverBefallsAFighterWithAHeldToggleTheToggleEndsWithoutATraceAndComesOnAgain) {
  SweepWithItsToggleOn(kKinds[1]);
}

TEST_F(ToggleMoments, WhateverBefallsAFighterWithAScrollToggleTheToggleEndsWithoutATraceAndComesOnAgain) {
  SweepWithItsToggleOn(kKinds[2]);
}

TEST_F(ToggleMoments, WhateverBefallsAComputersFighterWithAToggleTheToggleEndsWithoutATraceAndComesOnAgain) {
  SweepWithItsToggleOn(kComputers);
}

}  // namespace
}  // namespace tarq
