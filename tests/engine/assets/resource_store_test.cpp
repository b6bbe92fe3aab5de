#include "engine/assets/resources.h"
#include "engine/core/json.h"
#include "engine/scene/scene_object.h"
#include "support/heap.h"
#include "support/world_test.h"

namespace engine {
namespace {

using ResourceStoreTest = WorldTest;

// Something may ask for a broken template each time it fires, so a failed load must leave nothing behind, not even a
// key: neither a file's own, nor one of a file that it loaded before it failed.
TEST_F(ResourceStoreTest, AFileThatFailsAgainAndAgainLeavesNothingBehind) {
  UseAssets({{"Bad/Template.json", R"({"components": [{"type": "NoSuchThing"}]})"},
             {"Bad/Model.gltf", R"({"asset": {"version": "2.0"}, "nodes": [{"translation": [1e99, 0, 0]}]})"},
             {"Bad/Outer.json", R"({"children": [{"template": "Good/Inner"}, {"components": [{"type": "None"}]}]})"},
             {"Good/Inner.json", R"({"name": "Inner"})"}});
  for (const char* path : {"Bad/Template", "Bad/Model", "Bad/Outer"}) {
    const auto tries = [&](int count) {
      for (int i = 0; i < count; ++i) {
        EXPECT_THROW(Resources::Load<SceneObject>(path), DataError);
        Step();
      }
    };
    tries(100);
    const std::size_t before = BytesInUse();
    tries(1000);
    EXPECT_EQ(World::TakeCensus().objects, 0U) << path;
    EXPECT_LT(BytesInUse(), before + 4000) << path;
  }
  EXPECT_TRUE(Resources::Load<SceneObject>("Good/Inner"));
}

}  // namespace
}  // namespace engine
