#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace engine {

class Texture;

/// Loads scenes behind a screen with a progress bar, which fades away over the new scene. Its settings are the look.
class LoadingScreen final : public Component {
 public:
  SETTINGS_OF(LoadingScreen);
  SETTING(std::string, title, "Loading");
  SETTING(Handle<Texture>, picture);  // shown above the title
  SETTING(Color, backgroundColor, 0.055F, 0.065F, 0.1F, 1);
  SETTING(Color, barColor, 1, 0.75F, 0.3F, 1);
  SETTING(float, fadeSeconds, 0.3F);  // unscaled

  static void BindOperations(Operations<LoadingScreen>& operations);

  /// Does nothing while another load is under way. When the load fails, the running scene comes back into view.
  void LoadScene(const std::string& sceneName);
  /// Whether a load behind a loading screen is under way: from `LoadScene` until the new scene replaces the running
  /// one, or the load fails.
  static bool Loading();
};

}  // namespace engine
