#include "game/scene_scripts/army.h"

#include <fmt/core.h>
#include "engine/core/data_node.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"

namespace game {
namespace {

constexpr int kMostFiles = 1000;
constexpr float kMusterPeriod = 0.1F;  // seconds

}  // namespace

REGISTER_COMPONENT(Army);

void Army::CheckSettings(const engine::DataNode& node) const {
  if (files > kMostFiles) node.Fail(fmt::format("an army has at most {} files", kMostFiles));
}

void Army::OnStart() {
  for (int rank = 0; rank < std::ssize(ranks); ++rank) {
    for (int file = 0; file < files && ranks[rank]; ++file) {
      const float aside = static_cast<float>(file) - static_cast<float>(files - 1) / 2;
      const Vector3 position = object().ToWorldPoint(Vector3(aside, 0, static_cast<float>(-rank)) * spacing);
      posts_.push_back({ranks[rank]->Instantiate(position, object().rotation()), position});
    }
  }
  CallRepeatedly("Reinforce", kMusterPeriod, kMusterPeriod, [this] { Reinforce(); });
}

void Army::Reinforce() const {
  for (const auto& [fighter, position] : posts_) {
    if (!fighter || fighter->activeSelf()) continue;
    fighter->SetPositionAndRotation(position, object().rotation());
    fighter->SetActive(true);
  }
}

}  // namespace game
