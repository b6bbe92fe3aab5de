#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/pointer_listeners.h"

namespace engine {

/// Turns what one pointer, the mouse or a finger, does into events.
class PointerTrack {
 public:
  const Handle<SceneObject>& over() const { return event_.over; }

  void MoveTo(Vector2 position, const Handle<SceneObject>& over);
  void Press();
  void Release();
  /// The pointer is gone: what it had begun ends without a click or a drop.
  void Leave();

 private:
  void UpdateHover();
  bool ChainUnchanged() const;
  void UpdateDrag();
  void EndPress();
  void EndDrag();
  void ForgetADragWhoseSourceLeft();
  void ForgetAPressWhoseReceiverLeft();

  struct Entered {
    Handle<SceneObject> object;
    std::uint64_t enabling = 0;  // the newest of its live pointer listeners, when last looked at
  };

  PointerEvent event_;
  std::vector<Entered> entered_;  // from the object under it up to the top
  Handle<SceneObject> pressed_;
  std::uint32_t pressedActivations_ = 0;  // of pressed_, when it was pressed
  std::uint64_t pressedEnabling_ = 0;     // the newest of its live press listeners, when it was pressed
  Handle<SceneObject> draggable_;
  std::uint32_t draggableActivations_ = 0;  // of draggable_, when it was pressed
  std::uint64_t draggableEnabling_ = 0;     // the newest of its live drag listeners, when it was pressed
  Vector2 pressedAt_;
};

}  // namespace engine
