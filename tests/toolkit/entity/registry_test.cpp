/*
 * Checks how objects are matched to their entity facades and how entities are listed. A lookup
 * gives the same facade again for a registered entity, but a passing one for scenery. Facades of
 * destroyed entities stay until a lookup made more than ten minutes of game time in sweeps them
 * out, so the tests set the clock by hand and then ask for an entity.
 */
#include "support/toolkit/toolkit_test.h"
#include "toolkit/controller/controller.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon_pick_up.h"

namespace tarq {
namespace {

using testing::ElementsAre;

class Registry : public ToolkitTest {
 protected:
  static TextList NamesInRange(float range, bool orderByClosest) {
    TextList names;
    for (const EntityPtr& entity : Tarq_Utilities::GetAllTarqEntitiesInRange({}, range, orderByClosest)) {
      names.push_back(entity->gameObject()->name());
    }
    return names;
  }
};

TEST_F(Registry, FindsAnEntityFromItselfItsChildOrAnyPartOfItsRoot) {
  LoadObjects(R"([
    {"name": "Hero", "components": [{"type": "Tarq_StateManager"}],
     "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]},
    {"name": "Mission", "children": [{"name": "Guard", "components": [{"type": "Tarq_StateManager"}],
                                      "children": [{"name": "Leg", "children": [{"name": "Foot"}]}]}]}])");
  // Hand finds Hero as its root, and Leg finds Guard as its parent. Foot has a manager on neither
  // its parent Leg nor its root Mission, and the search does not climb to Guard in between.
  EXPECT_EQ(EntityOf("Hand"), EntityOf("Hero"));
  EXPECT_EQ(EntityOf("Leg"), EntityOf("Guard"));
  EXPECT_FALSE(EntityOf("Foot")->HasTarqStateManager());
  EXPECT_TRUE(Tarq_Utilities::IsStaticTarqEntity(Named("Guard")));
  EXPECT_FALSE(Tarq_Utilities::IsStaticTarqEntity(Named("Leg")));
}

TEST_F(Registry, AnswersForSceneryAndForNothingWithoutKeepingIt) {
  SceneObject& wall = AddFigure("Wall");
  EXPECT_EQ(EntityOf("Wall")->gameObject(), &wall);
  EXPECT_NE(EntityOf("Wall"), EntityOf("Wall"));
  // Null still gives a facade to call, one without an object.
  EXPECT_FALSE(Tarq_Utilities::GetStaticTarqEntity(nullptr)->gameObject());
  EXPECT_THAT(NamesInRange(100, false), testing::IsEmpty());
}

TEST_F(Registry, ListsActiveEntitiesInRangeInOrder) {
  // The range includes its edge: 5 is in, 5.1 is out.
  AddTarget("AtTheEdge", {0, 0, 5});
  AddTarget("Beyond", {0, 0, 5.1F});
  AddTarget("Left", {-2, 0, 0});
  AddTarget("Right", {2, 0, 0});
  AddTarget("Asleep").object().SetActive(false);
  AddTarget("Gone").object().Destroy();

  EXPECT_THAT(NamesInRange(5, false), ElementsAre("AtTheEdge", "Left", "Right"));
  // Left and Right are both 2 away and keep their order; AtTheEdge, at 5, moves last.
  EXPECT_THAT(NamesInRange(5, true), ElementsAre("Left", "Right", "AtTheEdge"));
}

TEST_F(Registry, SweepsOutOnlyDestroyedEntitiesAfterTenMinutes) {
  // Held weakly, so that the test itself does not keep the facade alive.
  const std::weak_ptr<Tarq_IEntity> gone = EntityOf(AddTarget("Gone"));
  const EntityPtr living = EntityOf(AddTarget("Living"));
  AddTarget("NeverAskedFor");
  Named("Gone").Destroy();
  Step();
  ASSERT_FALSE(gone.expired());

  world().clock().time = 601;
  EXPECT_EQ(EntityOf("Living"), living);
  EXPECT_TRUE(gone.expired());
  // The entity that was never looked up is listed all the same.
  EXPECT_THAT(NamesInRange(1, false), ElementsAre("Living", "NeverAskedFor"));
}

TEST_F(Registry, ListsEachToolkitObjectOnceAndTemplatesOnlyOnRequest) {
  SceneObject& pickUp = CreateAt("Sword", {}).AddComponent<Tarq_WeaponPickUp>().object();
  SceneObject& target = AddTarget("Target").object();
  SceneObject& fighter = AddFighter("Fighter").object();
  target.SetActive(false);
  SceneObject& stored = target.CopyAsTemplate();

  // The order is not that of creation: the sword was made first and comes last. Being inactive
  // does not drop the target.
  EXPECT_THAT(Tarq_Utilities::GetAllTarqObjects(false), ElementsAre(&fighter, &target, &pickUp));
  EXPECT_THAT(Tarq_Utilities::GetAllTarqObjects(true), ElementsAre(&fighter, &target, &stored, &pickUp));
}

TEST_F(Registry, KeepsTheFirstFacadeAndSweepsOnlyOnceTenMinutesHavePassed) {
  const EntityPtr first = EntityOf(AddTarget("Guard"));
  // A second facade for a registered object is ignored.
  Tarq_Utilities::AddStaticTarqEntity(Named("Guard"), Tarq_IEntity::Create(Named("Guard"), false));
  EXPECT_EQ(EntityOf("Guard"), first);

  const std::weak_ptr<Tarq_IEntity> gone = EntityOf(AddTarget("Gone"));
  Named("Gone").Destroy();
  Step();
  // Exactly 600 s is not yet enough; 600.1 s is. The lookups after each change of the clock are
  // there to give the sweep its chance.
  world().clock().time = 600;
  EntityOf("Guard");
  EXPECT_FALSE(gone.expired());
  world().clock().time = 600.1;
  EntityOf("Guard");
  EXPECT_TRUE(gone.expired());
}

}  // namespace
}  // namespace tarq
