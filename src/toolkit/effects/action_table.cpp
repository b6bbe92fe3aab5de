#include "toolkit/effects/action_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/scene.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/effects/disable_movement_components.h"
#include "toolkit/effects/effect.h"
#include "toolkit/effects/freeze_position.h"
#include "toolkit/effects/hover.h"
#include "toolkit/effects/physical_actions.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

using Facade = Tarq_IEntityBase;
using Use = const EffectUse&;

// The common shapes of an action, by the arguments that its facade operation takes

template <void (Facade::*Operation)()>
void Plain(Use use) {
  (use.entity.*Operation)();
}

template <void (Facade::*Operation)(float)>
void WithPotency(Use use) {
  (use.entity.*Operation)(use.potency);
}

template <void (Facade::*Operation)(float, bool)>
void WithPotencyAndFlag(Use use) {
  (use.entity.*Operation)(use.potency, use.property.Bool());
}

template <void (Facade::*Operation)(float, float, float)>
void WithPotencyAndNumbers(Use use) {
  (use.entity.*Operation)(use.potency, use.property.Float(), use.altProperty.Float());
}

template <void (Facade::*Operation)(bool)>
void WithFlag(Use use) {
  (use.entity.*Operation)(use.Switched(use.property.Bool()));
}

template <void (Facade::*Operation)(int)>
void WithId(Use use) {
  (use.entity.*Operation)(use.property.Int());
}

template <void (Facade::*Operation)(const std::string&)>
void WithName(Use use) {
  (use.entity.*Operation)(use.property.text);
}

/// An action that undoes itself, given the negated potency and the switched flag of a reversal.
constexpr ActionRow Mirrored(std::string_view name, ActionRow::Action action) { return {name, action, action}; }

/// Whether a switch of a flag to what the property asks takes something from the entity. One that finds the flag as
/// it asks takes nothing, and its reversal, which sets the other way, would switch the entity so for good. A property
/// that does not parse counts as taken, so that the reversal reports it as the action did.
template <bool (*IsOn)(const Tarq_IEntity& entity)>
bool SwitchesTheFlag(Use use) {
  const std::optional<bool> asked = engine::ParseBool(use.property.text);
  return !asked || IsOn(use.entity) != *asked;
}

/// The same for a flag that a fall sets too. A switch to what the fall sets counts as taken even where it finds it so,
/// for the getting up leaves the flag to the effects that hold it.
template <bool (*IsOn)(const Tarq_IEntity& entity), bool AtTheFall>
bool SwitchesTheFlagOrHoldsIt(Use use) {
  const std::optional<bool> asked = engine::ParseBool(use.property.text);
  return !asked || *asked == AtTheFall || IsOn(use.entity) != *asked;
}

bool SameName(const Effect& mine, const Effect& other) {
  return engine::Trim(mine.effectName) == engine::Trim(other.effectName);
}

bool Opposite(const std::string& mine, const std::string& other) {
  const std::optional<bool> a = engine::ParseBool(mine);
  const std::optional<bool> b = engine::ParseBool(other);
  return a && b && *a != *b;
}

/// A flag named by the action, switched the other way.
bool FlagSwitchedBack(const Effect& mine, const Effect& other) {
  return SameName(mine, other) && Opposite(mine.miscellaneousProperty, other.miscellaneousProperty);
}

/// One thing named by the first property, switched the other way by the second.
bool NamedOneSwitchedBack(const Effect& mine, const Effect& other) {
  return SameName(mine, other) &&
         engine::Trim(mine.miscellaneousProperty) == engine::Trim(other.miscellaneousProperty) &&
         Opposite(mine.miscellaneousAltProperty, other.miscellaneousAltProperty);
}

/// One thing named by the first property, switched the other way by the action of the opposite name.
template <const std::string_view& OppositeName>
bool SwitchedBackBy(const Effect& mine, const Effect& other) {
  return engine::Trim(other.effectName) == OppositeName &&
         engine::Trim(mine.miscellaneousProperty) == engine::Trim(other.miscellaneousProperty);
}

