#pragma once

#include <array>
#include <vector>

#include "engine/physics/contact.h"
#include "engine/physics/simulation/pair.h"

namespace engine::physics {

/// The enters, stays and exits of one step. They are collected first, since a listener may change anything.
class ContactReports {
 public:
  /// Notes what has become of a pair's contact. The pair's proxies and manifold must last until Deliver.
  void Add(const Pair& pair, ContactKind before, ContactKind after);
  void Deliver();

 private:
  using Hook = void (ContactListener::*)(const Contact&);

  struct Side {
    const Proxy* proxy;
    SceneObject* object;
    SceneObject* bodyObject;  // its own object when it has no body, and null when that of a former body is gone
    bool tellsObject = true;
    bool tellsBodyObject = true;  // when that is another
  };
  using Sides = std::array<Side, 2>;  // the mover's, then the other's
  struct Report {
    Hook hook;
    Sides sides;
    const Manifold* manifold;  // null for a trigger contact
  };

  /// As the listeners knew them when contacts were last reported, or as they are now.
  static Sides SidesOf(const Pair& pair, bool asReported);
  void Add(const Pair& pair, Hook hook, ContactKind kind, const Sides& sides);
  /// Where a collider has changed body, its former body's object hears the contact end and the new one's hears it
  /// begin.
  void AddStay(const Pair& pair, ContactKind kind);
  static void DeliverTo(const Side& receiver, const Side& partner, const Report& report);

  std::vector<Report> reports_;
};

}  // namespace engine::physics
