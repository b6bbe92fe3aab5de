/*
 * Checks the ammunition of abilities, split into a clip and a reserve, and the swapping of scroll
 * abilities with their graphics, animations, icon and events. The ammunition tests equip one gun,
 * shoot or reload it, and read the on-screen counter, which shows the clip before the reserve. The
 * swap tests equip one ability after another and look at where the graphic hangs, which animation
 * state is playing and what the set and unset event reported. Much depends on timing, so game time
 * is run on in small amounts that end shortly before or after a delay or duration runs out. Tests
 * with several cases call StartOver() so that a round begins with a new fighter.
 */
#include <limits>

#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "toolkit/abilities/activation_fixture.h"
#include "toolkit/animation/animations_runner.h"

namespace tarq {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The gun swaps in no time and its counter is a text in the scene, so a test can shoot at once and
// read clip and reserve as the player would see them.
class AmmoTest : public ActivationTest {
 public:
  /// The current scroll ability, with clips of 5.
  Tarq_Ability& GiveGun(std::string_view json) {
    Add<Text>(SceneObject::Create("Ammo"));
    Configure(*hero, R"({"scrollAbilityammoGUIText": "Ammo"})");
    Tarq_Ability& gun = Give("Gun", R"({"UseAmmo": true, "clipSize": 5, "scrollSwapDuration": 0})");
    // The caller's settings go on after the defaults and may replace them, such as the clip size.
    // They must be in place before the equip below, which fills the first clip from them.
    Configure(gun, json);
    gun.scrollAbility = true;
    self->EquipScrollAbilityByID(gun.abilityID);
    Step(5);
    return gun;
  }
  // Presses the key more often than the clip allows without harm to the count: a shot at an empty
  // clip just does not fire. The five frames after a press let one shot finish before the next.
  void Shoot(int times) {
    for (int shot = 0; shot < times; ++shot) {
      Press(KeyCode::X);
      Step(5);
    }
  }
  // Reads "clip | reserve", such as "2 | 10", or a single total for a gun that does not use
  // reloads.
  static const std::string& Counter() { return ComponentOf<Text>("Ammo").text; }
  /// As a fall or a pooling does with the whole fighter, or a stun with its controller alone.
  void LeavePlay(bool wholeObject) {
    if (wholeObject) {
      hero->object().SetActive(false);
    } else {
      hero->SetEnabled(false);
    }
  }
};

// An automatic reload runs on the shared host: out of play, its fighter must not go on reloading out of sight.
TEST_F(AmmoTest, AnAutomaticReloadStopsWhileItsFighterIsOutOfPlay) {
  for (const bool wholeObject : {false, true}) {
    SCOPED_TRACE(wholeObject ? "object off" : "controller off");
    StartOver();
    // The 7 units split into 2 in the clip and 5 in reserve, so two of the five presses below fire
    // and empty the clip, which starts the reload.
    Tarq_Ability& gun = GiveGun(R"({"ammoCount": 7, "reloadDuration": 2, "useReload": true,
        "autoReloadWhenRequired": true, "useReloadAbilityAesthetics": true, "reloadAbilityGraphic": "Spark",
        "reloadAbilityAestheticDuration": 20})");
    Shoot(5);
    RunFor(0.3);
    ASSERT_TRUE(gun.isReloading);
    ASSERT_THAT(Shown(gun.reloadAbilityPool), SizeIs(1));
    LeavePlay(wholeObject);
    // Longer than the 2 s of the reload, so a reload that went on would have filled the clip by
    // now. The graphic's 20 s are far from over, so it can be gone only because it was taken away.
    RunFor(3);
    EXPECT_EQ(gun.currentAmmoClipCount, 0) << "the clip filled while out of play";
    EXPECT_THAT(Shown(gun.reloadAbilityPool), IsEmpty()) << "reload graphic left in the world";
  }
}

// A reload asked for by its key runs on the controller, and stops with it: its graphic goes with it.
TEST_F(AmmoTest, AReloadByItsKeyTakesItsGraphicAlongWhenItsFighterLeavesPlay) {
  for (const bool wholeObject : {false, true}) {
    SCOPED_TRACE(wholeObject ? "object off" : "controller off");
    StartOver();
    Tarq_Ability& gun = GiveGun(R"({"ammoCount": 12, "reloadDuration": 2, "useReloadAbilityAesthetics": true,
        "reloadAbilityGraphic": "Spark", "reloadAbilityAestheticDuration": 20})");
    Press(KeyCode::R);
    RunFor(0.8);
    ASSERT_TRUE(gun.isReloading);
    ASSERT_THAT(Shown(gun.reloadAbilityPool), SizeIs(1));
    LeavePlay(wholeObject);
    // Only about 1.8 s have passed since the key press, less than the 2 s of the reload. That
    // isReloading is false therefore shows a reload that was stopped, not one that finished.
    RunFor(1);
    EXPECT_FALSE(gun.isReloading);
    EXPECT_THAT(Shown(gun.reloadAbilityPool), IsEmpty()) << "reload graphic left in the world";
  }
}

TEST_F(AmmoTest, TheFirstClipLeavesWholeClipsInReserve) {
  // The first clip takes the remainder: 12 units in clips of 5 give 2 and leave 10. With no
  // remainder, as for 10, it takes a full clip. With reloadFillClip it takes as much as fits, so
  // 12 gives 5 and 3 gives 3. A clip size of 0 counts as 1, and without reloads there is no split
  // at all.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"ammoCount": 12})", "2 | 10"},
      {R"({"ammoCount": 10})", "5 | 5"},
      {R"({"ammoCount": 12, "reloadFillClip": true})", "5 | 7"},
      {R"({"ammoCount": 3, "reloadFillClip": true})", "3 | 0"},
      {R"({"ammoCount": 0})", "0 | 0"},
      {R"({"ammoCount": 12, "clipSize": 0})", "1 | 11"},
      {R"({"ammoCount": 12, "useReload": false})", "12"},
  };
  for (const auto& [settings, shown] : cases) {
    StartOver();
    GiveGun(settings);
    EXPECT_EQ(Counter(), shown) << settings;
  }
}

