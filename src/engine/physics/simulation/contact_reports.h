#pragma once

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
    SceneObject* bodyObject;
  };
  struct Report {
    Hook hook;
    Side mover;
    Side other;
    const Manifold* manifold;  // null for a trigger contact
  };

  void Add(const Pair& pair, Hook hook, ContactKind kind);
  static void DeliverTo(const Side& receiver, const Side& partner, const Report& report);

  std::vector<Report> reports_;
};

}  // namespace engine::physics
