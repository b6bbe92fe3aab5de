/*
 * Drives entities through the facade that the toolkit's effects and abilities use: movement,
 * gravity, visibility, teleports, inverse kinematics and input. Requests often wait out a delay or
 * run over several frames, and in that time the entity may be stopped, hidden, switched off or
 * destroyed. Many tests therefore ask for something, change the entity meanwhile and check which
 * request still counts. Calls that return a routine do nothing until it is handed to RunOnHost;
 * the others start their own work.
 */
#include <fmt/core.h>

#include <functional>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "support/animation_fixture.h"
#include "support/toolkit/toolkit_test.h"
#include "toolkit/animation/animations_runner.h"
#include "toolkit/animation/ik_controller.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/camera_shake.h"
#include "toolkit/effects/disable_movement_components.h"
#include "toolkit/effects/freeze_position.h"
#include "toolkit/effects/hover.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/object_to_destination.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

using Facade = ToolkitTest;

TEST_F(Facade, AddsWhatItLacksOnceAndOnlyBesideAnAnimator) {
  // This body has no animator, so it gets an audio source but neither an animation runner nor an
  // IK controller.
  SceneObject& body = AddTarget("Body").object();
  const EntityPtr entity = EntityOf("Body");
  EXPECT_FALSE(entity->AudioSource()->playOnEnable);
  EXPECT_EQ(entity->AudioSource(), body.GetComponent<AudioSource>());
  EXPECT_FALSE(entity->animationRunner());
  EXPECT_FALSE(entity->ikController());

  SceneObject& model = SceneObject::Create("Model");
  model.SetParent(body);
  engine::MakeHumanoid(model);
  // The entity was set up before the model was hung on it, and finds the model's animator only
  // when it is set up again.
  Tarq_Utilities::ReSetupAllTarqEntities();
  EXPECT_EQ(entity->animationRunner()->name(), "Model");
  // A runner that is destroyed is put back when it is next asked for. The count below makes sure
  // that the model ends with one and not with a second beside it.
  entity->animationRunner()->Destroy();
  EXPECT_TRUE(entity->animationRunner());
  EXPECT_EQ(model.GetComponents<Tarq_AnimationsRunner>().size(), 1U);
}

TEST_F(Facade, SkipsItsStepsOnceItsObjectOrTheirTargetIsGone) {
  const EntityPtr gone = EntityOf(AddFighter("Gone"));
  const EntityPtr living = EntityOf(AddTarget("Living", {3, 0, 0}));
  // These requests are under way or waiting when the object is destroyed, so each has to notice
  // the loss when it resumes. The calls after the destruction have to notice it at their start.
  Tarq_Utilities::RunOnHost(gone->StopMovementForDuration(0.1F, true, true, true));
  Tarq_Utilities::RunOnHost(gone->Disable(0.1F));
  gone->Push(1, {}, 1, 0, 0.1F);
  living->GravitateToOriginator(gone, 0.1F, 0, 0, 0);
  gone->gameObject()->Destroy();

  gone->Pull(1, {}, 1, 0);
  gone->TurnTo(living->gameObject());
  gone->TeleportRandomSideCurrentTarget(1, true);
  gone->ShakeEntity(1, 1, 0);
  gone->EquipNextWeapon(true);
  living->LookAtOriginator(gone);
  RunFor(0.5);
  EXPECT_EQ(gone->healthValue(), 0);
  EXPECT_THAT(gone->CurrentAbilities(), testing::IsEmpty());
  // The gravitation towards the destroyed originator must not have begun, nor have moved the
  // living entity.
  EXPECT_THAT(living->transform()->position(), IsNear({3, 0, 0}));
}

TEST_F(Facade, TheEndOfAStopDoesNotUndoALaterOne) {
  const EntityPtr entity = EntityOf(AddTarget("Runner"));
  const auto isPinned = [] { return Named("Runner").GetComponent<Tarq_FreezePosition>() != nullptr; };
  // Ends by itself after 2 s. The open-ended restriction comes at 1 s, and the look at 3 s is past
  // that end, which must not have released it.
  Tarq_Utilities::RunOnHost(entity->StopMovementForDuration(2, true, true, false));
  RunFor(1);
  entity->RestrictMovement();
  RunFor(2);
  EXPECT_TRUE(isPinned());

  entity->RestrictMovement();
  entity->EnableMovement();  // of two requests in one frame, the later wins
  EXPECT_FALSE(isPinned());
}

TEST_F(Facade, GravityComesBackWhenTheLaterDefianceEnds) {
  SceneObject& object = SceneObject::Create("Leaper");
  const auto& body = object.AddComponent<PhysicsBody>();
  const EntityPtr entity = EntityOf(Add<Tarq_StateManager>(object));
  // The first defiance would end at 1 s and the second, begun at 0.5 s, at 1.5 s. At 1.4 s the
  // body must not have fallen at all, and at 1.6 s gravity must be back.
  Tarq_Utilities::RunOnHost(entity->DefyOriginatorGravity(1, 0, true));
  RunFor(0.5);
  Tarq_Utilities::RunOnHost(entity->DefyOriginatorGravity(1, 0, true));
  RunFor(0.9);
  EXPECT_THAT(object.position(), IsNear({}));
  RunFor(0.2);
  EXPECT_TRUE(body.useGravity);
}

