/*
 * Fires one ability after another from a hero and checks where the shot or ray starts, which way
 * it faces, what it hits and when it ends. A test builds its scene and ability with Begin() from
 * JSON text, layers changes on with Configure() or direct field writes, and then calls Fire(),
 * Press() or Activate(). Time passes in the test's own RunFor() and Step() calls, so the order of
 * those calls and the sums of their durations decide what each expectation sees. Loops call
 * Begin() anew for each case, because the counts of hits and of objects out are expected to start
 * from zero.
 */
#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "shot_test.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/projectiles/projectile.h"

namespace tarq {
namespace {

using testing::ElementsAre;

using FiringTest = ShotTest;

TEST_F(FiringTest, EachKindOfAbilityGoesFromAKeyPressToADefeatedTarget) {
  for (const char* kind : {R"({"abilityType": "Projectile"})", R"({"abilityType": "RayCast"})",
                           R"({"abilityType": "Melee", "travelType": "NoTravel", "duration": 0.3,
                               "startingPositionForwardOffset": 1.5})"}) {
    // Three kinds share one body, so the trace names the settings that failed.
    SCOPED_TRACE(kind);
    Begin(kind);
    AddGround();
    const ObjectHandle target = AddTarget("Target", {0, 0, 2}, R"({"healthTarq": 40})").object();

    // Each hit takes 20 of the 40 health, so the first press leaves 20 and the second brings it to
    // 0.
    Press(KeyCode::F);
    RunFor(1);
    EXPECT_EQ(HealthOf("Target"), 20);
    Press(KeyCode::F);
    EXPECT_TRUE(RunUntil([] { return HealthOf("Target") == 0; }, 1));
    // Defeat and removal are waited for separately: the target may stay active for up to 2 more
    // seconds after its health reaches 0. The handle taken at the start is used, so no lookup by
    // name is needed once the target is inactive.
    EXPECT_TRUE(RunUntil([&] { return !target->activeSelf(); }, 2));
    EXPECT_EQ(HitsOn("Hero"), 0);
    EXPECT_TRUE(Out().empty());
  }
}

// Each row is laid over the same base settings, and the shot is compared with a position worked
// out from its anchor. The hero stands at the origin facing +z. A forward offset of 2 therefore
// adds to z when the hero's axes are used and to x when those of an anchor turned 90 degrees are.
// Altar at x 10 gives 12, and the world point {-5, 0, 5} gives {-3, 1, 5} by Marker's rotation.
TEST_F(FiringTest, StartingPositions) {
  // Every anchor but the hero faces +x, so the forward offset shows whose axes were used.
  constexpr auto kScenery = R"([
    {"name": "Altar", "position": [10, 0, 0], "rotation": [0, 90, 0]},
    {"name": "Beacon", "tag": "Beacon", "position": [20, 0, 0], "rotation": [0, 90, 0]},
    {"name": "Camera", "tag": "MainCamera", "position": [30, 0, 0], "rotation": [0, 90, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Marker", "rotation": [0, 90, 0]},
    {"name": "Hand", "tag": "Hand", "position": [0, 0, 1], "rotation": [0, 90, 0]}])";
  const struct {
    const char* settings;
    // The y of 1 is the height at which shots start. The last row has 0 there, and no forward
    // offset either: with targetTravel off the object appears at the selected target's own
    // position, facing as the hero does.
    Vector3 position;
    // Rows that leave this out expect +x, either from the anchor's heading or, in the second row,
    // from a startingRotation of 90 degrees. That rotation turns only the object: its offsets of 3
    // right and 2 forward still follow the hero's axes and give {3, 1, 2}.
    Vector3 forward = Vector3::Right();
  } rows[] = {
      {R"({"startingPosition": "Self"})", {0, 1, 2}, Vector3::Forward()},
      {R"({"startingPosition": "Self", "startingRotation": [0, 90, 0], "startingPositionRightOffset": 3})", {3, 1, 2}},
      {R"({"startingPosition": "Target"})", {2, 1, 8}},
      {R"({"startingPosition": "OnObject", "startingPositionOnObject": "Altar"})", {12, 1, 0}},
      {R"({"startingPosition": "OnTag", "startingPositionOnTag": "Beacon"})", {22, 1, 0}},
      {R"({"startingPosition": "CameraCenter"})", {32, 1, 0}},
      {R"({"startingPosition": "OnWorld"})", {-3, 1, 5}},
      {R"({"startingPosition": "OnSelfTag", "startingPositionOnTag": "Hand"})", {2, 1, 1}},
      {R"({"travelType": "SelectedTarget", "targetTravel": false})", {0, 0, 8}, Vector3::Forward()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.settings);
    // The travelDelay of 5 seconds holds the object at its start, so that the position read after
    // Fire() is not already changed by flight.
    Begin(R"({"startingPositionForwardOffset": 2, "travelDelay": 5})", kScenery);
    Configure(*ability, row.settings);
    // Hand is made a child of the hero because OnSelfTag is about a tagged object belonging to the
    // caster. It stands at z 1 facing +x, hence {2, 1, 1}.
    Named("Hand").SetParent(hero().object());
    AddTarget("Target", {0, 0, 8}).object().SetEulerAngles({0, 90, 0});
    hero().SetNewTarget(Named("Target"));
    hero().SetWorldTarget(Named("Marker"), {-5, 0, 5});

    const ObjectHandle shot = Fire();
    ASSERT_TRUE(shot);
    EXPECT_THAT(shot->position(), IsNear(row.position));
    EXPECT_THAT(shot->forward(), IsNear(row.forward));
  }
}

TEST_F(FiringTest, AnObjectTurnsWithItsAnchorOrTakesTheAnchorsOwnAnglesWithEulerRotation) {
  // The anchor is turned 45 degrees on a mount that is turned 90, so that its own angles differ from its world ones.
  const struct {
    bool setEulerRotation;
    float startingYaw;
    // The expected yaw in the world. The mount's 90 and the anchor's own 45 make 135, and a
    // starting yaw of 45 makes 180. With setEulerRotation only the anchor's own 45 counts, which
    // gives 45 and 90.
    float yaw;
  } rows[] = {{false, 0, 135}, {true, 0, 45}, {false, 45, 180}, {true, 45, 90}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.setEulerRotation << " " << row.startingYaw);
    Begin(R"({"travelType": "NoTravel", "startingPosition": "OnObject", "startingPositionOnObject": "Anchor"})",
          R"([{"name": "Mount", "position": [10, 0, 0], "rotation": [0, 90, 0]}, {"name": "Anchor"}])");
    Named("Anchor").SetParent(Named("Mount"));
    // The local position and rotation are set after the parenting, so the result does not depend
    // on what SetParent() does to the local transform.
    Named("Anchor").SetLocalPosition({});
    Named("Anchor").SetLocalRotation(Quaternion::FromEuler({0, 45, 0}));
    ability->setEulerRotation = row.setEulerRotation;
    ability->startingRotation = {0, row.startingYaw, 0};

    const ObjectHandle shot = Fire();
    ASSERT_TRUE(shot);
    EXPECT_THAT(shot->forward(), IsNear(Quaternion::FromEuler({0, row.yaw, 0}) * Vector3::Forward()));
  }
}

