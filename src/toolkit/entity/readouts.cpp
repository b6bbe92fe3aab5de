#include "toolkit/entity/readouts.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/scalar.h"
#include "engine/core/text.h"
#include "engine/ui/slider.h"

namespace tarq {

void ShowAmount(const Tarq_TextReference& text, float value, float maximum) {
  if (text.HasText()) text.SetText(fmt::format("{}/{}", engine::TruncateToInt(value), engine::ToText(maximum)));
}

void ShowAmount(const Tarq_SliderReference& bar, float value, float maximum) {
  const Handle<Slider> slider = bar.Slider();
  if (!slider) return;
  slider->SetMaxValue(maximum);  // first, because the value is held to the range
  slider->SetValue(value);
}

void AppendLogLine(std::string& log, std::string_view line, int maxLines) {
  if (std::ranges::count(log, '\n') >= maxLines) {
    log.erase(log.rfind('\n') + 1);
    log.erase(0, log.find('\n') + 1);
  }
  log.append(line).push_back('\n');
  // An entry may hold line breaks of its own: each of them pushes out one more of the oldest lines of a full log.
  if (maxLines <= 0) return;
  auto lines = std::ranges::count(log, '\n');
  for (auto breaks = std::ranges::count(line, '\n'); breaks > 0 && lines > maxLines; --breaks, --lines) {
    log.erase(0, log.find('\n') + 1);
  }
}

}  // namespace tarq
