#pragma once

namespace engine {

class SceneObject;
struct RayHit;

/// Inherited by components on an emitter's object, or on an object that particles may strike.
class ParticleHitListener {
 public:
  /// `other` is the object struck for the emitter, and the emitter's object for the one struck.
  virtual void OnParticleHit(SceneObject& other) = 0;

 protected:
  ~ParticleHitListener() = default;
};

/// Tells the emitter's object, then the object struck: the collider's own and that of its body.
void ReportParticleHit(SceneObject& emitter, const RayHit& hit);

}  // namespace engine
