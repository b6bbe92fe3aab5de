#include <fmt/core.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "support/toolkit/moments_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"
#include "toolkit/weapons/weapon_pick_up.h"

namespace tarq {
namespace {

class Copies : public MomentsTest {
 public:
  /// What is copied: answers nothing when the moment has none of it.
  struct Subject {
    const char* name;
    SceneObject* (*find)();
  };

  static constexpr Subject kSubjects[] = {
      {"the fighter", [] { return &hero(); }},
      {"its target", [] { return &target(); }},
      {"a shot in flight", [] { return Scene::Find("Tarq*_Bolt").Get(); }},
      {"a pick-up", [] { return &Named("PickUp"); }},
  };

  struct Run {
    Course course;
    Census census{};
    bool copied = false;
  };

  /// Brings the hero to the moment, copies the subject 3 m aside unless `copying` is off, and runs on; then lets
  /// both fight, destroys the hero, the target and the copy, and takes the census once all has settled.
  Run RunThrough(const Moment& moment, const Subject& subject, bool copying) {
    Restart();
    Furnish();
    const std::map<std::string, int> fresh = ShownUnder(hero());
    moment.bring(*this);
    Step(moment.frames);
    Run run;
    ObjectHandle copy;
    if (copying) {
      if (SceneObject* original = subject.find()) {
        copy = ObjectHandle(&original->Instantiate(original->position() + Vector3(-3, 0, 0), original->rotation()));
        run.copied = true;
      }
    }
    Time::SetTimeScale(1);
    RunFor(4);
    run.course = CourseOfTheHero();
    const auto countOf = [](const std::map<std::string, int>& shown, const std::string& name) {
      return shown.contains(name) ? shown.at(name) : 0;
    };
    if (copy && subject.find == kSubjects[0].find) {
      // What its own set-up shows, such as its first weapon drawn, or what its original shows.
      for (const auto& [name, count] : ShownUnder(*copy)) {
        if (moment.leeway == Leeway::GroupGraphic && name.starts_with("Ring")) continue;
        EXPECT_LE(count, std::max(countOf(fresh, name), countOf(run.course.shown, name)))
            << name << " shows on the copy, but neither on its original nor on a fighter just set up";
      }
    }
    if (copy && (subject.find == kSubjects[1].find || subject.find == kSubjects[3].find)) {
      const std::map<std::string, int> ownShown = ShownUnder(*subject.find());
      for (const auto& [name, count] : ShownUnder(*copy)) {
        EXPECT_LE(count, countOf(ownShown, name)) << name << " shows on the copy and not on its original";
      }
    }
    if (copy && subject.find == kSubjects[0].find && moment.leeway != Leeway::Switches) {
      ExpectItFights(*copy, &hero(), "the copy");
      ExpectItFights(hero(), copy.Get(), "the original");
    } else {
      ExpectItFights(hero(), nullptr, "the original");
    }
    hero().Destroy();
    target().Destroy();
    Named("PickUp").Destroy();
    if (copy) copy->Destroy();
    RunFor(15);
    run.census = engine::World::TakeCensus();
    // Warnings may come of the moment itself; an error is something that went wrong.
    for (const std::string& problem : TakeProblems()) EXPECT_FALSE(problem.starts_with("error")) << problem;
    return run;
  }
};

TEST_F(Copies, ACopyAtAnyMomentLeavesItsOriginalAloneAndLeavesNothingBehind) {
  for (const Moment& moment : Moments()) {
    for (const Subject& subject : kSubjects) {
      SCOPED_TRACE(fmt::format("{} copied when {}", subject.name, moment.name));
      const Run alone = RunThrough(moment, subject, false);
      const Run copied = RunThrough(moment, subject, true);
      if (!copied.copied) continue;
      if (moment.leeway != Leeway::Chance) {
        EXPECT_EQ(copied.course.position, alone.course.position);
      }
      EXPECT_EQ(copied.course.health, alone.course.health);
      EXPECT_EQ(copied.course.active, alone.course.active);
      EXPECT_EQ(copied.course.groupOn, alone.course.groupOn);
      EXPECT_EQ(copied.course.weapon, alone.course.weapon);
      EXPECT_EQ(copied.course.shown, alone.course.shown);
      ExpectSameCensus(copied.census, alone.census);
    }
  }
}

}  // namespace
}  // namespace tarq
