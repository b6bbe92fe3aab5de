/*
 * Moves one agent along a Detour path corridor and carries its scene object with it. In a frame,
 * ChooseIntent turns the corners ahead into a wanted velocity and sets the speed limit,
 * AccelerateTowards applies that limit, and StepTo slides the corridor's position and places the
 * object there. The corridor holds the walker's position; objectPosition_ records where the object
 * was last seen, so that AdoptDirectMove can tell a move made by other code. StandAt drops the
 * goal, so a caller that wants to keep it must plan again.
 */
#include "engine/navigation/walker.h"

#include <algorithm>

#include "engine/navigation/navigation_agent.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// All in metres.
constexpr float kFootingReach = 1.5F;
constexpr float kGroundClearance = 0.02F;  // so that a ray from the feet starts outside the ground
constexpr float kFarthestSlide = 100;
constexpr float kArrivalMargin = 0.02F;  // it comes to rest this far inside its stopping distance
constexpr float kArrivalTolerance = 0.01F;
constexpr float kShortcutRange = 30;

constexpr int kCornersAhead = 3;
constexpr int kMostCorners = 128;
constexpr float kLargestSetting = 1e4F;

/// Settings and velocities are written freely by game code, but nothing unbounded may reach the library.
float Held(float setting) { return setting > 0 ? std::min(setting, kLargestSetting) : 0; }

Vector3 LevelOffset(Vector3 from, Vector3 to) { return (to - from).WithY(0); }

}  // namespace

Walker::Walker(const NavigationAgent& agent) : agent_(agent) {
  if (!corridor_.init(NavigationMesh::kLongestPath + 1)) throw std::bad_alloc();
}

float Walker::radius() const { return Held(agent_.radius); }

float Walker::height() const { return Held(agent_.height); }

void Walker::MoveOnto(NavigationMesh* mesh) {
  mesh_ = mesh;
  onMesh_ = false;
  objectPosition_ = agent_.object().position();
  if (Relocate(objectPosition_)) return;
  goal_.reset();
  velocity_ = {};
}

void Walker::AdoptDirectMove() {
  const Vector3 moved = agent_.object().position();
  if (moved == objectPosition_) return;
  // The new position is recorded before any attempt, so a move that finds no mesh is not tried
  // again until the object moves once more.
  const Vector3 offset = moved - std::exchange(objectPosition_, moved);
  const bool leaps = !onMesh_ || offset.Length() > NavigationAgent::kLongestSlide;
  // A leap that finds no mesh near its end falls through to the slide, as long as the walker still
  // stands on the mesh.
  if ((leaps && Relocate(moved)) || !onMesh_) return;
  SlideTo(position() + LimitLength(offset, kFarthestSlide));
  PlaceObject(agent_.object().rotation());
}

bool Walker::Warp(Vector3 point) {
  if (!StandAt(point)) return false;
  velocity_ = {};
  return true;
}

bool Walker::StandAt(Vector3 point) {
  if (mesh_ == nullptr) return false;
  filter_ = AreaFilter(agent_.areaMask);
  const std::optional<MeshPoint> footing = mesh_->Nearest(point, kFootingReach, filter_);
  if (!footing) return false;
  corridor_.reset(footing->polygon, Raw(footing->position).data());
  walls_.reset();
  goal_.reset();
  onMesh_ = true;
  PlaceObject(agent_.object().rotation());
  return true;
}

bool Walker::Relocate(Vector3 point) {
  // Copied first, because StandAt clears goal_.
  const std::optional<Vector3> goal = goal_;
  if (!StandAt(point)) return false;
  if (goal) PlanPathTo(*goal);
  return true;
}

void Walker::SlideTo(Vector3 point) {
  if (IsFinite(point)) corridor_.movePosition(Raw(point).data(), mesh_->query(), &filter_);
  // Without a goal, the corridor's target would stay behind at the old place, and the corridor
  // would lead back to it.
  if (!goal_) ClearPath();
}

void Walker::PlaceObject(Quaternion rotation) {
  SceneObject& object = agent_.object();
  object.SetPositionAndRotation(mesh_->GroundAt(position()) + Vector3::Up() * kGroundClearance, rotation);
  // Read back rather than taken from the value that was set, as AdoptDirectMove compares exactly
  // and would take a rounding difference for a move.
  objectPosition_ = object.position();
}

bool Walker::PlanPathTo(Vector3 point) {
  filter_ = AreaFilter(agent_.areaMask);
  const std::optional<MeshPoint> target = mesh_->Nearest(point, kInfinity, filter_);
  if (!target) return false;
  const MeshPath path = mesh_->FindPath({corridor_.getFirstPoly(), position()}, *target, filter_);
  if (path.polygons.empty()) return false;
  corridor_.setCorridor(Raw(path.end).data(), path.polygons.data(), static_cast<int>(path.polygons.size()));
  goal_ = point;
  isPathCut_ = path.isCut;
  return true;
}

void Walker::ClearPath() {
  goal_.reset();
  isPathCut_ = false;
  corridor_.reset(corridor_.getFirstPoly(), Raw(position()).data());
}

void Walker::SetVelocity(Vector3 velocity) {
  if (std::isfinite(velocity.Length())) velocity_ = LimitLength(velocity.WithY(0), kLargestSetting);
}

