#include "toolkit/hud/icon_controller.h"

#include "engine/assets/texture.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/anchored_rect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointers.h"

namespace tarq {

namespace {

using engine::AnchoredRect;
using engine::PointerEvent;

IconDrag& Drag() { return World::Service<IconDrag>(); }

/// Null when no icon is being dragged.
IconPtr DraggedIcon() { return Drag().selectedIcon ? Drag().selectedIcon->IconUI : nullptr; }

void EndDrag() {
  Tarq_IconController::DestroyDragIcon();
  Drag() = {};
}

}  // namespace

REGISTER_COMPONENT(Tarq_IconController);

void Tarq_IconController::Drive(IconPtr icon) {
  IconUI = std::move(icon);
  if (live()) ListenToButton();
}

void Tarq_IconController::ListenToButton() {
  if (iconButton) iconButton->clicked.Unsubscribe(*this);
  iconButton = object().GetComponent<Button>();
  if (iconButton) iconButton->clicked.Subscribe(*this, [this] { OnClickEvent(); });
}

void Tarq_IconController::OnEnable() {
  if (IconUI && !IconUI->iconObject.GameObject()) IconUI->iconObject.SetGameObject(object());
  ListenToButton();
}

void Tarq_IconController::OnFrame() {
  const IconPtr icon = IconUI;
  if (!icon) return;
  icon->EnableHandler();
  icon->CountDownHandler();
  icon->KeyDisplayHandler();
  icon->TriggerWatcher();
}

void Tarq_IconController::OnDisable() {
  if (iconButton) iconButton->clicked.Unsubscribe(*this);
  // Neither the end of its drag nor the pointer's leaving would ever reach it.
  if (std::exchange(hovered, false) && IconUI && !World::Current().closing()) IconUI->ToggleToolTip(false);
  if (Drag().selectedIcon == this) EndDrag();
}

void Tarq_IconController::OnDestroy() {
  if (IconUI) IconUI->RemoveFromCurrentEntity();
}

void Tarq_IconController::OnClickEvent() {
  if (IconUI) IconUI->Click(false);
}

void Tarq_IconController::OnPointerEnter(const PointerEvent& /*event*/) {
  hovered = true;
  if (IconUI) IconUI->ToggleToolTip(true);
}

void Tarq_IconController::OnPointerExit(const PointerEvent& /*event*/) {
  hovered = false;
  if (IconUI) IconUI->ToggleToolTip(false);
}

void Tarq_IconController::OnBeginDrag(const PointerEvent& /*event*/) {
  if (!IconUI || IconUI->actionType == ActionType::Static || IconUI->iconType == IconType::EmptyIcon) return;
  DestroyDragIcon();
  Drag() = {this, CreateDragIcon()};
}

void Tarq_IconController::OnDrag(const PointerEvent& event) {
  // The event's own pointer: with two fingers down, the input's pointer is whichever of them moved last. A finger
  // dragging an icon that cannot be dragged has no ghost of its own.
  if (Drag().dragIcon && Drag().selectedIcon == this) {
    Drag().dragIcon->GetComponent<AnchoredRect>()->SetScreenPosition(event.position);
  }
}

void Tarq_IconController::OnDrop(const PointerEvent& event) {
  // Only the drop of the finger that is dragging the selected icon moves anything: another finger may let go of an
  // icon that could not be dragged over this one meanwhile.
  const IconPtr dragged = DraggedIcon();
  if (!dragged || event.dragged != &Drag().selectedIcon->object()) return;
  if (!IconUI || IconUI->actionType == ActionType::Static) return;

  // The pointer is over this icon, whose tooltip must follow what the slot holds afterwards.
  IconUI->ToggleToolTip(false);
  if (dragged->actionType == ActionType::Source) SourceFromSelectedIcon();
  if (dragged->actionType == ActionType::Dynamic) SwapWithSelectedIcon();
  IconUI->ToggleToolTip(true);
}

void Tarq_IconController::OnEndDrag(const PointerEvent& event) {
  // The ghost and the selection belong to the drag under way, which may be another finger's.
  if (!Drag().selectedIcon || Drag().selectedIcon == this) EndDrag();
  if (!IconUI || IconUI->actionType != ActionType::Dynamic || IconUI->iconType == IconType::EmptyIcon) return;
  // Touch controls, such as the look area under all else on a phone, are no interface objects to let go over; and a
  // pointer that went without being let go, as a finger does when the window goes, let go of nothing.
  if (IconUI->removeOnEmptyDrag && !event.cancelled && !World::Service<engine::Pointers>().IsOverInterface()) {
    IconUI->ConvertToEmptyIcon(false);
  }
}

ObjectHandle Tarq_IconController::CreateDragIcon() {
  SceneObject& ghost = SceneObject::Create("Icon");
  auto& picture = ghost.AddComponent<RawImage>();
  picture.takesPointer = false;
  if (const Handle<RawImage> own = object().GetComponent<RawImage>()) {
    picture.texture = own->texture;
    picture.cornerRadius = own->cornerRadius;
  }

  auto& rect = ghost.AddComponent<AnchoredRect>();
  if (const auto placement = engine::PlacementOf(object())) {
    ghost.SetParent(object().GetComponentAbove<engine::Canvas>()->object(), engine::Keep::LocalTransform);
    // As large as the icon is seen, whatever scales it or the row it sits in; the ghost itself stands unscaled.
    const engine::PlacedRect unit = *engine::PlacementOf(ghost);
    const auto across = [](float size, Vector2 iconAxis, Vector2 ghostAxis) {
      return ghostAxis.Length() > 0 ? size * iconAxis.Length() / ghostAxis.Length() : size;
    };
    rect.size = {across(placement->size.x, placement->right, unit.right),
                 across(placement->size.y, placement->up, unit.up)};
    rect.SetScreenPosition(placement->center());
  }
  return ghost;
}

void Tarq_IconController::DestroyDragIcon() {
  if (Drag().dragIcon) Drag().dragIcon->Destroy();
}

void Tarq_IconController::SwapWithSelectedIcon() {
  const IconPtr dragged = DraggedIcon();
  if (!dragged || IconUI->actionType != ActionType::Dynamic) return;
  const auto spare = std::make_shared<Tarq_IconUI>();
  spare->CloneTypeSettings(IconUI);
  IconUI->CloneTypeSettings(dragged);
  dragged->CloneTypeSettings(spare);
}

void Tarq_IconController::SourceFromSelectedIcon() {
  const IconPtr dragged = DraggedIcon();
  if (dragged && dragged->actionType == ActionType::Source && IconUI->actionType != ActionType::Source) {
    IconUI->CloneTypeSettings(dragged);
  }
}

}  // namespace tarq
