#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "support/toolkit/moments_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/movement/movement_controller.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

/// Besides the hero's own: a bolt fired while its key is held, a ward on while its key is held, and an aura that
/// its key switches on and off, each showing a "Halo" while it is on; a charge prepared only while its key is held
/// for 1.5 s, a shot that waits for Return before it is initiated, each costing 20, and a mine that "X" sets off.
constexpr const char* kKeyedAbilities = R"(,
    {"name": "Charge", "abilityID": 24, "key": "C", "prepareTime": 1.5, "prepareTriggerHoldRequied": true,
     "manaCost": 20, "abilityRecast": 1, "usePreparingAesthetics": true, "preparingGraphic": "Aura",
     "startingPositionOffset": [0, 1, 0], "travelSpeed": 6, "effects": [{"effectName": "AdjustHealth", "potency": -1}]},
    {"name": "Aimed", "abilityID": 25, "key": "V", "waitForKeyBeforeInitiating": true, "manaCost": 20,
     "abilityRecast": 1, "startingPositionOffset": [0, 1, 0], "travelSpeed": 6,
     "effects": [{"effectName": "AdjustHealth", "potency": -1}]},
    {"name": "Mine", "abilityID": 26, "key": "Z", "colliderKeyPressDelay": true, "colliderDelayKey": "X",
     "duration": 3, "travelType": "NoTravel", "startingPositionOffset": [0, 1, 2],
     "effects": [{"effectName": "AdjustHealth", "potency": -1}]},
    {"name": "Stream", "abilityID": 21, "key": "U", "onKeyPress": false, "onKeyDown": true, "abilityRecast": 0.4,
     "startingPositionOffset": [0, 1, 0], "travelSpeed": 6,
     "effects": [{"effectName": "AdjustHealth", "potency": -1}]},
    {"name": "Ward", "abilityID": 22, "key": "I", "abilityToggle": "Hold", "travelType": "NoTravel", "duration": 0,
     "startingPositionOffset": [0, 1, 0], "useInitiatingAesthetics": true, "initiatingGraphic": "Halo",
     "initiatingAestheticDuration": 0, "stopMovementOnInitiate": true, "stopMovementOnInitiateDuration": 0},
    {"name": "Aura", "abilityID": 23, "key": "O", "abilityToggle": "OnOff", "travelType": "NoTravel", "duration": 0,
     "startingPositionOffset": [0, 1, 0], "manaCost": 10, "abilityRecast": 1, "useInitiatingAesthetics": true,
     "initiatingGraphic": "Halo", "initiatingAestheticDuration": 0})";

/// The crosshair's graphic, which only a set-up makes.
constexpr const char* kAimGraphic = R"({"useCrossHairOverrideAesthetics": true, "crossHairOverrideParticle": "Halo",
    "crossHairOverrideAestheticsPositionForwardOffset": 2})";

/// The player's inputs, each bound to its own key.
constexpr const char* kBindings = R"({"weaponBlockKey": "B", "weaponParryKey": "P", "nextWeapon": true,
    "nextWeaponKey": "N", "nextScrollKey": "E", "previousScrollKey": "Q", "reloadScrollAbilityKey": "R",
    "activateCurrentScrollAbilityKey": "T",
    "crosshairEnabled": true, "showCrossHairOnKey": true, "showCrossHairKey": "Mouse1", "tabTargetNextKey": "Tab",
    "autoTargetSelect": true, "autoTargetType": "Press", "autoTargetSoftTarget": false, "autoTargetInCamera": false,
    "autoTargetKey": "Y", "idleToggleKey": "End", "inputCancelKey": "Escape"})";

struct Input {
  const char* name;
  KeyCode key;
  const char* button = nullptr;  // a named button in place of the key
  const char* axis = nullptr;    // or an axis pushed all the way

  void Set(bool down) const {
    if (button) {
      MomentsTest::input().SetButton(button, down);
    } else if (axis) {
      MomentsTest::input().SetAxis(axis, down ? 1.0F : 0.0F);
    } else {
      MomentsTest::input().SetKey(key, down);
    }
  }
};

