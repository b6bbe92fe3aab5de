#pragma once

#include "game/fwd.h"
#include "toolkit/entity/input_manager.h"

namespace game {

/// A free-flying camera: the pointer looks, the movement axes fly, Space climbs and E descends.
class FlyCam final : public Script {
 public:
  SETTINGS_OF(FlyCam);
  SETTING(float, cameraSensitivity, 90);  // degrees a second for each unit of a pointer axis
  SETTING(float, climbSpeed, 4);          // metres a second
  SETTING(float, normalMoveSpeed, 10);    // metres a second
  SETTING(float, slowMoveFactor, 0.25F);  // while control is held
  SETTING(float, fastMoveFactor, 3);      // while shift is held

  void RecordRotation();
  void Move();

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  float SpeedFactor() const;

  float rotationX = 0;  // yaw, in degrees
  float rotationY = 0;  // pitch, in degrees; up is positive
  tarq::Tarq_InputManager input_;
};

}  // namespace game
