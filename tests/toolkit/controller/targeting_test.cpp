/*
 * Drives a fighter's Tarq_Controller by clicks, hovering, key presses and direct calls, then reads
 * back which objects it holds as its hard and its soft target. The fixture puts Left and Right on
 * the ground, AddHero adds the fighter at the origin, and the tests compare object names, heard
 * events, log lines and what is shown: health bars, outlines, shaders and indicators. In SetTarget
 * the second argument chooses the soft target when true; the true given to RemoveTarget lets go
 * even under disableDeselect. A test that calls Restart has to build its scene again before it
 * adds a fighter.
 */
#include <fmt/core.h>

#include "aiming_test.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/shader.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "toolkit/hud/outline_glow.h"

namespace tarq {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Aiming points, not standing places: the entities stand at the same x and z with y 0, and a click
// goes one unit above their feet. From the origin Left is about 10.8 away and Right about 12.6, so
// Left is the nearer wherever distance decides.
constexpr Vector3 kLeft{-4, 1, 10};
constexpr Vector3 kRight{4, 1, 12};
// High enough that a ray towards it meets neither the ground nor the two targets; clicking here
// stands for clicking on nothing.
constexpr Vector3 kSky{0, 20, 60};

// The ground and both targets exist before the fighter does, with Left added first. The tabbing
// tests rely on that order, and the automatic targeting tests on Left being the nearer.
class TargetingTest : public AimingTest {
 public:
  TargetingTest() {
    AddGround();
    AddTarget("Left", kLeft.WithY(0));
    AddTarget("Right", kRight.WithY(0));
  }

  // Places the fighter at the origin and returns it after Settle. Logging goes on before Settle,
  // so diagnosticLog can be checked from then on. A test passing its own JSON replaces the default
  // whole, so it must name targetSelectType again if it wants clicks to select.
  Tarq_Controller& AddHero(std::string_view json = R"({"targetSelectType": "Mouse"})") {
    hero_ = AddFighter("Hero", {}, json);
    hero_->enableDiagnosticLogging = true;
    Settle();
    return *hero_;
  }

  // An empty handle reads as "nothing", which lets tests compare names without first asking
  // whether there is a target.
  std::string hard() const { return NameOf(hero_->GetCurrentTarget()); }
  std::string soft() const { return NameOf(hero_->GetCurrentSoftTarget()); }
  // Reads the hard target alone; a key that should move the soft target has to be checked with
  // soft() or through its event.
  std::string After(KeyCode key) {
    Press(key);
    return hard();
  }
  /// A boss whose health shows on `bar` only while it is selected.
  SceneObject& AddBossWithBar(SceneObject& bar) {
    // The boss's JSON refers to the slider by the name "Bar", so the object passed in must carry
    // that name and exist before the boss is added.
    bar.AddComponent<Slider>();
    return AddTarget("Boss", {0, 0, 8}, R"({"HealthGUIList": [
      {"healthSlider": "Bar", "onlyShowSliderWhenSelected": true}]})")
        .object();
  }
  // The source is the same for all of them, so tests tell one mark's shader from another by its
  // name.
  static Shader& MakeShader(const char* name) {
    return Resources::Create<Shader>(name, "#pass Flat\n#fragment\nvoid main() { result = vec4(1.0); }\n", name);
  }

 protected:
  // A handle rather than a reference because some tests destroy the fighter from within a
  // listener; it then turns false and can still be asked.
  Handle<Tarq_Controller> hero_;
};

TEST_F(TargetingTest, ClickingSelectsAnEntityIgnoresSceneryAndDeselectsOnNothing) {
  auto& hero = AddHero(R"({"targetSelectType": "Mouse", "targetSelectRaiseEvent": true})");
  TextList heard;
  hero.onTargetSet.Subscribe(hero, [&](const ObjectHandle& target) { heard.push_back(NameOf(target)); });

  ClickAt(kLeft);
  EXPECT_EQ(hard(), "Left");
  EXPECT_THAT(hero.diagnosticLog, Contains(HasSubstr("Selected Target: Left")));

  // The ground is hit here, six units ahead and away from both targets. It becomes the world
  // target but does not cost the fighter its hard target, unlike the click on the sky below.
  ClickAt({1, 0, 6});
  EXPECT_EQ(hard(), "Left");
  EXPECT_EQ(NameOf(hero.worldTargetObject), "Ground");
  // Matched up to x alone, which is written with two decimals.
  EXPECT_THAT(hero.diagnosticLog, Contains(HasSubstr("World Selected at: (1.00, ")));
  EXPECT_THAT(hero.diagnosticLog, Not(Contains(HasSubstr("Unable to target"))));

  ClickAt(kSky);
  EXPECT_FALSE(hero.worldTargetObject);
  // Two events for three clicks: the one on the ground changed no target and so was not heard.
  EXPECT_THAT(heard, ElementsAre("Left", "nothing"));
}

TEST_F(TargetingTest, HoveringDeselectsOnlyWhereClickingIsOff) {
  auto& hero = AddHero(R"({"targetSelectType": "Mouse", "hoverForTarget": true})");
  // With clicking on, moving the pointer from Right to the sky keeps Right; with clicking off, the
  // same movement drops it, as no click could do so.
  for (const bool clicks : {true, false}) {
    hero.clickForTarget = clicks;
    PointAt(kRight);
    Step();
    EXPECT_EQ(hard(), "Right");
    PointAt(kSky);
    Step();
    EXPECT_EQ(hard(), clicks ? "Right" : "nothing");
  }
}

TEST_F(TargetingTest, TheCrosshairPicksWithConvertedTagsAndLooksThroughAbilityObjects) {
  auto& hero = AddHero(R"({"targetSelectType": "Crosshair", "selectTargetTagOnly": true, "selectTargetTags": ["Foe"],
    "enableTagConversions": true, "tagConversions": [{"tagBefore": "Foe", "tagAfter": "Raider"}]})");
  camera().LookAt(kLeft);
  // The bolt stands halfway along the line from the camera to Left, so it is the first thing on
  // the crosshair's ray. Its name marks it as an ability object that the pick has to pass through.
  Add<engine::BoxCollider>(CreateAt("Tarq*_Bolt", Lerp(camera().position(), kLeft, 0.5F)));
  // The wanted tag "Foe" is converted to "Raider" before it is compared, and Left does not carry
  // that tag yet.
  EXPECT_EQ(After(KeyCode::Mouse0), "nothing");

  Named("Left").SetTag("Raider");
  EXPECT_EQ(After(KeyCode::Mouse0), "Left");
  // The world target is Left and not the bolt, which shows that the ray went through it for both
  // results.
  EXPECT_EQ(NameOf(hero.worldTargetObject), "Left");
}