constexpr Input kInputs[] = {
    {"the bolt's key", KeyCode::F},
    {"the spell's key", KeyCode::G},
    {"the slash's key", KeyCode::H},
    {"the lunge's key", KeyCode::J},
    {"the held bolt's key", KeyCode::U},
    {"the held ward's key", KeyCode::I},
    {"the aura's key", KeyCode::O},
    {"the charge's key", KeyCode::C},
    {"the waiting shot's key", KeyCode::V},
    {"the key that initiates it", KeyCode::Return},
    {"the mine's key", KeyCode::Z},
    {"the key that sets the mine off", KeyCode::X},
    // The controller's own.
    {"the group's key", KeyCode::Digit3},
    {"the block key", KeyCode::B},
    {"the parry key", KeyCode::P},
    {"the next weapon key", KeyCode::N},
    {"the spare's own key", KeyCode::Digit2},
    {"the next scroll ability key", KeyCode::E},
    {"the previous scroll ability key", KeyCode::Q},
    {"a scroll ability's quick key", KeyCode::Digit5},
    {"the scroll reload key", KeyCode::R},
    {"the scroll ability's key", KeyCode::T},
    {"the idle stance key", KeyCode::End},
    {"the crosshair key", KeyCode::Mouse1},
    {"the next target key", KeyCode::Tab},
    {"the automatic target key", KeyCode::Y},
    {"the cancel key", KeyCode::Escape},
};

/// The abilities' keys come first in the list.
constexpr std::size_t kAbilityKeys = 12;

/// Keys and buttons of a hero on its own legs, with a camera, locked on to its target.
constexpr Input kMovementInputs[] = {
    {"the jump button", KeyCode::None, "Jump"}, {"the sprint key", KeyCode::LeftShift},
    {"the walk key", KeyCode::Comma},           {"the dodge key", KeyCode::L},
    {"the crosshair mode key", KeyCode::K},     {"the forward push", KeyCode::None, nullptr, "Vertical"},
};

struct Way {
  const char* name;
  void (*press)(MomentsTest&, const Input&);
};

constexpr Way kWays[] = {
    {"pressed for a frame",
     [](MomentsTest& t, const Input& input) {
       input.Set(true);
       t.Step();
       input.Set(false);
       t.Step();
     }},
    {"held for a second",
     [](MomentsTest& t, const Input& input) {
       input.Set(true);
       t.RunFor(1);
       input.Set(false);
       t.Step();
     }},
    // The input layer takes up one change a frame, so the presses come in the first and the third frame: the
    // closest that two presses can come, as they would from two frames in a row.
    {"pressed twice in one frame",
     [](MomentsTest& t, const Input& input) {
       for (const bool down : {true, false, true, false}) input.Set(down);
       t.Step(5);
     }},
};
/// The way whose runs also take the census: the longest.
constexpr const Way& kCounted = kWays[1];

/// What the hero holds to just after an input.
struct Holding {
  float mana = 0;
  int cooling = 0;  // abilities cooling down
  int weapon = 0;
  int scrollAbility = 0;
  bool idle = false;
  bool blocking = false;
  bool crosshair = false;
  int activating = 0;
  ObjectHandle target;

  bool operator==(const Holding&) const = default;
};

/// The moments' hero with a key bound to each of the player's inputs, brought to each moment of a fight and given one
/// input there, held against the moment without it.
class Inputs : public MomentsTest {
 public:
  struct Run {
    Holding held;   // just after the input
    Course course;  // once the moment is over
    Census census{};
  };

  static Holding Held() {
    const EntityPtr self = heroEntity();
    const auto& controller = *hero().GetComponent<Tarq_Controller>();
    return {self->manaValue(),
            Cooling(),
            self->currentEquippedWeapon() ? self->currentEquippedWeapon()->weaponID : 0,
            self->currentScrollAbility() ? self->currentScrollAbility()->abilityID : 0,
            self->inIdleMode(),
            self->IsWeaponBlocking(),
            controller.showCrossHairOverride,
            static_cast<int>(self->activatingAbilities().size()),
            self->target()};
  }

  /// Whether the hero reads no input at all at the moment: its controller off, or the game paused.
  static bool ReadsNoInput(const Moment& moment) {
    return std::string_view(moment.name) == "paused" || std::string_view(moment.name) == "stunned";
  }