TEST_F(AmmoTest, AmmoForAnEmptyGunGoesToTheReserveAndStartsAReload) {
  Tarq_Ability& gun = GiveGun(R"({"ammoCount": 0})");
  // A gun that starts with nothing has not run dry by shooting, so it does not yet ask for a
  // reload. The flag appears only when ammunition arrives and there is something to load.
  ASSERT_FALSE(gun.reloadRequired);
  gun.AdjustAmmo(25, self, true);
  EXPECT_EQ(Counter(), "0 | 25");
  EXPECT_TRUE(gun.reloadRequired);
  EXPECT_TRUE(gun.IsReloading());
  RunFor(2.1);
  EXPECT_EQ(Counter(), "5 | 20");
  EXPECT_FALSE(gun.reloadRequired);
}

// An ammunition pick-up for a scroll ability that has never been out adds to its reserve; its first clip is still
// filled as it is taken out.
TEST_F(AmmoTest, AmmoGainedBeforeTheFirstEquipGoesIntoTheFirstClip) {
  for (const bool automatic : {true, false}) {
    StartOver();
    GiveGun(R"({"ammoCount": 12})");
    Tarq_Ability& rocket = Give("Rocket", R"({"scrollAbility": true, "UseAmmo": true, "clipSize": 5,
        "ammoCount": 12, "scrollSwapDuration": 0})");
    rocket.autoReloadWhenRequired = automatic;
    // The 3 units join the 12 before the split, so 15 divides evenly and the first clip is a full
    // 5 with 10 in reserve. Had the split come first, the result would be 2 in the clip and 13 in
    // reserve.
    self->AdjustAbilityAmmo(rocket.abilityID, 3);
    Press(KeyCode::N);
    Step(5);
    ASSERT_TRUE(rocket.IsCurrentScrollAbilityFor(self));
    EXPECT_EQ(Counter(), "5 | 10") << automatic;
    EXPECT_FALSE(rocket.reloadRequired) << automatic;
    EXPECT_FALSE(rocket.IsReloading()) << automatic;
  }
}

// As a computer fighter's rule may fire one that is not current.
TEST_F(AmmoTest, AScrollAbilityFiredBeforeItWasEverTakenOutFiresFromItsFirstClip) {
  GiveGun(R"({"ammoCount": 12})");
  Tarq_Ability& rocket = Give("Rocket", R"({"scrollAbility": true, "UseAmmo": true, "clipSize": 5,
      "ammoCount": 12, "scrollSwapDuration": 0})");
  ASSERT_TRUE(Cast(rocket));
  RunFor(1);
  // The first clip is split off by the cast itself: 12 becomes 2 and 10, and the shot leaves 1.
  // From then on ammoCount holds the reserve alone.
  EXPECT_EQ(rocket.currentAmmoClipCount, 1);
  EXPECT_EQ(rocket.ammoCount, 10);
  EXPECT_FALSE(rocket.reloadRequired);
}

// A clip that ran dry with nothing in reserve waits for ammunition, and reloads of its own accord once some comes; in
// the idle stance, where it is put away, once it is taken out again.
TEST_F(AmmoTest, AmmoForAGunThatRanDryStartsAReload) {
  for (const bool idle : {false, true}) {
    SCOPED_TRACE(idle ? "idle" : "in use");
    StartOver();
    Tarq_Ability& gun = GiveGun(R"({"ammoCount": 5})");
    Shoot(5);
    RunFor(3);
    ASSERT_EQ(Counter(), "0 | 0");
    ASSERT_TRUE(gun.reloadRequired);
    if (idle) {
      hero->StartRoutine(hero->ToggleIdleMode(true, true));
      Step(2);
    }
    self->AdjustAbilityAmmo(gun.abilityID, 7);
    // In use, the reload starts with the gain itself. In the idle stance it must wait, and the
    // clip is still empty 3 s later, well past the length of a reload.
    EXPECT_EQ(gun.IsReloading(), !idle);
    if (idle) {
      RunFor(3);
      EXPECT_EQ(gun.GetAmmoCount(), 0);
      hero->StartRoutine(hero->ToggleIdleMode(false, true));
      Step(2);
    }
    // From either path the wait now covers one whole reload, counted from the gain or from the
    // return out of the idle stance. It takes 5 of the 7 units and leaves 2.
    RunFor(2.1);
    EXPECT_EQ(Counter(), "5 | 2");
    EXPECT_FALSE(gun.reloadRequired);
  }
}

TEST_F(AmmoTest, AnEmptyClipReloadsItselfUntilTheReserveIsGone) {
  GiveGun(R"({"ammoCount": 7})");
  // The 7 units split into 2 and 5. Two shots empty the clip and start the reload, and the third
  // press finds nothing to fire.
  Shoot(3);
  EXPECT_EQ(Counter(), "0 | 5");
  RunFor(1.5);
  EXPECT_EQ(Counter(), "0 | 5");
  RunFor(0.5);
  EXPECT_EQ(Counter(), "5 | 0");
  Shoot(6);
  // Seven shots in all: two from the first clip and five from the second. The last of the six
  // presses above is refused, since the reserve is gone too.
  EXPECT_EQ(Fired(), "GunGunGunGunGunGunGun");
  EXPECT_THAT(Diagnostics(), testing::Contains("Not enough Ammo to use Gun"));
}

TEST_F(AmmoTest, AReloadLastsItsGameTimeHoweverLongTheFramesAre) {
  // At twenty times the speed a frame covers 1/3 s, and each look at the reload's clock every 0.5 s comes 2/3 s on.
  for (const float speed : {1.0F, 20.0F}) {
    SCOPED_TRACE(speed);
    StartOver();
    Tarq_Ability& gun = GiveGun(R"({"ammoCount": 15, "reloadDuration": 3})");
    Shoot(1);
    Time::SetTimeScale(speed);
    const float start = Time::now();
    // Started directly and not by the key, so that the reload begins at the very moment noted in
    // start.
    Tarq_Utilities::RunOnHost(gun.ReloadAmmo(self));
    ASSERT_TRUE(RunUntil([&] { return !gun.IsReloading(); }, 5));
    // The end can be noticed at most one frame late, and a frame covers more game time at a higher
    // speed: 1/3 s at twenty times. An error that added up over several looks at the clock would
    // exceed this.
    EXPECT_NEAR(Time::now() - start, 3, speed * kFrame + 1e-3);
    EXPECT_EQ(Counter(), "5 | 5");
    Time::SetTimeScale(1);
  }
}

