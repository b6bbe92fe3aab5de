#include <fmt/core.h>

#include <map>
#include <string>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "support/toolkit/moments_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/ability_group.h"
#include "toolkit/controller/controller.h"
#include "toolkit/weapons/weapon.h"

namespace tarq {
namespace {

class Switching : public MomentsTest {
 public:
  enum class Way {
    OffFor2s,         // switched off, and on again 2 s later
    Destroyed,        //
    OffAndDestroyed,  // in one frame, as a pool takes back its member and is cleared
  };

  /// What is switched off or destroyed: answers nothing when the moment has none of it.
  struct Column {
    const char* name;
    SceneObject* (*find)();
    Way way;
  };

  static SceneObject* Fighter() { return &hero(); }
  static SceneObject* Target() { return &target(); }
  static SceneObject* Shot() {
    const ObjectHandle bolt = Scene::Find("Tarq*_Bolt");
    return bolt ? bolt.Get() : Scene::Find("Tarq*_Lift").Get();
  }
  static SceneObject* Rig() { return &Named("Rig"); }

  static constexpr Column kColumns[] = {
      {"the fighter switched off", Fighter, Way::OffFor2s},
      {"its target switched off", Target, Way::OffFor2s},
      {"a shot in flight switched off", Shot, Way::OffFor2s},
      {"a parent of the fighter switched off", Rig, Way::OffFor2s},
      {"the fighter destroyed", Fighter, Way::Destroyed},
      {"its target destroyed", Target, Way::Destroyed},
      {"a shot in flight destroyed", Shot, Way::Destroyed},
      {"a parent of the fighter destroyed", Rig, Way::Destroyed},
      {"the fighter switched off and destroyed", Fighter, Way::OffAndDestroyed},
      {"its target switched off and destroyed", Target, Way::OffAndDestroyed},
  };

  struct Run {
    Census census{};
    std::map<std::string, int> shownBeside;  // active objects outside the hero
    bool done = false;
  };

  /// The hero holds nothing of an earlier moment, and blocks, takes up a group and fires a shot that reloads afresh.
  void ExpectItStartsAfresh() {
    const EntityPtr entity = heroEntity();
    entity->ToggleAI(false);                                          // which would start what is looked for here
    Tarq_Utilities::RunOnHost(entity->ToggleIdleMode(false, false));  // in which it neither blocks nor fires
    RunFor(1);
    for (const WeaponPtr& weapon : entity->AllWeapons()) {
      EXPECT_FALSE(weapon->IsWeaponBlocking() || weapon->IsWeaponParrying() || weapon->weaponParryPending ||
                   weapon->IsReloading())
          << weapon->weaponName << " still blocks, parries or reloads";
    }
    EXPECT_FALSE(entity->activatingAbility()) << "it is still activating";
    EXPECT_FALSE(entity->FindAbility(6)->IsReloading()) << "it is still reloading";
    entity->EquipWeapon(1, true);
    RunFor(2);
    entity->ActivateWeaponBlock(0.5F, 0);
    Step(3);
    EXPECT_TRUE(entity->IsWeaponBlocking()) << "it does not block";
    RunFor(1);
    entity->ToggleAbilityGroup("Spare", true);
    Step(3);
    EXPECT_TRUE(entity->FindAbilityGroup("Spare")->groupEnabled) << "its group does not come on";
    RunFor(3);
    EXPECT_FALSE(entity->FindAbilityGroup("Spare")->groupEnabled) << "its group does not go off";
    EXPECT_FALSE(ShownUnder(hero()).contains("Ring")) << "its group's graphic stays";
    entity->TriggerAbility(6);
    EXPECT_TRUE(RunUntil([] { return static_cast<bool>(Scene::Find("Tarq*_Shot")); }, 2)) << "its shot does not fire";
    RunFor(3);
  }

  /// The target, if it is left, lands its bolt on the hero, or fires it at the place where the hero stood.
  void ExpectTheTargetFights(bool heroGone) {
    SceneObject& target = *Target();
    target.SetActive(true);
    // What a moment brought in would stand in the bolt's way.
    for (const ObjectHandle& object : broughtIn()) {
      if (object) object->SetPosition({-10, 0, 10});
    }
    Settle();
    target.SetPosition({0, 0, 5});
    if (!heroGone) {
      hero().SetActive(true);
      hero().SetPosition({});
    }
    RunFor(0.5);
    const float before = heroGone ? 0 : heroEntity()->healthValue();
    Tarq_Utilities::GetStaticTarqEntity(target)->TriggerAbility(1);
    RunFor(2);
    if (!heroGone) {
      EXPECT_LT(heroEntity()->healthValue(), before) << "the target's bolt no longer lands";
    }
  }

