#pragma once

#include "engine/core/geometry.h"
#include "engine/render/property_block.h"
#include "engine/scene/component.h"

namespace engine {

class Camera;
class DrawQueue;
class Material;
class Shader;

/// The base of every component that shows something in the world, for as long as it is live.
class Renderer : public Component {
 public:
  /// In world space; also for a renderer that is inactive or part of a template.
  virtual Bounds bounds() const = 0;
  /// Whether it is live and within the view of a live camera. It holds without a screen.
  bool IsVisible() const;

  /// Its first material, or the default one.
  virtual const Material& material() const;
  /// Values that take the place of its materials' own, such as kColorProperty. Copies do not get them.
  PropertyBlock& overrides() { return overrides_; }
  const PropertyBlock& overrides() const { return overrides_; }
  /// The shader that it is drawn with; never absent.
  Handle<Shader> shader() const;
  /// For this renderer alone. No shader, or that of its first material, gives each material its own again.
  void SetShader(const Handle<Shader>& shader);

  /// Adds what it shows. Called only when there is something to draw on, and its bounds are in view or may cast a
  /// shadow into it.
  virtual void Submit(const Camera& camera, DrawQueue& queue) const = 0;
  virtual bool CastsShadows() const { return false; }

  /// A class that overrides these must call them.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  const Handle<Shader>& shaderOverride() const { return shaderOverride_; }

 private:
  friend class Rendering;

  PropertyBlock overrides_;
  Handle<Shader> shaderOverride_;
  std::size_t slot_ = 0;  // among the live renderers
};

}  // namespace engine
