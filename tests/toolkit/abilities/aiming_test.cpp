/*
 * Checks how an ability settles what it aims at: the selected or soft target, a tagged object, the
 * pointer, the crosshair or a picked world point, along with range, facing, start position and the
 * on-screen indicators. Each test sets a scene around the fixture's hero and describes an ability
 * in JSON. Some tests make the ability on its own and question it directly; others give it to the
 * hero, cast it and let simulated time run, so that the wait for a target, clicks and
 * interruptions play out. Hero, input and logs are shared fixture state, so tests that cast in a
 * loop start over before each case, while the loops that only query reset just what the previous
 * case changed.
 */
#include <cmath>

#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/camera.h"
#include "toolkit/abilities/activation_fixture.h"

namespace tarq {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AimingTest : public ActivationTest {
 public:
  /// With the pointer in the middle of its picture.
  static Camera& AddCamera(Vector3 position, Vector3 lookAt) {
    SceneObject& object = CreateAt("Camera", position);
    object.SetTag("MainCamera");
    object.LookAt(lookAt);
    Camera& camera = Add<Camera>(object);
    // Half the picture size puts the pointer on the camera's own line of sight. Turning the camera
    // with LookAt therefore moves the spot pointed at, and later tests rely on this to re-aim
    // without touching the pointer.
    input().MovePointer(Vector2(camera.pixelWidth(), camera.pixelHeight()) / 2);
    return camera;
  }
  static SceneObject& AddTagged(std::string name, std::string tag, Vector3 position) {
    SceneObject& object = AddTarget(std::move(name), position).object();
    object.SetTag(std::move(tag));
    Tarq_Utilities::GetStaticTarqEntity(object);
    return object;
  }
};

TEST_F(AimingTest, FiringForwardForWantOfATargetNeverReachesASave) {
  for (const TravelType travel : {TravelType::SelectedTarget, TravelType::NearestTag}) {
    StartOver();
    AddTarget("Bystander", {0, 0, 6});
    // The preparation time keeps the cast open long enough to look at the ability while its
    // fallback to Forward is in force. The Bystander stands straight ahead at z 6, in the way of a
    // bolt cast forward, but is never selected or tagged as a target.
    Tarq_Ability& bolt = Give("Bolt", R"({"prepareTime": 0.5})");
    bolt.travelType = travel;
    ASSERT_TRUE(Cast(bolt));
    EXPECT_EQ(bolt.activeTravelType(), TravelType::Forward);
    // The configured travelType and the active travel type are separate: the fallback changes only
    // the active one. Serialising in mid-cast would expose a fallback written into the configured
    // field, since the loaded copy would then read Forward.
    Tarq_Ability loaded;
    engine::OverwriteFromJson(loaded, engine::ToJson(bolt));
    EXPECT_EQ(loaded.travelType, travel);
    RunFor(1.5);
    EXPECT_EQ(HealthOf("Bystander"), 480);
    EXPECT_EQ(bolt.activeTravelType(), travel);
  }
}

TEST_F(AimingTest, ASwitchToForwardTravelIsUndoneBeforeTheNextTest) {
  const AbilityPtr bolt = MakeAbility("Bolt", 1, 20, R"({"travelType": "SelectedTarget", "auxiliarySoftTarget": false,
      "useRange": true, "selectedTargetRangeLessThan": 5})");
  // With auxiliarySoftTarget off, the soft target does not count as a target, so the check falls
  // back to Forward and passes. The Raider's distance of 8 does not fail it, although the limit is
  // 5.
  hero->softTarget = AddTarget("Raider", {0, 0, 8}).object();
  ASSERT_TRUE(bolt->TargetExists(self));
  EXPECT_EQ(bolt->activeTravelType(), TravelType::Forward);
  EXPECT_THAT(Diagnostics(), ElementsAre("Casting Bolt with forward projection as no target has been selected"));

  ClearLogs();
  // The same ability is asked again, now with a real selection. Had Forward stuck from the first
  // check, the selection would be ignored and the check would pass; instead the travel type goes
  // back to SelectedTarget and the distance of 8 fails against the limit of 5.
  hero->targetObject = hero->softTarget;
  EXPECT_FALSE(bolt->TargetExists(self));
  EXPECT_EQ(bolt->activeTravelType(), TravelType::SelectedTarget);
  EXPECT_EQ(bolt->target, hero->targetObject);
  EXPECT_THAT(Diagnostics(), ElementsAre("Not in range to activate Bolt. Current Range: 8"));
}

TEST_F(AimingTest, ARayThatCannotTravelThatWayIsCastForwardForGood) {
  for (const char* travel : {"ToWorld", "NoTravel", "CustomScript"}) {
    StartOver();
    AddTarget("Raider", {0, 0, 8});
    Tarq_Ability& ray = Give("Ray", R"({"abilityType": "RayCast", "affectLayer": -1})");
    Configure(ray, std::string(R"({"travelType": ")") + travel + "\"}");
    ASSERT_TRUE(Cast(ray)) << travel;
    // Unlike the fallback for want of a target, this one rewrites the configured travelType
    // itself. That is why it still reads Forward after the ray has fired and after another
    // TargetExists call.
    EXPECT_EQ(ray.travelType, TravelType::Forward) << travel;
    RunFor(1.5);
    EXPECT_EQ(HealthOf("Raider"), 480) << travel;
    EXPECT_TRUE(ray.TargetExists(self));
    EXPECT_EQ(ray.travelType, TravelType::Forward) << travel;
  }
}

