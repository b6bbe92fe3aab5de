/*
 * Plays the movement and tint effects on small scenes built in code, and checks how an object is
 * left when an effect ends, is cut off, is refused or overlaps another. A test starts an effect
 * through its component or through the entity interface, advances the world by frames (Step) or
 * seconds (RunFor), then reads position, rotation, overrides or enabled flags. Handles show
 * whether a shake component still exists, since they turn false once it is gone. The falling tests
 * share the fixture's walker, which has to be halted in the air before it is released. Many frame
 * counts and times follow from decay rates or free fall, so they must change together with those
 * values.
 */
#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/assets/resources.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_body.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/effects/camera_shake.h"
#include "toolkit/effects/color_switch.h"
#include "toolkit/effects/disable_movement_components.h"
#include "toolkit/effects/freeze_position.h"
#include "toolkit/effects/gravity.h"
#include "toolkit/effects/hover.h"
#include "toolkit/effects/object_shake.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

// Adds the scene helpers for entities moved by a navigation agent; tests of other effects build
// their objects directly.
class EffectComponentsTest : public ToolkitTest {
 protected:
  /// An entity with a navigation agent, on a floor that it can walk on.
  static NavigationAgent& AddWalker() {
    // The collider is 1 high and centred at -0.5, so its top lies at y = 0, the height that
    // landing checks expect.
    LoadObjects(R"([{"name": "Level", "components": [{"type": "NavigationSurface"},
                     {"type": "BoxCollider", "size": [20, 1, 20], "offset": [0, -0.5, 0]}]}])");
    return AddTarget("Walker").object().AddComponent<NavigationAgent>();
  }
  // Leaves the entity held at the given height with its agent off. Callers then use
  // EnableMovementComponents to start the fall, and the agent is expected back only after landing.
  static void HaltInTheAir(NavigationAgent& agent, float height) {
    agent.SetEnabled(false);
    agent.object().SetPosition({0, height, 0});
    EntityOf(agent)->RestrictMovementComponents();
  }
};

TEST_F(EffectComponentsTest, ACameraShakeEndsWhereItBeganAndOneOfNoLengthBlocksNothing) {
  SceneObject& camera = CreateAt("Camera", {1, 2, 3});
  camera.SetEulerAngles({20, 40, 0});
  camera.AddComponent<Camera>();
  auto& shake = camera.AddComponent<Tarq_CameraShake>();
  // A shake of zero length must not count as running, or the next request would be turned away and
  // the farthest distance would stay 0.
  shake.ActivateCameraShake(0, 1, 5);
  Step(5);
  EXPECT_THAT(camera.position(), IsNear({1, 2, 3}));

  shake.ActivateCameraShake(0.5F, 1, 5);
  // This much stronger request comes while the first shake still runs and must be ignored; the
  // upper bound of 0.75 below would catch it taking over.
  shake.ActivateCameraShake(9, 50, 5);
  float farthest = 0;
  for (int frame = 0; frame < 35; ++frame) {
    Step();
    farthest = std::max(farthest, Distance(camera.position(), {1, 2, 3}));
  }
  EXPECT_GT(farthest, 0.05F);
  EXPECT_LT(farthest, 0.75F);
  EXPECT_THAT(camera.position(), IsNear({1, 2, 3}));

  // Without a Camera component on the object, the shake must leave it where it is.
  SceneObject& noCamera = CreateAt("No camera", {});
  noCamera.AddComponent<Tarq_CameraShake>().ActivateCameraShake(1, 1, 5);
  Step(5);
  EXPECT_EQ(noCamera.position(), Vector3());
}

