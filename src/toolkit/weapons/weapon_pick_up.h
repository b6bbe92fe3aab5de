#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/scene/component.h"
#include "toolkit/entity/input_binding.h"
#include "toolkit/entity/references.h"
#include "toolkit/fwd.h"

namespace tarq {

/// A weapon that lies in the level. It enables one that an entity in reach already lists, or imports a global element.
class Tarq_WeaponPickUp : public Script, public engine::ContactListener {
 public:
  enum class EnableOrImport { Enable, Import };
  enum class WeaponPickUpState { PickUpWeapon };

  SETTINGS_OF(Tarq_WeaponPickUp);

  SETTING(EnableOrImport, pickUpMode, EnableOrImport::Enable);
  SETTING(bool, enableWeaponUsingName, false);
  SETTING(float, enableOrImportWeaponDelay, 0.5F);  // seconds until the weapon arrives; 0 becomes 0.1
  SETTING(std::string, weaponLinkName);
  SETTING(int, weaponLinkID, 0);  // at least 1; in every mode it also names the weapon whose ammo is set
  SETTING(Handle<Tarq_GlobalElement>, GlobalElementToImport);
  SETTING(bool, importGlobalElementEnableGameTypeModification, false);
  SETTING(GameType, importGlobalElementGameTypeModification, GameType::Action);
  SETTING(bool, equipWeaponOnPickup, true);
  SETTING(bool, disableWeaponOnPickup, false);  // not read at run time
  SETTING(bool, dropCurrentWeaponOnPickUp, false);
  SETTING(bool, unequipCurrentWeaponBeforePickUp, false);  // with its clips and its wait
  SETTING(bool, disableOnPickUp, true);                    // the object is deactivated once it has given its weapon
  SETTING(bool, updateAmmoOnPickup, false);
  SETTING(int, ammoAmount, 200);

  SETTING(bool, pickUpTagRequired, false);  // switches both lists on
  SETTING(TextList, pickUpTags);
  SETTING(TextList, pickUpRestrictedTags);
  SETTING(bool, triggerRequiredToPickUp, true);  // otherwise touching is enough
  SETTING(InputType, pickUpInputType, InputType::Button);
  SETTING(std::string, keyButton, "Interact");
  SETTING(KeyCode, key, KeyCode::None);

  SETTING(bool, usePickUpGraphic, true);
  SETTING(Tarq_GameObjectReference, pickUpGraphic);
  SETTING(bool, addPickupCollider, true);  // sets up a sphere collider, and adds a body where there is none
  SETTING(bool, isTrigger, true);
  SETTING(float, colliderRadius, 1.5F);
  SETTING(Vector3, colliderOffset);

  SETTING(bool, usePickUpAnimations, false);
  SETTING(Tarq_AnimationClipReference, weaponPickUpAnimationRunnerClip);
  SETTING(Tarq_AvatarMaskReference, weaponPickUpAnimationRunnerMask);
  SETTING(float, weaponPickUpAnimationRunnerClipSpeed, 1.0F);
  SETTING(float, weaponPickUpAnimationRunnerClipDelay, 0.0F);
  SETTING(float, weaponPickUpAnimationRunnerClipDuration, 1.0F);
  SETTING(bool, weaponPickUpAnimationRunnerOnEntity, true);          // not read at run time
  SETTING(bool, weaponPickUpAnimationRunnerOnScrollGraphic, false);  // not read at run time
  SETTING(bool, weaponPickUpAnimationRunnerOnWeapon, false);         // not read at run time
  SETTING(std::string, weaponPickUpAnimatorParameter);
  SETTING(AnimatorParameterType, weaponPickUpAnimatorParameterType, AnimatorParameterType::Float);
  SETTING(std::string, weaponPickUpAnimatorOnValue);
  SETTING(std::string, weaponPickUpAnimatorOffValue);
  SETTING(float, weaponPickUpAnimatorDuration, 3.0F);

  SETTING(bool, displayPickUpText, false);
  SETTING(Tarq_TextReference, displayTextObject);  // pick-ups may share one
  SETTING(std::string, textToDisplay, "Press #Key# to pick up weapon");
  SETTING(bool, onlyDisplayWhenColliding, true);
  SETTING(bool, onlyDisplayForPickUpTags, true);
  SETTING(bool, alwaysFaceCamera, false);  // for a prompt that stands in the world

  SETTING(bool, showHelpInformation, true);     // editor only
  SETTING(bool, updateEditorAtRunTime, false);  // editor only
  SETTING(int, tarqLinkWeaponListChoice, 0);    // editor only

  // Setting up

  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDisable() override;
  /// Applies the collider and graphic settings again after they were overwritten.
  void Setup();
  /// After a load has overwritten its settings: what was under way before it ends.
  void Reload();
  void SetupCollison();
  void CreateGraphic();
  void SetAmmo(int value) { ammoAmount = value; }
  /// Makes this a pick-up for the element's weapon.
  void ImportGlobalWeapon(Handle<Tarq_GlobalElement> globalElement);

  // Who is in reach

  void OnContactEnter(const engine::Contact& contact) override;
  void OnContactExit(const engine::Contact& contact) override;
  void AddCollidingEntity(ObjectHandle obj);
  void RemoveCollidingEntity(ObjectHandle obj);

  // Handing the weapon over

  void PickUpHandler();
  /// Serves each entity in reach that qualifies, one after the other.
  Routine PickUpWeapon();
  bool ButtonPressed(const EntityPtr& originator, WeaponPickUpState state) const;
  void EnableWeapon(const EntityPtr& entity, bool equipWeapon, bool useWeaponName);
  Routine ImportWeapon(EntityPtr entity, bool equipWeapon);
  void StartAndStopAnimationRunner(WeaponPickUpState state, RunnerHandle animationRunner) const;
  Routine StartAndStopAnimation(WeaponPickUpState state, Handle<Animator> animator);

  /// Shows, updates or hides the prompt.
  void UIHandler();

 private:
  InputBinding Binding() const { return {pickUpInputType, keyButton, key}; }
  bool TagsAllow(const EntityPtr& entity) const;
  bool Qualifies(const EntityPtr& entity) const;
  /// Those in reach whose controller is on: one stunned or fallen is kept in reach but cannot take the weapon yet.
  EntityList ThoseInControl() const;
  bool ListsWeapon(const EntityPtr& entity, bool byName) const;
  /// Sets `passedOver` when the entity could not take the weapon at the end of its reach.
  Routine Serve(EntityPtr entity);
  Routine EmptyHands(const EntityPtr& entity) const;
  Routine ReachForWeapon(EntityPtr entity);

  void NotePromptName();
  bool WantsPrompt() const;
  std::string ClaimedPromptName() const;
  void ShowPrompt(SceneObject& prompt);
  void HidePrompt();

  /// A collider of an entity in reach: the entity leaves it when the last of its colliders does.
  struct Touch {
    ObjectHandle entityObject;
    Handle<engine::Collider> collider;
  };
  /// Whether another collider of the entity is still in reach.
  bool StillTouches(const ObjectHandle& entityObject) const;

  bool pickUpWeaponInProgress = false;
  bool weaponPickedUp = false;      // in the present run
  bool passedOver = false;          // the entity being served could not take the weapon when it had reached out
  Handle<PhysicsBody> meRigidbody;  // only one that this component added
  EntityList collidingEntities;     // in order of arrival
  std::vector<Touch> touches;
  ObjectHandle graphicPool;  // the copy of pickUpGraphic that is shown
  std::string displayTextObjectStartName;
  bool promptWasClaimed = false;  // by this pick-up; another may have taken it since
};

}  // namespace tarq
