#include <fmt/core.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "support/toolkit/moments_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"

namespace tarq {
namespace {

/// What the hero and what it fights do at one game time, to hold a run whose speed changed against one at its own.
struct Reading {
  Course course;
  float targetHealth = 0;
  bool lateOn = false;  // its group "Late"
  bool controllerOn = false;
  std::vector<bool> cooling;
  bool reloading = false;
  std::vector<int> underWay;  // activations under way, by ability
  std::optional<Vector3> bolt;
};

/// A side of a reading that goes from one value to another at a moment, such as a cooldown that ends.
struct Facet {
  const char* name;
  std::string (*of)(const Reading&);
};

constexpr Facet kFacets[] = {
    {"health", [](const Reading& r) { return fmt::format("{}", r.course.health); }},
    {"being in play", [](const Reading& r) { return fmt::format("{}", r.course.active); }},
    {"group Spare", [](const Reading& r) { return fmt::format("{}", r.course.groupOn); }},
    {"group Late", [](const Reading& r) { return fmt::format("{}", r.lateOn); }},
    {"weapon", [](const Reading& r) { return fmt::format("{}", r.course.weapon); }},
    {"what it shows",
     [](const Reading& r) {
       std::string shown;
       for (const auto& [name, count] : r.course.shown) shown += fmt::format("{}x{} ", count, name);
       return shown;
     }},
    {"the target's health", [](const Reading& r) { return fmt::format("{}", r.targetHealth); }},
    {"the controller", [](const Reading& r) { return fmt::format("{}", r.controllerOn); }},
    {"cooldowns", [](const Reading& r) { return fmt::format("{}", fmt::join(r.cooling, " ")); }},
    {"the reload", [](const Reading& r) { return fmt::format("{}", r.reloading); }},
    {"activations", [](const Reading& r) { return fmt::format("{}", fmt::join(r.underWay, " ")); }},
    {"a bolt in flight", [](const Reading& r) { return fmt::format("{}", r.bolt.has_value()); }},
};

/// Each frame's reading, at the game time of the frame.
using Timeline = std::vector<std::pair<double, Reading>>;

class SpeedChanges : public MomentsTest {
 public:
  /// A change of the game's speed, made once the moment is under way and undone by the end of `change`.
  struct Column {
    const char* name;
    std::function<void(SpeedChanges&)> change;
    bool keepsGameTime = true;  // false where the course may rightly differ, as what a hit stop holds
  };

  static Reading Read() {
    const EntityPtr entity = heroEntity();
    Reading reading{CourseOfTheHero(), HealthOf("Target"), entity->FindAbilityGroup("Late")->groupEnabled,
                    hero().GetComponent<Tarq_Controller>()->enabled()};
    for (const int id : {1, 2, 6, 7}) {
      const AbilityPtr ability = entity->FindAbility(id);
      reading.cooling.push_back(ability->abilityOnCooldown);
      reading.underWay.push_back(static_cast<int>(ability->activationsUnderWay.size()));
    }
    reading.reloading = entity->FindAbility(6)->IsReloading();
    const ObjectHandle bolt = Scene::Find("Tarq*_Bolt");
    if (bolt && bolt->activeInHierarchy()) reading.bolt = bolt->position();
    return reading;
  }

  /// Runs frames, reading each.
  void Go(int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      timeline_.emplace_back(Time::clock().time, Read());
    }
  }
  /// Goes at the speed the game has until its time reaches `gameTime`, to within half a frame.
  void GoTo(double gameTime) {
    const auto halfANextFrame = [] { return Time::timeScale() * kFrame / 2; };
    for (int frames = 0; Time::clock().time + halfANextFrame() < gameTime && frames < 20000; ++frames) Go(1);
  }

  /// Brings the hero to the moment; a pause that the moment itself made is lifted, in the run without the change too.
  void Begin(const Moment& moment) {
    leeway_ = moment.leeway;
    Restart();
    Furnish();
    moment.bring(*this);
    Step(moment.frames);
    if (Time::timeScale() == 0) Time::SetTimeScale(1);
    timeline_ = {{Time::clock().time, Read()}};
  }