constexpr std::string_view kEnableAbility = "EnableAbility";
constexpr std::string_view kDisableAbility = "DisableAbility";
constexpr std::string_view kEnableWeapon = "EnableWeapon";
constexpr std::string_view kDisableWeapon = "DisableWeapon";
constexpr std::string_view kEnableWeaponByName = "EnableWeaponByName";
constexpr std::string_view kDisableWeaponByName = "DisableWeaponByName";

template <void (Facade::*Operation)(bool), bool (*IsOn)(const Tarq_IEntity& entity)>
constexpr ActionRow Switch(std::string_view name) {
  return {name, WithFlag<Operation>, WithFlag<Operation>, nullptr, SwitchesTheFlag<IsOn>, FlagSwitchedBack};
}

/// What the entity's component of the type answers: a flag of it, or a question put to it; no, when it has none.
template <class Component, auto Ask>
bool Answers(const Tarq_IEntity& entity) {
  const Handle<Component> found = Tarq_Utilities::TraverseObjectForComponent<Component>(entity.gameObject());
  return found && std::invoke(Ask, *found);
}

constexpr auto IsAIOn = Answers<Tarq_Controller, &Tarq_Controller::enableAI>;
constexpr auto MayActivateAbilities = Answers<Tarq_Controller, &Tarq_Controller::canActivateAbilities>;
constexpr auto IsProtected = Answers<Tarq_StateManager, &Tarq_StateManager::effectProtection>;
constexpr auto IgnoresAbilities = Answers<Tarq_StateManager, &Tarq_StateManager::ignoreAbilityCollision>;
constexpr auto PreventsMeleeEffects = Answers<Tarq_StateManager, &Tarq_StateManager::IsPreventingMeleeEffects>;
constexpr auto PreventsProjectileEffects =
    Answers<Tarq_StateManager, &Tarq_StateManager::IsPreventingProjectileAndRayCastEffects>;

bool IsShown(const Tarq_IEntity& entity) { return !entity.hidden(); }

bool FallsUnderGravity(const Tarq_IEntity& entity) {
  const Handle<PhysicsBody> body = entity.rigidBody();
  return body && body->useGravity;
}

/// A global ability modifier takes effect only on a controller that is switched on, as the facade has it. The
/// reversal reaches a controller that is off too, as at a fall or under a stun, so that what was given goes back; a
/// start that found the controller off gave nothing, and nothing is given back for it.
template <void (Facade::*Operation)(float), void (Tarq_Controller::*Direct)(float)>
constexpr ActionRow GlobalModifier(std::string_view name) {
  return {name, WithPotency<Operation>,
          [](Use use) {
            const Handle<Tarq_Controller> controller =
                Tarq_Utilities::TraverseObjectForComponent<Tarq_Controller>(use.entity.gameObject());
            if (controller && std::isfinite(use.potency)) ((*controller).*Direct)(use.potency);
          },
          nullptr, [](Use use) { return use.entity.HasTarqController(); }};
}

template <void (Facade::*Operation)(float), class Holder, auto Rate>
constexpr ActionRow Regeneration(std::string_view name) {
  return {name, WithPotency<Operation>, WithPotency<Operation>, [](const Tarq_IEntity& entity) {
            const Handle<Holder> holder = Tarq_Utilities::TraverseObjectForComponent<Holder>(entity.gameObject());
            return holder ? (*holder).*Rate : 0.0F;
          }};
}

// Actions with a shape of their own

/// Down, or on its way down in this very frame.
bool HasFallen(Use use) {
  const auto state = Tarq_Utilities::TraverseObjectForComponent<Tarq_StateManager>(use.entity.gameObject());
  return state && (state->entityZeroHealthReached || state->currentHealth() <= 0);
}

