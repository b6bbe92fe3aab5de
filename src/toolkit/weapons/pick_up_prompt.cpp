// Pick-ups may share one prompt. The one that showed it last owns it, and marks that in the prompt object's name.

#include <algorithm>

#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "toolkit/entity/entity.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/weapons/weapon_pick_up.h"

namespace tarq {

// Shows or hides a pick-up's text prompt, depending on who is in control and which tags they
// carry. Showing writes this pick-up's claim into the prompt's name, and hiding acts only while
// that claim still stands. promptWasClaimed links the calls, so the start name is noted once per
// claim.
void Tarq_WeaponPickUp::UIHandler() {
  if (!WantsPrompt()) {
    HidePrompt();
  } else if (displayTextObject.HasText()) {
    ShowPrompt(displayTextObject.Graphic()->object());
  }
}

bool Tarq_WeaponPickUp::WantsPrompt() const {
  if (!displayPickUpText) return false;
  const EntityList able = ThoseInControl();
  // With nobody in control there are no tags to test, so onlyDisplayWhenColliding alone decides.
  if (able.empty()) return !onlyDisplayWhenColliding;
  if (!onlyDisplayForPickUpTags || !pickUpTagRequired) return true;

  const auto taggedAs = [](const TextList& tags) {
    return [&tags](const EntityPtr& entity) { return Tarq_Utilities::ObjectHasTag(entity->gameObject(), tags); };
  };
  // Restricted tags hide the prompt only if everyone in control has one; one of two is not enough.
  return std::ranges::any_of(able, taggedAs(pickUpTags)) && !std::ranges::all_of(able, taggedAs(pickUpRestrictedTags));
}

void Tarq_WeaponPickUp::NotePromptName() {
  if (!displayTextObject.HasText()) return;
  const std::string& present = displayTextObject.Graphic()->name();
  // A marked name is another pick-up's claim; keeping it would nest one claim inside the next.
  displayTextObjectStartName = engine::Contains(present, kRenamedMarker) ? displayTextObject.refName : present;
}

std::string Tarq_WeaponPickUp::ClaimedPromptName() const {
  return std::string(kRenamedMarker) + std::to_string(object().instanceId()) + displayTextObjectStartName;
}

void Tarq_WeaponPickUp::ShowPrompt(SceneObject& prompt) {
  if (!promptWasClaimed) NotePromptName();
  promptWasClaimed = true;
  if (std::string claimed = ClaimedPromptName(); prompt.name() != claimed) prompt.SetName(std::move(claimed));

  displayTextObject.SetText(engine::ReplaceAll(textToDisplay, "#Key#", Binding().Label()));
  prompt.SetActive(true);
  if (!alwaysFaceCamera) return;
  if (const Handle<Camera> camera = Camera::Main()) {
    prompt.LookAlong(-camera->object().forward(), camera->object().up());
  }
}

void Tarq_WeaponPickUp::HidePrompt() {
  if (!std::exchange(promptWasClaimed, false) || !displayTextObject.HasText()) return;
  SceneObject& prompt = displayTextObject.Graphic()->object();
  // A different name means another pick-up has taken over, so its prompt stays visible.
  if (prompt.name() != ClaimedPromptName()) return;
  prompt.SetActive(false);
  prompt.SetName(displayTextObjectStartName);  // a weapon that is dropped later looks the prompt up by this name
}

}  // namespace tarq