TEST_F(TargetingTest, LeewayFindsAnEntityBehindSceneryOrNearTheHit) {
  auto& hero = AddHero(R"({"targetSelectType": "Mouse", "targetSelectLeeway": true, "targetSelectLeewayRadius": 2})");
  // Blocks the ray halfway to Left. The leeway search still finds Left, while the world target
  // stays what the ray really hit, the crate.
  Add<engine::BoxCollider>(CreateAt("Crate", Lerp(camera().position(), kLeft, 0.5F)));
  ClickAt(kLeft);
  EXPECT_EQ(hard(), "Left");
  EXPECT_EQ(NameOf(hero.worldTargetObject), "Crate");

  // A point on the ground 1.5 to the side of Right, which stands at x 4: within the leeway radius
  // of 2, so the near miss still counts.
  ClickAt({5.5F, 0, 12});
  EXPECT_EQ(hard(), "Right");
}

// A ray meets a fighter without a body of its own at its hit boxes, which stand for the fighter.
TEST_F(TargetingTest, ClickingAHitBoxSelectsItsFighter) {
  auto& hero = AddHero();
  SceneObject& left = Named("Left");
  left.SetTag("Raider");
  // The chest is a child of Left and has a collider but no controller; a hit on it has to be
  // traced up to the fighter.
  SceneObject& chest = CreateAt("Chest", kLeft);
  chest.SetParent(&left);
  Add<engine::SphereCollider>(chest, R"({"radius": 0.7})");
  ClickAt(kLeft);
  EXPECT_EQ(hard(), "Left");

  // Letting go first makes the second click prove itself; otherwise Left would still be held from
  // the first.
  hero.RemoveTarget(true);
  // The tag is on Left and not on the chest that the ray hits, so the filter must look at the
  // fighter's tag for this pick to succeed.
  Configure(hero, R"({"selectTargetTagOnly": true, "selectTargetTags": ["Raider"]})");
  ClickAt(kLeft);
  EXPECT_EQ(hard(), "Left") << "by the fighter's own tag";
}

TEST_F(TargetingTest, LeewayLooksAroundTheFarEndOfARayThatHitsNothing) {
  auto& hero = AddHero(R"({"targetSelectType": "Mouse", "targetSelectLeeway": true, "targetSelectLeewayRadius": 2,
    "targetSelectRange": 60})");
  // A point 50 units from the camera towards the sky. Floating is put off it by (1.5, -1, 0), a
  // distance of about 1.8, which the leeway radius of 2 covers.
  const Vector3 farEnd = camera().position() + (kSky - camera().position()).Normalized() * 50;
  AddTarget("Floating", farEnd + Vector3(1.5F, -1, 0));
  Step();
  ClickAt(kSky);
  EXPECT_EQ(hard(), "Floating");
  // Leeway gives a hard target without a world target, since the ray itself met nothing.
  EXPECT_FALSE(hero.worldTargetObject);
}

TEST_F(TargetingTest, ARequestedPickIsMadeByTheNextClickEvenWithoutASelectionType) {
  auto& hero = AddHero("{}");
  // The order matters, as results are kept from round to round and each type adds to them: Mouse
  // sets no object, World sets the world target, and Target sets the hard target as well.
  for (const TargetType type : {TargetType::Mouse, TargetType::World, TargetType::Target}) {
    hero.SelectNewTarget(type, false);
    // Frames without a click must not fulfil the request, even though a pick is being waited for.
    Step(3);
    EXPECT_FALSE(hero.NewTargetSelected(type));
    ClickAt(kLeft);
    EXPECT_FALSE(hero.WaitingForNewTarget());
    EXPECT_EQ(NameOf(hero.worldTargetObject), type == TargetType::Mouse ? "nothing" : "Left");
    EXPECT_EQ(hard(), type == TargetType::Target ? "Left" : "nothing");
  }
}

TEST_F(TargetingTest, WithoutACameraAClickDoesNothing) {
  AddHero();
  PointAt(kLeft);
  // The pointer already rests on Left when the camera goes, so the camera is the one thing lacking
  // for a pick.
  camera().Destroy();
  EXPECT_EQ(After(KeyCode::Mouse0), "nothing");
}

TEST_F(TargetingTest, TheConfirmKeyFirstDropsTheHardTargetAndThenHardensTheSoftOne) {
  auto& hero = AddHero(R"({"targetSelectType": "Mouse", "selectSoftTarget": true})");
  // Right is held as the hard target while the click proposes Left as the soft one, so the two
  // presses below have both to deal with.
  hero.SetNewTarget(Named("Right"));
  ClickAt(kLeft);
  EXPECT_EQ(soft(), "Left");
  EXPECT_THAT(hero.diagnosticLog, Contains(HasSubstr("Selecting Left please press KeypadEnter to confirm Target")));

  // The first press lets go of Right and leaves Left soft; the second makes Left the hard target
  // and empties the soft place.
  EXPECT_EQ(After(KeyCode::KeypadEnter), "nothing");
  EXPECT_EQ(After(KeyCode::KeypadEnter), "Left");
  EXPECT_EQ(soft(), "nothing");
}

TEST_F(TargetingTest, ConfirmingUnderDisableDeselectKeepsBothTargetsAndEverySettingIsHeard) {
  auto& hero = AddHero(R"({"targetSelectType": "Mouse", "selectSoftTarget": true, "disableDeselect": true,
    "targetSelectRaiseEvent": true})");
  TextList heard;
  hero.onTargetSet.Subscribe(hero, [&](const ObjectHandle& target) { heard.push_back(NameOf(target)); });
  ClickAt(kLeft);
  EXPECT_EQ(After(KeyCode::KeypadEnter), "Left");
  // Hardening would normally clear the soft target, but disableDeselect holds on to it, so Left is
  // now both.
  EXPECT_EQ(soft(), "Left");
  hero.SetNewTarget(Named("Left"));
  // The first event comes from the confirm key and the second from setting Left again: setting the
  // target already held is still heard. The click went to the soft target and raised nothing here.
  EXPECT_THAT(heard, ElementsAre("Left", "Left"));
}

TEST_F(TargetingTest, ATargetThatIsGoneFarOrDeadIsDroppedAndRefused) {
  auto& hero = AddHero();
  // Four ways to lose a target: switched off, destroyed, out of range and out of health. The
  // distance case moves it from 40, where SetTarget has just accepted it, to 40.1, just past the
  // limit.
  const std::function<void(SceneObject&)> fates[] = {
      [](SceneObject& target) { target.SetActive(false); }, [](SceneObject& target) { target.Destroy(); },
      [](SceneObject& target) {
        target.SetPosition({0, 0, 40.1F});
      },
      [](SceneObject& target) { target.GetComponent<Tarq_StateManager>()->healthTarq = 0; }};
  for (const auto& befall : fates) {
    const ObjectHandle target = AddTarget("Doomed", {0, 0, 40}).object();
    ASSERT_TRUE(hero.SetTarget(target, false, false, false));
    befall(*target);
    Step();
    EXPECT_EQ(hard(), "nothing");
    // A target that is merely switched off is not offered again. A destroyed one is, as a handle
    // that has become empty, and SetTarget must answer false to that too.
    if (target && !target->activeSelf()) continue;
    EXPECT_FALSE(hero.SetTarget(target, false, false, false));
  }
}

