#pragma once

namespace engine {

class SceneObject;

/// Gives `copy`, which is in no scene, the values of `original` and copies of its components and descendants.
/// Links among those lead to the copies.
void CopyOnto(SceneObject& copy, const SceneObject& original);

}  // namespace engine
