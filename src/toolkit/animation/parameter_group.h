#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// A view of the settings that switch an animation on and off through an animator parameter. It must not outlive them.
///
/// Nothing is written without a name, to an absent or inactive animator, or for a value that does not parse. A Bool
/// value other than "True" or "False" is complained about: in the diagnostic log of `complainTo`, else in the engine's.
struct ParameterGroup {
  std::string_view name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  std::string_view onValue;
  std::string_view offValue;

  void SwitchOn(Handle<Animator> animator, const EntityPtr& complainTo = nullptr) const;
  /// Also for an animator whose object is inactive, which then has the value once it is shown.
  void SwitchOnEvenIfHidden(Handle<Animator> animator) const;
  /// A trigger has no off.
  void SwitchOff(Handle<Animator> animator, const EntityPtr& complainTo = nullptr) const;
};

}  // namespace tarq

/// The settings `<prefix>AnimatorParameter`, `...ParameterType`, `...OnValue` and `...OffValue` of `owner`.
#define PARAMETER_GROUP(owner, prefix)                                                              \
  (::tarq::ParameterGroup{(owner).prefix##AnimatorParameter, (owner).prefix##AnimatorParameterType, \
                          (owner).prefix##AnimatorOnValue, (owner).prefix##AnimatorOffValue})