TEST_F(AmmoTest, AClipHoldsNoMoreThanItsSizeAndAReloadDiscardsItsRest) {
  Tarq_Ability& gun = GiveGun(R"({"ammoCount": 14})");
  // The 14 units split into 4 and 10. With false as the last argument, a gain tops up the clip
  // first: 1 unit fills it to 5 and the other 2 raise the reserve to 12.
  gun.AdjustAmmo(3, self, false);
  EXPECT_EQ(Counter(), "5 | 12");
  // With true, the change goes to the reserve alone: 12 less 9 leaves 3, and the clip keeps its 5.
  gun.AdjustAmmo(-9, self, true);
  Shoot(1);
  EXPECT_EQ(Counter(), "4 | 3");
  Press(KeyCode::R);
  RunFor(2.1);
  // The reload throws away the 4 units left in the clip and loads the 3 from the reserve, so the
  // gun ends up with fewer than before.
  EXPECT_EQ(Counter(), "3 | 0");
}

TEST_F(AmmoTest, FiringEndsAReloadThatGoesUnitByUnit) {
  Tarq_Ability& gun = GiveGun(R"({"ammoCount": 15, "reloadFillClip": true, "reloadDuration": 1,
      "useReloadAbilityAesthetics": true, "reloadAbilityGraphic": "Spark", "reloadAbilityAestheticDuration": 0.9})");
  Shoot(5);
  // One unit goes in per second, so after 2.6 s two are loaded and the third is under way, with
  // its graphic showing.
  RunFor(2.6);
  EXPECT_EQ(Counter(), "2 | 8");
  EXPECT_THAT(Shown(gun.reloadAbilityPool), SizeIs(1));
  Shoot(1);
  RunFor(0.4);
  EXPECT_THAT(Shown(gun.reloadAbilityPool), IsEmpty());
  RunFor(3);
  // The shot used one of the two loaded units and ended the reload for good: 3 s later no further
  // unit has gone in. As the clip is not empty, nothing asks for a new reload.
  EXPECT_EQ(Counter(), "1 | 8");
  EXPECT_FALSE(gun.reloadRequired);
}

TEST_F(AmmoTest, AReloadPlaysItsClipWhileItLasts) {
  Tarq_Ability& gun = GiveGun(R"({"ammoCount": 15, "reloadDuration": 1, "useReloadAbilityAesthetics": true,
      "reloadAbilityAnimationRunnerClip": "Swing"})");
  Shoot(2);
  RunFor(1);
  // Makes sure that no clip from the two shots is still playing, so that the one seen during the
  // reload must be the reload's own.
  ASSERT_FALSE(self->animationRunner()->animationClip);
  Press(KeyCode::R);
  RunFor(0.5);
  EXPECT_TRUE(gun.isReloading);
  EXPECT_TRUE(self->animationRunner()->animationClip);
  RunFor(1.5);
  EXPECT_FALSE(gun.isReloading);
  EXPECT_FALSE(self->animationRunner()->animationClip);
}

TEST_F(AmmoTest, AnAutomaticReloadThatAnActivationCutShortStartsAgainWhileTheClipIsEmpty) {
  struct Case {
    const char* gun;
    bool firesTheLastUnit;  // otherwise another ability cuts in
    const char* emptied;
    const char* refilled;
  };
  // The first gun has loaded one unit by the time it is cut short, and the shot that cuts in uses
  // it up. The second loads a whole clip after 2 s and is cut short before that, so it has nothing
  // yet. Both are left with an empty clip, which must bring the reload back.
  const Case cases[] = {
      {R"({"ammoCount": 15, "reloadFillClip": true, "reloadDuration": 1})", true, "0 | 9", "5 | 4"},
      {R"({"ammoCount": 15, "reloadDuration": 2})", false, "0 | 10", "5 | 5"},
  };
  for (const Case& test : cases) {
    StartOver();
    Tarq_Ability& dodge = Give("Dodge", R"({"prepareTime": 1})");
    GiveGun(test.gun);
    Shoot(5);
    RunFor(1.6);
    if (test.firesTheLastUnit) {
      ASSERT_EQ(Counter(), "1 | 9");
      Shoot(1);
    } else {
      ASSERT_TRUE(dodge.Activate(self, true, true, false, false));
    }
    // By now the second gun's reload would have been complete had it not been cut short, so a clip
    // still at 0 shows that the time already spent was lost.
    RunFor(0.6);
    EXPECT_EQ(Counter(), test.emptied) << test.gun;
    RunFor(6);
    EXPECT_EQ(Counter(), test.refilled) << test.gun;
  }
}

TEST_F(AmmoTest, AReloadUnitByUnitShowsItsGraphicAgainForEachUnitButTheLastIfAsked) {
  // Three shots leave 2 of 5, so three units are loaded. The graphic shows at the start and again
  // after each unit but the last: 1 + 2 = 3 times, or once without the repeat.
  for (const auto& [repeat, shown] : {std::pair(true, 3U), std::pair(false, 1U)}) {
    StartOver();
    Tarq_Ability& gun = GiveGun(R"({"ammoCount": 15, "reloadFillClip": true, "reloadDuration": 1,
        "useReloadAbilityAesthetics": true, "reloadAbilityGraphic": "Spark", "reloadAbilityAestheticDuration": 9})");
    gun.reloadFillClipRepeatGraphic = repeat;
    Shoot(3);
    Press(KeyCode::R);
    // Enough for three units of 1 s, yet well within the 9 s that a graphic lasts, so those shown
    // so far are all still there to be counted.
    RunFor(3.6);
    EXPECT_EQ(Counter(), "5 | 7");
    EXPECT_FALSE(gun.IsReloading());
    EXPECT_THAT(Shown(gun.reloadAbilityPool), SizeIs(shown)) << repeat;
  }
}

