#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/ui/layout.h"
#include "engine/ui/pointer_track.h"

namespace engine {

class Graphic;

/// The service that delivers the mouse's left button and every finger to the screen canvases.
/// A locked cursor points at nothing.
class Pointers {
 public:
  Pointers();

  /// Whether a pointer is over a graphic that takes it; touch controls do not count. Asked from a pointer event, it
  /// answers for that event's pointer alone.
  bool IsOverInterface() const;
  /// The topmost graphic that takes the pointer at these pixels.
  Handle<Graphic> GraphicAt(Vector2 position);

  /// Moves the mouse to the middle of the object and clicks, through Input, over the next frames; whatever covers the
  /// object gets the click. False when the object is not shown on a screen canvas, or the mouse is disabled; the clicks
  /// still to come are dropped when the mouse is disabled meanwhile.
  bool Click(const SceneObject& object);

 private:
  void Update();
  void UpdateMouse();
  void UpdateFingers();
  void Drive(PointerTrack& track, Vector2 position, bool wentDown, bool wentUp);
  void BeginClick();
  void AdvanceClicks();
  void UpdateCursor() const;

  PointerTrack mouse_;
  std::map<std::int64_t, PointerTrack> fingers_;
  const PointerTrack* delivering_ = nullptr;
  bool fingerWasOverInterface_ = false;  // in this frame, also when it was lifted
  std::vector<PlacedObject> placed_;
  std::vector<Vector2> clicks_;  // still to be finished
};

}  // namespace engine
