/*
 * Visits the stations of the yard: dummies, weapon stands, the course, the gong, the shrine and
 * the onlookers. The hero walks to fixed coordinates, so the tests depend on the yard's layout,
 * and hints and prompts show whether he is in range. Opponents are called through the menu and
 * then looked up together, to check where they stand, whether they fall and whether they are
 * cleared away. Waits between steps give weapon changes, spawning and recovery time to finish.
 */
#include <set>

#include "engine/animation/animator.h"
#include "engine/ui/text.h"
#include "toolkit/save/save_manager.h"
#include "toolkit/weapons/weapon.h"
#include "training_fixture.h"

namespace game {
namespace {

using engine::IsNear;
using enum KeyCode;

using StationsTest = TrainingTest;

TEST_F(StationsTest, ADummyOutlastsEverythingAndRecovers) {
  const float full = Health("Dummy1");
  TakeTheHammer();
  EXPECT_FALSE(Shown("DummiesHint"));
  WalkTo(-2, 0);
  WalkTo(-3.8F, -3.8F);
  EXPECT_TRUE(Shown("DummiesHint"));

  float lowest = full;
  // Fifteen rounds of eight presses make 120 attacks, with abilities and plain blows taking turns.
  for (int round = 0; round < 15; ++round) {
    for (const KeyCode key : {Digit5, Mouse0, Digit3, Mouse0, Digit2, Mouse0, Digit1, Mouse0}) {
      Tap(key, 0);
      // Health is watched during the attacks because the dummy recovers, and a reading at the end
      // could miss the lowest point.
      lowest = std::min(lowest, LowestHealth("Dummy1", 0.2));
    }
  }
  EXPECT_LT(lowest, full - 50);
  // With a full health of 200, the lowest value would have to lie between 50 and 150: clearly
  // hurt, but far from falling.
  EXPECT_GT(lowest, full / 4);
  RunFor(9);
  EXPECT_EQ(Health("Dummy1"), full);
  // The blows may have pushed the dummy, so its place is checked as well as its health.
  EXPECT_THAT(Named("Dummy1").position(), IsNear({-5.2F, 0, -3.5F}, 0.05F));

  WalkTo(0, -9);
  EXPECT_FALSE(Shown("DummiesHint"));
}

TEST_F(StationsTest, TheHammerIsOfferedTakenDroppedAndTakenAgain) {
  // The prompt is held by reference and asked for its own active flag, so it can be examined while
  // hidden.
  const SceneObject& prompt = *Named("HammerStand").FindChild("Prompt");
  WalkTo(-2, 4);
  EXPECT_FALSE(prompt.activeSelf());
  WalkTo(-5.3F, 8.2F);
  RunFor(1);
  EXPECT_TRUE(prompt.activeSelf());
  EXPECT_EQ(prompt.GetComponent<engine::Text>()->text, "Take the hammer");
  EXPECT_EQ(WeaponInHand(), "Sword");
  Tap(GamepadNorth, 1.2);  // which swaps weapons too
  EXPECT_EQ(WeaponInHand(), "Hammer");

  WalkTo(-3, 4);
  // The spot is worked out before the drop, from where the hero stands and faces. Walking 5 ahead
  // should bring him to the hammer he threw.
  const Vector3 ahead = Player().position() + Player().forward() * 5;
  Tap(G, 1.2);
  EXPECT_EQ(WeaponInHand(), "Sword");
  EXPECT_FALSE(controller().FindWeapon(3)->IsEnabled());
  WalkTo(ahead.x, ahead.z);
  Tap(E, 1.2);
  EXPECT_EQ(WeaponInHand(), "Hammer");
}

TEST_F(StationsTest, TheOtherStandFillsTheCrossbow) {
  // The count is copied first, because the crossbow may already hold bolts and the stand must add
  // to them.
  const int before = controller().FindWeapon(2)->weaponAmmoCount;
  WalkTo(-2.7F, 8.2F);
  Tap(E, 1.2);
  EXPECT_EQ(WeaponInHand(), "Crossbow");
  EXPECT_GT(controller().FindWeapon(2)->weaponAmmoCount, before);
}

TEST_F(StationsTest, RunningAlongTheArrowsCompletesTheCourse) {
  WalkTo(9.5F, -11);
  EXPECT_TRUE(Shown("CourseHint"));
  WalkTo(9.5F, 12);
  // The course ends on a platform 2 above the floor; walking off its side below brings the hero
  // back to 0.
  EXPECT_NEAR(Player().position().y, 2, 0.1F);
  EXPECT_TRUE(Shown("SummitHint"));
  EXPECT_FALSE(Shown("CourseHint"));
  WalkTo(5.5F, 12);
  RunFor(1);
  EXPECT_NEAR(Player().position().y, 0, 0.1F);
  EXPECT_FALSE(Shown("SummitHint"));
}

TEST_F(StationsTest, TheGongCallsAnOpponentWhoFightsAndFalls) {
  // Away from the gong the same key must not open the menu, so the later pause is the gong's
  // doing.
  Tap(E);
  EXPECT_FALSE(Shown("Pages"));
  WalkTo(4.2F, -4.4F);
  Tap(E);
  EXPECT_EQ(Time::timeScale(), 0);
  Click("CallBrawler");
  const float full = Health("Hero");
  ASSERT_TRUE(RunUntil([&] { return Health("Hero") < full; }, 15));
  ASSERT_EQ(Opponents().size(), 1);
  // The loop stops when the opponent is gone, or after 60 blows, so a fight that cannot be won
  // fails instead of hanging.
  for (int blow = 0; blow < 60 && !Opponents().empty(); ++blow) Tap(Mouse0, 0.3);
  EXPECT_TRUE(Opponents().empty());
}

TEST_F(StationsTest, OpponentsCalledInACornerAppearInsideTheYard) {
  WalkTo(12, -12);
  WalkTo(14.5F, -12);
  // The hero is made invincible so that ten opponents do not knock him out while their places are
  // being checked.
  Choose({"InvincibleButton", "ResumeButton"});
  for (const char* call : {"CallBrawler", "CallShooter", "CallBlocker", "CallHealer", "CallBoss"}) {
    for (int twice = 0; twice < 2; ++twice) Choose({"SparringButton", call});
  }
  RunFor(4);
  ASSERT_EQ(Opponents().size(), 10);
  for (const ObjectHandle& opponent : Opponents()) {
    const Vector3 at = opponent->position();
    // The larger of the two distances is compared, as the yard is a square that reaches 15 from
    // its centre along both axes.
    EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), 15) << opponent->name();
    EXPECT_NEAR(at.y, 0, 0.3F) << opponent->name();
  }
}

