/*
 * Checks that the hand IK ramps up to its target and gives way while a runner plays a clip, then
 * comes back however the clip ends. The tests read the weight and the hand's position from the
 * animator, and the pause from enableIK.
 */
#include "runner_test.h"
#include "toolkit/animation/ik_controller.h"

namespace tarq {
namespace {

class HandIkTest : public RunnerTest {
 protected:
  float weight() const { return animator->ikTarget(IkGoal::RightHand).positionWeight; }
  Vector3 hand() const { return animator->Bone(engine::HumanoidBone::RightHand)->position(); }

  // Looked up while the members are initialised, so the hero must already exist once the
  // RunnerTest constructor is done.
  Handle<Tarq_IKController> ik = EntityOf("Hero")->ikController();
  ObjectHandle grip = CreateAt("Grip", {0.2F, 1.4F, 0.4F});
};

TEST_F(HandIkTest, TheWeightRampsUpAndAgainAfterEachSwitchOn) {
  ik->SetIKTarget(IkGoal::RightHand, grip, 0.6F, 0.5F);
  Step(6);
  // A third of the full 0.6 after six steps. The same value after the second switch-on shows that
  // the ramp starts again from zero.
  EXPECT_NEAR(weight(), 0.2, 1e-3);
  Step(30);
  EXPECT_EQ(weight(), 0.6F);

  ik->ToggleIK(false);
  Step();
  EXPECT_EQ(weight(), 0);
  ik->ToggleIK(true);
  Step(6);
  EXPECT_NEAR(weight(), 0.2, 1e-3);
}

TEST_F(HandIkTest, TheHandHoldsItsTargetUnderARunnerClipUntilTheTargetIsGone) {
  // Full weight with no ramp, so a single step is enough to bring the hand to the grip.
  ik->SetIKTarget(IkGoal::RightHand, grip, 1, 0);
  runner->StartAnimation(slash);
  Step();
  EXPECT_THAT(hand(), IsNear(grip->position(), 0.01F));
  grip->Destroy();
  Step();
  EXPECT_THAT(hand(), IsNear({0.2F, 0.8F, 0}, 0.01F));
}

TEST_F(HandIkTest, APlayedClipPausesItUntilShortlyAfterItsEndOrInterruption) {
  runner->PlayAnimation(slash, 0.5F, 2);
  // Still paused at 1.3 seconds and back by 1.5, which pins the return to a short time after the
  // clip.
  RunFor(1.3);
  EXPECT_FALSE(ik->enableIK);
  RunFor(0.2);
  EXPECT_TRUE(ik->enableIK);

  runner->PlayAnimation(slash);
  Step();
  runner->InterruptCurrentAnimation();
  RunFor(0.5);
  EXPECT_TRUE(ik->enableIK);
}

TEST_F(HandIkTest, ASwitchOffWhileItIsComingBackDoesNotKeepItOff) {
  runner->PlayAnimation(slash);
  RunFor(1.2);
  ASSERT_FALSE(ik->enableIK);
  // Switched off and on while the return is pending; it must still take place.
  Named("Hero").SetActive(false);
  Named("Hero").SetActive(true);
  RunFor(2);
  EXPECT_TRUE(ik->enableIK);
}

// Unequipping or dropping a weapon hides, pools or destroys its graphic, whose runner paused the carrier's hand IK.
TEST_F(HandIkTest, AGraphicGoneDuringItsClipGivesTheCarrierItBack) {
  for (const bool destroyed : {false, true}) {
    SceneObject& bow = CreateAt("Bow", {0, 1, 0});
    bow.SetParent(Named("Hero"));
    engine::MakeHumanoid(bow, engine::MakeStateMachine(R"({"states": [{"name": "Idle", "clip": "Idle"}]})"));
    Tarq_AnimationsRunner& own = bow.AddComponent<Tarq_AnimationsRunner>();
    own.PlayAnimation(slash);
    RunFor(0.3);
    // The bow's own runner has paused the IK of the hero it hangs on. The second pass relies on
    // the first having given it back.
    ASSERT_FALSE(ik->enableIK);
    if (destroyed) {
      bow.Destroy();
    } else {
      bow.SetActive(false);
    }
    RunFor(0.5);
    EXPECT_TRUE(ik->enableIK) << destroyed;
  }
}

}  // namespace
}  // namespace tarq
