/*
 * Fires ability objects at targets, walls, terrain and other ability objects, and checks which
 * contacts count as hits, which end the object, and what a hit sets off: bounces, sticking,
 * splashes and explosions. A test has Begin set up the ability from JSON, adds its targets, calls
 * Fire, advances the game with Step or RunFor, and then compares HitsOn, the log or what is still
 * out. Settings are laid over Begin's with Configure or written to fields of the ability, in most
 * tests before Fire; a few switch one while the object is out, to tell stays from exits. Table
 * tests that count hits call Begin again for each row, so that counts start afresh.
 */
#include <fmt/format.h>

#include "engine/physics/physics_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/terrain_collider.h"
#include "shot_test.h"
#include "toolkit/abilities/object_queries.h"
#include "toolkit/projectiles/projectile.h"

namespace tarq {
namespace {

/// Stands 5 m ahead and hits what it touches in every frame.
constexpr auto kField =
    R"({"travelType": "NoTravel", "impactDestroy": "DontDestroy", "startingPositionForwardOffset": 5,
                            "onEnter": false, "onStay": true, "onStayInterval": 0, "duration": -1})";

// Adds to ShotTest the two scenes that several tests share: a foreign object hanging in the line
// of fire, and a fighter of whom only the head meets the tag rules.
class ContactTest : public ShotTest {
 public:
  /// An object of another ability that hangs in the line of fire.
  ObjectHandle AddOrb(const EntityPtr& owner, AbilityCollisionIgnores setting) {
    // The orb neither travels nor ends on impact, so whatever a meeting does shows on the fired
    // object alone.
    orb_ = MakeAbility("Orb", 2, 0, R"({"travelType": "NoTravel", "impactDestroy": "DontDestroy", "duration": 0})");
    orb_->abilityCollisionIgnores = setting;
    // The place is fixed at 5 m ahead and 1 m up, whoever the owner is; tests that need the orb
    // elsewhere move it afterwards. CreateProjectile has to have put the object in the pool by the
    // time RunOnHost returns, as the next line takes it from there.
    Tarq_Utilities::RunOnHost(orb_->CreateProjectile(owner, owner->gameObject(), false, 0, {0, 1, 5}, {}, {}));
    return orb_->abilityPool.front();
  }

  /// A lasting field with `rule`, counting exits if `exits`, 5 m before a fighter of the tag "Armour" whose head, which
  /// this answers, is of the tag "Foe".
  SceneObject& FaceAnArmouredFighterWithAFoesHead(std::string_view rule, bool exits) {
    // `exits` is printed as a bare true or false, which is valid JSON, and `rule` is spliced in as
    // a key with its value, without braces of its own. The doubled braces are fmt's way to print
    // single ones.
    Begin(fmt::format(R"({{"travelType": "NoTravel", "impactDestroy": "DontDestroy", "startingPositionForwardOffset": 5,
        "onEnter": false, "onStay": true, "onExit": {}, "onStayInterval": 0, "duration": -1, {}}})",
                      exits, rule));
    // At 5 m, the field's own offset, both body and head touch the field from the start. Ignoring
    // "Armour" and requiring "Foe" then come to the same: the body is passed by and the head
    // counts.
    SceneObject& target = AddTarget("Target", {0, 0, 5}).object();
    target.SetTag("Armour");
    SceneObject& head = AddHead(target);
    head.SetTag("Foe");
    return head;
  }

 private:
  // Keeps the ability of the latest orb beyond the call that made it. A further AddOrb replaces
  // it, so a test has one such ability at a time.
  AbilityPtr orb_;
};

// A plain pass through the target counts 1, its entry; with onExit it counts 2. The Cluster row
// puts colliders on two children, and the target is still hit once. The last four rows shift the
// shot 2 m to the right, where it misses unless the graphic's scale, the radius or the collider's
// offset makes up for it: a radius of 1.6 leaves 0.4 m, less than the 0.5 m from the target's
// centre to its surface.
TEST_F(ContactTest, WhichContactsCount) {
  const struct {
    const char* settings;
    int hits;
    // Settings of the target. The default gives it the tag that the tag rows look for; a row that
    // sets its own replaces the tag as well.
    const char* target = R"({"TarqTag": ["Enemy"]})";
  } rows[] = {
      {"{}", 1},
      {R"({"onEnter": false})", 0},
      {R"({"chooseLayer": true, "abLayer": "NoSuchLayer"})", 1},
      {R"({"onExit": true})", 2},
      {R"({"onEnter": false, "onStay": true, "onStayInterval": 0.15})", 3},
      {R"({"abilityIgnoreTag": ["Enemy"]})", 0},
      {R"({"abilityRequiredTag": ["Enemy"]})", 1},
      {R"({"abilityRequiredTag": ["Friend"]})", 0},
      {R"({"travelType": "SelectedTarget", "selectedTargetOffset": [0, 1, 0]})", 1},
      {R"({"travelType": "SelectedTarget", "selectedTargetOffset": [0, 1, 0], "affectOnlyTarget": true})", 0},
      {"{}", 0, R"({"ignoreAbilityCollision": true})"},
      {R"({"overrideIgnoreAbilityCollision": true})", 1, R"({"ignoreAbilityCollision": true})"},
      {R"({"enableCollisionAfterKeyPress": true, "enableCollisionAfterKey": "B"})", 1},
      {R"({"enableCollisionAfterKeyPress": true, "enableCollisionAfterKey": "N"})", 0},
      {R"({"addAbilityCollider": false})", 0},
      {R"({"applyColliderSettingsToParent": false})", 0},
      {R"({"mainGraphic": "Cluster", "applyColliderSettingsToParent": false, "applyColliderSettingsToChildren": true})",
       1},
      {R"({"useColliderTrigger": false, "onExit": true})", 1},
      {R"({"startingPositionRightOffset": 2, "scaleAbilityGraphic": true, "abilityGraphicScale": 4})", 1},
      {R"({"startingPositionRightOffset": 2})", 0},
      {R"({"startingPositionRightOffset": 2, "colliderRadius": 1.6})", 1},
      {R"({"startingPositionRightOffset": 2, "colliderOffset": [-2, 0, 0]})", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.settings);
    // DontDestroy lets the shot fly on through the target, so that stays and exits can follow the
    // entry. Cluster is there for the one row that names it as its graphic.
    Begin(R"({"impactDestroy": "DontDestroy", "travelSpeed": 5, "duration": -4})",
          R"([{"name": "Cluster", "active": false, "children": [{"name": "Left"}, {"name": "Right"}]}])");
    // Comes after Begin, whose values it overrides, and before Fire, so that the object is
    // launched with the row's settings.
    Configure(*ability, row.settings);
    AddTarget("Target", {0, 0, 3}, row.target);
    // The selected target stands far behind "Target", in the same line. A shot sent at it thus
    // meets "Target" on the way, which counts as a hit unless affectOnlyTarget is set.
    hero().SetNewTarget(AddTarget("Selected", {0, 0, 30}).object());
    Fire();
    // Pressed in every row, though it matters only where collision waits for a key: B switches it
    // on, while the row that waits for N stays without a hit. It follows Fire so that the object
    // is already out.
    Press(KeyCode::B);
    // At 5 m/s the shot covers about 6 m, past the target at 3 m, so an exit can happen, and well
    // short of the selected one at 30 m.
    RunFor(1.2);
    EXPECT_EQ(HitsOn("Target"), row.hits);
    EXPECT_EQ(HitsOn("Hero"), 0);
  }
}