TEST_F(AimingTest, ThePointerLooksPastTheOriginatorAndAbilityObjects) {
  AddCamera({0, 1, -5}, {0, 1, 0});
  Step();
  const Tarq_StateManager& raider = AddTarget("Raider", {0, 0, 10});
  const AbilityPtr lance = MakeAbility("Lance", 1, 20, R"({"travelType": "MouseTarget"})");
  // The camera stands at z -5 and looks along +z, so 45 is a point 50 units down the line of
  // sight, the answer when nothing usable is hit. The hero at the origin blocks the Raider behind
  // it: the result is this point in the air, not the Raider's front.
  constexpr float kInTheAir = 45;
  EXPECT_NEAR(lance->GetMousePosition(self).z, kInTheAir, 0.2) << "only the hero is in the way";

  // With the hero out of the line, the Raider at z 10 is hit on its near surface at 9.5. The next
  // two checks start from this state, so a return to 45 is owed to the one thing each changes:
  // first the object's name, then mouseFrontOnly.
  hero->object().SetPosition({20, 0, 0});
  EXPECT_NEAR(lance->GetMousePosition(self).z, 9.5, 0.05);
  raider.object().SetName("Tarq*_Bolt");
  EXPECT_NEAR(lance->GetMousePosition(self).z, kInTheAir, 0.2);
  raider.object().SetName("Raider");
  lance->mouseFrontOnly = true;
  EXPECT_NEAR(lance->GetMousePosition(self).z, kInTheAir, 0.2);
}

TEST_F(AimingTest, ThePointerAndTheCrosshairLookPastTheOriginatorsOwnParts) {
  AddCamera({0, 1.25F, -5}, {0, 1.25F, 0});
  Step();
  SceneObject& sword = CreateAt("Sword", {0, 1.25F, -0.9F});  // slung on its back, between it and the camera
  sword.SetParent(&hero->object());
  // The collider sits on a child object, so a test for the hero's own object alone would not
  // recognise it. At z -0.9 it is the first thing the ray from the camera meets.
  Add<engine::SphereCollider>(sword, R"({"radius": 0.35})");
  AddTarget("Raider", {0, 0, 10});
  const AbilityPtr shot = MakeAbility("Shot", 1, 20, R"({"affectLayer": -1, "crossHairRaycastRadius": 0.1})");
  EXPECT_NEAR(shot->GetMousePosition(self).z, 45, 0.2) << "only the hero is in the way";
  Add<engine::TerrainCollider>(SceneObject::Create("Terrain"));
  // With a terrain in the scene the crosshair passes both the sword and the hero and answers with
  // the Raider's near surface, 9.5. The pointer query above stops at 45 in the same line-up.
  EXPECT_NEAR(shot->GetCrosshairRayCastPosition(self).z, 9.5, 0.05);

  Tarq_Ability& lance = Give("Lance", R"({"abilityBeforeTarget": true, "travelType": "MouseTarget",
      "abilityMouseTargetIndicatorImage": "Pictures/TargetRing"})");
  Cast(lance);
  RunFor(0.3);
  // The sword hangs behind the hero, so an arrow that took it for the spot pointed at would face
  // -z. Facing +z shows that the indicator ignores it as well.
  EXPECT_THAT(self->abilityMouseTargetIndicator()->forward(), IsNear({0, 0, 1}, 0.01F)) << "nor does its arrow";
}

TEST_F(AimingTest, RangeIsMeasuredToWhatTheAbilityAimsAt) {
  // The hero stands away from the origin so that a distance measured from the wrong place shows
  // up. The Raider is 3 away along x and the world point 8 away along z, so the distance alone
  // tells which of the two was measured.
  hero->object().SetPosition({50, 0, 0});
  const ObjectHandle raider = AddTarget("Raider", {53, 0, 0}).object();
  hero->SetWorldTarget(Named("Ground"), {50, 0, 8});
  const struct {
    const char* settings;
    bool targeted;
    float distance;
  } cases[] = {
      {R"({"travelType": "ToWorld"})", false, 8},
      {R"({"travelType": "Forward", "startingPosition": "OnWorld"})", false, 8},
      {R"({"travelType": "SelectedTarget", "startingPosition": "OnWorld"})", true, 8},
      {R"({"travelType": "ToWorld", "startingPosition": "Target"})", true, 3},
      {R"({"travelType": "MouseTarget", "abilityType": "Melee", "noTargetStillTravel": false})", true, 3},
  };
  for (const auto& measured : cases) {
    hero->targetObject = measured.targeted ? raider : nullptr;
    const AbilityPtr bolt = MakeAbility("Bolt", 1, 20, measured.settings);
    bolt->useRange = true;
    // Setting both bounds to the expected distance closes the range to a single value, which
    // passes only if both bounds are inclusive and the right thing was measured. Raising the
    // minimum by 0.1 then has to fail: for a distance of 8, the minimum becomes 8.1.
    bolt->selectedTargetRangeGreaterThan = bolt->selectedTargetRangeLessThan = measured.distance;
    ASSERT_TRUE(bolt->SetAbilityTargets(self));
    EXPECT_TRUE(bolt->OriginatorInRangeOfTarget(self)) << measured.settings;
    bolt->selectedTargetRangeGreaterThan += 0.1F;
    EXPECT_FALSE(bolt->OriginatorInRangeOfTarget(self)) << measured.settings;
  }
}

