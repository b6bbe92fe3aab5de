/*
 * Turns an effect's activation, removal or failure to activate into a floating text or a line in
 * the target's effect log. The action passed in selects the text, and the matching switch decides
 * whether it appears. The configurable texts go through ReplacePlaceHolders, which reads
 * appliedEffectPotency, so the potency must be calculated before a text that mentions it is built.
 */
#include <fmt/core.h>

#include <cmath>

#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "toolkit/effects/effect.h"
#include "toolkit/entity/entity.h"

namespace tarq {
namespace {

// The fallback covers both a null entity and one without an object. The result is only a view, so
// use it at once instead of storing it.
std::string_view NameOf(const EntityPtr& entity, std::string_view fallback = {}) {
  const ObjectHandle object = entity ? entity->gameObject() : nullptr;
  return object ? std::string_view(object->name()) : fallback;
}

}  // namespace

// The arguments are taken by value so that the coroutine keeps its own copies. The target must not
// be null. The critical-hit colour is passed with its own alpha, while the other colours are made
// opaque.
Routine Effect::ActivateTextGraphic(EntityPtr target, std::string abilityName, EffectAction action,
                                    EntityPtr originator, bool wasCriticalHit) {
  if (action == EffectAction::Add && addToEffectText) {
    target->DisplayTextGraphic(ReplacePlaceHolders(effectText, abilityName, target, originator), effectTextDuration,
                               wasCriticalHit ? potencyCriticalHitColor : effectTextColour.WithAlpha(1), originator);
  } else if (action == EffectAction::Remove && removeEffectAddToEffectText) {
    target->DisplayTextGraphic(ReplacePlaceHolders(removeEffectText, abilityName, target, originator),
                               removeEffectTextDuration, removeEffectTextColour.WithAlpha(1), originator);
  }
  // Nothing is awaited; this statement is what makes the function a coroutine.
  co_return;
}

void Effect::LogEffectText(const EntityPtr& target, const std::string& abilityName, EffectAction action,
                           const EntityPtr& originator) {
  if (!target) return;
  if (action == EffectAction::Add && addToEffectLog) {
    target->AddToEffectLog(ReplacePlaceHolders(effectLogText, abilityName, target, originator));
  } else if (action == EffectAction::Remove && removeEffectAddToEffectLog) {
    target->AddToEffectLog(ReplacePlaceHolders(removeEffectLogText, abilityName, target, originator));
  } else if (action == EffectAction::OutOfRange && showNonActivationReason) {
    // The two non-activation lines are built from fixed wording and do not pass through the
    // placeholders.
    target->AddToEffectLog(
        fmt::format("{} is not in range of {}. {} did not activate", NameOf(target), abilityName, effectName));
  } else if (action == EffectAction::NoEffect && showNonActivationReason) {
    target->AddToEffectLog(fmt::format("{} {} had no effect on {}", abilityName, effectName, NameOf(target)));
  }
}

std::string Effect::ReplacePlaceHolders(const std::string& text, const std::string& abilityName,
                                        const EntityPtr& target, const EntityPtr& originator) const {
  if (!engine::Contains(text, "#")) return text;
  // The replacements run one after another on the same string, so a placeholder inside an inserted
  // name is filled too if its turn comes later.
  std::string filled = engine::ReplaceAll(text, "#Origin#", NameOf(originator, "The originator"));
  filled = engine::ReplaceAll(filled, "#Target#", NameOf(target));
  // The sign is dropped and at most seven significant digits are kept: -12.5 reads "12.5" and -10
  // reads "10". The text itself has to say whether it was damage or healing.
  filled = engine::ReplaceAll(filled, "#Potency#", fmt::format("{:.7G}", std::abs(appliedEffectPotency)));
  filled = engine::ReplaceAll(filled, "#Ability#", abilityName);
  return engine::ReplaceAll(filled, "#Effect#", effectName);
}

}  // namespace tarq
