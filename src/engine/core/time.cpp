/*
 * Winds a world's clock, deals out its physics steps and reads the wall clock into calendar parts.
 * Advance adds a frame's scaled time to unsimulatedTime; each TakePhysicsStep that answers true
 * then takes one step out of it, and a remainder shorter than a step carries over to the next
 * frame.
 */
#include "engine/core/time.h"

#include <fmt/core.h>

#include <algorithm>
#include <ctime>

namespace engine {
namespace {

DateTime FromCalendar(std::tm* (*convert)(const std::time_t*, std::tm*)) {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  convert(&now, &parts);
  // tm counts years from 1900, and months and days of the year from 0.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_yday + 1,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

}  // namespace

double Clock::UnsimulatedAfter(double unsimulated, double gameSeconds) const {
  // With the default step of 0.02 s the cap is 2000 steps, or 40 s.
  return physicsStep > 0 ? std::min(unsimulated + gameSeconds, physicsStep * double{kMostStepsInOneFrame}) : 0;
}

void Clock::Advance(double realSeconds) {
  // A negative or NaN duration counts as 0, and a long stall as a third of a second.
  const double unscaled = realSeconds > 0 ? std::min(realSeconds, kLongestFrame) : 0;
  const double scaled = unscaled * timeScale;
  ++frame;
  unscaledTime += unscaled;
  time += scaled;
  unscaledFrameTime = static_cast<float>(unscaled);
  frameTime = static_cast<float>(scaled);
  stepsThisFrame = 0;
  stepsDue = true;
  unsimulatedTime = UnsimulatedAfter(unsimulatedTime, scaled);
}

// While this frame's steps are still due, its own time is kept; otherwise nothing is.
void Clock::StartStepsAfresh() { unsimulatedTime = stepsDue ? UnsimulatedAfter(0, frameTime) : 0; }

bool Clock::TakePhysicsStep() {
  // Lets a remainder that rounding left a hair under one step still count as a step; the max below
  // then keeps the time from going negative.
  constexpr double kRounding = 1e-6;
  if (physicsStep <= 0 || frameTime <= 0 || unsimulatedTime < physicsStep * (1 - kRounding)) return false;
  // A step far shorter than the time left would not even wear it down.
  if (stepsThisFrame == kMostStepsInOneFrame) {
    unsimulatedTime = 0;
    return false;
  }
  ++stepsThisFrame;
  unsimulatedTime = std::max(unsimulatedTime - physicsStep, 0.0);
  return true;
}

DateTime DateTime::LocalNow() { return FromCalendar(localtime_r); }
DateTime DateTime::UtcNow() { return FromCalendar(gmtime_r); }

std::string DateTime::ToText() const {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

}  // namespace engine