// A fallen entity that is sent in again is a new life, which a defiance of the old one's gravity must not leave
// floating, whether it was under way at the fall or still waiting out its delay.
TEST_F(Facade, AFallEndsTheDefianceOfGravityForTheNextLife) {
  AddGround();
  // The second case has nothing to switch back yet at the fall, so it is the waiting request
  // itself that has to be dropped.
  const struct {
    const char* name;
    float delay;
  } cases[] = {{"under way", 0}, {"waiting out its delay", 2.5F}};
  int fighters = 0;
  for (const auto& [name, delay] : cases) {
    SCOPED_TRACE(name);
    const float x = 5.0F * static_cast<float>(++fighters);
    Tarq_StateManager& state =
        AddTarget(fmt::format("Fallen {}", fighters), {x, 0, 0}, R"({"fullHealthOnEnable": true})");
    SceneObject& fallen = state.object();
    const auto& body = fallen.AddComponent<PhysicsBody>();
    const EntityPtr entity = EntityOf(state);
    // The physics body was added after the entity, which has to be set up again to know of it.
    entity->ReSetupEntity();
    Settle();
    // The 30 s are far longer than the rest of the pass, so gravity cannot be back merely because
    // the time ran out.
    Tarq_Utilities::RunOnHost(entity->DefyOriginatorGravity(30, delay, true));
    Step();
    entity->AdjustHealth(-1000);
    ASSERT_TRUE(RunUntil([&] { return !fallen.activeSelf(); }, 2));
    // Switching the object on again is what begins the new life, and fullHealthOnEnable gives it
    // health to live with.
    fallen.SetActive(true);
    RunFor(2);
    EXPECT_TRUE(body.useGravity);
    EXPECT_TRUE(state.gravityAllowed());
  }
}

TEST_F(Facade, AnOlderRequestCannotChangeTheAnimatorsSpeed) {
  const Animator& animator = engine::MakeHumanoid(SceneObject::Create("Body"));
  const EntityPtr entity = EntityOf("Body");
  // The first argument is the time of the request. One from 4.9 is older than the one from 5 and
  // is ignored; one from the same time 5 still acts, so the last of two equals wins.
  entity->ModifyAnimatorSpeed(5, 0);
  entity->ModifyAnimatorSpeed(4.9F, 1);
  EXPECT_EQ(animator.speed, 0);
  entity->ModifyAnimatorSpeed(5, 2);
  EXPECT_EQ(animator.speed, 2);
}

TEST_F(Facade, ADelayedSwitchOfIKGivesWayToALaterRequest) {
  engine::MakeHumanoid(SceneObject::Create("Body"));
  const EntityPtr entity = EntityOf("Body");
  // Comes due at 0.2 s, but by then request 2 has overruled it, so IK is still off at 0.5 s.
  // Request 3 is the newest and switches it on at 1 s.
  Tarq_Utilities::RunOnHost(entity->ToggleIK(1, true, 0.2F));
  Tarq_Utilities::RunOnHost(entity->ToggleIK(2, false, 0));
  Tarq_Utilities::RunOnHost(entity->ToggleIK(3, true, 1));
  RunFor(0.5);
  EXPECT_FALSE(entity->ikController()->enableIK);
  RunFor(0.6);
  EXPECT_TRUE(entity->ikController()->enableIK);
}

TEST_F(Facade, SomeOperationsNeedTheControllerToBeEnabled) {
  auto& hero = AddFighter("Hero");
  const EntityPtr entity = EntityOf(hero);
  // Both values are read first, so the test holds whatever a new fighter starts with.
  const float prepareTime = entity->GetAbilityGlobalPrepareTimeAdjustment();
  const float cooldown = entity->GetAbilityGlobalCooldownAdjustment();
  hero.SetEnabled(false);
  entity->AdjustAbilityGlobalPrepareTime(10);
  entity->AdjustAbilityGlobalCooldown(10);
  // With the controller off the prepare time ignores the adjustment, while the cooldown takes it.
  // The same call works once the controller is on again.
  EXPECT_EQ(entity->GetAbilityGlobalPrepareTimeAdjustment(), prepareTime);
  EXPECT_EQ(entity->GetAbilityGlobalCooldownAdjustment(), cooldown + 10);
  hero.SetEnabled(true);
  entity->AdjustAbilityGlobalPrepareTime(10);
  EXPECT_EQ(entity->GetAbilityGlobalPrepareTimeAdjustment(), prepareTime + 10);
}

TEST_F(Facade, AnAmountThatIsNoNumberChangesNothing) {
  auto& hero = AddFighter("Hero", {}, R"({"maxMana": 100, "manaTarq": 100})");
  auto& state = AddTarget("Target", {3, 0, 0}, R"({"healthTarq": 80, "maxHealth": 100})");
  Settle();
  const EntityPtr fighter = EntityOf(hero);
  const EntityPtr target = EntityOf(state);
  // Either value would stick: a sum with no-number stays no-number, and infinity cannot be brought
  // back by a finite amount.
  for (const float odd : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    target->AdjustHealth(odd);
    target->AdjustMaxHealth(odd, false);
    fighter->AdjustMana(odd);
    fighter->AdjustMaxMana(odd, true);
    fighter->AdjustAbilityGlobalCooldown(odd);
    fighter->AdjustAbilityGlobalCritChance(odd);
  }
  // Gives a wrongly recorded fall time to take effect, so the checks below would see it.
  RunFor(1);
  EXPECT_EQ(target->healthValue(), 80);
  EXPECT_EQ(target->maxHealthValue(), 100);
  EXPECT_FALSE(state.entityZeroHealthReached);
  EXPECT_EQ(fighter->manaValue(), 100);
  EXPECT_EQ(fighter->maxManaValue(), 100);
  EXPECT_EQ(fighter->GetAbilityGlobalCooldownAdjustment(), 100);
  EXPECT_EQ(fighter->GetAbilityGlobalCritChanceAdjustment(), 0);
}

TEST_F(Facade, NoNumberChangesTheSpeedTheGroupPointsOrTheActivationInterval) {
  auto& hero =
      AddFighter("Hero", {}, R"({"navAIEnabled": true, "AbilityGroups": [{"groupID": 1, "groupPointLimit": 10}]})");
  Settle();
  const EntityPtr fighter = EntityOf(hero);
  AbilityGroup& group = *fighter->FindAbilityGroup(1);
  // The interval is counted from the last activation. Setting that to now makes the adjusted
  // interval matter for the permission asked for at the end.
  hero.timeOfLastAbilityActivation = Time::now();
  // A stored infinity or no-number would outlast every later adjustment; the last of these would block for good.
  for (const float odd : {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity()}) {
    fighter->AdjustMovementSpeed(odd);
    fighter->SetWeaponMovementSpeed(odd);
    fighter->AdjustAbilityGroupEnablePoint(1, odd);
    fighter->TemporarilyAdjustAbilityActivationInterval(odd);
  }
  EXPECT_EQ(hero.navSpeedAdjustment, 0);
  EXPECT_EQ(hero.navWeaponSpeedAdjustment, 0);
  // Exactly the limit of 10. The count can only come to 10 if none of the odd amounts was stored
  // before.
  fighter->AdjustAbilityGroupEnablePoint(1, 10);
  EXPECT_EQ(group.currentPointCount, 10);
  EXPECT_TRUE(group.enableGroupPointsLimitReached());
  Settle();
  EXPECT_TRUE(fighter->abilityActivationPermitted());
}

