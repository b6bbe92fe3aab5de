/*
 * Moves a group of walkers by one frame, steering those whose way is blocked and pushing apart
 * those who overlap. Advance first copies each walker on the mesh into a record and lists its
 * nearest neighbours. It then settles a velocity and a next position for all, and only after that
 * steps them, because the push compares next positions. The records and the grid are rebuilt in
 * each frame that has time in it, and the avoidance query is one scratch object that is reset for
 * each steered walker.
 */
#include "engine/navigation/crowd.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>

namespace engine {
namespace {

constexpr float kLookAhead = 2.5F;        // metres between two bodies at which they notice each other
constexpr float kPersonalSpace = 0.05F;   // metres
constexpr float kAllowedOverlap = 0.02F;  // metres; lets a packed group settle
// The share of an overlap that is undone per second, so frames of 25 ms or more undo it whole.
constexpr float kPushRate = 40;           // per second
constexpr int kMostWalls = 8;

/// How near something at `offset` gets within `seconds` to one who approaches at `velocity`.
float ClosestApproach(Vector3 offset, Vector3 velocity, float seconds) {
  if (velocity.IsZero()) return offset.Length();
  // The moment of closest approach, held within the time looked at. An offset of (3, 0, 1) at
  // velocity (2, 0, 0) gives 6 / 4 = 1.5 s and a distance of 1, but with only 1.2 s it gives about
  // 1.17.
  const float time = Clamp(Dot(offset, velocity) / velocity.SquaredLength(), 0.0F, seconds);
  return (offset - velocity * time).Length();
}

}  // namespace

Crowd::Crowd() {
  if (!avoidance_.init(kMostNeighbours, kMostWalls)) throw std::bad_alloc();
}

void Crowd::MoveOnto(NavigationMesh* mesh) {
  for (Walker* walker : walkers_) walker->MoveOnto(mesh);
}

void Crowd::Advance(float seconds) {
  // Comes before the exit below, so it happens even in a frame in which no time passes.
  for (Walker* walker : walkers_) walker->AdoptDirectMove();
  if (seconds <= 0) return;
  GatherMembers(seconds);
  FindNeighbours();
  for (Member& member : members_) {
    member.walker->AccelerateTowards(ChooseVelocity(member, seconds), seconds);
    member.nextPosition = member.position + member.walker->velocity() * seconds;
  }
  for (const Member& member : members_) {
    member.walker->StepTo(member.nextPosition + PushFromNeighbours(member, seconds), seconds);
  }
}

void Crowd::GatherMembers(float seconds) {
  members_.clear();
  for (Walker* walker : walkers_) {
    // Walkers off the mesh get no record, so they are neither moved nor avoided.
    if (!walker->onMesh()) continue;
    members_.push_back({walker, walker->position(), walker->velocity(), walker->radius(), walker->height(),
                        walker->ChooseIntent(seconds)});
  }
}

void Crowd::FindNeighbours() {
  float widest = 0;
  for (const Member& member : members_) widest = std::max(widest, member.radius);
  // A cell is as wide as the largest distance that can pass the test below: with a widest radius
  // of 0.5 m, 2.5 + 2 * 0.5 = 3.5 m.
  grid_.Reset(members_.size(), kLookAhead + 2 * widest);
  for (int i = 0; i < std::ssize(members_); ++i) grid_.Add(i, members_[i].position);

  for (Member& member : members_) {
    // One who stands needs to know only whom he touches, for the push; one who walks must also see
    // ahead.
    const float range = member.walks() ? kLookAhead : kPersonalSpace;
    grid_.VisitNear(member.position, [&](int index) {
      const Member& other = members_[index];
      const Vector3 offset = other.position - member.position;
      const float touching = member.radius + other.radius;
      const float squaredDistance = offset.WithY(0).SquaredLength();
      if (squaredDistance > (touching + range) * (touching + range) || &other == &member) return;
      if (std::abs(offset.y) > (member.height + other.height) / 2) return;
      member.Consider({index, std::sqrt(squaredDistance) - touching});
    });
  }
}

// Insertion into a sorted list of fixed length; when it is full, the farthest drops out. A gap of
// 0.3 put into 0.1, 0.4, 0.9 moves the last two along and lands at place 1. Overlapping bodies
// have negative gaps and so come first.
void Crowd::Member::Consider(Neighbour neighbour) {
  if (neighbourCount == kMostNeighbours && neighbour.gap >= nearest.back().gap) return;
  neighbourCount = std::min(neighbourCount + 1, kMostNeighbours);
  int place = neighbourCount - 1;
  for (; place > 0 && nearest[place - 1].gap > neighbour.gap; --place) nearest[place] = nearest[place - 1];
  nearest[place] = neighbour;
}

Vector3 Crowd::ChooseVelocity(const Member& member, float seconds) {
  Sidestep& sidestep = member.walker->sidestep();
  if (IsWayClear(member)) {
    sidestep.End();
    return member.intent.velocity;
  }
  return SteerRoundNeighbours(member, sidestep.Adjust(member.intent.velocity, member.velocity, seconds));
}

bool Crowd::IsWayClear(const Member& member) const {
  // Also keeps the division by speed below from dividing by zero.
  if (!member.walks()) return true;
  // Whoever stands beyond the resting place, as its target often does, is not in the way.
  const float seconds = std::min(kAvoidance.horizTime, member.intent.distanceToGo / member.intent.velocity.Length());
  return std::ranges::none_of(member.neighbours(), [&](const Neighbour& neighbour) {
    const Member& other = members_[neighbour.index];
    const Vector3 offset = (other.position - member.position).WithY(0);
    const Vector3 approach = member.intent.velocity - other.velocity;
    return Dot(offset, approach) > 0 && ClosestApproach(offset, approach, seconds) < member.radius + other.radius;
  });
}

Vector3 Crowd::SteerRoundNeighbours(const Member& member, Vector3 wanted) {
  const RawPoint position = Raw(member.position);
  avoidance_.reset();
  for (const Neighbour& neighbour : member.neighbours()) {
    const Member& other = members_[neighbour.index];
    avoidance_.addCircle(Raw(other.position).data(), other.radius + kPersonalSpace, Raw(other.velocity).data(),
                         Raw(other.intent.velocity).data());
  }
  const dtLocalBoundary& walls = member.walker->NearbyWalls(kLookAhead);
  for (int i = 0; i < walls.getSegmentCount(); ++i) {
    const float* from = walls.getSegment(i);
    const float* to = from + 3;
    // Takes only walls that have the walker on their inner side, so that one seen from behind does
    // not hold it back.
    if (dtTriArea2D(position.data(), from, to) >= 0) avoidance_.addSegment(from, to);
  }
  const float speed = wanted.Length();
  RawPoint chosen{};
  avoidance_.sampleVelocityAdaptive(position.data(), member.radius, speed, Raw(member.velocity).data(),
                                    Raw(wanted).data(), chosen.data(), &kAvoidance);
  return LimitLength(FromRaw(chosen.data()), speed);
}

Vector3 Crowd::PushFromNeighbours(const Member& member, float seconds) const {
  if (member.walker->stopped()) return {};
  Vector3 push;
  for (const Neighbour& neighbour : member.neighbours()) {
    const Member& other = members_[neighbour.index];
    // Who walks gives way to who stands, so that a crowd does not shove its front rank into the target.
    if (!member.walks() && other.walks()) continue;
    const Vector3 away = (member.nextPosition - other.nextPosition).WithY(0);
    const float overlap = member.radius + other.radius - away.Length();
    if (overlap <= kAllowedOverlap) continue;
    // Those who were put on the very same spot leave it each in a direction of its own.
    const auto angle = static_cast<float>(&member - members_.data());
    // The angle is the index in radians, so the member must be an element of members_ and not a
    // copy.
    const Vector3 direction = away.IsZero() ? Vector3(std::cos(angle), 0, std::sin(angle)) : away.Normalized();
    // Two walkers that overlap by 0.2 m take 0.1 m each, but a walker takes all 0.2 m against one
    // who stands, since that one ignores him.
    push += direction * (member.walks() == other.walks() ? overlap / 2 : overlap);
  }
  return push * std::min(kPushRate * seconds, 1.0F);
}

}  // namespace engine
