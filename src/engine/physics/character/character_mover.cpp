#include "engine/physics/character/character_mover.h"

#include <algorithm>
#include <optional>

#include "engine/physics/simulation/body.h"

namespace engine::physics {
namespace {

constexpr int kMaxSlides = 6;
constexpr int kMaxPushes = 4;
constexpr float kSteepestSlopeLimit = 85;  // degrees
constexpr float kTolerance = 0.001F;       // m
constexpr float kGroundReach = kSkin + 0.01F;

Vector3 Flat(Vector3 v) { return v.WithY(0); }

/// `motion` without the part that runs into a surface.
Vector3 Deflected(Vector3 motion, Vector3 normal) { return motion - normal * std::min(0.0F, Dot(motion, normal)); }

bool RunsInto(Vector3 motion, Vector3 normal) { return Dot(motion.Normalized(), normal) < -0.01F; }

/// Met straight from above, the crown of another character turns a fall into no way at all, and the character would
/// hang on it. The way that it slips off instead, as from a peak: to the side that the crown leans to, or to the right.
std::optional<Vector3> SlipOffTheCrown(const Obstruction& hit) {
  constexpr float kLeastLean = 0.001F;
  const Vector3 lean = Flat(hit.touch.normal);
  // A head that meets the feet of one above it only bumps.
  if (!hit.proxy->isCharacterBody || hit.touch.normal.y <= 0 || lean.Length() >= kLeastLean) return std::nullopt;
  return lean.IsZero() ? Vector3::Right() : lean.Normalized();
}

}  // namespace

CharacterMover::Outcome CharacterMover::Move(const Broadphase& broadphase, const Proxy& character,
                                             const Request& request) {
  const Vector3 motion = request.motion;
  capsule_ = request.capsule;
  stepHeight_ = request.stepHeight > 0 ? std::min(request.stepHeight, 2 * capsule_.bounds().extents.y) : 0;
  flattestWall_ =
      std::cos(Radians(request.slopeLimit > 0 ? std::min(request.slopeLimit, kSteepestSlopeLimit) : 0)) - 1e-3F;
  touched_.clear();

  GatherSurroundings(broadphase, character, motion);
  if (LeaveMesh()) GatherSurroundings(broadphase, character, motion);
  RestoreSkin();

  const bool rises = motion.y > kTolerance;
  const std::optional<Obstruction> startGround = rises ? std::nullopt : FindGround();
  if (motion.y > 0) SlideFreely({0, motion.y, 0}, /*stopsOnGround=*/false);
  MoveSideways(Flat(motion), startGround);
  if (motion.y < 0) SlideFreely({0, motion.y, 0}, /*stopsOnGround=*/true);
  if (startGround) FollowGroundDown(Flat(motion).Length());
  RestoreSkin();

  const std::optional<Obstruction> ground = FindGround();
  if (ground) touched_.push_back(*ground);
  return {capsule_.a - request.capsule.a, ground.has_value(), FeetDrop(ground, request.feetDrop)};
}

void CharacterMover::GatherSurroundings(const Broadphase& broadphase, const Proxy& character, Vector3 motion) {
  // A slide can turn the motion any way, and a slope lifts it on top of that.
  const float sideways = motion.Length() + capsule_.radius + 2 * kSkin;
  const float upOrDown = sideways + Flat(motion).Length() / flattestWall_ + 2 * stepHeight_;
  const Bounds own = capsule_.bounds();
  surroundings_.Gather(broadphase, character, {own.center, own.extents + Vector3(sideways, upOrDown, sideways)});
}

bool CharacterMover::LeaveMesh() {
  const std::optional<Obstruction> inside = surroundings_.WayOutOfMesh(capsule_);
  if (inside) capsule_ = capsule_.MovedBy(PushFor(inside->touch));
  return inside.has_value();
}

// Straight up from walkable ground, so that standing on a slope never creeps downhill.
Vector3 CharacterMover::PushFor(const Touch& touch) const {
  const float depth = kSkin - touch.distance;
  return IsWalkable(touch.normal) ? Vector3::Up() * (depth / touch.normal.y) : touch.normal * depth;
}

// Pushes are swept, so that an enemy cannot press the character through a wall. Loose bodies give way instead.
void CharacterMover::RestoreSkin() {
  for (int push = 0; push < kMaxPushes; ++push) {
    std::optional<Obstruction> deepest;
    surroundings_.ForEachWithin(capsule_, kSkin - kTolerance, [&deepest](const Obstruction& found) {
      const bool givesWay = found.proxy->body != nullptr && found.proxy->body->isDynamic();
      if (!givesWay && (!deepest || found.touch.distance < deepest->touch.distance)) deepest = found;
    });
    if (!deepest) return;
    touched_.push_back(*deepest);
    SlideFreely(PushFor(deepest->touch), /*stopsOnGround=*/false);
  }
}

void CharacterMover::MoveSideways(Vector3 motion, const std::optional<Obstruction>& ground) {
  const Rounded start = capsule_;
  const float groundHeight = ground ? std::max(ground->touch.point.y, tip().y - kSkin) : 0;
  const bool blocked = Walk(motion, Slopes::Climb);
  if (!blocked || !ground || stepHeight_ == 0) return;

  const Rounded walked = std::exchange(capsule_, start);
  const std::size_t touchedByWalking = touched_.size();
  if (StepUp(motion, groundHeight) && Dot(capsule_.a - walked.a, motion.Normalized()) > 0.01F * motion.Length()) return;
  capsule_ = walked;
  touched_.resize(touchedByWalking);
}

bool CharacterMover::Walk(Vector3 motion, Slopes slopes) {
  Vector3 travel = motion;
  float shareLeft = 1;
  std::optional<Vector3> wall;
  for (int slide = 0; slide < kMaxSlides && !travel.IsZero(); ++slide) {
    const float planned = travel.Length();
    const std::optional<Obstruction> hit = Advance(travel);
    if (!hit) break;
    shareLeft *= travel.Length() / planned;

    const Vector3 normal = hit->touch.normal;
    if (slopes == Slopes::Climb && IsWalkable(normal) && !hit->proxy->isCharacterBody) {
      travel.y = -Dot(Flat(travel), normal) / normal.y;
      continue;
    }
    // Sliding starts from the motion that was asked for, so that a corner holds the character still.
    const std::optional<Vector3> earlierWall = std::exchange(wall, Flat(normal).Normalized());
    travel = Deflected(motion * shareLeft, *wall);
    if (earlierWall && RunsInto(travel, *earlierWall)) break;
  }
  return wall.has_value();
}

bool CharacterMover::StepUp(Vector3 motion, float groundHeight) {
  Vector3 rise = Vector3::Up() * stepHeight_;
  Advance(rise);
  Walk(motion, Slopes::Block);
  Vector3 fall = Vector3::Down() * (2 * stepHeight_ - rise.y);
  const std::optional<Obstruction> landing = Advance(fall);
  return landing && landing->touch.point.y - groundHeight <= stepHeight_ + kTolerance && Supports(*landing);
}

void CharacterMover::SlideFreely(Vector3 motion, bool stopsOnGround) {
  Vector3 travel = motion;
  std::optional<Vector3> earlier;
  for (int slide = 0; slide < kMaxSlides && !travel.IsZero(); ++slide) {
    const std::optional<Obstruction> hit = Advance(travel);
    if (!hit || (stopsOnGround && Supports(*hit))) return;

    const Vector3 normal = hit->touch.normal;
    if (const std::optional<Vector3> slip = SlipOffTheCrown(*hit)) {
      travel = *slip * travel.Length();
      earlier = normal;
      continue;
    }
    const Vector3 deflected = Deflected(travel, normal);
    const bool inCrease = earlier && RunsInto(deflected, *earlier);
    travel = inCrease ? Project(travel, Cross(normal, *earlier)) : deflected;
    if (Dot(travel, motion) <= 0) return;
    earlier = normal;
  }
}

void CharacterMover::FollowGroundDown(float distanceWalked) {
  const float steepestDescent = distanceWalked * std::tan(std::acos(flattestWall_));
  const auto hit =
      surroundings_.Sweep(capsule_, Vector3::Down() * (std::max(stepHeight_, steepestDescent) + kTolerance));
  if (!hit) return;
  const Rounded above = std::exchange(capsule_, capsule_.MovedBy(Vector3::Down() * hit->touch.distance));
  if (!Supports(*hit)) capsule_ = above;
}

std::optional<Obstruction> CharacterMover::Advance(Vector3& travel) {
  const std::optional<Obstruction> hit = surroundings_.Sweep(capsule_, travel);
  const Vector3 covered = hit ? travel * (hit->touch.distance / travel.Length()) : travel;
  capsule_ = capsule_.MovedBy(covered);
  travel -= covered;
  if (hit) touched_.push_back(*hit);
  return hit;
}

std::optional<Obstruction> CharacterMover::FindGround() const {
  std::optional<Obstruction> flattest;
  surroundings_.ForEachWithin(capsule_, kGroundReach, [&](const Obstruction& found) {
    if ((!flattest || found.touch.normal.y > flattest->touch.normal.y) && Supports(found)) flattest = found;
  });
  return flattest;
}

// Another character never carries it, so that it slides off a head as off a steep slope. The round end meets the edge
// of a step at a steep angle. Such an edge carries it when the top beyond is walkable and there is a floor close below;
// from the edge of a cliff it slips.
bool CharacterMover::Supports(const Obstruction& found) const {
  constexpr float kBeyondEdge = 0.005F;
  constexpr float kAboveEdge = 0.05F;
  if (found.proxy->isCharacterBody) return false;
  const Touch& touch = found.touch;
  if (IsWalkable(touch.normal)) return true;
  if (touch.normal.y < 0.01F) return false;
  const Vector3 beyond = touch.point - Flat(touch.normal).Normalized() * kBeyondEdge + Vector3::Up() * kAboveEdge;
  const std::optional<Touch> top = surroundings_.CastDown(beyond, 2 * kAboveEdge);
  return top && IsWalkable(top->normal) && surroundings_.CastDown(tip(), stepHeight_ + kGroundReach);
}

// On a slope the capsule rests on its side, with its tip in the air. The feet are lowered to the ground below the tip.
float CharacterMover::FeetDrop(const std::optional<Obstruction>& ground, float before) const {
  const float reach = capsule_.radius + kSkin;
  const float wanted = ground ? reach / std::max(ground->touch.normal.y, flattestWall_) - reach : before;
  if (wanted < kTolerance) return 0;
  const std::optional<Touch> below = surroundings_.CastDown(tip(), wanted + stepHeight_ + kGroundReach);
  if (!below) return ground ? 0 : before;
  return std::clamp(below->distance - kSkin, 0.0F, wanted);
}

}  // namespace engine::physics