TEST_F(Facade, AMoveReplacesTheOneInProgressAndCanBeStopped) {
  SceneObject& crate = CreateAt("Crate", {0, 5, 0});
  // Nothing but the routines keeps the facades of scenery alive.
  Tarq_Utilities::RunOnHost(EntityOf("Crate")->MoveSelfToPosition({0, 5, 50}, {}, 0, 0, 5, 0));
  // This move waits 0.5 s, and the first goes on until then: at 0.4 s the crate must already have
  // left z = 0. Only when the second begins does it replace the first.
  Tarq_Utilities::RunOnHost(EntityOf("Crate")->MoveSelfToPosition({10, 5, 0}, {}, 0, 0, 0.2F, 0.5F));
  RunFor(0.4);
  EXPECT_GT(crate.position().z, 1);
  RunFor(2);
  EXPECT_THAT(crate.position(), IsNear({10, 5, 0}, 0.61F));

  // Rises 20 m in 2 s, about 10 m/s, so after 0.5 s the crate is well above 6 m and still far from
  // its end when it is stopped.
  EntityOf("Crate")->Lift(20, 2);
  RunFor(0.5);
  EntityOf("Crate")->StopMoveSelf();
  const Vector3 stoppedAt = crate.position();
  RunFor(0.5);
  EXPECT_GT(stoppedAt.y, 6);
  EXPECT_THAT(crate.position(), IsNear(stoppedAt));
}

// A stop ends the moves asked for before it, also those still waiting out their delay, but none asked for after it,
// even in the same frame.
TEST_F(Facade, AStopEndsTheMovesAskedForBeforeItAndNoneAfterIt) {
  auto& state = AddTarget("Pushed", {0, 5, 0});
  const EntityPtr entity = EntityOf(state);
  RunFor(0.1);
  // Still waiting when the stop comes in the same frame, so it must not start. The offset asked
  // for right after the stop must be carried out, to (0, 5, 4).
  Tarq_Utilities::RunOnHost(entity->MoveSelfToPosition({10, 5, 0}, {}, 0, 0, 0.2F, 0.5F));
  entity->StopMoveSelf();
  Tarq_Utilities::RunOnHost(entity->MoveSelfByOffset({0, 0, 4}, 0, 0, 0.2F, 0, true));
  RunFor(1);
  EXPECT_THAT(state.object().position(), IsNear({0, 5, 4}, 0.61F));

  entity->StopMoveSelf();
  // Asked for after the stop but beginning 0.3 s later: the stop must not reach forward to it.
  Tarq_Utilities::RunOnHost(entity->MoveSelfToPosition({-5, 5, 4}, {}, 0, 0, 0.2F, 0.3F));
  RunFor(1);
  EXPECT_THAT(state.object().position(), IsNear({-5, 5, 4}, 0.61F));
}

// A move that comes due while the entity is switched off, as a fallen fighter is, is not kept for its return: it would
// shove the entity off where it is switched on again, in what may be a later life.
TEST_F(Facade, AMoveThatComesDueWhileTheEntityIsSwitchedOffIsDropped) {
  auto& state = AddTarget("Pushed", {0, 5, 0});
  SceneObject& pushed = state.object();
  const EntityPtr entity = EntityOf(state);
  // This push and the move below come due at 0.5 s, while the entity has been off since 0.1 s.
  entity->Push(6, {}, 0.2F, 0, 0.5F);
  Tarq_Utilities::RunOnHost(entity->MoveSelfToObject(CreateAt("Spot", {8, 5, 0}), 0, {}, 0, 0, 0.2F, 0.5F));
  RunFor(0.1);
  pushed.SetActive(false);
  RunFor(1);
  // Asked for while the entity is off, and due at once. These must be dropped as well and not be
  // kept for its return.
  entity->Lift(6, 0.2F);
  Tarq_Utilities::RunOnHost(entity->MoveSelfToPosition({0, 5, 8}, {}, 0, 0, 0.2F, 0));
  Step();

  pushed.SetActive(true);
  RunFor(1);
  EXPECT_THAT(pushed.position(), IsNear({0, 5, 0}));
  // A mover left on the object would show that a move was only held up and not dropped.
  EXPECT_FALSE(pushed.GetComponent<Tarq_ObjectToDestination>());
}
// A fallen entity is switched off and may be sent in again, as a new life: a move that the old life was given, still
// waiting out its delay through the fall, must not shove the new one off where it came back.
TEST_F(Facade, AMoveAskedForBeforeAFallDoesNotShoveTheNextLife) {
  AddGround();
  const struct {
    const char* name;
    // Push waits out its delay by itself, while the other moves hand back a routine that has to be
    // run on the host.
    std::function<void(Tarq_IEntityBase&)> ask;
  } cases[] = {
      {"push", [](Tarq_IEntityBase& e) { e.Push(5, {}, 0.2F, 0, 2.5F); }},
      {"move by offset",
       [](Tarq_IEntityBase& e) {
         Tarq_Utilities::RunOnHost(e.MoveSelfByOffset({5, 0, 0}, 0, 0, 0.2F, 2.5F, true));
       }},
      {"move to a place",
       [](Tarq_IEntityBase& e) {
         Tarq_Utilities::RunOnHost(e.MoveSelfToPosition({0, 0, -5}, {}, 0, 0, 0.2F, 2.5F));
       }},
      {"move to an object",
       [](Tarq_IEntityBase& e) {
         Tarq_Utilities::RunOnHost(e.MoveSelfToObject(Named("Spot"), 0, {}, 0, 0, 0.2F, 2.5F));
       }},
  };
  CreateAt("Spot", {-5, 0, 0});
  int fighters = 0;
  for (const auto& [name, ask] : cases) {
    SCOPED_TRACE(name);
    // Each case has its own post, 20 m from the last, away from the "Spot" that one of them aims
    // at.
    const Vector3 post{20.0F * static_cast<float>(++fighters), 0, 20};
    Tarq_StateManager& state = AddTarget(fmt::format("Fallen {}", fighters), post, R"({"fullHealthOnEnable": true})");
    SceneObject& fallen = state.object();
    Settle();
    const EntityPtr entity = EntityOf(state);
    ask(*entity);
    // The fall comes right after the request, which waits 2.5 s, so no move has begun when the old
    // life ends.
    entity->AdjustHealth(-1000);
    ASSERT_TRUE(RunUntil([&] { return !fallen.activeSelf(); }, 2));
    fallen.SetActive(true);
    RunFor(2);
    // The allowance is 1 cm against moves of several metres, so even the start of a shove would
    // fail.
    EXPECT_THAT(fallen.position(), IsNear(post, 0.01F));
    EXPECT_FALSE(fallen.GetComponent<Tarq_ObjectToDestination>());
  }
}

