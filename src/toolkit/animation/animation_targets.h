#pragma once

#include "toolkit/fwd.h"

namespace tarq {

/// A view of the three switches that say where an animation plays.
///
/// The lists hold what exists, in the order of the switches. The scroll graphic is that of `ability` and the weapon is
/// `weapon`, where given; otherwise they are the entity's current ones.
struct AnimationTargets {
  bool onEntity = true;
  bool onScrollGraphic = false;
  bool onWeapon = false;

  RunnerList Runners(const EntityPtr& entity, Tarq_Ability* ability = nullptr, Weapon* weapon = nullptr) const;
  AnimatorList Animators(const EntityPtr& entity, Tarq_Ability* ability = nullptr, Weapon* weapon = nullptr) const;
};

}  // namespace tarq

/// The settings `<prefix>AnimationRunnerOnEntity`, `...OnScrollGraphic` and `...OnWeapon` of `owner`.
#define RUNNER_TARGETS(owner, prefix)                                                                                \
  (::tarq::AnimationTargets{(owner).prefix##AnimationRunnerOnEntity, (owner).prefix##AnimationRunnerOnScrollGraphic, \
                            (owner).prefix##AnimationRunnerOnWeapon})

/// The settings `<prefix>AnimateOnEntity`, `...OnScrollGraphic` and `...OnWeapon` of `owner`.
#define ANIMATOR_TARGETS(owner, prefix)                                                              \
  (::tarq::AnimationTargets{(owner).prefix##AnimateOnEntity, (owner).prefix##AnimateOnScrollGraphic, \
                            (owner).prefix##AnimateOnWeapon})
