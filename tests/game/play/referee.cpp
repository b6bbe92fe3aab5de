/*
 * Watches a fight after each frame and records its outcome, length, deeds and the hero's health,
 * along with anything that breaks the rules. The fighters are listed once, at construction, so the
 * enemies must already be in the scene. Each Watch compares them with what the one before it
 * noted, and so has to follow every frame.
 */
#include "referee.h"

#include <algorithm>

#include <fmt/core.h>
#include "engine/core/time.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene.h"
#include "game/shell/kill_counter.h"
#include "sight.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/entity/entity.h"
#include "toolkit/state/state_manager.h"

namespace game::play {
namespace {

constexpr float kLongestLull = 30;         // seconds in which nobody is hurt
constexpr float kFarthestFromMesh = 4.5F;  // metres; allows for a jump from the head of a boss

// Drops the rank, so VeteranBoss and Boss are counted under the same kind.
std::string KindOf(const SceneObject& fighter) {
  constexpr std::string_view kRank = "Veteran";
  return fighter.name().substr(fighter.name().starts_with(kRank) ? kRank.size() : 0);
}

}  // namespace

Referee::Referee() : startedAt_(Time::now()), lastWatchAt_(startedAt_), lastWoundAt_(startedAt_) {
  tarq::ObjectList everyone = Scene::FindAllWithTag("Enemy");
  // The hero must come first: the other methods take the front of the list to be him.
  everyone.emplace(everyone.begin(), &Hero());
  for (const ObjectHandle& object : everyone) fighters_.push_back({object, KindOf(*object), HealthOf(*object)});
  record_.lowestHealth = fighters_.front().health;
}

void Referee::Watch() {
  // Has to come before the loop, which overwrites the health it judges by.
  Decide();
  for (Fighter& fighter : fighters_) {
    // An inactive fighter keeps the health last noted, so one noted at zero still counts as
    // fallen.
    if (!fighter.object->activeInHierarchy()) continue;
    NoteDeeds(fighter);
    NoteHealth(fighter);
    CheckFooting(fighter);
  }
  if (Time::now() - lastWoundAt_ > kLongestLull) record_.faults.insert("the fight has stalled");
  // Set only after all fighters are noted, because NoteDeeds uses the old time to tell new effects
  // from old ones.
  lastWatchAt_ = Time::now();
  record_.seconds = Time::now() - startedAt_;
}

void Referee::NoteDeeds(Fighter& fighter) {
  tarq::Tarq_Controller& controller = *fighter.object->GetComponent<tarq::Tarq_Controller>();
  for (const tarq::AbilityPtr& ability : controller.activatingAbilities) {
    // An ability stays in the list over several frames, so its activation time serves to count it
    // once.
    if (ability->abilityActivationTime <= fighter.lastActivationAt) continue;
    fighter.lastActivationAt = ability->abilityActivationTime;
    ++record_.deeds[fighter.kind + " uses " + ability->name];
  }
  const bool wasGuarding = fighter.guarding;
  fighter.guarding = controller.IsWeaponBlocking() || controller.isCurrentlyWeaponParrying();
  // Only the change from open to guarded counts, so a guard held for 50 frames is one deed.
  if (fighter.guarding && !wasGuarding) {
    ++record_.deeds[fighter.kind + (controller.IsWeaponBlocking() ? " guards" : " parries")];
  }

  for (const auto& [originator, effects] : fighter.object->GetComponent<tarq::Tarq_StateManager>()->ActiveEffects) {
    for (const tarq::ActiveEffectPtr& active : effects) {
      if (active->activationTime <= lastWatchAt_ || active->effect->effectName != "AdjustHealth") continue;
      const SceneObject& doer = *originator->gameObject();
      ++record_.deeds[KindOf(doer) + " lands " + active->abilityName];
      // Helping one's own side and hurting the other are in order. A negative potency from one
      // enemy on another gives true != false, which is a fault.
      if ((doer.tag() == fighter.object->tag()) != (active->effect->potency > 0)) {
        record_.faults.insert(fmt::format("{} lands {} on {}", doer.name(), active->abilityName, fighter.kind));
      }
    }
  }
}

void Referee::NoteHealth(Fighter& fighter) {
  // Health below zero is noted as exactly zero, which Decide compares with.
  const float before = std::exchange(fighter.health, std::max(0.0F, HealthOf(*fighter.object)));
  if (before == 0 && fighter.health > 0) record_.faults.insert(fighter.kind + " rises from the dead");
  if (fighter.health >= before) return;
  lastWoundAt_ = Time::now();
  // Any fighter's wound ends a lull, but only the hero's losses go into the record.
  if (&fighter != &fighters_.front()) return;
  record_.healthLost += before - fighter.health;
  record_.lowestHealth = std::min(record_.lowestHealth, fighter.health);
}

void Referee::CheckFooting(const Fighter& fighter) {
  if (!engine::Navigation::NearestPoint(fighter.object->position(), kFarthestFromMesh)) {
    record_.faults.insert(fighter.kind + " has left the arena");
  }
}

/// By the health of the last frame, which the game has had time to notice.
void Referee::Decide() {
  const auto hasFallen = [](const Fighter& fighter) { return fighter.health == 0; };
  // Tested first, so a frame in which the hero and the last enemy have both fallen is a loss.
  if (hasFallen(fighters_.front())) {
    record_.outcome = Outcome::Lost;
    return;
  }
  // The hero is standing at this point, so the count holds enemies only.
  const auto fallen = std::ranges::count_if(fighters_, hasFallen);
  const KillsForLevel& counter = *Scene::FindComponent<KillsForLevel>();
  if (counter.currentnumberofkills < fallen) record_.faults.insert("a kill is not counted");
  // The list includes the hero, so five fighters mean four required kills.
  if (counter.RequiredNumberofkills != std::ssize(fighters_) - 1) {
    record_.faults.insert("the mission does not ask for all its enemies");
  }
  if (fallen >= counter.RequiredNumberofkills) record_.outcome = Outcome::Won;
}

}  // namespace game::play