// The emitter is told to report hits in both rounds; only the ability's particleCollision differs,
// and it alone decides whether the target is hit.
TEST_F(ContactTest, ParticlesHitOnlyWhenToldTo) {
  for (const bool counted : {true, false}) {
    Begin(R"({"mainGraphic": "Spray", "travelType": "NoTravel", "startingPositionForwardOffset": 2})",
          R"([{"name": "Spray", "active": false, "components": [
                {"type": "ParticleEmitter", "hits": true, "shape": "Cone", "coneAngle": 0, "speed": 10}]}])");
    ability->particleCollision = counted;
    // The emitter stands 2 m ahead and sprays straight on at 10 m/s, so its particles need about
    // 0.4 s for the 4 m to the target, well within the second that is run.
    AddTarget("Target", {0, 0, 6});
    Fire();
    RunFor(1);
    EXPECT_EQ(HitsOn("Target"), counted ? 1 : 0);
  }
}

// The shot flies at a height of 1.7 m, where the head is the nearest bone. It has to become a
// child of that bone, keep its height and come to rest 0.3 m short of the fighter's axis at z = 5.
TEST_F(ContactTest, AnObjectSticksInTheNearestBone) {
  Begin(R"({"attachToObjectOnImpact": true, "attachToObjectNearestBone": true, "attachToObjectStickOutFactor": 0.2,
            "startingPositionOffset": [0, 1.7, 0]})",
        R"([{"name": "Target", "template": "Models/Hero", "position": [0, 0, 5], "components": [
              {"type": "Animator"}, {"type": "CapsuleCollider", "offset": [0, 1, 0]}, {"type": "Tarq_StateManager"}]}])");
  const ObjectHandle shot = Fire();
  RunFor(0.5);
  // An assertion, because the lines below go through the parent and there is none if the shot did
  // not stick.
  ASSERT_TRUE(shot->parent());
  EXPECT_EQ(shot->parent()->name(), "Head");
  EXPECT_THAT(shot->position(), IsNear({0, 1.7F, 4.7F}, 0.06F));
}

TEST_F(ContactTest, AnObjectStuckOnByAParticleContactKeepsItsOwnHeight) {
  // A particle's contact has no hit point, and the object stands in for one, as for a trigger's contact.
  Begin(R"({"mainGraphic": "Spray", "travelType": "NoTravel", "startingPositionForwardOffset": 2, "onEnter": false,
            "particleCollision": true, "attachToObjectOnImpact": true, "attachToObjectNearestBone": true,
            "attachToObjectStickOutFactor": 0})",
        R"([{"name": "Spray", "active": false, "components": [
              {"type": "ParticleEmitter", "hits": true, "shape": "Cone", "coneAngle": 0, "speed": 10}]},
            {"name": "Target", "template": "Models/Hero", "position": [0, 0, 5], "components": [
              {"type": "Animator"}, {"type": "CapsuleCollider", "offset": [0, 1, 0]}, {"type": "Tarq_StateManager"}]}])");
  const ObjectHandle shot = Fire();
  // Taken before any particle has met the target, as the height that the object must still have
  // once it is stuck.
  const Vector3 start = shot->position();
  // onEnter is off, so the object can only get its new parent through a particle's contact. The
  // parent may be a bone at any depth below the target, hence IsWithin.
  ASSERT_TRUE(RunUntil([&] { return shot->parent() && shot->parent()->IsWithin(Named("Target")); }, 1));
  EXPECT_NEAR(shot->position().y, start.y, 0.01);
  // With a stick-out factor of 0 the object ends up at its bone as seen from above. Heights are
  // taken out of the comparison because the object keeps its own, which the line before checks.
  EXPECT_LT(Distance(shot->position().WithY(0), shot->parent()->position().WithY(0)), 0.11);
}

// There is nothing else to hit here: the object touches the hero as it sets out. The tests without
// affectOriginObject that look at the hero expect 0 hits on it.
TEST_F(ContactTest, AnAbilityHitsItsOriginatorOnlyWhenToldTo) {
  Begin(R"({"affectOriginObject": true})");
  Fire();
  RunFor(0.2);
  EXPECT_EQ(HitsOn("Hero"), 1);
}

// Contacts are handed to the projectile directly through ActivateCollision, so none of the things
// has to be in reach. They stand clear of the shot, which does not travel, so that the engine adds
// no contacts of its own.
TEST_F(ContactTest, WhichContactsEndTheObject) {
  // The second value lists the kinds of thing that end the object under the rule. It is searched
  // as plain text, so no kind may be part of another kind's name.
  const std::pair<const char*, std::string_view> rows[] = {
      {"DestroyOnAll", "wall entity target orb terrain"},
      {"DestroyOnTarqProjectiles", "orb"},
      {"DestroyOnTarqStateManagers", "entity target"},
      {"DestroyOnAllTarq", "entity target orb"},
      {"DestroyOnAllNotTarq", "wall terrain"},
      {"DestroyOnTargetOnly", "target"},
      {"DestroyOnTerrainOnly", "terrain"},
      {"DontDestroy", ""},
      {"DestroyOnAllNotTarqProjectile", "wall entity target terrain"},
  };
  // Called once for all rules: the things are shared by the whole table, and each rule replaces
  // impactDestroy alone.
  Begin(R"({"travelType": "NoTravel", "duration": 0})");
  const std::pair<std::string_view, ObjectHandle> things[] = {
      {"wall", AddWall({20, 0, 0})},
      {"entity", AddTarget("Entity", {30, 0, 0}).object()},
      {"target", AddTarget("Target", {40, 0, 0}).object()},
      {"orb", AddOrb(EntityOf(hero()), AbilityCollisionIgnores::AlwaysCollideAll)},
      {"terrain", Add<engine::TerrainCollider>(CreateAt("Terrain", {0, -9, 0})).object()},
  };
  // Makes "target" differ from "entity", which is otherwise set up alike. Only DestroyOnTargetOnly
  // tells the two apart.
  ability->target = Named("Target");

  for (const auto& [rule, endedBy] : rows) {
    Configure(*ability, fmt::format(R"({{"impactDestroy": "{}"}})", rule));
    for (const auto& [kind, thing] : things) {
      // Gives the ability a few frames between the end of one object and the next Fire.
      Step(3);
      const ObjectHandle shot = Fire();
      shot->GetComponent<Tarq_Projectile>()->ActivateCollision(thing, CollisionType::OnEnter, {});
      // An ended object is switched off rather than destroyed, so its handle can still be asked.
      // With no destroyDelay set, this is checked in the same frame as the contact.
      EXPECT_EQ(!shot->activeSelf(), endedBy.find(kind) != std::string_view::npos) << rule << " and " << kind;
      // Puts away an object that survived its contact, so that the next round starts with none
      // out.
      ability->DestroyAbility(shot);
    }
  }
}

// Under a destroyDelay of 1 s the object outlasts its contact with a wall, but is gone in the same
// frame when it meets another ability's object.
TEST_F(ContactTest, AnotherAbilityObjectEndsItWithoutTheDestroyDelay) {
  Begin(R"({"travelType": "NoTravel", "duration": 0, "destroyDelay": 1})");
  const ObjectHandle orb = AddOrb(EntityOf(hero()), AbilityCollisionIgnores::AlwaysCollideAll);
  const std::pair<ObjectHandle, bool> rows[] = {{&AddWall({20, 0, 0}), false}, {orb, true}};
  for (const auto& [thing, atOnce] : rows) {
    SCOPED_TRACE(thing->name());
    Step(3);
    const ObjectHandle shot = Fire();
    shot->GetComponent<Tarq_Projectile>()->ActivateCollision(thing, CollisionType::OnEnter, {});
    EXPECT_EQ(!shot->activeSelf(), atOnce);
    // The delay of 1 s with a small margin. In the orb's row the object is already gone, and this
    // holds at once.
    EXPECT_TRUE(RunUntilNoneIsOut(1.1));
  }
}

