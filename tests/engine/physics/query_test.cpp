/*
 * Checks what rays, sweeps and overlaps find among colliders of several shapes, under filters,
 * with extreme input and on terrain. Most tests place solids straight ahead of the origin on +z,
 * where a default ray looks, so the expected distances follow from positions and sizes. The
 * queries run right after objects are added or changed; only the test that writes terrain data
 * directly steps physics in between.
 */
#include <cmath>

#include "physics_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using QueryTest = PhysicsTest;

// Keeps the order of the hits, which the filter test relies on.
std::vector<std::string> NamesOf(const std::vector<RayHit>& hits) {
  std::vector<std::string> names;
  names.reserve(hits.size());
  for (const RayHit& hit : hits) names.push_back(hit.collider->name());
  return names;
}

/// Each is 1 m thick along z, with its middle 5 m ahead.
std::vector<std::function<Collider&()>> EverySolid() {
  // Nothing is created until an entry is called, so a test can put one solid at a time into the
  // world.
  return {[]() -> Collider& {
            return PhysicsTest::AddSphere("Sphere", {0, 0, 5});
          },
          []() -> Collider& {
            return PhysicsTest::AddBox("Box", {0, 0, 5});
          },
          []() -> Collider& {
            return PhysicsTest::AddMeshBox("Mesh", {0, 0, 5});
          },
          []() -> Collider& {
            // A negative scale turns the winding of the triangles round; normals must still point
            // outwards.
            return PhysicsTest::AddMeshBox("Mirrored", {0, 0, 5}, {-1, 1, 1});
          },
          []() -> Collider& {
            return PhysicsTest::CreateAt("Capsule", {0, 0, 5}).AddComponent<CapsuleCollider>();
          },
          []() -> Collider& {
            // Placed 1 m lower than the others because a controller's middle lies 1 m above its
            // object's position.
            return PhysicsTest::CreateAt("Hero", {0, -1, 5}).AddComponent<CharacterController>();
          }};
}

TEST_F(QueryTest, CastsAndOverlapsFindEverySolid) {
  for (const auto& add : EverySolid()) {
    Collider& solid = add();
    SCOPED_TRACE(solid.name());
    // The near side is at 5 - 0.5 = 4.5 m. A miss would make value() throw and end the test.
    const RayHit ray = Physics::RayCast({}).value();
    EXPECT_EQ(ray.collider, &solid);
    EXPECT_NEAR(ray.distance, 4.5F, 1e-3F);
    EXPECT_THAT(ray.normal, IsNear({0, 0, -1}));
    EXPECT_FALSE(Physics::LineCast({}, {0, 0, 4.4F}));
    EXPECT_TRUE(Physics::LineCast({}, {0, 0, 4.6F}));
    // A ray that starts inside a solid does not hit it, unlike the sphere cast below that starts
    // in an overlap.
    EXPECT_FALSE(Physics::RayCast({{0, 0, 5}, Vector3::Forward()})) << "from inside";

    // The sphere's centre stops one radius short of the surface, at 4.5 - 1 = 3.5 m, while the
    // point reported lies on the surface.
    const RayHit sweep = Physics::SphereCast({}, 1).value();
    EXPECT_NEAR(sweep.distance, 3.5F, 1e-3F);
    EXPECT_THAT(sweep.point, IsNear({0, 0, 4.5F}));
    // From z = 4 a radius of 1 already reaches past 4.5, so the distance is 0 whichever way the
    // sweep goes.
    const RayHit overlapping = Physics::SphereCast({{0, 0, 4}, Vector3::Up()}, 1).value();
    EXPECT_EQ(overlapping.distance, 0);
    EXPECT_THAT(overlapping.point, IsNear({0, 0, 4.5F}));

    // The gap from z = 4 to the surface is 0.5 m, which the two radii straddle.
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 4}, 0.49F), IsEmpty());
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 4}, 0.51F), ElementsAre(&solid));
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 5}, 0.1F), ElementsAre(&solid)) << "wholly inside";
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 4}, 0.49F));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 4}, 0.51F));
    // The sizes are half extents: the flat box reaches z = 3 + 1.4 = 4.4 and misses. Turned by 90
    // degrees about y, its long side reaches z = 3 + 2 = 5 and hits.
    EXPECT_THAT(Physics::OverlapBox({0, 0, 3}, {2, 0, 1.4F}), IsEmpty());
    EXPECT_THAT(Physics::OverlapBox({0, 0, 3}, {2, 0, 1.4F}, Quaternion::FromEuler(0, 90, 0)), ElementsAre(&solid));
    // All solids share one place, so one left behind would answer the queries meant for the next.
    solid.object().Destroy();
  }
}

