#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "toolkit/fwd.h"

namespace engine {
class Mesh;
}

namespace tarq {

/// Draws the fading ribbon that a blade leaves behind. A weapon adds it to the models that ask for one.
class Tarq_WeaponTrail : public Script {
 public:
  /// Where the blade was at one moment, in world space.
  struct TrailPoint {
    float timeCreated = 0.0F;
    Vector3 basePosition;
    Vector3 tipPosition;
  };

  SETTINGS_OF(Tarq_WeaponTrail);

  SETTING(ObjectHandle, weaponBase);
  SETTING(ObjectHandle, weaponTip);
  SETTING(Handle<Material>, trailMaterial);
  SETTING(float, trailLifeTime, 1.5F);        // seconds that a sample stays in the ribbon
  SETTING(std::vector<Color>, trailColours);  // from a new sample to one at the end of its life; none is fading white

  void OnLateFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Shows the ribbon for `duration` after `delay`; a hit stop of the ability lengthens both. The latest request wins.
  Routine Activate(float duration, float delay, std::optional<std::vector<Color>> colours, AbilityPtr activatedAbility);
  /// Hides the ribbon and cancels every request so far.
  void InterruptTrail();
  /// Makes the ribbon if there is none yet, and puts it away.
  void Setup();
  /// Samples the blade and builds the ribbon anew.
  void WeaponTrailManager();
  void RemoveOldTrailPoints();

  bool IsDrawing() const { return Enabled; }
  /// Absent before the first activation.
  ObjectHandle ribbon() const { return weaponTrailObject; }

 private:
  void Show();
  void Hide();
  /// Whether its model's renderers are all switched off, as hiding the wielder leaves them. The ribbon hangs at the
  /// scene's root, out of the hiding's reach, so it follows them instead.
  bool ModelHidden() const;
  void TakeSample();
  void BuildMesh();
  Color ColorAt(float age) const;

  bool Enabled = false;
  ObjectHandle weaponTrailObject;  // stays at the origin, as its mesh holds world positions
  Handle<engine::Mesh> weaponTrailMesh;
  Vector3 previousPosition;             // of this object, when the last sample was added
  std::vector<TrailPoint> trailPoints;  // oldest first
  int latestRequest = 0;                // a count, since times cannot tell two requests of one frame apart

  std::vector<Handle<Renderer>> modelRenderers;  // below this object, found at each showing rather than each frame
};

}  // namespace tarq