  /// Nothing of an activation stays once it is over, but what the aura keeps while it is on.
  static void ExpectNothingUnderWay() {
    const EntityPtr self = heroEntity();
    for (const AbilityPtr& ability : self->CurrentAbilities()) {
      if (ability->abilityID == 23 && ability->isToggled()) continue;
      for (const ObjectList* pool : {&ability->preparingPool, &ability->initiatingPool}) {
        for (const ObjectHandle& graphic : *pool) {
          EXPECT_FALSE(graphic && graphic->activeInHierarchy())
              << graphic->name() << " of " << ability->name << " still shows";
        }
      }
    }
    const RunnerHandle runner = self->animationRunner();
    if (runner && runner->animationClip) ADD_FAILURE() << runner->animationClip->name() << " still plays";
    EXPECT_FALSE(self->animator()->GetBool("Casting"));
    if (self->healthValue() > 0 && hero().activeInHierarchy()) {
      EXPECT_TRUE(self->abilityActivationPermitted());
    }
  }

  /// How many of the hero's abilities are cooling down.
  static int Cooling() {
    int cooling = 0;
    for (const AbilityPtr& ability : heroEntity()->CurrentAbilities()) {
      if (ability->GetRemainingCooldown(heroEntity(), false) > 0) ++cooling;
    }
    return cooling;
  }

  /// The fixture's moments, and some that only the player's keys bring about.
  static std::vector<Moment> AllMoments() {
    std::vector<Moment> moments = Moments();
    const auto holding = [](KeyCode key) { return [key](MomentsTest&) { MomentsTest::input().SetKey(key, true); }; };
    moments.push_back({"holding the block key", holding(KeyCode::B), 10});
    moments.push_back({"holding the ward on", holding(KeyCode::I), 10});
    moments.push_back({"holding the held bolt's key", holding(KeyCode::U), 10});
    moments.push_back({"holding the crosshair key", holding(KeyCode::Mouse1), 10});
    moments.push_back({"the aura on", [](MomentsTest& t) { t.Press(KeyCode::O); }, 10});
    moments.push_back({"in the idle stance", [](MomentsTest& t) { t.Press(KeyCode::End); }, 60});
    moments.push_back({"preparing the charge", holding(KeyCode::C), 30});
    moments.push_back({"waiting for the key to initiate", [](MomentsTest& t) { t.Press(KeyCode::V); }, 20});
    moments.push_back({"a mine laid", [](MomentsTest& t) { t.Press(KeyCode::Z); }, 20});
    // Tabbing goes on from a target, and the cancel and the automatic target key let it go.
    moments.push_back({"a target held", [](MomentsTest&) {
                         hero().GetComponent<Tarq_Controller>()->SetNewTarget(ObjectHandle(&target()));
                       }});
    return moments;
  }

  /// The furnishing with the keys that the sweep presses, and the crosshair's graphic if the run aims; answers what
  /// shows under the hero once it is set up.
  std::map<std::string, int> FurnishTheRun(const Moment& moment, const Input* input, KeyCode heldInto, bool onItsLegs) {
    Restart();
    view_ = nullptr;
    if (!Scene::Find("Halo", engine::Among::AllLoaded)) SceneObject::CreateTemplate("Halo");
    Furnish({.animated = true, .moreAbilities = kKeyedAbilities});
    if (onItsLegs) PutOnItsLegs();
    auto& controller = *hero().GetComponent<Tarq_Controller>();
    Configure(controller, kBindings);
    // A set-up takes a third of a run, so only the runs that aim have the graphic.
    const auto aims = [](KeyCode key) { return key == KeyCode::Mouse1; };
    if ((input && aims(input->key)) || aims(heldInto) || std::string_view(moment.name).ends_with("crosshair key")) {
      Configure(controller, kAimGraphic);
      controller.Reload();
      Step(2);
    }
    const EntityPtr self = heroEntity();
    for (const auto& [id, key] : {std::pair{1, KeyCode::F}, {2, KeyCode::G}, {3, KeyCode::H}, {9, KeyCode::J}}) {
      controller.SetAbilityKey(id, key, self);
    }
    Configure(*self->FindAbility(5), R"({"scrollQuickKey": "Digit5"})");
    Configure(*self->AllWeapons()[1], R"({"enableWeaponOnInput": true, "weaponEnableKey": "Digit2"})");
    Configure(*self->FindAbilityGroup("Spare"),
              R"({"enableGroupedAbilitiesOnInput": true, "abilityGroupEnableKey": "Digit3"})");
    return ShownUnder(hero());
  }

