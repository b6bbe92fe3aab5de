/*
 * Collects the animation runners or the animators that a set of switches selects on an entity, its
 * scroll graphic and its weapon. Runners and Animators differ only in the accessors they put into
 * a Sources table. Gather walks the switches with that table and drops empty handles, so the list
 * holds only targets that exist.
 */
#include "toolkit/animation/animation_targets.h"

#include "toolkit/abilities/ability.h"
#include "toolkit/entity/entity.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {

namespace {

/// How one kind of target, runner or animator, is asked of each of the three places.
template <class T>
struct Sources {
  Handle<T> (*ofEntity)(Tarq_IEntity& entity);
  Handle<T> (Tarq_Ability::*ofScrollGraphic)(const EntityPtr& entity);
  std::vector<Handle<T>> (Weapon::*ofWeapon)();
};

// `entity` must not be null when onEntity is set, or when a switched-on place has no `ability` or
// `weapon` given, because it is then dereferenced.
template <class T>
std::vector<Handle<T>> Gather(const AnimationTargets& targets, const Sources<T>& sources, const EntityPtr& entity,
                              Tarq_Ability* ability, Weapon* weapon) {
  std::vector<Handle<T>> found;
  if (targets.onEntity) found.push_back(sources.ofEntity(*entity));
  if (targets.onScrollGraphic) {
    if (ability == nullptr) ability = entity->currentScrollAbility().get();
    if (ability != nullptr) found.push_back((ability->*sources.ofScrollGraphic)(entity));
  }
  if (targets.onWeapon) {
    if (weapon == nullptr) weapon = entity->currentEquippedWeapon().get();
    if (weapon != nullptr) {
      for (const Handle<T>& target : (weapon->*sources.ofWeapon)()) found.push_back(target);
    }
  }
  // The accessors can answer with empty handles: an entity without a runner and a weapon with two
  // give a list of two.
  std::erase_if(found, [](const Handle<T>& target) { return !target; });
  return found;
}

}  // namespace

RunnerList AnimationTargets::Runners(const EntityPtr& entity, Tarq_Ability* ability, Weapon* weapon) const {
  // The lambda must stay free of captures, or it would not convert to the plain function pointer
  // in Sources.
  const Sources<Tarq_AnimationsRunner> sources = {[](Tarq_IEntity& owner) { return owner.animationRunner(); },
                                                  &Tarq_Ability::GetCurrentScrollAbilityAnimationRunner,
                                                  &Weapon::GetWeaponAnimationRunners};
  return Gather(*this, sources, entity, ability, weapon);
}

AnimatorList AnimationTargets::Animators(const EntityPtr& entity, Tarq_Ability* ability, Weapon* weapon) const {
  const Sources<Animator> sources = {[](Tarq_IEntity& owner) { return owner.animator(); },
                                     &Tarq_Ability::GetCurrentScrollAbilityAnimator, &Weapon::GetWeaponAnimators};
  return Gather(*this, sources, entity, ability, weapon);
}

}  // namespace tarq