// Each is put on the ground that fighters walk, however close the wall that the hero faces.
TEST_F(StationsTest, OpponentsCalledFacingAWallAppearInsideTheYard) {
  WalkTo(-10, -4);
  // This leaves the hero 0.6 from the edge at x = -15, so a spot just ahead of him would lie
  // beyond the wall.
  WalkTo(-14.4F, -4);
  Choose({"InvincibleButton", "ResumeButton"});
  for (int call = 0; call < 6; ++call) Choose({"SparringButton", "CallBoss"});
  RunFor(10);
  ASSERT_EQ(Opponents().size(), 6);
  for (const ObjectHandle& opponent : Opponents()) {
    const Vector3 at = opponent->position();
    EXPECT_LT(std::abs(at.x), 15) << at.x << " " << at.z;
    EXPECT_NEAR(at.y, 0, 0.3F);
  }
}

// Nor up on the ledge beside the hero, which walkers cannot leave.
TEST_F(StationsTest, OpponentsCalledBesideTheLedgeStandOnTheFloor) {
  WalkTo(9.5F, 0);
  WalkTo(11, 9.4F);
  Choose({"InvincibleButton", "ResumeButton"});
  for (int call = 0; call < 12; ++call) Choose({"SparringButton", "CallBrawler"});
  RunFor(6);
  ASSERT_EQ(Opponents().size(), 12);
  for (const ObjectHandle& opponent : Opponents()) EXPECT_NEAR(opponent->position().y, 0, 0.3F);
}

// Each opponent called is a copy: those that fell must not stay behind in the scene and in every save.
TEST_F(StationsTest, FallenOpponentsDoNotPileUpInTheYardOrTheSave) {
  Choose({"InvincibleButton", "ResumeButton"});
  std::size_t early = 0;
  std::size_t earlySave = 0;
  for (int call = 0; call < 12; ++call) {
    Choose({"SparringButton", "CallBrawler"});
    RunFor(1);
    // Setting health to 0 fells the opponents at once, without a fight, and the following 4 s
    // leave time for them to be removed.
    for (const ObjectHandle& opponent : Opponents()) opponent->GetComponent<tarq::Tarq_StateManager>()->healthTarq = 0;
    RunFor(4);
    // The baseline is taken after the fourth call, when whatever the first calls set up is already
    // counted. The eight calls that follow may add 50 objects and 10,000 to the save's size, about
    // 6 objects and 1,250 for a fallen opponent, so leaving whole copies behind would exceed it.
    if (call == 3) {
      early = World::TakeCensus().objects;
      earlySave = tarq::Tarq_SaveManager::Manager()->CreateSaveGame()->size();
    }
  }
  EXPECT_TRUE(Opponents().empty());
  EXPECT_LE(World::TakeCensus().objects, early + 50);
  EXPECT_LE(tarq::Tarq_SaveManager::Manager()->CreateSaveGame()->size(), earlySave + 10'000);
}

TEST_F(StationsTest, TheShrineExchangesCharacterCameraAndDisplay) {
  WalkTo(2.5F, 7.5F);
  Tap(E, 0.5);
  EXPECT_EQ(Player().name(), "Mage");
  EXPECT_TRUE(Camera::Main()->object().IsWithin(Named("MageRig")));
  EXPECT_FALSE(Shown("KnightHud"));
  EXPECT_FALSE(Shown("BecomeKnightHint"));

  WalkTo(3.5F, 7.5F);
  Tap(E, 0.5);
  EXPECT_EQ(Player().name(), "Hero");
  EXPECT_TRUE(Camera::Main()->object().IsWithin(Named("KnightRig")));
  // The mage stood at x = 3.5 when he used the shrine. The knight must return at 2.5, where he
  // himself left, and the tolerance of 0.5 tells the two apart.
  EXPECT_THAT(Player().position(), IsNear({2.5F, 0, 7.5F}, 0.5F));
  EXPECT_EQ(WeaponInHand(), "Sword");
}

TEST_F(StationsTest, OnlookersFidgetInManyWaysAndTheCrystalTurns) {
  const Vector3 facing = Named("Crystal").forward();
  RunFor(1);
  // Both directions have length 1, so a product below 0.5 means that the crystal has turned by
  // more than 60 degrees.
  EXPECT_LT(Dot(Named("Crystal").forward(), facing), 0.5F);

  std::set<std::string> states;
  // States are gathered in a set frame by frame, until five different ones have been seen or 60 s
  // have passed. The result of the wait is not used, since the names below decide.
  RunUntil(
      [&] {
        for (const auto& animator : Named("Onlookers").GetComponentsBelow<engine::Animator>()) {
          states.emplace(animator->currentState().name);
        }
        return states.size() == 5;
      },
      60);
  EXPECT_THAT(states, testing::IsSupersetOf({"LookAround", "Stretch", "Cheer"}));
}

}  // namespace
}  // namespace game
