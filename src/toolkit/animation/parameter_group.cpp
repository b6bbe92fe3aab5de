/*
 * Writes one animator parameter from values that are kept as text. The public methods pick the on
 * or the off value, and Write parses it by the type of the parameter. Text that does not parse
 * leaves the parameter as it was.
 */
#include "toolkit/animation/parameter_group.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "toolkit/entity/entity.h"

namespace tarq {

namespace {

// This only reports: Write parses the value afterwards all the same, so another spelling that
// ParseBool accepts is still applied. Without an entity to complain to, the message goes to the
// general log.
void CheckBoolSpelling(std::string_view value, const EntityPtr& complainTo) {
  if (value == "True" || value == "False") return;
  const std::string complaint =
      "Animation unable to start for Boolean type - Make sure on and off are True/False values";
  if (complainTo) {
    complainTo->AddToDiagnosticLog(complaint);
  } else {
    Log::Info(complaint);
  }
}

// A write to an inactive object is dropped, not kept for later, unless `evenIfHidden` is set.
void Write(const ParameterGroup& group, std::string_view value, const Handle<Animator>& animator,
           const EntityPtr& complainTo, bool evenIfHidden = false) {
  if (group.name.empty() || !animator || (!evenIfHidden && !animator->object().activeInHierarchy())) return;
  switch (group.type) {
    case AnimatorParameterType::Float:
      if (const auto number = engine::ParseFloat(value)) animator->SetFloat(group.name, *number);
      break;
    case AnimatorParameterType::integer:
      if (const auto number = engine::ParseInt(value)) animator->SetInteger(group.name, *number);
      break;
    case AnimatorParameterType::Bool:
      CheckBoolSpelling(value, complainTo);
      if (const auto flag = engine::ParseBool(value)) animator->SetBool(group.name, *flag);
      break;
    // A trigger is fired whatever `value` says.
    case AnimatorParameterType::Trigger: animator->SetTrigger(group.name); break;
  }
}

}  // namespace

void ParameterGroup::SwitchOn(Handle<Animator> animator, const EntityPtr& complainTo) const {
  Write(*this, onValue, animator, complainTo);
}

void ParameterGroup::SwitchOnEvenIfHidden(Handle<Animator> animator) const {
  Write(*this, onValue, animator, nullptr, true);
}

void ParameterGroup::SwitchOff(Handle<Animator> animator, const EntityPtr& complainTo) const {
  // A trigger has no off state, and Write would fire it again here.
  if (type != AnimatorParameterType::Trigger) Write(*this, offValue, animator, complainTo);
}

}  // namespace tarq
