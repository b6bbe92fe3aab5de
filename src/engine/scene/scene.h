#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

class Json;

/// How far a requested scene has come.
struct SceneLoad {
  float progress = 0;  // 0..1
  bool done = false;
  bool failed = false;  // done, but the running scene stayed; also when a later request took its place
};

/// Which objects a look-up sees.
enum class Among {
  Active,     // active in the hierarchy
  Scenes,     // every object of the loaded scenes
  AllLoaded,  // templates too
};

/// The current world's scene. Look-ups are indexed and answer in creation order.
struct Scene {
  /// The name of the active scene.
  static const std::string& name();
  /// Counts the scenes that have replaced the running one, a scene loaded again included, so that work begun in one
  /// scene can tell that it is no longer the running one.
  static std::uint64_t replacements();
  /// True while a replacement destroys the objects of the scene that it replaces.
  static bool replacing();
  /// A scene is named by its file in the assets' "Scenes" folder, or by a path that ends in ".json".
  static bool Exists(std::string_view nameOrFile);
  /// Replaces the scene at the start of one of the next frames. A failure is logged and leaves the running one.
  static std::shared_ptr<const SceneLoad> Load(std::string nameOrFile);
  /// Replaces the scene at once, between frames. Throws DataError and then leaves the running one. Asked for from the
  /// hooks of a scene that another replacement is destroying, it follows that one at the start of the next frame.
  static void LoadNow(std::string_view nameOrFile);
  /// The same from a document that is already parsed; `file` is for messages.
  static void LoadNow(const Json& document, std::string sceneName, std::string file);

  static Handle<SceneObject> Find(std::string_view objectName, Among among = Among::Active);
  static std::vector<Handle<SceneObject>> FindAll(std::string_view objectName, Among among = Among::Active);
  /// By name, else by a path such as "Menu/Play", whose first name may lie at any depth.
  static Handle<SceneObject> FindByPath(std::string_view nameOrPath, Among among = Among::Scenes);
  static Handle<SceneObject> FindWithTag(std::string_view tag);
  static std::vector<Handle<SceneObject>> FindAllWithTag(std::string_view tag);
  static std::vector<Handle<SceneObject>> AllObjects(Among among);

  /// T may be a base class. Disabled components count.
  template <class T>
  static std::vector<Handle<T>> FindComponents(Among among = Among::Active) {
    std::vector<Handle<T>> found;
    for (Component* component : ComponentsOfKind(detail::KindOf<T>(), among)) found.emplace_back(component->As<T>());
    return found;
  }
  template <class T>
  static Handle<T> FindComponent(Among among = Among::Active) {
    const std::vector<Component*> all = ComponentsOfKind(detail::KindOf<T>(), among);
    return all.empty() ? nullptr : all.front()->As<T>();
  }

  /// Calls `deliver(Listener&)` for each live component that inherits the interface. Errors are logged.
  template <class Listener, class Deliver>
  static void Notify(Deliver&& deliver) {
    for (Component* component : ComponentsOfKind(detail::KindOf<Listener>(), Among::Active)) {
      if (component->live()) Guarded(*component, [&] { deliver(*component->As<Listener>()); });
    }
  }

 private:
  static std::vector<Component*> ComponentsOfKind(const detail::ComponentKind& kind, Among among);
};

}  // namespace engine
