/*
 * Gathers the light of one frame from the scene: the first live Sun and the first live Atmosphere
 * each replace their own part of the defaults.
 */
#include "engine/render/lighting.h"

#include "engine/scene/component_type.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr Vector3 kAfternoonSun = {48, 35, 0};  // Euler angles

template <class T>
const T* FirstLive() {
  for (const Handle<T>& component : Scene::FindComponents<T>()) {
    if (component->live()) return component.Get();
  }
  return nullptr;
}

}  // namespace

REGISTER_COMPONENT(Sun);
REGISTER_COMPONENT(Atmosphere);

Lighting Lighting::OfScene() {
  Lighting lighting{.sunDirection = Quaternion::FromEuler(kAfternoonSun) * Vector3::Forward()};
  if (const Sun* sun = FirstLive<Sun>()) {
    // Copies just the settings out of the component, so the result does not refer back to it.
    lighting.sun = *sun;
    lighting.sunDirection = sun->object().forward();
  }
  if (const Atmosphere* atmosphere = FirstLive<Atmosphere>()) lighting.atmosphere = *atmosphere;
  return lighting;
}

}  // namespace engine
