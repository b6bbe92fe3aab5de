#include "toolkit/entity/graphic_pool.h"

#include <set>

#include "support/world_test.h"
#include "toolkit/entity/utilities.h"

namespace tarq {
namespace {

class GraphicPools : public engine::WorldTest {
 protected:
  ObjectHandle AddMember(std::string name, bool inUse) {
    members.push_back(GraphicPool::MakeGraphic(SceneObject::CreateTemplate(std::move(name)), nullptr));
    members.back()->SetActive(inUse);
    return members.back();
  }

  ObjectList members;
  GraphicPool pool{members};
};

TEST_F(GraphicPools, HandOutOnlyFreeMembersAndForgetDestroyedOnes) {
  AddMember("Busy", true);
  AddMember("Gone", false)->Destroy();
  EXPECT_FALSE(pool.RandomFree());
  EXPECT_EQ(members.size(), 1U);

  AddMember("First", false);
  AddMember("Second", false);
  std::set<std::string> drawn;
  for (int i = 0; i < 30; ++i) drawn.insert(pool.RandomFree()->name());
  EXPECT_THAT(drawn, testing::ElementsAre("First", "Second"));
  EXPECT_EQ(pool.FirstFree()->name(), "First");
}

TEST_F(GraphicPools, DestroyAMemberThatHangsBelowAnother) {
  const ObjectHandle outer = AddMember("Outer", true);
  AddMember("Inner", true)->SetParent(outer);
  pool.DestroyAll();
  EXPECT_TRUE(members.empty());
  EXPECT_FALSE(outer);
}

TEST_F(GraphicPools, LetMembersInUseFinishBeforeDestroyingThem) {
  const ObjectHandle free = AddMember("Free", false);
  const ObjectHandle busy = AddMember("Busy", true);
  pool.DestroyWhenFree();
  Step(3);
  EXPECT_TRUE(members.empty());
  EXPECT_FALSE(free);
  ASSERT_TRUE(busy);

  busy->SetActive(false);
  Step();
  EXPECT_FALSE(busy);
}

// A pool that is a setting may name a template. It is not a copy to hand out, put away or destroy.
TEST_F(GraphicPools, LeaveATemplateThatTheListNamesAlone) {
  const ObjectHandle original = SceneObject::CreateTemplate("Template");
  members.push_back(original);
  EXPECT_FALSE(pool.FirstFree());
  EXPECT_TRUE(members.empty());

  Tarq_Utilities::PoolObject(original, 0);
  EXPECT_FALSE(original->parent());
  EXPECT_FALSE(original->inScene());

  members.push_back(original);
  pool.DestroyAll();
  members.push_back(original);
  pool.DestroyWhenFree();
  Step(3);
  EXPECT_TRUE(original);
}

// A pool that is a setting may name an object of the scene too, which the pool did not make.
TEST_F(GraphicPools, LeaveAPropThatTheListNamesAlone) {
  const ObjectHandle prop = SceneObject::Create("Crate");
  prop->SetActive(false);
  for (const auto& clear : {&GraphicPool::DestroyAll, &GraphicPool::DestroyWhenFree}) {
    members = {prop};
    EXPECT_FALSE(pool.FirstFree());
    EXPECT_TRUE(members.empty());
    members = {prop};
    EXPECT_FALSE(pool.RandomFree());
    members = {prop};
    (pool.*clear)();
    Step(3);
    EXPECT_TRUE(prop);
  }
}

// A fighter may serve as its own graphic or sub-graphic, whose copies are hung on it. Each copy is of the fighter
// alone; copied with those hung on it before, the fighter would double with every copy.
TEST_F(GraphicPools, CopyAnObjectWithoutTheGraphicsHungOnIt) {
  for (const bool asSubGraphic : {false, true}) {
    SceneObject& fighter = SceneObject::Create("Fighter");
    SceneObject::Create("Hand").SetParent(fighter);
    SceneObject& spark = SceneObject::Create("Spark");
    pool.Add(1, spark)->SetParent(fighter.FindChild("Hand"));
    const std::size_t eachCopy = asSubGraphic ? 3 : 2;

    for (int round = 0; round < 12; ++round) {
      const ObjectHandle copy = asSubGraphic ? pool.Add(1, spark, fighter) : pool.Add(1, fighter);
      ASSERT_TRUE(copy);
      EXPECT_EQ(copy->SelfAndDescendants(engine::Include::Inactive).size(), eachCopy) << round << asSubGraphic;
      copy->SetParent(fighter);
      copy->SetActive(true);
    }
    EXPECT_EQ(fighter.SelfAndDescendants(engine::Include::Inactive).size(), 2 + 1 + 12 * eachCopy);
    pool.DestroyAll();
  }
}

}  // namespace
}  // namespace tarq
