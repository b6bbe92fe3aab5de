#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "engine/scene/component.h"

namespace engine {

struct SunSettings {
  SETTINGS_OF(SunSettings);
  SETTING(Color, color, 1, 0.95F, 0.85F, 1);
  SETTING(float, intensity, 1);
  SETTING(float, shadowStrength, 1);   // 0..1; 0 saves the work of drawing shadows
  SETTING(float, shadowSoftness, 1);   // the blur, in pixels of the shadow map
  SETTING(float, shadowDistance, 45);  // m from the camera; the less, the sharper
};

/// The scene's one light, which shines along its object's forward axis. Of several live ones the first counts.
class Sun final : public Component, public SunSettings {
 public:
  SETTINGS_OF(Sun, SunSettings);
};

struct AtmosphereSettings {
  SETTINGS_OF(AtmosphereSettings);
  SETTING(Color, skyZenith, 0.27F, 0.52F, 0.87F, 1);
  SETTING(Color, skyHorizon, 0.76F, 0.86F, 0.94F, 1);
  SETTING(Color, skyGround, 0.56F, 0.62F, 0.68F, 1);     // well below the horizon
  SETTING(Color, ambientAbove, 0.60F, 0.67F, 0.79F, 1);  // the light on shaded surfaces that face up
  SETTING(Color, ambientBelow, 0.50F, 0.46F, 0.42F, 1);
  SETTING(float, fogStart, 25);             // m from the camera
  SETTING(float, fogEnd, 220);              // m
  SETTING(float, fogStrength, 1);           // 0..1: how much it hides at its end; 0 is no fog
  SETTING(std::optional<Color>, fogColor);  // unset: the sky's colour at the horizon
};

/// The scene's sky, ambient light and fog. Of several live ones the first counts.
class Atmosphere final : public Component, public AtmosphereSettings {
 public:
  SETTINGS_OF(Atmosphere, AtmosphereSettings);
};

/// The light of one frame. Without a Sun or an Atmosphere, the scene gets the defaults of those: a clear afternoon.
struct Lighting {
  SunSettings sun;
  Vector3 sunDirection;  // in which the light travels
  AtmosphereSettings atmosphere;

  static Lighting OfScene();
};

}  // namespace engine