TEST_F(TargetingTest, DisableDeselectKeepsATargetUnlessItIsBypassed) {
  auto& hero = AddHero(R"({"targetSelectType": "Mouse", "disableDeselect": true})");
  ClickAt(kLeft);
  // The click on the sky would drop Left if deselecting were allowed; the direct call with true
  // does so regardless.
  ClickAt(kSky);
  EXPECT_EQ(hard(), "Left");
  hero.RemoveTarget(true);
  EXPECT_EQ(hard(), "nothing");
}

TEST_F(TargetingTest, ATargeterLimitRefusesUntilAPlaceIsGivenUp) {
  SceneObject& boss =
      AddTarget("Boss", {0, 0, 8}, R"({"TargeterLimitations": [{"targeterTags": ["Foe"], "maxNumberOfTargeters": 1}]})")
          .object();
  auto& rival = AddFighter("Rival", {2, 0, 0});
  auto& hero = AddHero();
  // The limit counts targeters tagged "Foe", so both fighters need the tag before either asks for
  // the boss.
  for (Tarq_Controller* fighter : {&rival, &hero}) fighter->object().SetTag("Foe");

  ASSERT_TRUE(rival.SetTarget(boss, false, false, false));
  EXPECT_FALSE(hero.SetTarget(boss, false, false, false));
  EXPECT_THAT(hero.diagnosticLog,
              Contains(HasSubstr("Unable to target: Boss as the entity already has the limited amount of targeters")));
  // The fourth argument, when true, takes the target past the limit that refused the same call
  // above.
  EXPECT_TRUE(hero.SetTarget(boss, false, false, true));

  // By moving to Left the rival gives up its place, so the hero's request now passes under the
  // limit.
  rival.SetNewTarget(Named("Left"));
  EXPECT_TRUE(hero.SetTarget(boss, false, false, false));
}

// Neither key comes with a targetSelectType, so in the tests using this the target moves by
// tabbing or by direct calls.
constexpr std::string_view kTabKeys = R"({"tabTargetNextKey": "N", "tabTargetPrevKey": "B"})";

TEST_F(TargetingTest, TabbingGoesRoundInTheOrderFirstSeen) {
  // At 90 Late is out of range and is not yet in the tab list. Behind, at 9, is nearer than Left
  // and Right but still comes after them, so distance does not set the order.
  AddTarget("Late", {0, 0, 90});
  AddTarget("Behind", {0, 0, -9});
  auto& hero = AddHero(kTabKeys);
  EXPECT_EQ(After(KeyCode::N), "nothing") << "tabbing starts from a target";

  hero.SetNewTarget(Named("Left"));
  EXPECT_EQ(After(KeyCode::N), "Right");
  // Late is now the nearest of all, yet it joins at the end: from Right the next is Behind, then
  // Late, then round to Left.
  Named("Late").SetPosition({0, 0, 3});
  EXPECT_EQ(After(KeyCode::N), "Behind");
  EXPECT_EQ(After(KeyCode::N), "Late");
  EXPECT_EQ(After(KeyCode::N), "Left");
  EXPECT_EQ(After(KeyCode::B), "Late");

  // The list is now Left, Right, Behind, and the fighter's target is no longer in it. Going
  // backwards from no known place therefore gives the last entry.
  Named("Late").SetPosition({0, 0, 90});
  EXPECT_EQ(After(KeyCode::B), "Behind") << "from a target that has left the list, backwards starts at the end";
}

TEST_F(TargetingTest, TabbingWithNobodyInRangeSaysSoAndKeepsTheTarget) {
  auto& hero = AddHero(R"({"tabTargetNextKey": "N", "targetSelectRange": 5.5})");
  // Left is about 10.8 away, beyond the range of 5.5, and is taken because the third argument is
  // true. With no one inside the range, the press changes nothing and writes the message.
  hero.SetTarget(Named("Left"), false, true, false);
  EXPECT_EQ(After(KeyCode::N), "Left");
  EXPECT_THAT(hero.diagnosticLog,
              Contains(HasSubstr("Tab Targetting: no potential tab targets found using range: 5.5")));
}

TEST_F(TargetingTest, TabbingSkipsOtherTagsAndEndsAtAnEntityOffScreen) {
  SceneObject& behind = AddTarget("Behind", {0, 0, -9}).object();
  GiveBody(behind);
  behind.SetTag("Foe");
  auto& hero = AddHero(kTabKeys);
  // Left and Right lack the tag "Foe", so Behind is the one candidate, and it is off screen. With
  // tabTargetInCamera on, that leaves the press nowhere to go.
  Configure(hero, R"({"tabTargetTagOnly": true, "tabTargetTags": ["Foe"], "tabTargetInCamera": true})");
  hero.SetNewTarget(Named("Left"));
  EXPECT_EQ(After(KeyCode::N), "Left");
  hero.tabTargetInCamera = false;
  EXPECT_EQ(After(KeyCode::N), "Behind");
}

TEST_F(TargetingTest, AutomaticTargetingKeepsToTheNearestSuitableEntity) {
  // Both extras are nearer than Left and have to be passed over: Unseen is out of view at 8, and
  // Dead has no health at 2. Dead is kept switched on, so that it is health that rules it out.
  GiveBody(AddTarget("Unseen", {0, 0, -8}).object());
  AddTarget("Dead", {0, 0, 2}, R"({"healthTarq": 0, "disableEntityOnZeroHealth": false})");
  auto& hero = AddHero(R"({"autoTargetSelect": true})");
  EXPECT_EQ(soft(), "Left");

  // Right is now about 5.1 away against Left's 10.8, so the soft target moves to it.
  Named("Right").SetPosition({1, 0, 5});
  Step();
  EXPECT_EQ(soft(), "Right");

  hero.autoTargetSelfFacing = true;
  // Only about 2.2 away but behind the fighter, so facing now outweighs distance.
  Named("Right").SetPosition({1, 0, -2});
  Step();
  EXPECT_EQ(soft(), "Left") << "one that is faced wins over a nearer one that is not";

  hero.SetNewTarget(Named("Right"));
  Step();
  EXPECT_EQ(soft(), "nothing") << "nothing is proposed beside a hard target";
}

TEST_F(TargetingTest, AutomaticTargetingMovesOnlyToAStrictlyNearerEntity) {
  AddHero(R"({"autoTargetSelect": true})");
  ASSERT_EQ(soft(), "Left");
  // Mirrors Left across the fighter's line of sight, giving exactly the same distance.
  Named("Right").SetPosition({-kLeft.x, 0, kLeft.z});
  std::string seen;
  // Several frames are recorded because a rule that accepted equal distances could swing back and
  // forth between the two.
  for (int frame = 0; frame < 4; ++frame) {
    Step();
    seen += soft() + " ";
  }
  EXPECT_EQ(seen, "Left Left Left Left ") << "as near is not nearer";
  // About 10.68 away against Left's 10.77: a small gain is enough once it is a real one.
  Named("Right").SetPosition({4, 0, 9.9F});
  Step();
  EXPECT_EQ(soft(), "Right");
}

