#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/geometry/narrowphase.h"
#include "engine/physics/simulation/proxy.h"

namespace engine::physics {

/// The points at which two solid colliders touch: on the pair's `other`, with normals towards its `mover`.
struct Manifold {
  struct Points {
    std::array<Touch, kMaxContactPoints> touches;
    std::array<float, kMaxContactPoints> impulses{};  // of the last step, which the solver starts from
    std::size_t count = 0;
  };

  Points current;
  Points reported;  // the last ones that counted as a contact
  Narrowphase::MemoryPointer memory;
};

enum class ContactKind { None, Collision, Trigger };

/// Two proxies that are near each other.
class Pair {
 public:
  /// A mover takes the first place, else the older of the two.
  Pair(Proxy& older, Proxy& newer);

  static std::uint64_t KeyOf(const Proxy& older, const Proxy& newer) {
    return std::uint64_t{older.id} << 32 | newer.id;
  }
  std::uint64_t key() const { return key_; }
  Proxy& mover() const { return *mover_; }
  Proxy& other() const { return *other_; }
  /// Null until the two have been solid neighbours.
  Manifold* manifold() const { return manifold_.get(); }

  /// The kind of contact that the two would make if they touched.
  ContactKind PossibleKind() const;
  /// The contact that the listeners know of.
  ContactKind reportedKind() const { return reported_; }

  /// Brings the manifold of a solid pair up to date. Answers whether either collider had moved.
  bool UpdateManifold(Narrowphase& narrowphase, std::vector<Touch>& scratch);
  /// Keeps a fast body from passing into or through the other collider in this step.
  void LimitTravel() const;
  /// Judges the step that has just ended, and answers the contact that now holds.
  ContactKind Conclude(Narrowphase& narrowphase, std::vector<Touch>& scratch);

 private:
  bool TakeChange(ContactKind kind);
  bool PassedThrough(Narrowphase& narrowphase) const;
  /// Of the mover, as seen from the other.
  Vector3 RelativeTravel() const;

  std::uint64_t key_;
  Proxy* mover_;
  Proxy* other_;
  std::unique_ptr<Manifold> manifold_;
  std::uint32_t testedRevisions_ = 0;
  ContactKind testedKind_ = ContactKind::None;
  ContactKind reported_ = ContactKind::None;
  bool touching_ = false;   // when last tested
  bool metInStep_ = false;  // touched at some moment of this step
};

}  // namespace engine::physics
