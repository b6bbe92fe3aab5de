#pragma once

#include <optional>
#include <utility>

#include "toolkit/fwd.h"

namespace tarq {

/// Objects that the toolkit renames for a while carry this in their new name, and references hold on to them.
inline constexpr std::string_view kRenamedMarker = "*_Tarq";

/// A link to an engine object that also keeps the object's name. When the object is gone or has another name, the next
/// read looks for one of the kept name: in the scene first, then among templates and assets.
/// In hand-written data a reference is just that name, or a path.
template <class T>
struct NamedReference {
  SETTINGS_OF(NamedReference);
  SETTING(mutable Handle<T>, refVal);
  SETTING(std::string, refName);
  SETTING(std::string, refUpdateDateTime);  // UTC; when RefreshCustomReference last changed the name

  /// Absent when nothing bears the name.
  Handle<T> Resolve() const;
  /// An absent object empties the reference.
  void Set(Handle<T> object);
  /// Makes the name follow the object rather than the other way round, as an editing tool wants it.
  void RefreshCustomReference();
  void ReadShortForm(const engine::DataNode& node);
};

struct Tarq_GameObjectReference : NamedReference<SceneObject> {
  SETTINGS_OF(Tarq_GameObjectReference, NamedReference);
  Handle<SceneObject> GameObject() const { return Resolve(); }
  void SetGameObject(Handle<SceneObject> object) { Set(std::move(object)); }
};

struct Tarq_ObjectReference : NamedReference<engine::Object> {
  SETTINGS_OF(Tarq_ObjectReference, NamedReference);
  Handle<engine::Object> Object() const { return Resolve(); }
  void SetObject(Handle<engine::Object> object) { Set(std::move(object)); }
};

struct Tarq_CameraReference : NamedReference<engine::Camera> {
  SETTINGS_OF(Tarq_CameraReference, NamedReference);
  Handle<engine::Camera> Camera() const { return Resolve(); }
  void SetCamera(Handle<engine::Camera> object) { Set(std::move(object)); }
};

struct Tarq_SliderReference : NamedReference<engine::Slider> {
  SETTINGS_OF(Tarq_SliderReference, NamedReference);
  Handle<engine::Slider> Slider() const { return Resolve(); }
  void SetSlider(Handle<engine::Slider> object) { Set(std::move(object)); }
};

struct Tarq_TextureReference : NamedReference<engine::Texture> {
  SETTINGS_OF(Tarq_TextureReference, NamedReference);
  Handle<engine::Texture> Texture() const { return Resolve(); }
  void SetTexture(Handle<engine::Texture> object) { Set(std::move(object)); }
};

struct Tarq_MaterialReference : NamedReference<engine::Material> {
  SETTINGS_OF(Tarq_MaterialReference, NamedReference);
  Handle<engine::Material> Material() const { return Resolve(); }
  void SetMaterial(Handle<engine::Material> object) { Set(std::move(object)); }
};

struct Tarq_RawImageReference : NamedReference<engine::RawImage> {
  SETTINGS_OF(Tarq_RawImageReference, NamedReference);
  Handle<engine::RawImage> RawImage() const { return Resolve(); }
  void SetRawImage(Handle<engine::RawImage> object) { Set(std::move(object)); }
};

struct Tarq_ImageReference : NamedReference<engine::Image> {
  SETTINGS_OF(Tarq_ImageReference, NamedReference);
  Handle<engine::Image> Image() const { return Resolve(); }
  void SetImage(Handle<engine::Image> object) { Set(std::move(object)); }
};

struct Tarq_Texture2DReference : NamedReference<engine::Texture> {
  SETTINGS_OF(Tarq_Texture2DReference, NamedReference);
  Handle<engine::Texture> Texture2D() const { return Resolve(); }
  void SetTexture2D(Handle<engine::Texture> object) { Set(std::move(object)); }
};

struct Tarq_ShaderReference : NamedReference<engine::Shader> {
  SETTINGS_OF(Tarq_ShaderReference, NamedReference);
  Handle<engine::Shader> Shader() const { return Resolve(); }
  void SetShader(Handle<engine::Shader> object) { Set(std::move(object)); }
};

struct Tarq_AnimationClipReference : NamedReference<engine::AnimationClip> {
  SETTINGS_OF(Tarq_AnimationClipReference, NamedReference);
  Handle<engine::AnimationClip> AnimationClip() const { return Resolve(); }
  void SetAnimationClip(Handle<engine::AnimationClip> object) { Set(std::move(object)); }
};

struct Tarq_AvatarMaskReference : NamedReference<BodyMask> {
  SETTINGS_OF(Tarq_AvatarMaskReference, NamedReference);
  Handle<BodyMask> AvatarMask() const { return Resolve(); }
  void SetAvatarMask(Handle<BodyMask> object) { Set(std::move(object)); }
};

struct Tarq_AudioClipReference : NamedReference<engine::AudioClip> {
  SETTINGS_OF(Tarq_AudioClipReference, NamedReference);
  Handle<engine::AudioClip> AudioClip() const { return Resolve(); }
  void SetAudioClip(Handle<engine::AudioClip> object) { Set(std::move(object)); }
};

/// Refers to an interface graphic of any kind, and reaches the text on that graphic's object.
struct Tarq_TextReference : NamedReference<engine::Graphic> {
  SETTINGS_OF(Tarq_TextReference, NamedReference);
  Handle<engine::Graphic> Graphic() const;
  void SetGraphic(Handle<engine::Graphic> graphic);

  /// Whether it resolves to a graphic whose object has a text.
  bool HasText() const;
  std::optional<std::string> text() const;
  /// Black without a text.
  Color color() const;
  /// These two do not resolve: they write to the text that the last read found, if any.
  void SetText(std::string_view text) const;
  void SetColor(Color color) const;

 private:
  mutable Handle<Text> refValText;
};

}  // namespace tarq
