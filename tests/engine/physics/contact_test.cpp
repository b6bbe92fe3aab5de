/*
 * Tests which contact events reach which listeners, and in what order. A test places colliders,
 * attaches a ContactRecorder to the objects of interest, steps the physics and compares the
 * recorded strings, such as "trigger enter Wall", with the expected list. Take hands over what was
 * recorded since the last call, so each check covers only the steps in between. Many tests change
 * the scene from inside a listener or between two steps, to pin down what the remaining listeners
 * still hear. Tests that loop over cases destroy their objects or call Restart, so that no contact
 * leaks into the next case.
 */
#include "physics_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ContactTest : public PhysicsTest {
 public:
  // The order matters: Add treats everything from StaticTrigger on as a trigger, and the contact
  // table is indexed by these values.
  enum class Role { Static, Kinematic, Dynamic, Character, Terrain, StaticTrigger, KinematicTrigger, DynamicTrigger };
  enum class Form { Sphere, Capsule, Box, Mesh };

  static Collider& AddForm(Form form, const std::string& name, Vector3 center) {
    if (form == Form::Sphere) return AddSphere(name, center);
    if (form == Form::Box) return AddBox(name, center);
    if (form == Form::Mesh) return AddMeshBox(name, center);
    return CreateAt(name, center).AddComponent<CapsuleCollider>();
  }

  /// An object with a kinematic body and no collider of its own, for colliders to join.
  static PhysicsBody& AddHolder(const std::string& name, Vector3 at) {
    PhysicsBody& body = CreateAt(name, at).AddComponent<PhysicsBody>();
    body.isKinematic = true;
    return body;
  }

  /// Bodies are pinned, so that an overlap lasts until the test ends it.
  static Collider& Add(Role role, Form form, const std::string& name, Vector3 center) {
    // Terrain and characters bring their own shape, so `form` has no effect on them.
    if (role == Role::Terrain) return CreateAt(name, center).AddComponent<TerrainCollider>();
    // A controller stands on its origin while the other forms are centred on it; 1 m down brings
    // the middle of its 2 m to `center`.
    if (role == Role::Character) return CreateAt(name, center + Vector3::Down()).AddComponent<CharacterController>();
    Collider& collider = AddForm(form, name, center);
    collider.SetTrigger(role >= Role::StaticTrigger);
    // Without a body the collider counts as static, so these two roles are finished here.
    if (role == Role::Static || role == Role::StaticTrigger) return collider;
    PhysicsBody& body = AddBody(collider);
    body.isKinematic = role == Role::Kinematic || role == Role::KinematicTrigger;
    body.freezePosition = body.freezeRotation = {true, true, true};
    return collider;
  }

  /// `expected` is 'C' for a collision, 'T' for a trigger contact and '.' for none.
  void ExpectContact(const Collider& a, Collider& b, char expected) {
    ContactRecorder& atA = Record(a);
    ContactRecorder& atB = Record(b);
    // The first step gives the enter and the second the stay. After the move below, one step gives
    // the exit and another shows that nothing follows it.
    StepPhysics(2);
    // Terrain has to go down instead, because a collider below its surface still counts as inside
    // it and the contact would not end.
    b.object().MoveBy(b.As<TerrainCollider>() ? Vector3(0, -10, 0) : Vector3(0, 10, 0));
    StepPhysics(2);

    const auto story = [expected](const std::string& other) {
      const std::string kind = expected == 'T' ? "trigger" : "collision";
      if (expected == '.') return std::vector<std::string>();
      return std::vector{kind + " enter " + other, kind + " stay " + other, kind + " exit " + other};
    };
    EXPECT_EQ(atA.Take(), story(b.name()));
    EXPECT_EQ(atB.Take(), story(a.name()));
    // The table test runs all its pairs in one scene, so both objects have to go before the next
    // pair is placed at the same spot.
    a.object().Destroy();
    b.object().Destroy();
  }

  static SphereCollider& AddProjectile(Vector3 position) {
    SphereCollider& projectile = AddSphere("Projectile", position, 0.1F);
    projectile.SetTrigger(true);
    AddBody(projectile);
    return projectile;
  }
};

