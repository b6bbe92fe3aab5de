/*
 * Answers whether two proxies must leave each other alone. Ignoring is stored once, in the list of
 * the proxy with the larger id, so the order of the arguments does not matter: for 3 and 9, the
 * list of 9 holds 3.
 */
#include "engine/physics/simulation/proxy.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace engine::physics {

bool AreIgnored(const Proxy& first, const Proxy& second) {
  const std::vector<ProxyId>& list = (first.id > second.id ? first : second).ignored;
  return std::find(list.begin(), list.end(), std::min(first.id, second.id)) != list.end();
}

void SetIgnored(Proxy& first, Proxy& second, bool ignored) {
  std::vector<ProxyId>& list = (first.id > second.id ? first : second).ignored;
  const ProxyId older = std::min(first.id, second.id);
  // Erased first, so that ignoring twice leaves one entry.
  std::erase(list, older);
  if (ignored) list.push_back(older);
}

bool IsCharacterAndOwnPart(const Proxy& first, const Proxy& second) {
  const auto owns = [](const Proxy& character, const Proxy& part) {
    return character.isCharacter && part.collider->object().IsWithin(character.collider->object());
  };
  return owns(first, second) || owns(second, first);
}

}  // namespace engine::physics