TEST_F(EffectComponentsTest, AColourSwitchClearsItsTintAlsoWhenItIsCutOff) {
  SceneObject& body = CreateAt("Body", {});
  const Renderer& skin = body.AddComponent<engine::MeshRenderer>();
  Material& glowing = Resources::Create<Material>("Glowing");
  // The emission colour makes the eyes a glowing part, so a tint that includes emission has
  // something to override on them.
  glowing.emission = Color::Grey();
  auto& eyes = CreateAt("Eyes", {}).AddComponent<engine::MeshRenderer>();
  eyes.materials = {glowing};
  eyes.object().SetParent(body);
  auto& colorSwitch = body.AddComponent<Tarq_ColorSwitch>();

  // The tint is to last 9 seconds with no delay, so only the deactivation below can account for
  // its early removal.
  colorSwitch.ActivateColorSwitch(Color::Red(), 9, 0, false);
  EXPECT_TRUE(eyes.overrides().Find(engine::kColorProperty));
  body.SetActive(false);
  body.SetActive(true);
  EXPECT_TRUE(eyes.overrides().empty());

  // With a delay of 0.2 s and a length of 0.2 s, the tint shows from 0.2 s to 0.4 s. The checks at
  // once, at 0.3 s and at 0.5 s fall before, inside and after that window.
  colorSwitch.ActivateColorSwitch(Color::Blue(), 0.2F, 0.2F, true);
  EXPECT_TRUE(skin.overrides().empty());
  RunFor(0.3);
  EXPECT_THAT(skin.overrides().Get<Color>(engine::kColorProperty), testing::Pointee(Color::Blue()));
  EXPECT_THAT(eyes.overrides().Get<Color>(engine::kEmissionProperty), testing::Pointee(Color::Blue()));
  RunFor(0.2);
  EXPECT_TRUE(skin.overrides().empty());
}

// The default amount 0.1 falls by 0.007 a frame: 0.1 / 0.007 is about 14.3, so 15 reductions use
// it up. The component is still there after 15 steps and gone after the 16th. A turn of 90 degrees
// about y makes forward equal Right, which shows whether the rotation was restored.
TEST_F(EffectComponentsTest, AnObjectShakeDecaysThenStraightensTheObjectAndGoes) {
  SceneObject& crate = CreateAt("Crate", {});
  crate.SetEulerAngles({0, 90, 0});
  const Handle<Tarq_ObjectShake> shake = Add<Tarq_ObjectShake>(crate, R"({"shake": true})");
  Step(15);
  EXPECT_TRUE(shake);
  EXPECT_THAT(crate.forward(), testing::Not(IsNear(Vector3::Right())));
  Step();
  EXPECT_FALSE(shake);
  EXPECT_THAT(crate.forward(), IsNear(Vector3::Right()));
}

TEST_F(EffectComponentsTest, AnObjectShakeCutShortByDeactivationStraightensTheObjectAndGoes) {
  SceneObject& crate = CreateAt("Crate", {});
  crate.SetEulerAngles({0, 90, 0});
  const Handle<Tarq_ObjectShake> shake = Add<Tarq_ObjectShake>(crate, R"({"shake": true})");
  Step(5);
  // Deactivation straightens the object at once, while the component itself goes by the next step.
  crate.SetActive(false);
  EXPECT_THAT(crate.forward(), IsNear(Vector3::Right()));
  Step();
  EXPECT_FALSE(shake);

  // A new rotation, set while the object is off, must survive reactivation: neither the rest of
  // the shake nor the old 90 degree turn may come back.
  crate.SetEulerAngles({0, 0, 0});
  crate.SetActive(true);
  Step(30);
  EXPECT_THAT(crate.forward(), IsNear(Vector3::Forward()));
}

