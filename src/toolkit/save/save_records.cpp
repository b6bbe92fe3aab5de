#include "toolkit/save/save_records.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <utility>

#include "engine/core/settings_table.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/effects/action_table.h"
#include "toolkit/effects/effect.h"
#include "toolkit/effects/hover.h"
#include "toolkit/effects/object_shake.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/projectiles/markers.h"
#include "toolkit/projectiles/projectile.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"
#include "toolkit/weapons/weapon_pick_up.h"

namespace tarq {
namespace {

/// Instance identifiers start over in every run, so by themselves they would match strangers in the next.
struct RunSalt {
  int value = static_cast<int>(std::random_device()() >> 1U);
};

/// A running effect, as its end will take back what it did to one entity.
struct Ending {
  EffectPtr effect;
  float potency;           // what the end adds
  std::uint64_t takenAt;   // the order in which a switch took what it switched; 0 for one that took nothing
  float kept;              // what a drain of a rate took beyond what its end gives back
  bool cancelled = false;  // by an earlier end, which leaves this one nothing to give back

  /// The property as the end reads it: none when it does not parse, and the end then leaves the entity alone.
  std::optional<bool> Flag() const { return engine::ParseBool(effect->miscellaneousProperty); }
};

/// A component whose settings change only for a while: each one named is put back as it was when this goes.
template <class T>
class Changes {
 public:
  explicit Changes(T& component) : component_(component) {}
  Changes(const Changes&) = delete;
  Changes& operator=(const Changes&) = delete;
  ~Changes() {
    for (auto putBack = putBack_.rbegin(); putBack != putBack_.rend(); ++putBack) (*putBack)();
  }

  const T& component() const { return component_; }
  /// A setting of an entry of the component's lists, once it has been noted.
  template <class Value>
  Value& Entry(Value& setting) {
    putBack_.emplace_back([&setting, before = setting] { setting = before; });
    return setting;
  }
  /// The component, once the settings that are about to change have been noted.
  template <class... Setting>
  T& Of(Setting... settings) {
    (putBack_.emplace_back(
         [&component = component_, settings, before = component_.*settings] { component.*settings = before; }),
     ...);
    return component_;
  }

