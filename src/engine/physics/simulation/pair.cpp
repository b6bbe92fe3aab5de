#include "engine/physics/simulation/pair.h"

#include <algorithm>

#include "engine/physics/simulation/body.h"

namespace engine::physics {
namespace {

// A contact begins at a smaller gap than it ends at, so that resting shapes do not flicker. All in metres.
constexpr float kCollisionEnterGap = 0.002F;
constexpr float kTriggerExitGap = 0.002F;
constexpr float kFastTravel = 0.03F;
constexpr float kImpactDepth = 0.005F;
constexpr int kMostPlacesOnTheWay = 32;

Vector3 TravelOf(const Proxy& proxy) { return proxy.body != nullptr ? proxy.body->travel : Vector3(); }

float ImpulseNear(const Manifold::Points& points, const Touch& touch) {
  for (std::size_t i = 0; i < points.count; ++i) {
    if (Distance(points.touches[i].point, touch.point) < kContactReach / 2) return points.impulses[i];
  }
  return 0;
}

/// How far `moving` gets along `travel`, as a fraction, before its core is `depth` deep in `standing`.
std::optional<float> FractionToImpact(const Shape& moving, const Shape& standing, Vector3 travel, float depth) {
  const Rounded core = moving.Core();
  const float length = travel.Length();
  const auto hit = standing.Sweep(core.GrownBy(-std::min(depth, core.radius)), travel / length, length);
  return hit ? std::optional(hit->distance / length) : std::nullopt;
}

/// A box is at least twice its core's radius thick in every direction, so two boxes that overlap at some moment of the
/// way do so at one of a row of places no farther apart than this. A mesh may be a bare surface, and adds nothing.
float LongestStride(const Shape& a, const Shape& b) {
  return 2 * std::max(a.box() ? a.Core().radius : 0.0F, b.box() ? b.Core().radius : 0.0F);
}

/// Whether `moving`, which has come along `travel`, overlapped `standing` before it reached its place.
bool OverlappedOnTheWay(Narrowphase& narrowphase, const Shape& moving, const Shape& standing, Vector3 travel) {
  const float stride = LongestStride(moving, standing);
  const float places = stride > 0 ? std::ceil(travel.Length() / stride) : kMostPlacesOnTheWay;
  const int count = static_cast<int>(Clamp(places, 1.0F, static_cast<float>(kMostPlacesOnTheWay)));
  for (int place = 0; place < count; ++place) {
    const float left = 1 - static_cast<float>(place) / static_cast<float>(count);
    if (narrowphase.Overlap(moving.MovedBy(-travel * left), standing, kTouching)) return true;
  }
  return false;
}

}  // namespace

Pair::Pair(Proxy& older, Proxy& newer) : key_(KeyOf(older, newer)), mover_(&older), other_(&newer) {
  const auto agility = [](const Proxy& proxy) {
    return proxy.body && proxy.body->isDynamic() ? 2 : proxy.isMover() ? 1 : 0;
  };
  if (agility(newer) > agility(older)) std::swap(mover_, other_);
}

ContactKind Pair::PossibleKind() const {
  const Proxy& a = *mover_;
  const Proxy& b = *other_;
  const bool sameBody = a.body != nullptr && a.body == b.body;
  const bool possible = (a.isMover() || b.isMover()) && a.makesContacts && b.makesContacts && !sameBody &&
                        !AreIgnored(a, b) && !IsCharacterAndOwnPart(a, b);
  if (!possible) return ContactKind::None;
  return a.isTrigger || b.isTrigger ? ContactKind::Trigger : ContactKind::Collision;
}

Vector3 Pair::RelativeTravel() const { return TravelOf(*mover_) - TravelOf(*other_); }

bool Pair::TakeChange(ContactKind kind) {
  const std::uint32_t revisions = mover_->revision + other_->revision;
  const bool changed = revisions != testedRevisions_ || kind != testedKind_;
  testedRevisions_ = revisions;
  testedKind_ = kind;
  return changed;
}

bool Pair::UpdateManifold(Narrowphase& narrowphase, std::vector<Touch>& scratch) {
  if (!manifold_) manifold_ = std::make_unique<Manifold>();
  if (!TakeChange(ContactKind::Collision)) return false;

  narrowphase.FindTouches(mover_->shape, other_->shape, manifold_->memory, scratch);
  Manifold::Points points;
  for (const Touch& touch : scratch) {
    points.touches[points.count] = touch;
    points.impulses[points.count++] = ImpulseNear(manifold_->current, touch);
  }
  manifold_->current = points;

  touching_ =
      points.count > 0 && (reported_ == ContactKind::Collision || points.touches[0].distance <= kCollisionEnterGap);
  if (touching_) manifold_->reported = points;
  metInStep_ = metInStep_ || touching_;
  return true;
}

void Pair::LimitTravel() const {
  const Vector3 travel = RelativeTravel();
  if (travel.SquaredLength() < kFastTravel * kFastTravel) return;

  // Whatever it already rests on or slides along is the solver's business, and must not stop it here.
  const Manifold::Points& points = manifold_->current;
  const float depth = kImpactDepth + (points.count > 0 ? std::max(0.0F, -points.touches[0].distance) : 0.0F);
  const bool moverIsFaster = TravelOf(*mover_).SquaredLength() >= TravelOf(*other_).SquaredLength();
  const std::optional<float> fraction = moverIsFaster ? FractionToImpact(mover_->shape, other_->shape, travel, depth)
                                                      : FractionToImpact(other_->shape, mover_->shape, -travel, depth);
  if (!fraction || *fraction == 0) return;
  for (const Proxy* proxy : {mover_, other_}) {
    if (proxy->body != nullptr) proxy->body->LimitTravel(*fraction);
  }
}

// Catches what a fast projectile would skip, and an overlap that was there at activation but is over by now.
bool Pair::PassedThrough(Narrowphase& narrowphase) const {
  const Vector3 travel = RelativeTravel();
  if (travel.IsZero()) return false;
  const Shape& a = mover_->shape;
  const Shape& b = other_->shape;
  const Shape aAtStart = a.MovedBy(-travel);
  if (!a.rounded() && b.rounded()) return FractionToImpact(b, aAtStart, -travel, 0).has_value();
  // The core stands for all of a rounded shape, but for only the middle of a box.
  return FractionToImpact(aAtStart, b, travel, 0) || (!a.rounded() && OverlappedOnTheWay(narrowphase, a, b, travel));
}

ContactKind Pair::Conclude(Narrowphase& narrowphase, std::vector<Touch>& scratch) {
  const ContactKind kind = PossibleKind();
  const bool isKnown = reported_ == kind;
  if (kind == ContactKind::Collision) {
    UpdateManifold(narrowphase, scratch);
  } else if (TakeChange(kind)) {
    const bool near = kind == ContactKind::Trigger && !mover_->shape.empty() && !other_->shape.empty() &&
                      Swept(Grown(mover_->shape.SolidBounds(), kTriggerExitGap), -RelativeTravel())
                          .Intersects(other_->shape.SolidBounds());
    touching_ = near && narrowphase.Overlap(mover_->shape, other_->shape, isKnown ? kTriggerExitGap : kTouching);
    metInStep_ = near && !touching_ && !isKnown && PassedThrough(narrowphase);
  }
  const bool metBriefly = std::exchange(metInStep_, false) && !isKnown;
  reported_ = touching_ || metBriefly ? kind : ContactKind::None;
  return reported_;
}

}  // namespace engine::physics