TEST_F(FiringTest, AFieldMayGoAlongWithItsCasterAndAStrikeMayTurnItsAttacker) {
  Begin(R"({"travelType": "NoTravel", "travelWithCaster": true})");
  const ObjectHandle field = Fire();
  hero().object().MoveBy({5, 0, 0});
  // The field starts at {0, 1, 0}, so following the hero's move of 5 brings it to {5, 1, 0}. The
  // steps give it frames in which to follow.
  Step(2);
  EXPECT_THAT(field->position(), IsNear({5, 1, 0}));

  Begin(R"({"abilityType": "Melee", "travelType": "NoTravel", "meleeKeepRotatingToSelectedTarget": true})");
  hero().SetNewTarget(AddTarget("Target", {0, 0, 5}).object());
  Fire();
  // The target stands straight ahead when the strike begins and moves to the side only afterwards.
  // The hero can thus end up facing +x only by turning during the strike, not by aiming once at
  // its start.
  Named("Target").SetPosition({5, 0, 0});
  RunFor(0.5);
  EXPECT_THAT(hero().object().forward(), IsNear(Vector3::Right()));
}

// The extra positions wait one after another, not each from the moment of firing. The second has
// no animation to wait for, yet it is not out at 0.4 seconds, because the first still holds its
// 0.5. Both are out at 0.6, while the third begins its own 0.5 only then and would come at about
// 1.0.
TEST_F(FiringTest, AdditionalPositionsFireInTurnUntilAnInterruption) {
  Begin(R"({"travelType": "NoTravel", "additionalStartingPositions": [
      {"startingDelay": 0.5, "startingPositionRightOffset": 3},
      {"startingDelayType": "AtAnimationPercentage", "startingPositionRightOffset": 6},
      {"startingDelay": 0.5}]})");
  Fire();
  RunFor(0.4);
  EXPECT_EQ(Out().size(), 1U);
  RunFor(0.2);
  ASSERT_EQ(Out().size(), 3U);
  // The two extra objects appear close together, so their order is left open: only the sum of the
  // right offsets, 3 + 6 = 9, is checked.
  EXPECT_FLOAT_EQ(Out()[1]->position().x + Out()[2]->position().x, 9);

  // This falls at 0.6 seconds, before the third extra position is due. The full second that
  // follows is more than its remaining wait, so a count still at 3 shows that the wait was dropped
  // and not merely unfinished.
  ability->InterruptAbilityActivation(EntityOf(hero()), false);
  RunFor(1);
  EXPECT_EQ(Out().size(), 3U);
}

TEST_F(FiringTest, AnAdditionalPositionsDelayHoldsDuringAHitStop) {
  for (const bool hitStop : {false, true}) {
    SCOPED_TRACE(hitStop);
    Begin(R"({"travelType": "NoTravel", "additionalStartingPositions": [{"startingDelay": 0.5}]})");
    Fire();
    RunFor(0.1);
    // The flag is set directly, from 0.1 to 0.6 seconds after firing. Without it the 0.5 delay is
    // over by the first check.
    ability->hitStopCurrentlyActive = hitStop;
    RunFor(0.5);
    ability->hitStopCurrentlyActive = false;
    EXPECT_EQ(Out().size(), hitStop ? 1U : 2U);
    // Each of the three steps that ended during the hit stop is counted again.
    RunFor(0.4);
    // If the hit stop only paused the delay, 0.4 would be left at 0.6 and the object would be due
    // at about 1.0, which is now. The recounted steps push it a little later, so it is expected
    // only at the next check, at about 1.2.
    EXPECT_EQ(Out().size(), hitStop ? 1U : 2U);
    RunFor(0.2);
    EXPECT_EQ(Out().size(), 2U);
  }
}