// Such a shake would never end, and a negative decay would fling the object off without limit.
TEST_F(EffectComponentsTest, AnObjectShakeThatWouldNeverEndIsRefusedAndLeavesARunningOneAsItWas) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float amount, decay;
  } refused[] = {{0.1F, 0},      {0.1F, -0.01F}, {0.1F, kNaN}, {engine::kInfinity, 0.007F},
                 {kNaN, 0.007F}, {0.5F, 1e-9F},  {1e9F, 1}};
  const EntityPtr target = EntityOf(AddTarget("Target", {5, 0, 0}));
  for (const auto& [amount, decay] : refused) {
    SCOPED_TRACE(fmt::format("amount {}, decay {}", amount, decay));
    SceneObject& crate = CreateAt("Crate", {});
    // Both routes are tried: a component that was added beforehand and sits idle, and ShakeEntity,
    // which adds one itself. A refusal must leave no component behind on either object, and
    // reports one problem for each, in the order of the calls.
    const Handle<Tarq_ObjectShake> idle = Add<Tarq_ObjectShake>(crate);
    Tarq_Utilities::RunOnHost(idle->ActivateObjectShake(amount, decay, 0));
    target->ShakeEntity(amount, decay, 0);
    Step();
    EXPECT_FALSE(idle);
    EXPECT_FALSE(target->gameObject()->GetComponent<Tarq_ObjectShake>());
    EXPECT_EQ(crate.position(), Vector3());
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(testing::HasSubstr("Crate"), testing::HasSubstr("Target")));

    const Handle<Tarq_ObjectShake> running = Add<Tarq_ObjectShake>(crate, R"({"shake": true})");
    Step(5);
    // The refused request must touch neither the values nor the timing of the running shake: 5 +
    // 10 steps leave it alive and the 16th ends it, as if nothing had been asked.
    Tarq_Utilities::RunOnHost(running->ActivateObjectShake(amount, decay, 0));
    EXPECT_EQ(running->shakeAmount, 0.1F);
    EXPECT_EQ(running->shakeDecay, 0.007F);
    Step(10);
    EXPECT_TRUE(running);
    Step();
    EXPECT_FALSE(running);
    EXPECT_EQ(TakeProblems().size(), 1);
    crate.Destroy();
  }

  // A request that waits out its delay keeps the component that was added for it.
  target->ShakeEntity(0.1F, 0.007F, 0.5F);
  // Refused while the first request is still waiting; cleaning up here must not take away the
  // component that the waiting request needs.
  target->ShakeEntity(0.1F, 0, 0);
  EXPECT_EQ(TakeProblems().size(), 1);
  RunFor(0.6);
  const Handle<Tarq_ObjectShake> delayed = target->gameObject()->GetComponent<Tarq_ObjectShake>();
  ASSERT_TRUE(delayed);
  EXPECT_NE(target->gameObject()->position(), Vector3(5, 0, 0));
  RunFor(0.5);
  EXPECT_FALSE(delayed);
}

// The decay of a later request may be too small to lower the running amount, though not its own.
TEST_F(EffectComponentsTest, AShakeWhoseNewDecayCannotLowerItsAmountEnds) {
  SceneObject& crate = CreateAt("Crate", {});
  crate.SetEulerAngles({0, 90, 0});
  const Handle<Tarq_ObjectShake> shake = Add<Tarq_ObjectShake>(crate, R"({"shake": true})");
  Step(2);
  // On its own, 1e-9 does lower 1e-3, so the request is accepted. The running amount is still near
  // 0.09, where floats lie about 7e-9 apart, so subtracting 1e-9 rounds back to the same number
  // and the shake has to end for that reason.
  Tarq_Utilities::RunOnHost(shake->ActivateObjectShake(1e-3F, 1e-9F, 0));
  Step(2);
  EXPECT_FALSE(shake);
  EXPECT_THAT(crate.forward(), IsNear(Vector3::Right()));
}

// The running shake ends while the later request still waits: the later one shakes from where the first left the
// object, and only its own end removes the component.
// A request that waits while its object is off must not shake it once it is back, nor turn it back afterwards.
TEST_F(EffectComponentsTest, AShakeDelayedWhileItsObjectIsSwitchedOffNeverPlays) {
  for (const bool runningFirst : {false, true}) {
    SCOPED_TRACE(runningFirst ? "after a running shake ended" : "alone");
    const EntityPtr target = EntityOf(AddTarget(runningFirst ? "B" : "A", {5, 0, 0}));
    SceneObject& body = *target->gameObject();
    // A decay of 0.05 uses up 0.1 in two reductions, so this shake is over within the four steps
    // below and only the waiting request is left when the object goes off.
    if (runningFirst) target->ShakeEntity(0.1F, 0.05F, 0);
    target->ShakeEntity(0.1F, 0.007F, 0.5F);
    Step(4);
    body.SetActive(false);
    // Longer than the 0.5 s delay, so the request would have come due while the object was off.
    RunFor(1);
    body.SetPosition({5, 0, 0});
    body.SetEulerAngles({0, 90, 0});
    body.SetActive(true);
    Step(3);
    EXPECT_EQ(body.position(), Vector3(5, 0, 0)) << "shaking after coming back";
    // With the three steps before, this exceeds the 16 frames a shake of 0.1 and 0.007 lasts, so a
    // late straightening to the old rotation would show by now.
    Step(20);
    EXPECT_THAT(body.forward(), IsNear(Vector3::Right())) << "turned back";
    EXPECT_FALSE(body.GetComponent<Tarq_ObjectShake>());
  }
}

