#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_listeners.h"
#include "toolkit/fwd.h"
#include "toolkit/hud/icon_ui.h"

namespace tarq {

/// The one drag of an icon that can be under way. A world service.
struct IconDrag {
  Handle<Tarq_IconController> selectedIcon;
  ObjectHandle dragIcon;  // the ghost that follows the pointer
};

/// Sits on an icon's interface object, drives the icon each frame and hands it the pointer's events.
/// Tarq_IconUI::Initialise adds it.
class Tarq_IconController : public Script,
                            public engine::PointerListener,
                            public engine::DragListener,
                            public engine::DropListener {
 public:
  SETTINGS_OF(Tarq_IconController);
  SETTING(IconPtr, IconUI, std::make_shared<Tarq_IconUI>());

  /// Takes the icon in place of the one it had.
  void Drive(IconPtr icon);

  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnClickEvent();
  void OnPointerEnter(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;

  // Drag and drop

  void OnBeginDrag(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnDrop(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;
  ObjectHandle CreateDragIcon();
  static void DestroyDragIcon();
  /// These two act on the icon that is being dragged.
  void SwapWithSelectedIcon();
  void SourceFromSelectedIcon();

 private:
  void ListenToButton();

  Handle<Button> iconButton;
  bool hovered = false;
};

}  // namespace tarq