TEST_F(QueryTest, SolidsDescribeThemselvesEvenWhileOff) {
  for (const auto& add : EverySolid()) {
    Collider& solid = add();
    SCOPED_TRACE(solid.name());
    // Solids from earlier rounds stay in the world but are off as well, so the ray still meets
    // nothing.
    solid.SetEnabled(false);
    EXPECT_FALSE(Physics::RayCast({}));
    EXPECT_THAT(solid.bounds().center, IsNear({0, 0, 5}));
    EXPECT_NEAR(solid.bounds().extents.z, 0.5F, 1e-4F);
    EXPECT_THAT(solid.ClosestPoint({}), IsNear({0, 0, 4.5F}));
    // A point inside comes back exactly as given, not moved to the surface.
    EXPECT_EQ(solid.ClosestPoint({0, 0.1F, 5.1F}), Vector3(0, 0.1F, 5.1F));

    Vector3 openings;
    for (const Triangle& triangle : solid.WorldTriangles()) {
      // The centre lies inside a convex shape, so a positive product means that the triangle faces
      // outwards.
      EXPECT_GT(Dot(triangle.areaNormal(), triangle.a - solid.bounds().center), 0);
      openings += triangle.areaNormal();
    }
    EXPECT_GE(solid.WorldTriangles().size(), 12U);
    // The area normals of a closed surface add up to zero; a missing or doubled triangle would
    // leave a remainder.
    EXPECT_THAT(openings, IsNear({}));
  }
}

TEST_F(QueryTest, QueriesSeeTransformsAndSettersAtOnce) {
  SceneObject& parent = CreateAt("Parent", {});
  SphereCollider& sphere = AddSphere("Sphere", {5, 0, 0});
  sphere.object().SetParent(parent);
  // A miss yields the distance of an empty RayHit, which is 0.
  const auto distance = [] { return Physics::RayCast({}).value_or(RayHit()).distance; };
  EXPECT_EQ(distance(), 0);
  // Turning the parent swings the child from 5 m on +x to 5 m on +z, with its near side at 4.5.
  parent.SetEulerAngles({0, -90, 0});
  EXPECT_NEAR(distance(), 4.5F, 1e-3F);
  // Scale doubles both the offset and the radius: 10 - 1 = 9. The radius set next is local, so 1
  // becomes 2 in the world: 10 - 2 = 8.
  parent.SetLocalScale({2, 2, 2});
  EXPECT_NEAR(distance(), 9, 1e-3F);
  sphere.SetRadius(1);
  EXPECT_NEAR(distance(), 8, 1e-3F);

  MeshCollider& mesh = AddMeshBox("Mesh", {0, 0, 4});
  EXPECT_NEAR(distance(), 3.5F, 1e-3F);
  // The 6 m side lies along x until the turn brings it onto z, where it reaches back to 4 - 3 = 1.
  mesh.object().SetLocalScale({6, 1, 1});
  mesh.object().SetEulerAngles({0, 90, 0});
  EXPECT_NEAR(distance(), 1, 1e-3F);
}