// Without a hit stop the object is gone 0.6 s after its contact, past the delay of 0.5 s. With one
// of 0.4 s it can go no sooner than 0.4 + 0.5 = 0.9 s: it is still out at 0.6 s and 0.8 s, and
// gone at 1.0 s.
TEST_F(ContactTest, TheDestroyDelayHoldsDuringAHitStop) {
  for (const bool hitStop : {false, true}) {
    SCOPED_TRACE(hitStop);
    Begin(R"({"travelType": "NoTravel", "duration": 0, "destroyDelay": 0.5})");
    const ObjectHandle shot = Fire();
    shot->GetComponent<Tarq_Projectile>()->ActivateCollision(&AddWall({20, 0, 0}), CollisionType::OnEnter, {});
    // Set after the contact, so that the delay has already begun when the hit stop sets in.
    ability->hitStopCurrentlyActive = hitStop;
    RunFor(0.4);
    ability->hitStopCurrentlyActive = false;
    RunFor(0.2);
    EXPECT_EQ(shot->activeSelf(), hitStop);
    // The two steps that ended during the hit stop are counted again.
    RunFor(0.2);
    EXPECT_EQ(shot->activeSelf(), hitStop);
    RunFor(0.2);
    EXPECT_FALSE(shot->activeSelf());
  }
}

// By default a shot passes through terrain. It is stopped once ignoreActiveTerrain is off or the
// impact rule names terrain, whereas a ray cast is stopped unless told to ignore it.
TEST_F(ContactTest, WhatTheTerrainStops) {
  const std::pair<const char*, bool> rows[] = {
      {"{}", false},
      {R"({"ignoreActiveTerrain": false})", true},
      {R"({"impactDestroy": "DestroyOnTerrainOnly"})", true},
      {R"({"abilityType": "RayCast"})", true},
      {R"({"abilityType": "RayCast", "raycastIgnoreTerrain": true})", false},
  };
  for (const auto& [settings, stopped] : rows) {
    // The end graphic is the witness for both kinds of ability: one is active in abEndPool if
    // something stopped the shot, and none while it is still on its way.
    Begin(R"({"useAbilityEndAesthetics": true, "abilityEndGraphic": "Graphic", "startingPositionForwardOffset": 2})");
    Configure(*ability, settings);
    Add<engine::TerrainCollider>(CreateAt("Terrain", {0, -2, 0}));
    // Tilts the hero 45 degrees downwards, so that the shot heads for the terrain below instead of
    // flying along above it.
    hero().object().SetEulerAngles({45, 0, 0});
    Fire();
    RunFor(0.5);
    EXPECT_EQ(ActiveCount(ability->abEndPool), stopped ? 1 : 0) << settings;
  }
}

// Either side's setting can bring about the stop. An AlwaysCollide value beats the other side's
// IgnoreAll for the abilities it names, and so does ignoring just one group: with
// IgnoreForeignAbilities the object is stopped by an orb of its own caster. IgnoreNone, however,
// does not get past the other's IgnoreAll.
TEST_F(ContactTest, WhenTwoAbilityObjectsMeet) {
  using enum AbilityCollisionIgnores;
  const struct {
    AbilityCollisionIgnores own;
    AbilityCollisionIgnores other;
    bool stoppedByOwn;
    bool stoppedByForeign;
  } rows[] = {
      {IgnoreAll, IgnoreAll, false, false},
      {IgnoreNone, IgnoreAll, false, false},
      {IgnoreForeignAbilities, IgnoreAll, true, false},
      {IgnoreSelfAbilities, IgnoreAll, false, true},
      {AlwaysCollideAll, IgnoreAll, true, true},
      {AlwaysCollideForeignAbilities, IgnoreAll, false, true},
      {AlwaysCollideSelfAbilities, IgnoreAll, true, false},
      {IgnoreAll, AlwaysCollideAll, true, true},
      {IgnoreAll, AlwaysCollideForeignAbilities, false, true},
      {IgnoreAll, AlwaysCollideSelfAbilities, true, false},
  };
  for (const auto& row : rows) {
    for (const bool foreign : {false, true}) {
      SCOPED_TRACE(fmt::format("row {}, foreign {}", &row - rows, foreign));
      // With a delay of 5 s, an object that ends within the 0.5 s run below can only have met the
      // orb, since a meeting with another ability's object skips the delay.
      Begin(R"({"destroyDelay": 5})");
      ability->abilityCollisionIgnores = row.own;
      // Rival stands 9 m to the side and serves only as the orb's owner; the orb itself hangs in
      // the line of fire in both cases.
      AddOrb(foreign ? EntityOf(AddTarget("Rival", {9, 0, 0})) : EntityOf(hero()), row.other);
      Fire();
      EXPECT_EQ(RunUntilNoneIsOut(0.5), foreign ? row.stoppedByForeign : row.stoppedByOwn);
    }
  }
}

// Three ways for a contact to end: the wall moves away, one target is deactivated and another
// destroyed. The log is the witness, as it also names the wall.
TEST_F(ContactTest, LastingContactsEndWithWhatLeftOrVanished) {
  Begin(R"({"travelType": "NoTravel", "impactDestroy": "DontDestroy", "startingPositionForwardOffset": 5,
            "onEnter": false, "onStay": true, "onStayInterval": 0})");
  SceneObject& wall = AddWall({0, 0, 5});
  SceneObject& sleeper = AddTarget("Sleeper", {0, 0, 5}).object();
  SceneObject& doomed = AddTarget("Doomed", {0, 0, 5}).object();
  hero().enableDiagnosticLogging = true;
  Fire();
  Step(4);
  // Shows that contacts do reach the log, without which an empty log at the end would prove
  // nothing.
  EXPECT_THAT(hero().diagnosticLog, testing::Contains(testing::EndsWith("Bolt Collided with: Wall")));

  wall.SetPosition({0, 0, 50});
  sleeper.SetActive(false);
  doomed.Destroy();
  // Leaves room for whatever the departures themselves cause before the log is cleared. After that
  // not a single line may follow.
  Step(3);
  hero().diagnosticLog.clear();
  Step(3);
  EXPECT_THAT(hero().diagnosticLog, testing::IsEmpty());
}

