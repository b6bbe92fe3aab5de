/*
 * Checks the limit on how many objects of a given tag may target an entity at once. The
 * constructor fills two places under a limitation for the tag Enemy, and since a third enemy is
 * then refused, the limit in force is two unless a test changes it. Tests add, remove or
 * prioritise targeters through the hero and read the places from the limitation. The order of
 * currentTargeters matters, as the oldest comes first and is the first to go.
 */
#include "support/toolkit/toolkit_test.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TargetersTest : public ToolkitTest {
 protected:
  TargetersTest() {
    hero.AddObjectToTargeterTracker(first);
    hero.AddObjectToTargeterTracker(second);
  }

  static ObjectHandle AddEnemy() {
    SceneObject& enemy = CreateAt("Enemy", {});
    enemy.SetTag("Enemy");
    return enemy;
  }

  Tarq_StateManager& hero = AddTarget("Hero", {}, R"({"TargeterLimitations": [{"targeterTags": ["Enemy"]}]})");
  // Refers to the element inside the hero's own container, so that element must stay in place
  // while a test uses it.
  TargeterLimitation& limit = hero.TargeterLimitations.front();
  ObjectHandle first = AddEnemy();
  ObjectHandle second = AddEnemy();
  ObjectHandle third = AddEnemy();
};

TEST_F(TargetersTest, OnlyTaggedNewcomersAreRefusedAtTheLimit) {
  EXPECT_FALSE(hero.CanBeTargetedByObject(third));
  // The second enemy already holds a place and is not a newcomer; the turret below has no tag that
  // the limitation counts.
  EXPECT_TRUE(hero.CanBeTargetedByObject(second));
  EXPECT_TRUE(hero.CanBeTargetedByObject(CreateAt("Turret", {})));

  limit.enableTargeterLimit = false;
  EXPECT_TRUE(hero.CanBeTargetedByObject(third));
  limit.enableTargeterLimit = true;
  hero.RemoveObjectFromTargeterTracker(first);
  EXPECT_TRUE(hero.CanBeTargetedByObject(third));
}

TEST_F(TargetersTest, APriorityTargeterTakesTheOldestPlace) {
  hero.AddObjectAsPriorityTargeter(third);
  EXPECT_TRUE(hero.CanBeTargetedByObject(third));
  // Taking the place pushes out the first enemy and also uses up the priority.
  hero.AddObjectToTargeterTracker(third);
  EXPECT_THAT(limit.currentTargeters, ElementsAre(second, third));
  EXPECT_THAT(limit.priorityTargeters, IsEmpty());
}

TEST_F(TargetersTest, DestroyedAndInactiveTargetersGiveUpTheirPlaces) {
  first->Destroy();
  second->SetActive(false);
  EXPECT_TRUE(hero.CanBeTargetedByObject(third));
  EXPECT_THAT(limit.currentTargeters, IsEmpty());
}

// One that stays down where it fell, as a fighter that is not switched off at zero health does, is out of the fight as
// surely as one switched off: it kept its place for good, and nobody else could take it.
TEST_F(TargetersTest, AFallenTargeterGivesUpItsPlaceUntilItTakesOneAgain) {
  Tarq_StateManager& fallen = AddTarget("Fallen", {}, R"({"disableEntityOnZeroHealth": false})");
  fallen.object().SetTag("Enemy");
  hero.RemoveObjectFromTargeterTracker(second);
  hero.AddObjectToTargeterTracker(fallen.object());
  Hit(EntityOf(fallen), {MakeEffect("AdjustHealth", -1000)}, EntityOf(hero));
  RunFor(1);
  ASSERT_TRUE(fallen.Fallen());
  EXPECT_TRUE(hero.CanBeTargetedByObject(third));
  hero.AddObjectToTargeterTracker(third);

  // Getting its health back does not return the place, which the third enemy has taken meanwhile.
  fallen.healthTarq = 100;
  RunFor(1);
  EXPECT_FALSE(hero.CanBeTargetedByObject(fallen.object()));
  EXPECT_THAT(limit.currentTargeters, ElementsAre(first, third));
}

TEST_F(TargetersTest, ALimitOfZeroShedsOneTargeterAtEachCheckAndStillAdmitsPriority) {
  limit.maxNumberOfTargeters = 0;
  // Asking is not a mere query: this check drops the oldest targeter although it refuses the new
  // one.
  EXPECT_FALSE(hero.CanBeTargetedByObject(third));
  EXPECT_THAT(limit.currentTargeters, ElementsAre(second));

  hero.AddObjectAsPriorityTargeter(third);
  hero.AddObjectToTargeterTracker(third);
  EXPECT_THAT(limit.currentTargeters, ElementsAre(third));
}

TEST_F(TargetersTest, ResetsComeAtTheFirstTickAfterTheirInterval) {
  limit.enableCurrentTargeterResets = true;
  limit.resetCurrentTargetersInterval = 5;
  // With an interval of 5 the places are still taken at 10.9 seconds and free at 11.1, so the
  // interval is a minimum and not the moment of the reset.
  RunFor(10.9);
  EXPECT_FALSE(hero.CanBeTargetedByObject(third));
  RunFor(0.2);
  EXPECT_TRUE(hero.CanBeTargetedByObject(third));
}

}  // namespace
}  // namespace tarq
