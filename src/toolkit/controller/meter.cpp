/*
 * Puts a value and its maximum on a text or a bar, skipping a reference that has none.
 */
#include "toolkit/controller/meter.h"

#include <fmt/format.h>

#include "engine/core/scalar.h"
#include "engine/core/text.h"
#include "engine/ui/slider.h"

namespace tarq {

void ShowAmount(const Tarq_TextReference& text, float value, float maximum) {
  // The value is cut, not rounded: 37.9 reads as 37.
  if (text.HasText()) text.SetText(fmt::format("{}/{}", engine::TruncateToInt(value), engine::ToText(maximum)));
}

void ShowAmount(const Tarq_SliderReference& bar, float value, float maximum) {
  const Handle<Slider> slider = bar.Slider();
  if (!slider) return;
  slider->SetMaxValue(maximum);  // first, because the value is held to the range
  slider->SetValue(value);
}

}  // namespace tarq