TEST_F(TargetingTest, AutomaticTargetingFollowsItsKeyWhenHeldOrToggled) {
  // With autoTargetSoftTarget off the pick goes to the hard target, which is why hard() is read
  // throughout.
  auto& hero = AddHero(
      R"({"autoTargetSelect": true, "autoTargetSoftTarget": false, "autoTargetType": "Hold", "autoTargetKey": "T"})");
  EXPECT_EQ(hard(), "nothing");
  input().SetKey(KeyCode::T, true);
  // Holding the key over several frames must keep the target; the release then drops it.
  Step(5);
  EXPECT_EQ(hard(), "Left");
  input().SetKey(KeyCode::T, false);
  Step();
  EXPECT_EQ(hard(), "nothing");

  // In this mode a press turns the targeting on and the next one turns it off, dropping what it
  // had picked.
  hero.autoTargetType = AutoTargetType::Press;
  EXPECT_EQ(After(KeyCode::T), "Left");
  EXPECT_EQ(After(KeyCode::T), "nothing");
}

// A listener may take its fighter out of play as it hears of the lost target: the rest of that frame's pass must
// neither reach for the gone fighter nor pick the next target for one that is off.
TEST_F(TargetingTest, AListenerThatTakesTheFighterOutOfPlayAsItsTargetIsLostEndsThePass) {
  for (const auto& [name, takeOut] : WaysOutOfPlay()) {
    // The fresh scene lacks what the fixture's constructor added, so ground and targets are made
    // again for each way of leaving play.
    Restart();
    AddGround();
    AddTarget("Left", kLeft.WithY(0));
    AddTarget("Right", kRight.WithY(0));
    auto& hero =
        AddHero(R"({"autoTargetSelect": true, "autoTargetSoftTarget": false, "targetSelectRaiseEvent": true})");
    ASSERT_EQ(hard(), "Left") << name;
    // The listener acts on the loss alone, so the fighter is still in play until Left is dropped.
    // Naming takeOut in the capture copies the structured binding, which a lambda could not
    // capture directly before C++20.
    hero.onTargetSet.Subscribe(hero, [&, takeOut = takeOut](const ObjectHandle& target) {
      if (!target) takeOut(hero.object());
    });

    // Left goes out of range while Right stays within it, so a pass that carried on would have
    // something to pick.
    Named("Left").SetPosition({0, 0, 100});
    Step(2);
    // Some ways out destroy the fighter and others may leave it in place, so either an empty
    // handle or an empty target will do.
    EXPECT_TRUE(!hero_ || !hero_->GetCurrentTarget()) << name;
  }
}

// A listener may set another target as it hears of one, or of the loss of one. The listeners after it hear of that
// newer target first, and must be told last of the target that the fighter holds in the end. So with soft targets.
TEST_F(TargetingTest, ListenersAfterOneThatChangesTheTargetAreToldLastOfTheTargetHeldInTheEnd) {
  for (const bool softly : {false, true}) {
    for (const bool onTheLoss : {false, true}) {
      SCOPED_TRACE(fmt::format("{}, {}", softly ? "soft" : "hard", onTheLoss ? "on the loss" : "on the set"));
      Restart();
      AddGround();
      SceneObject& left = AddTarget("Left", kLeft.WithY(0)).object();
      SceneObject& right = AddTarget("Right", kRight.WithY(0)).object();
      auto& hero = AddHero(R"({"targetSelectRaiseEvent": true, "softTargetSetRaiseEvent": true})");
      Event<ObjectHandle>& heard = softly ? hero.onSoftTargetSet : hero.onTargetSet;
      heard.Subscribe(hero, [&hero, &left, &right, softly, onTheLoss](const ObjectHandle& target) {
        // Right satisfies neither condition, so the call made from inside the listener does not
        // set off another.
        if (onTheLoss ? !target : target == &left) hero.SetTarget(right, softly, true, true);
      });
      ObjectHandle heardLast;
      // Subscribed second on purpose: it hears of Right from the inner call before the outer event
      // about Left, or about the loss, gets to it.
      heard.Subscribe(hero, [&heardLast](const ObjectHandle& target) { heardLast = target; });

      hero.SetTarget(left, softly, true, true);
      // Setting Left alone does not trigger the case on the loss; the removal does, and the
      // listener then puts Right in the emptied place.
      if (onTheLoss && softly) hero.RemoveSoftTarget(true);
      if (onTheLoss && !softly) hero.RemoveTarget(true);
      EXPECT_EQ(softly ? soft() : hard(), "Right");
      EXPECT_EQ(NameOf(heardLast), "Right");
    }
  }
}

// Hardening the soft target lets it go first, and a listener of that may take the fighter out of play: the hard
// target must not be taken up for a fighter that is off or gone, nor its bar put on the screen.
TEST_F(TargetingTest, AListenerThatTakesTheFighterOutOfPlayAsTheSoftTargetHardensLeavesItNoTarget) {
  for (const auto& [name, takeOut] : WaysOutOfPlay()) {
    Restart();
    AddGround();
    SceneObject& bar = CreateAt("Bar", {});
    SceneObject& boss = AddBossWithBar(bar);
    auto& hero = AddHero(R"({"softTargetSetRaiseEvent": true})");
    // The boss starts as the soft target, so the confirm key must first empty the soft place, and
    // that is the event the listener waits for.
    hero.SetTarget(boss, true, false, false);
    ASSERT_EQ(soft(), "Boss") << name;
    hero.onSoftTargetSet.Subscribe(hero, [&hero, takeOut = takeOut](const ObjectHandle& target) {
      if (!target) takeOut(hero.object());
    });

    Press(KeyCode::KeypadEnter);
    EXPECT_TRUE(!hero_ || !hero_->GetCurrentTarget()) << name;
    EXPECT_FALSE(bar.activeSelf()) << name;
  }
}

// A click and the hover both pick in one pass; a listener of the click's target may take the fighter out of play, and
// the hover must not then pick for it.
TEST_F(TargetingTest, AListenerThatTakesTheFighterOutOfPlayAtTheClicksTargetLeavesTheHoverNothingToPick) {
  for (const auto& [name, takeOut] : WaysOutOfPlay()) {
    Restart();
    // The pick by mouse needs a main camera, which the restarted scene has to be given again.
    SceneObject& eye = CreateAt("Camera", {0, 4, -3});
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    AddGround();
    SceneObject& bar = CreateAt("Bar", {});
    AddBossWithBar(bar);
    auto& hero = AddHero(R"({"targetSelectType": "Mouse", "hoverForTarget": true, "targetSelectRaiseEvent": true})");
    // The hover would otherwise be able to pick the boss before the listener is subscribed.
    // Resting on the sky makes the click below the first to find it.
    PointAt(kSky);
    Step();
    ASSERT_EQ(hard(), "nothing") << name;
    hero.onTargetSet.Subscribe(hero, [&hero, takeOut = takeOut](const ObjectHandle& target) {
      if (target) takeOut(hero.object());
    });

    // Both the click and the hover find the boss from here, so a hover that still ran would select
    // it again and show its bar.
    ClickAt({0, 1, 8});
    EXPECT_TRUE(!hero_ || !hero_->GetCurrentTarget()) << name;
    EXPECT_FALSE(bar.activeSelf()) << name;
  }
}

