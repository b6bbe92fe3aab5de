/*
 * Declares an asset that keeps the choices for setting up a character: its kind, its game type,
 * and which presets, UI, AI, camera and movement to add. It holds settings alone and has no
 * methods of its own. The defaults describe a Player in an Action game with those additions
 * switched on, while parkour, jumping and lock-on movement start switched off.
 */
#pragma once

#include "engine/assets/asset.h"
#include "toolkit/fwd.h"

namespace tarq {

/// The choices of the character set-up tool. The running game reads none of them.
class Tarq_GlobalPortal : public engine::Asset {
 public:
  using GameType = tarq::GameType;
  enum class CharacterType { Player, Enemy, Friendly };
  enum class AIType { CloseCombat, Ranged };
  enum class CharacterIntegrationType { Tarq, Brevant2 };
  enum class PointClickType { Hover, Click };

  SETTINGS_OF(Tarq_GlobalPortal);

  SETTING(ObjectHandle, ComponentPreset);
  SETTING(ObjectList, UI);
  SETTING(ObjectList, tagHolders);
  SETTING(CharacterType, characterType, CharacterType::Player);
  SETTING(CharacterIntegrationType, characterIntegrationType, CharacterIntegrationType::Tarq);
  // Uses the toolkit-wide enum through the alias above, whereas the other enums here belong to
  // this class.
  SETTING(GameType, gameType, GameType::Action);
  SETTING(bool, addComponentPresets, true);
  SETTING(bool, persistentCrosshairAestheticMode, false);
  SETTING(bool, setupGameTypeTargetting, true);
  SETTING(bool, convertAbilitiesToGameType, false);
  SETTING(bool, alwaysShowUI, true);
  // The default is the second enumerator, so it has to be named: a zero value would mean Hover.
  SETTING(PointClickType, clickType, PointClickType::Click);
  SETTING(bool, setupForWeaponsAndAbilities, true);
  SETTING(bool, addUI, true);
  SETTING(bool, enableAI, true);
  // Has a value even when enableAI is false or the character is a Player, so read it together with
  // those.
  SETTING(AIType, typeAI, AIType::CloseCombat);
  SETTING(bool, addCamera, true);
  SETTING(bool, invertYAxis, false);
  SETTING(ObjectList, gameCameras);
  SETTING(bool, addMovement, true);
  SETTING(bool, addMovementPresets, true);
  SETTING(bool, enableParkour, false);
  SETTING(Handle<engine::StateMachine>, AniController);
  SETTING(bool, enableLockOnMovement, false);
  SETTING(bool, enableJumping, false);
  SETTING(bool, enableCameraRotation, true);
  SETTING(ObjectHandle, weaponHolderAdjustmentObject);
  SETTING(ObjectHandle, gunHolderAdjustmentObject);
  SETTING(bool, displayTarqTemplates, true);
  SETTING(bool, displayTarqElements, true);
  SETTING(bool, displayWelcomeOnStartUp, true);
};

}  // namespace tarq
