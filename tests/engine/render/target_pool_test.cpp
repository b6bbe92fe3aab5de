#include "engine/render/gl/target_pool.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/graphics_context.h"
#include "engine/render/rendering.h"

namespace engine::gl {
namespace {

using Requests = std::vector<std::pair<std::string, TargetDescription>>;

/// A pool on a device of its own, used as command lists use it: what is requested is released within its frame.
class TargetPoolTest : public testing::Test {
 protected:
  /// What each request was given, in order. With `releaseEach` a target is released before the next request.
  std::vector<const Target*> Frame(const Requests& requests, bool releaseEach = false) {
    std::vector<const Target*> given;
    for (const auto& [name, description] : requests) {
      pool.Request(name, description);
      given.push_back(pool.Find(name));
      if (releaseEach) pool.Release(name);
    }
    pool.ReleaseAll();
    pool.EndFrame();
    return given;
  }

  OffscreenContext context{1, 1};
  TargetPool pool;
};

/// The outline's targets at a camera of this size.
Requests OutlineAt(int width, int height) {
  const TargetDescription pair = {.width = width, .height = height, .format = TargetFormat::Rg16Signed};
  return {{"silhouette", {.width = width, .height = height, .format = TargetFormat::R8, .samples = 4}},
          {"nearest", pair},
          {"nearest again", pair}};
}

TEST_F(TargetPoolTest, AWindowBeingResizedLeavesOnlyTheTargetsOfItsLatestSize) {
  for (int size = 100; size < 250; ++size) {
    Frame(OutlineAt(size, size / 2));
    ASSERT_LE(pool.size(), 4) << size;
  }
  const std::vector<const Target*> first = Frame(OutlineAt(250, 125));
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(OutlineAt(250, 125)), first);
  EXPECT_EQ(pool.size(), 3);
}

TEST_F(TargetPoolTest, TargetsOfOneKindAndSeveralSizesInOneFrameAreAllKept) {
  const TargetDescription full = {.width = 64, .height = 64, .smooth = true};
  const TargetDescription half = {.width = 32, .height = 32, .smooth = true};
  const Requests halving = {{"full", full}, {"half", half}};
  const std::vector<const Target*> given = Frame(halving, true);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(halving, true), given);

  pool.Request("full", full);
  EXPECT_THROW(pool.Request("full", full), RenderError);
  pool.Request("bigger", {.width = 128, .height = 128, .smooth = true});
  EXPECT_EQ(pool.Find("full"), given[0]) << "a target that is requested is never freed";
}

}  // namespace
}  // namespace engine::gl