TEST_F(Facade, APushLeadsDownwardsOnlyWellAboveTheGround) {
  AddGround();
  SceneObject& low = AddTarget("Low", {0, 0.3F, 0}).object();
  SceneObject& high = AddTarget("High", {10, 6, 0}).object();
  // Both are pushed 4 m back and 2 m down. The low one stands 0.3 m above the ground and must keep
  // its height; the high one may sink from 6 m to 4 m.
  for (const char* name : {"Low", "High"}) EntityOf(name)->Push(4, {}, 0.2F, -2, 0);
  RunFor(1);
  EXPECT_NEAR(low.position().y, 0.3F, 1e-3);
  EXPECT_LT(low.position().z, -3);
  EXPECT_NEAR(high.position().y, 4, 0.4F);
}

TEST_F(Facade, ShakesTheMainCameraAfterTheDelay) {
  const EntityPtr entity = EntityOf(AddTarget("Target"));
  // With no camera to shake the routine ends at once, without waiting out its delay.
  EXPECT_FALSE(Tarq_Utilities::RunOnHost(entity->ShakeCamera(1, 1, 1, 0.2F)).running());

  SceneObject& eye = SceneObject::Create("Eye");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  Tarq_Utilities::RunOnHost(entity->ShakeCamera(1, 1, 1, 0.2F));
  // The shake is a component on the camera, and must not be there before the 0.2 s are over.
  EXPECT_FALSE(eye.GetComponent<Tarq_CameraShake>());
  RunFor(0.3);
  EXPECT_TRUE(eye.GetComponent<Tarq_CameraShake>());
}

TEST_F(Facade, HidesOnlyItsActivePartsAndTakesHoversOffOneByOne) {
  LoadObjects(R"([{"name": "Ghost", "children": [{"name": "Sheet", "components": [{"type": "MeshRenderer"}]},
      {"name": "Chain", "active": false, "components": [{"type": "MeshRenderer"}]}]}])");
  const EntityPtr ghost = EntityOf("Ghost");
  // The chain is inactive when the ghost is hidden, so its renderer is left alone.
  ghost->ToggleVisibility(false);
  EXPECT_FALSE(Named("Sheet").GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(Named("Chain").GetComponent<engine::MeshRenderer>()->enabled());

  // Each request adds a hover and each withdrawal takes one off: two on and one off leave one.
  for (const bool enabled : {true, true, false}) ghost->ToggleHover(enabled, 0.5F);
  EXPECT_EQ(Named("Ghost").GetComponents<Tarq_Hover>().size(), 1U);
}

// A graphic made for a pool goes back to it shown, whoever hid it while it hung there, and that hider's showing leaves
// it alone from then on: it may hang on another hidden entity by then.
TEST_F(Facade, AGraphicThatHungOnAHiddenEntityGoesBackToItsPoolShown) {
  const EntityPtr ghost = EntityOf(AddTarget("Ghost"));
  const EntityPtr other = EntityOf(AddTarget("Other", {5, 0, 0}));
  SceneObject& aura = SceneObject::CreateTemplate("Aura");
  aura.AddComponent<engine::MeshRenderer>();
  // The copy has to come from the pool's own maker: that is what marks it as a graphic to be shown
  // again on its way back.
  const ObjectHandle copy = GraphicPool::MakeGraphic(aura, nullptr);
  const auto shown = [&] { return copy->GetComponent<engine::MeshRenderer>()->enabled(); };
  const auto hangOn = [&](const EntityPtr& holder) {
    copy->SetParent(holder->gameObject());
    copy->SetActive(true);
    Step();
  };
  hangOn(ghost);
  ghost->ToggleVisibility(false);
  EXPECT_FALSE(shown());
  Tarq_Utilities::PoolObject(copy, 0);
  // The ghost is now off and no longer holds the graphic, but it is still hidden and will be shown
  // later, which is when it could touch the graphic again.
  ghost->gameObject()->SetActive(false);
  hangOn(other);
  EXPECT_TRUE(shown());

  ghost->gameObject()->SetActive(true);
  other->ToggleVisibility(false);
  // The graphic hangs on the other entity, which is hidden at this point. The ghost's showing must
  // not reach it; only its present holder's may.
  ghost->ToggleVisibility(true);
  EXPECT_FALSE(shown()) << "shown by one that no longer holds it";
  other->ToggleVisibility(true);
  EXPECT_TRUE(shown());
}

