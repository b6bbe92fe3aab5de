/*
 * Turns one ray hit and one parkour movement into key points fixed at the start, then tells where
 * the character belongs at a percentage of the clip. Each position is computed afresh from those
 * points and not added to the last one, so uneven frames cause no drift. Once root motion has
 * taken over, the parkour routine asks for no more positions.
 */
#include "toolkit/movement/parkour_path.h"

#include "engine/render/debug_lines.h"
#include "engine/scene/scene_object.h"

namespace tarq {

namespace {

constexpr float kRunOut = 3;  // metres beyond the obstacle

void DrawPole(Vector3 foot, Color color) {
  constexpr float kHeight = 10;
  constexpr float kSeconds = 10;
  engine::DebugLines::Draw(foot, foot + Vector3::Up() * kHeight, color, kSeconds);
}

}  // namespace

ParkourPath::ParkourPath(const ParkourMovement& movement, const engine::RayHit& obstacleHit,
                         const SceneObject& character)
    : movement(movement), startPosition(character.position()) {
  const engine::Bounds bounds = obstacleHit.collider->bounds();
  const float lift = movement.parkourVitalPointHeightOffset;
  obstacleCenterPoint = bounds.center.WithY(bounds.max().y + lift);
  const float reach = Distance(obstacleHit.point, obstacleCenterPoint) + kRunOut;
  obstacleOtherSidePoint = (obstacleCenterPoint + character.forward() * reach).WithY(startPosition.y);
  obstacleHeightPoint = obstacleHit.point.WithY(obstacleCenterPoint.y);
  // The offset counts once in the other two raised points and twice here: with a top at 2 and an
  // offset of 0.3, a lift-up rises to 2.6 and settles at 2.3.
  obstacleVitalHeightPoint = obstacleHit.point.WithY(obstacleCenterPoint.y + lift);
}

bool ParkourPath::IsLeftToRootMotion(float progress) const {
  return movement.enableRootMotion && progress >= movement.parkourAnimationVitalPercentagePoint &&
         progress >= movement.enableRootMotionPercentage;
}

Vector3 ParkourPath::PositionAt(float progress, Vector3 present) const {
  const float vital = movement.parkourAnimationVitalPercentagePoint;
  // The second leg ends where root motion takes over: with a vital point of 40 and a takeover at
  // 80, progress 60 is halfway along it.
  const float end = movement.enableRootMotion ? movement.enableRootMotionPercentage : 100;
  const auto through = [&](Vector3 middle, Vector3 last) {
    return progress < vital ? Lerp(startPosition, middle, engine::InverseLerp(0, vital, progress))
                            : Lerp(middle, last, engine::InverseLerp(vital, end, progress));
  };
  switch (movement.parkourType) {
    case ParkourType::Vault: return through(obstacleCenterPoint, obstacleOtherSidePoint);
    case ParkourType::LiftUp: return through(obstacleVitalHeightPoint, obstacleHeightPoint);
    // The centre point lies at the obstacle's top, so a slide takes only its horizontal place and
    // keeps the present height.
    case ParkourType::Slide: return through(obstacleCenterPoint.WithY(present.y), obstacleOtherSidePoint);
  }
  return present;
}

void ParkourPath::DrawKeyPoints() const {
  DrawPole(obstacleCenterPoint, {1, 0, 0, 1});
  DrawPole(obstacleOtherSidePoint, {0, 1, 0, 1});
  DrawPole(obstacleVitalHeightPoint, {0, 0, 1, 1});
  DrawPole(obstacleHeightPoint, {1, 0.92156863F, 0.015686275F, 1});
}

}  // namespace tarq