TEST_F(AmmoTest, AReloadThatWasStoppedOrScrolledAwayCanBeStartedAgain) {
  Tarq_Ability& gun = GiveGun(R"({"ammoCount": 12})");
  Give("Other", R"({"scrollAbility": true})");
  Press(KeyCode::R);
  ASSERT_TRUE(gun.IsReloading());
  // The reload by key runs as a routine of the controller, so stopping the routines must also
  // clear the reloading state. Otherwise the next press of the key would find a reload still under
  // way.
  hero->StopAllRoutines();
  EXPECT_FALSE(gun.IsReloading());

  Press(KeyCode::R);
  Press(KeyCode::N);
  RunFor(3);
  EXPECT_EQ(gun.GetAmmoCount(), 2);
  // The other ability uses no ammunition, so the counter is hidden and the clip has to be read
  // from the gun itself.
  EXPECT_FALSE(ComponentOf<Text>("Ammo").enabled());
  // Taking the gun out again is enough to start the reload afresh, with no further press of the
  // reload key. The 2 units left in the clip are discarded, so 5 of the 10 in reserve remain.
  Press(KeyCode::N);
  RunFor(2.2);
  EXPECT_EQ(Counter(), "5 | 5");
}

TEST_F(AmmoTest, AReloadWithNothingToDoDoesNotStartOrHoldTheHeroBack) {
  // Three ways to have nothing to do: a clip that is already full, a reserve that is empty, and a
  // gun that does not reload. The key must then neither block other abilities nor log a complaint.
  for (const char* settings : {R"({"ammoCount": 10})", R"({"ammoCount": 3, "reloadFillClip": true})",
                               R"({"ammoCount": 12, "useReload": false})"}) {
    StartOver();
    Tarq_Ability& gun = GiveGun(settings);
    ClearLogs();
    Press(KeyCode::R);
    EXPECT_FALSE(gun.IsReloading()) << settings;
    EXPECT_TRUE(self->abilityActivationPermitted()) << settings;
    EXPECT_THAT(Diagnostics(), IsEmpty()) << settings;
  }
}

TEST_F(AmmoTest, AVastAmountFillsTheReserveWithoutOverflowing) {
  Tarq_Ability& gun = GiveGun(R"({"ammoCount": 12})");
  // The clip takes 3 to go from 2 to 5. The rest, added to the 10 in reserve, would pass the
  // largest int, so the reserve stops at that value instead of wrapping round to a negative one.
  gun.AdjustAmmo(std::numeric_limits<int>::max(), self, false);
  EXPECT_EQ(gun.GetAmmoCount(), 5);
  EXPECT_EQ(gun.ammoCount, std::numeric_limits<int>::max());
}

// The holster is an object of its own in the scene, not a part of the fighter, so the parent of
// the graphic tells whether the ability is out or put away.
class ScrollTest : public ActivationTest {
 public:
  /// A scroll ability whose graphic stays, on a holster while the ability is put away.
  Tarq_Ability& GiveAHolsteredStaff() {
    CreateAt("Holster", {0, 1, -1});
    return Give("Staff", R"({"scrollAbility": true, "useScrollAbilityAesthetics": true,
        "scrollAbilityGraphic": "Spark", "scrollAbilityAestheticDurationType": "Persistant",
        "scrollAbilityPersistantAestheticInactivePosition": "OnObject",
        "scrollAbilityPersistantAestheticInactivePositionOnObject": "Holster"})");
  }
};

TEST_F(ScrollTest, ASwapOrAReloadThatIsStoppedEndsItsAnimationAndFreesTheHands) {
  UseStateMachine();
  Give("Staff", R"({"scrollAbility": true})");
  Give("Gun", R"({"scrollAbility": true, "UseAmmo": true, "ammoCount": 60, "useScrollAbilityAesthetics": true,
      "scrollAbilityAnimatorParameter": "Swing", "scrollAbilityAnimatorParameterType": "Bool",
      "scrollAbilityAnimatorOnValue": "True", "scrollAbilityAnimatorOffValue": "False", "useReloadAbilityAesthetics": true,
      "reloadAbilityAnimatorParameter": "Swing", "reloadAbilityAnimatorParameterType": "Bool",
      "reloadAbilityAnimatorOnValue": "True", "reloadAbilityAnimatorOffValue": "False"})");
  // The order matters: the swap by N leaves the gun as the current ability, and only then does R
  // have something to reload.
  for (const KeyCode key : {KeyCode::N, KeyCode::R}) {
    RunFor(1.5);
    Press(key);
    RunFor(0.3);
    ASSERT_EQ(self->animator()->currentState().name, "Swing");
    ASSERT_FALSE(self->ikController()->enableIK);
    // Nothing else ends the swap or the reload here, so the clean-up has to come from the stopping
    // itself. Without it the animation would stay on and the hands would remain without their IK.
    hero->StopAllRoutines();
    Step(2);
    EXPECT_EQ(self->animator()->currentState().name, "Idle");
    EXPECT_TRUE(self->ikController()->enableIK);
  }
}

TEST_F(ScrollTest, ASwapAnimationLastsItsGameTimeHoweverLongTheFramesAre) {
  // At seven times the speed a frame covers 7/60 s, of which the second that the swap counts in is no whole number.
  for (const float speed : {1.0F, 7.0F}) {
    SCOPED_TRACE(speed);
    StartOver();
    UseStateMachine();
    Give("Staff", R"({"scrollAbility": true})");
    Give("Gun", R"({"scrollAbility": true, "useScrollAbilityAesthetics": true, "scrollAbilityAnimatorDuration": 4,
        "scrollAbilityAnimatorParameter": "Swing", "scrollAbilityAnimatorParameterType": "Bool",
        "scrollAbilityAnimatorOnValue": "True", "scrollAbilityAnimatorOffValue": "False"})");
    RunFor(1.5);
    Time::SetTimeScale(speed);
    const auto swinging = [&] { return self->animator()->GetBool("Swing"); };
    Press(KeyCode::N);
    // Timing starts when the parameter is seen to turn on, not at the key press, so that whatever
    // the swap does before its animation is not counted.
    ASSERT_TRUE(RunUntil(swinging, 1));
    const float start = Time::now();
    ASSERT_TRUE(RunUntil([&] { return !swinging(); }, 5));
    EXPECT_NEAR(Time::now() - start, 4, (speed * kFrame) + 1e-3);
    Time::SetTimeScale(1);
  }
}