  struct Run {
    Timeline timeline;
    Census census{};
  };

  /// A run through the moment with the change and 3 s of game time after it, and one without the change until the
  /// same game time.
  std::pair<Run, Run> RunThrough(const Moment& moment, const Column& column) {
    Begin(moment);
    column.change(*this);
    // At normal speed, the physics steps are of normal length too.
    if (Time::timeScale() == 1) {
      EXPECT_EQ(Time::physicsStep(), 0.02F);
    }
    GoTo(Time::clock().time + 3);
    Run changed{std::exchange(timeline_, {})};
    changed.census = FinishUp();

    Begin(moment);
    GoTo(changed.timeline.back().first);
    Run steady{std::exchange(timeline_, {})};
    steady.census = FinishUp();
    return {changed, steady};
  }

  /// Lets every change of speed run out, sees that the speed is back as it was and that the hero still fights, and
  /// counts what is left.
  Census FinishUp() {
    RunFor(8);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Time::physicsStep(), 0.02F);
    ExpectItFights(hero(), nullptr, "the hero");
    // A computer fighter fights on, and what its latest bolt has under way when the count is taken (its flight, its
    // bar on blocking, the target's hit stop) depends on where the count falls in its rhythm, which frames of 1.7 s
    // shift by more than a second: it stops fighting first.
    hero().GetComponent<Tarq_Controller>()->ToggleAI(false);
    RunFor(8);
    for (const std::string& problem : TakeProblems()) EXPECT_FALSE(problem.starts_with("error")) << problem;
    return engine::World::TakeCensus();
  }