// A ghost that carries a burst of sparks, given off at once, and a glow of 2 s that bursts at its start and at 1.5 s.
class HiddenEffects : public Facade {
 protected:
  void SetUp() override {
    // The base has to be set up first, as the objects are loaded into what it prepares.
    Facade::SetUp();
    LoadObjects(R"([{"name": "Ghost", "children": [
        {"name": "Sparks", "components": [{"type": "ParticleEmitter", "loop": false, "rate": 0, "bursts": [[0, 10]],
                                           "lifetime": 0.3}]},
        {"name": "Glow", "components": [{"type": "ParticleEmitter", "loop": false, "duration": 2, "rate": 0,
                                         "bursts": [[0, 1], [1.5, 5]], "lifetime": 9, "speed": 0}]}]}])");
    ghost = EntityOf("Ghost");
  }
  // Counts the particles alive now, so a burst can be seen only until its lifetime is over: 0.3 s
  // for the sparks, 9 s for the glow.
  static std::size_t count(std::string_view name) {
    return ComponentOf<engine::ParticleEmitter>(name).particles().size();
  }

  EntityPtr ghost;
};

// Hiding switches emitters off and showing on again, which would start each afresh.
TEST_F(HiddenEffects, ShowingAgainNeitherReplaysAFinishedEffectNorStartsARunningOneOver) {
  // At 1 s the sparks' 10 particles are gone, and the glow has the one of its first burst, with
  // the second still 0.5 s away.
  RunFor(1);
  ASSERT_EQ(count("Sparks"), 0U);
  ASSERT_EQ(count("Glow"), 1U);
  ghost->ToggleVisibility(false);
  RunFor(1);
  ghost->ToggleVisibility(true);
  Step();
  EXPECT_EQ(count("Sparks"), 0U) << "the finished burst fired again";
  EXPECT_EQ(count("Glow"), 0U) << "the glow started over";
  // The time spent hidden does not count: the glow went on from 1 s, and 0.6 s more take it past
  // its burst at 1.5 s. Had it started over, it would be at 0.6 s and hold 1 particle.
  RunFor(0.6);
  EXPECT_EQ(count("Glow"), 5U) << "the glow did not go on to its second burst";
}

// A graphic handed back while its holder is hidden starts afresh at its next use, and the holder's showing leaves it
// be.
TEST_F(Facade, AnEffectTakenAgainFromItsPoolPlaysAfreshOnAHiddenEntity) {
  const EntityPtr ghost = EntityOf(AddTarget("Ghost"));
  SceneObject& sparks = SceneObject::CreateTemplate("Sparks");
  sparks.AddComponent<engine::ParticleEmitter>([](engine::ParticleEmitter& emitter) {
    // One burst and nothing after it, so the count at the end tells whether the effect started
    // again.
    emitter.loop = false;
    emitter.rate = 0;
    emitter.bursts = {engine::ParticleBurst{}};  // 10 at the start
    emitter.lifetime = {0.3F, 0.3F};
  });
  const ObjectHandle copy = GraphicPool::MakeGraphic(sparks, nullptr);
  const auto& emitter = *copy->GetComponent<engine::ParticleEmitter>();
  const auto hangOn = [&] {
    copy->SetParent(ghost->gameObject());
    copy->SetActive(true);
  };
  hangOn();
  RunFor(1);
  ghost->ToggleVisibility(false);
  // Handing the graphic back ends the ghost's claim on it. The ghost would otherwise resume the
  // emitter at 1 s, past its burst, and no particle would come.
  Tarq_Utilities::PoolObject(copy, 0);
  hangOn();
  ghost->ToggleVisibility(true);
  Step();
  EXPECT_EQ(emitter.particles().size(), 10U);
}

TEST_F(Facade, WithoutAMovementControllerItMovesWhileAnAxisIsFed) {
  const EntityPtr entity = EntityOf(AddTarget("Target"));
  EXPECT_FALSE(entity->isMoving());
  // A target has no movement controller to ask, so the axis itself is the sign of movement, and a
  // negative value counts as well as a positive one.
  input().SetAxis("Vertical", -0.5F);
  Step();
  EXPECT_TRUE(entity->isMoving());
  EXPECT_EQ(entity->inputManager().GetXAxis("Vertical"), -0.5F);
}

TEST_F(Facade, PushesLiftsAndPullsMoveTheEntityByTheirOffsets) {
  struct Case {
    const char* name;
    void (*act)(Tarq_IEntity&);
    // Where the entity should end, relative to its start.
    Vector3 offset;
    // Whether blockPushEffects holds the act off. A pull is not a push in this sense and goes
    // through.
    bool blockable = true;
  };
  // The entity stands at (0, 5, 0), far above any ground, and faces +z.
  const Case cases[] = {
      {"from the side",
       [](auto& e) {
         // The blow comes from the entity's right, +x, so it is sent 6 m to the left and 2 m up.
         e.Push(6, {1, 5, 0}, 0.2F, 2, 0);
       },
       {-6, 2, 0}},
      {"from the front",
       [](auto& e) {
         // The blow comes from ahead and to the right, but the entity goes straight back along -z
         // and not away on the diagonal.
         e.Push(6, {1, 5, 1}, 0.2F, -2, 0);
       },
       {0, -2, -6}},
      {"from nowhere", [](auto& e) { e.Push(6, {}, 0.2F, 0, 0.1F); }, {0, 0, -6}},
      {"sideways", [](auto& e) { e.PushSide(-6, 0.2F, 0); }, {-6, 0, 0}},
      {"on y", [](auto& e) { e.PushOnAxis(6, 0.2F, " y "); }, {0, 6, 0}},
      {"on no axis", [](auto& e) { e.PushOnAxis(6, 0.2F, "W"); }, {0, 0, 6}},
      {"lift", [](auto& e) { e.Lift(6, 0.2F); }, {0, 6, 0}},
      {"pull",
       [](auto& e) {
         // Drawn 6 m towards x = 20, and lifted by half of that distance, 3 m.
         e.Pull(6, {20, 5, 0}, 0.2F, 0.5F);
       },
       {6, 3, 0},
       false},
  };
  for (const Case& push : cases) {
    for (const bool blocked : {false, true}) {
      SCOPED_TRACE(testing::Message() << push.name << (blocked ? ", blocked" : ""));
      auto& state = AddTarget("Pushed", {0, 5, 0});
      state.blockPushEffects = blocked;
      // A push on an axis ignores the case and the blanks of the axis name; a name that is no
      // axis, such as "W", leads forward.
      push.act(*EntityOf(state));
      RunFor(2);
      EXPECT_THAT(state.object().position() - Vector3(0, 5, 0),
                  IsNear(blocked && push.blockable ? Vector3() : push.offset, 0.61F));
      // The next pass makes an entity of the same name at the same spot, so this one has to go
      // first.
      state.object().Destroy();
    }
  }
}

