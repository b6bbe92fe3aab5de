/*
 * Keeps links to engine objects usable by pairing each handle with a name. Resolve drops a handle
 * that no longer fits its name and lets FindByName search again, while Set and
 * RefreshCustomReference take the name from the object instead. Tarq_TextReference adds a
 * remembered text component, which its reads bring up to date and its writes use as it stands.
 */
#include "toolkit/entity/references.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/body_mask.h"
#include "engine/assets/resources.h"
#include "engine/assets/texture.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/settings_table.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace tarq {

namespace {

using engine::Among;

// For a component type, objects of that name without the component are passed over until one has
// it. For other types the first object is itself the answer.
template <class T>
Handle<T> FindOnObjects(const std::string& name, Among among) {
  for (const ObjectHandle& object : Scene::FindAll(name, among)) {
    if constexpr (std::derived_from<T, Component>) {
      if (Handle<T> component = object->GetComponent<T>()) return component;
    } else {
      return object;
    }
  }
  return nullptr;
}

/// Every step is a look-up in an index, so a name that matches nothing is cheap to ask for again and again.
template <class T>
Handle<T> FindByName(const std::string& name) {
  if constexpr (!std::derived_from<T, engine::Asset>) {
    if (Handle<T> inScene = FindOnObjects<T>(name, Among::Scenes)) return inScene;
    // A template's camera shows nothing.
    if constexpr (std::same_as<T, Camera>) return nullptr;
    if (Handle<T> inTemplate = FindOnObjects<T>(name, Among::AllLoaded)) return inTemplate;
  }
  // Component types end here. Plain object types go on to the resources after the scene and the
  // templates, and asset types start there.
  if constexpr (std::derived_from<T, Component>) return nullptr;
  return Resources::FindByName<T>(name);
}

}  // namespace

template <class T>
Handle<T> NamedReference<T>::Resolve() const {
  // A name with the marker counts as a passing rename, so the link holds. Otherwise a link kept as
  // "Sword" drops an object now called "Axe" and searches for "Sword". With an empty refName a
  // named object is dropped too and nothing is searched for, so a handle put straight into refVal
  // needs RefreshCustomReference before the first read.
  if (refVal && refVal->name() != refName && !engine::Contains(refVal->name(), kRenamedMarker)) refVal = nullptr;
  if (!refVal && !refName.empty()) refVal = FindByName<T>(refName);
  return refVal;
}

template <class T>
void NamedReference<T>::Set(Handle<T> object) {
  // The name is read before the handle is moved away on the next line.
  refName = object ? object->name() : std::string();
  refVal = std::move(object);
}

template <class T>
void NamedReference<T>::RefreshCustomReference() {
  const std::string nameBefore = refName;
  // Uses the raw handle, because Resolve would drop a renamed object before its new name could be
  // taken. An absent handle empties the name.
  Set(refVal);
  if (refName != nameBefore) refUpdateDateTime = engine::DateTime::UtcNow().ToText();
}

template <class T>
void NamedReference<T>::ReadShortForm(const engine::DataNode& node) {
  if (node.json().isNull() || node.AsText().empty()) return Set(nullptr);
  Set(engine::FindLinkByName<T>(node));
  // Set has just emptied the name for want of an object; keeping the text lets a later Resolve
  // search for it.
  if (!refVal) refName = node.AsText();
}

Handle<engine::Graphic> Tarq_TextReference::Graphic() const {
  Handle<engine::Graphic> graphic = Resolve();
  if (!graphic) {
    refValText = nullptr;
  } else if (!refValText || &refValText->object() != &graphic->object()) {
    // The text is looked up again when the graphic sits on another object than the remembered
    // text. An object without a text is asked again at each read, so one added later is found.
    refValText = graphic->object().GetComponent<Text>();
  }
  return graphic;
}

void Tarq_TextReference::SetGraphic(Handle<engine::Graphic> graphic) {
  refValText = graphic ? graphic->object().GetComponent<Text>() : nullptr;
  Set(std::move(graphic));
}

// The order matters: Graphic() refreshes refValText before it is tested.
bool Tarq_TextReference::HasText() const { return Graphic() && refValText; }

std::optional<std::string> Tarq_TextReference::text() const {
  return HasText() ? std::optional(refValText->text) : std::nullopt;
}

Color Tarq_TextReference::color() const { return HasText() ? refValText->color : Color::Black(); }

void Tarq_TextReference::SetText(std::string_view text) const {
  if (refValText) refValText->text = text;
}

void Tarq_TextReference::SetColor(Color color) const {
  if (refValText) refValText->color = color;
}

// The member bodies above are visible only in this file, so each type that a reference struct
// links to needs its instantiation here, or linking fails. Texture serves two of the structs.
template struct NamedReference<SceneObject>;
template struct NamedReference<engine::Object>;
template struct NamedReference<Camera>;
template struct NamedReference<Slider>;
template struct NamedReference<Texture>;
template struct NamedReference<Material>;
template struct NamedReference<RawImage>;
template struct NamedReference<Image>;
template struct NamedReference<Shader>;
template struct NamedReference<AnimationClip>;
template struct NamedReference<BodyMask>;
template struct NamedReference<AudioClip>;
template struct NamedReference<Graphic>;

DEFINE_SETTINGS(Tarq_GameObjectReference);
DEFINE_SETTINGS(Tarq_ObjectReference);
DEFINE_SETTINGS(Tarq_CameraReference);
DEFINE_SETTINGS(Tarq_SliderReference);
DEFINE_SETTINGS(Tarq_TextureReference);
DEFINE_SETTINGS(Tarq_MaterialReference);
DEFINE_SETTINGS(Tarq_RawImageReference);
DEFINE_SETTINGS(Tarq_ImageReference);
DEFINE_SETTINGS(Tarq_Texture2DReference);
DEFINE_SETTINGS(Tarq_ShaderReference);
DEFINE_SETTINGS(Tarq_AnimationClipReference);
DEFINE_SETTINGS(Tarq_AvatarMaskReference);
DEFINE_SETTINGS(Tarq_AudioClipReference);
DEFINE_SETTINGS(Tarq_TextReference);

}  // namespace tarq
