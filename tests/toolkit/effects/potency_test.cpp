/*
 * Checks the number that an effect finally applies, by calling its calculation directly instead of
 * landing it. The figure starts from the effect's potency and is changed by stats, by a critical
 * hit, by the target's mitigation and by rounding. Each test switches on one of these, so the
 * expected values can be worked out by hand from the two Might values of the fixture.
 */
#include <limits>

#include "support/toolkit/toolkit_test.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

class PotencyTest : public ToolkitTest {
 protected:
  // The target is the entity affected and the attacker the originator; the stat sources "Entity"
  // and "Originator" refer to them in that order.
  float PotencyOf(const EffectPtr& effect, bool critical = false) {
    return effect->CalculatePotencyValue(EntityOf(target), EntityOf(attacker), critical);
  }
  static EffectPtr Modified(std::string name, float potency, const std::string& modifications) {
    return MakeEffect(std::move(name), potency,
                      R"({"modifyPotencyUsingStats": true, "potencyStatModifications": [)" + modifications + "]}");
  }

  // Half of 30 is 15 and half of the attacker's 8 is 4, so a share shows whose stat was read.
  Tarq_StateManager& target =
      AddTarget("Target", {}, R"({"EntityStatList": [{"statName": "Might", "statValue": 30}]})");
  Tarq_Controller& attacker =
      AddFighter("Attacker", {0, 0, 5}, "{}", R"({"EntityStatList": [{"statName": "Might", "statValue": 8}]})");
};

TEST_F(PotencyTest, StatsChangeItInListOrder) {
  const auto share = [](const std::string& operation, const std::string& source, const std::string& stat = "Might") {
    return R"({"percentageValue": 50, "statName": ")" + stat + R"(", "arithmeticOperator": ")" + operation +
           R"(", "statSource": ")" + source + R"("})";
  };
  // In list order (10 + 15) * 4 = 100; the other way round it would be 10 * 4 + 15 = 55. A missing
  // stat leaves the potency alone instead of multiplying it by zero.
  EXPECT_FLOAT_EQ(PotencyOf(Modified("Push", 10, share("Add", "Entity") + "," + share("Multiply", "Originator"))), 100);
  EXPECT_FLOAT_EQ(PotencyOf(Modified("Push", 10, share("Divide", "Originator"))), 2.5F);
  EXPECT_FLOAT_EQ(PotencyOf(Modified("Push", 10, share("Multiply", "Entity", "Missing"))), 10);
  EXPECT_FLOAT_EQ(PotencyOf(Modified("Push", 10, share("Minus", "Entity"))), -5);
  EXPECT_FLOAT_EQ(PotencyOf(Modified("AdjustMana", 10, share("Minus", "Entity"))), 0) << "the sign never flips";

  // Both shares are added, 10 + 15 + 4 = 29. When entity and originator are the same, the stat
  // counts once: 10 + 15 = 25.
  const EffectPtr both = Modified("Push", 10, share("Add", "BothSimultaneously"));
  EXPECT_FLOAT_EQ(PotencyOf(both), 29);
  EXPECT_FLOAT_EQ(both->CalculatePotencyValue(EntityOf(target), EntityOf(target), false), 25);
}

TEST_F(PotencyTest, ACriticalHitAddsTheBaseAStatAndTheGlobalAdjustment) {
  const EffectPtr effect = MakeEffect("Push", 10, R"({"enhancePotencyFromCriticalHit": true})");
  EXPECT_FLOAT_EQ(PotencyOf(effect), 10);
  EXPECT_FLOAT_EQ(PotencyOf(effect, true), 20);

  attacker.globalAbilityCritPotencyAdjustment = 25;
  Configure(*effect, R"({"potencyCriticalHitBasePercentageEnhancement": 42,
    "potencyCriticalHitEnablePercentageEnhancementStatModification": true,
    "potencyCriticalHitPercentageEnhancementStatModification": {"statName": "Might", "percentageValue": 100}})");
  // The percentages are summed before they are applied: 42 + 8 from the attacker's Might + 25 =
  // 75, and 10 * 1.75 = 17.5.
  EXPECT_FLOAT_EQ(PotencyOf(effect, true), 17.5F);
}

TEST_F(PotencyTest, MitigationReducesOnlyDamageAndProjectileMitigationAlsoCoversMelee) {
  const EffectPtr shot = MakeEffect("AdjustHealth", -20);
  const EffectPtr blow = MakeEffect("AdjustHealth", -20, R"({"effectAbilityType": "Melee"})");
  target.AdjustProjectileAndRayCastDamageMitigationPercentage(25);
  EXPECT_EQ(PotencyOf(shot), -15);
  EXPECT_EQ(PotencyOf(blow), -15);
  EXPECT_EQ(PotencyOf(MakeEffect("AdjustHealth", 20)), 20);
  EXPECT_EQ(PotencyOf(MakeEffect("AdjustMana", -20)), -20);

  // The blow takes the melee figure alone once there is one: 50% gives -10, while both together
  // would give less. At the end damage stops at 0 and does not turn into healing.
  target.AdjustMeleeDamageMitigationPercentage(50);
  EXPECT_EQ(PotencyOf(shot), -15);
  EXPECT_EQ(PotencyOf(blow), -10);
  target.AdjustMeleeDamageMitigationPercentage(100);
  EXPECT_EQ(PotencyOf(blow), 0);
}

// The fraction is cut off towards zero, so -12.7 becomes -12 and not -13. A push is a distance and
// keeps its fraction. Infinity is held to the largest int, which as a float rounds to 2147483648.
TEST_F(PotencyTest, AdjustmentsAreWholeAndFinite) {
  EXPECT_EQ(PotencyOf(MakeEffect("AdjustHealth", -12.7F)), -12);
  EXPECT_EQ(PotencyOf(MakeEffect("TempAbilityActivationIntervalAdjustment", 7.9F)), 7);
  EXPECT_EQ(PotencyOf(MakeEffect("Push", 7.9F)), 7.9F);
  EXPECT_EQ(PotencyOf(MakeEffect("AdjustHealth", std::numeric_limits<float>::quiet_NaN())), 0);
  EXPECT_FLOAT_EQ(PotencyOf(MakeEffect("AdjustHealth", engine::kInfinity)), 2147483647.0F);
}

}  // namespace
}  // namespace tarq