TEST_F(Facade, TeleportsPlaceItAroundItsTargetAndTurnItThere) {
  auto& hero = AddFighter("Hero");
  SceneObject& target = AddTarget("Target", {0, 0, 10}).object();
  // The target now faces +x: behind it is -x, and its right side is -z. So 2 m behind it is (-2,
  // 0, 10), and 2 m to its side is (0, 0, 8).
  target.SetEulerAngles({0, 90, 0});
  const EntityPtr entity = EntityOf(hero);
  hero.softTarget = target;

  // The same call with false as its last argument leaves the hero where it is.
  entity->TeleportBehindCurrentTarget(2, false);
  EXPECT_THAT(hero.object().position(), IsNear({}));
  entity->TeleportBehindCurrentTarget(2, true);
  EXPECT_THAT(hero.object().position(), IsNear({-2, 0, 10}));
  entity->TeleportSideCurrentTarget(2, true);
  EXPECT_THAT(hero.object().position(), IsNear({0, 0, 8}));
  EXPECT_THAT(hero.object().forward(), IsNear({0, 0, 1}));
  // The distance is held to 1e4 m, and the next call, whose distance is no number, leaves the hero
  // there.
  entity->TeleportInfrontCurrentTarget(1e12F, true);
  EXPECT_THAT(hero.object().position(), IsNear({1e4F, 0, 10}, 0.01F));
  entity->TeleportSideCurrentTarget(std::numeric_limits<float>::quiet_NaN(), true);
  EXPECT_THAT(hero.object().position(), IsNear({1e4F, 0, 10}, 0.01F));

  // With the target ahead and to the right, rolls of 0 to 14 and 50 to 64 lead nowhere, and 15 to 49 behind it.
  int stayed = 0;
  int behind = 0;
  for (int i = 0; i < 1000; ++i) {
    // Put back before each roll, because the outcome depends on the side from which the hero sees
    // the target.
    hero.object().SetPositionAndRotation({-1, 0, 0}, {});
    entity->TeleportRandomSideCurrentTarget(2, true);
    // A landing place around the target has a z of 8 or more, so z = 0 means that the hero did not
    // move.
    stayed += hero.object().position().z == 0 ? 1 : 0;
    behind += Distance(hero.object().position(), {-2, 0, 10}) < 0.01F ? 1 : 0;
  }
  // Of 100 rolls 30 stay and 35 lead behind, hence 300 and 350 of 1000. Chance alone strays by
  // about 15, so an allowance of 50 rarely fails.
  EXPECT_NEAR(stayed, 300, 50);
  EXPECT_NEAR(behind, 350, 50);
}

// A move under way goes on from where a teleport put the entity rather than take it back there: a shove by an offset
// is carried along, and a move to a point still ends at that point.
TEST_F(Facade, AMoveUnderWayGoesOnFromWhereATeleportPutTheEntity) {
  SceneObject& moved = AddTarget("Moved", {0, 5, 0}).object();
  const EntityPtr entity = EntityOf("Moved");
  entity->Lift(6, 1);
  RunFor(0.3);
  // The lift has about 0.7 s to go. It must add the rest of its 6 m at the new place and end at
  // (0, 11, 10).
  entity->TeleportForward(10);
  Step();
  EXPECT_GT(moved.position().z, 9.9F);
  RunFor(1);
  EXPECT_THAT(moved.position(), IsNear({0, 11, 10}, 0.61F));

  Tarq_Utilities::RunOnHost(entity->MoveSelfToPosition({0, 5, 0}, {}, 0, 0, 1, 0));
  RunFor(0.3);
  // This move has a fixed end, so the step aside changes only the way there: a frame later the
  // entity is still beyond x = 2, and at the end it is back at x = 0.
  entity->TeleportSide(4);
  Step();
  EXPECT_GT(moved.position().x, 2);
  RunFor(1);
  EXPECT_THAT(moved.position(), IsNear({0, 5, 0}, 0.61F));
}

// A hover bobs on about the height that a teleport gave the entity, and leaves it there when it ends, rather than take
// it back down to where it was.
TEST_F(Facade, AHoverUnderWayBobsAboutTheHeightThatATeleportGave) {
  auto& hero = AddFighter("Hero");
  SceneObject& ledge = AddTarget("Ledge", {0, 4, 10}).object();
  const EntityPtr entity = EntityOf(hero);
  hero.softTarget = ledge;
  entity->ToggleHover(true, 0.3F);
  RunFor(0.5);
  // The ledge stands at a height of 4 m, so this teleport changes the height as well as the place.
  entity->TeleportBehindCurrentTarget(2, true);
  RunFor(0.5);
  EXPECT_NEAR(hero.object().position().y, 4, 0.31F);
  entity->ToggleHover(false, 0);
  EXPECT_NEAR(hero.object().position().y, 4, 0.31F) << "within a bob of where the teleport put it";
}