TEST_F(QueryTest, FiltersChooseAmongHitsThatComeInAFixedOrder) {
  AddBox("Far", {0, 0, 9});
  AddBox("Hidden", {0, 0, 2}).object().SetLayer(kIgnoreRaysLayer);
  AddBox("Trigger", {0, 0, 4}).SetTrigger(true);
  const auto hit = [](const QueryFilter& filter) { return NamesOf(Physics::RayCastAll({}, kInfinity, filter)); };

  // The hits are not sorted by distance: Far at 9 m comes before Trigger at 4 m, in the order the
  // boxes were added. RayCast, below, does pick the nearest.
  EXPECT_THAT(hit({}), ElementsAre("Far", "Trigger"));
  EXPECT_THAT(hit(LayerMask::All()), ElementsAre("Far", "Hidden", "Trigger"));
  EXPECT_THAT(hit(LayerMask()), IsEmpty());
  EXPECT_THAT(hit({LayerMask::All(), false}), ElementsAre("Far", "Hidden"));
  EXPECT_THAT(hit({LayerMask::All(), true, [](const Collider& c) { return c.name() == "Far"; }}), ElementsAre("Far"));
  EXPECT_EQ(Physics::RayCast({}).value().collider->name(), "Trigger");
  // At x = 1 a radius of 0.6 reaches in to x = 0.4, past the boxes' sides at 0.5. After 5 m the
  // sphere extends to z = 5.6, short of Far, which begins at 8.5.
  EXPECT_THAT(NamesOf(Physics::SphereCastAll({{1, 0, 0}, Vector3::Forward()}, 0.6F, 5)), ElementsAre("Trigger"));
  // Overlaps and checks include the layer hidden from rays unless a filter says otherwise, so
  // Hidden and Trigger both count.
  EXPECT_EQ(Physics::OverlapSphere({}, 4).size(), 2U);
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 2}, 0.6F));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 2}, 0.6F, LayerMask::DefaultForRays())) << "hidden from rays";
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 4}, 0.6F, {LayerMask::All(), false})) << "a trigger";
  EXPECT_FALSE(Physics::CheckSphere({}, 20, {LayerMask::All(), true, [](const Collider&) { return false; }}));
}

TEST_F(QueryTest, AWideOverlapFindsEachOfACrowdOnce) {
  std::vector<Handle<Collider>> crowd;
  for (int x = 0; x < 25; ++x) {
    for (int z = 0; z < 25; ++z) {
      crowd.emplace_back(AddSphere("Ball", {static_cast<float>(x), 0, static_cast<float>(z)}));
    }
  }
  // Compares length and order too: all 625 balls, once each, as they were added.
  EXPECT_TRUE(Physics::OverlapSphere({}, 100) == crowd);
}

TEST_F(QueryTest, HugeQueriesFindWhatIsNear) {
  const std::vector<Handle<Collider>> near = {&AddSphere("Ball", {0, 0, 5}), &AddBox("Box", {3, 0, 0}),
                                              &AddMeshBox("Mesh", {0, 2, -4})};
  // At 1e8 neighbouring floats are 8 apart, so adding a few metres to such a size can be lost in
  // rounding.
  for (const float size : {1e6F, 1e8F, kInfinity}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(Physics::OverlapSphere({}, size) == near);
    EXPECT_TRUE(Physics::CheckSphere({}, size));
    EXPECT_TRUE(Physics::OverlapBox({}, Vector3::One() * size, {}) == near);
    EXPECT_TRUE(Physics::SphereCast({{0, 0, -20}, Vector3::Forward()}, size));
    EXPECT_EQ(Physics::SphereCastAll({{0, 0, -20}, Vector3::Forward()}, size).size(), 3U);
  }
}

TEST_F(QueryTest, SenselessQueriesFindNothing) {
  AddMeshBox("Mesh", {0, 0, 5});
  EXPECT_FALSE(Physics::RayCast({{NAN, 0, 0}, Vector3::Forward()}));
  EXPECT_FALSE(Physics::RayCast({{}, {}}));
  EXPECT_FALSE(Physics::RayCast({}, NAN));
  // The mesh lies on this line, yet an endless end point finds nothing, though a ray may have an
  // infinite length.
  EXPECT_FALSE(Physics::LineCast({}, {0, 0, kInfinity}));
  EXPECT_FALSE(Physics::SphereCast({}, NAN));
  EXPECT_THAT(Physics::OverlapSphere({0, 0, 5}, NAN), IsEmpty());
  EXPECT_THAT(Physics::OverlapBox({}, {kInfinity, 1, 1}), IsEmpty());
}

