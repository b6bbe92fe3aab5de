#pragma once

#include <memory>
#include <string>

#include "engine/core/handle.h"

namespace engine {

/// Counts up from 1 in each world, so ordering by it is creation order.
using InstanceId = int;

/// Anything that the world owns and a Handle can refer to: a scene object, a component or an asset.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// A component answers its scene object's name.
  virtual const std::string& name() const = 0;
  InstanceId instanceId() const { return instanceId_; }
  /// True once its handles read as absent. Its memory lasts at least until the frame ends.
  bool destroyed() const { return anchor_->object == nullptr; }

 protected:
  Object();
  /// Takes the object out of every handle.
  void Retire();

 private:
  friend class AnyHandle;

  AnyHandle::Anchor* anchor_;
  InstanceId instanceId_;
};

}  // namespace engine
