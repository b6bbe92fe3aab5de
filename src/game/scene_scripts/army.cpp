#include "game/scene_scripts/army.h"

#include <fmt/core.h>
#include "engine/core/data_node.h"
#include "engine/core/log.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/state/state_manager.h"

namespace game {
namespace {

constexpr int kMostFiles = 1000;
constexpr float kMusterPeriod = 0.1F;  // seconds

/// A fighter of the scene carries the pooled graphics of its weapons and abilities, which its copy makes anew.
SceneObject& PlacedCopy(const SceneObject& fighters, Vector3 position, Quaternion rotation) {
  SceneObject& copy = tarq::GraphicPool::CopyLeavingOutGraphics(fighters);
  copy.SetLocalTransform({position, rotation.Normalized(), copy.localTransform().scale});
  copy.EnterScene();
  return copy;
}

}  // namespace

REGISTER_COMPONENT(Army);

void Army::CheckSettings(const engine::DataNode& node) const {
  if (files > kMostFiles) node.Fail(fmt::format("an army has at most {} files", kMostFiles));
}

void Army::OnStart() {
  for (int rank = 0; rank < std::ssize(ranks); ++rank) {
    if (!CanMuster(ranks[rank])) continue;
    for (int file = 0; file < files; ++file) {
      const float aside = static_cast<float>(file) - static_cast<float>(files - 1) / 2;
      const Vector3 position = object().ToWorldPoint(Vector3(aside, 0, static_cast<float>(-rank)) * spacing);
      posts_.push_back({PlacedCopy(*ranks[rank], position, object().rotation()), position});
    }
  }
  CallRepeatedly("Reinforce", kMusterPeriod, kMusterPeriod, [this] { Reinforce(); });
}

/// Each copy of a rank that holds an army musters again in the same frame, without end: a rank that names the army's
/// own object, or the object holding it, is relinked to the copy, and two templates may name each other.
bool Army::CanMuster(const ObjectHandle& fighters) const {
  if (!fighters) return false;
  if (!fighters->GetComponentBelow<Army>(engine::Include::Inactive)) return true;
  engine::Log::Error("Army on \"{}\": the rank \"{}\" holds an army, so it is left out", object().name(),
                     fighters->name());
  return false;
}

/// The timed call goes on while the army is switched off, and sends none in until it is switched on again.
void Army::Reinforce() const {
  if (!enabled() || !object().activeInHierarchy()) return;
  for (const auto& [fighter, position] : posts_) {
    if (!fighter || fighter->activeSelf()) continue;
    fighter->SetPositionAndRotation(position, object().rotation());
    // One that fell comes back whole: a fighter that is not refilled as it is switched on would fall again at once.
    // The refill comes after the switching on, which leaves it alive; a maximum that an effect of its last life lowered
    // is given back in its first frame, and the refill made again up to it.
    const Handle<tarq::Tarq_StateManager> state = fighter->GetComponent<tarq::Tarq_StateManager>();
    const bool fell = state && state->entityZeroHealthReached;
    fighter->SetActive(true);
    if (fell) state->RestoreHealth();
  }
}

}  // namespace game