/// For a flag that a fall sets too: on the fallen, a reversal leaves it as the fall set it, since the recovery puts it
/// back once health returns, and putting it back sooner would let a body cast or be hit.
template <void (Facade::*Operation)(bool), bool AtTheFall>
void WithFlagSetByTheFall(Use use) {
  const bool flag = use.Switched(use.property.Bool());
  if (use.reversing && flag != AtTheFall && HasFallen(use)) return;
  (use.entity.*Operation)(flag);
}

/// The effect is held by the state component of the entity hit, and that component's frame ends it: switched off by
/// its own effect, it would hold the effect, and itself, off for good.
void ToggleComponentOf(Use use) {
  if (use.property.text == "Tarq_StateManager" && use.target.get() == &use.entity) {
    if (!use.reversing) {
      engine::Log::Warning("{}: an effect cannot switch off the state component that holds it, so it is left alone",
                           use.entity.gameObject() ? use.entity.gameObject()->name() : std::string("an entity"));
    }
    return;
  }
  const bool enabled = use.Switched(use.altProperty.Bool());
  // The fall holds the controller off too, and switches it on again as it ends: a stun that ends on the fallen leaves
  // the controller to the fall rather than set it working on the body, and one that begins there takes it from the
  // fall, to switch it on at its own end.
  if (use.reversing || !enabled) {
    const Handle<Component> component =
        use.entity.gameObject() ? use.entity.gameObject()->GetComponent(use.property.text) : Handle<Component>{};
    const auto state = Tarq_Utilities::TraverseObjectForComponent<Tarq_StateManager>(use.entity.gameObject());
    if (component.As<Tarq_Controller>() && state && state->LeaveControllerToTheFall(component, enabled)) return;
  }
  use.entity.ToggleComponent(use.property.text, enabled);
}

/// A maximum refills health only on the living: refilling the fallen would stand them up again, as when it shrinks
/// back, or when a fall overtook it after the hit that it came with.
void ChangeMaxHealth(Use use) {
  const bool refill = use.property.Bool();
  use.entity.AdjustMaxHealth(use.potency, refill && !use.overtakenByDeath && !(use.reversing && HasFallen(use)));
}

/// A pass stops the entity for its hit stop just before it acts, and the end of that stop carries the same game time:
/// a restraint, or its release, counts as the later request, so that the end of the hit stop cannot let go of a
/// restraint that outlasts it.
float AfterThisPassesHitStop() { return std::nextafter(Time::now(), std::numeric_limits<float>::infinity()); }

template <bool Enabled, bool FreezePosition>
void ToggleMovement(Use use) {
  use.entity.ToggleMovement(AfterThisPassesHitStop(), use.Switched(Enabled), FreezePosition, !FreezePosition);
}

template <bool Enabled>
void RaiseMovementEvent(Use use) {
  use.entity.ToggleMovementRaiseEvent(AfterThisPassesHitStop(), use.Switched(Enabled));
}

/// Whether a release finds the entity held by a request from before this frame. A hold asked for in this very frame is
/// taken for that of this pass's own hit stop, whose end lets the entity go anyway. One that finds the entity free
/// takes nothing, and its end would hold it for good.
bool HeldBefore(Use use, std::string_view request) {
  return use.entity.LatestFunctionRequestTime(request) < Time::now();
}

template <class Hold, const std::string_view& Request>
bool FindsTheEntityHeld(Use use) {
  const ObjectHandle object = use.entity.gameObject();
  const Handle<Hold> hold = object ? object->GetComponent<Hold>() : nullptr;
  return hold && hold->enabled() && HeldBefore(use, Request);
}

constexpr std::string_view kFreezeRequest = "FreezeMovement";
constexpr std::string_view kStopRequest = "StopMovement";

bool FindsMovementEventsHeld(Use use) {
  const auto state = Tarq_Utilities::TraverseObjectForComponent<Tarq_StateManager>(use.entity.gameObject());
  return state && !state->movementAllowed() && HeldBefore(use, "ToggleMovementRaiseEvent");
}

constexpr auto AllowsGravity = Answers<Tarq_StateManager, &Tarq_StateManager::gravityAllowed>;