  /// The moment, with `heldInto` held from half a second before it and let go in it, and `input` given in `way`;
  /// then every key is let go and the moment ends.
  Run BringAndPress(const Moment& moment, const Input* input, const Way* way, KeyCode heldInto) {
    if (heldInto != KeyCode::None) {
      MomentsTest::input().SetKey(heldInto, true);
      RunFor(0.5);
    }
    moment.bring(*this);
    Step(moment.frames);
    if (heldInto != KeyCode::None) {
      MomentsTest::input().SetKey(heldInto, false);
      Step(2);
    }
    if (input) way->press(*this, *input);
    Run run;
    run.held = Held();
    // Keys that the moment holds are let go with it.
    for (const Input& each : kInputs) each.Set(false);
    for (const Input& each : kMovementInputs) each.Set(false);
    Time::SetTimeScale(1);
    if (moment.leeway == Leeway::Settings) hero().GetComponent<Tarq_Controller>()->ToggleAI(false);
    RunFor(4);
    // The waiting shot waits for its key for as long as it takes.
    if (heroEntity()->IsActivatingAbility(heroEntity()->FindAbility(25))) {
      Press(KeyCode::Return);
      RunFor(2);
    }
    run.course = CourseOfTheHero();
    return run;
  }

  /// Once the keys are let go, nothing that they began is left on, held or showing beyond what showed at the start.
  static void ExpectNothingLeftOn(const Run& run, const std::map<std::string, int>& fresh) {
    const auto& controller = *hero().GetComponent<Tarq_Controller>();
    ExpectNothingUnderWay();
    EXPECT_FALSE(heroEntity()->IsWeaponBlocking()) << "it is left blocking";
    EXPECT_FALSE(controller.showCrossHairOverride) << "the crosshair is left switched";
    EXPECT_FALSE(controller.CrossHairOverrideGraphic && controller.CrossHairOverrideGraphic->activeInHierarchy())
        << "the crosshair's graphic is left showing";
    for (const AbilityPtr& ability : heroEntity()->CurrentAbilities()) {
      EXPECT_FALSE(ability->isToggled() && ability->abilityToggle == AbilityToggle::Hold)
          << ability->name << " stays on with its key let go";
    }
    for (const auto& [name, count] : run.course.shown) {
      if (name.starts_with("Ring") || (name == "Halo" && heroEntity()->FindAbility(23)->isToggled())) continue;
      EXPECT_LE(count, fresh.contains(name) ? fresh.at(name) : 0) << name << " is left showing";
    }
  }

  /// Destroys all and takes the census once it has settled.
  Census DestroyAllAndCount() {
    hero().Destroy();
    target().Destroy();
    Named("PickUp").Destroy();
    for (const ObjectHandle& object : broughtIn()) {
      if (object) object->Destroy();
    }
    if (view_) view_->Destroy();
    RunFor(15);
    for (const std::string& problem : TakeProblems()) EXPECT_FALSE(problem.starts_with("error")) << problem;
    return engine::World::TakeCensus();
  }

  /// Brings the hero to the moment, with `heldInto` held from half a second before it and let go in it, gives it
  /// `input` in `way` unless there is none, lets the moment end and sees that the hero still answers its keys; then,
  /// if `counted`, destroys all and takes the census once it has settled.
  Run RunThrough(const Moment& moment, const Input* input, const Way* way, KeyCode heldInto = KeyCode::None,
                 bool onItsLegs = false, bool counted = true) {
    const std::map<std::string, int> fresh = FurnishTheRun(moment, input, heldInto, onItsLegs);
    Run run = BringAndPress(moment, input, way, heldInto);
    if (input || heldInto != KeyCode::None) ExpectNothingLeftOn(run, fresh);
    if (heroEntity()->inIdleMode()) {
      // Drawing the weapon again holds it still for a while.
      Tarq_Utilities::RunOnHost(heroEntity()->ToggleIdleMode(false, true));
      RunFor(3);
    }
    if (onItsLegs && input) ExpectItsLegsAtRest();
    ExpectItAnswersItsKeys();
    // Warnings may come of the moment itself; an error is something that went wrong.
    for (const std::string& problem : TakeProblems()) EXPECT_FALSE(problem.starts_with("error")) << problem;
    if (counted) run.census = DestroyAllAndCount();
    return run;
  }