// The target leaves in ways that need not bring an exit from the engine. The field has to notice
// by itself, count one exit if exits count and none otherwise, and go on hitting the target that
// stays.
TEST_F(ContactTest, ALastingFieldLetsGoOfWhatLeftItWithoutAnExit) {
  const struct {
    const char* way;
    std::function<void(SceneObject&)> leave;
  } ways[] = {
      {"colliders switched off",
       [this](SceneObject& target) {
         const auto colliders = CollidersBelow(&target);
         for (const auto& collider : colliders) collider->SetEnabled(false);
         target.SetPosition({0, 0, 50});
         // Frames pass while the colliders are off and the target is already 50 m away, so when
         // they come on again there is nothing left to touch.
         Step(2);
         for (const auto& collider : colliders) collider->SetEnabled(true);
       }},
      {"deactivated and activated again in one frame",
       [](SceneObject& target) {
         // All three calls fall between two frames: no frame sees the target inactive, only in
         // another place.
         target.SetActive(false);
         target.SetPosition({0, 0, 50});
         target.SetActive(true);
       }},
  };
  for (const bool onExit : {false, true}) {
    for (const auto& way : ways) {
      SCOPED_TRACE(testing::Message() << way.way << (onExit ? ", with exit hits" : ""));
      Begin(kField);
      ability->onExit = onExit;
      SceneObject& target = AddTarget("Target", {0, 0, 5}).object();
      AddTarget("Stayer", {0, 0, 5});
      Fire();
      Step(4);
      ASSERT_GT(HitsOn("Target"), 0);
      // Switched on and cleared after the first hits, so the counts below cover just the departure
      // and what follows it.
      hero().enableDiagnosticLogging = true;
      hero().diagnosticLog.clear();
      // Counts the validated contacts with one named object, read from the log and so independent
      // of HitsOn.
      const auto hitsLogged = [this](std::string_view name) {
        return std::ranges::count_if(hero().diagnosticLog, [&](const std::string& line) {
          return line.find(fmt::format(": {} collision validated", name)) != std::string::npos;
        });
      };

      way.leave(target);
      // Hits already under way may still land here; from the count taken next, the target's must
      // stand still.
      Step(2);
      const int settled = HitsOn("Target");
      const auto stayerHits = hitsLogged("Stayer");
      Step(6);
      EXPECT_EQ(HitsOn("Target"), settled);
      // Counted from before the target left, so the single line is the exit; a stay logged on the
      // way out would fail this too.
      EXPECT_EQ(hitsLogged("Target"), onExit ? 1 : 0);
      EXPECT_EQ(hitsLogged("Stayer"), stayerHits + 6) << "what stays is hit in every frame";
    }
  }
}

// An interval of 0 means a hit in every frame, and frames go on while the time scale is 0. The
// field must therefore stop on account of the pause, and take up its hits again after it.
TEST_F(ContactTest, ALastingFieldHitsNothingWhileTheGameIsPaused) {
  Begin(kField);
  AddTarget("Target", {0, 0, 5});
  Fire();
  Step(4);
  ASSERT_GT(HitsOn("Target"), 0);

  Time::SetTimeScale(0);
  Step();  // the last hit before the pause lands
  const int before = HitsOn("Target");
  Step(10);
  EXPECT_EQ(HitsOn("Target"), before);
  Time::SetTimeScale(1);
  Step(3);
  EXPECT_GT(HitsOn("Target"), before);
}

// The fighter stands at 12 m, out of the field's reach, while the orb hangs at 5 m in the middle
// of it. A touch of the orb must not be credited to the fighter that carries it, neither as a stay
// nor as an exit.
TEST_F(ContactTest, ALastingFieldTouchedOnlyByAnObjectRidingOnAFighterLeavesTheFighterAlone) {
  Begin(kField);
  ability->onExit = true;
  SceneObject& target = AddTarget("Target", {0, 0, 12}).object();
  const ObjectHandle orb = AddOrb(EntityOf("Target"), AbilityCollisionIgnores::IgnoreAll);
  // The orb becomes part of the fighter's hierarchy, which is what could make its contacts look
  // like the fighter's.
  orb->SetParent(&target);
  Fire();
  Step(10);
  EXPECT_EQ(HitsOn("Target"), 0) << "no stay";

  // Switched off, the orb's collider sends no exit: the field lets go of it unasked.
  for (const auto& collider : CollidersBelow(orb)) collider->SetEnabled(false);
  Step(4);
  EXPECT_EQ(HitsOn("Target"), 0) << "no exit";
}

// With 2 bounces the path is First, Second, First: two hits and one. With 0 the object ends on
// First. Random choice is off, so that the order is fixed.
TEST_F(ContactTest, AnObjectBouncesOnUntilItsBouncesAreUsedUp) {
  const struct {
    int bounces;
    int hitsOnFirst;
    int hitsOnSecond;
  } rows[] = {{2, 2, 1}, {0, 1, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.bounces);
    Begin(R"({"bounceMode": true, "enableRandomBounce": false, "bouncePositionOffset": [0, 1, 0]})");
    ability->bounceAmount = row.bounces;
    AddTarget("First", {0, 0, 5});
    AddTarget("Second", {8, 0, 5});
    Fire();
    ASSERT_TRUE(RunUntilNoneIsOut());
    // The object is already gone; this lets its last hit take effect before the counts are read.
    RunFor(0.1);
    EXPECT_EQ(HitsOn("First"), row.hitsOnFirst);
    EXPECT_EQ(HitsOn("Second"), row.hitsOnSecond);
    EXPECT_EQ(HitsOn("Hero"), 0);
  }
}

// Nobody carries the tag "Prey". The object then strikes First a second time and is gone within
// 0.4 s, instead of turning to the untagged fighter nearby.
TEST_F(ContactTest, ABounceThatFindsNoTargetHitsAgainAndEnds) {
  Begin(R"({"bounceMode": true, "bounceTarget": "NearestTag", "bounceTag": ["Prey"]})");
  AddTarget("First", {0, 0, 5});
  AddTarget("Untagged", {8, 0, 5});
  Fire();
  ASSERT_TRUE(RunUntilNoneIsOut(0.4));
  RunFor(0.1);
  EXPECT_EQ(HitsOn("First"), 2);
}

// Body and head are separate colliders of one fighter. A shot that passes through both hits once,
// a bounce does not count the second collider as a new target, and a field sees one entry and one
// exit for the whole.
TEST_F(ContactTest, AFighterWithAHitBoxIsOneEntityToAShot) {
  // Answers the head, not the fighter, so that the last part of the test can move it by itself.
  const auto addFighterWithHead = [](std::string name, Vector3 feet) -> SceneObject& {
    return AddHead(AddTarget(std::move(name), feet).object());
  };

  for (const char* settings : {R"({"impactDestroy": "DontDestroy", "duration": 3})",
                               R"({"bounceMode": true, "bounceAmount": 1, "enableRandomBounce": false,
                                   "bouncePositionOffset": [0, 1, 0], "duration": 3})"}) {
    SCOPED_TRACE(settings);
    Begin(settings);
    addFighterWithHead("First", {0, 0, 5});
    AddTarget("Second", {3, 0, 5});
    Fire();
    RunFor(2);
    EXPECT_EQ(HitsOn("First"), 1);
    EXPECT_EQ(HitsOn("Second"), ability->bounceMode ? 1 : 0);
  }

  // A lasting field keeps touching the fighter while one of its colliders does, and lets go of it once.
  Begin(R"({"travelType": "NoTravel", "impactDestroy": "DontDestroy", "startingPositionForwardOffset": 5,
            "onEnter": false, "onStay": true, "onExit": true, "onStayInterval": 0, "duration": -1})");
  SceneObject& head = addFighterWithHead("First", {0, 0, 5});
  Fire();
  Step(4);
  ASSERT_GT(HitsOn("First"), 0);
  int hits = HitsOn("First");
  // Takes the head out of the field while the body stays in it. The 8 frames that follow must give
  // exactly 8 stays; a ninth hit would be an exit counted too soon.
  head.SetPosition({0, 1, 50});
  Step(8);
  EXPECT_EQ(HitsOn("First"), hits + 8) << "a stay in every frame, and no exit";

  // With the stays off, the next hit can only be an exit. The two steps let the last stay land
  // before the count is taken.
  ability->onStay = false;
  Step(2);
  hits = HitsOn("First");
  Named("First").SetPosition({0, 0, 60});
  Step(8);
  EXPECT_EQ(HitsOn("First"), hits + 1) << "one exit";
}

