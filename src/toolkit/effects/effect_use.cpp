/*
 * Reads an effect's property texts as typed values and adapts flags and potency for the action
 * using them. The three readers share Require, which throws instead of falling back on a default.
 */
#include "toolkit/effects/effect_use.h"

#include <fmt/core.h>

#include "engine/core/text.h"
#include "toolkit/effects/effect.h"

namespace tarq {
namespace {

template <class T>
T Require(const std::optional<T>& value, std::string_view text, std::string_view expected) {
  if (!value) throw PropertyError(fmt::format("the property \"{}\" is not {}", text, expected));
  return *value;
}

}  // namespace

bool PropertyText::Bool() const { return Require(engine::ParseBool(text), text, "true or false"); }

int PropertyText::Int() const { return Require(engine::ParseInt(text), text, "a whole number"); }

float PropertyText::Float() const { return Require(engine::ParseFloat(text), text, "a number"); }

bool EffectUse::Switched(bool flag) const { return reversing ? Effect::ReverseBoolean(flag) : flag; }

// The fraction is dropped, not rounded: 2.9 gives 2, and -2.9 gives -2.
int EffectUse::wholePotency() const { return engine::TruncateToInt(potency); }

}  // namespace tarq