TEST_F(EffectComponentsTest, AShakeDelayedPastTheEndOfTheRunningOneStillPlaysAndThenGoes) {
  const EntityPtr target = EntityOf(AddTarget("Target"));
  SceneObject& body = *target->gameObject();
  body.SetEulerAngles({0, 90, 0});
  target->ShakeEntity(0.1F, 0.007F, 0);
  target->ShakeEntity(0.1F, 0.007F, 0.5F);
  // Ends the first shake, yet the component must stay for the waiting one. The checks below need
  // these 16 frames to take between 0.2 s and 0.35 s, so that the 0.5 s delay runs out between the
  // two RunFor calls.
  Step(16);
  const Handle<Tarq_ObjectShake> shake = body.GetComponent<Tarq_ObjectShake>();
  ASSERT_TRUE(shake);
  EXPECT_THAT(body.forward(), IsNear(Vector3::Right()));
  // The first shake gives back the rotation but not necessarily the position, so the resting place
  // is read here instead of assumed.
  const Vector3 rested = body.position();

  RunFor(0.15);
  EXPECT_EQ(body.position(), rested);
  RunFor(0.15);
  EXPECT_NE(body.position(), rested);
  EXPECT_THAT(body.forward(), testing::Not(IsNear(Vector3::Right())));
  Step(16);
  EXPECT_FALSE(shake);
  EXPECT_THAT(body.forward(), IsNear(Vector3::Right()));
}

TEST_F(EffectComponentsTest, AHoverSwitchedOffAtTheTopOfItsBobKeepsItsHeight) {
  SceneObject& floater = AddTarget("Floater").object();
  floater.SetPosition({0, 1, 0});
  floater.AddComponent<Tarq_Hover>();
  for (int cycle = 0; cycle < 5; ++cycle) {
    // Waits for a moment near the top of the sine, where a wrongly kept offset would be largest.
    // One period is about 6.3 s, so 10 s always contains a peak. Repeating the cycle makes any
    // height left over add up.
    ASSERT_TRUE(RunUntil([] { return std::sin(Time::now()) > 0.95F; }, 10));
    floater.SetActive(false);
    EXPECT_NEAR(floater.position().y, 1, 1e-4);
    floater.SetActive(true);
    Step(400);
  }
  EXPECT_NEAR(floater.position().y, 1, 0.31);
}

// Two hovers on one object must each take back only their own share of the bob. If either restored
// a remembered height, the object would return to about 1 instead of staying near 20.
TEST_F(EffectComponentsTest, TwoHoversSwitchedOffAndMovedBobAboutTheNewHeight) {
  SceneObject& floater = AddTarget("Floater").object();
  floater.SetPosition({0, 1, 0});
  floater.AddComponent<Tarq_Hover>();
  floater.AddComponent<Tarq_Hover>();
  Step(10);
  floater.SetActive(false);
  floater.SetPosition({0, 20, 0});
  floater.SetActive(true);
  Step(10);
  EXPECT_NEAR(floater.position().y, 20, 0.5);
}

TEST_F(EffectComponentsTest, ASlowFreezeTakesThePositionLateAndPutsTheObjectBackRarely) {
  SceneObject& post = CreateAt("Post", {});
  Add<Tarq_FreezePosition>(post, R"({"slowReset": true})");
  // The object moves after the component is added, so a position taken at once would be 0, not 1.
  // The freeze has taken x = 1 by 3.1 s; the later move to 2 then stands at 14.1 s and is undone
  // by 15.1 s.
  post.SetPosition({1, 0, 0});
  RunFor(3.1);
  post.SetPosition({2, 0, 0});
  RunFor(11);
  EXPECT_EQ(post.position().x, 2);
  RunFor(1);
  EXPECT_EQ(post.position().x, 1);
}

