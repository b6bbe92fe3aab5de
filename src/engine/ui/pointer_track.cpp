#include "engine/ui/pointer_track.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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

// The newest enabling of the object's live listeners, 0 when none is live. A listener that was switched off and back on
// since an earlier look makes it newer than it was.
template <class Listener>
std::uint64_t NewestEnabling(const SceneObject& object) {
  std::uint64_t newest = 0;
  for (const auto& component : object.components()) {
    if (component.template As<Listener>() != nullptr && component->live()) {
      newest = std::max(newest, component->enabling());
    }
  }
  return newest;
}

// None of the listeners that heard the press is still live and untouched: each left, or was switched off and is back
// and so has tidied the press away. One that came on since does not count, and takes nothing from the others.
template <class Listener>
bool LostItsListener(const SceneObject& object, std::uint64_t enablingAtPress) {
  return std::ranges::none_of(object.components(), [enablingAtPress](const auto& component) {
    return component.template As<Listener>() != nullptr && component->live() &&
           component->enabling() <= enablingAtPress;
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

// Only to the live listeners whose enabling `heard` accepts: those enabled after a stamp, which heard nothing before
// it, or those enabled by it, which heard what began then and have not been switched off since. The stamp is read
// again at delivery, as an earlier listener's hook may switch a later one off and on.
template <class Listener, class Heard>
void SendToThose(const Handle<SceneObject>& receiver, const Heard& heard, void (Listener::*hook)(const PointerEvent&),
                 const PointerEvent& event) {
  if (!receiver) return;
  std::vector<std::pair<const Listener*, const Component*>> chosen;
  for (const auto& component : receiver->components()) {
    const Listener* listener = component.template As<Listener>();
    if (listener != nullptr && component->live() && heard(component->enabling()))
      chosen.emplace_back(listener, component.get());
  }
  receiver->Notify<Listener>([&](Listener& listener) {
    const auto it = std::ranges::find(chosen, &listener, [](const auto& each) { return each.first; });
    if (it != chosen.end() && heard(it->second->enabling())) (listener.*hook)(event);
  });
}

auto EnabledBy(std::uint64_t stamp) {
  return [stamp](std::uint64_t enabling) { return enabling <= stamp; };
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
  if (pressed_) {
    pressedActivations_ = pressed_->activations();
    pressedEnabling_ = NewestEnabling<PressListener>(*pressed_);
  }
  draggable_ = ReceiverFrom<DragListener>(event_.over);
  if (draggable_) {
    draggableActivations_ = draggable_->activations();
    draggableEnabling_ = NewestEnabling<DragListener>(*draggable_);
  }
  SendToThose(pressed_, EnabledBy(pressedEnabling_), &PressListener::OnPointerDown, event_);
}

void PointerTrack::Release() {
  ForgetADragWhoseSourceLeft();
  ForgetAPressWhoseReceiverLeft();
  const Handle<SceneObject> clicked = pressed_ == ReceiverFrom<PressListener>(event_.over) ? pressed_ : nullptr;
  EndPress();
  SendToThose(clicked, EnabledBy(pressedEnabling_), &PressListener::OnPointerClick, event_);
  if (event_.dragged) Send(ReceiverFrom<DropListener>(event_.over), &DropListener::OnDrop, event_);
  EndDrag();
}

void PointerTrack::Leave() {
  event_.cancelled = true;
  EndPress();
  EndDrag();
  event_.cancelled = false;
  event_.over = nullptr;
  UpdateHover();
}

void PointerTrack::UpdateHover() {
  const auto find = [](const std::vector<Entered>& list, const Handle<SceneObject>& object) {
    return std::ranges::find(list, object, &Entered::object);
  };
  // The chain is walked again even when the same object stays under the pointer: it may have moved to another parent.
  if (!ChainUnchanged()) {
    std::vector<Entered> chain;
    for (Handle<SceneObject> object = event_.over; object; object = object->parent()) chain.push_back({object});
    const std::vector<Entered> before = std::exchange(entered_, chain);
    for (const Entered& left : before) {
      if (find(chain, left.object) == chain.end()) Send(left.object, &PointerListener::OnPointerExit, event_);
    }
    for (Entered& kept : entered_) {
      if (const auto was = find(before, kept.object); was != before.end()) kept.enabling = was->enabling;
    }
  }
  // The listeners of those newly under it hear Enter, and so does a listener back on: it forgot the hover as it was
  // switched off. One that stayed on heard it already.
  for (std::size_t i = 0; i < entered_.size(); ++i) {
    const Handle<SceneObject> object = entered_[i].object;
    if (!object) continue;
    const std::uint64_t newest = NewestEnabling<PointerListener>(*object);
    const std::uint64_t since = std::exchange(entered_[i].enabling, newest);
    // One switched off and on by an earlier listener's Enter hears it in the next update, as one back on.
    const auto enabledBetween = [since, newest](std::uint64_t enabling) {
      return enabling > since && enabling <= newest;
    };
    if (since < newest) SendToThose(object, enabledBetween, &PointerListener::OnPointerEnter, event_);
  }
}

// Whether entered_ is still the object under the pointer and its ancestors, in order.
bool PointerTrack::ChainUnchanged() const {
  std::size_t i = 0;
  for (Handle<SceneObject> object = event_.over; object; object = object->parent(), ++i) {
    if (i == entered_.size() || entered_[i].object != object) return false;
  }
  return i == entered_.size();
}

void PointerTrack::UpdateDrag() {
  ForgetADragWhoseSourceLeft();
  if (draggable_ && Distance(event_.position, pressedAt_) > kDragDistance) {
    EndPress();
    event_.dragged = std::exchange(draggable_, nullptr);
    SendToThose(event_.dragged, EnabledBy(draggableEnabling_), &DragListener::OnBeginDrag, event_);
  }
  SendToThose(event_.dragged, EnabledBy(draggableEnabling_), &DragListener::OnDrag, event_);
}

void PointerTrack::EndPress() {
  ForgetAPressWhoseReceiverLeft();
  // Only the listeners that heard the press hear its end: one switched off since has tidied it away.
  SendToThose(std::exchange(pressed_, nullptr), EnabledBy(pressedEnabling_), &PressListener::OnPointerUp, event_);
}

void PointerTrack::EndDrag() {
  SendToThose(event_.dragged, EnabledBy(draggableEnabling_), &DragListener::OnEndDrag, event_);
  event_.dragged = draggable_ = nullptr;
}

// One deactivated or switched off meanwhile has tidied its drag away in its disable hook: nothing drops it, and it
// hears no more of it, even once it is back.
void PointerTrack::ForgetADragWhoseSourceLeft() {
  Handle<SceneObject>& source = event_.dragged ? event_.dragged : draggable_;
  if (source && (!source->activeInHierarchy() || source->activations() != draggableActivations_ ||
                 LostItsListener<DragListener>(*source, draggableEnabling_))) {
    source = nullptr;
  }
}

// Likewise a press: its listener tidied it away when switched off, so it neither hears the release nor clicks, even
// once it is back. Its object's activations and its listeners' enablings tell of a switch at any moment since.
void PointerTrack::ForgetAPressWhoseReceiverLeft() {
  if (pressed_ && (!pressed_->activeInHierarchy() || pressed_->activations() != pressedActivations_ ||
                   LostItsListener<PressListener>(*pressed_, pressedEnabling_))) {
    pressed_ = nullptr;
  }
}

}  // namespace engine
