#include <fmt/core.h>
#include <fmt/ranges.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "support/animation_fixture.h"
#include "support/toolkit/moments_test.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/effects/effect.h"
#include "toolkit/state/state_manager.h"

namespace tarq {
namespace {

class SceneReplacement : public MomentsTest {
 public:
  /// How the scene is set up in a load.
  struct Way {
    const char* name;
    void (*setUp)(MomentsTest&);
  };

  static constexpr Way kWays[] = {
      {"furnished once the old scene is gone",
       [](MomentsTest& t) {
         LoadObjects("[]");
         t.Furnish();
       }},
      // Built whole before the old scene is torn down, under the same names.
      {"read from a scene document", [](MomentsTest& t) { t.LoadFurnished(); }},
      // Asked for in a frame, and put in place at the start of one of the next, as the game's loads are.
      {"loaded from its file",
       [](MomentsTest& t) {
         const std::string file = t.folder().Write("Furnished.json", R"({"objects": )" + FurnishedObjects() + "}");
         const std::shared_ptr<const engine::SceneLoad> load = Scene::Load(file);
         t.RunUntil([&] { return load->done; }, 1);
         t.Settle();
         TakeUpTheLoaded();
       }},
  };

  /// Objects, components, routines and timed calls.
  using Counts = std::array<std::size_t, 4>;
  static Counts TakeCensus() {
    const Census census = engine::World::TakeCensus();
    return {census.objects, census.components, census.routines, census.timedCalls};
  }

  /// What the game and the new scene's hero come to, all counted in whole.
  struct Run {
    float timeScaleOnceSetUp = 0;
    float physicsStep = 0;
    std::size_t voicesOnceSetUp = 0;
    Course course;
    Vector3 raider;
    float timeScale = 0;
    Counts midway{};
    std::size_t pooled = 0;
    std::size_t pooledInUse = 0;
    std::size_t voices = 0;
    std::vector<std::string> problems;
    Vector3 afterFight;
    float targetHealth = 0;
    std::size_t entities = 0;
    Counts census{};

    bool operator==(const Run&) const = default;
  };

  static void CountPooled(Run& run) {
    run.pooled = run.pooledInUse = 0;
    for (const SceneObject* member : Tarq_Utilities::tarqPool()->children()) {
      ++run.pooled;
      if (member->activeSelf()) ++run.pooledInUse;
    }
  }
  static std::size_t Voices() { return World::Service<engine::Audio>().voices().size(); }

  /// What the scenes of the sweep have beyond the fixture's: a camera that hears, graphics that sound, floating
  /// texts, skeletons, and a computer fighter that walks up to the hero.
  void AddTheRest() {
    SceneObject& camera = CreateAt("Camera", {0, 5, -9});
    camera.AddComponent<Camera>();
    camera.AddComponent<engine::AudioListener>();
    camera.SetTag("MainCamera");
    Tarq_StateManager& target = ComponentOf<Tarq_StateManager>("Target");
    Configure(target, R"({"effectGraphicTextGUI": "Label"})");
    target.CreatePools();
    const AbilityPtr bolt = heroEntity()->FindAbility(1);
    bolt->effects.front()->effectText = "#Potency#";
    Configure(*bolt, R"({"useAbilityEndAesthetics": true, "abilityEndGraphic": "Glint"})");
    for (const char* name : {"Hero", "Target"}) {
      engine::MakeHumanoid(Named(name));
      EntityOf(name)->ReSetupEntity();
    }
    // A computer fighter that walks up to the hero.
    SceneObject& yard = CreateAt("Yard", {0, -0.5F, 0});
    Add<engine::BoxCollider>(yard, R"({"size": [30, 1, 30]})");
    yard.AddComponent<engine::NavigationSurface>();
    hero().SetTag("Player");
    SceneObject& raider = AddTarget("Raider", {3, 0, -4}, R"({"TarqTag": ["Rock"]})").object();
    raider.AddComponent<engine::NavigationAgent>();
    Configure(raider.AddComponent<Tarq_Controller>(), R"({"navAIEnabled": true, "destinationTags": ["Player"],
        "minimumStopDistance": 4, "maximumStopDistance": 4, "aiNavNewDestinationInterval": 0.5})");
    // And an ability of the hero's that carries it off.
    Tarq_Controller& controller = ComponentOf<Tarq_Controller>("Hero");
    controller.SetEnabled(false);
    controller.Abilities.push_back(MakeAbility("Lift", 8, 0, R"({"includeSurroundingObject": true,
        "surroundingObjectTags": true, "surroundingObjectTagAffectTag": ["Rock"], "objectToProjectileDuration": 0.2,
        "travelSpeed": 2, "duration": 3, "startingPositionOffset": [0, 2, 0]})"));
    controller.SetEnabled(true);
    Settle();
  }

