#pragma once

#include <sys/types.h>

#include <string>

namespace game {

/// An X server of its own (Xvfb) for as long as it lives.
class VirtualDisplay {
 public:
  /// Returns once the server takes connections. Throws when it cannot be started.
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  /// The value for DISPLAY.
  const std::string& name() const { return name_; }

 private:
  pid_t server_ = 0;
  std::string name_ = ":";
};

}  // namespace game
