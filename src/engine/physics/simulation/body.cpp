/*
 * Carries one body through a step: BeginStep turns force and gravity into velocity and planned
 * travel, TakeSolution replaces these with the outcome of contacts, and LimitTravel may shorten
 * the travel. EndStep then either puts the body to sleep or writes the move to its object's
 * transform. Between steps, ShowBetweenSteps writes a displaced pose, which RestorePose takes
 * back. Mass layout is measured afresh from the attached proxies at each use.
 */
#include "engine/physics/simulation/body.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/physics/simulation/proxy.h"
#include "engine/scene/scene_object.h"

namespace engine::physics {
namespace {

constexpr float kLightestMass = 1e-4F;  // kg
// A heavier body has so small an inverse mass that the solver takes it for a fixed one, and lets it sink into fixed
// ground; with frozen axes that begins sooner, near 1e7 kg.
constexpr float kHeaviestMass = 1e6F;
constexpr float kFastestSpeed = 1e4F;  // m/s
constexpr float kFastestSpin = 50;     // rad/s
constexpr float kRestSpeed = 0.05F;    // m/s or rad/s, while something supports it
constexpr float kFreeRestSpeed = 1e-4F;
constexpr float kRestBeforeSleep = 0.5F;  // s

Vector3 FreedomOf(const FrozenAxes& frozen) {
  return {frozen.x ? 0.0F : 1.0F, frozen.y ? 0.0F : 1.0F, frozen.z ? 0.0F : 1.0F};
}

/// Never reverses the motion, however large the rate.
Vector3 Damped(Vector3 speed, float rate, float seconds) { return rate > 0 ? speed / (1 + rate * seconds) : speed; }

Vector3 Limited(Vector3 speed, float limit) {
  // NaN fails the comparison and infinity exceeds the limit, so both reach IsFinite and become
  // zero. A finite speed that is too high keeps its direction.
  return speed.SquaredLength() <= limit * limit ? speed : IsFinite(speed) ? LimitLength(speed, limit) : Vector3();
}

Quaternion TurnOf(Vector3 spin, float seconds) {
  // A zero spin has no axis to turn around.
  return spin.IsZero() ? Quaternion() : Quaternion::AroundAxis(spin, Degrees(spin.Length() * seconds));
}

/// Unlike GetComponent it makes no handle, whose count would be one more place in memory to wait for.
PhysicsBody* BodyOn(const SceneObject& object) {
  for (const auto& component : object.components()) {
    if (auto* body = component.As<PhysicsBody>()) return body;
  }
  return nullptr;
}

}  // namespace

void BodyProxies::push_back(Proxy* proxy) {
  // The proxies are either in `one_` or in `many_`, never split between them, because begin() and
  // end() look at just one of the two. The second arrival moves the first into the vector.
  if (empty()) {
    one_ = proxy;
  } else if (many_.empty()) {
    many_ = {std::exchange(one_, nullptr), proxy};
  } else {
    many_.push_back(proxy);
  }
}

void BodyProxies::erase(const Proxy* proxy) {
  if (many_.empty()) {
    if (one_ == proxy) one_ = nullptr;
    return;
  }
  std::erase(many_, proxy);
  if (many_.size() == 1) {
    one_ = many_.front();
    many_.clear();
  }
}

void BodyProxies::clear() {
  one_ = nullptr;
  many_.clear();
}

PhysicsBody* NearestLiveBody(const SceneObject& object) {
  for (const SceneObject* holder = &object; holder != nullptr; holder = holder->parent().Get()) {
    PhysicsBody* found = BodyOn(*holder);
    // A body that is not live does not end the climb, so a live one further up can still take the
    // object.
    if (found != nullptr && found->live()) return found;
  }
  return nullptr;
}

void Body::Wake() {
  asleep_ = false;
  restTime_ = 0;
}

float Body::mass() const {
  // NaN cannot be ordered, so it is caught before the clamp. Zero and negative masses become the
  // lightest mass, which keeps the division in BeginStep finite.
  return std::isnan(component_.mass) ? 1 : Clamp(component_.mass, kLightestMass, kHeaviestMass);
}

Vector3 Body::positionFreedom() const { return FreedomOf(component_.freezePosition); }

Vector3 Body::rotationFreedom() const { return FreedomOf(component_.freezeRotation); }

// Weighs each solid shape by its extents along the object's axes, as if all had one density, and
// sums place and squared place. The mean gives the centre, and mean square less squared mean gives
// the spread. The weights only set proportions; mass() scales the result.
Body::MassLayout Body::MeasureMass() const {
  constexpr float kThinnest = 0.01F;
  const Box frame = Box::Turned(object().position(), object().rotation(), {});
  float totalWeight = 0;
  Vector3 mean;
  Vector3 meanSquare;
  for (const Proxy* proxy : proxies) {
    const Shape& shape = proxy->shape;
    if (proxy->isTrigger || shape.empty()) continue;
    const Vector3 half =
        Max(Vector3::One() * kThinnest,
            {shape.ExtentAlong(frame.axes[0]), shape.ExtentAlong(frame.axes[1]), shape.ExtentAlong(frame.axes[2])});
    const Vector3 place = frame.ToLocalDirection(shape.bounds().center - frame.center);
    const float weight = half.x * half.y * half.z;
    totalWeight += weight;
    mean += place * weight;
    // Along an axis, the points of a box with half size h have a mean square of h²/3 about its
    // centre, those of a ball h²/5. The squared place moves that to the object's origin.
    meanSquare += (Scale(place, place) + Scale(half, half) / (shape.rounded() ? 5.0F : 3.0F)) * weight;
  }
  // Without a solid collider there is nothing to divide by, so the object's position serves as the
  // centre.
  if (totalWeight == 0) return {frame.center, Vector3::One() * mass()};

  mean /= totalWeight;
  // Far from the object's origin this subtracts two large, nearly equal numbers. The floor keeps
  // rounding from making the inertia zero or negative.
  const Vector3 spread =
      Max(meanSquare / totalWeight - Scale(mean, mean), Vector3::One() * (kThinnest * kThinnest / 5));
  // Inertia about an axis comes from the spread along the other two. Two unit cubes at x = -0.5
  // and 0.5 have spreads 1/3, 1/12 and 1/12, so the inertia is 1/6 of the mass about x and 5/12
  // about y and z.
  return {frame.center + frame.ToWorldDirection(mean),
          Vector3(spread.y + spread.z, spread.x + spread.z, spread.x + spread.y) * mass()};
}

void Body::BeginStep(float seconds) {
  // Force lasts for one step and is used up here even if the body turns out not to be active.
  const Vector3 stepForce = std::exchange(force, {});
  // Nothing else tells a sleeper that gravity came or that an axis it could not move along was released.
  const bool gravityChanged = std::exchange(hadGravity_, component_.useGravity) != component_.useGravity;
  const bool positionAxesChanged = std::exchange(hadPositionFreedom_, positionFreedom()) != positionFreedom();
  const bool rotationAxesChanged = std::exchange(hadRotationFreedom_, rotationFreedom()) != rotationFreedom();
  if (gravityChanged || positionAxesChanged || rotationAxesChanged || !isDynamic()) Wake();
  travel = {};
  turn_ = {};
  travelFraction_ = 1;
  supported_ = false;
  if (!isActive()) {
    velocity = spin = {};
    moving_ = false;
    return;
  }

  const Vector3 acceleration = stepForce / mass() + (component_.useGravity ? kGravity : Vector3());
  // Drag 2 over a step of 0.02 s divides the speed by 1.04.
  velocity = Limited(Damped(velocity + acceleration * seconds, component_.drag, seconds), kFastestSpeed);
  velocity = Scale(velocity, positionFreedom());
  spin = Scale(Limited(Damped(spin, component_.angularDrag, seconds), kFastestSpin), rotationFreedom());
  travel = velocity * seconds;
  turn_ = TurnOf(spin, seconds);
}

void Body::TakeSolution(Vector3 newVelocity, Vector3 newSpin, Vector3 push, Quaternion pushTurn, float seconds) {
  velocity = Scale(Limited(newVelocity, kFastestSpeed), positionFreedom());
  spin = Scale(Limited(newSpin, kFastestSpin), rotationFreedom());
  // The push is a distance, not a speed, so it is not multiplied by the time.
  travel = velocity * seconds + (IsUsable(push) ? Scale(push, positionFreedom()) : Vector3());
  turn_ = rotationFreedom().IsZero() ? Quaternion() : TurnOf(spin, seconds) * pushTurn.Normalized();
  supported_ = true;
}

void Body::LimitTravel(float fraction) { travelFraction_ = std::min(travelFraction_, fraction); }

void Body::EndStep(float seconds) {
  // Settle judges the travel before it is cut short, so a body held back by LimitTravel still
  // counts as moving. One that falls asleep skips its last small move.
  if (!isActive() || Settle(seconds)) return;
  travel *= travelFraction_;
  Move();
}

bool Body::Settle(float seconds) {
  // At 0.01 m/s a supported body counts as resting, while a free one drifts on. Travel is measured
  // rather than velocity, so being pushed out of an overlap also counts as motion.
  const float restSpeed = supported_ ? kRestSpeed : kFreeRestSpeed;
  moving_ = travel.Length() > restSpeed * seconds || spin.Length() > restSpeed;
  restTime_ = moving_ ? 0 : restTime_ + seconds;
  if (restTime_ < kRestBeforeSleep) return false;

  asleep_ = true;
  velocity = spin = travel = {};
  turn_ = {};
  return true;
}

void Body::Move() {
  SceneObject& moved = object();
  if (turn_ == Quaternion()) {
    if (travel != Vector3()) moved.MoveBy(travel);
    return;
  }
  // The body turns about its centre of mass, so the object's origin swings around it. With the
  // origin 1 m below the centre, a quarter turn about z takes the lever from (0, -1, 0) to (1, 0,
  // 0), a swing of (1, 1, 0). Frozen position axes drop their part of it.
  const Vector3 lever = moved.position() - MeasureMass().center;
  const Vector3 swing = Scale(turn_ * lever - lever, positionFreedom());
  moved.SetPositionAndRotation(moved.position() + travel + swing, turn_ * moved.rotation());
}

void Body::ForgetStep() {
  force = travel = {};
  turn_ = {};
  shown_.reset();
  Wake();
}

bool Body::ShowBetweenSteps(float fraction) {
  const bool turns = turn_ != Quaternion();
  if (component_.interpolation == BodyInterpolation::None || !isActive() || (travel.IsZero() && !turns)) return false;

  SceneObject& moved = object();
  // This pose is recorded as the simulated one, so an earlier showing has to be undone by
  // RestorePose first.
  const Transform simulated = moved.localTransform();
  // The transform already stands at the end of the step. At fraction 0.25, interpolation goes back
  // by 0.75 of the last move, and the other mode goes 0.25 of it beyond.
  const float steps = component_.interpolation == BodyInterpolation::Interpolate ? fraction - 1 : fraction;
  moved.MoveBy(travel * steps);
  if (turns)
    moved.SetRotation(Slerp(Quaternion(), steps < 0 ? turn_.Inverse() : turn_, std::abs(steps)) * moved.rotation());
  return !std::exchange(shown_, Shown{simulated, moved.localTransform(), moved.parent()}).has_value();
}

void Body::RestorePose() {
  if (!shown_) return;
  SceneObject& moved = object();
  // Under another parent the recorded local poses mean a different place, so the transform is left
  // as it is.
  if (moved.parent() == shown_->parent) {
    Transform pose = moved.localTransform();
    // A value that still equals what was shown was not written by others. Position and rotation
    // are compared separately, so a new position survives while the rotation is put back.
    if (pose.position == shown_->shown.position) pose.position = shown_->simulated.position;
    if (pose.rotation == shown_->shown.rotation) pose.rotation = shown_->simulated.rotation;
    moved.SetLocalTransform(pose);
  }
  shown_.reset();
}

}  // namespace engine::physics