// The two animations of the unequip have separate lengths, 2 s for the animator and 1 s for the
// clip. They are looked at after 0.5 s, when both play, after 1.5 s, when only the animator does,
// and after 2.2 s, when neither does. The wand has no animations that could be mistaken for them.
TEST_F(ScrollTest, AnUnequipPlaysItsOwnAnimationsForTheirOwnTimes) {
  UseStateMachine();
  Give("Staff", R"({"scrollAbility": true, "useScrollAbilityAesthetics": true,
      "scrollAbilityDeactivateAnimatorParameter": "Swing", "scrollAbilityDeactivateAnimatorParameterType": "Bool",
      "scrollAbilityDeactivateAnimatorOnValue": "True", "scrollAbilityDeactivateAnimatorOffValue": "False",
      "scrollAbilityDeactivateAnimatorDuration": 2, "scrollAbilityDeactivateAnimationRunnerClip": "Swing",
      "scrollAbilityDeactivateAnimationRunnerClipDuration": 1})");
  Give("Wand", R"({"scrollAbility": true})");
  RunFor(1.5);
  ASSERT_EQ(self->animator()->currentState().name, "Idle");
  Press(KeyCode::N);
  RunFor(0.5);
  EXPECT_EQ(self->animator()->currentState().name, "Swing");
  EXPECT_TRUE(self->animationRunner()->animationClip);
  RunFor(1);
  EXPECT_EQ(self->animator()->currentState().name, "Swing");
  EXPECT_FALSE(self->animationRunner()->animationClip);
  RunFor(0.7);
  EXPECT_EQ(self->animator()->currentState().name, "Idle");
}

TEST_F(ScrollTest, TheIconIsThatOfTheCurrentAbilityAndClearWhenItHasNone) {
  const RawImage& icon = Add<RawImage>(SceneObject::Create("Icon"));
  Configure(*hero, R"({"scrollAbilityImageGUI": "Icon"})");
  Give("Staff", R"({"scrollAbility": true, "iconImage": "Pictures/TargetRing"})");
  Give("Wand", R"({"scrollAbility": true})");
  RunFor(1.5);
  EXPECT_TRUE(icon.enabled() && icon.texture);
  EXPECT_FLOAT_EQ(icon.color.a, 0.7F);
  Press(KeyCode::N);
  Step(5);
  // An ability without a picture must not leave the last one's on show. The image loses its
  // texture and also turns fully transparent, as it would otherwise be drawn as a plain rectangle.
  EXPECT_FALSE(icon.texture);
  EXPECT_EQ(icon.color.a, 0);
}

TEST_F(ScrollTest, APersistentGraphicIsHolsteredAndATimedOneGoes) {
  Tarq_Ability& staff = GiveAHolsteredStaff();
  Tarq_Ability& orb =
      Give("Orb", R"({"scrollAbility": true, "useScrollAbilityAesthetics": true, "scrollAbilityGraphic": "Spark"})");
  RunFor(1.1);
  const ObjectHandle graphic = staff.scrollAbilityAesthetic();
  EXPECT_EQ(graphic->parent(), &hero->object());

  Press(KeyCode::N);
  RunFor(1.1);
  // The same object is moved to the holster, not hidden and replaced by another, so the handle
  // taken earlier is still the one that the pool shows.
  EXPECT_THAT(Shown(staff.scrollActivatePool), ElementsAre(graphic));
  EXPECT_EQ(graphic->parent(), &Named("Holster"));
  EXPECT_THAT(Shown(orb.scrollActivatePool), SizeIs(1));

  // Disabling the current ability hands over to the staff, and the orb's graphic goes with the
  // swap.
  orb.Disable(self);
  RunFor(1.1);
  EXPECT_TRUE(staff.IsCurrentScrollAbilityFor(self));
  EXPECT_THAT(Shown(orb.scrollActivatePool), IsEmpty());
  staff.Disable(self);
  // Checked without running a frame: disabling the ability hides the holstered graphic at once.
  EXPECT_FALSE(graphic->activeInHierarchy());
}

// Nothing is left to put it away once its entity has gone, or while it is out of play; a return shows it anew.
TEST_F(ScrollTest, AGraphicShownOnAnotherObjectGoesWithItsEntity) {
  // The banner carries the graphic both while the staff is out and while it is put away. It is no
  // part of the fighter, so the graphic would stay behind in the world unless it is taken away
  // expressly.
  for (const bool destroyed : {true, false}) {
    for (const bool holstered : {false, true}) {
      SCOPED_TRACE(fmt::format("{}, {}", destroyed ? "destroyed" : "out of play", holstered ? "holstered" : "shown"));
      StartOver();
      CreateAt("Banner", {3, 0, 3});
      Tarq_Ability& staff = Give("Staff", R"({"scrollAbility": true, "useScrollAbilityAesthetics": true,
          "scrollAbilityGraphic": "Spark", "scrollAbilityStartPosition": "OnObject",
          "scrollAbilityPositionOnObject": "Banner", "scrollAbilityAestheticDurationType": "Persistant",
          "scrollAbilityPersistantAestheticInactivePosition": "OnObject",
          "scrollAbilityPersistantAestheticInactivePositionOnObject": "Banner"})");
      Give("Orb", R"({"scrollAbility": true})");
      RunFor(1.1);
      const ObjectHandle graphic = staff.scrollAbilityAesthetic();
      ASSERT_TRUE(graphic);
      if (holstered) {
        Press(KeyCode::N);
        RunFor(1.1);
      }
      ASSERT_TRUE(graphic->activeInHierarchy());
      ASSERT_EQ(graphic->parent(), &Named("Banner"));

      TakeTheHeroOutOfPlay(destroyed);
      RunFor(0.5);
      // The graphic may have been destroyed, which leaves the handle empty, or merely switched
      // off. Either will do.
      EXPECT_TRUE(!graphic || !graphic->activeInHierarchy());
      if (destroyed) continue;

      hero->object().SetActive(true);
      RunFor(1.5);
      // The handle is fetched again, since the graphic shown after the return need not be the same
      // object as before.
      const ObjectHandle back = staff.scrollAbilityAesthetic();
      ASSERT_TRUE(back);
      EXPECT_TRUE(back->activeInHierarchy());
      EXPECT_EQ(back->parent(), &Named("Banner"));
    }
  }
}