// A frozen or hovering entity stands still: let go in the air, it falls from rest, not at the speed of all the time it
// was held up.
TEST_F(EffectComponentsTest, AnEntityHeldUpInTheAirFallsFromRestOnceLetGo) {
  const struct {
    const char* name;
    // A std::function is needed because the second maker captures the fixture to call Step; the
    // holds below capture nothing and fit plain function pointers.
    std::function<SceneObject&()> make;
  } entities[] = {
      {"with a body",
       []() -> SceneObject& {
         AddGround();
         SceneObject& crate = AddTarget("Crate", {0, 8, 0}).object();
         crate.AddComponent<PhysicsBody>();
         return crate;
       }},
      {"falling by script",
       [this]() -> SceneObject& {
         NavigationAgent& agent = AddWalker();
         HaltInTheAir(agent, 8);
         Step(3);
         EntityOf(agent)->EnableMovementComponents();
         return agent.object();
       }},
  };
  const struct {
    const char* name;
    void (*hold)(Tarq_IEntity&, bool);
  } holds[] = {
      {"frozen", [](Tarq_IEntity& e, bool held) { held ? e.RestrictMovement() : e.EnableMovement(); }},
      {"hovering", [](Tarq_IEntity& e, bool held) { e.ToggleHover(held, 0.2F); }},
  };
  for (const auto& [hold, holdUp] : holds) {
    for (const auto& [name, make] : entities) {
      SCOPED_TRACE(fmt::format("{}, {}", hold, name));
      SceneObject& held = make();
      const EntityPtr entity = Tarq_Utilities::GetStaticTarqEntity(held);
      holdUp(*entity, true);
      RunFor(3);
      // The margin covers the hover's 0.2 swing, so one check serves both kinds of hold.
      ASSERT_NEAR(held.position().y, 8, 0.21F);
      holdUp(*entity, false);
      RunFor(0.5);
      // Free fall from rest covers 9.81 * 0.5 * 0.5 / 2 = 9.81 / 8, about 1.23, in half a second.
      // Speed gathered over the 3 s hold would be about 29 and add nearly 15 more.
      EXPECT_NEAR(held.position().y, 8 - 9.81F / 8, 0.3F);
      // The makers reuse the same object names and ground, so each combination starts in a fresh
      // world.
      Restart();
    }
  }
}

TEST_F(EffectComponentsTest, AHaltedBodyStillFallsAndACharacterControllerRests) {
  auto& body = AddFigure("Barrel", {0, 9, 0}).AddComponent<PhysicsBody>();
  body.SetVelocity({5, 0, 5});
  body.object().AddComponent<Tarq_DisableMovementComponents>();
  RunFor(0.5);
  // The sideways speed of 5 is gone, while gravity has added 9.81 * 0.5, about 4.9, downwards.
  EXPECT_THAT(body.velocity(), IsNear({0, -4.9F, 0}, 0.3F));

  const auto& character = CreateAt("Character", {5, 0, 0}).AddComponent<engine::CharacterController>();
  character.object().AddComponent<Tarq_DisableMovementComponents>();
  EXPECT_FALSE(character.enabled());
  // Switching the effect off, without removing it, is enough to give the controller back.
  ComponentOf<Tarq_DisableMovementComponents>("Character").SetEnabled(false);
  EXPECT_TRUE(character.enabled());
}

TEST_F(EffectComponentsTest, AnAgentReleasedInTheAirComesBackOnceItsBodyHasLanded) {
  NavigationAgent& agent = AddWalker();
  Add<PhysicsBody>(agent.object(), R"({"freezeRotation": true})");
  HaltInTheAir(agent, 5);
  RunFor(0.2);
  EntityOf(agent)->EnableMovementComponents();
  // A fall from 5 takes about 1 s, so the body is still in the air here and the agent must stay
  // off; one more second covers the landing.
  RunFor(0.3);
  EXPECT_FALSE(agent.enabled());
  RunFor(1);
  EXPECT_TRUE(agent.onMesh());
}