void RaiseGravityEvent(Use use) {
  if (use.Switched(use.property.Bool())) {
    use.entity.RaiseEnableGravityEvent();
  } else {
    use.entity.RaiseDisableGravityEvent();
  }
}

void ToggleHover(Use use) {
  constexpr float kRestoredHoverDistance = 0.3F;
  use.entity.ToggleHover(use.Switched(use.property.Bool()), use.reversing ? kRestoredHoverDistance : use.potency);
}

/// Switching on a component that is on takes nothing. Switching one off always counts, for the fall holds the
/// controller off too and leaves it to the stuns that began on the fallen.
bool SwitchesTheComponent(Use use) {
  const std::optional<bool> enabled = engine::ParseBool(use.altProperty.text);
  const Handle<Component> component = enabled && *enabled && use.entity.gameObject()
                                          ? use.entity.gameObject()->GetComponent(use.property.text)
                                          : nullptr;
  return !component || !component->enabled();
}

/// Ending a hover takes something only where there is one; each start adds one of its own.
bool SwitchesTheHover(Use use) {
  const std::optional<bool> enabled = engine::ParseBool(use.property.text);
  return !enabled || *enabled || (use.entity.gameObject() && use.entity.gameObject()->GetComponent<Tarq_Hover>());
}

void ShakeCamera(Use use) {
  // The view is the player's, as with an impact's own shake: it shakes for what the player takes, and for what the
  // player (or a thing without a controller) deals to a computer fighter or a thing, through the dealer's camera. A
  // fighter whose controller is off, under a stun say, is still the player or a computer fighter.
  const bool struckAFighter = static_cast<bool>(Tarq_Controller::Of(use.entity));
  const bool takenByThePlayer = struckAFighter && Tarq_Controller::ActsForThePlayer(use.entity);
  const bool aThingWhoseDealerIsGone = !use.originator && !struckAFighter;  // goes ahead, as before
  Tarq_IEntity* shaken = nullptr;
  if (takenByThePlayer || aThingWhoseDealerIsGone) {
    shaken = &use.entity;
  } else if (use.originator && Tarq_Controller::ActsForThePlayer(*use.originator)) {
    shaken = use.originator.get();
  }
  if (shaken) {
    Tarq_Utilities::RunOnHost(shaken->ShakeCamera(use.property.Float(), use.potency, use.altProperty.Float(), 0));
  }
}

void SwitchColor(Use use) {
  if (const std::optional<Color> color = Color::FromHtml(use.property.text)) {
    use.entity.SwitchEntitiesColor(*color, use.potency, 0, use.altProperty.Bool());
  }
}

/// Enabling an ability or weapon that is enabled, or disabling one that is not, takes nothing: the reversal would lock
/// for good what was free, or free what was locked. An identifier that does not parse counts as taken, so that the
/// reversal reports it as the action did.
template <bool Enables, bool (Facade::*IsEnabled)(int) const>
bool SwitchesTheOneWithId(Use use) {
  const std::optional<int> id = engine::ParseInt(use.property.text);
  return !id || (use.entity.*IsEnabled)(*id) != Enables;
}

template <bool Enables, bool (Facade::*IsEnabled)(const std::string&) const>
bool SwitchesTheOneNamed(Use use) {
  return (use.entity.*IsEnabled)(use.property.text) != Enables;
}

/// The same for an ability group, named by its identifier, which the second property switches on or off.
bool SwitchesTheGroup(Use use) {
  const std::optional<int> id = engine::ParseInt(use.property.text);
  const std::optional<bool> enabled = engine::ParseBool(use.altProperty.text);
  const AbilityGroupPtr group = id && enabled ? use.entity.FindAbilityGroup(*id) : nullptr;
  return !group || group->groupEnabled != *enabled;
}

void ToggleAbilityGroup(Use use) {
  use.entity.ToggleAbilityGroup(use.property.Int(), use.Switched(use.altProperty.Bool()));
}

void DisableWeaponById(Use use) { use.entity.DisableWeapon(use.property.Int()); }

