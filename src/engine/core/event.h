#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/object.h"

namespace engine {

/// Calls its listeners in the order in which they subscribed. Each listener belongs to an owner, usually a
/// component, and ends with it. Listeners may subscribe and unsubscribe while the event is being raised.
template <class... Arguments>
class Event {
 public:
  using Callback = std::function<void(Arguments...)>;

  void Subscribe(const Object& owner, Callback callback) {
    std::erase_if(listeners_, [](const auto& listener) { return !listener->owner; });
    listeners_.push_back(std::make_shared<Listener>(AnyHandle(&owner), std::move(callback)));
  }

  /// Removes every listener of this owner.
  void Unsubscribe(const Object& owner) {
    for (const auto& listener : listeners_) {
      if (listener->owner.target() == &owner) listener->owner = {};
    }
    std::erase_if(listeners_, [](const auto& listener) { return !listener->owner; });
  }

  bool empty() const { return listeners_.empty(); }

  /// An error in one listener is logged and does not keep the event from the others.
  void Raise(Arguments... arguments) const {
    const auto listeners = listeners_;
    for (const auto& listener : listeners) {
      if (const Object* owner = listener->owner.target()) Guarded(*owner, [&] { listener->callback(arguments...); });
    }
  }

 private:
  struct Listener {
    Listener(AnyHandle owner, Callback callback) : owner(std::move(owner)), callback(std::move(callback)) {}
    AnyHandle owner;
    Callback callback;
  };

  std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace engine