// The widest angle at which the hero still faces a target has a cosine of exactly 0.3.
TEST_F(AimingTest, FacingHoldsUpToTheEdgeOfTheArc) {
  const auto cosineAt = [](float x) { return Vector3(x, 0, 3).Normalized().z; };
  float edge = std::sqrt(91.0F);
  // For a target at (x, 0, 3) the cosine is 3 / sqrt(x² + 9), which is 0.3 when x² is 91. Rounding
  // can leave the square root a few floats off, so the loop moves one float at a time, outwards
  // while the cosine is too large and inwards while it is too small. The assertions below fail the
  // test if 64 steps do not reach an exact 0.3, or if the next float out does not fall below it.
  for (int tries = 0; tries < 64 && cosineAt(edge) != 0.3F; ++tries) {
    edge = std::nextafter(edge, cosineAt(edge) > 0.3F ? 20.0F : 0.0F);
  }
  ASSERT_EQ(cosineAt(edge), 0.3F);
  const float beyond = std::nextafter(edge, 20.0F);
  ASSERT_LT(cosineAt(beyond), 0.3F);

  SceneObject& raider = AddTarget("Raider", {edge, 0, 3}).object();
  hero->targetObject = raider;
  const AbilityPtr bolt = MakeAbility("Bolt", 1, 20, R"({"travelType": "SelectedTarget", "targetFacing": true})");
  ASSERT_TRUE(bolt->SetAbilityTargets(self));
  EXPECT_TRUE(bolt->OriginatorFacingTarget(self));
  raider.SetPosition({beyond, 0, 3});
  EXPECT_FALSE(bolt->OriginatorFacingTarget(self));
}

TEST_F(AimingTest, TheSoftTargetStandsInOnlyWhereItMay) {
  hero->softTarget = AddTarget("Raider", {0, 0, 3}).object();
  // Where noTargetStillTravel is false, a lack of target fails the check instead of turning into
  // Forward travel. The pairs also show the defaults: a soft target serves for travel and melee
  // unless switched off, but serves as a starting position only when switched on. Asking for the
  // target before the cast does not rescue the last case.
  const std::pair<const char*, bool> cases[] = {
      {R"({"travelType": "SelectedTarget", "noTargetStillTravel": false})", true},
      {R"({"travelType": "SelectedTarget", "noTargetStillTravel": false, "auxiliarySoftTarget": false})", false},
      {R"({"startingPosition": "Target"})", false},
      {R"({"startingPosition": "Target", "startingPositionAuxiliarySoftTarget": true})", true},
      {R"({"abilityType": "Melee", "noTargetStillTravel": false})", true},
      {R"({"abilityType": "Melee", "noTargetStillTravel": false, "auxiliarySoftTarget": false,
           "abilityBeforeTarget": true})",
       false},
  };
  for (const auto& [settings, passes] : cases) {
    EXPECT_EQ(MakeAbility("Bolt", 1, 20, settings)->TargetExists(self), passes) << settings;
  }
}

TEST_F(AimingTest, TagsAreSearchedInTheirOrderAndNotByDistance) {
  SceneObject& grunt = AddTagged("Grunt", "Enemy", {0, 0, 9});
  SceneObject& nearGrunt = AddTagged("Near", "Enemy", {0, 0, 2});
  SceneObject& boss = AddTagged("Boss", "Boss", {0, 0, 15});
  AddTagged("Far", "Boss", {0, 0, 25});
  // Named as a carrier names what it picks up; one made under that name is a copy, which is freed as it is made.
  AddTagged("Crate", "Boss", {0, 0, 4}).SetName("Crate*_TarqSurroundingObject");
  // Tag order comes first, so the boss at 15 precedes both enemies. Within one tag distance does
  // not matter either: the grunt at 9 comes before the one at 2. The boss at 25 lies beyond the
  // radius of 20, and the crate is left out because of its name.
  EXPECT_THAT(Tarq_Ability::GetAllObjectsWithNearestTag({}, 20, {"Boss", "Enemy"}, nullptr, false),
              ElementsAre(&boss, &grunt, &nearGrunt));
  // Passing the boss as the object to leave out empties the first tag, so the search moves on to
  // the first match of the second.
  EXPECT_EQ(Tarq_Ability::GetObjectWithNearestTag({}, 20, {"Boss", "Enemy"}, boss, false), &grunt);
}