TEST_F(QueryTest, TerrainIsActiveWhileLiveAndLetsNoRayThrough) {
  EXPECT_FALSE(Physics::activeTerrain());
  TerrainCollider& terrain = AddTerrain({0, 2, 0});
  EXPECT_EQ(Physics::activeTerrain(), &terrain);

  // Columns are 1 m apart, so each x falls on a grid line, where neighbouring triangles meet and a
  // ray could slip through. The ridge falls from 2 at z = 0 to 0 at z = 10 or -10, hence 2 - |z| /
  // 5.
  for (int x = -9; x <= 9; ++x) {
    for (const float z : {-5.0F, 0.0F, 2.5F}) {
      const Vector3 target(static_cast<float>(x), 2 - std::abs(z) / 5, z);
      for (const Vector3 eye : {target.WithY(50), Vector3(200, 300, -100)}) {
        EXPECT_THAT(Physics::RayCast({eye, target - eye}).value_or(RayHit()).point, IsNear(target, 2e-3F));
      }
    }
  }
  terrain.object().SetActive(false);
  EXPECT_FALSE(Physics::activeTerrain());
}

// All below the ground counts as inside it, however far below its lowest point and whichever way a query looks.
TEST_F(QueryTest, WhatLiesFarBelowTheGroundIsInsideIt) {
  TerrainCollider& terrain = AddTerrain({0, 0, 0});
  for (const float depth : {0.2F, 1.0F, 50.0F}) {
    const Vector3 under(0, -depth, 0);
    for (const Vector3 direction : {Vector3::Up(), Vector3::Forward(), Vector3::Down()}) {
      // At these depths a sphere of 0.1 does not touch the surface, so a hit means that the ground
      // counts as solid.
      const std::optional<RayHit> sweep = Physics::SphereCast({under, direction}, 0.1F);
      ASSERT_TRUE(sweep) << depth;
      EXPECT_EQ(sweep->collider.Get(), &terrain);
      EXPECT_EQ(sweep->distance, 0) << depth;
    }
    EXPECT_THAT(Physics::OverlapSphere(under, 0.1F), ElementsAre(&terrain)) << depth;
  }
}

// Six rows of 21 heights, the back three raised: the same values read as two long rows once `columns` is 63.
TEST_F(QueryTest, TerrainTakesHeightsAndColumnsWrittenDirectly) {
  // The rows lie 4 m apart from z = -10, so the ray at x = 0, z = -6 meets row 1, column 10: index
  // 21 + 10 = 31. With 63 columns there are two rows, 20 m apart with heights 0 and 4, giving 4 *
  // 4 / 20 = 0.8.
  const std::vector<std::pair<std::function<void(TerrainCollider&)>, float>> writes = {
      {[](TerrainCollider& terrain) { std::fill(terrain.heights.begin(), terrain.heights.end(), 5.0F); }, 5},
      {[](TerrainCollider& terrain) { terrain.heights[31] = 3; }, 3},  // the one below the ray
      {[](TerrainCollider& terrain) { terrain.columns = 63; }, 0.8F},
  };
  for (std::size_t i = 0; i < writes.size(); ++i) {
    TerrainCollider& terrain = AddTerrain({0, 0, 0, 4, 4, 4});
    // A step with the old heights comes first, so that the write changes a terrain already in use.
    StepPhysics(1);
    writes[i].first(terrain);
    StepPhysics(1);
    const std::optional<RayHit> hit = Physics::RayCast({{0, 10, -6}, Vector3::Down()});
    ASSERT_TRUE(hit) << i;
    EXPECT_NEAR(hit->point.y, writes[i].second, 0.01F) << i;
    terrain.object().Destroy();
    StepPhysics(1);
  }
}

TEST_F(QueryTest, MeshesAndTerrainComeFromData) {
  LoadObjects(R"([
    {"name": "Sheet", "components": [{"type": "MeshHolder", "mesh": "Primitives/Plane"}, {"type": "MeshCollider"}]},
    {"name": "Ground", "position": [0, -3, 0], "components": [{"type": "TerrainCollider"}]}])");
  // Sheet names no mesh on its collider; the one in its MeshHolder is used.
  EXPECT_THAT(NamesOf(Physics::RayCastAll({{1, 1, 2}, Vector3::Down()})), ElementsAre("Sheet", "Ground"));

  EXPECT_ANY_THROW(LoadObjects(R"([{"components": [{"type": "TerrainCollider", "heights": [0, 1, 2]}]}])"));
}

}  // namespace
}  // namespace engine