TEST_F(FiringTest, AnAdditionalPositionDoesNotWaitForAClipThatIsNotPlaying) {
  Begin(R"({"initiatingAnimationRunnerClip": "Models/Clips#Cast",
            "additionalStartingPositions": [{"startingDelayType": "AtAnimationPercentage"}]})");
  // If the clip did not load there would be nothing to wait for, and the test would pass without
  // trying the case it is about.
  ASSERT_TRUE(ability->initiatingAnimationRunnerClip.AnimationClip());
  hero().object().AddComponent<Animator>();
  // The Animator is added after Begin() has made the hero, so the entity is set up again with the
  // component in place.
  EntityOf(hero())->ReSetupEntity();
  Fire();
  Step(3);
  EXPECT_EQ(Out().size(), 2U);
  // Besides firing the extra object, the activation itself must end. A wait on a clip that never
  // plays would keep the hero activating and block further abilities.
  EXPECT_FALSE(EntityOf(hero())->activatingAbility());
}

TEST_F(FiringTest, AnObjectGoesOnTheLayerItsAbilityChooses) {
  Begin(R"({"mainGraphic": "Cluster", "chooseLayer": true, "abLayer": "Abilities"})",
        R"([{"name": "Cluster", "active": false, "children": [{"name": "Left"}, {"name": "Right"}]}])");
  const ObjectHandle shot = Fire();
  ASSERT_TRUE(shot);
  Step();
  EXPECT_EQ(shot->layer(), engine::FindLayer("Abilities"));
  // Without this check an object with no children would pass, since the loop below would have
  // nothing to compare.
  ASSERT_FALSE(shot->children().empty());
  for (const SceneObject* child : shot->children()) EXPECT_EQ(child->layer(), engine::FindLayer("Abilities"));
}

TEST_F(FiringTest, TheOldestObjectMakesWayWhenTooManyAreOut) {
  Begin(R"({"limitActiveAtOnce": true, "maxActiveAtOnce": 2})");
  ObjectList fired;
  for (int i = 0; i < 3; ++i) {
    fired.push_back(Fire());
    RunFor(0.1);
  }
  // With a limit of 2 the third shot pushes out fired[0]. ElementsAre also fixes the order, so
  // Out() has to list the objects from oldest to newest.
  EXPECT_THAT(Out(), ElementsAre(fired[1], fired[2]));
}

TEST_F(FiringTest, RaysChooseTheirHits) {
  const struct {
    const char* settings;
    // Hits on Near, Middle and Far, which stand at 3, 6 and 12 ahead of the hero.
    std::vector<int> hits;
    // End graphics left behind, one for each thing struck. The wall at 9 counts as well, which is
    // why a row can expect a graphic without any hit: a ray starting at 7 is past Near and Middle
    // and meets only the wall.
    int endGraphics;
  } rows[] = {
      {"{}", {1, 0, 0}, 1},
      {R"({"affectLayer": 0})", {0, 0, 0}, 0},
      {R"({"rayCastLength": 2})", {0, 0, 0}, 0},
      {R"({"startingPositionForwardOffset": 7})", {0, 0, 0}, 1},
      {R"({"rayCastSingleHit": false, "raycastHitAmount": 3})", {1, 1, 0}, 3},
      {R"({"rayCastSingleHit": false, "raycastHitAmount": 0, "raycastBlockable": false})", {1, 1, 1}, 4},
      {R"({"rayCastSingleHit": false, "abilityIgnoreTag": ["Friend"]})", {0, 1, 0}, 2},
      {R"({"rayCastSingleHit": false, "raycastHitAmount": 0, "startingPositionRightOffset": 1.2})", {1, 1, 0}, 3},
      {R"({"rayCastSingleHit": false, "raycastHitAmount": 0, "startingPositionRightOffset": 1.2, "rayCastRadius": 0.2})",
       {0, 0, 0},
       1},
      {R"({"travelType": "Crosshair"})", {1, 0, 0}, 1},
      {R"({"travelType": "Crosshair", "startingPosition": "CameraCenter"})", {0, 0, 1}, 1},
      {R"({"travelType": "MouseTarget"})", {1, 0, 0}, 1},
      {R"({"travelType": "Mouse2D", "startingPosition": "CameraCenter"})", {0, 0, 1}, 1},
      {R"({"travelType": "SelectedTarget"})", {1, 0, 0}, 1},
  };
  // A limit of 3 is used up by Near, Middle and the wall, which leaves 3 graphics. A limit of 0
  // means no limit, but a blockable ray still stops at the wall, so Far is reached only with
  // raycastBlockable off, and then 4 graphics appear. A ray shifted 1.2 to the right still touches
  // the fighters at its default radius, but with a radius of 0.2 it passes them and marks the wall
  // alone.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.settings);
    // The camera stands at z 20 and looks back towards the hero. A ray that starts at the camera
    // therefore meets Far first, on the other side of the wall, while one aimed by the camera but
    // starting at the hero still meets Near first.
    Begin(R"({"abilityType": "RayCast", "useAbilityEndAesthetics": true, "abilityEndGraphic": "Graphic"})",
          R"([{"name": "Camera", "tag": "MainCamera", "position": [0, 1, 20], "rotation": [0, 180, 0],
               "components": [{"type": "Camera"}]}])");
    Configure(*ability, row.settings);
    // The farthest target is made first, so a ray that took its hits in order of creation instead
    // of distance would strike the wrong one.
    AddTarget("Far", {0, 0, 12});
    AddTarget("Near", {0, 0, 3}, R"({"TarqTag": ["Friend"]})");
    AddTarget("Middle", {0, 0, 6});
    AddWall({0, 0, 9});
    const auto& camera = ComponentOf<Camera>("Camera");
    // Half the pixel size is the middle of the view, so the pointer modes aim along the camera's
    // own axis, as the crosshair does.
    input().MovePointer(Vector2(camera.pixelWidth(), camera.pixelHeight()) / 2);

    Fire();
    RunFor(0.2);
    EXPECT_EQ((std::vector{HitsOn("Near"), HitsOn("Middle"), HitsOn("Far")}), row.hits);
    EXPECT_EQ(ActiveCount(ability->abEndPool), row.endGraphics);
  }
}

