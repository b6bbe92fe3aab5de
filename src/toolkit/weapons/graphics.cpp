// A weapon's pools, its one-off graphics, and what its models carry: animators, runners and trails.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/enum_names.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/placement.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/weapons/weapon.h"
#include "toolkit/weapons/weapon_pick_up.h"
#include "toolkit/weapons/weapon_trail.h"

namespace tarq {

namespace {

constexpr float kEffectsMadeAhead = 3;
constexpr float kDropDistance = 5;  // metres in front of the owner

// Draws from a pool that has members, or else fills it. An empty pool gets three copies, or one
// with createOne. The wanted test comes after the draw, so a pool already built still serves when
// its setting has been turned off. The result is null if all members are in use or no graphic is
// wanted.
ObjectHandle FillOrDraw(ObjectList& members, bool createOne, bool wanted, const Tarq_GameObjectReference& graphic,
                        const Tarq_GameObjectReference& subGraphic) {
  GraphicPool pool(members);
  if (!members.empty() && !createOne) return pool.RandomFree();
  if (!wanted) return nullptr;
  return pool.Add(createOne ? 1 : kEffectsMadeAhead, graphic.GameObject(), subGraphic.GameObject());
}

Placement PlacementOf(const Weapon& weapon, WeaponGraphicType type) {
  switch (type) {
    case WeaponGraphicType::WeaponReload: return GRAPHIC_PLACEMENT(weapon, reloadWeapon);
    case WeaponGraphicType::WeaponBlockEffect: return GRAPHIC_PLACEMENT(weapon, weaponBlockEffect);
    case WeaponGraphicType::WeaponParryEffect: return GRAPHIC_PLACEMENT(weapon, weaponParryEffect);
    // Has no placement settings; the fixed one below applies.
    case WeaponGraphicType::WeaponDropObject: break;
  }
  return {StartingPosition::Self, nullptr, {}, {{}, kDropDistance, 0}};
}

/// The clip and the reserve together, as one count that a pick-up can hold. A clip never loaded counts as empty.
int AmmoHeld(const Weapon& weapon) {
  // Added in 64 bits because two large counts can exceed an int: 2147483647 in reserve plus 30 in
  // the clip is cut to 2147483647 below. A clip count of -1 with 20 in reserve gives 20.
  const std::int64_t held = std::int64_t{weapon.weaponAmmoCount} + std::max(weapon.currentWeaponAmmoClipCount, 0);
  return static_cast<int>(std::clamp<std::int64_t>(held, 0, std::numeric_limits<int>::max()));
}

// Entries without the wanted component are left out, so positions in the result need not match
// those in weaponGraphics.
template <class T>
std::vector<Handle<T>> Collect(const std::vector<WeaponObjPtr>& entries, Handle<T> (WeaponObj::*get)()) {
  std::vector<Handle<T>> found;
  for (const WeaponObjPtr& entry : entries) {
    if (Handle<T> one = (*entry.*get)()) found.push_back(std::move(one));
  }
  return found;
}

}  // namespace

// Passing false fills the empty effect pools. For one that already has members it merely draws
// one, which is ignored here, so calling this again does not make those pools grow.
void Weapon::CreateObjectPools() {
  for (const WeaponObjPtr& entry : weaponGraphics) entry->CreateGraphicObject(false);
  CreateWeaponDropObject(false);
  CreateWeaponReloadingObjects(false);
  CreateWeaponParryEffectObjects(false);
  CreateWeaponBlockEffectObjects(false);
}

void Weapon::ClearObjectPools() {
  for (const WeaponObjPtr& entry : weaponGraphics) entry->ClearGraphicObject();
  // Destroys the drop copy even while it lies in the scene. A caller that wants it to stay must
  // first take it off the weapon with GiveUpDroppedObject.
  ClearWeaponDropObject();
  for (ObjectList* members : {&weaponReloadPool, &weaponParryEffectPool, &weaponBlockEffectPool}) {
    GraphicPool(*members).DestroyWhenFree();
  }
}

void Weapon::DisableWeaponGraphics() {
  for (const WeaponObjPtr& entry : weaponGraphics) entry->DisableGraphicObject();
}

ObjectHandle Weapon::CreateWeaponReloadingObjects(bool createOne) {
  return FillOrDraw(weaponReloadPool, createOne, UsesClip() && useReloadWeaponAesthetics, reloadWeaponGraphic,
                    reloadWeaponSubGraphic);
}

ObjectHandle Weapon::CreateWeaponParryEffectObjects(bool createOne) {
  return FillOrDraw(weaponParryEffectPool, createOne, enableWeaponParry && useWeaponParryAesthetics,
                    weaponParryEffectGraphic, weaponParryEffectSubGraphic);
}

ObjectHandle Weapon::CreateWeaponBlockEffectObjects(bool createOne) {
  return FillOrDraw(weaponBlockEffectPool, createOne, enableWeaponBlock && useWeaponBlockAesthetics,
                    weaponBlockEffectGraphic, weaponBlockEffectSubGraphic);
}

// The drop pool is a single slot, not a list, and its copy is returned even when it is out in the
// scene. PrepareDropObject therefore empties the slot before asking for a copy. With createOne the
// new copy is not recorded, and keeping track of it is up to the caller.
ObjectHandle Weapon::CreateWeaponDropObject(bool createOne) {
  if (weaponDropObjectPool && !createOne) return weaponDropObjectPool;
  const ObjectHandle graphic = weaponDropObject.GameObject();
  if (!graphic) return nullptr;

  ObjectHandle copy = GraphicPool::MakeGraphic(*graphic, nullptr);
  if (!copy) return nullptr;
  if (!createOne) {
    Tarq_Utilities::PoolObject(copy, 0);
    weaponDropObjectPool = copy;
  }
  return copy;
}

void Weapon::ClearWeaponDropObject() {
  dropObjectOnItsWay = false;
  // The slot is emptied before the copy is destroyed, so the weapon keeps no handle to it.
  if (weaponDropObjectPool) std::exchange(weaponDropObjectPool, nullptr)->Destroy();
}

// A copy counts as dropped when it is active or still waiting out its delay, and then the slot is
// emptied and the copy handed over. An idle one stays in the slot for the next drop, and the
// result is null.
ObjectHandle Weapon::GiveUpDroppedObject() {
  const bool dropped = weaponDropObjectPool && (dropObjectOnItsWay || weaponDropObjectPool->activeInHierarchy());
  dropObjectOnItsWay = false;
  return dropped ? std::exchange(weaponDropObjectPool, nullptr) : nullptr;
}

void Weapon::TakeBackDroppedObject(ObjectHandle dropped, RoutineHandle stayTimer) {
  // Must come first, since it also resets the flag that the next line sets.
  ClearWeaponDropObject();
  // A copy that is not active yet is taken to be still waiting out its drop delay.
  dropObjectOnItsWay = dropped && !dropped->activeInHierarchy();
  weaponDropObjectPool = std::move(dropped);
  dropObjectTimer = std::move(stayTimer);
}

ObjectHandle Weapon::PrepareDropObject() {
  // An earlier one stays where it lies for the rest of its time. One that was picked up is used again, with the whole
  // of its time before it.
  if (!GiveUpDroppedObject()) dropObjectTimer.Stop();
  // Makes a new copy if the slot was just given up, or reuses the idle one.
  ObjectHandle dropped = CreateWeaponDropObject(false);
  if (!dropped) return nullptr;

  // Until the delay is over the copy is inactive and looks idle. The flag tells the two apart;
  // without it a second drop during the delay would take the same copy again.
  dropObjectOnItsWay = true;
  // The copy is still inactive at this point, so the search has to include inactive objects.
  const auto pickUp = dropped->GetComponentBelow<Tarq_WeaponPickUp>(engine::Include::Inactive);
  if (updateWeaponDropAmmo && pickUp) pickUp->SetAmmo(AmmoHeld(*this));
  return dropped;
}

Weapon::OneOffGraphic Weapon::TakeGraphic(WeaponGraphicType type) {
  // Takes a free member if there is one, and otherwise adds a single new one. The result is still
  // null when the graphic is not wanted.
  const auto draw = [this](const ObjectList& members, ObjectHandle (Weapon::*create)(bool)) {
    // A pool that was never built gains one member here, not the three that building it makes.
    const ObjectHandle free = members.empty() ? nullptr : (this->*create)(false);
    return free ? free : (this->*create)(true);
  };
  switch (type) {
    case WeaponGraphicType::WeaponDropObject:
      return {PrepareDropObject(), weaponDropObjectDelay, weaponDropObjectDuration};
    case WeaponGraphicType::WeaponReload:
      // Recorded on the weapon so that the graphic of a reload can be found again while it is
      // showing.
      currentActiveWeaponReloadGraphic = draw(weaponReloadPool, &Weapon::CreateWeaponReloadingObjects);
      return {currentActiveWeaponReloadGraphic, reloadWeaponAestheticDelay, reloadWeaponAestheticDuration};
    case WeaponGraphicType::WeaponBlockEffect:
      return {draw(weaponBlockEffectPool, &Weapon::CreateWeaponBlockEffectObjects), weaponBlockEffectAestheticDelay,
              weaponBlockEffectAestheticDuration};
    case WeaponGraphicType::WeaponParryEffect:
      return {draw(weaponParryEffectPool, &Weapon::CreateWeaponParryEffectObjects), weaponParryEffectAestheticDelay,
              weaponParryEffectAestheticDuration};
  }
  return {};
}

// Takes the object first, waits out the delay, then places and shows it and sets a timer for its
// end. The object, its owner or the weapon's hold on it may be gone after the delay, so all three
// are looked at again before anything is placed.
Routine Weapon::ActivateGraphic(EntityPtr originator, WeaponGraphicType graphicType) {
  const OneOffGraphic graphic = TakeGraphic(graphicType);
  if (!graphic.object) co_return;
  if (graphic.delay > 0) co_await WaitSeconds(graphic.delay);
  const bool dropObject = graphicType == WeaponGraphicType::WeaponDropObject;
  // Looked up after the delay because the slot may have been given up, or passed to another
  // instance of the weapon, during it. The flag and the timer belong to whichever weapon holds the
  // copy now.
  const WeaponPtr keeper = dropObject ? DropObjectKeeper(originator, graphic.object) : nullptr;
  if (keeper) keeper->dropObjectOnItsWay = false;
  if (!graphic.object) co_return;
  if (!originator->gameObject()) {
    // Nobody is left to place it, and no weapon will use it again: it would wait in the pool for good.
    if (dropObject && !keeper) graphic.object->Destroy();
    co_return;
  }

  const Placement placement = PlacementOf(*this, graphicType);
  placement.ReportIfUnknown(originator, engine::EnumName(graphicType));
  // Detached so that the graphic stays where it is put instead of moving with a parent.
  graphic.object->SetParent(nullptr);
  graphic.object->SetPosition(placement.Locate(originator, AimedAt::Of(*originator)).position);
  graphic.object->SetActive(true);
  // A timer left from an earlier use would end this one too soon. With a duration of 5 seconds, a
  // graphic put away after 2 and shown again after 3 would vanish 2 seconds into its new use.
  graphicTimers.StopFor(graphic.object);  // as an interrupted reload puts its graphic away early
  // A duration of 0 sets no timer, so the graphic stays until something else removes it.
  if (graphic.duration == 0) co_return;
  RoutineHandle timer;
  if (dropObject) {
    timer = Tarq_Utilities::RunOnHost(EndDropObjectStay(originator, graphic.object, graphic.duration));
  } else {
    timer = Tarq_Utilities::RunOnHost(Tarq_Utilities::PoolObjectAfterDuration(graphic.object, graphic.duration));
  }
  graphicTimers.Add(graphic.object, timer);
  // Lets PrepareDropObject stop the timer when a copy that was picked up is dropped again.
  if (keeper) keeper->dropObjectTimer = timer;
}

// Finds the weapon whose slot holds the copy: this one, or the instance the owner now lists under
// the same ID. Null means the copy was let go.
WeaponPtr Weapon::DropObjectKeeper(const EntityPtr& originator, const ObjectHandle& dropped) {
  if (dropped == weaponDropObjectPool) return shared_from_this();
  const WeaponPtr listed = originator->FindWeapon(weaponID);
  return listed && listed->weaponDropObjectPool == dropped ? listed : nullptr;
}

Routine Weapon::EndDropObjectStay(EntityPtr originator, ObjectHandle dropped, float duration) {
  co_await WaitSeconds(duration);
  if (!dropped) co_return;
  // Asked at the end of the stay, not at its start, since the weapon may let go of the copy in the
  // meantime.
  if (DropObjectKeeper(originator, dropped)) {
    Tarq_Utilities::PoolObject(dropped, 0);
    co_return;
  }
  // One that its weapon has let go of is nobody's to use again: back in the pool, which outlasts every load, it would
  // stay for good, and its pick-up would be in every save. It goes, as it would with its scene.
  dropped->Destroy();
}

// Keeps one element per entry, in the same order, with no filtering.
ObjectList Weapon::GetWeaponGraphics() const {
  ObjectList models;
  for (const WeaponObjPtr& entry : weaponGraphics) models.push_back(entry->GetWeaponPoolObject());
  return models;
}

RunnerList Weapon::GetWeaponAnimationRunners() { return Collect(weaponGraphics, &WeaponObj::GetAnimationRunner); }

AnimatorList Weapon::GetWeaponAnimators() { return Collect(weaponGraphics, &WeaponObj::GetAnimator); }

void Weapon::ActivateWeaponTrail(float duration, float delay, int graphicIteration,
                                 const AbilityPtr& activatedAbility) {
  if (weaponGraphics.empty()) return;
  // An index outside the list, negative ones included, falls back to the first model: with two
  // models, iteration 2 uses model 0. The empty list was ruled out above, so that model exists.
  const bool listed = graphicIteration >= 0 && graphicIteration < std::ssize(weaponGraphics);
  const WeaponObj& entry = *weaponGraphics[listed ? static_cast<std::size_t>(graphicIteration) : 0];
  if (const auto trail = entry.GetWeaponTrail()) {
    Tarq_Utilities::RunOnHost(trail->Activate(duration, delay, std::nullopt, activatedAbility));
  }
}

void Weapon::InterruptAllWeaponTrails() {
  for (const WeaponObjPtr& entry : weaponGraphics) {
    if (const auto trail = entry->GetWeaponTrail()) trail->InterruptTrail();
  }
}

}  // namespace tarq
