/*
 * Reads and changes an entity's stats by name and keeps its list of tags. The integration type
 * picks where a stat lives: in the component's own EntityStatList, or in one of two stat systems
 * reached through the entity. A name missing from the own list is no error: a read gives 0 and a
 * write is dropped.
 */
#include <algorithm>

#include "toolkit/controller/list_search.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

// Gives the first of several stats with the same name, or null if there is none. The pointer leads
// into the vector, so it is good only until stats are added or removed.
EntityStat* FindStat(std::vector<EntityStat>& stats, const std::string& name) {
  const auto found = std::ranges::find(stats, name, &EntityStat::statName);
  return found != stats.end() ? &*found : nullptr;
}

}  // namespace

float Tarq_StateManager::GetStatValue(const std::string& statName, TarqIntegrationType integrationType,
                                      BVStatType bvStatType) {
  // bvStatType matters only for the two types that go through the entity; the own list ignores it.
  if (integrationType == TarqIntegrationType::Brevant) return meEntity()->GetBVStatValue(statName, bvStatType);
  if (integrationType == TarqIntegrationType::Brevant2) return meEntity()->GetBV2StatValue(statName, bvStatType);
  const EntityStat* stat = FindStat(EntityStatList, statName);
  return stat != nullptr ? stat->GetValue() : 0;
}

void Tarq_StateManager::SetStatValue(const std::string& statName, float value, TarqIntegrationType integrationType,
                                     BVStatType bvStatType) {
  switch (integrationType) {
    case TarqIntegrationType::Tarq:
      if (EntityStat* stat = FindStat(EntityStatList, statName)) stat->SetValue(value);
      break;
    case TarqIntegrationType::Brevant: meEntity()->SetBVStatValue(statName, value, bvStatType); break;
    case TarqIntegrationType::Brevant2: meEntity()->SetBV2StatValue(statName, value, bvStatType); break;
    case TarqIntegrationType::Quorrin: break;
  }
}

void Tarq_StateManager::AdjustStatValue(const std::string& statName, float amount, TarqIntegrationType integrationType,
                                        BVStatType bvStatType) {
  switch (integrationType) {
    case TarqIntegrationType::Tarq:
      if (EntityStat* stat = FindStat(EntityStatList, statName)) stat->AdjustValue(amount);
      break;
    case TarqIntegrationType::Brevant: meEntity()->AdjustBVStatValue(statName, amount, bvStatType); break;
    case TarqIntegrationType::Brevant2: meEntity()->AdjustBV2StatValue(statName, amount, bvStatType, true); break;
    case TarqIntegrationType::Quorrin: break;
  }
}

// A tag added twice is stored twice.
void Tarq_StateManager::AddTarqTag(const std::string& tagName) { TarqTag.push_back(tagName); }

void Tarq_StateManager::RemoveTarqTag(const std::string& tagName) { EraseFirst(TarqTag, tagName); }

// The stored names are converted on each call, so the result can differ from what was added.
TextList Tarq_StateManager::GetTarqTags() { return Tarq_Utilities::ConvertTags(meEntity(), TarqTag); }

}  // namespace tarq
