#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/toolkit/toolkit_test.h"

namespace tarq {

/// How many of each name are shown under an object, its own name left out.
std::map<std::string, int> ShownUnder(const SceneObject& object);

/// What the hero does and shows some seconds after a moment, to hold against a run without what a sweep does.
struct Course {
  Vector3 position;
  float health = 0;
  bool active = false;
  bool groupOn = false;  // its group "Spare"
  int weapon = 0;
  std::map<std::string, int> shown;

  bool operator==(const Course&) const = default;
};

/// A fighter in the middle of each of its activities, for sweeps that do one thing at every moment of a fight and
/// hold the outcome against a run without it.
///
///   for (const Moment& moment : Moments()) {
///     Restart();
///     Furnish();
///     moment.bring(*this);
///     Step(moment.frames);
///     ...
///   }
class MomentsTest : public ToolkitTest {
 public:
  using Census = engine::World::Census;

  /// What a sweep may ask of the scene besides what every sweep has.
  struct Furnishing {
    bool underARig = false;     // the hero stands under an object "Rig" at the origin
    bool targetFights = false;  // the target is a fighter too, facing the hero with a bolt of its own (1) and a bar
                                // "TargetBar" that shows its health while it is selected; the hero marks its target
    bool animated = false;      // the hero is a humanoid with a state machine that has "Casting" and "Hurt"
    const char* moreAbilities = "";  // the hero's besides its own, each led by a comma
  };

  /// A fighter "Hero" at the origin facing a target 5 m ahead that bears the tag "Quarry", with a bolt (1); a slow
  /// spell (2) that cools down for 2 s, costs 50 mana, and as it is prepared holds the hero still, shows a graphic,
  /// plays a clip and sets "Casting"; a slash (3) that holds it still, shows a graphic and plays a clip for a second as
  /// it is initiated; a swing (7) whose shot stops the hit and slows the game at its impact; a lunge (9) that lifts it
  /// forward as it winds up; a haul (8) that carries off what bears the tag "Cargo"; three scroll abilities, of which
  /// the current one is a shot (6) that reloads after each, with a graphic (only scroll abilities fire from a clip); a
  /// sword that blocks and parries and a spare weapon; two groups that show a ring for a time; and a pick-up of the
  /// spare weapon 11 m off.
  void Furnish(Furnishing furnishing);
  void Furnish() { Furnish(Furnishing()); }
  /// The "objects" of a scene document of the plain furnishing, without the bar, whose assets are made if need be.
  static std::string FurnishedObjects();
  /// Replaces the scene by one of the plain furnishing, read from a scene document as a scene file is.
  void LoadFurnished();
  /// Takes up the hero of a scene of the furnishing loaded otherwise.
  static void TakeUpTheLoaded();

  /// Found by its object rather than its name, which changes while it is carried.
  static SceneObject& hero() { return *hero_; }
  static EntityPtr heroEntity() { return Tarq_Utilities::GetStaticTarqEntity(hero_); }
  /// Cargo or a carrier that a moment brought in, to be destroyed with the others.
  static std::vector<ObjectHandle>& broughtIn() { return broughtIn_; }
  /// Also while it rides on a shot, under the name that it has there.
  static SceneObject& target();
  /// Tags `cargo` as what the haul (8) carries off, and has `carrier` haul it away.
  static void Haul(Tarq_Controller& carrier, SceneObject& cargo, MomentsTest& t);
  /// Has a fighter "Carrier" just behind the hero haul it away for `seconds`.
  static void CarryOffTheHero(MomentsTest& t, float seconds);

  /// Lands a lasting effect on the hero, from the target.
  static void Befall(const char* name, float potency, const char* property, const char* altProperty,
                     const char* json = R"({"effectID": 7, "effectDuration": 1.5, "hitStopsMovement": false})");

  /// What a run through the moment may rightly differ in from one without it.
  enum class Leeway {
    None,
    // A group is on and shows its graphic; a copy keeps it, as its own set-up shows none for a group already on.
    GroupGraphic,
    // A temporary switch is on, such as a controller that a stun switched off; a copy takes it as the setting it is.
    Switches,
    // Random numbers are drawn, by a shake.
    Chance,
    // The fighter's own settings changed, such as its being put under computer control, and stay so.
    Settings,
  };

  struct Moment {
    const char* name;
    std::function<void(MomentsTest&)> bring;
    int frames = 5;  // stepped once it is brought about, so that what follows comes in the middle of it
    Leeway leeway = Leeway::None;
  };

  /// Idle, moving, preparing, initiating, winding up, firing, reloading, blocking, parrying, switching weapons and
  /// scroll abilities, lunging, going into the idle stance, a group on for a time or waiting out its delay, stunned,
  /// hovering, gravity off, slowed, shaking, marked, falling, fallen, in a hit stop, paused, carrying, being carried
  /// and under computer control (firing its bolt at what bears the tag "Quarry").
  static std::vector<Moment> Moments();

  static Course CourseOfTheHero();

  /// Brings a fighter back into play if it left, and sees that it still moves and lands its bolt on the target;
  /// `other`, if any, is moved out of the way first.
  void ExpectItFights(SceneObject& fighter, SceneObject* other, const char* who);

  /// The objects, components, routines and timed calls that `seen` counts are those of `expected`.
  static void ExpectSameCensus(const Census& seen, const Census& expected);

 private:
  /// The moments of what the hero does, from idle to a group waiting out its delay.
  static std::vector<Moment> Doings();
  /// The moments of what befalls it or is done with it, from stunned to under computer control.
  static std::vector<Moment> Befallings();

  static inline ObjectHandle hero_;
  static inline std::vector<ObjectHandle> broughtIn_;
};

}  // namespace tarq