TEST_F(ContactTest, WhichKindsOfColliderReportWhichContacts) {
  // Rows are the role of the first collider and columns that of the second, both in the order of
  // Role. A pair reports only if at least one side is kinematic, dynamic or a character, and it is
  // a trigger contact as soon as either side is a trigger. Static against static trigger is '.',
  // for example, while character against static trigger is 'T'.
  const std::vector<std::string> table = {
      ".CCC..TT",  // static
      "CCCCCTTT",  // kinematic
      "CCCCCTTT",  // dynamic
      "CCCCCTTT",  // character
      ".CCC..TT",  // terrain
      ".TTT..TT",  // static trigger
      "TTTTTTTT",  // kinematic trigger
      "TTTTTTTT",  // dynamic trigger
  };
  constexpr int kForms = 4;
  for (std::size_t a = 0; a < table.size(); ++a) {
    for (std::size_t b = 0; b < table.size(); ++b) {
      // One number encodes both forms: 6 is 6 / 4 = 1, a capsule, for the first and 6 % 4 = 2, a
      // box, for the second.
      for (int forms = 0; forms < kForms * kForms; ++forms) {
        SCOPED_TRACE(fmt::format("roles {} and {}, forms {} and {}", a, b, forms / kForms, forms % kForms));
        const Collider& first = Add(static_cast<Role>(a), static_cast<Form>(forms / kForms), "A", {});
        // The offset is about 0.68 m long, short enough for even two spheres of radius 0.5 to
        // overlap, and it is aligned with no axis.
        Collider& second = Add(static_cast<Role>(b), static_cast<Form>(forms % kForms), "B", {0.6F, 0.3F, 0.1F});
        ExpectContact(first, second, table[a][b]);
      }
    }
  }
}

TEST_F(ContactTest, PooledTriggerReusedInsideATargetEntersAgain) {
  ContactRecorder& target = Record(AddBox("Target", {}));
  SphereCollider& projectile = AddProjectile({});
  ContactRecorder& own = Record(projectile);
  StepPhysics();
  // Off and on again with no step between them still has to end the old contact, so the next step
  // reports an enter and not a stay.
  projectile.object().SetActive(false);
  projectile.object().SetActive(true);
  StepPhysics();
  projectile.SetEnabled(false);
  StepPhysics();
  projectile.SetEnabled(true);
  StepPhysics();

  // Three enters and no exit: switching a collider off drops its contacts without telling either
  // side.
  EXPECT_EQ(own.Take(), std::vector<std::string>(3, "trigger enter Target"));
  EXPECT_EQ(target.Take(), std::vector<std::string>(3, "trigger enter Projectile"));
}

TEST_F(ContactTest, FastTriggerMissesNeitherWhatItStartsInNorAThinWall) {
  AddSphere("Caster", {});
  AddMeshBox("Wall", {0, 0, 5}, {4, 4, 0.02F});
  SphereCollider& projectile = AddProjectile({});
  ContactRecorder& recorder = Record(projectile);
  // The projectile leaves the caster and crosses a wall 0.02 m thick so fast that neither contact
  // lasts for a stay, yet each must give its enter and exit.
  projectile.body()->SetVelocity({0, 0, 100});
  StepPhysics(6);

  EXPECT_THAT(recorder.Take(),
              ElementsAre("trigger enter Caster", "trigger exit Caster", "trigger enter Wall", "trigger exit Wall"));
}

TEST_F(ContactTest, WideFastBoxTriggerMeetsAThinWallAnywhereAcrossIt) {
  for (const float across : {0.0F, 2.5F}) {  // the second meets only the slash's edge
    Restart();
    // With 2.5 the wall spans x 0.5 to 4.5 and the slash x -1 to 1. They share only 0.5 to 1, so a
    // test along the slash's centre line would miss the wall.
    AddBox("Wall", {across, 0, 5.5F}, {4, 4, 0.2F});
    BoxCollider& slash = AddBox("Slash", {}, {2, 2, 0.1F});
    slash.SetTrigger(true);
    AddBody(slash).SetVelocity({0, 0, 50});
    ContactRecorder& recorder = Record(slash);
    StepPhysics(10);
    EXPECT_THAT(recorder.Take(), ElementsAre("trigger enter Wall", "trigger exit Wall")) << across;
  }
}