  /// Each of `inputs` in each way at each moment, held against the moment without it.
  void Sweep(std::span<const Input> inputs) {
    for (const Moment& moment : AllMoments()) {
      SCOPED_TRACE(moment.name);
      const Run alone = RunThrough(moment, nullptr, nullptr);
      for (const Input& input : inputs) {
        for (const Way& way : kWays) {
          SCOPED_TRACE(fmt::format("{} {}", input.name, way.name));
          const bool counted = &way == &kCounted;
          ExpectHeldTo(moment, input, way, alone, RunThrough(moment, &input, &way, KeyCode::None, false, counted));
        }
      }
    }
  }

  /// What an input must leave as it was at the moment: all of it where none is read, the scroll ability in the idle
  /// stance, the stance and the scroll ability under computer control, and mana but for an activation.
  static void ExpectHeldTo(const Moment& moment, const Input& input, const Way& way, const Run& alone,
                           const Run& given) {
    const bool scrollKey = input.key == KeyCode::E || input.key == KeyCode::Q || input.key == KeyCode::Digit5;
    if (std::string_view(moment.name) == "in the idle stance" && scrollKey) {
      EXPECT_EQ(given.held.scrollAbility, alone.held.scrollAbility) << "the stance heard a scroll key";
    }
    if (moment.leeway == Leeway::Settings && (scrollKey || input.key == KeyCode::End)) {
      EXPECT_EQ(given.held.scrollAbility, alone.held.scrollAbility) << "computer control heard a scroll key";
      EXPECT_EQ(given.held.idle, alone.held.idle) << "computer control heard the idle stance key";
    }
    if (ReadsNoInput(moment)) {
      EXPECT_EQ(given.held, alone.held) << "an input that is not read changed the hero";
    } else if (input.key == KeyCode::C && &way != &kCounted) {
      // Never held for its 1.5 s.
      EXPECT_EQ(given.held.mana, alone.held.mana) << "the charge cost though it was let go";
      EXPECT_EQ(given.held.cooling, alone.held.cooling) << "the charge cools down though it was let go";
    } else if (given.held.mana < alone.held.mana) {
      // Mana is taken only by an activation, and each one begins its cooldown.
      EXPECT_GT(given.held.cooling, alone.held.cooling) << "a cost was taken for nothing";
    }
    if (&way == &kCounted) ExpectSameCensus(given.census, alone.census);
  }