TEST_F(TargetingTest, AControllerOnAChildDoesNotTargetItsOwnEntity) {
  SceneObject& brain = SceneObject::Create("Brain");
  // Body stands nearest to the controller, being its own parent, and would win the automatic pick
  // if it were not left out.
  brain.SetParent(AddTarget("Body").object());
  // Without autoTargetSwapClosest off, the automatic targeting could move back from Right to the
  // nearer Left and hide what the tab key did.
  auto& hero = Add<Tarq_Controller>(brain, R"({"isChildInHierarchy": true, "autoTargetSelect": true,
    "autoTargetSoftTarget": false, "autoTargetSwapClosest": false, "tabTargetNextKey": "N"})");
  Settle();
  TextList targets;
  for (int i = 0; i < 3; ++i) {
    targets.push_back(NameOf(hero.GetCurrentTarget()));
    Press(KeyCode::N);
  }
  // Automatic targeting gives Left, and two presses go to Right and back to Left; Body is not in
  // the round.
  EXPECT_THAT(targets, ElementsAre("Left", "Right", "Left"));
}

TEST_F(TargetingTest, MarksMoveWithTheTargetAndLeaveNothingBehind) {
  SceneObject::CreateTemplate("Marker");
  const Renderer& left = GiveBody(Named("Left"));
  GiveBody(Named("Right"));
  auto& hero = AddHero(R"({"targetOutlineGlow": true, "selectedTargetIndicator": "Marker",
    "targetIndicatorOffset": [0, 3, 0], "targetIndicatorRightOffset": 1})");
  hero.selectedTargetShader.SetShader(MakeShader("Hard"));
  hero.softTargetShader.SetShader(MakeShader("Soft"));
  // Remembered before anything is marked, to be compared when the marks have come off.
  const Handle<Shader> own = left.shader();

  hero.SetNewTarget(Named("Left"));
  const auto& glow = ComponentOf<Tarq_OutlineGlowRenderer>("Left");
  EXPECT_TRUE(glow.enabled());
  EXPECT_EQ(glow.outlineColor, Color::Red());
  EXPECT_EQ(left.shader()->name(), "Hard");
  // Left stands at (-4, 0, 10); the offset adds 3 upwards and the right offset adds 1 along x,
  // giving (-3, 3, 10).
  EXPECT_THAT(Named("Left/Hero_Tarq_TargetIndicator").position(), IsNear({-3, 3, 10}));
  EXPECT_THAT(hero.targetIndicator->localScale(), IsNear({2, 2, 2}));

  auto& healer = Named("Right").AddComponent<Tarq_Controller>();
  // The healer takes and drops the same object with no marks of its own, which must leave the
  // hero's outline in place.
  healer.SetNewTarget(Named("Left"));
  healer.RemoveTarget(true);
  EXPECT_TRUE(glow.enabled()) << "when someone else lets go of it";

  // Left is now both targets. Once both are let go, the object must return to its own shader and
  // not to the one that its first mark had put there.
  hero.SetTarget(Named("Left"), true, false, false);
  hero.RemoveTarget(false);
  hero.RemoveSoftTarget(false);
  EXPECT_FALSE(glow.enabled());
  EXPECT_EQ(left.shader(), own) << "also after it was both targets at once";
  EXPECT_FALSE(hero.targetIndicator->activeSelf());

  // The indicator moves below the new target and is switched on again after having been hidden.
  hero.SetNewTarget(Named("Right"));
  EXPECT_TRUE(Named("Right/Hero_Tarq_TargetIndicator").activeInHierarchy());
}

// What marks the selection belongs to the one selected: a copy of it, made while it is marked, is not the target.
TEST_F(TargetingTest, ACopyOfTheMarkedTargetWearsNoneOfItsMarks) {
  SceneObject::CreateTemplate("Marker");
  const Handle<Shader> own = GiveBody(Named("Left")).shader();
  auto& hero = AddHero(R"({"targetOutlineGlow": true, "selectedTargetIndicator": "Marker"})");
  hero.selectedTargetShader.SetShader(MakeShader("Hard"));
  hero.SetNewTarget(Named("Left"));
  ASSERT_TRUE(Named("Left/Hero_Tarq_TargetIndicator").activeInHierarchy());

  // The copy is made while Left wears the indicator, the outline and the marking shader, so all
  // three could have been carried over.
  SceneObject& copy = Named("Left").Instantiate(Vector3{0, 0, 20}, Quaternion());
  Step(2);
  EXPECT_EQ(hard(), "Left");
  EXPECT_FALSE(copy.FindChild("Hero_Tarq_TargetIndicator"));
  const Handle<Tarq_OutlineGlowRenderer> glow = copy.GetComponent<Tarq_OutlineGlowRenderer>();
  // The outline component itself may be copied along; what counts is that it is not switched on.
  EXPECT_FALSE(glow && glow->enabled());
  EXPECT_EQ(copy.GetComponentBelow<Renderer>()->shader(), own);

  // The new target is itself a copy of the marked Left. The marks must come off Left and leave the
  // first copy as it was.
  hero.SetNewTarget(Named("Left").Instantiate(Vector3{0, 0, 30}, Quaternion()));
  EXPECT_TRUE(copy.GetComponentBelow<Renderer>()->shader() == own && !glow->enabled());
  EXPECT_FALSE(Named("Left").GetComponent<Tarq_OutlineGlowRenderer>()->enabled());
  EXPECT_EQ(Named("Left").GetComponentBelow<Renderer>()->shader(), own);
}

// A soft pick that passes over the hard target leaves it the hard target's outline, whether or not the soft target
// has an outline of its own; and the soft outline stays on an object whose hard mark comes off.
TEST_F(TargetingTest, AnOutlineStaysOnAnObjectThatIsStillTheOtherTarget) {
  GiveBody(Named("Left"));
  GiveBody(Named("Right"));
  auto& hero = AddHero(R"({"targetOutlineGlow": true})");
  for (const bool softGlow : {true, false}) {
    SCOPED_TRACE(softGlow ? "soft outline" : "no soft outline");
    hero.softTargetOutlineGlow = softGlow;
    hero.SetNewTarget(Named("Left"));
    hero.SetTarget(Named("Left"), true, false, false);
    // The soft target has gone over Left and on to Right. Left is still the hard target, so its
    // outline must still be red.
    hero.SetTarget(Named("Right"), true, false, false);
    const auto& left = ComponentOf<Tarq_OutlineGlowRenderer>("Left");
    EXPECT_TRUE(left.enabled());
    EXPECT_EQ(left.outlineColor, Color::Red());

    // Left is both targets again before the hard mark comes off. What remains is the white soft
    // outline if there is one, otherwise none.
    hero.SetTarget(Named("Left"), true, false, false);
    hero.RemoveTarget(false);
    EXPECT_EQ(left.enabled(), softGlow);
    if (softGlow) {
      EXPECT_EQ(left.outlineColor, Color::White());
    }
    hero.RemoveSoftTarget(false);
    EXPECT_FALSE(left.enabled());
  }
}