// A search with nothing to put in order leaves the world's random numbers to whatever rolls next.
TEST_F(AimingTest, ARandomisedSearchDrawsNothingWithFewerThanTwoToShuffle) {
  SceneObject& grunt = AddTagged("Grunt", "Enemy", {100, 0, 2});
  // The first origin has the grunt 2 units away and finds one object; the second is 200 units off
  // and finds none. Both counts have to leave the generator alone.
  for (const Vector3 from : {Vector3(100, 0, 0), Vector3(-100, 0, 0)}) {
    // This is a copy of the generator's state. If the search draws a number, the world's generator
    // moves ahead of the copy and their next values differ. The comparison advances the real
    // generator too, so a fresh copy is needed for every check.
    engine::RandomGenerator untouched = engine::Random::generator();
    Tarq_Ability::GetAllObjectsWithNearestTag(from, 5, {"Enemy"}, nullptr, true);
    EXPECT_EQ(engine::Random::generator().Next(), untouched.Next()) << from.x;
  }
  const AbilityPtr bolt = MakeAbility("Bolt", 1, 20, R"({"travelType": "NearestTag"})");
  bolt->tagTargets = {&grunt};
  engine::RandomGenerator untouched = engine::Random::generator();
  bolt->RandomiseTagTargets();
  EXPECT_EQ(engine::Random::generator().Next(), untouched.Next());
}

TEST_F(AimingTest, AMissingAnchorFallsBackToTheOriginatorWithTheOffsets) {
  // The quarter turn makes the hero face +x, so the forward offset of 2 takes the start from x 5
  // to x 7. An offset applied along the world's z axis would give a different point.
  hero->object().SetPositionAndRotation({5, 0, 0}, Quaternion::FromEuler(0, 90, 0));
  for (const char* start : {"Target", "OnObject", "OnWorld", "CameraCenter", "OnTag", "OnSelfTag"}) {
    const AbilityPtr bolt = MakeAbility("Bolt", 1, 20, R"({"startingPositionForwardOffset": 2})");
    Configure(*bolt, std::string(R"({"startingPosition": ")") + start + "\"}");
    EXPECT_THAT(bolt->CalculateProjectileStartPosition(self, nullptr), IsNear({7, 1, 0})) << start;
  }
  // The loop may have logged messages of its own, and the last check expects exactly one. Unlike
  // the anchors above, an absent additional start position yields the hero's bare position,
  // without the offset of 2.
  ClearLogs();
  const AbilityPtr bolt = MakeAbility("Bolt", 1, 20, R"({"startingPositionForwardOffset": 2})");
  EXPECT_THAT(bolt->GetStartingPosition(self, AbilityStartPositionType::AdditionalStartPosition, nullptr),
              IsNear({5, 0, 0}));
  EXPECT_THAT(Diagnostics(), ElementsAre("Additional Start Position was requested but no additional start position "
                                         "object was provided, defaulting to start position"));
}

TEST_F(AimingTest, TheOriginatorTurnsToWhatItAimsAt) {
  // Each source of direction is placed to give its own heading: the camera looks towards +x, the
  // pointer meets the ground at (0, 0, -5) and so gives -z, the Raider lies towards -x, and a hero
  // that does not turn keeps +z. The Raider is also 3 units up, so a turn that did not stay level
  // would miss the expected vector.
  AddCamera({-10, 10, -5}, {0, 0, -5});
  hero->targetObject = AddTarget("Raider", {-4, 3, 0}).object();
  Step();
  const std::pair<const char*, Vector3> cases[] = {
      {R"({"travelType": "SelectedTarget"})", {0, 0, 1}},
      {R"({"travelType": "SelectedTarget", "rotateToSelectedTarget": true})", {-1, 0, 0}},
      {R"({"travelType": "NoTravel", "abilityType": "Melee", "rotateToSelectedTarget": true,
           "noTargetRotateBehaviour": "CameraCenter"})",
       {-1, 0, 0}},
      {R"({"noTargetRotateBehaviour": "CameraCenter"})", {1, 0, 0}},
      {R"({"noTargetRotateBehaviour": "MousePosition"})", {0, 0, -1}},
      {R"({"travelType": "MouseForward"})", {0, 0, -1}},
  };
  for (const auto& [settings, heading] : cases) {
    // The heading is reset because a case that expects no turn would otherwise inherit the
    // direction left by the one before.
    hero->object().SetRotation({});
    const AbilityPtr bolt = MakeAbility("Bolt", 1, 20, settings);
    bolt->SetAbilityTargets(self);
    bolt->RotateOriginatorToTarget(self);
    EXPECT_THAT(hero->object().forward(), IsNear(heading, 0.01F)) << settings;
  }
}

// The pointer and the camera are the player's: a computer fighter neither turns nor closes in on them.
TEST_F(AimingTest, AComputerFighterWithoutATargetKeepsToItsOwnHeading) {
  AddCamera({-10, 10, -5}, {0, 0, -5});
  Configure(*hero, R"({"enableAI": true})");
  // With the camera and pointer placed as in the test above, a player's hero would turn to +x or
  // -z here. The second setting also asks the fighter to move to its target while preparing, so a
  // pointer wrongly taken as target would draw it towards z -5. The run of 1 second outlasts the
  // 0.5 of preparation.
  for (const char* settings : {R"({"noTargetRotateBehaviour": "CameraCenter"})",
                               R"({"noTargetRotateBehaviour": "MousePosition", "usePreparingAesthetics": true,
                                   "moveSelfToTargetWhenPreparing": true, "prepareTime": 0.5})"}) {
    hero->object().SetPositionAndRotation({}, {});
    const AbilityPtr bolt = MakeAbility("Bolt", 1, 20, settings);
    bolt->RotateOriginatorToTarget(self);
    EXPECT_THAT(hero->object().forward(), IsNear({0, 0, 1}, 0.01F)) << settings;
    Tarq_Utilities::RunOnHost(bolt->StartPreparing(self));
    RunFor(1);
    EXPECT_THAT(hero->object().position(), IsNear({0, 0, 0}, 0.05F)) << settings;
  }
}

