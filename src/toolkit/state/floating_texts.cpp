/*
 * Shows short-lived texts at an entity, using labels from a pool. DisplayTextGraphic takes a free
 * label, places and turns it, fills it in, waits, and hands it back. When no label is free, that
 * text is dropped and the pool is asked to grow for later ones.
 */
#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/placement.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

constexpr float kPoolSize = 5;
constexpr float kPoolGrowth = 2;
constexpr float kLinger = 0.1F;  // seconds beyond a text's duration

/// Bigger numbers show bigger.
float ScaleFor(std::string_view text) {
  constexpr int kNumbersPerSize = 33;
  constexpr int kLargest = 3;
  constexpr float kSmallest = 0.6F;
  // Whole numbers grow in steps of 33: 20 gives 0.6, 40 gives 1, 70 gives 2, and 150 gives 4,
  // which is capped at 3. Text that does not parse as a number keeps scale 1.
  const std::optional<int> number = engine::ParseInt(text);
  if (!number) return 1;
  return *number < kNumbersPerSize ? kSmallest : static_cast<float>(std::min(*number / kNumbersPerSize, kLargest));
}

void Scatter(SceneObject& label, const SceneObject& owner, std::string_view text) {
  const float up = Random::Range(-1.5F, 1.2F);
  const float right = Random::Range(-1.5F, 1.5F);
  label.MoveBy(owner.up() * up + owner.right() * right);
  label.SetLocalScale(Vector3::One() * ScaleFor(text));
}

}  // namespace

ObjectHandle Tarq_StateManager::CreateEffectTextObjects(bool createOne) {
  GraphicPool(EffectTextOnScreenPool).Add(createOne ? kPoolGrowth : kPoolSize, effectGraphicTextGUI.GameObject());
  return nullptr;
}

ObjectHandle Tarq_StateManager::GetEffectTextObject() {
  ObjectHandle label = GraphicPool(EffectTextOnScreenPool).RandomFree();
  if (!label) CreateEffectTextObjects(true);  // for the next text
  return label;
}

Routine Tarq_StateManager::DisplayTextGraphic(std::string text, float duration, Color color,
                                              EntityPtr castingOriginator) {
  const ObjectHandle label = GetEffectTextObject();
  if (!label) co_return;

  label->SetParent(nullptr);
  label->SetPosition(object().position() + OFFSETS(*this, effectGraphicText).Along(object()));
  const Handle<Camera> camera = castingOriginator ? castingOriginator->Camera() : nullptr;
  // The label is turned before Scatter moves it, so its facing is worked out from the unscattered
  // position.
  if (camera) label->LookAt(camera->object().position());
  if (effectGraphicTextRandomise) Scatter(*label, object(), text);

  label->SetActive(true);
  if (const Handle<Text> lettering = label->GetComponentBelow<Text>()) {
    lettering->text = text;
    lettering->color = color.WithAlpha(1);
  }

  co_await WaitSeconds(duration + kLinger);
  // The label may have been destroyed during the wait, so it is tested before it goes back to the
  // pool.
  if (label) Tarq_Utilities::PoolObject(label, 0);
}

}  // namespace tarq
