#pragma once

#include <memory>

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/entity/graphic_timers.h"
#include "toolkit/fwd.h"

namespace tarq {

/// What an ability holds while it is in play. None of it is saved or copied. A pooled object is free when inactive.
struct AbilityState {
  ObjectList abilityPool;
  ObjectList scrollActivatePool;
  ObjectList reloadAbilityPool;
  ObjectList preparingPool;
  ObjectList projectileToStartPool;
  ObjectList initiatingPool;
  ObjectList initiatingAdditionalPool;  // pool of the initiating graphics of the additional starting positions
  ObjectList abEndPool;
  ObjectList spawnPool;

  /// Ability objects taken out ahead of firing (by the projectile-to-start travel) and not yet fired.
  ObjectList preActivatedProjectiles;
  std::vector<RoutineHandle> preActivatedProjectileDisableRoutines;  // routines that will disable those objects
  /// The travel type that Forward stands in for, because no target, or no pointer, was found. The setting itself never
  /// changes.
  NoTargetStillTravelPreviousType noTargetStillTravelActivated = NoTargetStillTravelPreviousType::None;

  /// Set from Activate's argument: when true, prepareTriggerHoldRequied is not applied to that activation.
  bool IgnoreHoldPreparation = false;
  float abilityActivationTime = 0.0F;   // game time the current activation started
  float abilityEnableTime = 0.0F;       // game time of the last enabling by Enable, or of the last load
  float abilityLentUntil = 0.0F;        // game time at which the latest of the controller's timed enables ends
  float abilitySecondsPrepared = 0.0F;  // the game time at which preparing started, then the seconds it lasted
  bool abilityActivationInterrupted = false;
  /// Interruptions so far, by which each activation under way tells whether it itself was cut short: a newer
  /// activation clears abilityActivationInterrupted for all of them.
  int activationInterruptions = 0;
  int activationsBegun = 0;  // the serial of the latest activation; each activation notes its own as it begins
  /// The serials of the activations not yet over, oldest first, by which an activation tells whether a newer one is
  /// under way and an object sent ahead after a delay whether its activation has ended.
  std::vector<int> activationsUnderWay;
  /// Hit stops begun so far, by which one that ends tells whether a newer one, of a newer activation, still holds on.
  int hitStopsBegun = 0;
  bool initiatingAnimationOpen = false;  // started and not ended; a newer activation inherits the duty to end it
  /// The animators that wind-ups under way have set to their speed, with that speed. One put away meanwhile is out of
  /// reach of the request for normal speed at the end, so the wind-up that ends last, a newer one that took over say,
  /// gives it normal speed back.
  std::vector<std::pair<Handle<Animator>, float>> windUpSpeeds;
  bool activatingLinks = false;  // it is on the path of activation links that is being followed
  /// The copy that took its place in the working list, which its cooldowns reach.
  std::weak_ptr<Tarq_Ability> successor;
  bool abilityOnCooldown = false;
  float abilityCooldownStartTime = 0.0F;                 // game time
  float abilityCurrentCooldownAdjustment = 0.0F;         // percent
  float abilityCurrentPrepareTimeAdjustment = 0.0F;      // percent
  float abilityCurrentInitiationSpeedAdjustment = 0.0F;  // percent
  int objectsFired = 0;                                  // ability objects that the current activation has fired so far

  float comboLockedTime = 0.0F;  // game time the combo lock was set
  bool comboLocked = false;
  bool comboLockHit = false;  // the locked combo step hit something
  bool toggled = false;
  bool toggleOffSpentPress = false;     // the last activation test switched an on-off toggle off with its press
  bool toggleOffAwaitsRelease = false;  // switched off while its trigger fired it when held, and not yet let go
  bool toggleHoldsAnimation = false;    // the initiating animation runs until the toggle ends
  bool toggleHoldsMovement = false;     // the originator stands still until the toggle ends
  ObjectList toggledAbilityObj;
  ObjectList initiatingObjs;  // initiating graphics of the current activation

  int currentAmmoClipCount = -1;  // units of ammunition in the clip; -1 until first loaded
  bool reloadRequired = false;    // the clip needs reloading
  bool isReloading = false;
  bool reloadInterrupted = false;  // the running reload is to stop (set when firing interrupts a shell-by-shell reload)

  ObjectList activeGraphics;
  int scrollEquips = 0;  // equips begun so far, by which an unequip tells that the ability was taken up again meanwhile
  int scrollUnequips = 0;  // unequips begun so far, by which an equip tells that the ability was put away meanwhile
  GraphicTimers graphicTimers;
  std::vector<std::pair<ObjectHandle, RoutineHandle>>
      graphicsOnTheirWay;                // each taken graphic that waits out its delay
  ObjectHandle _scrollAbilityAesthetic;  // the persistent scroll graphic, behind the property scrollAbilityAesthetic
  Handle<Animator> scrollAbilityAestheticAnimator;
  RunnerHandle scrollAbilityAestheticAnimationRunner;

  ObjectList surroundingObjects;  // surrounding objects gathered when the activation started; emptied at its end
  ObjectHandle target;
  ObjectList tagTargets;     // entities found by the last nearest-tag search
  ObjectHandle worldTarget;  // the originator's world-target marker at the last target setting
  Vector3 worldTargetPosition;
  Vector3 rayCastTargetPosition;  // the crosshair point recorded for Crosshair travel
};

}  // namespace tarq
