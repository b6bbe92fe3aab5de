#pragma once

#include <memory>

#include "engine/physics/collider.h"

namespace engine {

class Mesh;

namespace physics {
class TriangleMesh;
}

/// The triangles of a mesh. Rays hit only their fronts. Rescaling it is costly; moving and turning it are not.
class MeshCollider : public Collider {
 public:
  SETTINGS_OF(MeshCollider, Collider);
  SETTING(Handle<Mesh>, mesh);  // absent takes the mesh that the object draws

  void SetMesh(const Handle<Mesh>& value) { Change(mesh, value); }

  void OnSettingsChanged() override;

 protected:
  /// In the object's own space.
  virtual std::vector<Triangle> LocalTriangles() const;
  /// Whether all that lies below the surface counts as inside.
  virtual bool isGround() const { return false; }
  Dimensions dimensions() const override;

 private:
  physics::Shape WorldShape() const final;
  Handle<Mesh> usedMesh() const;

  mutable std::shared_ptr<const physics::TriangleMesh> built_;
  mutable Dimensions builtDimensions_;
  mutable Vector3 builtScale_;
};

}  // namespace engine