// The ray starts 3 behind the hero and goes through the hero at 0, the orb at 4, Aloof at 7 and
// Far at 10. With no limit on hits, none of them can escape merely because the ray ran out. The
// hero and the orb leave no mark, Aloof gets a mark but no hit, and Far gets both.
TEST_F(FiringTest, ARayPassesItsCasterAndAbilityObjectsUnseenAndMarksAnEntityThatIgnoresAbilities) {
  Begin(R"({"abilityType": "RayCast", "useAbilityEndAesthetics": true, "abilityEndGraphic": "Graphic",
            "startingPositionForwardOffset": -3, "rayCastSingleHit": false, "raycastHitAmount": 0})");
  const AbilityPtr orb = MakeAbility("Orb", 2, 0, R"({"travelType": "NoTravel", "impactDestroy": "DontDestroy",
                                                      "duration": 0})");
  Tarq_Utilities::RunOnHost(orb->CreateProjectile(EntityOf(hero()), &hero().object(), false, 0, {0, 1, 4}, {}, {}));
  // The orb must really be in the ray's path before the cast, or its absence from the marks would
  // prove nothing.
  ASSERT_EQ(ActiveCount(orb->abilityPool), 1);
  AddTarget("Aloof", {0, 0, 7}, R"({"ignoreAbilityCollision": true})");
  AddTarget("Far", {0, 0, 10});

  Fire();
  RunFor(0.2);
  EXPECT_EQ((std::vector{HitsOn("Hero"), HitsOn("Aloof"), HitsOn("Far")}), (std::vector{0, 0, 1}));
  EXPECT_EQ(ActiveCount(ability->abEndPool), 2) << "at the aloof and at the far one";
}

// A miss moves the aim 3 to 4 to the side of a target 8 ahead, farther than the ray's width
// reaches. A chance of 100 with abilityCanMiss off must hit every time, as a chance of 0 does.
TEST_F(FiringTest, TheMissChanceSendsTheAimAsideUnlessTheAbilityCannotMiss) {
  const struct {
    float missChance;
    bool canMiss;
    int hits;
  } rows[] = {{100, true, 0}, {100, false, 4}, {0, true, 4}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.missChance << " " << row.canMiss);
    for (const char* travel : {"SelectedTarget", "Forward"}) {
      // The doubled braces are how fmt writes a literal brace, so only the inner pair takes the
      // travel type.
      Begin(fmt::format(R"({{"abilityType": "RayCast", "travelType": "{}"}})", travel));
      ability->abilityCanMiss = row.canMiss;
      Configure(hero(), fmt::format(R"({{"globalAbilityMissChance": {},
          "abilityMissMinOffset": [3, 0, 0], "abilityMissMaxOffset": [4, 0, 0]}})",
                                    row.missChance));
      hero().SetNewTarget(AddTarget("Target", {0, 0, 8}).object());
      for (int shot = 0; shot < 4; ++shot) {
        Fire();
        RunFor(0.6);
      }
      // A roll below 1 in 100 hits all the same.
      EXPECT_NEAR(HitsOn("Target"), row.hits, row.hits == 0 ? 1 : 0) << travel;
    }
  }
}

TEST_F(FiringTest, AWideRayOverTheGroundHitsAFighterStandingOnItWhicheverWasMadeFirst) {
  for (const bool groundFirst : {false, true}) {
    SCOPED_TRACE(groundFirst ? "ground first" : "fighter first");
    // The limit of 3 leaves room for the ground and the fighter both. The order in which the two
    // colliders are made must not decide whether the ground ends the ray before the fighter is
    // struck.
    Begin(R"({"abilityType": "RayCast", "rayCastSingleHit": false, "raycastHitAmount": 3})");
    if (!groundFirst) AddTarget("Target", {0, 0, 5});
    Add<engine::TerrainCollider>(CreateAt("Terrain", {0, 0, 0}));
    if (groundFirst) AddTarget("Target", {0, 0, 5});
    Fire();
    RunFor(0.2);
    EXPECT_EQ(HitsOn("Target"), 1);
  }
}

// First has a body and a head collider, but both belong to one fighter. If each used up one of the
// 2 allowed hits, Second would never be struck, and First would be hit or marked twice.
TEST_F(FiringTest, AWideRayHitsAFighterWithAHitBoxOnce) {
  Begin(R"({"abilityType": "RayCast", "rayCastSingleHit": false, "raycastHitAmount": 2,
            "useAbilityEndAesthetics": true, "abilityEndGraphic": "Graphic"})");
  AddHead(AddTarget("First", {0, 0, 5}).object());
  AddTarget("Second", {0, 0, 9});
  Fire();
  RunFor(0.2);
  EXPECT_EQ(HitsOn("First"), 1);
  EXPECT_EQ(HitsOn("Second"), 1);
  EXPECT_EQ(ActiveCount(ability->abEndPool), 2);
}

