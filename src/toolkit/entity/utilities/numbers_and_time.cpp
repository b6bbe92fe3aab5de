// Dice, percentages, identifiers and the speed of the game.

#include <fmt/core.h>
#include <cmath>
#include <cstdint>

#include "engine/core/guard.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "toolkit/entity/utilities.h"
#include "toolkit/state/restorations.h"

namespace tarq {
namespace {

constexpr float kNormalPhysicsStep = 0.02F;  // seconds

/// Keeps the number of physics steps in a real second the same. Answers the time scale that came of it.
float SetGameSpeed(float speed) {
  Time::SetTimeScale(speed);
  Time::SetPhysicsStep(kNormalPhysicsStep * Time::timeScale());
  return Time::timeScale();
}

}  // namespace

bool Tarq_Utilities::DiceRoll(float min, float max) {
  const float roll = Random::Range(0.0F, 100.0F);
  return min <= roll && roll <= max;
}

float Tarq_Utilities::PercentageOfValue(float percentage, float value) { return value / 100 * percentage; }

float Tarq_Utilities::ModifyTimeByPercentage(float percentage, float value) {
  return percentage == 0 || percentage == 100 || value == 0 ? value : 100 / percentage * value;
}

int Tarq_Utilities::GenerateUniqueID() {
  const engine::DateTime now = engine::DateTime::LocalNow();
  return std::stoi(fmt::format("1{}{}{}{}", now.year % 10, now.dayOfYear, now.minute % 10, Random::Range(0, 999)));
}

Routine Tarq_Utilities::ModifyGameSpeed(float speedFactor, float duration, float delay) {
  // A duration that is not a number would never bring the speed back, and hold the game still for good.
  if (!std::isfinite(speedFactor) || std::isnan(duration)) co_return;
  // The host outlives the scene, and a change asked for by one must not land in the next, nor over a load of it.
  const std::uint64_t scene = Scene::replacements();
  const int loads = Restorations::OfWorld().loads;
  const auto stale = [scene, loads] {
    return Scene::replacements() != scene || Restorations::OfWorld().loads != loads;
  };
  if (Time::timeScale() == 1 && delay > 0) co_await WaitSeconds(delay);
  if (Time::timeScale() != 1 || stale()) co_return;

  // A time scale that someone else wrote, such as that of a pause, is left alone, even when it is the same value.
  float written = SetGameSpeed(speedFactor);
  std::uint64_t ownWrite = Time::timeScaleWrites();
  const engine::ScopeExit backToNormal([&ownWrite] {
    if (Time::timeScaleWrites() == ownWrite) Time::SetTimeScale(1);
    Time::SetPhysicsStep(kNormalPhysicsStep);
  });
  while (written != 1) {
    co_await WaitEndOfFrame();
    // One under way when its scene goes, or a load comes, ends there: the next scene or the loaded game starts at
    // normal speed.
    if (Time::timeScaleWrites() != ownWrite || duration <= 0 || stale()) co_return;
    written = SetGameSpeed(engine::MoveTowards(written, 1, Time::unscaledFrameTime() / duration));
    ownWrite = Time::timeScaleWrites();
  }
}

}  // namespace tarq