int Walker::FindCorners(std::span<RawPoint> corners) const {
  // The library starts with the walker's own position.
  std::array<float, 3 * (kMostCorners + 1)> points;
  int found = 0;
  mesh_->query()->findStraightPath(corridor_.getPos(), corridor_.getTarget(), corridor_.getPath(),
                                   corridor_.getPathCount(), points.data(), nullptr, nullptr, &found,
                                   static_cast<int>(corners.size()) + 1);
  int count = 0;
  for (int i = 1; i < found; ++i) {
    const Vector3 corner = FromRaw(&points[3 * static_cast<std::size_t>(i)]);
    // Corners underfoot are skipped only until the first one is kept, since ChooseIntent takes its
    // direction from that one and needs some distance to it.
    const bool isReached = count == 0 && LevelOffset(position(), corner).Length() < kArrivalTolerance;
    if (!isReached) corners[count++] = Raw(corner);
  }
  return count;
}

int Walker::LookAhead(std::span<RawPoint> corners) {
  const int count = FindCorners(corners);
  if (count > 1) corridor_.optimizePathVisibility(corners[1].data(), kShortcutRange, mesh_->query(), &filter_);
  return count;
}

float Walker::LengthThrough(std::span<const RawPoint> corners) const {
  float length = 0;
  Vector3 from = position();
  for (const RawPoint& corner : corners) {
    const Vector3 to = FromRaw(corner.data());
    length += LevelOffset(std::exchange(from, to), to).Length();
  }
  return length;
}

float Walker::RemainingDistance() const {
  std::array<RawPoint, kMostCorners> corners;
  const int count = FindCorners(corners);
  return LengthThrough(std::span(corners).first(count));
}

Walker::Intent Walker::ChooseIntent(float seconds) {
  speedLimit_ = kInfinity;
  if (!goal_ || stopped_) return {};
  const float speed = Held(agent_.speed);
  const float braking = Held(agent_.acceleration);
  const float stoppingDistance = Held(agent_.stoppingDistance);
  const auto mayHaveToBrake = [&](float distance) {
    const float room = distance - stoppingDistance;
    // Braking from speed v takes v² / 2a: at 4 m/s and 20 m/s² that is 0.4 metres. The second test
    // catches a frame long enough to cover the room in one step.
    return 2 * braking * room <= speed * speed || room <= speed * seconds;
  };
  std::array<RawPoint, kCornersAhead> corners;
  int count = 0;
  float remaining = 0;
  const auto lookAhead = [&] {
    count = LookAhead(corners);
    remaining = LengthThrough(std::span(corners).first(count));
    // The last corner in view need not be the end of the path.
    if (count > 1 && mayHaveToBrake(remaining)) remaining = RemainingDistance();
  };
  lookAhead();
  // The end of a cut path is no place to stop, so the way on is found before the walker would brake for it.
  if (isPathCut_ && mayHaveToBrake(remaining) && PlanPathTo(*goal_)) lookAhead();
  if (count == 0) ClearPath();

  if (remaining <= stoppingDistance) {
    // AccelerateTowards clamps to this, so the walker halts at once within its stopping distance.
    speedLimit_ = 0;
    return {};
  }
  // Aims slightly inside the stopping distance, so that the test above is sure to be met. With a
  // stopping distance of 1 and 3 metres remaining, 2.02 are left to go.
  const float toGo = remaining - std::max(stoppingDistance - kArrivalMargin, 0.0F);
  // The first term is the highest speed from which it can still brake in time: 2 m/s with 0.1
  // metres to go at 20 m/s². The second keeps a single frame from overshooting.
  speedLimit_ = std::min(std::sqrt(2 * braking * toGo), toGo / seconds);
  return {LevelOffset(position(), FromRaw(corners[0].data())).Normalized() * std::min(speed, speedLimit_), toGo};
}

const dtLocalBoundary& Walker::NearbyWalls(float range) {
  // Walls fetched for a range of 4 metres are used until it is more than 1 metre from where they
  // were fetched. The reset in StandAt puts their centre far away, which forces a fresh fetch.
  const bool isStale = LevelOffset(position(), FromRaw(walls_.getCenter())).Length() > range / 4;
  if (isStale) walls_.update(corridor_.getFirstPoly(), corridor_.getPos(), range, mesh_->query(), &filter_);
  return walls_;
}

void Walker::AccelerateTowards(Vector3 wanted, float seconds) {
  // The limit comes last, so it can slow the walker harder than its acceleration would.
  velocity_ = LimitLength(MoveTowards(velocity_, wanted, Held(agent_.acceleration) * seconds), speedLimit_);
  if (velocity_.IsZero()) velocity_ = {};
}

void Walker::StepTo(Vector3 point, float seconds) {
  if (point == position()) return;
  SlideTo(point);
  Quaternion rotation = agent_.object().rotation();
  if (!velocity_.IsZero()) {
    // Turning slows with the walk, or an agent that shuffles in a crowd would spin on the spot.
    const float pace = std::min(velocity_.Length(), 1.0F);
    // At 0.5 m/s, a turn speed of 360 gives 180 degrees per second.
    rotation = RotateTowards(rotation, Quaternion::LookAlong(velocity_), Held(agent_.turnSpeed) * pace * seconds);
  }
  PlaceObject(rotation);
}

}  // namespace engine