// However far they are asked to go, teleports and hovers carry the entity no farther than a push, and one that is no
// number not at all; a shake whose decay cannot lower its amount is refused.
TEST_F(Facade, HugeTeleportsHoversAndShakesStayWithinTheWorld) {
  struct Case {
    const char* name;
    void (*act)(Tarq_IEntity&);
    // How many problems the act should report. Only the shake has one: near 1e12 neighbouring
    // floats lie 65536 apart, so taking 1 away changes nothing and the shake would not end.
    std::size_t problems = 0;
  };
  const Case cases[] = {
      {"teleport forward", [](auto& e) { e.TeleportForward(1e12F); }},
      {"teleport side", [](auto& e) { e.TeleportSide(-1e30F); }},
      {"teleport by no number", [](auto& e) { e.TeleportForward(std::numeric_limits<float>::quiet_NaN()); }},
      {"hover", [](auto& e) { e.ToggleHover(true, 1e12F); }},
      {"hover by no number", [](auto& e) { e.ToggleHover(true, std::numeric_limits<float>::quiet_NaN()); }},
      {"shake", [](auto& e) { e.ShakeEntity(1e12F, 1, 0); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& state = AddTarget("Moved", {0, 5, 0});
    c.act(*EntityOf(state));
    RunFor(2);
    // The longest move is 1e4 m; the little above it allows for rounding.
    EXPECT_LE(Distance(state.object().position(), {0, 5, 0}), 1.0001e4F);
    EXPECT_TRUE(IsFinite(state.object().position()));
    EXPECT_EQ(TakeProblems().size(), c.problems);
    state.object().Destroy();
  }
}

// The offsets of a gravitation come from an effect's properties; however large, each carries the entity no farther
// than a push does, and one that is no number not at all.
TEST_F(Facade, AGravitationsOffsetsKeepTheEntityWithinTheWorld) {
  constexpr float kNoNumber = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    void (*act)(Tarq_IEntity& moved, const EntityPtr& towards);
  };
  const Case cases[] = {
      {"forward to its originator", [](auto& e, auto& o) { e.GravitateToOriginator(o, 0.5F, 0, 1e12F, 0); }},
      {"right of its originator", [](auto& e, auto& o) { e.GravitateToOriginator(o, 0.5F, 0, 0, -1e30F); }},
      {"no number", [](auto& e, auto& o) { e.GravitateToOriginator(o, 0.5F, 0, kNoNumber, 0); }},
      {"to a shot", [](auto& e, auto& o) { e.GravitateToProjectile(o->gameObject(), 0.5F, 0, 3e9F, 3e9F); }},
      {"to a place",
       [](auto& e, auto&) {
         Tarq_Utilities::RunOnHost(e.MoveSelfToPosition({}, {0, 1e30F, 0}, 0, 0, 0.5F, 0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& state = AddTarget("Moved", {0, 5, 0});
    auto& other = AddTarget("Other", {3, 5, 0});
    c.act(*EntityOf(state), EntityOf(other));
    RunFor(1);
    // Twice the longest move, because two offsets at right angles may each reach the limit, which
    // together is about 1.41 times as far.
    EXPECT_LE(Distance(state.object().position(), {0, 5, 0}), 2 * Tarq_Utilities::kLongestMove);
    EXPECT_TRUE(IsFinite(state.object().position()));
    EXPECT_THAT(TakeProblems(), testing::IsEmpty());
    state.object().Destroy();
    other.object().Destroy();
  }
}

// An entity that is its own originator, as one caught in its own blast, is where it gravitates to already. Its offsets
// name a place beside itself that moves with it, and would carry it off without end in the gravitation's time.
TEST_F(Facade, AnEntityDoesNotGravitateToItself) {
  const struct {
    const char* name;
    void (*act)(Tarq_IEntity& moved, const EntityPtr& itself);
  } cases[] = {
      {"to its originator", [](auto& e, auto& self) { e.GravitateToOriginator(self, 1, 1.7F, 2, 0); }},
      {"to a shot", [](auto& e, auto& self) { e.GravitateToProjectile(self->gameObject(), 1, 0, 2, 1); }},
  };
  for (const auto& [name, act] : cases) {
    SCOPED_TRACE(name);
    auto& state = AddTarget("Moved", {0, 5, 0});
    const EntityPtr entity = EntityOf(state);
    // The entity is passed as its own destination, once as an entity and once as a bare object;
    // both have to be recognised.
    act(*entity, entity);
    RunFor(2);
    EXPECT_THAT(state.object().position(), IsNear({0, 5, 0}));
    EXPECT_FALSE(state.object().GetComponent<Tarq_ObjectToDestination>());
    state.object().Destroy();
  }
}

TEST_F(Facade, DisablingRestsTheControllerAndThenDeactivatesTheObject) {
  auto& hero = AddFighter("Hero");
  Tarq_Utilities::RunOnHost(EntityOf(hero)->Disable(0));
  // The controller rests at once, while the object stays active for the moment. Two frames later
  // the controller is enabled again but its object is off, so the hero is ready when it is next
  // switched on.
  EXPECT_FALSE(EntityOf(hero)->HasTarqController());
  EXPECT_TRUE(hero.object().activeSelf());
  Step(2);
  EXPECT_TRUE(hero.enabled());
  EXPECT_FALSE(hero.object().activeSelf());
}

TEST_F(Facade, SwitchesScriptsAgentsAndAnimatorsByNameButNoOtherComponent) {
  SceneObject& object = AddFigure("Golem");
  object.AddComponent<Tarq_Hover>();
  object.AddComponent<NavigationAgent>();
  SceneObject& model = SceneObject::Create("Model");
  model.SetParent(object);
  // The animator sits on a child and not on the named object, and must be found there.
  const Animator& animator = engine::MakeHumanoid(model);

  for (const char* name : {"Tarq_Hover", "NavigationAgent", "Animator", "CapsuleCollider", "Unknown"}) {
    EntityOf("Golem")->ToggleComponent(name, false);
  }
  // The script, the agent and the animator are off. The collider is left on although it was named,
  // and the unknown name is passed over.
  EXPECT_FALSE(object.GetComponent<Tarq_Hover>()->enabled());
  EXPECT_FALSE(object.GetComponent<NavigationAgent>()->enabled());
  EXPECT_FALSE(animator.enabled());
  EXPECT_TRUE(object.GetComponent<CapsuleCollider>()->enabled());
}

TEST_F(Facade, KnowsItsParentAndItsActiveParts) {
  LoadObjects(
      R"([{"name": "Stranger"}, {"name": "Mount", "children": [{"name": "Saddle"}, {"name": "Rider", "children": [
      {"name": "Arm", "children": [{"name": "Hand"}]}, {"name": "Pack", "active": false, "children": [{"name": "Map"}]}]}]}])");
  TextList linked;
  // Linked are the rider's parent, the rider itself and parts below it at any depth, such as the
  // hand. The saddle is only a sibling, and the map lies under a pack that is inactive.
  for (const char* name : {"Stranger", "Mount", "Saddle", "Rider", "Hand", "Map"}) {
    if (EntityOf("Rider")->OriginatorLinkedToGameObject(Named(name))) linked.emplace_back(name);
  }
  EXPECT_THAT(linked, testing::ElementsAre("Mount", "Rider", "Hand"));
}