TEST_F(AimingTest, TheCrosshairTakesAHitOnlyAmongSeveralAndOverATerrain) {
  AddCamera({0, 1.5F, -5}, {0, 1.5F, 0});
  AddTarget("Raider", {0, 0, 10});
  const AbilityPtr shot = MakeAbility("Shot", 1, 20, R"({"affectLayer": -1, "crossHairRaycastRadius": 0.1})");
  // Without a terrain the Raider in the line of sight is ignored, and the answer is 25, a point 30
  // units from the camera.
  EXPECT_NEAR(shot->GetCrosshairRayCastPosition(self).z, 25, 0.2);

  Add<engine::TerrainCollider>(SceneObject::Create("Terrain"));
  EXPECT_NEAR(shot->GetCrosshairRayCastPosition(self).z, 9.5, 0.05);

  // Moving the hero aside leaves the Raider as the only thing in the line. A single hit is not
  // taken even with a terrain present, so the result goes back to 25.
  hero->object().SetPosition({5, 0, 0});
  EXPECT_NEAR(shot->GetCrosshairRayCastPosition(self).z, 25, 0.2);
}

TEST_F(AimingTest, PickingAWorldPointShowsIndicatorsAndGoesOnUntilOneIsInRange) {
  Camera& camera = AddCamera({0, 10, 0}, {0, 0, 20});
  Configure(*hero, R"({"targetSelectType": "Mouse", "clickForTargetKey": "Mouse0"})");
  Tarq_Ability& meteor = Give("Meteor", R"({"abilityBeforeTarget": true, "travelType": "ToWorld", "useRange": true,
      "selectedTargetRangeLessThan": 10, "destroySplashExplosion": true,
      "abilityRangeIndicatorImage": "Pictures/TargetRing", "abilityWorldTargetIndicatorImage": "Pictures/TargetRing"})");
  // The point first aimed at is 20 away, twice the allowed 10. The range ring is scaled to the
  // diameter, 2 * 10 = 20, and the spot is drawn faintly at 0.3 opacity, lifted 0.1 above the
  // ground.
  Cast(meteor);
  RunFor(0.3);
  const ObjectHandle range = self->abilityRangeIndicator();
  const ObjectHandle spot = self->abilityWorldTargetIndicator();
  const auto opacity = [&] { return spot->GetComponentBelow<Graphic>()->opacity(); };
  ASSERT_TRUE(range->activeInHierarchy() && spot->activeInHierarchy());
  EXPECT_THAT(range->localScale(), IsNear({20, 20, 20}));
  EXPECT_THAT(spot->localScale(), IsNear({10, 10, 10}));
  EXPECT_THAT(spot->position(), IsNear({0, 0.1F, 20}, 0.05F));
  EXPECT_FLOAT_EQ(opacity(), 0.3F);

  // A click out of range is answered with a message and leaves the wait running. Once the camera
  // is turned to a point 6 away the spot becomes opaque, and the second click is accepted.
  Press(KeyCode::Mouse0);
  EXPECT_THAT(Screen(), HasSubstr("Not in range to activate Meteor"));
  camera.object().LookAt({0, 0, 6});
  RunFor(0.3);
  EXPECT_FLOAT_EQ(opacity(), 1);
  Press(KeyCode::Mouse0);
  Step(2);
  EXPECT_EQ(Fired(), "Meteor");
  EXPECT_THAT(meteor.GetTargetPosition(self), IsNear({0, 0, 6}, 0.05F));
  EXPECT_FALSE(range->activeInHierarchy() || spot->activeInHierarchy());
}

TEST_F(AimingTest, AWorldIndicatorNotScaledToTheEffectTakesItsOwnScale) {
  AddCamera({0, 10, 0}, {0, 0, 20});
  Configure(*hero, R"({"targetSelectType": "Mouse", "clickForTargetKey": "Mouse0"})");
  Cast(Give("Meteor", R"({"abilityBeforeTarget": true, "travelType": "ToWorld", "destroySplashExplosion": true,
      "abilityWorldTargetIndicatorImage": "Pictures/TargetRing",
      "abilityBeforeTargetWorldIndicatorScaleToEffectRadius": false, "abilityBeforeTargetWorldIndicatorScale": 4})"));
  RunFor(0.3);
  const ObjectHandle spot = self->abilityWorldTargetIndicator();
  ASSERT_TRUE(spot->activeInHierarchy());
  // The same kind of ability gives a spot of 10 in the test above, where the scale follows the
  // effect; with that switched off, the configured 4 is used as it is.
  EXPECT_THAT(spot->localScale(), IsNear({4, 4, 4}));
}