// As an effect that enables an ability does, whether or not the ability is already enabled.
TEST_F(ScrollTest, EnablingTheCurrentOneAgainLeavesItsGraphicOut) {
  Tarq_Ability& staff = GiveAHolsteredStaff();
  RunFor(1.1);
  const ObjectHandle graphic = staff.scrollAbilityAesthetic();
  ASSERT_EQ(graphic->parent(), &hero->object());
  hero->EnableAbility(staff.abilityID);
  RunFor(1.1);
  EXPECT_TRUE(staff.IsCurrentScrollAbilityFor(self));
  // Had the repeated enabling equipped the staff anew or put it away, the graphic would have moved
  // to the holster in the meantime.
  EXPECT_EQ(graphic->parent(), &hero->object());
}

TEST_F(ScrollTest, AHolsteredGraphicWaitsForItsDelayAndATimedOneLastsItsTime) {
  CreateAt("Holster", {0, 1, -1});
  Tarq_Ability& staff = Give("Staff", R"({"scrollAbility": true, "useScrollAbilityAesthetics": true,
      "scrollAbilityGraphic": "Spark", "scrollAbilityAestheticDurationType": "Persistant",
      "scrollAbilityPersistantAestheticInactivePosition": "OnObject",
      "scrollAbilityPersistantAestheticInactivePositionOnObject": "Holster", "scrollAbilityGraphicDeactivateDelay": 0.6})");
  Tarq_Ability& orb = Give("Orb", R"({"scrollAbility": true, "useScrollAbilityAesthetics": true,
      "scrollAbilityGraphic": "Spark", "scrollAbilityAestheticDuration": 0.8})");
  RunFor(1.1);
  const ObjectHandle graphic = staff.scrollAbilityAesthetic();
  ASSERT_EQ(graphic->parent(), &hero->object());

  // The times below count from this swap. The staff's graphic stays on the hero for 0.6 s, so it
  // is still there at 0.4 and holstered at 0.7. The orb's lasts 0.8 s, so it shows at 0.7 and is
  // gone at 0.9, although the orb remains the current ability.
  Press(KeyCode::N);
  RunFor(0.4);
  EXPECT_EQ(graphic->parent(), &hero->object());
  EXPECT_THAT(Shown(orb.scrollActivatePool), SizeIs(1));
  RunFor(0.3);
  EXPECT_EQ(graphic->parent(), &Named("Holster"));
  EXPECT_THAT(Shown(orb.scrollActivatePool), SizeIs(1));
  RunFor(0.2);
  EXPECT_THAT(Shown(orb.scrollActivatePool), IsEmpty());
  EXPECT_TRUE(orb.IsCurrentScrollAbilityFor(self));
}

TEST_F(ScrollTest, APersistentGraphicGoesWhereTheLastSwapSendsItWhateverItsDelays) {
  struct Case {
    const char* delay;
    std::vector<bool> toStaff;  // one swap after another, 0.2 seconds apart
  };
  // The swaps follow faster than the 0.6 s delay, so a move that is still waiting has been
  // overtaken. In the first case the holstering due at 0.6 s must not happen, as the staff was
  // taken up again at 0.2 s. In the second the showing due at 0.8 s must not happen, as the staff
  // was put away again at 0.4 s.
  for (const Case& test : {Case{"scrollAbilityGraphicDeactivateDelay", {false, true}},
                           Case{"scrollAbilityGraphicActivateDelay", {false, true, false}}}) {
    StartOver();
    CreateAt("Holster", {0, 1, -1});
    Tarq_Ability& staff = Give("Staff", R"({"scrollAbility": true, "useScrollAbilityAesthetics": true,
        "scrollAbilityGraphic": "Spark", "scrollAbilityAestheticDurationType": "Persistant", "scrollSwapDuration": 0,
        "scrollAbilityPersistantAestheticInactivePosition": "OnObject",
        "scrollAbilityPersistantAestheticInactivePositionOnObject": "Holster"})");
    Configure(staff, std::string(R"({")") + test.delay + R"(": 0.6})");
    Tarq_Ability& orb = Give("Orb", R"({"scrollAbility": true, "scrollSwapDuration": 0})");
    RunFor(1.1);
    const ObjectHandle graphic = staff.scrollAbilityAesthetic();
    ASSERT_EQ(graphic->parent(), &hero->object()) << test.delay;

    for (const bool toStaff : test.toStaff) {
      self->EquipScrollAbilityByID((toStaff ? staff : orb).abilityID);
      RunFor(0.2);
    }
    // Long enough for the overtaken delays to run out as well, so that a late move would show.
    RunFor(1.0);
    const bool staffLast = test.toStaff.back();
    ASSERT_EQ(staff.IsCurrentScrollAbilityFor(self), staffLast) << test.delay;
    EXPECT_EQ(graphic->parent(), staffLast ? &hero->object() : &Named("Holster")) << test.delay;
    EXPECT_THAT(Shown(staff.scrollActivatePool), ElementsAre(graphic)) << test.delay;
  }
}