TEST_F(ContactTest, ATriggerFarBelowTheGroundIsInsideIt) {
  AddTerrain({0, 0, 0});
  ContactRecorder& shot = Record(AddProjectile({0, -5, 3}));
  StepPhysics(2);
  EXPECT_THAT(shot.Take(), ElementsAre("trigger enter Terrain", "trigger stay Terrain"));
}

TEST_F(ContactTest, ReceiverDeactivatedMeanwhileGetsNothingButItsPartnerDoes) {
  ContactRecorder& first = Record(AddBox("First", {}));
  ContactRecorder& second = Record(AddBox("Second", {}));
  ContactRecorder& projectile = Record(AddProjectile({}));
  // contact.collider is the listener's own side, here the projectile. It switches itself off at
  // First and so hears nothing of Second, while both boxes are still told of it.
  projectile.onEnter = [](const Contact& contact) { contact.collider.object().SetActive(false); };
  StepPhysics(2);

  EXPECT_THAT(projectile.Take(), ElementsAre("trigger enter First"));
  EXPECT_THAT(first.Take(), ElementsAre("trigger enter Projectile"));
  EXPECT_THAT(second.Take(), ElementsAre("trigger enter Projectile"));
}

// The body's object is told after the collider's own, of a contact that those listeners may have ended for the
// collider.
TEST_F(ContactTest, ABodyObjectHearsNothingOfAColliderThatItsOwnObjectsListenerTookOut) {
  struct Row {
    const char* way;
    std::function<void(Collider&)> takeOut;
    std::vector<std::string> atWall;  // which hears of no collider that is gone
  };
  // A collider that is merely switched off is still announced to its partner; a destroyed one is
  // not.
  const Row table[] = {{"switched off", [](Collider& blade) { blade.SetEnabled(false); }, {"collision enter Blade"}},
                       {"destroyed", [](Collider& blade) { blade.Destroy(); }, {}},
                       {"destroyed with its object", [](Collider& blade) { blade.object().Destroy(); }, {}}};
  for (const Row& row : table) {
    SCOPED_TRACE(row.way);
    ContactRecorder& atWall = Record(AddBox("Wall", {}));
    PhysicsBody& body = AddHolder("Holder", {0, 0, 3});
    SceneObject& holder = body.object();
    ContactRecorder& atHolder = Record(body);
    SphereCollider& blade = AddSphere("Blade", {0, 0, 3});
    blade.object().SetParent(holder);
    Record(blade).onEnter = [&blade, &row](const Contact&) { row.takeOut(blade); };
    StepPhysics();
    // The blade is a child and moves along with the holder, so the contact begins in the next
    // step, with the recorders already in place.
    holder.SetPosition({});
    StepPhysics();

    EXPECT_THAT(atHolder.Take(), IsEmpty());
    EXPECT_EQ(atWall.Take(), row.atWall);
    // Looked up by name, since the blade may be gone already; if it is not, it goes with its
    // parent, the holder.
    for (const char* name : {"Wall", "Holder"}) Named(name).Destroy();
    StepPhysics();
  }
}

TEST_F(ContactTest, ListenerMayDestroyAndCreateColliders) {
  ContactRecorder& second = Record(AddBox("Box", {}));
  Record(AddProjectile({})).onEnter = [](const Contact& contact) {
    // Destroys the projectile itself, which is why the box never hears of it.
    contact.collider.object().Destroy();
    AddProjectile({}).object().SetName("Splinter");
    // A query inside the listener already sees the change: the box and the splinter, but no
    // projectile.
    EXPECT_EQ(Physics::OverlapSphere({}, 1).size(), 2U);
  };
  StepPhysics(2);

  // A single enter and no stay after two steps: the splinter created during the first step takes
  // part from the second on.
  EXPECT_THAT(second.Take(), ElementsAre("trigger enter Splinter"));
}