TEST_F(AimingTest, AWorldPointOutOfRangeEndsTheActivationUnlessItMayLoop) {
  for (const bool loops : {false, true}) {
    StartOver();
    AddCamera({0, 10, 0}, {0, 0, 20});
    Configure(*hero, R"({"targetSelectType": "Mouse", "clickForTargetKey": "Mouse0"})");
    Tarq_Ability& meteor = Give("Meteor", R"({"abilityBeforeTarget": true, "travelType": "ToWorld", "useRange": true,
        "selectedTargetRangeLessThan": 10})");
    // The click lands 20 away against a limit of 10 in both passes, so this flag alone decides
    // whether the activation is interrupted or stays open for another click. Neither way may fire
    // the ability.
    meteor.loopTillTargetFound = loops;
    Cast(meteor);
    RunFor(0.3);
    Press(KeyCode::Mouse0);
    RunFor(0.3);
    EXPECT_EQ(meteor.AbilityActivationInterrupted(), !loops) << loops;
    EXPECT_EQ(self->activatingAbility(), loops) << loops;
    EXPECT_EQ(Fired(), "");
  }
}

// The camera holds its pitch and frees the cursor until the closing event, so every way out of the wait raises one.
TEST_F(AimingTest, TheWaitForAPointOpensAndClosesItsEventHoweverItEnds) {
  for (const bool picked : {true, false}) {
    StartOver();
    AddCamera({0, 10, 0}, {0, 0, 6});
    Configure(*hero, R"({"targetSelectType": "Mouse", "clickForTargetKey": "Mouse0"})");
    Tarq_Ability& meteor = Give("Meteor", R"({"abilityBeforeTarget": true, "travelType": "ToWorld"})");
    std::vector<bool> waits;
    hero->onAbilityBeforeTarget.Subscribe(*hero, [&](int id, bool begins) {
      EXPECT_EQ(id, meteor.abilityID);
      waits.push_back(begins);
    });
    Cast(meteor);
    RunFor(0.3);
    EXPECT_THAT(waits, ElementsAre(true));
    if (picked) {
      Press(KeyCode::Mouse0);
    } else {
      self->InterruptAbilityActivation();
    }
    RunFor(0.3);
    // There must be exactly one opening and one closing, in that order, whether the wait ends by a
    // click or by an interruption.
    EXPECT_THAT(waits, ElementsAre(true, false)) << picked;
    EXPECT_EQ(Fired(), picked ? "Meteor" : "");
  }
}

// A script may answer the wait for a target as it hears that the wait begins, a computer fighter's rules among them:
// the wait must take that target rather than wait on for another.
TEST_F(AimingTest, ATargetGivenAsTheWaitForItBeginsAnswersTheWait) {
  for (const char* controller : {"{}", R"({"enableAI": true})"}) {
    SCOPED_TRACE(controller);
    StartOver();
    Configure(*hero, controller);
    const SceneObject& foe = AddTarget("Foe", {0, 0, 6}).object();
    Tarq_Ability& lance = Give("Lance", R"({"abilityBeforeTarget": true, "travelType": "SelectedTarget"})");
    hero->onAbilityBeforeTarget.Subscribe(*hero, [&](int /*id*/, bool begins) {
      // The handler also hears the closing event, so it acts only on the opening one. The target
      // is set from inside the notification itself, and no click follows, so the cast can succeed
      // only if the wait notices it.
      if (begins) hero->SetNewTarget(foe);
    });
    ASSERT_TRUE(Cast(lance));
    RunFor(1);
    EXPECT_EQ(Fired(), "Lance");
    EXPECT_FALSE(self->activatingAbility());
    EXPECT_FALSE(hero->WaitingForNewTarget());
  }
}

// Only a click through a camera answers the wait for a point, so a fighter with no camera or under computer
// control gives the activation up instead of staying busy for good.
TEST_F(AimingTest, AWaitForAPointThatNoClickCanAnswerEndsTheActivation) {
  constexpr const char* kPlayer = R"({"targetSelectType": "Mouse", "clickForTargetKey": "Mouse0"})";
  const struct {
    const char* fighter;
    const char* controller;
    bool camera;
    bool cameraLost;
  } cases[] = {
      {"no camera", kPlayer, false, false},
      {"camera lost while waiting", kPlayer, true, true},
      {"computer controlled", R"({"targetSelectType": "Mouse", "clickForTargetKey": "Mouse0", "enableAI": true})", true,
       false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.fighter);
    StartOver();
    // The pointer is null in the row without a camera. It is used below only when cameraLost is
    // set, which must therefore go together with a camera in the table.
    Camera* camera = row.camera ? &AddCamera({0, 10, 0}, {0, 0, 6}) : nullptr;
    Configure(*hero, row.controller);
    Tarq_Ability& meteor = Give("Meteor", R"({"abilityBeforeTarget": true, "travelType": "ToWorld"})");
    Tarq_Ability& jab = Give("Jab");
    ASSERT_TRUE(Cast(meteor));
    RunFor(0.3);
    if (row.cameraLost) {
      // The wait has to be under way before the camera goes; otherwise the activation could have
      // ended for another reason and the row would prove nothing about losing it.
      ASSERT_TRUE(self->activatingAbility());
      camera->object().Destroy();
      Step(2);
    }
    Press(KeyCode::Mouse0);
    RunFor(3);
    EXPECT_TRUE(meteor.AbilityActivationInterrupted());
    EXPECT_FALSE(self->activatingAbility());
    EXPECT_EQ(Fired(), "");
    // Being able to cast a second ability shows that the fighter is free again, beyond the flags
    // of the one that was given up.
    EXPECT_TRUE(CanCast(jab));
  }
}