void DisableWeaponByName(Use use) { use.entity.DisableWeapon(use.property.text); }

bool HasOwnTag(Use use) {
  const auto state = Tarq_Utilities::TraverseObjectForComponent<Tarq_StateManager>(use.entity.gameObject());
  return state && ListHas(state->TarqTag, use.property.text);
}

/// An addition that ends takes its tag back. When a removal has taken it already, that removal must not give it back
/// when it ends in turn, or the tag would outlast both.
void TakeBackAddedTag(Use use) {
  const auto own = Tarq_Utilities::TraverseObjectForComponent<Tarq_StateManager>(use.entity.gameObject());
  if (!own) return;
  if (ListHas(own->TarqTag, use.property.text)) {
    use.entity.RemoveTarqTag(use.property.text);
    return;
  }
  // A copy that acts on an originator is kept by the state component of the entity that it hit.
  for (const Handle<Tarq_StateManager>& keeper : Scene::FindComponents<Tarq_StateManager>()) {
    for (const OriginatorEffects& entry : keeper->ActiveEffects) {
      for (const ActiveEffectPtr& record : entry.effects) {
        Effect& removal = *record->effect;
        if (engine::Trim(removal.effectName) == "RemoveTarqTag" && removal.miscellaneousProperty == use.property.text &&
            removal.ReversesOn(own->object(), keeper->meEntity(), entry.originator)) {
          removal.ForgetWhatWasTakenOn(own->object(), keeper->meEntity(), entry.originator);
          return;
        }
      }
    }
  }
}

void QuorrinDamage(Use use) {
  const bool targetIsPlayer = use.property.text.empty() || use.property.Bool();
  use.entity.ActivateQuorrinDamage(use.wholePotency(), use.originator, targetIsPlayer);
}

