/*
 * Checks how the arms of a humanoid reach for IK targets. The targets are set from the probe's
 * hook, which runs within a frame, once the pose it may read is there and before the limbs are
 * solved. Without a graph the solving follows by itself; in a graph SolveJob has to ask for it.
 */
#include "animation_test.h"

namespace engine {
namespace {

struct SolveJob : AnimationJob {
  void ProcessAnimation(AnimationStream& stream) override { stream.SolveIk(); }
};

class LimbIkTest : public AnimationTest {
 public:
  // The hook stays in place after the step and goes on setting this goal until another call
  // replaces it. The one weight serves both position and rotation.
  void Reach(IkGoal goal, Vector3 position, float weight = 1) {
    probe.onIkPass = [=, this] { animator.SetIkTarget(goal, {position, kGrip, weight, weight}); };
    Step();
  }

  const Quaternion kGrip = Quaternion::FromEuler(20, 70, 0);
};

TEST_F(LimbIkTest, AHandReachesItsTargetOnATurnedAndScaledCharacter) {
  PlayAlone(ClipMaker("Lean", 1).Hold("Spine", 20).Hold("RightLowerArm", -30).Create());
  hero.SetLocalTransform({{3, 0, -2}, Quaternion::FromEuler(0, 130, 0), {1.5F, 1.5F, 1.5F}});
  for (const auto& [goal, end] : {std::pair(IkGoal::RightHand, "RightHand"), {IkGoal::LeftHand, "LeftHand"}}) {
    for (const Vector3 local : {Vector3(0, 1.3F, 0.5F), {0.1F, 1.8F, 0.2F}, {-0.1F, 1.1F, -0.1F}}) {
      Reach(goal, hero.ToWorldPoint(local));
      EXPECT_THAT(Named(end).position(), IsNear(hero.ToWorldPoint(local)));
      EXPECT_NEAR(Angle(Named(end).rotation(), kGrip), 0, 0.1);
    }
  }
}

TEST_F(LimbIkTest, WeightsFarTargetsAndBadTargets) {
  Reach(IkGoal::RightHand, {0.2F, 1.4F, 0.4F});
  EXPECT_LT(Named("RightLowerArm").position().y, 1.3F) << "a straight arm bends with its elbow down";
  // Half the weight ends midway between the hanging hand at (0.2, 0.8, 0) and the target, which is
  // (0.2, 1.1, 0.2).
  Reach(IkGoal::RightHand, {0.2F, 1.4F, 0.4F}, 0.5F);
  EXPECT_THAT(Named("RightHand").position(), IsNear({0.2F, 1.1F, 0.2F}));
  Reach(IkGoal::RightHand, {0.2F, 1.4F, 9});
  EXPECT_THAT(Named("RightHand").position(), IsNear({0.2F, 1.4F, 0.6F}));
  // NaN and a target in the shoulder itself give the arm no direction, so the hand stays where it
  // hangs at rest.
  for (const Vector3 target : {Vector3(NAN, 0, 0), Named("RightUpperArm").position()}) {
    Reach(IkGoal::RightHand, target);
    EXPECT_THAT(Named("RightHand").position(), IsNear({0.2F, 0.8F, 0}));
  }
}

TEST_F(LimbIkTest, InAGraphOnlyAJobSolvesAndTheTargetIsReadInThisFramesPose) {
  AnimationClip& swing = ClipMaker("Swing", 0.2F).Pitch("RightUpperArm", 0, -80).Hold("RightLowerArm", -80).Create();
  const auto grip = [] { return Named("RightHand").position() + Vector3(-0.2F, 0, 0); };
  probe.onIkPass = [&] { animator.SetIkTarget(IkGoal::LeftHand, {grip(), {}, 1, 0}); };
  AnimationGraph graph = PlayInGraph(swing);
  Step(2);
  EXPECT_THAT(Named("LeftHand").position(), IsNear({-0.2F, 0.8F, 0}));

  MixerNode script = graph.CreateScript(std::make_shared<SolveJob>());
  script.Connect(0, graph.CreateClip(swing), 1);
  graph.SetSource(script);
  // The swing is still moving the right hand, so a target taken from the frame before would leave
  // the left hand behind the grip.
  Step(5);
  EXPECT_THAT(Named("LeftHand").position(), IsNear(grip()));

  probe.onIkPass = [&] { graph.Destroy(); };  // in the middle of its own evaluation
  Step(2);
}

TEST_F(LimbIkTest, DoesNothingOnASkeletonThatIsNotHumanoid) {
  Named("Hips").SetName("Pivot");
  Reach(IkGoal::RightHand, {0.2F, 1.4F, 0.4F});
  EXPECT_THAT(Named("RightHand").position(), IsNear({0.2F, 0.8F, 0}));
}

}  // namespace
}  // namespace engine
