#pragma once

#include <memory>
#include <span>

#include "engine/navigation/area_triangle.h"
#include "engine/navigation/bake_settings.h"

namespace engine {

class NavigationMesh;

/// Null, after a warning, when nothing among the triangles can be walked on.
std::unique_ptr<NavigationMesh> BakeNavigationMesh(std::span<const AreaTriangle> triangles,
                                                   const BakeSettings& settings);

}  // namespace engine
