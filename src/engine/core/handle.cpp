#include "engine/core/handle.h"

#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {
namespace {

/// Keeps anchors side by side in large blocks. Every use of a handle reads one, thousands a frame, and packed together
/// they share cache lines and mostly stay cached. Blocks are never given back: an anchor may outlive its world.
class AnchorStore {
 public:
  using Anchor = AnyHandle::Anchor;

  Anchor* Take(Object* object) {
    if (free_ == nullptr) AddBlock();
    Slot* const slot = free_;
    free_ = slot->next;
    slot->anchor = {object, 1};
    return &slot->anchor;
  }

  void Give(Anchor* anchor) {
    Slot* const slot = reinterpret_cast<Slot*>(anchor);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
    slot->next = free_;
    free_ = slot;
  }

 private:
  union Slot {
    Anchor anchor;
    Slot* next;
  };
  static constexpr std::size_t kSlotsInABlock = 4096;

  void AddBlock() {
    Slot* const block = blocks_.emplace_back(std::make_unique<Slot[]>(kSlotsInABlock)).get();
    // In order of address, so that anchors made one after another lie together.
    for (std::size_t i = kSlotsInABlock; i-- > 0;) {
      block[i].next = free_;
      free_ = &block[i];
    }
  }

  std::vector<std::unique_ptr<Slot[]>> blocks_;
  Slot* free_ = nullptr;
};

/// Never destroyed, so that handles in static storage may still let go of theirs at exit.
AnchorStore& Anchors() {
  static AnchorStore& store = *new AnchorStore;
  return store;
}

}  // namespace

AnyHandle::AnyHandle(const Object* object) : anchor_(object != nullptr ? object->anchor_ : nullptr) {
  if (anchor_ != nullptr) ++anchor_->users;
}

AnyHandle::Anchor* AnyHandle::NewAnchor(Object* object) { return Anchors().Take(object); }

void AnyHandle::Release(Anchor* anchor) noexcept {
  if (--anchor->users == 0) Anchors().Give(anchor);
}

void AnyHandle::ThrowAbsent() { throw AbsentHandleError(); }

Object::~Object() {
  Retire();
  AnyHandle::Release(anchor_);
}

void Object::Retire() { anchor_->object = nullptr; }

}  // namespace engine