TEST_F(FiringTest, ARayAtOneselfAlsoGoesForward) {
  Begin(R"({"abilityType": "RayCast", "travelType": "Self"})");
  // The target stands on the hero's forward line, so its hit shows that the ray is cast as well as
  // applied to the hero.
  AddTarget("Target", {0, 0, 5});
  Fire();
  RunFor(0.2);
  EXPECT_EQ(HitsOn("Hero"), 1);
  EXPECT_EQ(HitsOn("Target"), 1);
}

TEST_F(FiringTest, ARayThatNeedsACameraIsNotCastWithoutOne) {
  Begin(R"({"abilityType": "RayCast", "travelType": "Crosshair"})");
  // The target is straight ahead, so a ray that fell back on the hero's heading for want of a
  // camera would strike it.
  AddTarget("Target", {0, 0, 5});
  Fire();
  RunFor(0.2);
  EXPECT_EQ(HitsOn("Target"), 0);
}

TEST_F(FiringTest, ABombWaitsForItsTimerOrItsKey) {
  for (const bool byKey : {false, true}) {
    Begin(R"({"travelType": "NoTravel", "startingPositionForwardOffset": 5, "colliderTimeDelay": true,
              "colliderDelayTime": 2, "colliderKeyPressDelay": true, "colliderDelayKey": "B"})");
    AddTarget("Target", {0, 0, 5});
    Fire();
    RunFor(0.5);
    if (byKey) Press(KeyCode::B);
    RunFor(0.5);
    EXPECT_EQ(HitsOn("Target"), byKey ? 1 : 0);
    RunFor(1.3);
    // At 2.3 seconds the timer has run out in both cases. After the key it must add no second hit,
    // so the count is 1 either way.
    EXPECT_EQ(HitsOn("Target"), 1);
  }
}

TEST_F(FiringTest, AReusedObjectKeepsNeitherItsTargetNorItsColliderTimer) {
  Begin(R"({"travelType": "SelectedTarget", "duration": -3, "colliderTimeDelay": true, "colliderDelayTime": 1})");
  hero().SetNewTarget(AddTarget("Target", {0, 0, 50}).object());
  const ObjectHandle first = Fire();
  RunFor(0.5);
  // The object goes back with half of its 1 second collider timer still to run. If that timer
  // outlived the object's first use, it would switch the collider on 0.5 seconds into the second.
  ability->DestroyAbility(first);
  hero().RemoveTarget(true);
  // Both the hero's selection and the ability's own target are cleared, so a target found on the
  // reused object could only be left over from its first use.
  ability->target = nullptr;

  // The whole test rests on the pool handing back the same object, so this is asserted and not
  // merely expected.
  ASSERT_EQ(Fire(), first);
  EXPECT_FALSE(first->GetComponent<Tarq_Projectile>()->targetObj);
  RunFor(0.8);
  // At 0.8 seconds the old timer would have fired and the new one has not. At 1.1 the new one has.
  EXPECT_FALSE(first->GetComponent<Collider>()->enabled());
  RunFor(0.3);
  EXPECT_TRUE(first->GetComponent<Collider>()->enabled());
}

constexpr auto kSentAhead = R"({"prepareTime": 1, "useProjectileToStartPosition": true,
    "useOriginalProjectilePTS": true, "projToStartPositionOffset": [0, 8, 0], "projToStartReachPositionTime": 0.5,
    "startRecastAfterAbilityEnd": true, "abilityActivationCompleteRaiseEvent": true,
    "abilityActivationCompleteEventType": "AbilityDestroyed"})";

TEST_F(FiringTest, TheObjectSentAheadIsTheOneFired) {
  Begin(kSentAhead);
  ability->Activate(EntityOf(hero()), true, true, true, true);
  RunFor(0.1);
  ASSERT_EQ(Out().size(), 1U);
  const ObjectHandle sent = Out().front();
  // After 0.1 of the 0.5 seconds it has come down only a little from its start 8 above. At 0.7 it
  // has arrived and waits low at the start position.
  EXPECT_GT(sent->position().y, 6);

  RunFor(0.6);
  EXPECT_LT(sent->position().y, 2);
  RunFor(1);
  // At 1.7 seconds the preparation is over and the shot has been fired. Finding only the same
  // handle, now more than 5 ahead, shows that no second object was made for the launch.
  EXPECT_THAT(Out(), ElementsAre(sent));
  EXPECT_GT(sent->position().z, 5);
}

TEST_F(FiringTest, AnObjectIsSentAheadInTheStageItsSettingNames) {
  for (const bool whenInitiating : {false, true}) {
    SCOPED_TRACE(whenInitiating);
    Begin(kSentAhead);
    Configure(*ability, R"({"useInitiatingAesthetics": true, "delayBetweenInitiatingAndProjectile": 1})");
    if (whenInitiating) Configure(*ability, R"({"projectileToStartType": "Initiating"})");
    ability->Activate(EntityOf(hero()), true, true, true, true);
    RunFor(0.1);
    // By default the object is sent while preparing and so is out at once. With the Initiating
    // setting it must wait until the 1 second of preparation is over.
    EXPECT_EQ(Out().size(), whenInitiating ? 0U : 1U);
    RunFor(1);
    ASSERT_EQ(Out().size(), 1U);
    // At 1.1 seconds an object sent when initiating is just 0.1 into its descent and still high,
    // while one sent when preparing came down at 0.5.
    EXPECT_EQ(Out().front()->position().y > 6, whenInitiating);
  }
}