TEST_F(ContactTest, ListenerMayChangeEitherSideOfTheContact) {
  struct Row {
    const char* change;
    std::vector<std::string> atBall;
    std::vector<std::string> atWall;
  };
  // A change of kind ends the collision and starts a trigger contact in the next step. Ignoring
  // the pair ends it with an exit, switching the wall off ends it silently, and joining a body
  // leaves it running.
  const std::vector<Row> table = {
      {"wall becomes a trigger",
       {"collision enter Wall", "collision exit Wall", "trigger enter Wall"},
       {"collision enter Ball", "collision exit Ball", "trigger enter Ball"}},
      {"ball becomes a trigger",
       {"collision enter Wall", "collision exit Wall", "trigger enter Wall"},
       {"collision enter Ball", "collision exit Ball", "trigger enter Ball"}},
      {"wall is switched off", {"collision enter Wall"}, {}},
      {"the pair is ignored",
       {"collision enter Wall", "collision exit Wall"},
       {"collision enter Ball", "collision exit Ball"}},
      {"wall joins a body",
       {"collision enter Wall", "collision stay Wall"},
       {"collision enter Ball", "collision stay Ball"}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.change);
    const std::string change = row.change;
    BoxCollider& wall = AddBox("Wall", {});
    // The two overlap by 0.1 m: the wall reaches z 0.5 and the ball, with radius 0.5, begins at
    // 0.4.
    SphereCollider& ball = AddSphere("Ball", {0, 0, 0.9F});
    PhysicsBody& body = AddBody(ball);
    body.freezePosition = body.freezeRotation = {true, true, true};
    SceneObject& holder = AddHolder("Holder", {}).object();
    ContactRecorder& atWall = Record(wall);
    ContactRecorder& atBall = Record(ball);
    atBall.onEnter = [&](const Contact&) {
      if (change == "wall becomes a trigger") wall.SetTrigger(true);
      if (change == "ball becomes a trigger") ball.SetTrigger(true);
      if (change == "wall is switched off") wall.SetEnabled(false);
      if (change == "the pair is ignored") Physics::IgnoreContacts(ball, wall);
      if (change == "wall joins a body") wall.object().SetParent(holder);
      // Makes the change happen once, as the trigger enter in the second step would otherwise call
      // the listener again.
      atBall.onEnter = nullptr;
    };
    StepPhysics(2);

    EXPECT_EQ(atBall.Take(), row.atBall);
    EXPECT_EQ(atWall.Take(), row.atWall);
    for (SceneObject* object : {&wall.object(), &ball.object(), &holder}) object->Destroy();
    StepPhysics();
  }
}

TEST_F(ContactTest, ColliderReportsToItsBodyAndJoinsAnotherWhenReparented) {
  AddBox("Wall", {});
  SphereCollider& blade = AddSphere("Blade", {});
  blade.SetTrigger(true);
  ContactRecorder& atBlade = Record(blade);
  SphereCollider& hero = AddSphere("Hero", {0, 0, 1.1F}, 0.55F);
  ContactRecorder& atHero = Record(hero);
  StepPhysics();
  // Blade lies inside the wall, but neither of them has a body, so there is no contact.
  EXPECT_THAT(atBlade.Take(), IsEmpty());

  blade.object().SetParent(hero.object());
  AddBody(hero);
  // Blade now reaches into the hero's own sphere, which begins at z 0.55. Colliders of one body do
  // not meet, so only the wall is reported. The hero hears of it through Blade, since its own
  // sphere ends short of the wall at 0.5.
  blade.radius = 0.7F;
  StepPhysics();
  EXPECT_THAT(atBlade.Take(), ElementsAre("trigger enter Wall"));
  EXPECT_THAT(atHero.Take(), ElementsAre("trigger enter Wall"));

  blade.object().SetParent(nullptr);
  StepPhysics();
  // On its own again, Blade is static like the wall, which ends that contact, and it is no longer
  // part of the hero's body, which starts the other.
  EXPECT_THAT(atBlade.Take(), ElementsAre("trigger exit Wall", "trigger enter Hero"));
}