  /// Gives the hero a character body and a movement controller that jumps, faces the crosshair while "K" is held and
  /// is locked on to the target, which "L" lets go of for a while; and a camera behind it.
  void PutOnItsLegs() {
    SceneObject& view = CreateAt("View", {0, 2, -5});
    view.SetTag("MainCamera");
    view.AddComponent<Camera>();
    view_ = &view;
    Add<engine::CharacterController>(hero(), R"({"radius": 0.4, "height": 1.8})");
    auto& movement = Add<Tarq_MovementController>(hero(), R"({"allowJumping": true, "jumpForce": 5,
        "walkInIdleOnly": false, "enableCrosshairMovement": true, "crosshairModeKey": "K", "tempLockOffKey": "L"})");
    movement.lockOnTarget = &target();
    Settle();
  }

  /// Stands on the ground, neither aiming nor let go of its target, and runs at the forward push.
  void ExpectItsLegsAtRest() {
    auto& movement = *hero().GetComponent<Tarq_MovementController>();
    if (!hero().activeInHierarchy()) return;
    EXPECT_NEAR(hero().position().y, 0, 0.1F) << "it is left off the ground";
    EXPECT_EQ(movement.lockOnTarget, ObjectHandle(&target())) << "it is left let go of its target";
    // Clear of the target and of what was carried, where a ride may have put it.
    hero().SetPosition({-5, 0, -5});
    Step();
    const Vector3 before = hero().position();
    input().SetAxis("Vertical", 1);
    RunFor(0.5);
    input().SetAxis("Vertical", 0);
    Step();
    EXPECT_GT((hero().position() - before).WithY(0).Length(), 0.5F) << "it no longer runs";
  }

  /// Comes back if it fell or left, moves, blocks while the block key is held and only then, and fires the bolt at
  /// its key.
  void ExpectItAnswersItsKeys() {
    SceneObject& fighter = hero();
    for (const ObjectHandle& object : broughtIn()) {
      if (object && object != ObjectHandle(&fighter)) object->SetPosition({-10, 0, 10});
    }
    if (!fighter.activeInHierarchy()) {
      fighter.SetActive(true);
      Settle();
    }
    // Only the sword blocks.
    if (heroEntity()->currentEquippedWeapon() != heroEntity()->AllWeapons()[0]) {
      heroEntity()->EquipWeapon(1, false);
      RunFor(3);
    }
    fighter.SetPosition({});
    fighter.SetRotation({});
    Tarq_Utilities::RunOnHost(heroEntity()->MoveSelfByOffset({2, 0, 0}, 0, 0, 0.3F, 0, false));
    RunFor(0.6);
    EXPECT_GT(fighter.position().x, 1) << "it no longer moves";
    fighter.SetPosition({});
    Step();
    input().SetKey(KeyCode::B, true);
    RunFor(0.3);
    EXPECT_TRUE(heroEntity()->IsWeaponBlocking()) << "the block key no longer blocks";
    input().SetKey(KeyCode::B, false);
    RunFor(0.3);
    EXPECT_FALSE(heroEntity()->IsWeaponBlocking()) << "the block goes on with its key let go";
    const float before = HealthOf("Target");
    Press(KeyCode::F);
    RunFor(1.5);
    EXPECT_LT(HealthOf("Target"), before) << "the bolt's key no longer fires it";
  }

 private:
  ObjectHandle view_;
};

// The abilities' own keys, and the controller's keys, in two halves of one sweep.
TEST_F(Inputs, EveryAbilitysKeyAtEveryMomentLeavesNothingBehindAndTheFighterAnswersItsKeys) {
  Sweep(std::span(kInputs).first(kAbilityKeys));
}

TEST_F(Inputs, EveryOtherKeyAtEveryMomentLeavesNothingBehindAndTheFighterAnswersItsKeys) {
  Sweep(std::span(kInputs).subspan(kAbilityKeys));
}

TEST_F(Inputs, AKeyLetGoWhileItsEffectIsBarredLeavesNothingOn) {
  constexpr Input kHeld[] = {{"the block key", KeyCode::B},       {"the held ward's key", KeyCode::I},
                             {"the held bolt's key", KeyCode::U}, {"the crosshair key", KeyCode::Mouse1},
                             {"the spell's key", KeyCode::G},     {"the charge's key", KeyCode::C}};
  for (const Moment& moment : AllMoments()) {
    SCOPED_TRACE(moment.name);
    const Run alone = RunThrough(moment, nullptr, nullptr);
    for (const Input& held : kHeld) {
      SCOPED_TRACE(fmt::format("{} held into it and let go", held.name));
      ExpectSameCensus(RunThrough(moment, nullptr, nullptr, held.key).census, alone.census);
    }
  }
}

TEST_F(Inputs, EveryMoveAtEveryMomentLeavesTheFighterOnItsLegs) {
  for (const Moment& moment : AllMoments()) {
    SCOPED_TRACE(moment.name);
    const Run alone = RunThrough(moment, nullptr, nullptr, KeyCode::None, true);
    for (const Input& input : kMovementInputs) {
      for (const Way& way : std::span(kWays).first(2)) {
        SCOPED_TRACE(fmt::format("{} {}", input.name, way.name));
        const bool counted = &way == &kCounted;
        const Run given = RunThrough(moment, &input, &way, KeyCode::None, true, counted);
        if (counted) ExpectSameCensus(given.census, alone.census);
      }
    }
  }
}

}  // namespace
}  // namespace tarq