TEST_F(ScrollTest, TakingAnAbilityUpAgainWhileItIsPutAwayKeepsItsGraphic) {
  // Putting the staff away plays a clip of 1 s. After 0.3 s that unequip is still running when the
  // staff is taken up again, and after 1.5 s it is over.
  for (const float away : {0.3F, 1.5F}) {
    StartOver();
    Tarq_Ability& staff = Give("Staff", R"({"scrollAbility": true, "useScrollAbilityAesthetics": true,
        "scrollSetUnsetRaiseEvent": true, "scrollAbilityGraphic": "Spark", "scrollSwapDuration": 0,
        "scrollAbilityDeactivateAnimationRunnerClip": "Swing", "scrollAbilityDeactivateAnimationRunnerClipDuration": 1})");
    Tarq_Ability& orb = Give("Orb", R"({"scrollAbility": true, "scrollSwapDuration": 0})");
    // Records what the event says of the staff, in order. The last entry has to agree with whether
    // it is the current ability, or a listener would be left with the wrong state.
    std::vector<bool> staffSet;
    hero->onScrollAbilitySetAndUnset.Subscribe(*hero, [&](int id, const auto& /*name*/, bool set) {
      if (id == staff.abilityID) staffSet.push_back(set);
    });
    RunFor(1.1);
    ASSERT_THAT(Shown(staff.scrollActivatePool), SizeIs(1));
    self->EquipScrollAbilityByID(orb.abilityID);
    RunFor(away);
    self->EquipScrollAbilityByID(staff.abilityID);
    RunFor(2);
    ASSERT_TRUE(staff.IsCurrentScrollAbilityFor(self)) << away;
    EXPECT_THAT(Shown(staff.scrollActivatePool), SizeIs(1)) << away;
    ASSERT_FALSE(staffSet.empty());
    EXPECT_TRUE(staffSet.back()) << away << ": the late unequip said last that it was unset";

    // Put away once more, this time without being taken up again: keeping the graphic above must
    // not stop a later unequip from removing it.
    self->EquipScrollAbilityByID(orb.abilityID);
    RunFor(1.5);
    EXPECT_THAT(Shown(staff.scrollActivatePool), IsEmpty()) << away;
    EXPECT_FALSE(staffSet.back()) << away;
    // The listener refers to variables of this round, so it must not outlive them.
    hero->onScrollAbilitySetAndUnset.Unsubscribe(*hero);
  }
}

TEST_F(ScrollTest, AnEquipOvertakenDuringItsAnimationNeitherSaysSetNorReloads) {
  UseStateMachine();
  Give("First", R"({"scrollAbility": true, "scrollSwapDuration": 0})");
  Tarq_Ability& staff = Give("Staff", R"({"scrollAbility": true, "scrollSetUnsetRaiseEvent": true,
      "scrollSwapDuration": 0, "useScrollAbilityAesthetics": true, "scrollAbilityAnimatorParameter": "Swing",
      "scrollAbilityAnimatorParameterType": "Bool", "scrollAbilityAnimatorOnValue": "True",
      "scrollAbilityAnimatorOffValue": "False", "UseAmmo": true, "useReload": true, "clipSize": 5, "ammoCount": 10,
      "autoReloadWhenRequired": true, "reloadDuration": 1})");
  Tarq_Ability& orb = Give("Orb", R"({"scrollAbility": true, "scrollSwapDuration": 0})");
  RunFor(1.1);
  // The empty clip and the flag make the staff due for a reload as soon as its equip completes, so
  // an overtaken equip that carried on would give itself away by drawing on the 10 units in
  // reserve.
  staff.currentAmmoClipCount = 0;
  staff.reloadRequired = true;
  std::vector<bool> staffSet;
  hero->onScrollAbilitySetAndUnset.Subscribe(*hero, [&](int id, const auto& /*name*/, bool set) {
    if (id == staff.abilityID) staffSet.push_back(set);
  });

  self->EquipScrollAbilityByID(staff.abilityID);
  RunFor(1);
  // The orb takes over 1 s into the staff's animation. The staff then reports only that it was
  // unset, without ever having said that it was set.
  self->EquipScrollAbilityByID(orb.abilityID);
  RunFor(4);
  ASSERT_TRUE(orb.IsCurrentScrollAbilityFor(self));
  EXPECT_THAT(staffSet, ElementsAre(false));
  EXPECT_EQ(staff.ammoCount, 10);
  EXPECT_FALSE(staff.isReloading);
}

// The reload that the set-up starts after the set event would run out of sight for a fighter that a listener of the
// event has taken out of play, and fill the clip there.
TEST_F(ScrollTest, AListenerOfTheSetEventThatTakesTheFighterOutOfPlayLeavesItsReloadToItsReturn) {
  for (const auto& [name, takeOut] : WaysOutOfPlay()) {
    SCOPED_TRACE(name);
    StartOver();
    Give("First", R"({"scrollAbility": true, "scrollSwapDuration": 0})");
    // Held by a shared pointer, because a listener may take the fighter away altogether and the
    // fields of the ability are still read after that.
    const AbilityPtr staff = Give("Staff", R"({"scrollAbility": true, "scrollSetUnsetRaiseEvent": true,
        "scrollSwapDuration": 0, "UseAmmo": true, "useReload": true, "clipSize": 5, "ammoCount": 10,
        "autoReloadWhenRequired": true, "reloadDuration": 1})")
                                 .shared_from_this();
    RunFor(1.1);
    staff->currentAmmoClipCount = 0;
    staff->reloadRequired = true;
    SceneObject& fighter = hero->object();
    hero->onScrollAbilitySetAndUnset.Subscribe(*hero, [&fighter, takeOut = takeOut](int, const auto&, bool set) {
      // Reacts to the set event alone, so the fighter is still in play while the first ability is
      // put away.
      if (set) takeOut(fighter);
    });
    self->EquipScrollAbilityByID(staff->abilityID);
    // Three times the length of the reload, so one that ran on out of play would have filled the
    // clip by now.
    RunFor(3);
    EXPECT_FALSE(staff->isReloading);
    EXPECT_EQ(staff->currentAmmoClipCount, 0);
    EXPECT_EQ(staff->ammoCount, 10);
    // Only a fighter that was switched off is brought back here. The listener has to go first, or
    // the set event on the return would take the fighter out of play again.
    if (name != std::string_view("switched off")) continue;
    hero->onScrollAbilitySetAndUnset.Unsubscribe(*hero);
    fighter.SetActive(true);
    RunFor(4);
    EXPECT_EQ(staff->currentAmmoClipCount, 5) << "back in play, it reloads";
  }
}