  /// Each facet goes through the same values at the same game times, to within a few frames.
  static void ExpectAlike(const Timeline& changed, const Timeline& steady) {
    double longestFrame = kFrame;
    for (std::size_t i = 1; i < changed.size(); ++i) {
      longestFrame = std::max(longestFrame, changed[i].first - changed[i - 1].first);
    }
    // Each stage that hands over to the next at the next frame, such as a shot that sets off the frame after it is
    // placed, takes a frame: an activation has up to four of them.
    const double leeway = (4 * longestFrame) + kFrame + 1e-4;
    for (const Facet& facet : kFacets) {
      SCOPED_TRACE(facet.name);
      const auto changes = [&facet](const Timeline& timeline) {
        std::vector<std::pair<double, std::string>> changes;
        for (const auto& [time, reading] : timeline) {
          std::string value = facet.of(reading);
          if (changes.empty() || changes.back().second != value) changes.emplace_back(time, std::move(value));
        }
        return changes;
      };
      const auto seen = changes(changed);
      const auto expected = changes(steady);
      ASSERT_EQ(seen.size(), expected.size()) << "it goes through other values";
      for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].second, expected[i].second);
        EXPECT_NEAR(seen[i].first, expected[i].first, leeway) << "it turns " << seen[i].second << " at another time";
      }
    }
  }

  /// Where the hero is at the end of the change and 3 s later.
  static void ExpectInPlace(const Timeline& changed, const Timeline& steady, double changeOver) {
    const auto at = [](const Timeline& timeline, double time) {
      return std::min_element(
                 timeline.begin(), timeline.end(),
                 [time](const auto& a, const auto& b) { return std::abs(a.first - time) < std::abs(b.first - time); })
          ->second;
    };
    for (const double time : {changeOver, changed.back().first}) {
      // A ride of 2 m/s that sets off a frame later at four times the speed is 0.13 m behind.
      EXPECT_THAT(at(changed, time).course.position, IsNear(at(steady, time).course.position, 0.15F)) << time;
    }
  }

  /// Holds the game at `scale` for `frames`, then goes back to normal speed, as the pause menu does.
  static std::function<void(SpeedChanges&)> HeldAt(float scale, int frames) {
    return [=](SpeedChanges& t) {
      Time::SetTimeScale(scale);
      t.Go(frames);
      Time::SetTimeScale(1);
      t.changeOver_ = Time::clock().time;
    };
  }
  /// A slow motion or speed-up of the facade, which comes back by itself, run through to its end.
  static std::function<void(SpeedChanges&)> Modified(float factor, float duration, int frames) {
    return [=](SpeedChanges& t) {
      // One asked for during another does nothing.
      const bool alone = Time::timeScale() == 1;
      heroEntity()->ModifyGameSpeed(factor, duration, 0);
      t.Go(frames);
      // It comes back at an even pace in real time, within (1 - factor) x duration of it.
      if (alone) {
        EXPECT_EQ(Time::timeScale(), 1);
      }
      t.changeOver_ = Time::clock().time;
    };
  }

  static std::vector<Column> Columns() {
    return {
        {"paused for 2 s",
         [](SpeedChanges& t) {
           Time::SetTimeScale(0);
           t.Go(1);
           const Reading before = Read();
           t.Go(120);
           // A shake goes by frames, not by time.
           if (t.leeway_ != Leeway::Chance) {
             EXPECT_EQ(Read().course.position, before.course.position) << "it moved while paused";
           }
           Time::SetTimeScale(1);
           t.changeOver_ = Time::clock().time;
         }},
        {"slowed to 0.1 for 2 s", HeldAt(0.1F, 120)},
        {"sped to 4 for 1 s", HeldAt(4, 60)},
        // Frames of 1/12 s of game time, which no step of 0.2 s is a whole number of.
        {"sped to 5 for 1 s", HeldAt(5, 60)},
        {"at a tiny speed for 1 s", HeldAt(1e-4F, 60)},
        // A frame here covers 1.7 s of game time, and each stage of an activation that waits for a frame takes one.
        {"at a huge speed for 3 frames", HeldAt(100, 3), false},
        {"in a slow motion of 0.1 over 2 s", Modified(0.1F, 2, 120)},
        {"sped up by 4 over 1 s", Modified(4, 1, 190)},
        {"paused inside a slow motion and resumed after its end",
         [](SpeedChanges& t) {
           heroEntity()->ModifyGameSpeed(0.2F, 1, 0);
           t.Go(20);
           Time::SetTimeScale(0);
           t.Go(100);
           Time::SetTimeScale(1);
           t.changeOver_ = Time::clock().time;
         }},
        {"in a hit stop", [](SpeedChanges&) { heroEntity()->HitStopMovement(); }, false},
    };
  }

  double changeOver_ = 0;

 private:
  Timeline timeline_;
  Leeway leeway_ = Leeway::None;
};

TEST_F(SpeedChanges, AtAnyMomentAChangeOfSpeedKeepsToGameTimeAndComesBackWhole) {
  for (const Moment& moment : Moments()) {
    for (const Column& column : Columns()) {
      SCOPED_TRACE(fmt::format("{} when {}", column.name, moment.name));
      const auto [changed, steady] = RunThrough(moment, column);
      EXPECT_EQ(changed.census.objects, steady.census.objects);
      // A computer fighter that decides once in 1.7 s of game time lands fewer blows, and a pooled graphic that no
      // blow used lacks the parts that its first use gives it.
      if (column.keepsGameTime || moment.leeway != Leeway::Settings) {
        EXPECT_EQ(changed.census.components, steady.census.components);
      }
      EXPECT_EQ(changed.census.routines, steady.census.routines);
      EXPECT_EQ(changed.census.timedCalls, steady.census.timedCalls);
      if (!column.keepsGameTime) continue;
      ExpectAlike(changed.timeline, steady.timeline);
      if (moment.leeway != Leeway::Chance) ExpectInPlace(changed.timeline, steady.timeline, changeOver_);
    }
  }
}

}  // namespace
}  // namespace tarq
