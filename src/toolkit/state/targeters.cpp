/*
 * Keeps track of the objects that target an entity and decides whether one more may. A limitation
 * takes in only objects whose tags match, and lists those targeting now apart from those with
 * priority. Registering a targeter refuses nobody for being over the limit, so
 * CanBeTargetedByObject has to be asked before it; a surplus is dropped when the limit is next
 * checked.
 */
#include <algorithm>
#include <functional>
#include <iterator>

#include "engine/core/time.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/controller/list_search.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

/// Those destroyed, out of play or fallen hold no place. One that stays down where it fell, as a fighter that is not
/// switched off at zero health does, would otherwise keep its place for good; once up, it takes one with its next
/// target.
bool HoldsAPlace(const ObjectHandle& targeter) {
  if (!IsActive(targeter)) return false;
  const Handle<Tarq_StateManager> state = targeter->GetComponent<Tarq_StateManager>();
  return !state || !state->enabled() || !state->Fallen();
}

void DropDeparted(ObjectList& targeters) { std::erase_if(targeters, std::not_fn(HoldsAPlace)); }

void DropOldest(ObjectList& targeters, const ObjectHandle& spared = nullptr) {
  const auto oldest = std::ranges::find_if(targeters, [&](const ObjectHandle& targeter) { return targeter != spared; });
  if (oldest != targeters.end()) targeters.erase(oldest);
}

}  // namespace

bool TargeterLimitation::Matches(const EntityPtr& originator, ObjectHandle targeterObj) const {
  return HasConvertedTag(originator, targeterObj, targeterTags);
}

bool TargeterLimitation::CanBeTargetedBy(ObjectHandle targeter) {
  // The limit check runs first because it also cleans the lists, so the lookups find no departed
  // targeters. With a maximum of 2 and A and B listed, C is refused unless it has priority, while
  // A may go on.
  return !IsAtTargeterLimit() || ContainsTargeter(targeter) || ListHas(priorityTargeters, targeter);
}

bool TargeterLimitation::IsAtTargeterLimit() {
  CurrentTargetersCleaner();
  return std::ssize(currentTargeters) >= maxNumberOfTargeters;
}

bool TargeterLimitation::ContainsTargeter(ObjectHandle targeterObj) const {
  return ListHas(currentTargeters, targeterObj);
}

void TargeterLimitation::CurrentTargetersCleaner() {
  DropDeparted(currentTargeters);
  DropDeparted(priorityTargeters);
  // AddTargeter can go past the maximum: with 2 allowed, A, B and C become B and C here.
  if (std::ssize(currentTargeters) > maxNumberOfTargeters) DropOldest(currentTargeters);
}

bool TargeterLimitation::AddPriorityTargeter(const EntityPtr& originator, ObjectHandle targeterObj) {
  if (!Matches(originator, targeterObj)) return false;
  if (ListHas(priorityTargeters, targeterObj)) return true;
  // Clearing out the departed first keeps an active one from being pushed out while a place is
  // free.
  DropDeparted(priorityTargeters);
  if (std::ssize(priorityTargeters) == maxNumberOfTargeters) DropOldest(priorityTargeters);
  priorityTargeters.push_back(targeterObj);
  return true;
}

bool TargeterLimitation::AddTargeter(const EntityPtr& originator, ObjectHandle targeterObj) {
  if (!Matches(originator, targeterObj)) return false;
  // At the limit, priority is traded for a place: with 2 allowed, A and B listed and C having
  // priority, A goes and C joins B. Below the limit, C is listed and keeps its priority too.
  if (ListHas(priorityTargeters, targeterObj) && IsAtTargeterLimit()) {
    std::erase(priorityTargeters, targeterObj);
    DropOldest(currentTargeters, targeterObj);
  }
  if (ContainsTargeter(targeterObj)) return false;
  currentTargeters.push_back(targeterObj);
  return true;
}

// Tags are not checked, so an object whose tags have changed since it was added still comes off
// both lists.
void TargeterLimitation::RemoveTargeter(ObjectHandle targeterObj) {
  std::erase(priorityTargeters, targeterObj);
  std::erase(currentTargeters, targeterObj);
}

void TargeterLimitation::ResetCurrentTargeters() {
  // lastResetTime starts at 0, so with the default interval the first reset comes no earlier than
  // 40 seconds of game time.
  if (!enableCurrentTargeterResets || Time::now() - lastResetTime < resetCurrentTargetersInterval) return;
  currentTargeters.clear();
  priorityTargeters.clear();
  lastResetTime = Time::now();
}

// A limitation that does not match has no say, so an object that matches none may target freely.
// Where several match, one that accepts is enough.
bool Tarq_StateManager::CanBeTargetedByObject(ObjectHandle targeter) {
  bool refused = false;
  for (TargeterLimitation& limit : TargeterLimitations) {
    if (!limit.enableTargeterLimit || !limit.Matches(meEntity(), targeter)) continue;
    if (limit.CanBeTargetedBy(targeter)) return true;
    refused = true;
  }
  return !refused;
}

void Tarq_StateManager::AddObjectToTargeterTracker(ObjectHandle targeter) {
  for (TargeterLimitation& limit : TargeterLimitations) {
    if (limit.enableTargeterLimit && limit.AddTargeter(meEntity(), targeter)) return;
  }
}

void Tarq_StateManager::AddObjectAsPriorityTargeter(ObjectHandle targeter) {
  for (TargeterLimitation& limit : TargeterLimitations) {
    if (limit.enableTargeterLimit && limit.AddPriorityTargeter(meEntity(), targeter)) return;
  }
}

void Tarq_StateManager::RemoveObjectFromTargeterTracker(ObjectHandle targeter) {
  for (TargeterLimitation& limit : TargeterLimitations) {
    if (limit.enableTargeterLimit) limit.RemoveTargeter(targeter);
  }
}

void Tarq_StateManager::ResetAllCurrentTargeters() {
  for (TargeterLimitation& limit : TargeterLimitations) {
    if (limit.enableTargeterLimit) limit.ResetCurrentTargeters();
  }
}

}  // namespace tarq