// Each fighter's mark shows while it holds the object, and the object's own shader comes back with the last to let go,
// whichever that is and whether the other marks it as its hard or its soft target.
TEST_F(TargetingTest, TwoFightersShadersOnOneTargetLeaveItsOwnShaderBehind) {
  const Renderer& left = GiveBody(Named("Left"));
  auto& hero = AddHero();
  hero.selectedTargetShader.SetShader(MakeShader("Hard"));
  auto& ally = Named("Right").AddComponent<Tarq_Controller>();
  ally.selectedTargetShader.SetShader(MakeShader("AllyHard"));
  ally.softTargetShader.SetShader(MakeShader("AllySoft"));
  Settle();
  const Handle<Shader> own = left.shader();

  // Covers both kinds of mark for the ally and both orders of letting go. The hero's mark is the
  // hard one in all four cases.
  struct Case {
    bool allySoft;
    bool allyLetsGoFirst;
  };
  for (const auto [allySoft, allyLetsGoFirst] :
       {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(
        fmt::format("ally's {} mark, {} lets go first", allySoft ? "soft" : "hard", allyLetsGoFirst ? "ally" : "hero"));
    const std::string allyMark = allySoft ? "AllySoft" : "AllyHard";
    // Both calls pass true, so the let-go does not depend on disableDeselect. The binding is
    // copied into the lambda under a new name.
    const auto allyLetsGo = [&, soft = allySoft] { soft ? ally.RemoveSoftTarget(true) : ally.RemoveTarget(true); };
    hero.SetNewTarget(Named("Left"));
    ally.SetTarget(Named("Left"), allySoft, true, false);
    // The ally marked it last, so its shader is the one seen.
    EXPECT_EQ(left.shader()->name(), allyMark);

    allyLetsGoFirst ? allyLetsGo() : hero.RemoveTarget(true);
    // If the ally goes first the hero's "Hard" comes back into view; if the hero goes first the
    // ally's mark simply stays.
    EXPECT_EQ(left.shader()->name(), allyLetsGoFirst ? "Hard" : allyMark) << "the other still holds it";
    allyLetsGoFirst ? hero.RemoveTarget(true) : allyLetsGo();
    Step();
    EXPECT_EQ(left.shader(), own) << left.shader()->name();
  }
}

TEST_F(TargetingTest, AFighterThatIsItsOwnTargetMarkIsNotCopiedWithoutEnd) {
  // The indicator named here is the fighter itself, so its copy has a controller that would ask
  // for an indicator of the same kind in turn.
  AddFighter("Marker", kSky, R"({"selectedTargetIndicator": "Marker"})");
  Settle();
  EXPECT_EQ(Scene::FindAll("Marker_Tarq_TargetIndicator", engine::Among::Scenes).size(), 1U);
  const std::vector<std::string> problems = TakeProblems();
  // Stops the test when nothing was reported, since front() on an empty vector is undefined.
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems.front(),
            "error: \"Marker\" is not copied while a copy of it is being made: each copy would make another");
}

TEST_F(TargetingTest, ATargetShowsItsHealthAndASoftOneOnlyWithoutAHardOne) {
  SceneObject& bar = CreateAt("Bar", {});
  SceneObject& boss = AddBossWithBar(bar);
  auto& hero = AddHero();
  EXPECT_FALSE(bar.activeSelf());
  hero.SetTarget(boss, true, false, false);
  EXPECT_TRUE(bar.activeSelf());
  // The boss goes from soft to hard target, and the bar must stay through the change.
  Press(KeyCode::KeypadEnter);
  EXPECT_TRUE(bar.activeSelf());

  // With Left as the hard target the boss's soft place no longer earns it a bar.
  hero.SetNewTarget(Named("Left"));
  hero.SetTarget(boss, true, false, false);
  EXPECT_FALSE(bar.activeSelf());
}

// The bars are shared: a fighter that lets go of the player's target, or is switched off as by its death, must not hide
// them while the player still has it selected.
TEST_F(TargetingTest, ATargetKeepsItsBarWhileAnotherStillHasItSelected) {
  SceneObject& bar = CreateAt("Bar", {});
  SceneObject& boss = AddBossWithBar(bar);
  auto& hero = AddHero();
  hero.SetNewTarget(boss);
  ASSERT_TRUE(bar.activeSelf());

  auto& ally = Named("Right").AddComponent<Tarq_Controller>();
  ally.SetNewTarget(boss);
  ally.RemoveTarget(true);
  // A frame passes so that the bar is checked after the fighters have run, not just straight after
  // the let-go.
  Step();
  EXPECT_EQ(hard(), "Boss");
  EXPECT_TRUE(bar.activeSelf()) << "an ally let go of it";
  ally.SetNewTarget(boss);
  ally.SetEnabled(false);
  EXPECT_TRUE(bar.activeSelf()) << "an ally was switched off";

  // A soft target behind another's hard one is not shown by that one.
  ally.SetEnabled(true);
  Settle();
  // The ally now holds Left as hard and the boss as soft target, so the hero is the only one whose
  // selection shows the boss's bar.
  ally.SetNewTarget(Named("Left"));
  ally.SetTarget(boss, true, false, false);
  ASSERT_EQ(NameOf(ally.GetCurrentSoftTarget()), "Boss");
  hero.RemoveTarget(true);
  EXPECT_FALSE(bar.activeSelf()) << "the ally's soft target waits behind its hard one";
}

// One bar may show whichever foe is selected: another's destruction must leave it to the one selected.
TEST_F(TargetingTest, AnotherFightersDestructionLeavesTheSelectedOnesSharedBar) {
  SceneObject& bar = CreateAt("Bar", {});
  SceneObject& boss = AddBossWithBar(bar);
  // The guard names the same slider as the boss but is not selected by anyone.
  SceneObject& guard = AddTarget("Guard", {3, 0, 8}, R"({"HealthGUIList": [
    {"healthSlider": "Bar", "onlyShowSliderWhenSelected": true}]})")
                           .object();
  auto& hero = AddHero(R"({"targetSelectType": "Mouse"})");
  hero.SetNewTarget(boss);
  Step();
  ASSERT_EQ(hard(), "Boss");
  ASSERT_TRUE(bar.activeSelf());
  guard.Destroy();
  // A few frames leave room for the destruction to take effect before the bar is checked.
  Step(3);
  EXPECT_EQ(hard(), "Boss");
  EXPECT_TRUE(bar.activeSelf());
}

