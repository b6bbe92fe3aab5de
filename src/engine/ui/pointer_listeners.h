#pragma once

#include "engine/core/handle.h"
#include "engine/core/vector.h"

// A component inherits these to hear of the mouse and of fingers. An event goes to the object of the graphic that
// was hit or, when that has no such listener, to its nearest ancestor that has one.
namespace engine {

class SceneObject;

struct PointerEvent {
  Vector2 position;             // pixels from the bottom left
  Handle<SceneObject> over;     // the topmost interface object there
  Handle<SceneObject> dragged;  // from the beginning of a drag to its end
  bool cancelled = false;       // the pointer went without being let go, so what it began ends with no click or drop
};

class PointerListener {
 public:
  /// These two go to every ancestor as well; moving between its children does not leave an object.
  virtual void OnPointerEnter(const PointerEvent& /*event*/) {}
  virtual void OnPointerExit(const PointerEvent& /*event*/) {}

 protected:
  ~PointerListener() = default;
};

class PressListener {
 public:
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  /// Follows each down, wherever the pointer is by then; at the latest when a drag begins.
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  /// Pressed and released on this object, with no drag between.
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}

 protected:
  ~PressListener() = default;
};

class DragListener {
 public:
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  /// In each frame in which the pointer moves, the first included.
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}

 protected:
  ~DragListener() = default;
};

class DropListener {
 public:
  /// A drag was let go over this object. It comes before the end of that drag.
  virtual void OnDrop(const PointerEvent& event) = 0;

 protected:
  ~DropListener() = default;
};

}  // namespace engine
