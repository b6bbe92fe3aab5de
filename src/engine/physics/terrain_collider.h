#pragma once

#include "engine/physics/mesh_collider.h"

namespace engine {

/// The ground: a surface that pushes up whatever gets below it. It is a grid of heights around its object, or, when
/// there are no heights, its mesh; with neither it is flat. See Physics::activeTerrain.
class TerrainCollider final : public MeshCollider {
 public:
  SETTINGS_OF(TerrainCollider, MeshCollider);
  SETTING(Vector2, size, 100, 100);      // of the grid along x and z
  SETTING(int, columns, 2);              // heights in each row
  SETTING(std::vector<float>, heights);  // each row from -x to +x, the rows from -z to +z

  void CheckSettings(const DataNode& node) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Triangle> LocalTriangles() const override;
  bool isGround() const override { return true; }
  Dimensions dimensions() const override;
  bool HeightsFormGrid() const;
};

}  // namespace engine