// However the wait ends cut short, the next click must select the fighter under the pointer as any click does, not
// answer a pick that nothing waits for any more.
TEST_F(AimingTest, AnActivationCutShortWhileItWaitsForAPickLeavesNoPickPending) {
  const struct {
    const char* travel;
    bool cameraLost;  // the activation gives up, else it is interrupted
  } rows[] = {{"ToWorld", false}, {"MouseTarget", false}, {"ToWorld", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.travel << (row.cameraLost ? ", camera lost" : ", interrupted"));
    StartOver();
    // The view goes through height 1 at the Raider's place instead of the ground beneath it, so
    // that the later click hits the fighter.
    Camera& camera = AddCamera({0, 10, 0}, {0, 1, 6});
    const ObjectHandle raider = AddTarget("Raider", {0, 0, 6}).object();
    Configure(*hero, R"({"targetSelectType": "Mouse", "clickForTargetKey": "Mouse0"})");
    Tarq_Ability& meteor = Give("Meteor", R"({"abilityBeforeTarget": true})");
    Configure(meteor, std::string(R"({"travelType": ")") + row.travel + "\"}");
    ASSERT_TRUE(Cast(meteor));
    RunFor(0.3);
    ASSERT_TRUE(hero->WaitingForNewTarget());
    if (row.cameraLost) {
      camera.object().Destroy();
      Step(2);
      // The final click needs a camera to look through, so the destroyed one is replaced with the
      // same view before the click is made.
      AddCamera({0, 10, 0}, {0, 1, 6});
    } else {
      self->InterruptAbilityActivation();
    }
    RunFor(0.5);
    EXPECT_FALSE(self->activatingAbility());
    EXPECT_FALSE(hero->WaitingForNewTarget());
    Press(KeyCode::Mouse0);
    Step(2);
    EXPECT_EQ(hero->targetObject, raider);
    EXPECT_EQ(Fired(), "");
  }
}

TEST_F(AimingTest, NoRingForARangeWithAMinimumAndNoSpotWhereThePointerFindsNothing) {
  Camera& camera = AddCamera({0, 10, 0}, {0, 0, 6});
  Configure(*hero, R"({"targetSelectType": "Mouse"})");
  Tarq_Ability& meteor = Give("Meteor", R"({"abilityBeforeTarget": true, "travelType": "ToWorld", "useRange": true,
      "selectedTargetRangeGreaterThan": 2, "selectedTargetRangeLessThan": 10,
      "abilityRangeIndicatorImage": "Pictures/TargetRing", "abilityWorldTargetIndicatorImage": "Pictures/TargetRing"})");
  Cast(meteor);
  RunFor(0.3);
  const ObjectHandle spot = self->abilityWorldTargetIndicator();
  // A minimum range of 2 is enough to keep the range ring hidden, although an image is set for it
  // and the spot is shown.
  EXPECT_FALSE(self->abilityRangeIndicator()->activeInHierarchy());
  ASSERT_TRUE(spot->activeInHierarchy());

  // Aimed upwards, the line of sight meets nothing, so the spot is hidden. That must not end the
  // wait: it comes back as soon as the camera looks at the ground again.
  camera.object().LookAt({0, 20, 6});
  Step();
  EXPECT_FALSE(spot->activeInHierarchy());
  camera.object().LookAt({0, 0, 6});
  Step();
  EXPECT_TRUE(spot->activeInHierarchy());
  EXPECT_FALSE(self->abilityRangeIndicator()->activeInHierarchy());
}

TEST_F(AimingTest, ThePointerIndicatorLiesFlatAndPointsAtThePointer) {
  AddCamera({5, 10, -10}, {5, 0, 5});
  Tarq_Ability& lance = Give("Lance", R"({"abilityBeforeTarget": true, "travelType": "MouseTarget",
      "abilityMouseTargetIndicatorImage": "Pictures/TargetRing", "abilityBeforeTargetMouseTargetIndicatorLength": 6})");
  Cast(lance);
  RunFor(0.3);
  const ObjectHandle arrow = self->abilityMouseTargetIndicator();
  ASSERT_TRUE(arrow->activeInHierarchy());
  EXPECT_THAT(arrow->localScale(), IsNear({2, 2, 6}));
  // The pointer meets the ground at (5, 0, 5) and the hero stands at the origin, so the level
  // direction is the diagonal. The camera itself looks along +z and downwards, so an arrow that
  // merely followed the view would fail. The configured length of 6 goes into the z scale.
  EXPECT_THAT(arrow->forward(), IsNear(Vector3(1, 0, 1).Normalized(), 0.01F));

  self->InterruptAbilityActivation();
  Step(2);
  EXPECT_FALSE(arrow->activeInHierarchy());
}

