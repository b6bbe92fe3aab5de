#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/fwd.h"

namespace game::play {

enum class Outcome { Undecided, Won, Lost };

/// How a fight went.
struct FightRecord {
  Outcome outcome = Outcome::Undecided;
  float seconds = 0;
  float healthLost = 0;  // all the hero's wounds, mended or not
  float lowestHealth = 0;
  /// How often each kind of fighter did what: "Brawler uses Jab", "Hero lands Seeker", "Blocker guards". A veteran
  /// counts as one of its kind.
  std::map<std::string, int> deeds;
  /// What must never happen, and did.
  std::set<std::string> faults;
};

/// Watches the running mission, and changes nothing.
class Referee {
 public:
  Referee();

  /// After each frame.
  void Watch();
  const FightRecord& record() const { return record_; }

 private:
  struct Fighter {
    ObjectHandle object;
    std::string kind;
    float health = 0;
    bool guarding = false;
    float lastActivationAt = 0;  // game time
  };

  void NoteDeeds(Fighter& fighter);
  void NoteHealth(Fighter& fighter);
  void CheckFooting(const Fighter& fighter);
  void Decide();

  std::vector<Fighter> fighters_;  // the hero is the first
  FightRecord record_;
  float startedAt_;  // game times
  float lastWatchAt_;
  float lastWoundAt_;
};

}  // namespace game::play
