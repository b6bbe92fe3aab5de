// The menu opens at any moment, so a switch, a save or a load can cut into anything.

#include "training_fixture.h"

namespace game {
namespace {

using engine::IsNear;
using enum KeyCode;

enum class Move { Strike, Roll, Jump, Vault, Slide, Climb };

// Cuts into a move at its midpoint with a switch of character or a load, then demands that the
// knight can walk and fight as before. The move is the test's parameter.
class InterruptionsTest : public TrainingTest, public testing::WithParamInterface<Move> {
 protected:
  void GetHalfwayThroughTheMove() {
    switch (GetParam()) {
      case Move::Strike: return Tap(Mouse0, 0.15);
      case Move::Roll: return Tap(C, 0.25);
      case Move::Jump: return Tap(Space, 0.25);
      case Move::Vault: return RunTheCourse(-9.5F, -8);
      case Move::Slide: return RunTheCourse(0, 2);
      case Move::Climb: return RunTheCourse(8, 9.9F);
    }
  }

  // Places the hero on the course's line at x = 9.5 and runs him along z until he passes the given
  // point, which leaves him in the middle of the obstacle's move.
  void RunTheCourse(float from, float to) {
    Player().SetPosition({9.5F, 0, from});
    Steer(Vector3::Forward());
    ASSERT_TRUE(RunUntil([&] { return Player().position().z > to; }));
    Steer({});
  }

  void ExpectFreeToWalkAndFight() {
    RunFor(1.5);
    WalkTo(6.3F, 5);
    // This spot is within reach of the first dummy, so the blow below can land if the knight is
    // free to strike.
    WalkTo(-3.8F, -3.8F);
    EXPECT_NEAR(Player().position().y, 0, 0.1F);
    const float full = Health("Dummy1");
    Tap(Mouse0, 0);
    EXPECT_LT(LowestHealth("Dummy1", 1), full);
    EXPECT_FALSE(ComponentOf<tarq::Tarq_StateManager>("Hero").ignoreAbilityCollision) << "blows would pass through";
  }
};

TEST_P(InterruptionsTest, ASwitchAwayAndBack) {
  GetHalfwayThroughTheMove();
  Choose({"MageButton"});
  Choose({"KnightButton"});
  ExpectFreeToWalkAndFight();
}

TEST_P(InterruptionsTest, ASaveThatIsLoadedLater) {
  GetHalfwayThroughTheMove();
  Choose({"SaveButton", "ResumeButton"});
  // The interrupted move gets time to finish, so the load brings back a state saved in mid-move
  // over a knight who is at rest.
  RunFor(2);
  Choose({"LoadButton", "ResumeButton"});
  ExpectFreeToWalkAndFight();
}

// The reverse of the test above: the save is made at rest and the load arrives in mid-move, so
// nothing of the move may carry over into the loaded state.
TEST_P(InterruptionsTest, ALoadOfAnEarlierSave) {
  const Vector3 saved = Player().position();
  Choose({"SaveButton", "ResumeButton"});
  GetHalfwayThroughTheMove();
  Choose({"LoadButton", "ResumeButton"});
  RunFor(1.5);
  const float leeway = GetParam() == Move::Roll ? 2 : 0.3F;  // a roll's clip plays on from the loaded place
  EXPECT_THAT(Player().position(), IsNear(saved, leeway));
  ExpectFreeToWalkAndFight();
}

// Six moves through three tests make eighteen cases.
INSTANTIATE_TEST_SUITE_P(Moves, InterruptionsTest,
                         testing::Values(Move::Strike, Move::Roll, Move::Jump, Move::Vault, Move::Slide, Move::Climb));

}  // namespace
}  // namespace game