// Both rules pass by the chest and admit the body. The contact with the chest, which comes first,
// must not mark the whole fighter as dealt with, or the body behind it would go unhit.
TEST_F(ContactTest, APartOfAFighterThatTheTagsPassByLeavesTheRestOfItToBeHit) {
  for (const char* rule : {R"("abilityIgnoreTag": ["Armour"])", R"("abilityRequiredTag": ["Foe"])"}) {
    SCOPED_TRACE(rule);
    Begin(fmt::format(R"({{"impactDestroy": "DontDestroy", "duration": 3, {}}})", rule));
    SceneObject& target = AddTarget("Target", {0, 0, 5}).object();
    target.SetTag("Foe");
    AddChest(target).SetTag("Armour");  // met first
    Fire();
    RunFor(2);
    EXPECT_EQ(HitsOn("Target"), 1);
  }
}

// The part that leaves last may be one that the rules pass by: the fighter still leaves, and is hit as it does.
TEST_F(ContactTest, AFighterLeavesAShotThatCountsExitsThoughItsLastPartIsOneTheTagsPassBy) {
  for (const char* rule : {R"("abilityIgnoreTag": ["Armour"])", R"("abilityRequiredTag": ["Foe"])"}) {
    SCOPED_TRACE(rule);
    Begin(fmt::format(R"({{"impactDestroy": "DontDestroy", "duration": 3, "onExit": true, {}}})", rule));
    SceneObject& target = AddTarget("Target", {0, 0, 5}).object();
    target.SetTag("Foe");
    // The pack's sphere reaches to z = 6.2 (5.7 + 0.5) and the body's surface to 5.5, so a shot
    // from the front leaves the body first and the pack after it.
    SceneObject& pack = CreateAt("Pack", {0, 1, 5.7F});  // left last
    pack.SetParent(&target);
    Add<engine::SphereCollider>(pack, R"({"radius": 0.5})");
    pack.SetTag("Armour");
    Fire();
    RunFor(2);
    EXPECT_EQ(HitsOn("Target"), 2) << "an entry and an exit";
  }
}

// A lasting field counts the stays, and the exit of a fighter whose colliders all went off, on the part that met its
// rules, as the entry was: its body may be one that they pass by.
TEST_F(ContactTest, ALastingFieldTouchesAFighterThroughThePartThatMetItsRules) {
  for (const char* rule : {R"("abilityIgnoreTag": ["Armour"])", R"("abilityRequiredTag": ["Foe"])"}) {
    SCOPED_TRACE(rule);
    // Exits are counted from the start, but none can occur while the head stays in the field.
    FaceAnArmouredFighterWithAFoesHead(rule, true);
    SceneObject& target = Named("Target");
    Fire();
    Step(6);
    // Six frames were run; the lower bound allows for the first ones, before the contact is under
    // way.
    EXPECT_GE(HitsOn("Target"), 4) << "a stay in every frame";

    ability->onStay = false;
    Step(2);
    const int hits = HitsOn("Target");
    // Every collider of the fighter goes off at once. The exit must still be counted, and once
    // only, even though the body is one that the rules pass by.
    SwitchColliders(&target, false);
    Step(4);
    EXPECT_EQ(HitsOn("Target"), hits + 1) << "one exit";
  }
}

// Only the shield reaches the field: its sphere comes as near as z = 5.3 (8 - 2.7), the body no
// nearer than 7.5. Ignoring its tag gives no hits, requiring it gives a hit in nearly every frame.
TEST_F(ContactTest, ALastingTouchCountsThroughThePartsThatTheTagsLetItHit) {
  for (const auto& [rule, hitsThroughThePart] :
       {std::pair(R"("abilityIgnoreTag": ["Armour"])", false), {R"("abilityRequiredTag": ["Armour"])", true}}) {
    SCOPED_TRACE(rule);
    Begin(fmt::format(R"({{"travelType": "NoTravel", "impactDestroy": "DontDestroy", "startingPositionForwardOffset": 5,
                          "onEnter": false, "onStay": true, "onStayInterval": 0, "duration": -1, {}}})",
                      rule));
    SceneObject& target = AddTarget("Target", {0, 0, 8}).object();
    SceneObject& shield = CreateAt("Shield", {0, 1, 8});  // reaches the field, unlike the rest of the fighter
    shield.SetParent(&target);
    shield.SetTag("Armour");
    Add<engine::SphereCollider>(shield, R"({"radius": 2.7})");
    Fire();
    Step(10);
    EXPECT_EQ(HitsOn("Target") > 5, hitsThroughThePart) << HitsOn("Target");
    // The rest concerns the passed-by shield alone: the fighter has been touched for a while
    // without a hit, and must become hittable once its body arrives.
    if (hitsThroughThePart) continue;

    // Brings the body to z = 5.5 and its surface to the field's centre at 5. The shield has been
    // touching all along, so the field must take note of a further part joining a touch that
    // already exists.
    target.MoveBy({0, 0, -2.5F});
    Step(10);
    EXPECT_GT(HitsOn("Target"), 5) << "through its body";
  }
}

// Once the part that met the rules has left, the rest of the fighter still in the field is one that they pass by.
TEST_F(ContactTest, ALastingFieldNoLongerTouchesAFighterThroughAPartThatHasLeftIt) {
  for (const char* rule : {R"("abilityIgnoreTag": ["Armour"])", R"("abilityRequiredTag": ["Foe"])"}) {
    SCOPED_TRACE(rule);
    // Exits are off here, so the hit count can change through stays alone.
    SceneObject& head = FaceAnArmouredFighterWithAFoesHead(rule, false);
    Fire();
    Step(6);
    ASSERT_GE(HitsOn("Target"), 4);

    head.SetPosition({0, 1, 50});
    // Lets the stays already under way land, so that the count taken next is final unless the
    // field still holds on to the head.
    Step(2);
    const int hits = HitsOn("Target");
    Step(6);
    EXPECT_EQ(HitsOn("Target"), hits) << "touched through a head 45 m away";

    // The body never left, so the fighter is still being touched when the head returns. The head's
    // new contact has to bring the hits back all the same.
    head.SetPosition({0, 1, 5});
    Step(6);
    EXPECT_GE(HitsOn("Target"), hits + 4) << "the head is back";
  }
}

// The engine sends no exit for a collider switched off, a blade between two swings say: the part touches no longer.
TEST_F(ContactTest, ALastingTouchDoesNotCountThroughAPartWhoseColliderIsOff) {
  Begin(R"({"travelType": "NoTravel", "impactDestroy": "DontDestroy", "startingPositionForwardOffset": 5,
      "onEnter": false, "onStay": true, "onStayInterval": 0, "duration": -1, "abilityIgnoreTag": ["Armour"]})");
  // The body carries the ignored tag and the blade does not: the blade is the only part through
  // which this fighter can be hit.
  SceneObject& target = AddTarget("Target", {0, 0, 5}).object();
  target.SetTag("Armour");
  SceneObject& blade = CreateAt("Blade", {0, 1, 5.5F});
  blade.SetParent(&target);
  auto& edge = Add<engine::SphereCollider>(blade, R"({"radius": 0.3})");
  Fire();
  Step(6);
  ASSERT_GE(HitsOn("Target"), 4) << "through the blade";

  // The blade stays where it is and only its collider goes off. The body keeps touching the field
  // but may not be counted.
  edge.SetEnabled(false);
  Step(2);
  const int hits = HitsOn("Target");
  Step(6);
  EXPECT_EQ(HitsOn("Target"), hits) << "its armoured body alone touches";
  edge.SetEnabled(true);
  Step(6);
  EXPECT_GE(HitsOn("Target"), hits + 4) << "through the blade again";

  // Put away between two swings and drawn again out of the field, it never touched it again.
  edge.SetEnabled(false);
  Step(2);
  // The order matters: the blade moves while its collider is off and is switched on only
  // afterwards. Its absence thus has to be found out by the field, and switching it on must not
  // revive the old contact.
  blade.SetPosition({0, 1, 50});
  Step(2);
  edge.SetEnabled(true);
  Step(2);
  const int drawnAway = HitsOn("Target");
  Step(6);
  EXPECT_EQ(HitsOn("Target"), drawnAway) << "touched through a blade 45 m away";
}

