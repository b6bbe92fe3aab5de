#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/geometry/shape.h"

struct btDbvtNode;

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace engine::physics {

class Body;

using ProxyId = std::uint32_t;

/// A collider as the simulation knows it, from being switched on to being switched off. A collider that comes back
/// gets a new proxy, which is how its contacts and ignored pairs are forgotten. A step reads most of it, so it starts a
/// cache line.
struct alignas(64) Proxy {
  Collider* collider = nullptr;
  ProxyId id = 0;  // counts up; the source of every fixed order
  Body* body = nullptr;
  Shape shape;
  std::uint32_t revision = 0;  // counts the updates of all this
  int layer = 0;
  bool isTrigger = false;
  bool isCharacter = false;
  bool isCharacterBody = false;  // a character controller, or a solid collider beside one or beside a navigation agent
  bool makesContacts = true;
  bool stale = false;    // waits for an update
  bool removed = false;  // lingers only until its pairs are gone
  bool seeksPairs = false;
  bool leafAmongMovers = false;  // which tree of the broadphase holds the leaf
  bool changedBody = false;      // since its contacts were last reported
  btDbvtNode* leaf = nullptr;    // null while the shape is empty
  /// While `changedBody`: the object of the body it had when its contacts were last reported, or its own object when
  /// it had none. That object heard of the contacts that go on from then, so it is the one to hear them end.
  Handle<SceneObject> formerBodyObject;
  std::vector<ProxyId> ignored;  // only older proxies, so that the terrain collects nothing from passing projectiles

  /// Two proxies make contact only when one of them is a mover.
  bool isMover() const { return body != nullptr || isCharacter; }
};

bool AreIgnored(const Proxy& first, const Proxy& second);
void SetIgnored(Proxy& first, Proxy& second, bool ignored);
/// A character controller ignores the colliders on and below its own object.
bool IsCharacterAndOwnPart(const Proxy& first, const Proxy& second);

}  // namespace engine::physics