TEST_F(FiringTest, AnObjectSentAheadFliesWithoutCollidersAndKeepsThemOffUnlessTheAbilityAddsThem) {
  for (const bool addAbilityCollider : {true, false}) {
    SCOPED_TRACE(addAbilityCollider);
    Begin(kSentAhead);
    ability->addAbilityCollider = addAbilityCollider;
    ability->Activate(EntityOf(hero()), true, true, true, true);
    RunFor(0.1);
    ASSERT_EQ(Out().size(), 1U);
    const ObjectHandle sent = Out().front();
    ASSERT_TRUE(sent->GetComponentBelow<Collider>(engine::Include::Inactive));
    // Inactive components are included in the search, so a collider that is switched off is found
    // and its state can be read.
    EXPECT_FALSE(sent->GetComponentBelow<Collider>(engine::Include::Inactive)->enabled());
    ASSERT_TRUE(RunUntil([this] { return ability->abilityOnCooldown; }));
    Step();
    // The colliders are switched off for the way to the start position, and the launch turns them
    // on again only when addAbilityCollider is set.
    EXPECT_EQ(sent->GetComponentBelow<Collider>(engine::Include::Inactive)->enabled(), addAbilityCollider);
  }
}

TEST_F(FiringTest, ARayHasNoObjectToSendAheadButStillStrikes) {
  Begin(R"({"abilityType": "RayCast", "prepareTime": 0.5, "useProjectileToStartPosition": true,
            "useOriginalProjectilePTS": true})");
  hero().enableDiagnosticLogging = true;
  AddTarget("Target", {0, 0, 5});
  Fire();
  RunFor(0.2);
  EXPECT_THAT(hero().diagnosticLog,
              testing::Contains(testing::EndsWith("Bolt is of type Raycast so original Projectile does not exist, "
                                                  "Sending Projectile To Start Position has been cancelled.")));
  // The settings ask for the original object to be sent ahead, but a ray has none. No object may
  // be taken from the pool, and the cancelled sending must not cancel the ray itself.
  EXPECT_EQ(ActiveCount(ability->abilityPool), 0);
  EXPECT_EQ(HitsOn("Target"), 1);
}

// The offsets of 3 forward and 2 right start the graphic at {2, 0, 3} when it is anchored to the
// hero. By default it then travels to the ability's start and follows the hero to {5, 0, 0}. While
// its travel is still delayed it rides along at {7, 0, 3}, and without moving with its target it
// stays at {2, 0, 3}. Altar faces +x, so its right is -z and the offsets give {13, 0, -2}. The
// world point {-4, 0, 9} gives {-2, 0, 12}.
TEST_F(FiringTest, WhereAGraphicSentAheadIsAfterTheHeroHasMoved) {
  const struct {
    const char* settings;
    Vector3 position;
    Vector3 forward = Vector3::Forward();
  } rows[] = {
      {"{}", {5, 0, 0}},
      {R"({"projToStartTravelDelay": 5})", {7, 0, 3}},
      {R"({"projToStartTravelToAbilityStartPosition": false, "projToStartMoveWithTarget": false,
           "projToStartRotation": [0, 90, 0]})",
       {2, 0, 3},
       Vector3::Right()},
      {R"({"projToStartTravelToAbilityStartPosition": false, "projToStartStartingPosition": "OnObject",
           "projToStartPositionOnObject": "Altar"})",
       {13, 0, -2},
       Vector3::Right()},
      {R"({"projToStartTravelToAbilityStartPosition": false, "projToStartStartingPosition": "OnWorld"})", {-2, 0, 12}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.settings);
    Begin(R"({"prepareTime": 3, "useProjectileToStartPosition": true, "projToStartPosGraphic": "Graphic",
              "projToStartPositionForwardOffset": 3, "projToStartPositionRightOffset": 2,
              "projToStartReachPositionTime": 0.3})",
          R"([{"name": "Altar", "position": [10, 0, 0], "rotation": [0, 90, 0]}, {"name": "Marker"}])");
    Configure(*ability, row.settings);
    hero().SetWorldTarget(Named("Marker"), {-4, 0, 9});
    ability->Activate(EntityOf(hero()), true, true, true, true);
    // The journey takes 0.3 seconds, so a graphic that travels without a delay has arrived before
    // the hero moves.
    RunFor(0.6);
    hero().object().MoveBy({5, 0, 0});
    Step(2);
    const ObjectHandle graphic = Scene::Find("Tarq*_PTS_Bolt");
    EXPECT_THAT(graphic->position(), IsNear(row.position));
    EXPECT_THAT(graphic->forward(), IsNear(row.forward));
  }
}

TEST_F(FiringTest, AGraphicSentAheadHoversWhereItArrivesByItsDistance) {
  Begin(R"({"prepareTime": 3, "useProjectileToStartPosition": true, "projToStartPosGraphic": "Graphic",
            "projToStartPositionForwardOffset": 3, "projToStartReachPositionTime": 0.3, "projToStartHoverOnSpot": true,
            "projToStartHoverDistance": 1})");
  ability->Activate(EntityOf(hero()), true, true, true, true);
  RunFor(1);
  const ObjectHandle graphic = Scene::Find("Tarq*_PTS_Bolt");
  // The hover follows the sine of the game clock times the distance, here 1, around height 0. The
  // height is compared at two moments, so one that merely stays still is unlikely to match both.
  // The tolerance leaves room for a small lag.
  EXPECT_NEAR(graphic->position().y, std::sin(Time::now()), 0.05F);
  RunFor(0.7);
  EXPECT_NEAR(graphic->position().y, std::sin(Time::now()), 0.05F);
}