// The riding object hangs at z = 4, in front of the fighter's surface at 4.5. Meeting it must
// neither use up the fighter's hit nor add a second one.
TEST_F(ContactTest, AnAbilityObjectRidingOnAFighterLeavesTheFighterItsHit) {
  Begin();
  SceneObject& target = AddTarget("Target", {0, 0, 5}).object();
  const ObjectHandle strike = AddOrb(EntityOf("Target"), AbilityCollisionIgnores::IgnoreAll);
  strike->SetPosition({0, 1, 4});  // met first
  strike->SetParent(&target);
  Fire();
  RunFor(1);
  EXPECT_EQ(HitsOn("Target"), 1);
}

// Both rules are about the ability's target, which a bounce changes: after First is hit, Second
// has to count as the target, or the object would pass it by or fail to end on it. The gaps cover
// a short and a long way between the two.
TEST_F(ContactTest, ABounceToANearTargetHitsItAndEnds) {
  for (const char* rule : {R"("affectOnlyTarget": true)", R"("impactDestroy": "DestroyOnTargetOnly")"}) {
    for (const float gap : {2.0F, 8.0F}) {
      SCOPED_TRACE(testing::Message() << rule << ", " << gap << " m apart");
      Begin(fmt::format(R"({{"travelType": "SelectedTarget", "selectedTargetOffset": [0, 1, 0], "bounceMode": true,
                            "bounceAmount": 1, "enableRandomBounce": false, "bouncePositionOffset": [0, 1, 0],
                            "duration": 0, {}}})",
                        rule));
      AddTarget("First", {0, 0, 5});
      AddTarget("Second", {gap, 0, 5});
      hero().SetNewTarget(Named("First"));
      // Gives the hero a frame with its newly selected target before the shot is fired.
      Step();
      Fire();
      RunFor(20);
      EXPECT_EQ(HitsOn("First"), 1);
      EXPECT_EQ(HitsOn("Second"), 1);
      EXPECT_TRUE(Out().empty());
    }
  }
}

// The selected target is the fighter, but the first collider met is the chest, a child of it. The
// contact has to count as one with the target, and the body behind must not add a second hit.
TEST_F(ContactTest, ASeekerThatMeetsItsTargetsHitBoxFirstHitsItAndEnds) {
  for (const char* rule : {R"("affectOnlyTarget": true)", R"("impactDestroy": "DestroyOnTargetOnly")"}) {
    SCOPED_TRACE(rule);
    Begin(fmt::format(R"({{"travelType": "SelectedTarget", "selectedTargetOffset": [0, 1, 0], {}}})", rule));
    SceneObject& target = AddTarget("Target", {0, 0, 8}).object();
    AddChest(target);
    hero().SetNewTarget(target);
    Fire();
    RunFor(2);
    EXPECT_EQ(HitsOn("Target"), 1);
    EXPECT_TRUE(Out().empty());
  }
}

// A click on a fighter's hit box picks the hit box: the shot sent at it may meet the rest of the fighter first.
TEST_F(ContactTest, AShotAimedAtAHitBoxHitsItsFighterAndEndsWhereverItMeetsIt) {
  for (const char* rule : {R"("affectOnlyTarget": true)", R"("impactDestroy": "DestroyOnTargetOnly")"}) {
    SCOPED_TRACE(rule);
    Begin(fmt::format(R"({{"travelType": "SelectedTarget", {}}})", rule));
    SceneObject& target = AddTarget("Target", {0, 0, 8}).object();
    // The sphere spans z = 8.3 to 9.1 and the body begins at 7.5, so the shot meets the body
    // before it gets to the part it was sent at.
    SceneObject& back = CreateAt("Back", {0, 1, 8.7F});  // behind its body
    back.SetParent(&target);
    Add<engine::SphereCollider>(back, R"({"radius": 0.4})");
    // The hit box itself is selected, not the fighter it belongs to.
    hero().SetNewTarget(back);
    Fire();
    RunFor(2);
    EXPECT_EQ(HitsOn("Target"), 1);
    EXPECT_TRUE(Out().empty());
  }
}

// The search for the nearest object starts at the chest, whose own fighter is the closest thing
// around. It must be left out, so that Second, 4 m away, is chosen.
TEST_F(ContactTest, ABounceOffAHitBoxTurnsToAnotherFighter) {
  for (const char* bounceTarget : {"NearestObject", "NearestTarqStateManager"}) {
    SCOPED_TRACE(bounceTarget);
    Begin(fmt::format(R"({{"bounceMode": true, "bounceAmount": 1, "enableRandomBounce": false,
                          "bounceTarget": "{}", "bouncePositionOffset": [0, 1, 0], "duration": 3}})",
                      bounceTarget));
    SceneObject& first = AddTarget("First", {0, 0, 8}).object();
    AddChest(first);
    AddTarget("Second", {4, 0, 8});
    const ObjectHandle shot = Fire();
    RunFor(0.6);
    // Looks at the new aim while the object is under way. The two runs come to 2.5 s together,
    // within its duration of 3 s.
    EXPECT_NE(shot->GetComponent<Tarq_Projectile>()->targetObj.Get(), &first);
    RunFor(1.9);
    EXPECT_EQ(HitsOn("First"), 1);
    EXPECT_EQ(HitsOn("Second"), 1);
  }
}

// Ally is the nearest other fighter, yet excluded by an ignored tag, a missing required tag or its
// own ignoreAbilityCollision. The object must not head for it, but strike First once more and end.
TEST_F(ContactTest, ABounceToWhatTheAbilityMayNotHitEndsAsOneThatFindsNoTarget) {
  const std::pair<const char*, const char*> rows[] = {
      {R"({"abilityIgnoreTag": ["Friend"]})", R"({"TarqTag": ["Friend"]})"},
      {R"({"abilityRequiredTag": ["Enemy"]})", "{}"},
      {"{}", R"({"ignoreAbilityCollision": true})"},
  };
  for (const auto& [settings, ally] : rows) {
    SCOPED_TRACE(testing::Message() << settings << ", ally " << ally);
    Begin(R"({"bounceMode": true, "bounceAmount": 1, "enableRandomBounce": false, "bouncePositionOffset": [0, 1, 0],
              "duration": 0})");
    Configure(*ability, settings);
    // The tag lets First pass the row that requires "Enemy"; the other rows do not look for it.
    AddTarget("First", {0, 0, 5}, R"({"TarqTag": ["Enemy"]})");
    AddTarget("Ally", {3, 0, 5}, ally);
    Fire();
    RunFor(20);
    EXPECT_EQ(HitsOn("Ally"), 0);
    EXPECT_EQ(HitsOn("First"), 2);
    EXPECT_TRUE(Out().empty());
  }
}

