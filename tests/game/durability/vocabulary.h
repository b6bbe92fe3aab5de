/*
 * Fixed pools of names for Dice::Pick, which gives the entries of a list equal chances, so a name
 * listed twice comes up twice as often. RandomSettings chooses a pool by the type or name of a
 * setting, and the long script of the program test takes its buttons from here. The names have to
 * match those in the assets and the scene, or the links drawn from them lead nowhere.
 */
#pragma once

// The names that random settings and random input are drawn from.

#include <array>

#include "engine/input/key_code.h"

namespace game {

// Abilities draw their key from these few, so several of them often share one.
inline constexpr std::array kKeys = {engine::KeyCode::F,      engine::KeyCode::G,   engine::KeyCode::H,
                                     engine::KeyCode::Mouse0, engine::KeyCode::Tab, engine::KeyCode::Return};
// Serve as texts for settings with "Button" in their name, and as the buttons that a script
// presses and releases.
inline constexpr std::array kButtons = {"Attack", "Guard",  "Parry",  "Dodge",      "Jump",       "Sprint", "Walk",
                                        "Reload", "LockOn", "Move",   "NextTarget", "SwapWeapon", "Look",   "Interact",
                                        "Spell1", "Spell2", "Spell3", "Spell4",     "Spell5"};
inline constexpr std::array kAxes = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"};

// Player and Enemy are doubled, which gives them four of seven draws.
inline constexpr std::array kTags = {"Player", "Enemy", "Player", "Enemy", "Prop", "Environment", "Tarq/RightGrip"};
inline constexpr std::array kAnimatorParameters = {"Forward", "Side", "Move", "Jump", "JumpTrigger"};
// Drawn for odd values only. Several look like numbers at a limit: 1e38 fits a float but no int,
// and 2147483647 is the largest int. Others try what text handling may trip over, such as a blank,
// a format placeholder or a letter outside ASCII.
inline constexpr std::array kOddTexts = {"",
                                         " ",
                                         "-1",
                                         "0",
                                         "1e38",
                                         "-1e38",
                                         "NaN",
                                         "true",
                                         "{}%",
                                         "#ff0000",
                                         "\u00e9",
                                         "Animator",
                                         "Tarq_Controller",
                                         "Tarq_StateManager",
                                         "NavigationAgent",
                                         "2147483647"};

/// Parts of the names of settings whose object is copied, as against pointed at.
inline constexpr std::array kCopiedSettings = {"Graphic", "spawningObject", "Indicator", "DropObject", "Particle"};
// For settings whose object is copied. RandomSettings::ObjectName swaps this list with the next
// one now and then, but only for odd values.
inline constexpr std::array kGraphics = {
    "Effects/Missiles/BoltMissile", "Effects/BladeHit",   "Models/Orb", "Models/Sword",
    "Interface/FloatingText",       "PickUps/BoltsPickUp"};
inline constexpr std::array kProps = {"Crate", "Post"};
// Links to fighters are drawn for odd values only, so a mild setting that takes a plain object
// does not get one of these.
inline constexpr std::array kFighters = {"Hero", "Brawler", "Characters/Shooter"};
/// Something for each type of link. Only a link to a plain object takes the first.
inline constexpr std::array kLinkNames = {"Models/Orb",
                                          "ManaBar",
                                          "AmmoText",
                                          "WeaponPicture",
                                          "Slot1/Cooldown",
                                          "Camera",
                                          "Models/Clips#Hit",
                                          "Models/Clips#Strike1",
                                          "Animators/UpperBody",
                                          "Animators/Enemy",
                                          "Pictures/Dot",
                                          "Sounds/Click",
                                          "Materials/WeaponTrail",
                                          "Elements/Weapons/Crossbow",
                                          "Elements/Abilities/HeroSpells",
                                          "Elements/Effects/GainFury",
                                          "Shaders/Tarq/Tarq_OutlineGlow"};

}  // namespace game
