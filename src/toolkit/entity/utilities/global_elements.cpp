// Finding global elements and flattening the abilities that they hold.

#include <algorithm>

#include "engine/assets/resources.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/entity/global_element.h"
#include "toolkit/entity/utilities.h"

namespace tarq {
namespace {

/// `path` holds the elements that led here; one of those met again would lead round in a circle.
void AppendAbilities(const Tarq_GlobalElement& element, std::vector<const Tarq_GlobalElement*>& path,
                     AbilityList& abilities) {
  // If A names B and B names A, the second visit to A returns here and adds nothing, while the
  // other abilities of both are still collected.
  if (std::ranges::find(path, &element) != path.end()) return;
  path.push_back(&element);
  for (const AbilityPtr& ability : element.ElementAbilities) {
    if (!ability) continue;
    if (Tarq_Utilities::NamesGlobalElement(ability->globalAbilities)) {
      // The named element's abilities take this entry's place in the order; the entry itself is
      // not added.
      if (ability->globalAbilities) AppendAbilities(*ability->globalAbilities, path, abilities);
    } else {
      abilities.push_back(ability);
    }
  }
  // Leaving the path again limits the check to the current chain: an element named by two entries
  // side by side is expanded twice, and only a circle is cut short.
  path.pop_back();
}

}  // namespace

Handle<Tarq_GlobalElement> Tarq_Utilities::GetGlobalElement(const std::string& globalElementName, bool includeWeapons,
                                                            bool includeAbilities, bool includeEffects) {
  const auto isIncluded = [&](Tarq_GlobalElement::GlobalElementType type) {
    using enum Tarq_GlobalElement::GlobalElementType;
    return type == AIRules || (type == Weapon && includeWeapons) || (type == Abilities && includeAbilities) ||
           (type == Effect && includeEffects);
  };
  Handle<Tarq_GlobalElement> last;
  for (const Handle<engine::Object>& asset : Resources::FindAllByName(globalElementName)) {
    const auto element = asset.As<Tarq_GlobalElement>();
    // Assets of other types may bear the same name and are passed over. Among several that fit,
    // the last one found wins.
    if (element && isIncluded(element->elementType)) last = element;
  }
  return last;
}

AbilityList Tarq_Utilities::GetAbilitiesFromGlobalElement(Handle<Tarq_GlobalElement> globalElement) {
  AbilityList abilities;
  std::vector<const Tarq_GlobalElement*> path;
  // An absent element gives an empty list.
  if (globalElement) AppendAbilities(*globalElement, path, abilities);
  return abilities;
}

}  // namespace tarq