TEST_F(Facade, AddsAGlobalElementByItsName) {
  UseAssets(
      {{"Elements/Spells.json", R"({"type": "Tarq_GlobalElement", "ElementAbilities": [{"name": "Bolt", "abilityID": 7,
      "abilityType": "RayCast"}]})"}});
  const EntityPtr hero = EntityOf(AddFighter("Hero"));
  // The unknown name comes first, so it also shows that a failed request does not keep the next
  // from working.
  for (const char* name : {"Unknown", "Spells"}) {
    Tarq_Utilities::RunOnHost(hero->AddGlobalElementAtRunTime(name, false, false, GameType::Action));
  }
  Settle();
  EXPECT_THAT(hero->GetAllAbilityNames(false), testing::ElementsAre("Bolt"));
}

TEST_F(Facade, SaysThatOutsidePackagesAreMissing) {
  const EntityPtr entity = EntityOf(AddTarget("Target"));
  // Each missing package logs its line and gives a value of its own, 1 for the first and 0 for the
  // second.
  EXPECT_EQ(entity->GetStatValue("Strength", TarqIntegrationType::Brevant2, BVStatType::Stat), 1);
  EXPECT_EQ(infoLines().back(), "Brevant 2 Stats Integration is not correctly setup.");
  EXPECT_EQ(entity->GetStatValue("Strength", TarqIntegrationType::Brevant, BVStatType::Stat), 0);
  EXPECT_EQ(infoLines().back(), "Brevant Stats Integration is not correctly setup.");
}

TEST_F(Facade, AStopOfAnInactiveEntityChangesNothingButStillOverrulesOlderOnes) {
  SceneObject& object = AddTarget("Sleeper").object();
  const EntityPtr entity = EntityOf("Sleeper");
  const auto isHalted = [&object] { return object.GetComponent<Tarq_DisableMovementComponents>() != nullptr; };
  object.SetActive(false);
  // The first argument is the time of the request. While the object is off this one halts nothing,
  // but its time 5 is remembered, which is why the one from 4.9 is refused after the object is
  // back.
  entity->ToggleMovement(5, false, false, true);
  object.SetActive(true);
  EXPECT_FALSE(isHalted());
  entity->ToggleMovement(4.9F, false, false, true);
  EXPECT_FALSE(isHalted());
  entity->ToggleMovement(5, false, false, true);  // an equal time acts
  EXPECT_TRUE(isHalted());
}

TEST_F(Facade, AMoveToAnObjectBeginsAFrameLaterAndIgnoresABlockOnPushes) {
  auto& state = AddTarget("Drawn", {0, 5, 0});
  state.blockPushEffects = true;
  CreateAt("Anchor", {10, 5, 0});
  const EntityPtr entity = EntityOf(state);
  const auto mover = [&state] { return state.object().GetComponent<Tarq_ObjectToDestination>(); };

  // Stops 1 m short of the anchor at x = 10, hence the end at x = 9.
  entity->GravitateToProjectile(Named("Anchor"), 0.2F, 1, 0, 0);
  EXPECT_FALSE(mover());
  // The mover is added in the next frame, while the move by an offset below has its mover as soon
  // as it is asked for.
  Step();
  EXPECT_TRUE(mover());
  RunFor(1);
  EXPECT_THAT(state.object().position(), IsNear({9, 5, 0}, 0.61F));
  EXPECT_FALSE(mover());

  Tarq_Utilities::RunOnHost(entity->MoveSelfByOffset({0, 0, 4}, 0, 0, 0.2F, 0, true));
  EXPECT_TRUE(mover());
}

TEST_F(Facade, AKeyIsDownInTheFrameItIsPressedAndUpInTheFrameItIsReleased) {
  const EntityPtr entity = EntityOf(AddTarget("Player"));
  const Tarq_InputManager& keys = entity->inputManager();
  struct Frame {
    bool held;
    bool down;
    bool up;
  };
  // Pressed, still held, released, at rest: the press and the release each show for one frame, and
  // the held state follows the key.
  const Frame frames[] = {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};
  for (const Frame& frame : frames) {
    // The key is set before the step, as the frame that follows is the one that sees the change.
    input().SetKey(KeyCode::F, frame.held);
    Step();
    EXPECT_EQ(keys.GetKey(KeyCode::F), frame.held);
    EXPECT_EQ(keys.GetKeyDown(KeyCode::F), frame.down) << frame.held;
    EXPECT_EQ(keys.GetKeyUp(KeyCode::F), frame.up) << frame.held;
  }
  EXPECT_TRUE(keys.IsButtonSupported("NoSuchButton"));
}

// Back to its pool while hidden and sent in again: the new life's effects play from their start.
TEST_F(HiddenEffects, AnEntitySwitchedOffAndOnWhileHiddenStartsItsEffectsAfresh) {
  RunFor(1);
  ASSERT_EQ(count("Sparks"), 0U);
  ghost->ToggleVisibility(false);
  // Off and on again without a frame between. This ends what the hiding had kept, so the showing
  // below must not resume the glow at 1 s or treat the sparks as finished.
  Named("Ghost").SetActive(false);
  Named("Ghost").SetActive(true);
  ghost->ToggleVisibility(true);
  Step();
  // The sparks give their 10 again and the glow the 1 of its first burst, where showing alone,
  // without the switch off and on, would bring back neither.
  EXPECT_EQ(count("Sparks"), 10U) << "the arrival burst of the new life did not fire";
  EXPECT_EQ(count("Glow"), 1U) << "the glow went on part-way instead of starting over";
}

}  // namespace
}  // namespace tarq
