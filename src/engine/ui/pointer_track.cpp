#include "engine/ui/pointer_track.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr float kDragDistance = 10;  // pixels that a press may wander and still be a click

template <class Listener>
bool HasLiveListener(const SceneObject& object) {
  return std::ranges::any_of(object.components(), [](const auto& component) {
    return component.template As<Listener>() != nullptr && component->live();
  });
}

template <class Listener>
Handle<SceneObject> ReceiverFrom(Handle<SceneObject> object) {
  while (object && !HasLiveListener<Listener>(*object)) object = object->parent();
  return object;
}

template <class Listener>
void Send(const Handle<SceneObject>& receiver, void (Listener::*hook)(const PointerEvent&), const PointerEvent& event) {
  if (receiver) receiver->Notify<Listener>([&](Listener& listener) { (listener.*hook)(event); });
}

}  // namespace

void PointerTrack::MoveTo(Vector2 position, const Handle<SceneObject>& over) {
  ForgetAPressWhoseReceiverLeft();
  const bool moved = position != event_.position;
  event_.position = position;
  event_.over = over;
  UpdateHover();
  if (moved) UpdateDrag();
}

void PointerTrack::Press() {
  pressedAt_ = event_.position;
  pressed_ = ReceiverFrom<PressListener>(event_.over);
  if (pressed_) pressedActivations_ = pressed_->activations();
  draggable_ = ReceiverFrom<DragListener>(event_.over);
  if (draggable_) draggableActivations_ = draggable_->activations();
  Send(pressed_, &PressListener::OnPointerDown, event_);
}

void PointerTrack::Release() {
  ForgetADragWhoseSourceLeft();
  ForgetAPressWhoseReceiverLeft();
  const Handle<SceneObject> clicked = pressed_ == ReceiverFrom<PressListener>(event_.over) ? pressed_ : nullptr;
  EndPress();
  Send(clicked, &PressListener::OnPointerClick, event_);
  if (event_.dragged) Send(ReceiverFrom<DropListener>(event_.over), &DropListener::OnDrop, event_);
  EndDrag();
}

void PointerTrack::Leave() {
  EndPress();
  EndDrag();
  event_.over = nullptr;
  UpdateHover();
}

void PointerTrack::UpdateHover() {
  if (entered_.empty() ? !event_.over : event_.over && event_.over == entered_.front()) return;
  std::vector<Handle<SceneObject>> chain;
  for (Handle<SceneObject> object = event_.over; object; object = object->parent()) chain.push_back(object);
  const std::vector<Handle<SceneObject>> before = std::exchange(entered_, chain);
  for (const Handle<SceneObject>& object : before) {
    if (std::count(chain.begin(), chain.end(), object) == 0) Send(object, &PointerListener::OnPointerExit, event_);
  }
  for (const Handle<SceneObject>& object : chain) {
    if (std::count(before.begin(), before.end(), object) == 0) Send(object, &PointerListener::OnPointerEnter, event_);
  }
}

void PointerTrack::UpdateDrag() {
  ForgetADragWhoseSourceLeft();
  if (draggable_ && Distance(event_.position, pressedAt_) > kDragDistance) {
    EndPress();
    event_.dragged = std::exchange(draggable_, nullptr);
    Send(event_.dragged, &DragListener::OnBeginDrag, event_);
  }
  Send(event_.dragged, &DragListener::OnDrag, event_);
}

void PointerTrack::EndPress() {
  ForgetAPressWhoseReceiverLeft();
  Send(std::exchange(pressed_, nullptr), &PressListener::OnPointerUp, event_);
}

void PointerTrack::EndDrag() {
  Send(event_.dragged, &DragListener::OnEndDrag, event_);
  event_.dragged = draggable_ = nullptr;
}

// One deactivated meanwhile has tidied its drag away in its disable hook: nothing drops it, and it hears no more of it,
// even once it is back.
void PointerTrack::ForgetADragWhoseSourceLeft() {
  Handle<SceneObject>& source = event_.dragged ? event_.dragged : draggable_;
  if (source && (!source->activeInHierarchy() || source->activations() != draggableActivations_)) source = nullptr;
}

// Likewise a press: its listener tidied it away when switched off, so it neither hears the release nor clicks, even
// once it is back. Its object's activations tell of a deactivation at any moment; a listener is seen switched off only
// at a pointer update.
void PointerTrack::ForgetAPressWhoseReceiverLeft() {
  if (pressed_ && (!pressed_->activeInHierarchy() || pressed_->activations() != pressedActivations_ ||
                   !HasLiveListener<PressListener>(*pressed_))) {
    pressed_ = nullptr;
  }
}

}  // namespace engine
