#include "engine/core/handle.h"

#include "engine/core/object.h"

namespace engine {

AnyHandle::AnyHandle(const Object* object) : anchor_(object != nullptr ? object->anchor_ : nullptr) {
  if (anchor_ != nullptr) ++anchor_->users;
}

void AnyHandle::Release(Anchor* anchor) noexcept {
  if (--anchor->users == 0) delete anchor;
}

void AnyHandle::ThrowAbsent() { throw AbsentHandleError(); }

Object::~Object() {
  Retire();
  AnyHandle::Release(anchor_);
}

void Object::Retire() { anchor_->object = nullptr; }

}  // namespace engine
