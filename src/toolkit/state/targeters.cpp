#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/time.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

bool Holds(const ObjectList& targeters, const ObjectHandle& targeter) {
  return std::find(targeters.begin(), targeters.end(), targeter) != targeters.end();
}

void DropDeparted(ObjectList& targeters) {
  std::erase_if(targeters, [](const ObjectHandle& targeter) { return !targeter || !targeter->activeInHierarchy(); });
}

void DropOldest(ObjectList& targeters, const ObjectHandle& spared = nullptr) {
  const auto oldest = std::ranges::find_if(targeters, [&](const ObjectHandle& targeter) { return targeter != spared; });
  if (oldest != targeters.end()) targeters.erase(oldest);
}

}  // namespace

bool TargeterLimitation::Matches(const EntityPtr& originator, ObjectHandle targeterObj) const {
  return Tarq_Utilities::ObjectHasTag(std::move(targeterObj), Tarq_Utilities::ConvertTags(originator, targeterTags));
}

bool TargeterLimitation::CanBeTargetedBy(ObjectHandle targeter) {
  return !IsAtTargeterLimit() || ContainsTargeter(targeter) || Holds(priorityTargeters, targeter);
}

bool TargeterLimitation::IsAtTargeterLimit() {
  CurrentTargetersCleaner();
  return std::ssize(currentTargeters) >= maxNumberOfTargeters;
}

bool TargeterLimitation::ContainsTargeter(ObjectHandle targeterObj) const {
  return Holds(currentTargeters, targeterObj);
}

void TargeterLimitation::CurrentTargetersCleaner() {
  DropDeparted(currentTargeters);
  DropDeparted(priorityTargeters);
  if (std::ssize(currentTargeters) > maxNumberOfTargeters) DropOldest(currentTargeters);
}

bool TargeterLimitation::AddPriorityTargeter(const EntityPtr& originator, ObjectHandle targeterObj) {
  if (!Matches(originator, targeterObj)) return false;
  if (Holds(priorityTargeters, targeterObj)) return true;
  DropDeparted(priorityTargeters);
  if (std::ssize(priorityTargeters) == maxNumberOfTargeters) DropOldest(priorityTargeters);
  priorityTargeters.push_back(targeterObj);
  return true;
}

bool TargeterLimitation::AddTargeter(const EntityPtr& originator, ObjectHandle targeterObj) {
  if (!Matches(originator, targeterObj)) return false;
  if (Holds(priorityTargeters, targeterObj) && IsAtTargeterLimit()) {
    std::erase(priorityTargeters, targeterObj);
    DropOldest(currentTargeters, targeterObj);
  }
  if (ContainsTargeter(targeterObj)) return false;
  currentTargeters.push_back(targeterObj);
  return true;
}

void TargeterLimitation::RemoveTargeter(ObjectHandle targeterObj) {
  std::erase(priorityTargeters, targeterObj);
  std::erase(currentTargeters, targeterObj);
}

void TargeterLimitation::ResetCurrentTargeters() {
  if (!enableCurrentTargeterResets || Time::now() - lastResetTime < resetCurrentTargetersInterval) return;
  currentTargeters.clear();
  priorityTargeters.clear();
  lastResetTime = Time::now();
}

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
