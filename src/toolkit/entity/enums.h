#pragma once

namespace tarq {

/// Whether an input setting is a key or a named button.
enum class InputType { Key, Button };

/// What a placement is anchored to. OnTag searches the scene, OnSelfTag the entity and its equipped weapon.
enum class StartingPosition { Self, Target, OnObject, OnWorld, CameraCenter, OnTag, OnSelfTag };

/// How the text of an animator value is read.
enum class AnimatorParameterType { Float, integer, Bool, Trigger };

/// Who holds a value such as health or a stat: the toolkit, or an outside package behind the facade's entry points.
enum class TarqIntegrationType { Tarq, Brevant, Quorrin, Brevant2 };

/// The kind of value asked of the outside character framework.
enum class BVStatType { Stat = 1, Attribute = 2 };

/// The style of game whose travel and targeting presets an ability can be converted to.
enum class GameType { Action, FPS, TPS, RPGMMO, MOBA, TopDownAction };

/// The axes that a direction is given in.
enum class Space { World, Self };

/// What the originator is asked to pick.
enum class TargetType { Target, Mouse, World };

/// What a controller aims its picks with.
enum class TargetSelectType { None, Mouse, Crosshair };

/// The kinds of message that can reach an entity's on-screen ability log. The controller has a switch for each.
enum class LoggingType {
  ReadyToCastAgain,
  Range,
  FacingTarget,
  FpsSelection,
  TargetSelection,
  SoftTargetSelection,
  WorldSelection,
  AbilityActivationError,
  NoMana,
  Preparing,
  AbilityInterruption,
  Initiating,
  AbilityActivation,
  ScrollAbilityEquip,
  AmmoInformation,
  BlockingInformation,
  WeaponInformation,
  ParryInformation,
};

}  // namespace tarq