TEST_F(EffectComponentsTest, AnAgentWithoutABodyFallsByScriptAndNeverThroughTheGround) {
  NavigationAgent& agent = AddWalker();
  HaltInTheAir(agent, 8);
  Step(3);
  EntityOf(agent)->EnableMovementComponents();
  EntityOf(agent)->RaiseDisableGravityEvent();
  // Free fall from 8 would take about 1.3 s, so still being above 7.9 after 2 s shows that the
  // gravity event holds the scripted fall.
  RunFor(2);
  EXPECT_GT(agent.object().position().y, 7.9F);

  EntityOf(agent)->RaiseEnableGravityEvent();
  // Frames of 0.3 s make each drop several units long near the end, so the fall must stop at the
  // ground within a frame rather than step past it.
  for (int frame = 0; frame < 12; ++frame) world().RunFrame(0.3);
  EXPECT_NEAR(agent.object().position().y, 0, 0.15F);
  EXPECT_TRUE(agent.onMesh());
  EXPECT_FALSE(agent.object().GetComponent<Tarq_Gravity>());

  // From higher than the ground can be seen below it, in the longest frames: some frame's drop ends where the ground
  // was out of sight as it began.
  for (const float height : {60.0F, 80.0F, 100.0F, 110.0F, 130.0F, 150.0F}) {
    HaltInTheAir(agent, height);
    Step(3);
    EntityOf(agent)->EnableMovementComponents();
    // Ten seconds in all, against about 5.5 s of fall from 150. The speed then is near 54, or some
    // 18 units in one frame.
    for (int frame = 0; frame < 30; ++frame) world().RunFrame(1.0 / 3);
    EXPECT_NEAR(agent.object().position().y, 0, 0.15F) << height;
  }
}

// Taken out of play in its fall, it falls on from where it comes back; back on the ground, it has its agent at once.
TEST_F(EffectComponentsTest, AnAgentWithoutABodySwitchedOffInItsFallFallsOnOnceItIsBack) {
  for (const bool backOnTheGround : {false, true}) {
    SCOPED_TRACE(backOnTheGround ? "back on the ground" : "back where it was");
    NavigationAgent& agent = AddWalker();
    HaltInTheAir(agent, 5);
    Step(3);
    EntityOf(agent)->EnableMovementComponents();
    RunFor(0.2);
    agent.object().SetActive(false);
    RunFor(0.5);
    if (backOnTheGround) agent.object().SetPosition({3, 0, 0});
    agent.object().SetActive(true);
    // Put back on the ground, the agent must return almost at once; from the air, 3 s leaves ample
    // time to land from below 5.
    RunFor(backOnTheGround ? 0.1 : 3);
    EXPECT_NEAR(agent.object().position().y, 0, 0.15F);
    EXPECT_TRUE(agent.enabled());
    EXPECT_TRUE(agent.onMesh());
    agent.object().Destroy();
    RunFor(0.1);
  }
}

TEST_F(EffectComponentsTest, AnAgentWithoutABodyHitFromTheGroundOrTheAirDefiesGravityUntilTheDefianceEnds) {
  NavigationAgent& agent = AddWalker();
  RunFor(0.5);
  const EntityPtr entity = EntityOf(agent);
  for (const bool airborne : {false, true}) {
    if (airborne) {
      // A small lift, so that the second round's blow meets an entity already off the ground.
      entity->Push(0, {}, 0.1F, 1, 0);
      RunFor(0.15);
    }
    // As a blow does: the defiance first, then the push with its lift.
    Tarq_Utilities::RunOnHost(entity->DefyOriginatorGravity(2, 0, true));
    entity->Push(0, {}, 0.2F, 3, 0);
    // The defiance lasts 2 s, so at 1 s the entity must still hang near its lift of 3. The next
    // check, at 4.5 s, leaves time for the fall after it ends.
    RunFor(1);
    EXPECT_GT(agent.object().position().y, 2.5F) << airborne;
    RunFor(3.5);
    EXPECT_NEAR(agent.object().position().y, 0, 0.15F) << airborne;
    EXPECT_TRUE(agent.enabled()) << airborne;
  }
  // A defiance that ends while the entity is switched off, as in a pool, leaves it no lighter.
  Tarq_Utilities::RunOnHost(entity->DefyOriginatorGravity(1, 0, true));
  RunFor(0.5);
  agent.object().SetActive(false);
  // The 1 s defiance has half a second left, which runs out while the entity is off. The push
  // afterwards must then come down normally: falling from 3 takes about 0.8 s, well within the 1.5
  // s allowed.
  RunFor(1);
  agent.object().SetActive(true);
  entity->Push(0, {}, 0.2F, 3, 0);
  RunFor(1.5);
  EXPECT_NEAR(agent.object().position().y, 0, 0.15F);
}

}  // namespace
}  // namespace tarq
