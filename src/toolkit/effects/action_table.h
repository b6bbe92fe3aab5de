#pragma once

#include "toolkit/effects/effect_use.h"

namespace tarq {

/// What an effect of one name does, and how its removal undoes that.
struct ActionRow {
  using Action = void (*)(const EffectUse& use);

  std::string_view name;
  Action action = nullptr;
  Action reversal = nullptr;  // null when the action stays done
  /// For an action on a value that stops at 0, such as a rate: the present value, which tells how much of a potency
  /// can take effect.
  float (*rateOf)(const Tarq_IEntity& entity) = nullptr;
  /// For an action that can find nothing to take away: whether it finds something on the entity now. The reversal
  /// gives back only after a pass that took something.
  bool (*findsWhatItTakes)(const EffectUse& use) = nullptr;
  /// For a switch: whether a copy of `other` switches what a copy of `mine` switches, but the other way.
  bool (*switchesBack)(const Effect& mine, const Effect& other) = nullptr;
};

/// Blanks around the name do not count, letter case does. Null for an unknown name.
const ActionRow* FindAction(std::string_view effectName);

}  // namespace tarq