TEST_F(FiringTest, AnObjectSentAheadIsNeverStrandedAndEndsQuietlyWhenNotFired) {
  // With no delay the object is already out when the interruption comes at 0.3 seconds. With 1.5
  // it has yet to be sent, and the 2 seconds that follow cover the moment at which a forgotten
  // wait would still send it.
  for (const float delay : {0.0F, 1.5F}) {
    Begin(kSentAhead);
    ability->projToStartDelay = delay;
    ability->Activate(EntityOf(hero()), true, true, true, true);
    RunFor(0.3);
    ability->InterruptAbilityActivation(EntityOf(hero()), false);
    RunFor(2);
    EXPECT_TRUE(Out().empty());
    EXPECT_EQ(completions, 1) << "only that of the interruption";
    // The recast is set to start when the ability's object ends. An object that was never fired
    // must not start it, so the start time stays 0.
    EXPECT_EQ(ability->abilityCooldownStartTime, 0);
  }
}

TEST_F(FiringTest, AGraphicSentAheadGoesBackInItsOwnTimeThoughALaterActivationIsInterrupted) {
  Begin(R"({"prepareTime": 0.3, "useProjectileToStartPosition": true, "projToStartPosGraphic": "Graphic",
            "projToStartPosDuration": 2})");
  Fire();
  RunFor(0.1);
  ability->Activate(EntityOf(hero()), true, true, true, true);
  RunFor(0.1);
  EXPECT_EQ(ActiveCount(ability->projectileToStartPool), 2);

  ability->InterruptAbilityActivation(EntityOf(hero()), false);
  RunFor(0.5);
  // Two graphics are out, one for each activation. The interruption takes back only the second,
  // while the first keeps its own 2 seconds and is gone by the last check.
  EXPECT_EQ(ActiveCount(ability->projectileToStartPool), 1);
  RunFor(1.5);
  EXPECT_EQ(ActiveCount(ability->projectileToStartPool), 0);
}

// Its pool hands out the same graphic again and again: turned from what its last use left, it would turn further each
// time.
TEST_F(FiringTest, AGraphicSentAheadToAPlaceInTheWorldFacesTheSameWayAtEachUse) {
  Begin(R"({"prepareTime": 0.2, "useProjectileToStartPosition": true, "projToStartPosGraphic": "Graphic",
            "projToStartStartingPosition": "OnWorld", "projToStartRotation": [0, 90, 0],
            "projToStartTravelToAbilityStartPosition": false, "projToStartPosDuration": 0.5})",
        R"([{"name": "Marker"}])");
  hero().SetWorldTarget(Named("Marker"), {3, 0, 5});
  for (int use = 0; use < 3; ++use) {
    SCOPED_TRACE(use);
    Fire();
    const ObjectHandle sent = Scene::Find("Tarq*_PTS_Bolt");
    ASSERT_TRUE(sent);
    // The same pooled graphic must be in use each time, or a turn left over from its last use
    // could not show.
    EXPECT_EQ(sent, GraphicPool(ability->projectileToStartPool).Members().front());
    // The setting turns it 90 degrees from the marker, which is +x. Added to what was left before,
    // it would face 180 degrees on the second use and 270 on the third.
    EXPECT_THAT(sent->forward(), IsNear(Vector3::Right()));
    RunFor(1);
  }
}

// One that rode on a target which fell is free while that target is out of play, and the next activation takes it.
TEST_F(FiringTest, AGraphicSentAheadThatIsTakenAgainStaysItsWholeTime) {
  Begin(R"({"prepareTime": 0.5, "useProjectileToStartPosition": true, "projToStartPosGraphic": "Graphic",
            "projToStartPosDuration": 3, "projToStartStartingPosition": "Target"})");
  SceneObject& fallen = AddTarget("Fallen", {4, 0, 4}).object();
  hero().SetNewTarget(fallen);
  Fire();
  ASSERT_EQ(ActiveCount(ability->projectileToStartPool), 1);
  const ObjectHandle sent = GraphicPool(ability->projectileToStartPool).Members().front();
  fallen.SetActive(false);
  RunFor(0.5);

  hero().SetNewTarget(AddTarget("Next", {-4, 0, 4}).object());
  ability->Activate(EntityOf(hero()), true, true, true, true);
  RunFor(0.1);
  ASSERT_TRUE(IsActive(sent));
  ASSERT_EQ(sent->parent(), &Named("Next"));
  // This is 2.9 seconds into the second use, just short of its 3. The timer of the first use began
  // at least 0.5 seconds earlier, so if it still acted on the graphic it would have ended it by
  // now.
  RunFor(2.8);
  EXPECT_TRUE(IsActive(sent));
  RunFor(0.2);
  EXPECT_FALSE(IsActive(sent));
}