TEST_F(ScrollTest, SetUpsThatOverlapShowTheGraphicOnce) {
  Tarq_Ability& staff =
      Give("Staff", R"({"scrollAbility": true, "useScrollAbilityAesthetics": true, "scrollAbilityGraphic": "Spark"})");
  // Putting this one away takes a frame, so each set-up puts the staff away before any takes it out again.
  Give("Wand", R"({"scrollAbility": true, "useScrollAbilityAesthetics": true})");
  RunFor(1.1);
  for (int round = 0; round < 2; ++round) {
    // No frame runs between the three calls, so the set-ups overlap. The second round repeats this
    // from the state that the first one left behind.
    for (int setUp = 0; setUp < 3; ++setUp) self->SetupWeaponsAndScrollAbilities(-1, true);
    RunFor(0.5);
    EXPECT_TRUE(staff.IsCurrentScrollAbilityFor(self));
    EXPECT_THAT(Shown(staff.scrollActivatePool), SizeIs(1)) << round;
  }
}

// A copy of a fighter with its graphic out comes with a copy of the graphic, which none of the copy's abilities
// holds, and shows its own as well.
TEST_F(ScrollTest, ACopyOfAFighterShowsOnlyItsOwnGraphic) {
  GiveAHolsteredStaff();
  RunFor(1.1);
  SceneObject& copy = hero->object().Instantiate();
  RunFor(2);
  // Inactive parts are counted too, so a copied graphic that was merely hidden, and not removed or
  // used, would still be found.
  const auto sparks = [](const SceneObject& fighter) {
    return std::ranges::count_if(fighter.SelfAndDescendants(engine::Include::Inactive),
                                 [](const ObjectHandle& part) { return part->name() == "Spark"; });
  };
  EXPECT_EQ(sparks(copy), 1);
  EXPECT_EQ(sparks(hero->object()), 1);
}

TEST_F(ScrollTest, AQuietEquipShowsTheGraphicAtOnceAndPlaysNothing) {
  for (const bool aesthetic : {true, false}) {
    StartOver();
    UseStateMachine();
    Give("First", R"({"scrollAbility": true})");
    Tarq_Ability& staff = Give("Staff", R"({"scrollAbility": true, "useScrollAbilityAesthetics": true,
        "scrollAbilityGraphic": "Spark", "scrollAbilityGraphicActivateDelay": 1,
        "scrollAbilityAnimatorParameter": "Swing", "scrollAbilityAnimatorParameterType": "Bool",
        "scrollAbilityAnimatorOnValue": "True", "scrollAbilityAnimatorOffValue": "False"})");
    // An equip with aesthetics waits out the graphic's delay of 1 s, plays the animation and takes
    // the hands off their IK, so after 0.3 s nothing is shown yet. A quiet one skips all of this,
    // the delay included, but makes the staff current just the same.
    self->EquipNextScrollAbility(aesthetic);
    RunFor(0.3);
    EXPECT_TRUE(staff.IsCurrentScrollAbilityFor(self));
    EXPECT_THAT(Shown(staff.scrollActivatePool), SizeIs(aesthetic ? 0 : 1)) << aesthetic;
    EXPECT_EQ(self->animator()->currentState().name, aesthetic ? "Swing" : "Idle") << aesthetic;
    EXPECT_EQ(self->ikController()->enableIK, !aesthetic) << aesthetic;
  }
}

TEST_F(ScrollTest, AGraphicThatAppearsAfterItsDelayStillPlaysItsPart) {
  // The graphic has an animator of its own, and the settings below send the parameter to it and
  // not to the fighter. While the graphic waits for its delay it exists but is inactive, so the
  // parameter has to reach it once it appears.
  SceneObject& lamp = SceneObject::CreateTemplate("Lamp");
  lamp.AddComponent<Animator>().stateMachine =
      engine::MakeStateMachine(R"({"parameters": [{"name": "Glow", "kind": "Bool"}], "states": [{"name": "Idle"}]})");
  Give("First", R"({"scrollAbility": true})");
  Tarq_Ability& staff = Give("Staff", R"({"scrollAbility": true, "useScrollAbilityAesthetics": true,
      "scrollAbilityGraphic": "Lamp", "scrollAbilityGraphicActivateDelay": 0.5, "scrollAbilityAnimateOnEntity": false,
      "scrollAbilityAnimateOnScrollGraphic": true, "scrollAbilityAnimatorParameter": "Glow",
      "scrollAbilityAnimatorParameterType": "Bool", "scrollAbilityAnimatorOnValue": "True",
      "scrollAbilityAnimatorOffValue": "False", "scrollAbilityAnimatorDuration": 2})");
  self->EquipNextScrollAbility(true);
  RunFor(0.3);
  const ObjectHandle graphic = staff.scrollAbilityAesthetic();
  ASSERT_TRUE(graphic && !graphic->activeInHierarchy());
  RunFor(0.5);
  ASSERT_TRUE(graphic->activeInHierarchy());
  EXPECT_TRUE(graphic->GetComponent<Animator>()->GetBool("Glow"));
  RunFor(1.5);
  // About 2.3 s after the equip the glow is already off, so its 2 s count from the equip. Counted
  // from the appearance at 0.5 s they would run to 2.5 s.
  EXPECT_FALSE(graphic->GetComponent<Animator>()->GetBool("Glow"));
}

TEST_F(ScrollTest, TheSetEventFollowsTheAnimation) {
  UseStateMachine();
  Give("First", R"({"scrollAbility": true})");
  Give("Staff", R"({"scrollAbility": true, "scrollSetUnsetRaiseEvent": true, "useScrollAbilityAesthetics": true,
      "scrollAbilityAnimationRunnerClip": "Swing", "scrollAbilityAnimationRunnerClipDuration": 0.5,
      "scrollAbilityAnimatorParameter": "Swing", "scrollAbilityAnimatorParameterType": "Bool",
      "scrollAbilityAnimatorOnValue": "True", "scrollAbilityAnimatorOffValue": "False"})");
  bool set = false;
  hero->onScrollAbilitySetAndUnset.Subscribe(*hero, [&](int, auto&, bool isSet) { set = isSet; });

  self->EquipNextScrollAbility(true);
  // The clip of 0.5 s is long over by now, but the animator's state still plays. The event waits
  // for the longer of the two and comes only once the state has returned to idle.
  RunFor(2.4);
  EXPECT_EQ(self->animator()->currentState().name, "Swing");
  EXPECT_FALSE(set);
  RunFor(0.3);
  EXPECT_EQ(self->animator()->currentState().name, "Idle");
  EXPECT_TRUE(set);
}

}  // namespace
}  // namespace tarq