  /// Sets the scene up; if there is a moment, brings the hero to it first in a scene of the same set-up that the new
  /// one replaces.
  Run RunThrough(const Way& way, const Moment* moment) {
    Restart();
    SceneObject::CreateTemplate("Label").AddComponent<engine::Text>();
    for (const char* name : {"Sparks", "Glint", "Ring"}) {
      Add<AudioSource>(SceneObject::CreateTemplate(name),
                       fmt::format(R"({{"clip": "Sounds/HitBlade", "loop": {}, "positional": true}})",
                                   name != std::string_view("Glint")));
    }
    const auto setUp = [&] {
      way.setUp(*this);
      AddTheRest();
    };
    Run run;
    if (moment) {
      setUp();
      moment->bring(*this);
      Step(moment->frames);
      TakeProblems();  // of the moment itself
      // The time scale is the game's own to set, and its buttons end a pause before they load a scene.
      if (Time::timeScale() == 0) Time::SetTimeScale(1);
    }
    setUp();
    run.timeScaleOnceSetUp = Time::timeScale();
    run.physicsStep = Time::physicsStep();
    run.voicesOnceSetUp = Voices();
    RunFor(4);
    run.course = CourseOfTheHero();
    run.raider = Named("Raider").position();
    run.timeScale = Time::timeScale();
    run.midway = TakeCensus();
    CountPooled(run);
    run.voices = Voices();
    run.problems = TakeProblems();
    ExpectItFights(hero(), nullptr, "the hero of the new scene");
    run.afterFight = hero().position();
    run.targetHealth = HealthOf("Target");
    run.entities = Tarq_Utilities::GetAllTarqObjects(true).size();
    LoadObjects("[]");
    RunFor(15);
    run.census = TakeCensus();
    const std::vector<std::string> later = TakeProblems();
    run.problems.insert(run.problems.end(), later.begin(), later.end());
    return run;
  }
};

void PrintTo(const SceneReplacement::Run& run, std::ostream* out) {
  *out << fmt::format(
      "time scale {}, physics step {} and voices {} once set up; at 4 s at ({}, {}, {}), the raider at ({}, {}), "
      "health {}, group {}, weapon {}, time scale {}, {} shown, {} objects, {} components, {} routines, {} timed "
      "calls, {} pooled ({} in use), {} voices, problems [{}]; after the fight at ({}, {}), the target's health {}, "
      "{} entities; in the end {} objects, {} components, {} routines, {} timed calls",
      run.timeScaleOnceSetUp, run.physicsStep, run.voicesOnceSetUp, run.course.position.x, run.course.position.y,
      run.course.position.z, run.raider.x, run.raider.z, run.course.health, run.course.groupOn, run.course.weapon,
      run.timeScale, run.course.shown.size(), run.midway[0], run.midway[1], run.midway[2], run.midway[3], run.pooled,
      run.pooledInUse, run.voices, fmt::join(run.problems, "; "), run.afterFight.x, run.afterFight.z, run.targetHealth,
      run.entities, run.census[0], run.census[1], run.census[2], run.census[3]);
}

/// Moments of a scene's end, as a win with its blow's slow motion, or a fight of computer fighters behind a menu.
std::vector<MomentsTest::Moment> MomentsOfAnEnd() {
  std::vector<MomentsTest::Moment> moments = MomentsTest::Moments();
  moments.push_back({"in an impact's slow motion and hit stop",
                     [](MomentsTest& t) {
                       MomentsTest::heroEntity()->TriggerAbility(7);
                       t.RunUntil([] { return Time::timeScale() < 1; }, 3);
                     },
                     2});
  moments.push_back({"paused in an impact's slow motion",
                     [](MomentsTest& t) {
                       MomentsTest::heroEntity()->TriggerAbility(7);
                       t.RunUntil([] { return Time::timeScale() < 1; }, 3);
                       t.Step(2);
                       Time::SetTimeScale(0);
                     },
                     2});
  moments.push_back({"carrying a computer fighter off",
                     [](MomentsTest& t) {
                       const ObjectHandle raider(&MomentsTest::Named("Raider"));
                       MomentsTest::heroEntity()->TriggerAbility(8);
                       t.RunUntil([&] { return raider && raider->parent(); }, 2);
                     },
                     10});
  moments.push_back({"under computer control", [](MomentsTest&) { MomentsTest::heroEntity()->ToggleAI(true); }, 30});
  return moments;
}

TEST_F(SceneReplacement, ASceneReplacedAtAnyMomentPlaysAsOneSetUpFresh) {
  for (const Way& way : kWays) {
    const Run fresh = RunThrough(way, nullptr);
    for (const Moment& moment : MomentsOfAnEnd()) {
      SCOPED_TRACE(fmt::format("the scene {}, replaced when {}", way.name, moment.name));
      EXPECT_EQ(RunThrough(way, &moment), fresh);
    }
  }
}

}  // namespace
}  // namespace tarq
