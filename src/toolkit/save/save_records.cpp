#include "toolkit/save/save_records.h"

#include <fmt/core.h>

#include <random>
#include <utility>

#include "engine/core/settings_table.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "toolkit/controller/controller.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon_pick_up.h"

namespace tarq {
namespace {

/// Instance identifiers start over in every run, so by themselves they would match strangers in the next.
struct RunSalt {
  int value = static_cast<int>(std::random_device()() >> 1U);
};

template <class T>
std::string TextOf(const SceneObject& object) {
  const Handle<T> component = object.GetComponent<T>();
  return component ? engine::ToJson(*component) : std::string();
}

std::string StateTextOf(const SceneObject& object) {
  const auto state = object.GetComponent<Tarq_StateManager>();
  if (!state) return {};

  // Abilities pass through the dead. A load would not know that death was the reason, and a revival would keep it so.
  const bool passedThrough = state->ignoreAbilityCollision;
  const engine::ScopeExit putBack([&] { state->ignoreAbilityCollision = passedThrough; });
  if (state->entityZeroHealthReached) state->ignoreAbilityCollision = false;

  // Ability objects are not saved, so an entity that one carries is saved as free.
  if (!IsNamedAsCarried(object)) return engine::ToJson(*state);
  const ObjectHandle carrier = std::exchange(state->surroundingObjectLinkedProjectile, nullptr);
  const bool locked = std::exchange(state->blockSurroundingObjectStatus, false);
  std::string text = engine::ToJson(*state);
  state->surroundingObjectLinkedProjectile = carrier;
  state->blockSurroundingObjectStatus = locked;
  return text;
}

/// The scratch component gets no links: it would take the pooled objects that they lead to with it when it goes.
template <class T>
void ReadIntoScratch(const std::string& text, const std::string& objectName) {
  if (text.empty()) return;
  const engine::DataSource source{
      .file = fmt::format("the record of \"{}\"", objectName), .handWritten = false, .followsLinks = false};
  const engine::Json settings = engine::Json::Parse(text, source.file);
  engine::ReadSettings(*std::make_unique<T>(), engine::DataNode(settings, source));
}

}  // namespace

GameData GameData::Of(const SceneObject& object) {
  return {.objName = NameWhenFree(object),
          .objID = IdOf(object),
          .transformPosition = object.position(),
          .transformRotation = object.rotation(),
          .objEnabled = object.activeInHierarchy(),
          .dataTarq_Controller = TextOf<Tarq_Controller>(object),
          .dataTarq_StateManager = StateTextOf(object),
          .dataTarq_WeaponPickUp = TextOf<Tarq_WeaponPickUp>(object)};
}

int GameData::IdOf(const SceneObject& object) { return object.instanceId() ^ World::Service<RunSalt>().value; }

void GameData::CheckComponentTexts() const {
  ReadIntoScratch<Tarq_Controller>(dataTarq_Controller, objName);
  ReadIntoScratch<Tarq_StateManager>(dataTarq_StateManager, objName);
  ReadIntoScratch<Tarq_WeaponPickUp>(dataTarq_WeaponPickUp, objName);
}

bool IsPlainFileName(std::string_view name) {
  using std::string_view_literals::operator""sv;
  return name.find_first_of("/\\\0"sv) == std::string_view::npos;
}

DEFINE_SETTINGS(GameData);
DEFINE_SETTINGS(SaveData);
DEFINE_SETTINGS(SaveMaster);

}  // namespace tarq
