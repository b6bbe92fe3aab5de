#pragma once

#include <optional>
#include <string>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/ui/graphic.h"
#include "engine/ui/placed_rect.h"

namespace engine {

enum class ShownWhen { TouchInUse, TouchNotInUse };

/// Shows its object and all below it only while the player uses touch, or only while not, as for key hints.
class TouchLayer final : public Component {
 public:
  SETTINGS_OF(TouchLayer);
  SETTING(ShownWhen, shownWhen, ShownWhen::TouchInUse);

  bool shown() const;
};

/// Follows the first finger that lands on it until that is lifted, it is hidden or a menu opens, and feeds Input for
/// the same frame.
class TouchControl : public Graphic {
 public:
  bool held() const { return finger_.has_value(); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// In each frame in which it is held; `landedAt()` and `fingerAt()` are up to date.
  virtual void Hold(const Touch& touch, const PlacedRect& placement) = 0;
  virtual void LetGo() {}

  /// In its own rectangle.
  Vector2 landedAt() const { return landedAt_; }
  Vector2 fingerAt() const { return fingerAt_; }

 private:
  void FollowFinger();
  const Touch* FindFinger() const;
  bool LandsOnIt(const Touch& touch) const;
  void DropFinger();

  std::optional<FingerId> finger_;
  Vector2 landedAt_;
  Vector2 fingerAt_;
};

/// A stick that rests in the middle of its rectangle.
class TouchStick final : public TouchControl {
 public:
  SETTINGS_OF(TouchStick, Graphic);
  SETTING(std::string, horizontalAxis, "Horizontal");
  SETTING(std::string, verticalAxis, "Vertical");
  SETTING(float, radius, 80);       // canvas units to full deflection
  SETTING(float, deadZone, 0.12F);  // as a part of that
  SETTING(bool, floating, true);    // it centres itself where the finger lands

  void Draw(Painter& painter) override;

 private:
  void Hold(const Touch& touch, const PlacedRect& placement) override;
  void LetGo() override;
  Vector2 CenterIn(Vector2 size) const { return held() && floating ? landedAt() : size / 2; }
  void Feed(Vector2 deflection);

  Vector2 tilt_;  // no longer than 1
  // The axes last fed, which are put back to rest should the names change under the finger.
  std::string fedHorizontal_;
  std::string fedVertical_;
};

/// An area that turns swipes into look input. Only a ring under the finger is drawn.
class TouchLookArea final : public TouchControl {
 public:
  SETTINGS_OF(TouchLookArea, Graphic);
  SETTING(std::string, horizontalAxis, "Mouse X");
  SETTING(std::string, verticalAxis, "Mouse Y");
  SETTING(float, sensitivity, 0.1F);  // axis value for each canvas unit

  void Draw(Painter& painter) override;

 private:
  void Hold(const Touch& touch, const PlacedRect& placement) override;
};

/// A round button that holds a named button, a key, or both. Its label or picture is a graphic on or below it.
class TouchButton final : public TouchControl {
 public:
  SETTINGS_OF(TouchButton, Graphic);
  SETTING(std::string, button);
  SETTING(KeyCode, key, KeyCode::None);

  void Draw(Painter& painter) override;

 private:
  void Hold(const Touch& touch, const PlacedRect& placement) override;
  void LetGo() override;

  // What the press held down, which is what letting go releases, though the settings changed meanwhile.
  std::string pressedButton_;
  KeyCode pressedKey_ = KeyCode::None;
};

}  // namespace engine