// Lists what stops a hit from ending the object: an ignored tag, sticking to the target, or a
// bounce back to the caster. Probability limits of -1 at the top or 101 at the bottom rule
// sticking out. The caster stands 6 m from the target, so a bounceRange of 3 does not reach it.
TEST_F(ContactTest, WhatKeepsAnObjectOutAfterAHit) {
  const std::pair<const char*, bool> rows[] = {
      {R"({"destroyIgnoreTag": ["Soft"]})", true},
      {R"({"attachToObjectOnImpact": true, "attachToObjectProbabilityMaxValue": -1})", false},
      {R"({"attachToObjectOnImpact": true, "attachToObjectProbabilityMinValue": 101})", false},
      {R"({"attachToObjectOnImpact": true, "attachToObjectProbabilityMinValue": 0})", true},
      {R"({"bounceMode": true, "bounceOnCaster": true})", true},
      {R"({"bounceMode": true, "bounceOnCaster": true, "bounceRange": 3})", false},
      {R"({"bounceMode": true, "bounceOnCaster": true, "abilityType": "Melee"})", false},
      {R"({"bounceMode": true, "bounceOnCaster": true, "impactDestroy": "DestroyOnAllNotTarqProjectile"})", false},
      {R"({"bounceMode": true, "bounceOnCaster": true, "startBounceTagRequired": true})", false},
      {R"({"bounceMode": true, "bounceOnCaster": true, "startBounceTagRequired": true,
           "startBounceRequiredTags": ["Soft"]})",
       true},
  };
  for (const auto& [settings, staysOut] : rows) {
    Begin(settings);
    AddTarget("Target", {0, 0, 6}, R"({"TarqTag": ["Soft"]})");
    Fire();
    // RunUntilNoneIsOut answers true if the object ended within 0.45 s, the opposite of staysOut,
    // hence the check for inequality.
    EXPECT_NE(RunUntilNoneIsOut(0.45), staysOut) << settings;
  }
}

// The strike is a child of its attacker. Although sticking is asked for and the target is hit, it
// has to keep that parent. It is checked at 0.2 s, within its duration of 0.5 s.
TEST_F(ContactTest, AStrikeThatRidesOnItsAttackerNeverSticks) {
  Begin(R"({"abilityType": "Melee", "travelType": "NoTravel", "startingPositionForwardOffset": 1.5, "duration": 0.5,
            "attachToObjectOnImpact": true, "impactDestroy": "DontDestroy"})");
  AddTarget("Target", {0, 0, 2});
  const ObjectHandle strike = Fire();
  RunFor(0.2);
  EXPECT_EQ(HitsOn("Target"), 1);
  EXPECT_EQ(strike->parent(), &hero().object());
}

// As long as the object is stuck, the toggled ability is still active and bars other casts. When
// the host goes, by destruction or deactivation, the ability must be ended too, or the caster
// would stay barred.
TEST_F(ContactTest, AStuckObjectRidesAlongAndEndsWithItsHost) {
  for (const bool destroyed : {false, true}) {
    Begin(R"({"attachToObjectOnImpact": true, "startRecastAfterAbilityEnd": true, "abilityToggle": "OnOff",
              "canCastWhenToggled": false})");
    SceneObject& host = AddTarget("Target", {0, 0, 5}).object();
    const ObjectHandle shot = Fire();
    RunFor(1);
    // Moves the host 3 m sideways; the object has to turn up at x = 3 as well.
    host.MoveBy({3, 0, 0});
    RunFor(0.1);
    EXPECT_THAT(shot->position(), IsNear({3, 1, 3.7F}, 0.3F));
    EXPECT_FALSE(EntityOf(hero())->abilityActivationPermitted());

    destroyed ? host.Destroy() : host.SetActive(false);
    RunFor(0.1);
    EXPECT_TRUE(ability->isPrimed());
    EXPECT_TRUE(EntityOf(hero())->abilityActivationPermitted());
    // The object hangs below the host, so it is asked for its parent only if the host was merely
    // deactivated. It must then have gone back to the pool rather than stay on the inactive host.
    if (!destroyed) {
      EXPECT_EQ(shot->parent(), Tarq_Utilities::tarqPool());
    }
  }
}

// Near stands 3 m from Struck, inside the radius of 6, and Far 9 m away, outside it. The hero is
// within the radius too, at 5 m, and yet must not be hit.
TEST_F(ContactTest, ASplashReachesTheOthersInRangeAndThrowsTheirBodies) {
  Begin(R"({"useDestroySplashEffect": true, "destroySplashRadius": 6, "destroySplashExplosion": true,
            "destroySplashExplosionPower": 500, "travelType": "SelectedTarget", "affectOnlyTarget": true})");
  // Worth two hits and given only by the splash. Near therefore counts 1 + 2 = 3, while Struck
  // gets only the ordinary hit.
  ability->effects.push_back(MakeEffect("AdjustHealth", -2 * kDamage, R"({"requireSplashToActivate": true,
                                                                          "allowDuplicateEffectActivation": true})"));
  hero().SetNewTarget(AddTarget("Struck", {0, 0, 5}).object());
  // hitsStopMovement is off so that the hit does not hold back the throw measured below.
  AddTarget("Near", {3, 0, 5}, R"({"hitsStopMovement": false})");
  auto& body = Add<PhysicsBody>(Named("Near"), R"({"useGravity": false})");
  // The body was added after the fighter was set up, so the entity is set up again with it in
  // place.
  EntityOf("Near")->ReSetupEntity();
  AddTarget("Far", {9, 0, 5});
  Fire();
  RunFor(0.5);
  EXPECT_EQ(HitsOn("Struck"), 1);
  EXPECT_EQ(HitsOn("Near"), 3);
  EXPECT_EQ(HitsOn("Far"), 0);
  EXPECT_EQ(HitsOn("Hero"), 0);
  // Near lies to the right of Struck, so being thrown away from the blast means a positive x.
  EXPECT_GT(body.velocity().x, 1);
}

// The crate is thrown to the side in both rounds. Only with an uplift must its upward speed exceed
// half its sideways speed. Gravity is off, so the vertical speed is not mixed with a fall.
TEST_F(ContactTest, AnExplosionLiftsWhatItThrowsByItsUplift) {
  for (const float uplift : {0.0F, 3.0F}) {
    SCOPED_TRACE(uplift);
    Begin(R"({"destroySplashExplosion": true, "destroySplashExplosionRadius": 6, "destroySplashExplosionPower": 500,
              "travelType": "SelectedTarget", "affectOnlyTarget": true})");
    ability->destroySplashExplosionUplift = uplift;
    hero().SetNewTarget(AddTarget("Struck", {0, 0, 5}).object());
    AddTarget("Crate", {3, 0, 5}, R"({"hitsStopMovement": false})");
    const auto& body = Add<PhysicsBody>(Named("Crate"), R"({"useGravity": false})");
    EntityOf("Crate")->ReSetupEntity();
    Fire();
    RunFor(0.5);
    // The crate has to have been thrown at all, or the comparison of its two speeds would mean
    // nothing.
    ASSERT_GT(body.velocity().x, 1);
    EXPECT_EQ(body.velocity().y > body.velocity().x / 2, uplift > 0) << body.velocity().y;
  }
}

