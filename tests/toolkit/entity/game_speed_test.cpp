/*
 * Checks how a change of game speed sets the time scale and gives it back. Each test starts a
 * change through Modify, lets frames or time pass, then reads the global time scale and physics
 * step. The two belong together: the step follows the scale during a change and must be back at
 * 0.02 once it ends, even when a pause, a new scene or the loss of its host cuts it short.
 */
#include <limits>

#include "support/toolkit/toolkit_test.h"

namespace tarq {
namespace {

class GameSpeed : public ToolkitTest {
 protected:
  static RoutineHandle Modify(float factor, float duration, float delay = 0) {
    return Tarq_Utilities::RunOnHost(Tarq_Utilities::ModifyGameSpeed(factor, duration, delay));
  }
  static void ExpectScaleWithNormalSteps(float scale) {
    EXPECT_EQ(Time::timeScale(), scale);
    EXPECT_EQ(Time::physicsStep(), 0.02F);
  }
};

TEST_F(GameSpeed, ReturnsToNormalAtAnEvenPaceInRealTime) {
  struct Case {
    float factor, duration, afterHalfASecond;
  };
  // The scale moves towards 1 by 1 / duration per real second, however far it has to go: 0.2 + 0.5
  // = 0.7 and 3 - 0.5 = 2.5, while -1 counts as 0, so 0 + 0.5 / 2 = 0.25. The longest way takes 2
  // s, which 0.5 + 1.6 covers.
  for (const auto [factor, duration, afterHalfASecond] : {Case{0.2F, 1, 0.7F}, {-1, 2, 0.25F}, {3, 1, 2.5F}}) {
    SCOPED_TRACE(factor);
    Modify(factor, duration);
    Modify(0.9F, 50);  // dropped: one is running
    RunFor(0.5);
    EXPECT_NEAR(Time::timeScale(), afterHalfASecond, 1e-3);
    EXPECT_FLOAT_EQ(Time::physicsStep(), 0.02F * Time::timeScale());
    RunFor(1.6);
    ExpectScaleWithNormalSteps(1);
  }
}

TEST_F(GameSpeed, LeavesAPauseAlone) {
  // A pause may come in any frame of the change, the one that froze the game included, and set the same scale.
  for (const auto& [factor, framesBeforePause] : {std::pair{0.2F, 5}, {0.0F, 0}, {-1.0F, 0}}) {
    SCOPED_TRACE(factor);
    const RoutineHandle ramp = Modify(factor, 1);
    Step(framesBeforePause);
    Time::SetTimeScale(0);
    Step(5);
    EXPECT_FALSE(ramp.running());
    ExpectScaleWithNormalSteps(0);
    Time::SetTimeScale(1);
  }
}

TEST_F(GameSpeed, WithoutADurationLastsOneFrame) {
  for (const float duration : {0.0F, -1.0F}) {
    Modify(0.1F, duration);
    EXPECT_EQ(Time::timeScale(), 0.1F);
    Step();
    ExpectScaleWithNormalSteps(1);
  }
}

TEST_F(GameSpeed, ASpeedOrDurationThatIsNoNumberChangesNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const auto& [factor, duration] : {std::pair{0.5F, nan}, {nan, 1.0F}}) {
    Modify(factor, duration);
    RunFor(1);
    ExpectScaleWithNormalSteps(1);
  }
}

TEST_F(GameSpeed, ADelayedChangeGivesWayToOneThatBeganMeanwhile) {
  Modify(0.1F, 1, 0.1F);
  // This one begins at once, so the first is dropped when its 0.1 s are up: 0.5 + 0.5 / 10 = 0.55.
  Modify(0.5F, 10);
  RunFor(0.5);
  EXPECT_NEAR(Time::timeScale(), 0.55F, 1e-3);
}

// The host of the change outlives the scene that asked for it.
TEST_F(GameSpeed, ADelayedChangeDoesNotReachTheNextScene) {
  Modify(0.1F, 1, 0.5F);
  Step();
  LoadObjects("[]");
  RunFor(0.6);
  ExpectScaleWithNormalSteps(1);
}

TEST_F(GameSpeed, AChangeUnderWayEndsWithItsScene) {
  Modify(0.1F, 5);
  Step();
  LoadObjects("[]");
  Step(2);
  ExpectScaleWithNormalSteps(1);
}

TEST_F(GameSpeed, IsNotLeftSlowWhenItsHostGoes) {
  Modify(0.2F, 10);
  Step();
  Tarq_Utilities::tarqPool()->Destroy();
  ExpectScaleWithNormalSteps(1);
}

}  // namespace
}  // namespace tarq