// A copy made while its original waits for what it aims at comes with copies of the indicators hanging on it.
TEST_F(AimingTest, ACopyOfAFighterThatAimsShowsNoneOfItsIndicators) {
  const char* aims[] = {
      R"({"travelType": "SelectedTarget", "useRange": true, "abilityRangeIndicatorImage": "Pictures/TargetRing"})",
      R"({"travelType": "MouseTarget", "abilityMouseTargetIndicatorImage": "Pictures/TargetRing"})",
  };
  for (const char* aim : aims) {
    SCOPED_TRACE(aim);
    StartOver();
    AddCamera({0, 10, -10}, {0, 0, 5});
    Tarq_Ability& spell = Give("Spell", aim);
    spell.abilityBeforeTarget = true;
    Cast(spell);
    RunFor(0.3);
    // Counts the parts at any depth whose name ends in Indicator and which are really visible,
    // meaning that every parent is active too.
    const auto shownIndicators = [](const SceneObject& fighter) {
      return std::ranges::count_if(fighter.SelfAndDescendants(engine::Include::Inactive), [](const ObjectHandle& part) {
        return part->name().ends_with("Indicator") && part->activeInHierarchy();
      });
    };
    // The original must show its one indicator before it is copied, or the zero expected of the
    // copy would prove nothing.
    ASSERT_EQ(shownIndicators(hero->object()), 1);
    SceneObject& copy = hero->object().Instantiate({10, 0, 0}, {});
    Settle();
    EXPECT_EQ(shownIndicators(copy), 0);
    self->InterruptAbilityActivation();
    Settle();
    EXPECT_EQ(shownIndicators(hero->object()), 0);
  }
}

TEST_F(AimingTest, AnAbilityThatPicksUpItsTargetWaitsForAnother) {
  Tarq_Ability& hurl = Give("Hurl", R"({"travelType": "SelectedTarget", "includeSurroundingObject": true,
      "surroundingObjectTarget": true, "surroundingObjectTargetRange": 10})");
  // The selected rock is within the pick-up range of 10, so it becomes the thing carried and no
  // longer counts as what to throw at. Nothing fires until a different target is selected.
  hero->SetNewTarget(AddTarget("Rock", {3, 0, 0}).object());
  Cast(hurl);
  RunFor(1);
  EXPECT_EQ(Fired(), "");

  const ObjectHandle raider = AddTarget("Raider", {0, 0, 20}).object();
  hero->SetNewTarget(raider);
  EXPECT_GT(SecondsUntilFired(), 0);
  EXPECT_EQ(hurl.target, raider);
}

TEST_F(AimingTest, WhatCanBeCarriedAsTheTarget) {
  const struct {
    const char* settings;
    bool selected;
    bool carried;
  } rows[] = {
      {"{}", true, true},
      {R"({"surroundingObjectTargetRestrict": true, "surroundingObjectTargetAffectTag": ["Stone"]})", true, true},
      {R"({"surroundingObjectTargetRestrict": true, "surroundingObjectTargetAffectTag": ["Tree"]})", true, false},
      {R"({"surroundingObjectTargetRestrict": false, "surroundingObjectTargetAffectTag": ["Tree"]})", true, true},
      {R"({"surroundingObjectAuxiliarySoftTarget": true})", false, true},
      {"{}", false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.settings);
    StartOver();
    Tarq_Ability& hurl = Give("Hurl", R"({"includeSurroundingObject": true, "surroundingObjectTarget": true,
        "surroundingObjectTargetRange": 10})");
    Configure(hurl, row.settings);
    const ObjectHandle rock = AddTarget("Rock", {3, 0, 0}, R"({"TarqTag": ["Stone"]})").object();
    if (row.selected) {
      hero->SetNewTarget(rock);
    } else {
      hero->softTarget = rock;
    }
    EXPECT_EQ(hurl.GetSurroundingTarget(self), row.carried ? rock : nullptr);
  }
}

TEST_F(AimingTest, AnActivationThatLosesWhatItMustCarryEndsWithItsTargets) {
  Tarq_Ability& hurl = Give("Hurl", R"({"abilityBeforeTarget": true, "includeSurroundingObject": true,
      "surroundingObjectTarget": true, "surroundingObjectTargetRange": 10, "surroundingObjectTargetRequired": true,
      "modifyGameSpeedOnInitiation": true, "modifyGameSpeedOnInitiationDelay": 0})");
  SceneObject& rock = AddTarget("Rock", {3, 0, 0}).object();
  hero->SetNewTarget(rock);
  ASSERT_TRUE(Cast(hurl));
  // The rock is taken beyond the pick-up range of 10 while the activation is still open. Since the
  // carried object is required, the activation must end, and the change of game speed made at its
  // start must be undone along with it.
  rock.SetPosition({30, 0, 0});
  RunFor(0.2);
  EXPECT_TRUE(hurl.AbilityActivationInterrupted());
  EXPECT_FALSE(self->activatingAbility());
  EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace tarq