 private:
  T& component_;
  std::vector<std::function<void()>> putBack_;
};

/// What the end of an effect of one name does to the saved settings of a component, done through the component's own
/// operation where it has one. Only effects whose end changes nothing but saved settings have a row.
template <class T>
struct SavedReversal {
  std::string_view effectName;
  /// `later` holds the ends still to come, in the order in which they are taken back.
  void (*reverse)(Changes<T>& component, const Ending& ending, std::span<Ending> later);
};

template <class T, auto Flag>
void SwitchBack(Changes<T>& component, const Ending& ending, std::span<Ending> /*later*/) {
  if (const std::optional<bool> switched = ending.Flag()) component.Of(Flag).*Flag = !*switched;
}

/// A value that an outside package holds is not in the save, so `Source` has to name this system's own.
template <class T, auto Setting, auto Operation, auto Source = nullptr>
void AdjustBack(Changes<T>& component, const Ending& ending, std::span<Ending> /*later*/) {
  if constexpr (Source != nullptr) {
    if (component.component().*Source != TarqIntegrationType::Tarq) return;
  }
  (component.Of(Setting).*Operation)(ending.potency);
}

/// A rate stops at 0: a boost whose end finds it held there by a drain takes back less than it gave, and the drains
/// still to end then give back that much less, as in play.
template <class T, auto Setting, auto Operation, auto Source = nullptr>
void AdjustRateBack(Changes<T>& component, const Ending& ending, std::span<Ending> later) {
  const float before = component.component().*Setting;
  AdjustBack<T, Setting, Operation, Source>(component, ending, later);
  if (ending.potency >= 0) return;
  if constexpr (Source != nullptr) {
    if (component.component().*Source != TarqIntegrationType::Tarq) return;
  }
  float shortfall = -ending.potency - (before - component.component().*Setting);
  const std::string_view name = engine::Trim(ending.effect->effectName);
  for (Ending& drain : later) {
    if (shortfall <= 0) return;
    if (drain.cancelled || engine::Trim(drain.effect->effectName) != name) continue;
    // What the drain keeps beyond its end's give-back bears the shortfall first, as in play.
    const float fromKept = std::min(drain.kept, shortfall);
    const float fromOwed = std::clamp(shortfall - fromKept, 0.0F, std::max(drain.potency, 0.0F));
    drain.kept -= fromKept;
    drain.potency -= fromOwed;
    shortfall -= fromKept + fromOwed;
  }
}

template <class T, auto Source, auto Maximum, auto Value, auto Operation>
void AdjustMaximumBack(Changes<T>& component, const Ending& ending, std::span<Ending> /*later*/) {
  const std::optional<bool> refill = ending.Flag();
  if (!refill || component.component().*Source != TarqIntegrationType::Tarq) return;
  (component.Of(Maximum, Value).*Operation)(ending.potency, *refill);
}

using S = Tarq_StateManager;
using C = Tarq_Controller;

/// As the maximum's end does in play: it refills health only on the living, since refilling the fallen would stand
/// them up again at the load.
void AdjustMaxHealthBack(Changes<S>& component, const Ending& ending, std::span<Ending> /*later*/) {
  const std::optional<bool> refill = ending.Flag();
  const S& state = component.component();
  if (!refill || state.healthIntergrationType != TarqIntegrationType::Tarq) return;
  const bool fallen = state.entityZeroHealthReached || state.healthTarq <= 0;
  component.Of(&S::maxHealth, &S::healthTarq).AdjustMaxHealth(ending.potency, *refill && !fallen);
}

void GiveBackTag(Changes<S>& component, const Ending& ending, std::span<Ending> /*later*/) {
  component.Of(&S::TarqTag).AddTarqTag(ending.effect->miscellaneousProperty);
}

/// As the addition's end does in play: it takes its tag back, and when a removal has taken it already, that removal
/// forgets what it took and gives nothing back when it ends in turn.
void TakeBackTag(Changes<S>& component, const Ending& ending, std::span<Ending> later) {
  const std::string& tag = ending.effect->miscellaneousProperty;
  if (ListHas(component.component().TarqTag, tag)) {
    component.Of(&S::TarqTag).RemoveTarqTag(tag);
    return;
  }
  const auto removal = std::ranges::find_if(later, [&tag](const Ending& other) {
    return !other.cancelled && engine::Trim(other.effect->effectName) == "RemoveTarqTag" &&
           other.effect->miscellaneousProperty == tag;
  });
  if (removal != later.end()) removal->cancelled = true;
}

/// As the end of an effect that switched one ability leaves it. An identifier that does not parse, or that names none,
/// leaves the record alone, as the end does.
template <bool EnabledAtTheEnd>
void SwitchAbilityBack(Changes<C>& component, const Ending& ending, std::span<Ending> /*later*/) {
  const std::optional<int> id = engine::ParseInt(ending.effect->miscellaneousProperty);
  const AbilityPtr ability = id ? component.Of().FindAbility(*id) : nullptr;
  if (!ability) return;
  component.Entry(ability->abilityEnabled) = EnabledAtTheEnd;
  // As disabling does; a load restarts the timed enables that it finds waiting.
  if (!EnabledAtTheEnd) component.Entry(ability->abilityTimedEnableRunning) = false;
}

/// The same for one weapon, named by its identifier or by its name.
template <bool ById, bool EnabledAtTheEnd>
void SwitchWeaponBack(Changes<C>& component, const Ending& ending, std::span<Ending> /*later*/) {
  const std::string& property = ending.effect->miscellaneousProperty;
  WeaponPtr weapon;
  if constexpr (ById) {
    const std::optional<int> id = engine::ParseInt(property);
    if (id) weapon = component.Of().FindWeapon(*id);
  } else {
    weapon = component.Of().FindWeapon(property);
  }
  if (weapon) component.Entry(weapon->weaponEnabled) = EnabledAtTheEnd;
}

constexpr auto kStateReversals = std::to_array<SavedReversal<S>>({
    {"ToggleIgnoreAbilityCollision", SwitchBack<S, &S::ignoreAbilityCollision>},
    {"ToggleEffectProtection", SwitchBack<S, &S::effectProtection>},
    {"AdjustMaxHealth", AdjustMaxHealthBack},
    {"AdjustHealthRegen", AdjustRateBack<S, &S::healthRegenPerSecond, &S::AdjustHealthRegen>},
    {"AddTarqTag", TakeBackTag},
    {"RemoveTarqTag", GiveBackTag},
});
constexpr auto kControllerReversals = std::to_array<SavedReversal<C>>({
    {"ToggleAI", SwitchBack<C, &C::enableAI>},
    {"AdjustMaxMana", AdjustMaximumBack<C, &C::manaIntergrationType, &C::maxMana, &C::manaTarq, &C::AdjustMaxMana>},
    {"AdjustMaxBlockDurability", AdjustMaximumBack<C, &C::blockDurabilityIntergrationType, &C::maxBlockDurability,
                                                   &C::blockDurabilityTarq, &C::AdjustMaxBlockDurability>},
    {"AdjustBlockDurability",
     AdjustRateBack<C, &C::blockDurabilityTarq, &C::AdjustBlockDurability, &C::blockDurabilityIntergrationType>},
    {"AdjustManaRegen", AdjustRateBack<C, &C::manaRegenPerSecond, &C::AdjustManaRegen>},
    {"AdjustBlockDurabilityRegen",
     AdjustRateBack<C, &C::blockDurabilityRegenPerSecond, &C::AdjustBlockDurabilityRegen>},
    {"AdjustGlobalAbilityMissChance", AdjustBack<C, &C::globalAbilityMissChance, &C::AdjustGlobalAbilityMissChance>},
    {"AdjustAbilityGlobalPrepareTime",
     AdjustBack<C, &C::globalAbilityPrepareTimeAdjustment, &C::AdjustAbilityGlobalPrepareTime>},
    {"AdjustAbilityGlobalCooldown",
     AdjustBack<C, &C::globalAbilityCoolDownAdjustment, &C::AdjustAbilityGlobalCooldown>},
    {"AdjustAbilityGlobalInitiationSpeed",
     AdjustBack<C, &C::globalAbilityInitiationSpeedAdjustment, &C::AdjustAbilityGlobalInitiationSpeedAdjustment>},
    {"AdjustAbilityGlobalCritChance",
     AdjustBack<C, &C::globalAbilityCritChanceAdjustment, &C::AdjustAbilityGlobalCritChance>},
    {"AdjustAbilityGlobalCritPotency",
     AdjustBack<C, &C::globalAbilityCritPotencyAdjustment, &C::AdjustAbilityGlobalCritPotency>},
    {"EnableAbility", SwitchAbilityBack<false>},
    {"DisableAbility", SwitchAbilityBack<true>},
    {"EnableWeapon", SwitchWeaponBack<true, false>},
    {"EnableWeaponByName", SwitchWeaponBack<false, false>},
    {"DisableWeapon", SwitchWeaponBack<true, true>},
    {"DisableWeaponByName", SwitchWeaponBack<false, true>},
});

/// The effects now acting on the entity of the object that are to be undone. One that acts on its originator is held
/// by whoever was hit, so every state component is asked.
std::vector<Ending> EffectsToUndoOn(const SceneObject& object) {
  std::vector<Ending> endings;
  for (const auto& holder : Scene::FindComponents<Tarq_StateManager>(engine::Among::Scenes)) {
    for (const OriginatorEffects& fromOne : holder->ActiveEffects) {
      for (const ActiveEffectPtr& active : fromOne.effects) {
        const EffectPtr& effect = active->effect;
        if (!effect->ReversesOn(object, holder->meEntity(), fromOne.originator)) continue;
        const float taken = effect->PotencyToReverseOn(object, holder->meEntity(), fromOne.originator);
        endings.push_back({effect, Effect::ReverseValue(taken),
                           effect->TakenOn(object, holder->meEntity(), fromOne.originator),
                           effect->KeptOn(object, holder->meEntity(), fromOne.originator)});
      }
    }
  }
  return endings;
}

/// As a switch's end does in play: a later switch that took back what it gave gives nothing back when it ends in turn.
void ForgetASwitchBack(const Ending& ending, std::span<Ending> later) {
  const ActionRow* row = FindAction(ending.effect->effectName);
  if (row == nullptr || row->switchesBack == nullptr) return;
  const auto back = std::ranges::find_if(later, [&](const Ending& other) {
    return !other.cancelled && other.takenAt > ending.takenAt && row->switchesBack(*ending.effect, *other.effect);
  });
  if (back != later.end()) back->cancelled = true;
}

/// Puts each setting that a running effect has changed as the effect's end will leave it. A load starts no effect, so
/// the change would otherwise stay for good: a buff would outlast its time, and a hero saved in mid-dodge could never
/// be hit again.
template <class T, std::size_t N>
void LeaveAsEffectsEndWould(Changes<T>& component, const std::array<SavedReversal<T>, N>& reversals,
                            std::vector<Ending> running) {
  for (std::size_t i = 0; i < running.size(); ++i) {
    const Ending& ending = running[i];
    if (ending.cancelled) continue;
    const auto reversal =
        std::ranges::find(reversals, engine::Trim(ending.effect->effectName), &SavedReversal<T>::effectName);
    if (reversal == reversals.end()) continue;
    const std::span<Ending> later = std::span(running).subspan(i + 1);
    reversal->reverse(component, ending, later);
    ForgetASwitchBack(ending, later);
  }
}

/// The health that the refills still to come in this life leave. A load makes none, so the entity is saved as they will
/// leave it: one switched on a moment ago would otherwise come back short of its maximum for good.
float HealthOnceRefilled(const S& state, float maximum) {
  if (state.entityZeroHealthReached) return state.healthTarq;
  // Made good once the last life's effects are reversed, before the health of that frame is looked at.
  const float health = state.HealthOnceLastLifeReversed(state.healthTarq, maximum);
  // The delayed refill of an enable passes over one that falls first.
  return state.IsCallPending("RestoreHealth") && health > 0 ? maximum : health;
}

/// An ability lent for a while, as a counter after a block, is disabled at the lend's end. The save holds no lend, and
/// the lend takes nothing back from what a load brings, so the ability would otherwise come back enabled for good.
void LeaveAsLendsEndWould(Changes<C>& component) {
  const float now = Time::now();
  for (const AbilityPtr& ability : component.component()._currentAbilities) {
    if (!ability || !ability->abilityEnabled || ability->abilityLentUntil <= now) continue;
    component.Entry(ability->abilityEnabled) = false;
    component.Entry(ability->abilityTimedEnableRunning) = false;
  }
}

/// A scroll ability chosen while the last one is still being put away switches its tied groups on once it is taken
/// out. The save holds no switch under way, and a load would otherwise leave it out with its groups off for good.
void LeaveAsScrollSwitchWould(Changes<C>& component) {
  const C& controller = component.component();
  const int chosen = controller.scrollGroupsOwedTo;
  if (chosen < 0 || chosen != controller.currentScrollAbilityID || controller.inIdleMode) return;
  for (const AbilityGroupPtr& group : controller.AbilityGroups) {
    if (group->enableOnScrollAbilitiesEnabled && ListHas(group->enableOnScrollAbilityIDsActivated, chosen)) {
      component.Entry(group->groupEnabled) = true;
    }
  }
}

template <class T>
std::string TextOf(const SceneObject& object) {
  const Handle<T> component = object.GetComponent<T>();
  return component ? engine::ToJson(*component) : std::string();
}

/// Also notes the rounds in each clip of the working list that the text holds.
std::string ControllerTextOf(const SceneObject& object, const std::vector<Ending>& running, std::vector<int>& clips) {
  const auto controller = object.GetComponent<Tarq_Controller>();
  if (!controller) return {};
  Changes<C> saved(*controller);
  // One that has not been set up yet has not built its working lists. The record holds them as building gives them,
  // and the controller is left to build its own when it starts.
  if (!controller->currentAbilitiesBuilt || !controller->currentWeaponsBuilt) {
    C& building =
        saved.Of(&C::_currentAbilities, &C::_currentWeapons, &C::currentAbilitiesBuilt, &C::currentWeaponsBuilt);
    building.CurrentAbilities();
    building.CurrentWeapons();
  }
  LeaveAsEffectsEndWould(saved, kControllerReversals, running);
  LeaveAsLendsEndWould(saved);
  LeaveAsScrollSwitchWould(saved);
  // The refill of its switching on is made again once the last life's effects are reversed, up to the maximum given
  // back; a load makes none.
  const auto state = Tarq_Utilities::TraverseObjectForComponent<Tarq_StateManager>(controller->meTransform);
  if (state && state->refillsManaOnceReversed() && controller->manaIntergrationType == TarqIntegrationType::Tarq) {
    saved.Of(&C::manaTarq).RestoreMana();
  }
  if (state && state->refillsBlockDurabilityOnceReversed() &&
      controller->blockDurabilityIntergrationType == TarqIntegrationType::Tarq) {
    saved.Of(&C::blockDurabilityTarq).RestoreBlockDurability();
  }
  for (const AbilityPtr& ability : saved.component()._currentAbilities) {
    clips.push_back(ability ? ability->currentAmmoClipCount : AmmoClip::kNeverLoaded);
  }
  return engine::ToJson(saved.component());
}

std::string StateTextOf(const SceneObject& object, const std::vector<Ending>& running) {
  const auto state = object.GetComponent<Tarq_StateManager>();
  if (!state) return {};
  Changes<S> saved(*state);

  // Abilities pass through the dead. A load would not know that death was the reason, and a revival would keep it so.
  if (state->entityZeroHealthReached) saved.Of(&S::ignoreAbilityCollision).ignoreAbilityCollision = false;

  // Ability objects are not saved, so an entity that one carries is saved as free.
  if (IsNamedAsCarried(object)) {
    saved.Of(&S::surroundingObjectLinkedProjectile, &S::blockSurroundingObjectStatus);
    state->surroundingObjectLinkedProjectile = nullptr;
    state->blockSurroundingObjectStatus = false;
  }
  LeaveAsEffectsEndWould(saved, kStateReversals, running);
  if (state->healthIntergrationType == TarqIntegrationType::Tarq) {
    saved.Of(&S::healthTarq).healthTarq = HealthOnceRefilled(*state, saved.component().maxHealth);
  }
  return engine::ToJson(saved.component());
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

/// The record holds the pose that the end of a hover or a shake under way gives back. The load ends a shake and an
/// effect's hover, and would otherwise leave the object in mid-bob or tilted for good; a hover that goes on bobs about
/// that height all the same.
Vector3 PositionWhenSettled(const SceneObject& object) {
  for (const Handle<Tarq_Hover>& hover : object.GetComponents<Tarq_Hover>()) {
    if (hover->live()) return object.position().WithY(hover->restingY());
  }
  return object.position();
}

/// A load puts a carried entity down, standing as its put-down would leave it.
Quaternion RotationWhenSettled(const SceneObject& object) {
  const Handle<Tarq_ObjectShake> shake = object.GetComponent<Tarq_ObjectShake>();
  const std::optional<Quaternion> settled = shake ? shake->rotationToComeBackTo() : std::nullopt;
  const Quaternion rotation = settled.value_or(object.rotation());
  const CarriedEntity* carried = IsNamedAsCarried(object) ? Tarq_Projectile::RecordOf(object) : nullptr;
  return carried != nullptr ? carried->RotationOncePutDown(rotation) : rotation;
}

}  // namespace

GameData GameData::Of(const SceneObject& object) {
  const std::vector<Ending> running = EffectsToUndoOn(object);
  std::vector<int> clips;
  std::string controller = ControllerTextOf(object, running, clips);
  return {.objName = NameWhenFree(object),
          .objID = IdOf(object),
          .transformPosition = PositionWhenSettled(object),
          .transformRotation = RotationWhenSettled(object),
          .objEnabled = object.activeInHierarchy(),
          .dataTarq_Controller = std::move(controller),
          .dataTarq_StateManager = StateTextOf(object, running),
          .dataTarq_WeaponPickUp = TextOf<Tarq_WeaponPickUp>(object),
          .abilityClips = std::move(clips)};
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
