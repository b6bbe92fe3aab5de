/*
 * Presses each kind of player input on one computer-controlled hero, first with
 * aiRestrictSystemTriggers set and then with it cleared. A table pairs each key with a function
 * that prints the state it should move, and a helper presses the key and reports whether that text
 * changed. Since the rows share the hero, each is compared with its own earlier text and not with
 * a fixed value.
 */
#include <fmt/format.h>

#include <functional>

#include "toolkit/controller/ability_group.h"
#include "toolkit/weapons/weapon_test.h"

namespace tarq {
namespace {

using ComputerControlInput = WeaponTest;

// Each input is tried first while computer control holds the triggers back, then once they are let go.
TEST_F(ComputerControlInput, NoPlayerInputReachesAnEntityWhoseTriggersAreHeldBack) {
  Configure(*sword, R"({"enableWeaponBlock": true, "enableWeaponParry": true, "enableWeaponDrop": true,
    "UseWeaponAmmo": true, "useWeaponReload": true, "weaponClipSize": 3, "weaponAmmoCount": 7})");
  AddTarget("Left", {-4, 0, 10});
  AddTarget("Right", {4, 0, 12});
  Spawn(R"({"enableAI": true, "tabTargetNextKey": "T",
    "AbilityGroups": [{"groupID": 1, "enableGroupedAbilitiesOnInput": true, "abilityGroupEnableKey": "H"}]})",
        {MakeAbility("Jab", 1, 0, R"({"key": "F"})")});
  hero->SetTarget(Named("Left"), true, false, false);

  const auto text = [](auto value) { return fmt::format("{}", value); };
  // No target reads as an empty name, so gaining a first one counts as a change.
  const auto target = [&] { return hero->GetCurrentTarget() ? hero->GetCurrentTarget()->name() : ""; };
  const struct {
    const char* input;
    KeyCode key;
    // Keeps the key down through the wait, as blocking needs.
    bool held;
    std::function<std::string()> state;
  } inputs[] = {
      {"soft-target confirmation", KeyCode::KeypadEnter, false, target},
      {"tab", KeyCode::T, false, target},
      {"ability", KeyCode::F, false, [&] { return text(hero->TimeOfLastAbilityActivation()); }},
      {"block", KeyCode::B, true, [&] { return text(hero->isCurrentlyWeaponBlocking()); }},
      {"parry", KeyCode::V, false, [&] { return text(hero->isCurrentlyWeaponParrying()); }},
      {"reload", KeyCode::R, false, [&] { return text(hero->IsReloading()); }},
      {"drop", KeyCode::G, false, [&] { return text(hero->currentEquippedWeaponID); }},
      {"next weapon", KeyCode::N, false, [&] { return text(hero->currentEquippedWeaponID); }},
      {"ability group", KeyCode::H, false, [&] { return text(hero->FindAbilityGroup(1)->groupEnableTime); }},
  };
  // Whether the state moves within a second of the input.
  const auto answers = [&](KeyCode key, bool held, const std::function<std::string()>& state) {
    const std::string before = state();
    input().SetKey(key, true);
    Step(held ? 2 : 1);
    if (!held) input().SetKey(key, false);
    // Polling catches a state that comes and goes within the second.
    const bool moved = RunUntil([&] { return state() != before; }, 1);
    input().SetKey(key, false);
    // Lets a parry or reload end, or the next reading would start from true.
    RunFor(3);
    return moved;
  };
  for (const auto& [name, key, held, state] : inputs) {
    SCOPED_TRACE(name);
    hero->aiRestrictSystemTriggers = true;
    EXPECT_FALSE(answers(key, held, state));
    // Shows that the row can move at all, without which the first expectation would prove nothing.
    hero->aiRestrictSystemTriggers = false;
    EXPECT_TRUE(answers(key, held, state));
  }
}

}  // namespace
}  // namespace tarq