// Without the limit the tag list plays no part, so even an empty one lets both bodies fly. With
// the limit on, an empty list throws nobody.
TEST_F(ContactTest, AnExplosionWithATagLimitThrowsOnlyTheBodiesThatCarryOneOfItsTags) {
  const struct {
    bool tagLimit;
    const char* affectTags;
    bool throwsCrate;
    bool throwsBarrel;
  } rows[] = {
      {false, "[]", true, true},
      {true, R"(["Crate"])", true, false},
      {true, R"(["Crate", "Barrel"])", true, true},
      {true, "[]", false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.affectTags);
    Begin(R"({"destroySplashExplosion": true, "destroySplashExplosionRadius": 6, "destroySplashExplosionPower": 500,
              "travelType": "SelectedTarget", "affectOnlyTarget": true})");
    ability->destroySplashExplosionTagLimit = row.tagLimit;
    Configure(*ability, fmt::format(R"({{"destroySplashExplosionAffectTag": {}}})", row.affectTags));
    hero().SetNewTarget(AddTarget("Struck", {0, 0, 5}).object());
    // Crate and Barrel stand 3 m to either side of the struck target, each tagged with its own
    // name. The blast drives them apart, hence the opposite signs in the checks below.
    for (const char* name : {"Crate", "Barrel"}) {
      AddTarget(name, {name == std::string_view("Crate") ? 3.0F : -3.0F, 0, 5},
                fmt::format(R"({{"hitsStopMovement": false, "TarqTag": ["{}"]}})", name));
      Add<PhysicsBody>(Named(name), R"({"useGravity": false})");
      EntityOf(name)->ReSetupEntity();
    }
    Fire();
    RunFor(0.5);
    EXPECT_EQ(ComponentOf<PhysicsBody>("Crate").velocity().x > 1, row.throwsCrate);
    EXPECT_EQ(ComponentOf<PhysicsBody>("Barrel").velocity().x < -1, row.throwsBarrel);
  }
}

TEST_F(ContactTest, TheAddedColliderTakesTheSizeOfItsGraphicIfAskedAndItHasOne) {
  constexpr auto kScenery = R"([
    {"name": "Cube", "active": false,
     "components": [{"type": "MeshHolder", "mesh": "Primitives/Cube"}, {"type": "MeshRenderer"}]},
    {"name": "Bare", "active": false}])";
  // The target's surface lies 0.5 m short of its centre. The cube's half diagonal is 0.87 m, 1.73 m when it is drawn
  // twice as large, mirrored or not, and the collider grows with its graphic no further than that.
  const struct {
    const char* graphic;
    bool useGraphicRadius;
    int hits;
    float targetAt = 4.1F;  // 0.6 m beyond the object
    float scale = 1;
  } rows[] = {{"Cube", true, 1},          {"Cube", false, 0},       {"Bare", true, 0},          {"Cube", true, 1, 5, 2},
              {"Cube", true, 0, 6.2F, 2}, {"Cube", true, 1, 5, -2}, {"Cube", true, 0, 6.2F, -2}};
  // The object is at z = 3. A target at 4.1 has its surface 0.6 m away, within 0.87 but not within
  // the plain radius of 0.2. Drawn twice as large, the collider reaches 1.73 m: enough for the 1.5
  // m to a target at 5, but not for the 2.7 m to one at 6.2, which a radius scaled twice over
  // would reach.
  for (const auto& row : rows) {
    SCOPED_TRACE(fmt::format("{} at {} drawn {} times as large", row.graphic, row.targetAt, row.scale));
    Begin(fmt::format(R"({{"travelType": "NoTravel", "startingPositionForwardOffset": 3, "colliderRadius": 0.2,
                          "mainGraphic": "{}", "useGraphicRadius": {}, "scaleAbilityGraphic": true,
                          "abilityGraphicScale": {}}})",
                      row.graphic, row.useGraphicRadius, row.scale),
          kScenery);
    AddTarget("Target", {0, 0, row.targetAt});
    Fire();
    RunFor(0.5);
    EXPECT_EQ(HitsOn("Target"), row.hits) << row.useGraphicRadius;
  }
}

// The object ends by key after 0.6 s or by its duration of 1.5 s. Either way each consequence may
// come once only: the splash, the spawned object, the end graphic and the completion event.
TEST_F(ContactTest, AToggledObjectEndsOnceWhateverEndsIt) {
  for (const bool byKey : {false, true}) {
    Begin(R"({"abilityToggle": "OnOff", "travelType": "NoTravel", "duration": 1.5, "useDestroySplashEffect": true,
              "destroySplashRadius": 5, "spawnObject": true, "spawnObjectOnDestroy": true, "spawningObject": "Graphic",
              "useAbilityEndAesthetics": true, "abilityEndGraphic": "Graphic",
              "abilityActivationCompleteRaiseEvent": true, "abilityActivationCompleteEventType": "AbilityDestroyed"})");
    // Stands 3 m to the side, away from the object but within the splash radius of 5, so its one
    // hit is the splash.
    AddTarget("Target", {3, 0, 0});
    Fire();
    RunFor(0.6);
    if (byKey) Press(KeyCode::F);
    ASSERT_TRUE(RunUntilNoneIsOut(byKey ? 0.1 : 1.5));
    // Time in which a second ending, if there were one, would show in the counts below.
    RunFor(0.1);
    EXPECT_EQ(HitsOn("Target"), 1);
    EXPECT_EQ(ActiveCount(ability->spawnPool), 1);
    EXPECT_EQ(ActiveCount(ability->abEndPool), 1);
    EXPECT_EQ(completions, 1);
  }
}

// The speed adjustment of 50 stretches a melee object's duration from 1 s to 2 s and leaves that
// of other types alone. The last two rows set no duration: there the object ends as mana or
// ammunition runs out.
TEST_F(ContactTest, WhatLimitsAnObjectsLife) {
  const std::pair<const char*, float> rows[] = {
      {R"({"duration": 1})", 1},
      {R"({"duration": 1, "abilityInitiatingBaseSpeedAdjustment": 50})", 1},
      {R"({"duration": 1, "abilityInitiatingBaseSpeedAdjustment": 50, "abilityType": "Melee"})", 2},
      {R"({"reduceManaWhenActive": true, "manaCost": 200})", 2},
      {R"({"UseAmmo": true, "reduceAmmoWhilstActive": true, "ammoCount": 4, "destroyDelay": 0.5})", 3.5F},
  };
  for (const auto& [settings, seconds] : rows) {
    Begin(settings);
    Fire();
    const float firedAt = Time::now();
    EXPECT_TRUE(RunUntilNoneIsOut(5));
    EXPECT_NEAR(Time::now() - firedAt, seconds, 0.2F) << settings;
  }
}

// A graphic that a hit shows on its target is no part of the target: were a collider in it struck, each hit would show
// another graphic, which a lingering object would strike again.
TEST_F(ContactTest, AHitsGraphicIsNotStruckInTheTargetsPlace) {
  // The Band's trigger has a radius of 2 m, so once Ring shows on the target at 3 m it lies right
  // in the path of the slow shot, which goes on after its hit.
  Begin(R"({"impactDestroy": "DontDestroy", "travelSpeed": 5, "duration": -4})",
        R"([{"name": "Ring", "active": false, "children": [{"name": "Band", "components": [
              {"type": "SphereCollider", "radius": 2, "isTrigger": true}]}]}])");
  // Ring is to last 3 s, longer than the 1.2 s run, so each one shown would still be there to be
  // counted at the end.
  Configure(*ability->effects.front(),
            R"({"effectGraphic": "Ring", "effectGraphicDuration": 3, "effectFollowTarget": true})");
  AddTarget("Target", {0, 0, 3});
  Fire();
  RunFor(1.2);
  EXPECT_EQ(HitsOn("Target"), 1);
  EXPECT_EQ(Scene::FindAll("Ring").size(), 1U);
}

}  // namespace
}  // namespace tarq
