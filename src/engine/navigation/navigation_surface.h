#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/navigation/bake_settings.h"
#include "engine/scene/component.h"

namespace engine {

class Collider;

/// Makes the solid colliders on and below its object part of the navigation mesh, as ground and as obstacles.
/// All live surfaces are baked into one mesh, with the bake settings of the one that was enabled first.
class NavigationSurface final : public Component, public BakeSettings {
 public:
  static constexpr Stage kStage = Stage::NavigationMesh;

  SETTINGS_OF(NavigationSurface, BakeSettings);
  SETTING(int, area, 0);  // 0..15

  void CheckSettings(const DataNode& node) const;

  /// Call it after its colliders have changed. Agents keep their destinations.
  void Rebake();
  /// Leaves out triggers, characters, dynamic bodies and what belongs to a surface further down.
  std::vector<Handle<Collider>> CollidersToBake() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnSettingsChanged() override { Rebake(); }
};

}  // namespace engine