TEST_F(ContactTest, BodyObjectHearsTheWholeContactWhenItsColliderChangesBodyMidContact) {
  struct Row {
    const char* change;
    std::vector<std::string> atHolder;
    std::vector<std::string> atOther;
    std::vector<std::string> atBlade;
  };
  // The blade's own contact and that of the body's object are told separately. When the blade
  // changes bodies, its contact goes on with stays, while the old holder gets an exit and the new
  // one an enter. A body switched off and on between two steps leaves no trace.
  const std::vector<Row> table = {
      {"body switched off", {"trigger exit Wall"}, {}, {"trigger exit Wall"}},
      {"blade leaves the body", {"trigger exit Wall"}, {}, {"trigger exit Wall"}},
      {"blade joins another body",
       {"trigger exit Wall"},
       {"trigger enter Wall", "trigger stay Wall"},
       {"trigger stay Wall", "trigger stay Wall"}},
      {"body switched off and on",
       {"trigger stay Wall", "trigger stay Wall"},
       {},
       {"trigger stay Wall", "trigger stay Wall"}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.change);
    const std::string change = row.change;
    ContactRecorder& atWall = Record(AddBox("Wall", {}));
    PhysicsBody& body = AddHolder("Holder", {});
    SceneObject& holder = body.object();
    SceneObject& other = AddHolder("Other", {0, 0, 0.2F}).object();
    SphereCollider& blade = AddSphere("Blade", {});
    blade.SetTrigger(true);
    blade.object().SetParent(holder);
    ContactRecorder& atHolder = Record(body);
    ContactRecorder& atOther = other.AddComponent<ContactRecorder>();
    ContactRecorder& atBlade = Record(blade);
    StepPhysics();
    EXPECT_THAT(atHolder.Take(), ElementsAre("trigger enter Wall"));
    EXPECT_THAT(atBlade.Take(), ElementsAre("trigger enter Wall"));
    EXPECT_THAT(atWall.Take(), ElementsAre("trigger enter Blade"));

    if (change == "body switched off") body.SetEnabled(false);
    if (change == "blade leaves the body") blade.object().SetParent(nullptr);
    if (change == "blade joins another body") blade.object().SetParent(other);
    if (change == "body switched off and on") {
      body.SetEnabled(false);
      body.SetEnabled(true);
    }
    StepPhysics(2);

    EXPECT_EQ(atHolder.Take(), row.atHolder);
    EXPECT_EQ(atOther.Take(), row.atOther);
    EXPECT_EQ(atBlade.Take(), row.atBlade);
    // The wall has to hear as many events as the blade; the texts differ because each side names
    // the other.
    EXPECT_EQ(atWall.Take().size(), row.atBlade.size());
    for (SceneObject* object : {&atWall.object(), &holder, &other, &blade.object()}) object->Destroy();
    StepPhysics();
  }
}

TEST_F(ContactTest, IgnoredPairsLastUntilEitherIsSwitchedOff) {
  BoxCollider& caster = AddBox("Caster", {});
  SphereCollider& projectile = AddProjectile({});
  ContactRecorder& recorder = Record(projectile);
  Physics::IgnoreContacts(projectile, caster);
  StepPhysics(2);
  EXPECT_THAT(recorder.Take(), IsEmpty());

  // The order of the two colliders does not matter: the pair was ignored as projectile and caster.
  Physics::IgnoreContacts(caster, projectile, false);
  StepPhysics();
  EXPECT_THAT(recorder.Take(), ElementsAre("trigger enter Caster"));

  Physics::IgnoreContacts(projectile, caster);
  // Switching one side off forgets both the ignored pair and the earlier contact, so the next step
  // gives a new enter and no exit.
  caster.SetEnabled(false);
  caster.SetEnabled(true);
  EXPECT_FALSE(Physics::IgnoresContacts(caster, projectile));
  StepPhysics();
  EXPECT_THAT(recorder.Take(), ElementsAre("trigger enter Caster"));
}