// The pointer and the camera's crosshair are the player's: a computer fighter fires such a shot along its own heading,
// while the player's goes where the player aims, away from what stands ahead.
TEST_F(FiringTest, AComputerFighterFiresAShotAimedByThePointerOrTheCrosshairAlongItsOwnHeading) {
  for (const char* settings :
       {R"({"travelType": "Mouse2D"})", R"({"travelType": "MouseTarget"})", R"({"travelType": "MouseForward"})",
        R"({"travelType": "Crosshair"})", R"({"abilityType": "RayCast", "travelType": "MouseTarget"})",
        R"({"abilityType": "RayCast", "travelType": "Crosshair"})"}) {
    for (const bool computer : {false, true}) {
      SCOPED_TRACE(testing::Message() << settings << (computer ? " by the computer" : " by the player"));
      // The camera looks across the hero's heading, straight at the decoy.
      Begin(settings, R"([{"name": "Camera", "tag": "MainCamera", "position": [10, 1, 5], "rotation": [0, 270, 0],
                           "components": [{"type": "Camera"}]}])");
      hero().enableAI = computer;
      AddTarget("Decoy", {4, 0, 5});
      AddTarget("Ahead", {0, 0, 8});
      const auto& camera = ComponentOf<Camera>("Camera");
      input().MovePointer(Vector2(camera.pixelWidth(), camera.pixelHeight()) / 2);

      Fire();
      RunFor(1);
      // The player's shot is checked only for leaving Ahead alone, because the modes differ in
      // what they do with the aim. The computer's must hit Ahead, which stands on the hero's own
      // heading.
      EXPECT_EQ(HitsOn("Ahead"), computer ? 1 : 0);
      if (computer) {
        EXPECT_EQ(HitsOn("Decoy"), 0);
        // Aiming may turn a fighter, so the heading is checked as well: the computer's must not
        // swing round to the pointer.
        EXPECT_THAT(hero().object().forward(), IsNear(Vector3::Forward()));
      }
    }
  }
}

// The camera is the player's view: a computer fighter's shot that would start at its centre starts at the fighter.
TEST_F(FiringTest, AComputerFightersShotStartsAtItselfRatherThanAtThePlayersCamera) {
  for (const bool computer : {false, true}) {
    SCOPED_TRACE(computer ? "by the computer" : "by the player");
    Begin(R"({"startingPosition": "CameraCenter", "startingPositionForwardOffset": 2, "travelDelay": 5})",
          R"([{"name": "Camera", "tag": "MainCamera", "position": [30, 0, 0], "rotation": [0, 90, 0],
               "components": [{"type": "Camera"}]}])");
    hero().enableAI = computer;
    const ObjectHandle shot = Fire();
    ASSERT_TRUE(shot);
    EXPECT_THAT(shot->position(), IsNear(computer ? Vector3(0, 1, 2) : Vector3(32, 1, 0)));
  }
}

// A computer fighter has no key to give, so its shot does not wait for one.
// One with a timer too still waits for it: only the key's wait is left out.
TEST_F(FiringTest, AComputerFightersShotNeedsNoKeyToArmOrToCollide) {
  const struct {
    const char* settings;
    float targetDistance;
    double quietFor;  // seconds without a hit
    // Seconds since firing by which the one hit has landed. It includes quietFor, which is why the
    // loop runs only the difference. At a speed of 5 the second row's shot covers its 3 in about
    // 0.6, well within 1.2.
    double hitBy;
  } rows[] = {
      {R"({"travelType": "NoTravel", "startingPositionForwardOffset": 5, "colliderKeyPressDelay": true,
           "colliderDelayKey": "B"})",
       5, 0, 1.2},
      {R"({"travelSpeed": 5, "enableCollisionAfterKeyPress": true, "enableCollisionAfterKey": "B"})", 3, 0, 1.2},
      {R"({"travelType": "NoTravel", "startingPositionForwardOffset": 5, "colliderTimeDelay": true,
           "colliderDelayTime": 2, "colliderKeyPressDelay": true, "colliderDelayKey": "B"})",
       5, 1, 2.3},
  };
  for (const auto& [settings, targetDistance, quietFor, hitBy] : rows) {
    SCOPED_TRACE(settings);
    Begin(settings);
    hero().enableAI = true;
    AddTarget("Target", {0, 0, targetDistance});
    Fire();
    // No key is pressed anywhere in this test. For the row with a timer, 1 second is still short
    // of its 2, so a shot that skipped both waits would be caught here.
    RunFor(quietFor);
    EXPECT_EQ(HitsOn("Target"), 0);
    RunFor(hitBy - quietFor);
    EXPECT_EQ(HitsOn("Target"), 1);
  }
}

// A shot of the player's waiting for its key arms at once when its fighter is handed to computer control, or, with a
// timer, when the timer says.
TEST_F(FiringTest, AShotWaitingForItsKeyArmsAsAComputerFightersOnceItsFighterIsHandedOver) {
  for (const bool timed : {false, true}) {
    SCOPED_TRACE(timed ? "with a timer" : "on the key alone");
    Begin(timed ? R"({"travelType": "NoTravel", "startingPositionForwardOffset": 5, "colliderTimeDelay": true,
                     "colliderDelayTime": 2, "colliderKeyPressDelay": true, "colliderDelayKey": "B"})"
                : R"({"travelType": "NoTravel", "startingPositionForwardOffset": 5, "colliderKeyPressDelay": true,
                     "colliderDelayKey": "B"})");
    AddTarget("Target", {0, 0, 5});
    Fire();
    RunFor(0.5);
    // Control changes while the shot is already waiting, so the wait itself has to notice it: a
    // check made only at firing would leave the shot waiting for B.
    hero().enableAI = true;
    RunFor(0.8);
    // At 1.3 seconds the shot without a timer has struck, while the other still waits for its 2
    // seconds. By 2.3 both have struck exactly once.
    EXPECT_EQ(HitsOn("Target"), timed ? 0 : 1);
    RunFor(1);
    EXPECT_EQ(HitsOn("Target"), 1);
  }
}

}  // namespace
}  // namespace tarq
