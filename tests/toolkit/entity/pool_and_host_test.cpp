/*
 * Checks how the toolkit parks objects under one pool root and finds a script to host its
 * routines. The root is made on first use, unless an object of that name is already placed.
 * Hosting goes to a script that is active at the time and stays with it until it goes inactive.
 * Whether `tarqPool()` has run before a routine starts therefore decides which object carries it.
 */
#include "support/toolkit/toolkit_test.h"
#include "toolkit/effects/hover.h"
#include "toolkit/entity/mb_surrogate.h"

namespace tarq {
namespace {

// These start without a pool root.
using PoolAndHost = engine::WorldTest;

// Writes through the pointer after the wait, so the flag must outlive the routine.
Routine SetAfter(float seconds, bool* flag) {
  co_await WaitSeconds(seconds);
  *flag = true;
}

// Ends at once, so the flag can be set only by a routine that no longer needs its starter.
Routine StartOnHost(bool* flag) {
  Tarq_Utilities::RunOnHost(SetAfter(1, flag));
  co_return;
}

TEST_F(PoolAndHost, ThePoolRootIsMadeOnceAndKeepsItsObjectsAcrossScenes) {
  SceneObject& spark = CreateAt("Spark", {1, 2, 3});
  Tarq_Utilities::PoolObject(spark, 0);
  Tarq_Utilities::PoolObject(CreateAt("Other", {}), -1);
  Tarq_Utilities::PoolObject(nullptr, 0);
  LoadObjects("[]");

  EXPECT_EQ(Named("Spark").path(), "Tarq*_Pool/Spark");
  EXPECT_FALSE(spark.activeSelf());
  EXPECT_THAT(spark.position(), IsNear({1, 2, 3}));
  // One line for three calls, one of them with null: the root was made once.
  EXPECT_THAT(infoLines(),
              testing::ElementsAre("A pool of ability objects (Tarq*_Pool) has been created automatically"));
}

TEST_F(PoolAndHost, APlacedPoolRootIsUsedAndBecomesTheHost) {
  SceneObject& placed = SceneObject::Create("Tarq*_Pool");
  EXPECT_EQ(Tarq_Utilities::tarqPool(), &placed);
  EXPECT_EQ(Tarq_Utilities::mbSurrogate(), placed.GetComponent<Tarq_MbSurrogate>());
  EXPECT_THAT(infoLines(), testing::IsEmpty());
}

TEST_F(PoolAndHost, ADelayedHandBackSkipsInactiveAndDestroyedObjects) {
  Tarq_Utilities::tarqPool();
  LoadObjects(R"([{"name": "Active"}, {"name": "Inactive", "active": false}, {"name": "Doomed"}])");
  for (const char* name : {"Active", "Inactive", "Doomed"}) Tarq_Utilities::PoolObject(Named(name), 1);
  Named("Doomed").Destroy();

  // 0.9 s falls short of the delay of 1 s; the further 0.2 s passes it.
  RunFor(0.9);
  EXPECT_TRUE(Named("Active").activeSelf());
  RunFor(0.2);
  EXPECT_EQ(Named("Active").parent(), Tarq_Utilities::tarqPool());
  EXPECT_FALSE(Named("Inactive").parent());
}

TEST_F(PoolAndHost, ARoutineOnTheHostOutlivesItsStarterAndItsScene) {
  auto& starter = SceneObject::Create("Starter").AddComponent<Tarq_Hover>();
  // The root must exist first, or the starter itself could become the host and go with its scene.
  Tarq_Utilities::tarqPool();
  bool finished = false;
  starter.StartRoutine(StartOnHost(&finished));
  LoadObjects("[]");
  RunFor(1.1);
  EXPECT_TRUE(finished);
}

TEST_F(PoolAndHost, AnyScriptStandsInAsHostForAsLongAsItIsActive) {
  bool finished = false;
  EXPECT_FALSE(Tarq_Utilities::RunOnHost(SetAfter(1, &finished)).running());
  EXPECT_THAT(infoLines(), testing::ElementsAre(testing::HasSubstr("No script object")));

  SceneObject& standIn = SceneObject::Create("StandIn").AddComponent<Tarq_Hover>().object();
  EXPECT_EQ(Tarq_Utilities::mbSurrogate()->name(), "StandIn");
  Tarq_Utilities::tarqPool();
  // Making the root does not displace a host that is still active.
  EXPECT_EQ(Tarq_Utilities::mbSurrogate()->name(), "StandIn");
  standIn.SetActive(false);
  EXPECT_EQ(Tarq_Utilities::mbSurrogate()->name(), "Tarq*_Pool");
}

}  // namespace
}  // namespace tarq
