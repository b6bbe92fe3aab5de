/*
 * Reads the short list and number forms of the particle settings; the two-item lists share a
 * helper that checks their length before it touches an item.
 */
#include "engine/render/particle_settings.h"

#include "engine/core/settings_table.h"

namespace engine {
namespace {

template <class First, class Second>
void ReadPair(const DataNode& node, First& first, Second& second, std::string_view form) {
  if (node.size() != 2) node.Fail("expected " + std::string(form));
  first = ReadValue<First>(node[0]);
  second = ReadValue<Second>(node[1]);
}

}  // namespace

DEFINE_SETTINGS(Spread);
DEFINE_SETTINGS(ParticleBurst);
DEFINE_SETTINGS(ColorStop);

void Spread::ReadShortForm(const DataNode& node) {
  if (node.Is(Json::Kind::List)) return ReadPair(node, least, most, "a number or [least, most]");
  // A lone number sets both ends: 2 becomes 2 to 2, which leaves nothing to chance.
  least = most = node.AsFloat();
}

void ParticleBurst::ReadShortForm(const DataNode& node) { ReadPair(node, time, count, "[time, count]"); }

void ColorStop::ReadShortForm(const DataNode& node) { ReadPair(node, time, color, "[time, color]"); }

}  // namespace engine