// A destroyed target can be asked nothing more, yet it has to be let go of as one that is gone: its bar hidden and the
// change heard.
TEST_F(TargetingTest, ADestroyedTargetIsLetGoOfWithItsBar) {
  auto& hero =
      AddHero(R"({"targetSelectType": "Mouse", "targetSelectRaiseEvent": true, "softTargetSetRaiseEvent": true})");
  TextList heard;
  hero.onTargetSet.Subscribe(hero, [&](const ObjectHandle& target) { heard.push_back("hard " + NameOf(target)); });
  hero.onSoftTargetSet.Subscribe(hero, [&](const ObjectHandle& target) { heard.push_back("soft " + NameOf(target)); });
  for (const bool soft : {false, true}) {
    SceneObject& bar = CreateAt("Bar", {});
    SceneObject& boss = AddBossWithBar(bar);
    Step();
    // The same steps run for a hard and then a soft target, as either one can be what keeps the
    // bar on screen.
    hero.SetTarget(boss, soft, false, false);
    ASSERT_TRUE(bar.activeSelf());
    boss.Destroy();
    RunFor(0.5);
    EXPECT_FALSE(bar.activeSelf()) << (soft ? "soft" : "hard");
    // The next round makes another object called "Bar", and the boss finds its slider by that
    // name.
    bar.Destroy();
  }
  EXPECT_THAT(heard, ElementsAre("hard Boss", "hard nothing", "soft Boss", "soft nothing"));
}

TEST_F(TargetingTest, ADestroyedHardTargetIsLetGoOfUnderDisableDeselectAndTheSoftOneShowsItsBar) {
  SceneObject& bar = CreateAt("Bar", {});
  SceneObject& boss = AddBossWithBar(bar);
  auto& hero = AddHero(R"({"targetSelectType": "Mouse", "disableDeselect": true, "targetSelectRaiseEvent": true})");
  TextList heard;
  hero.onTargetSet.Subscribe(hero, [&](const ObjectHandle& target) { heard.push_back(NameOf(target)); });
  hero.SetNewTarget(Named("Left"));
  hero.SetTarget(boss, true, false, false);
  // Left is the hard target, so the boss's bar waits behind it until Left is destroyed.
  ASSERT_FALSE(bar.activeSelf());
  Named("Left").Destroy();
  RunFor(0.5);
  ASSERT_EQ(soft(), "Boss");
  EXPECT_TRUE(bar.activeSelf());
  // The loss is heard although disableDeselect is on: that setting keeps a target that exists, not
  // one that is gone.
  EXPECT_THAT(heard, ElementsAre("Left", "nothing"));
}

TEST_F(TargetingTest, TheThreeAbilityIndicatorsEachHaveAnImage) {
  const auto& hero = AddHero();
  for (const ObjectHandle& indicator :
       {hero.abilityRangeIndicatorObj, hero.abilityWorldTargetIndicatorObj, hero.abilityMouseTargetIndicatorObj}) {
    ASSERT_TRUE(indicator);
    // Inactive objects are included because the indicators may be switched off when they are
    // looked at.
    EXPECT_TRUE(indicator->GetComponentBelow<Image>(engine::Include::Inactive));
  }
}

TEST_F(TargetingTest, IndicatorsOutlastAReloadAndATargetThatIsDestroyed) {
  SceneObject::CreateTemplate("Marker");
  auto& hero = AddHero(R"({"selectedTargetIndicator": "Marker", "softTargetIndicator": "Marker"})");
  hero.SetNewTarget(Named("Left"));
  hero.SetTarget(Named("Right"), true, false, false);
  // Both indicators must still be shown under their targets afterwards, without either target
  // being set again.
  hero.Reload();
  EXPECT_TRUE(Named("Left/Hero_Tarq_TargetIndicator").activeInHierarchy());
  EXPECT_TRUE(Named("Right/Hero_Tarq_SoftTargetIndicator").activeInHierarchy());

  // The hard target's indicator hangs below Left at this moment. Selecting Right must still bring
  // up a working one.
  Named("Left").Destroy();
  hero.SetNewTarget(Named("Right"));
  EXPECT_TRUE(Named("Right/Hero_Tarq_TargetIndicator").activeInHierarchy());
}

TEST_F(TargetingTest, WithAnIntervalHoveringAndAutomaticTargetingWaitForTheirCalls) {
  PointAt(kRight);
  // Created without AddHero, so that no Settle runs before the readings. Letting automatic
  // targeting propose a soft target beside a hard one allows both results to be seen together.
  hero_ = AddFighter("Hero", {}, R"({"targetSelectType": "Mouse", "hoverForTarget": true, "targetSelectInterval": 5,
    "autoTargetSelect": true, "autoTargetInterval": 5, "autoTargetSoftTargetOverrideOnlyIfNoTarget": false})");
  // Read after about 0.9, 1.8 and 2.7 seconds: at first neither has run, then the hover has picked
  // Right, and last the automatic targeting has proposed Left.
  for (const char* expected : {"nothing nothing", "Right nothing", "Right Left"}) {
    RunFor(0.9);
    EXPECT_EQ(hard() + " " + soft(), expected);
  }
}

TEST_F(TargetingTest, TabbingCanMoveTheSoftTargetOrLeadToTheEntityItself) {
  auto& hero = AddHero(R"({"tabTargetNextKey": "N", "tabSoftTarget": true, "softTargetSetRaiseEvent": true})");
  TextList heard;
  hero.onSoftTargetSet.Subscribe(hero, [&](const ObjectHandle& target) { heard.push_back(NameOf(target)); });
  hero.SetTarget(Named("Left"), true, false, false);
  // The hard target stays empty because the tab key moves the soft one, from Left to Right, as the
  // events below show.
  EXPECT_EQ(After(KeyCode::N), "nothing");

  // Starts the round afresh; with tabTargetToSelf on, the next press leads to the fighter itself,
  // and Escape then clears the soft target.
  hero.CurrentTabTargets.clear();
  hero.tabTargetToSelf = true;
  Press(KeyCode::N);
  Press(KeyCode::Escape);
  EXPECT_THAT(heard, ElementsAre("Left", "Right", "Hero", "nothing"));
}

// One that a pool takes back and clears at once hears no switch-off as it is destroyed, and nobody has let go of it
// yet.
TEST_F(TargetingTest, ATargetSwitchedOffAndDestroyedInOneFrameTakesItsBarAlong) {
  auto& hero = AddHero();
  for (const bool soft : {false, true}) {
    SCOPED_TRACE(soft ? "soft" : "hard");
    SceneObject& bar = CreateAt("Bar", {});
    SceneObject& boss = AddBossWithBar(bar);
    Step();
    hero.SetTarget(boss, soft, false, false);
    ASSERT_TRUE(bar.activeSelf());
    // Both calls come before the next frame, so the hero gets no pass between them in which to let
    // go of the boss.
    boss.SetActive(false);
    boss.Destroy();
    RunFor(0.5);
    EXPECT_FALSE(bar.activeSelf());
    bar.Destroy();
  }
}