TEST_F(ContactTest, CollisionGivesBothSidesThePointOfImpact) {
  BoxCollider& wall = AddBox("Wall", {0, 0, 5}, {4, 4, 0.1F});
  SphereCollider& bullet = AddSphere("Bullet", {1, 0, 0}, 0.05F);
  AddBody(bullet).SetVelocity({0, 0, 200});
  std::vector<ContactPoint> points;
  // The bullet is told first, so points[0] is its view and points[1] the wall's. Each normal
  // points towards the side that receives it.
  Record(bullet).onEnter = Record(wall).onEnter = [&](const Contact& contact) { points.push_back(contact.points[0]); };
  StepPhysics(10);

  ASSERT_EQ(points.size(), 2U);
  EXPECT_THAT(points[0].position, IsNear({1, 0, 4.95F}));
  EXPECT_THAT(points[0].normal, IsNear({0, 0, -1}));
  EXPECT_THAT(points[1].normal, IsNear({0, 0, 1}));
  // The bullet stops with its centre one radius in front of the face: 4.95 - 0.05 = 4.9.
  EXPECT_THAT(bullet.object().position(), IsNear({1, 0, 4.9F}, 0.01F));
}

/// A fire that sprays a knight's shield, each of them listening.
struct ShieldUnderFire {
  BoxCollider& shield;
  PhysicsBody& knight;
  ContactRecorder& fire;
  ContactRecorder& atShield;
  ContactRecorder& atKnight;
};

// The knight has a body but no collider, so a hit on its child, the shield, has two objects to
// tell: the shield's and the body's. The returned references are valid only as long as those
// objects exist.
ShieldUnderFire SprayAShield(ContactTest& test) {
  BoxCollider& shield = test.AddBox("Shield", {0, 0, 5});
  auto& knight = test.CreateAt("Knight", {}).AddComponent<PhysicsBody>();
  shield.object().SetParent(knight.object());
  auto& fire = test.CreateAt("Fire", {}).AddComponent<ContactRecorder>();
  return {shield, knight, fire, test.Record(shield), test.Record(knight)};
}

TEST_F(ContactTest, ParticleHitGoesToTheEmitterAndTheObjectStruck) {
  auto [shield, knight, fire, atShield, atKnight] = SprayAShield(*this);

  // The shield is the only collider in the scene, so it is what the default ray finds; value()
  // would throw on a miss.
  ReportParticleHit(fire.object(), Physics::RayCast({}).value());

  // The emitter is given the name of the body's object, not that of the collider struck.
  EXPECT_THAT(fire.Take(), ElementsAre("particle Knight"));
  EXPECT_THAT(atShield.Take(), ElementsAre("particle Fire"));
  EXPECT_THAT(atKnight.Take(), ElementsAre("particle Fire"));
}

// Like a contact, a hit is not heard by the objects of a collider struck that a listener has taken out meanwhile.
TEST_F(ContactTest, AParticleHitOnAColliderTakenOutMeanwhileIsNotHeardOnItsSide) {
  struct Row {
    const char* change;
    bool byTheEmitter;
    std::function<void(Collider&)> takeOut;
    std::vector<std::string> atShield;
  };
  // The emitter is told first, then the collider's object, then the body's. So the shield still
  // hears a hit on which it takes itself out, but not one after which the fire has switched it
  // off.
  const Row table[] = {
      {"the shield switches itself off", false, [](Collider& shield) { shield.SetEnabled(false); }, {"particle Fire"}},
      {"the shield destroys itself", false, [](Collider& shield) { shield.Destroy(); }, {"particle Fire"}},
      {"the fire switches the shield off", true, [](Collider& shield) { shield.SetEnabled(false); }, {}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.change);
    const ShieldUnderFire scene = SprayAShield(*this);
    BoxCollider& shield = scene.shield;
    ContactRecorder& fire = scene.fire;
    ContactRecorder& atShield = scene.atShield;
    ContactRecorder& atKnight = scene.atKnight;
    PhysicsBody& knight = scene.knight;
    (row.byTheEmitter ? fire : atShield).onParticle = [&] { row.takeOut(shield); };

    ReportParticleHit(fire.object(), Physics::RayCast({}).value());

    EXPECT_THAT(fire.Take(), ElementsAre("particle Knight"));
    EXPECT_EQ(atShield.Take(), row.atShield);
    // Last in line, the knight hears nothing in any of the cases.
    EXPECT_THAT(atKnight.Take(), IsEmpty());
    for (SceneObject* object : {&knight.object(), &fire.object()}) object->Destroy();
  }
}

}  // namespace
}  // namespace engine
