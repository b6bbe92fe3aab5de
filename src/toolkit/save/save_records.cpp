#include "toolkit/save/save_records.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <random>
#include <utility>

#include "engine/core/settings_table.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon_pick_up.h"

namespace tarq {
namespace {

/// Instance identifiers start over in every run, so by themselves they would match strangers in the next.
struct RunSalt {
  int value = static_cast<int>(std::random_device()() >> 1U);
};

/// A saved flag that an effect switches to its property, and that the effect's end switches back.
template <class T>
struct SwitchedFlag {
  std::string_view effectName;
  bool T::*flag;
};

constexpr auto kStateFlags = std::to_array<SwitchedFlag<Tarq_StateManager>>({
    {"ToggleIgnoreAbilityCollision", &Tarq_StateManager::ignoreAbilityCollision},
    {"ToggleEffectProtection", &Tarq_StateManager::effectProtection},
});
constexpr auto kControllerFlags = std::to_array<SwitchedFlag<Tarq_Controller>>({
    {"ToggleAI", &Tarq_Controller::enableAI},
});

/// The effects now acting on the entity of the object that are to be undone. One that acts on its originator is held
/// by whoever was hit, so every state component is asked.
std::vector<EffectPtr> EffectsToUndoOn(const SceneObject& object) {
  std::vector<EffectPtr> effects;
  for (const auto& holder : Scene::FindComponents<Tarq_StateManager>(engine::Among::Scenes)) {
    for (const OriginatorEffects& fromOne : holder->ActiveEffects) {
      for (const ActiveEffectPtr& active : fromOne.effects) {
        const bool undone = active->effect->ReversesOn(object, holder->meEntity(), fromOne.originator);
        if (undone) effects.push_back(active->effect);
      }
    }
  }
  return effects;
}

/// The component's JSON form, with each flag that a running effect has switched as the effect's end will leave it. A
/// load starts no effect, so the flag would otherwise keep its switch for good: a hero saved in mid-dodge could never
/// be hit again.
template <class T, std::size_t N>
std::string TextWithoutSwitches(T& component, const std::array<SwitchedFlag<T>, N>& flags,
                                const std::vector<EffectPtr>& running) {
  std::vector<std::pair<bool T::*, bool>> before;
  for (const EffectPtr& effect : running) {
    const auto switched = std::ranges::find(flags, engine::Trim(effect->effectName), &SwitchedFlag<T>::effectName);
    const std::optional<bool> switchedTo = engine::ParseBool(effect->miscellaneousProperty);
    if (switched == flags.end() || !switchedTo) continue;
    before.emplace_back(switched->flag, component.*switched->flag);
    component.*switched->flag = !*switchedTo;
  }
  std::string text = engine::ToJson(component);
  for (auto undo = before.rbegin(); undo != before.rend(); ++undo) component.*undo->first = undo->second;
  return text;
}

template <class T>
std::string TextOf(const SceneObject& object) {
  const Handle<T> component = object.GetComponent<T>();
  return component ? engine::ToJson(*component) : std::string();
}

std::string ControllerTextOf(const SceneObject& object, const std::vector<EffectPtr>& running) {
  const auto controller = object.GetComponent<Tarq_Controller>();
  return controller ? TextWithoutSwitches(*controller, kControllerFlags, running) : std::string();
}

std::string StateTextOf(const SceneObject& object, const std::vector<EffectPtr>& running) {
  const auto state = object.GetComponent<Tarq_StateManager>();
  if (!state) return {};

  // Abilities pass through the dead. A load would not know that death was the reason, and a revival would keep it so.
  const bool passedThrough = state->ignoreAbilityCollision;
  const engine::ScopeExit putBack([&] { state->ignoreAbilityCollision = passedThrough; });
  if (state->entityZeroHealthReached) state->ignoreAbilityCollision = false;

  // Ability objects are not saved, so an entity that one carries is saved as free.
  if (!IsNamedAsCarried(object)) return TextWithoutSwitches(*state, kStateFlags, running);
  const ObjectHandle carrier = std::exchange(state->surroundingObjectLinkedProjectile, nullptr);
  const bool locked = std::exchange(state->blockSurroundingObjectStatus, false);
  std::string text = TextWithoutSwitches(*state, kStateFlags, running);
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
  const std::vector<EffectPtr> running = EffectsToUndoOn(object);
  return {.objName = NameWhenFree(object),
          .objID = IdOf(object),
          .transformPosition = object.position(),
          .transformRotation = object.rotation(),
          .objEnabled = object.activeInHierarchy(),
          .dataTarq_Controller = ControllerTextOf(object, running),
          .dataTarq_StateManager = StateTextOf(object, running),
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