// The target's bar shows only while it is selected: for the hard target, or for the soft one while there is no hard
// one.
TEST_F(TargetingTest, TheBarShowsForTheHardTargetElseForTheSoftOne) {
  const ObjectHandle bar = CreateAt("Bar", {});
  bar->AddComponent<Slider>();
  SceneObject& boss = AddTarget("Boss", {0, 0, 8},
                                R"({"HealthGUIList": [{"healthSlider": "Bar", "onlyShowSliderWhenSelected": true}]})")
                          .object();
  auto& hero = AddHero(R"({"targetSelectType": "Mouse", "disableDeselect": true})");
  hero.SetNewTarget(Named("Left"));
  hero.SetTarget(boss, true, false, false);
  ASSERT_EQ(soft(), "Boss");
  EXPECT_FALSE(bar->activeSelf()) << "the hard target is another";
  // RemoveTarget(false) respects disableDeselect, so the setting has to be off for this call to
  // have an effect.
  hero.disableDeselect = false;
  hero.RemoveTarget(false);
  Step();
  ASSERT_EQ(hard(), "nothing");
  EXPECT_TRUE(bar->activeSelf()) << "the soft target is the only one";

  hero.disableDeselect = true;
  hero.SetTarget(boss, true, false, false);
  // The boss drops behind a hard target again, so removing it as the soft target must leave the
  // bar hidden and not bring it back.
  hero.SetNewTarget(Named("Left"));
  ASSERT_EQ(soft(), "Boss");
  hero.RemoveSoftTarget(true);
  Step();
  ASSERT_EQ(soft(), "nothing");
  EXPECT_FALSE(bar->activeSelf()) << "nobody targets it";
}

// An object that was both targets keeps its bar when the hard mark comes off, being the soft target with no hard one;
// a fighter switched off shows it no longer, whatever targets it keeps.
TEST_F(TargetingTest, TheBarStaysForASoftTargetThatWasAlsoTheHardOne) {
  const ObjectHandle bar = CreateAt("Bar", {});
  SceneObject& boss = AddBossWithBar(*bar);
  auto& hero = AddHero();
  hero.SetNewTarget(boss);
  hero.SetTarget(boss, true, false, false);
  hero.RemoveTarget(false);
  Step();
  ASSERT_EQ(soft(), "Boss");
  EXPECT_TRUE(bar->activeSelf());

  // This lets the fighter keep both targets through the switch-off, so a hidden bar can be put
  // down to the fighter being off.
  hero.disableDeselect = true;
  hero.SetNewTarget(boss);
  hero.SetTarget(boss, true, false, false);
  hero.SetEnabled(false);
  Step();
  ASSERT_EQ(hard(), "Boss");
  ASSERT_EQ(soft(), "Boss");
  EXPECT_FALSE(bar->activeSelf());
}

// A fighter switched off takes its mark off but may keep its target; another's let-go must not put that mark back.
TEST_F(TargetingTest, AMarkTakenOffAtASwitchOffIsNotPutBackByAnother) {
  const Renderer& left = GiveBody(Named("Left"));
  auto& hero = AddHero(R"({"disableDeselect": true, "targetOutlineGlow": true})");
  hero.selectedTargetShader.SetShader(MakeShader("Hard"));
  auto& ally = Named("Right").AddComponent<Tarq_Controller>();
  ally.selectedTargetShader.SetShader(MakeShader("AllyHard"));
  ally.targetOutlineGlow = true;
  Settle();
  const Handle<Shader> own = left.shader();
  hero.SetNewTarget(Named("Left"));
  hero.SetEnabled(false);  // takes its mark off, but may not let go of the target
  hero.SetEnabled(true);
  Settle();
  // The check depends on this state: the hero still holds Left as its target but shows no mark on
  // it.
  ASSERT_TRUE(hero.targetObject == &Named("Left"));
  ASSERT_EQ(left.shader(), own);
  const auto& glow = ComponentOf<Tarq_OutlineGlowRenderer>("Left");
  ASSERT_FALSE(glow.enabled());
  ally.SetNewTarget(Named("Left"));
  EXPECT_EQ(left.shader()->name(), "AllyHard");
  // The ally is the only one with a mark showing. Going back to the hero's "Hard" because it still
  // holds Left would be wrong here.
  ally.RemoveTarget(true);
  Step();
  EXPECT_EQ(left.shader(), own) << left.shader()->name();
  EXPECT_FALSE(glow.enabled());
  // The last let-go has no mark to take off and must leave the object's own shader alone.
  hero.RemoveTarget(true);
  Step();
  EXPECT_EQ(left.shader(), own) << left.shader()->name();
}

// Nor does it keep showing the target's bar once another has let go.
TEST_F(TargetingTest, ABarHiddenAtASwitchOffIsNotKeptByAnother) {
  const ObjectHandle bar = CreateAt("Bar", {});
  SceneObject& boss = AddBossWithBar(*bar);
  auto& hero = AddHero(R"({"disableDeselect": true})");
  auto& ally = Named("Right").AddComponent<Tarq_Controller>();
  Settle();
  hero.SetNewTarget(boss);
  // Switching off hides the bar but leaves the boss as the target, and switching on again does not
  // bring the bar back.
  hero.SetEnabled(false);
  hero.SetEnabled(true);
  Settle();
  ASSERT_EQ(hard(), "Boss");
  ASSERT_FALSE(bar->activeSelf());
  ally.SetNewTarget(boss);
  Step();
  ASSERT_TRUE(bar->activeSelf());
  // The hero still has the boss as its hard target, but its bar was taken off earlier, so nothing
  // keeps it up once the ally lets go.
  ally.RemoveTarget(true);
  Step();
  EXPECT_FALSE(bar->activeSelf());
}

TEST_F(TargetingTest, TheAutomaticTargetingKeyNeitherPicksNorDropsForAComputerFighter) {
  auto& hero = AddHero(R"({"autoTargetSelect": true, "autoTargetSoftTarget": false, "autoTargetKey": "T"})");
  hero.enableAI = true;
  for (const AutoTargetType type : {AutoTargetType::Hold, AutoTargetType::Press}) {
    SCOPED_TRACE(engine::EnumName(type));
    hero.autoTargetType = type;
    // Clears Right, left from the round before, so that the press can be seen to pick nothing.
    hero.RemoveTarget(true);
    EXPECT_EQ(After(KeyCode::T), "nothing");
    hero.SetTarget(Named("Right"), false, true, false);  // as its rules would
    // The same key that a player would use to drop the target is pressed with one held, and Right
    // must stay.
    EXPECT_EQ(After(KeyCode::T), "Right");
  }
}

}  // namespace
}  // namespace tarq