constexpr auto kActions = std::to_array<ActionRow>({
    // Health, mana, block and stats
    {"AdjustHealth", WithPotency<&Facade::AdjustHealth>},
    {"AdjustMana", WithPotency<&Facade::AdjustMana>},
    Mirrored("AdjustMaxHealth", ChangeMaxHealth),
    Mirrored("AdjustMaxMana", WithPotencyAndFlag<&Facade::AdjustMaxMana>),
    Mirrored("AdjustMaxBlockDurability", WithPotencyAndFlag<&Facade::AdjustMaxBlockDurability>),
    Regeneration<&Facade::AdjustHealthRegen, Tarq_StateManager, &Tarq_StateManager::healthRegenPerSecond>(
        "AdjustHealthRegen"),
    Regeneration<&Facade::AdjustManaRegen, Tarq_Controller, &Tarq_Controller::manaRegenPerSecond>("AdjustManaRegen"),
    Regeneration<&Facade::AdjustBlockDurabilityRegen, Tarq_Controller, &Tarq_Controller::blockDurabilityRegenPerSecond>(
        "AdjustBlockDurabilityRegen"),
    {"AdjustBlockDurability", WithPotency<&Facade::AdjustBlockDurability>, WithPotency<&Facade::AdjustBlockDurability>,
     [](const Tarq_IEntity& entity) { return entity.blockDurability(); }},
    Mirrored("AdjustMitigateMeleeDamage", WithPotency<&Facade::AdjustMeleeDamageMitigationPercentage>),
    Mirrored("AdjustMitigateProjectileDamage", WithPotency<&Facade::AdjustProjectileMitigationPercentage>),
    Mirrored("AdjustStatValue",
             [](Use use) {
               use.entity.AdjustStatValue(use.property.text, use.potency, TarqIntegrationType::Tarq, BVStatType::Stat);
             }),
    {"SetStatValue",
     [](Use use) {
       use.entity.SetStatValue(use.property.text, use.potency, TarqIntegrationType::Tarq, BVStatType::Stat);
     }},
    Mirrored("AdjustMovementSpeed", WithPotency<&Facade::AdjustMovementSpeed>),
    {"DisplayHealthReductionImage", [](Use use) { use.entity.ShowHealthReductionImage(true); }},

    // Abilities
    GlobalModifier<&Facade::AdjustGlobalAbilityMissChance, &Tarq_Controller::AdjustGlobalAbilityMissChance>(
        "AdjustGlobalAbilityMissChance"),
    GlobalModifier<&Facade::AdjustAbilityGlobalPrepareTime, &Tarq_Controller::AdjustAbilityGlobalPrepareTime>(
        "AdjustAbilityGlobalPrepareTime"),
    Mirrored("AdjustAbilityGlobalCooldown", WithPotency<&Facade::AdjustAbilityGlobalCooldown>),
    GlobalModifier<&Facade::AdjustAbilityGlobalInitiationSpeedAdjustment,
                   &Tarq_Controller::AdjustAbilityGlobalInitiationSpeedAdjustment>("AdjustAbilityGlobalInitiationSpeed"),
    Mirrored("AdjustAbilityGlobalCritChance", WithPotency<&Facade::AdjustAbilityGlobalCritChance>),
    Mirrored("AdjustAbilityGlobalCritPotency", WithPotency<&Facade::AdjustAbilityGlobalCritPotency>),
    {"TempAbilityActivationIntervalAdjustment", WithPotency<&Facade::TemporarilyAdjustAbilityActivationInterval>},
    {"AdjustAbilityAmmo", [](Use use) { use.entity.AdjustAbilityAmmo(use.property.Int(), use.wholePotency()); }},
    {"AdjustGroupEnablePoint",
     [](Use use) { use.entity.AdjustAbilityGroupEnablePoint(use.property.Int(), use.potency); }},
    {"ToggleAbilityGroup", ToggleAbilityGroup, ToggleAbilityGroup, nullptr, SwitchesTheGroup, NamedOneSwitchedBack},
    {"TriggerAbility", WithId<&Facade::TriggerAbility>},
    {"TriggerAbilityByName", WithName<&Facade::TriggerAbility>},
    {"EnableAbility", WithId<&Facade::EnableAbility>, WithId<&Facade::DisableAbility>, nullptr,
     SwitchesTheOneWithId<true, &Facade::IsAbilityEnabled>, SwitchedBackBy<kDisableAbility>},
    {"DisableAbility", WithId<&Facade::DisableAbility>, WithId<&Facade::EnableAbility>, nullptr,
     SwitchesTheOneWithId<false, &Facade::IsAbilityEnabled>, SwitchedBackBy<kEnableAbility>},
    {"EquipScrollAbilityByID", WithId<&Facade::EquipScrollAbilityByID>},
    {"EquipScrollAbilityByName", WithName<&Facade::EquipScrollAbilityByName>},
    {"EquipNextScrollAbility", WithFlag<&Facade::EquipNextScrollAbility>},
    {"EquipPreviousScrollAbility", WithFlag<&Facade::EquipPreviousScrollAbility>},
    {"DisableCurrentScrollAbility",
     [](Use use) { use.entity.DisableCurrentScrollAbility(use.property.Bool(), use.altProperty.Int()); }},
    {"SwapCurrentScrollAbility",
     [](Use use) {
       use.entity.SwapCurrentScrollAbility(use.wholePotency(), use.property.Bool(), use.altProperty.Int());
     }},
    {"ToggleAbilityActivation", WithFlagSetByTheFall<&Facade::ToggleAbilityActivation, false>,
     WithFlagSetByTheFall<&Facade::ToggleAbilityActivation, false>, nullptr,
     SwitchesTheFlagOrHoldsIt<MayActivateAbilities, false>, FlagSwitchedBack},
    Switch<&Facade::ToggleAI, IsAIOn>("ToggleAI"),

    // Weapons
    {"AdjustWeaponAmmo", [](Use use) { use.entity.AdjustWeaponAmmo(use.property.Int(), use.wholePotency()); }},
    {"EquipWeaponByID", [](Use use) { use.entity.EquipWeapon(use.property.Int(), use.altProperty.Bool()); }},
    {"EquipWeaponByName", [](Use use) { use.entity.EquipWeapon(use.property.text, use.altProperty.Bool()); }},
    {"EquipNextWeapon", WithFlag<&Facade::EquipNextWeapon>},
    {"EquipPreviousWeapon", WithFlag<&Facade::EquipPreviousWeapon>},
    {"EnableWeapon", [](Use use) { use.entity.EnableWeapon(use.property.Int(), use.altProperty.Bool()); },
     DisableWeaponById, nullptr, SwitchesTheOneWithId<true, &Facade::IsWeaponEnabled>, SwitchedBackBy<kDisableWeapon>},
    {"EnableWeaponByName", [](Use use) { use.entity.EnableWeapon(use.property.text, use.altProperty.Bool()); },
     DisableWeaponByName, nullptr, SwitchesTheOneNamed<true, &Facade::IsWeaponEnabled>,
     SwitchedBackBy<kDisableWeaponByName>},
    {"DisableWeapon", DisableWeaponById, [](Use use) { use.entity.EnableWeapon(use.property.Int(), false); }, nullptr,
     SwitchesTheOneWithId<false, &Facade::IsWeaponEnabled>, SwitchedBackBy<kEnableWeapon>},
    {"DisableWeaponByName", DisableWeaponByName, [](Use use) { use.entity.EnableWeapon(use.property.text, false); },
     nullptr, SwitchesTheOneNamed<false, &Facade::IsWeaponEnabled>, SwitchedBackBy<kEnableWeaponByName>},

    // State flags, tags, effects and components
    Switch<&Facade::ToggleEffectProtection, IsProtected>("ToggleEffectProtection"),
    {"ToggleIgnoreAbilityCollision", WithFlagSetByTheFall<&Facade::ToggleIgnoreAbilityCollision, true>,
     WithFlagSetByTheFall<&Facade::ToggleIgnoreAbilityCollision, true>, nullptr,
     SwitchesTheFlagOrHoldsIt<IgnoresAbilities, true>, FlagSwitchedBack},
    Switch<&Facade::TogglePreventMeleeEffects, PreventsMeleeEffects>("TogglePreventMeleeEffects"),
    Switch<&Facade::TogglePreventProjectileAndRayCastEffects, PreventsProjectileEffects>(
        "TogglePreventProjectileEffects"),
    {"AddTarqTag", WithName<&Facade::AddTarqTag>, TakeBackAddedTag},
    {"RemoveTarqTag", WithName<&Facade::RemoveTarqTag>, WithName<&Facade::AddTarqTag>, nullptr, HasOwnTag},
    {"DispelAbilityIDEffects",
     [](Use use) { use.entity.RemoveAbilitiesEffects(use.wholePotency(), use.property.Bool()); }},
    {"DispelAbilityNameEffects",
     [](Use use) { use.entity.RemoveAbilitiesEffects(use.property.text, use.altProperty.Bool()); }},
    {"HitAnimation", WithName<&Facade::HitAnimationEffect>},
    {"RandomHitAnimation", Plain<&Facade::RandomHitAnimationEffect>},
    {"ToggleComponent", ToggleComponentOf, ToggleComponentOf, nullptr, SwitchesTheComponent, NamedOneSwitchedBack},
    {"DestroyEntity", Plain<&Facade::DestroyEntity>},
    Switch<&Facade::ToggleVisibility, IsShown>("ToggleVisibility"),

    // Movement
    Mirrored("RestrictMovement", ToggleMovement<false, true>),
    {"EnableMovement", ToggleMovement<true, true>, ToggleMovement<true, true>, nullptr,
     FindsTheEntityHeld<Tarq_FreezePosition, kFreezeRequest>},
    Mirrored("RestrictMovementComponents", ToggleMovement<false, false>),
    {"EnableMovementComponents", ToggleMovement<true, false>, ToggleMovement<true, false>, nullptr,
     FindsTheEntityHeld<Tarq_DisableMovementComponents, kStopRequest>},
    Mirrored("RestrictMovementRaiseEvent", RaiseMovementEvent<false>),
    {"EnableMovementRaiseEvent", RaiseMovementEvent<true>, RaiseMovementEvent<true>, nullptr, FindsMovementEventsHeld},
    Switch<&Facade::UseGravity, FallsUnderGravity>("ToggleGravity"),
    {"ToggleGravityRaiseEvent", RaiseGravityEvent, RaiseGravityEvent, nullptr, SwitchesTheFlag<AllowsGravity>,
     FlagSwitchedBack},
    {"ToggleHover", ToggleHover, ToggleHover, nullptr, SwitchesTheHover, FlagSwitchedBack},
    {"Push", actions::Push},
    {"PushSide", WithPotencyAndNumbers<&Facade::PushSide>},
    {"PushRandomSide", WithPotencyAndNumbers<&Facade::PushRandomSide>},
    {"PushOnAxis", [](Use use) { use.entity.PushOnAxis(use.potency, use.property.Float(), use.altProperty.text); }},
    {"Lift", [](Use use) { use.entity.Lift(use.potency, use.property.Float()); }},
    {"Pull", actions::Pull},
    {"ExplosiveForce", actions::ExplosiveForce},
    {"GravitateToOriginator", actions::GravitateToOriginator},
    {"GravitateToProjectile", actions::GravitateToProjectile},
    {"LookAtOriginator",
     [](Use use) {
       if (use.originator) use.entity.LookAtOriginator(use.originator);
     }},
    {"TeleportForward", WithPotency<&Facade::TeleportForward>},
    {"TeleportSide", WithPotency<&Facade::TeleportSide>},
    {"TeleportBehindCurrentTarget", WithPotencyAndFlag<&Facade::TeleportBehindCurrentTarget>},
    {"TeleportInfrontCurrentTarget", WithPotencyAndFlag<&Facade::TeleportInfrontCurrentTarget>},
    {"TeleportSideCurrentTarget", WithPotencyAndFlag<&Facade::TeleportSideCurrentTarget>},
    {"TeleportRandomSideCurrentTarget", WithPotencyAndFlag<&Facade::TeleportRandomSideCurrentTarget>},

    // Feedback and game speed
    {"ShakeCamera", ShakeCamera},
    {"ShakeObject", WithPotencyAndNumbers<&Facade::ShakeEntity>},
    {"SwitchColor", SwitchColor},
    {"BulletTime", WithPotencyAndNumbers<&Facade::ModifyGameSpeed>},

    // Outside packages
    Mirrored("AdjustBVStatValue",
             [](Use use) { use.entity.AdjustBVStatValue(use.property.text, use.potency, BVStatType::Stat); }),
    Mirrored("AdjustBVAttributeValue",
             [](Use use) { use.entity.AdjustBVStatValue(use.property.text, use.potency, BVStatType::Attribute); }),
    Mirrored("AdjustBV2StatValue",
             [](Use use) {
               const bool asModifier = use.reversing || use.altProperty.Bool();
               use.entity.AdjustBV2StatValue(use.property.text, use.potency, BVStatType::Stat, asModifier);
             }),
    Mirrored(
        "AdjustBV2AttributeValue",
        [](Use use) { use.entity.AdjustBV2StatValue(use.property.text, use.potency, BVStatType::Attribute, true); }),
    {"AddBVStatusEffect", WithName<&Facade::AddBVStatusEffect>, WithName<&Facade::RemoveBVStatusEffect>},
    {"RemoveBVStatusEffect", WithName<&Facade::RemoveBVStatusEffect>, WithName<&Facade::AddBVStatusEffect>},
    {"QuorrinDamage", QuorrinDamage},
    {"BVAbilityCollisionTrigger"},
});

}  // namespace

const ActionRow* FindAction(std::string_view effectName) {
  const auto* row = std::ranges::find(kActions, engine::Trim(effectName), &ActionRow::name);
  return row != kActions.end() ? row : nullptr;
}

}  // namespace tarq
