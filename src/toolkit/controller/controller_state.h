#pragma once

#include <array>

#include "toolkit/fwd.h"

namespace tarq {

/// A melee ability whose objects are out.
struct ActiveMeleeAbility {
  AbilityPtr ability;
  ObjectList objects;
};

/// What a controller holds while it runs. None of it is saved or copied. Times are game times in seconds.
struct ControllerState {
  // Found at creation and on a reload
  EntityPtr meEntity;
  ObjectHandle meTransform;  // the entity's object: the component's own, or its parent
  Handle<NavigationAgent> meNavAgent;
  Handle<Animator> Ani;

  // Working lists. One that has been built stays as it is, even when it runs empty.
  bool currentWeaponsBuilt = false;
  bool currentAbilitiesBuilt = false;

  int abilityLogLinesAdded = 0;

  // Key combinations
  float timeOfLastKeyInputRecorded = 0.0F;
  bool keyHistorySpent = false;   // a combination has fired, and no key has been recorded since
  KeyList abilityInputComboKeys;  // every key that some combination uses
  int abilityLongestInputCombo = 0;

  // Weapons, scroll abilities and the idle stance
  WeaponPtr _currentEquippedWeapon;  // the cache behind CurrentEquippedWeapon()
  bool weaponBeingToggled = false;
  bool weaponParryingDisabled = false;
  bool weaponBlockingDisabled = false;
  bool autoWeaponBlock = false;  // a block that a rule started is running
  int weaponBlockRefreshes = 0;  // asked for so far, by which a refresh tells that a later blocked hit has taken over
  bool idleModeBeingToggled = false;
  AbilityPtr _currentScrollAbility;  // the cache behind CurrentScrollAbility()
  bool scrollGroupsPending = false;  // the next set-up enables the groups tied to the current scroll ability
  int scrollGroupsOwedTo = -1;       // the scroll ability chosen whose tied groups a switch under way has yet to enable

  // Activation
  std::vector<ActiveMeleeAbility> activeMeleeAbilities;
  AbilityList activatingAbilities;
  bool canActivateAbilities = true;
  float timeOfLastAbilityActivation = 0.0F;              // 0 before the first
  float tempAbilityActivationIntervalAdjustment = 0.0F;  // seconds added to the interval until it next passes

  // Computer control
  float AICheckIntermission = 0.0F;  // the pause drawn last
  EntityList potentialTargets;
  float timeOfLastAIPotentialTargetRetrieval = 0.0F;
  float timeOfLastAIAction = 0.0F;

  // Navigation
  bool blockNavAI = false;
  ObjectHandle currentNavAIDestination;
  std::uint32_t navAIDestinationLife = 0;    // the destination object's activations when it was chosen
  bool navAIDestinationSet = false;          // the agent has been sent there
  bool navAIPushedOutByDestination = false;  // a crowded destination refused it and pushed its stopping distance out
  bool navAIWanderSet = false;
  float navAIWanderSetTime = 0.0F;
  float navAIStopAnimationTime = 0.0F;
  bool navAIRotateAroundDestination = false;
  int navAIRotateAroundDirection = -1;  // 1 or 2 once drawn, 0 after a circling
  float navAIRotateAroundDestinationDuration = 0.0F;
  float navAIRotateAroundDestinationStartTime = 0.0F;
  float navAIChangeDestinationDistanceStartTime = 0.0F;
  bool navAIChangeDestinationMovingAway = false;
  bool navAIChangeDestinationMovingTowards = false;
  float navAIChangeDestinationMoveTowardsStartingDistance = 0.0F;
  bool navAIFalling = false;
  // The clip that each navigation state last started: the weapon or the stance may have changed before its end.
  std::array<Handle<AnimationClip>, 8> navAnimationStateClips;

  // Targets
  ObjectHandle targetObject;
  Handle<Shader> targetsPreviousShader;
  bool targetsShaderOn = false;  // the selection shader is on the hard target; a switch-off takes it off for good
  bool targetMarksOn = false;    // an object that is still the soft target keeps what the hard marks showed
  ObjectHandle softTarget;
  Handle<Shader> softTargetsPreviousShader;
  bool softTargetsShaderOn = false;
  bool softTargetMarksOn = false;
  bool softTargetOverride = false;  // every target that is set becomes a soft one
  bool waitingOnNewTarget = false;
  bool waitingOnNewWorldTarget = false;
  bool waitingOnNewMouseTarget = false;
  EntityList CurrentTabTargets;  // the tab order, kept between presses
  ObjectHandle targetIndicator;
  ObjectHandle targetIndicatorSoft;

  // Crosshair
  bool showCrossHairOverride = false;
  ObjectHandle CrossHairOverrideGraphic;
  bool blockCrosshairOverride = false;
  // What the aim started, which its end ends though another weapon has come to hand since
  std::weak_ptr<Weapon> crossHairAnimatedWeapon;
  bool crossHairAnimatedByController = false;

  int restorations = 0;  // the loads that overwrote the settings; what was started before one does not finish after it
  // A load stopped the enabled groups' timed disables, and a controller that was not running then left their restart
  // to its next set-up.
  bool groupsAwaitRestart = false;
};

}  // namespace tarq