  /// Brings the hero, which stands under a rig and faces a target that fights too, to the moment, and does what the
  /// column says unless `acting` is off (a run that only waits the 2 s, to hold against); then looks at what is left,
  /// lets it fight, destroys everything and takes the census once all has settled.
  Run RunThrough(const Moment& moment, const Column& column, bool acting) {
    Restart();
    Furnish({.underARig = true, .targetFights = true});
    const std::map<std::string, int> fresh = ShownUnder(hero());
    moment.bring(*this);
    Step(moment.frames);
    Run run;
    SceneObject* subject = acting ? column.find() : nullptr;
    // A hero that rides on a carrier's shot is no longer under its rig.
    const bool onTheHero = subject == &hero() || (subject == &Named("Rig") && hero().IsWithin(*subject));
    const bool heroGone = onTheHero && column.way != Way::OffFor2s;
    Act(subject, column.way, acting);
    run.done = subject != nullptr;
    Time::SetTimeScale(1);
    RunFor(4);

    ExpectNothingHeldOver(fresh, onTheHero, heroGone);
    for (const ObjectHandle& object : Scene::AllObjects(engine::Among::Active)) {
      if (heroGone || !object->IsWithin(hero())) ++run.shownBeside[object->name()];
    }

    LetThemFightAndDestroyAll(heroGone);
    run.census = engine::World::TakeCensus();
    // Warnings may come of the moment itself; an error is something that went wrong.
    for (const std::string& problem : TakeProblems()) EXPECT_FALSE(problem.starts_with("error")) << problem;
    return run;
  }

  /// Does to `subject` what `way` says, if there is one; without `acting`, only waits the 2 s.
  void Act(SceneObject* subject, Way way, bool acting) {
    if (!acting) {
      RunFor(2);
    } else if (subject && way == Way::OffFor2s) {
      subject->SetActive(false);
      RunFor(2);
      subject->SetActive(true);
    } else if (subject) {
      if (way == Way::OffAndDestroyed) subject->SetActive(false);
      subject->Destroy();
    }
  }

  /// Neither the hero, if it is left, nor the target holds anything of the moment long after it: no group on, no
  /// marks or bar without a selection, and a hero that came back refilled and showing no more than one set up afresh
  /// (`fresh`).
  void ExpectNothingHeldOver(const std::map<std::string, int>& fresh, bool onTheHero, bool heroGone) {
    const auto controller = heroGone ? nullptr : hero().GetComponent<Tarq_Controller>();
    if (controller) {
      for (const char* group : {"Spare", "Late"}) {
        EXPECT_FALSE(controller->FindAbilityGroup(group)->groupEnabled) << group << " is on long after its time";
      }
      if (controller->enableAI && Scene::Find("Target")) {
        const float before = HealthOf("Target");
        RunFor(3);
        EXPECT_LT(HealthOf("Target"), before) << "its computer control no longer fights";
      }
    }
    const bool selected = controller && Scene::Find("Target") && controller->GetCurrentTarget().Get() == Target();
    if (Scene::Find("Target") && !selected) {
      EXPECT_EQ(ShownUnder(*Target()), (std::map<std::string, int>{})) << "the target wears the marks of nobody";
    }
    // A target switched on again starts with its bar hidden, though it may still be selected.
    EXPECT_FALSE(Named("TargetBar").activeSelf() && !selected) << "the target's bar shows, though nobody selects it";
    if (onTheHero && !heroGone) {
      // Whatever the moment, it comes back as a fighter just switched on does.
      EXPECT_EQ(heroEntity()->healthValue(), 100) << "its health was not refilled";
      for (const auto& [name, count] : ShownUnder(hero())) {
        EXPECT_LE(count, fresh.contains(name) ? fresh.at(name) : 0)
            << name << " shows on it, nothing of its own holds it";
      }
    }
  }

  /// Lets the target, or a new one in its place, and the hero, if it is left, fight; then destroys them and all
  /// else, and lets it settle.
  void LetThemFightAndDestroyAll(bool heroGone) {
    if (Scene::Find("Target")) {
      ExpectTheTargetFights(heroGone);
    } else {
      AddTarget("Target", {0, 0, 5}, R"({"healthTarq": 1000})");
    }
    if (!heroGone) {
      hero().SetActive(true);
      Settle();
      ExpectItStartsAfresh();
      ExpectItFights(hero(), nullptr, "the fighter");
      hero().Destroy();
    }
    if (Scene::Find("Rig")) Named("Rig").Destroy();
    for (const ObjectHandle& object : broughtIn()) {
      if (object) object->Destroy();
    }
    target().Destroy();
    Named("PickUp").Destroy();
    RunFor(15);
  }
};

TEST_F(Switching, AnythingSwitchedOffOrDestroyedAtAnyMomentLeavesNothingBehindAndTheRestFightsOn) {
  std::vector<Moment> moments = Moments();
  moments.push_back({"targeting", [](MomentsTest&) {
                       hero().GetComponent<Tarq_Controller>()->SetNewTarget(ObjectHandle(&target()));
                     }});
  moments.push_back(
      {"carrying its target", [](MomentsTest& t) { Haul(*hero().GetComponent<Tarq_Controller>(), target(), t); }});
  for (const Moment& moment : moments) {
    const Run alone = RunThrough(moment, kColumns[0], false);
    for (const Column& column : kColumns) {
      SCOPED_TRACE(fmt::format("{} when {}", column.name, moment.name));
      const Run acted = RunThrough(moment, column, true);
      if (!acted.done) continue;
      if (column.way == Way::OffFor2s && (column.find == Fighter || column.find == Rig)) {
        // What the moment left in the world goes as it would, or sooner.
        for (const auto& [name, count] : acted.shownBeside) {
          EXPECT_LE(count, alone.shownBeside.contains(name) ? alone.shownBeside.at(name) : 0)
              << name << " shows beside the fighter";
        }
      }
      ExpectSameCensus(acted.census, alone.census);
    }
  }
}

}  // namespace
}  // namespace tarq
