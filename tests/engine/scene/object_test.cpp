/*
 * Checks how scene objects and their components behave when they are loaded, activated, moved,
 * copied, searched for and destroyed, above all when hooks change the scene while it is being
 * changed. The fixture loads a small inactive tree of probes. A test then puts callbacks under the
 * hooks of some probes, makes a change and compares the journal with the expected order. Taking
 * the journal also empties it, so an expectation covers just what happened since the last take.
 * Tests that provoke refusals read the reported problems in the same way, and Step lets time pass
 * where frame hooks or the end of destroyed objects matter.
 */
#include <functional>

#include "engine/core/event.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/scene/component_type.h"
#include "engine/scene/probe.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Derives straight from Component and not from Script, so its enable hook shows when the engine's
// own parts are served compared with scripts.
struct EnginePart : Component {
  SETTINGS_OF(EnginePart);
  void OnEnable() override { Journal::Note("engine.enable"); }
  void OnMoved() override { ++moves; }
  int moves = 0;
};
REGISTER_COMPONENT(EnginePart);

/// Notes, in its creation hook, what it can see of the objects that were loaded, copied or activated with it.
struct Surveyor : Script {
  SETTINGS_OF(Surveyor);
  SETTING(Handle<SceneObject>, target);

  void OnCreate() override {
    // Looks the sibling up through the parent and not by name in the scene, so in a copy this is
    // the copy's own "Later" and not the original's.
    const Handle<SceneObject> later = object().parent()->FindChild("Later");
    // The ray is 5 long and the test puts "Later" 3 ahead, so it strikes only if that collider has
    // already entered the physics world.
    const auto struck = Physics::RayCast({object().position(), Vector3::Forward()}, 5);
    Journal::Note(fmt::format("found {}, linked {}, struck {}, active {}",
                              Scene::Find("Later") == nullptr ? "no" : "yes", target == later,
                              struck && struck->object == later, later && later->activeInHierarchy()));
  }
};
REGISTER_COMPONENT(Surveyor);

/// Copies `source` as it is switched on, under `parent` if there is one.
struct Replicator : Script {
  SETTINGS_OF(Replicator);
  void OnEnable() override {
    // A copy of a source that carries this component replicates in turn as it is enabled, so the
    // calls nest until a copy is refused or source is null.
    if (source != nullptr) source->Instantiate(parent);
  }
  // Shared by all Replicators and not reset between tests, so whoever sets it must set it back to
  // null.
  static inline SceneObject* source = nullptr;
  static inline SceneObject* parent = nullptr;
};
REGISTER_COMPONENT(Replicator);

class Objects : public WorldTest {
 protected:
  /// An inactive "A" with the children "B" and "C".
  Objects() {
    // With "A" inactive no hook runs on loading, so a test starts with an empty journal and can
    // still prepare the probes before their creation hooks.
    LoadObjects(R"([{"name": "A", "active": false, "components": [{"type": "Probe"}], "children": [
                      {"name": "B", "tag": "Kid", "components": [{"type": "Probe"}]},
                      {"name": "C", "tag": "Kid", "components": [{"type": "Probe"}]}]}])");
  }
  static Probe& ProbeOf(std::string_view name) { return ComponentOf<Probe>(name); }
  // Drops the notes of the activation itself, so the test that follows sees only the hooks it
  // causes.
  static void Activate() {
    Named("A").SetActive(true);
    Journal::Take();
  }
};

TEST_F(Objects, ActivationRunsEngineHooksThenAllCreationHooksThenAllEnableHooks) {
  // Added last and to the last child, yet its hook is expected first: the engine's components are
  // enabled before any script is created.
  Named("C").AddComponent<EnginePart>();
  // A disabled component still gets its creation hook with the others, but neither an enable hook
  // nor, later, a disable hook.
  ProbeOf("B").SetEnabled(false);
  EXPECT_THAT(Journal::Take(), IsEmpty());

  Named("A").SetActive(true);
  // Switching to the state the object is already in must add no hooks.
  Named("A").SetActive(true);
  EXPECT_THAT(Journal::Take(),
              ElementsAre("engine.enable", "A.create", "B.create", "C.create", "A.enable", "C.enable"));

  Named("A").SetActive(false);
  EXPECT_THAT(Journal::Take(), ElementsAre("A.disable", "C.disable"));
  // The object's own switch stays on; only the inactive parent makes it inactive in the hierarchy.
  EXPECT_TRUE(Named("C").activeSelf());
  EXPECT_FALSE(Named("C").activeInHierarchy());
}

TEST_F(Objects, CreationHooksSeeTheWholeOfALoadACopyOrAnActivation) {
  // "Scout" comes before "Later" in the tree, so its creation hook reports all of this only if
  // hooks wait until the whole tree stands. The doubled braces are literal ones to fmt.
  const auto loadCamp = [](bool active) {
    LoadObjects(fmt::format(R"([{{"name": "Camp", "active": {}, "children": [
        {{"name": "Scout", "components": [{{"type": "Surveyor", "target": "Later"}}]}},
        {{"name": "Later", "position": [0, 0, 3], "components": [{{"type": "BoxCollider"}}]}}]}}])",
                            active));
  };
  const std::string ready = "found yes, linked true, struck true, active true";
  loadCamp(true);
  EXPECT_THAT(Journal::Take(), ElementsAre(ready)) << "a load";

  // Placed 100 away so that the copy's ray of length 5 can reach only the copy's own "Later", not
  // the original's.
  Named("Camp").Instantiate({100, 0, 0}, {});
  EXPECT_THAT(Journal::Take(), ElementsAre(ready)) << "a copy";

  // Loaded inactive, the camp notes nothing until the switch below.
  loadCamp(false);
  Named("Camp").SetActive(true);
  EXPECT_THAT(Journal::Take(), ElementsAre(ready)) << "an activation";
}

TEST_F(Objects, ComponentsAreFoundByTypeByBaseKindAndByTypeName) {
  LoadObjects(R"([{"name": "Kit", "components": [{"type": "CharacterController"}, {"type": "BoxCollider"},
      {"type": "MeshRenderer"}, {"type": "ParticleEmitter"}, {"type": "Image"}, {"type": "Text"}]}])");
  const SceneObject& kit = Named("Kit");
  const Handle<CharacterController> character = kit.GetComponent<CharacterController>();
  const Handle<BoxCollider> box = kit.GetComponent<BoxCollider>();
  ASSERT_TRUE(character && box);
  // Asked for a base kind, the look-up gives the first match in the order of the components, here
  // the character controller before the box.
  EXPECT_EQ(kit.GetComponent<Collider>(), character);
  EXPECT_THAT(kit.GetComponents<Collider>(), ElementsAre(character, box));
  EXPECT_FALSE(kit.GetComponent<CapsuleCollider>()) << "a character controller is no capsule collider";
  EXPECT_THAT(kit.GetComponents<Renderer>(),
              ElementsAre(kit.GetComponent<MeshRenderer>(), kit.GetComponent<ParticleEmitter>()));
  EXPECT_THAT(kit.GetComponents<Graphic>(), ElementsAre(kit.GetComponent<Image>(), kit.GetComponent<Text>()));
  EXPECT_THAT(Scene::FindComponents<Collider>(), ElementsAre(character, box));

  // Names are matched exactly against the concrete types: a base kind such as "Collider" is no
  // name to look up, and case counts.
  EXPECT_EQ(kit.GetComponent("BoxCollider"), box);
  EXPECT_EQ(kit.GetComponent("CharacterController"), character);
  for (const char* notAType : {"Collider", "boxCollider", ""}) EXPECT_FALSE(kit.GetComponent(notAType)) << notAType;
}

// A direction of no length, one too short to use, and the object's own position as the target all
// leave nothing to turn towards.
TEST_F(Objects, LookingAlongNothingKeepsTheRotation) {
  SceneObject& looker = CreateAt("Looker", {1, 2, 3});
  looker.SetEulerAngles({10, 20, 30});
  looker.LookAlong({});
  looker.LookAlong({1e-6F, 0, 0});
  looker.LookAt({1, 2, 3});
  EXPECT_THAT(looker.eulerAngles(), IsNear({10, 20, 30}));
  // The static function has no earlier rotation to keep, so it falls back on the default one.
  EXPECT_EQ(Quaternion::LookAlong({}), Quaternion());
}

TEST_F(Objects, HooksMayChangeWhatIsBeingActivated) {
  // "B" is switched off before its own turn, so this activation must pass it over and leave its
  // creation hook for later.
  ProbeOf("A").on["create"] = [] { Named("B").SetActive(false); };
  ProbeOf("A").on["enable"] = [] {
    // "C" has been created but not yet enabled, so it gets a destroy hook without a disable hook
    // before it.
    Named("C").Destroy();
    // This activation runs nested inside A's enable hook, so "B" is both created and enabled
    // before the outer one goes on.
    Named("B").SetActive(true);
  };
  Named("A").SetActive(true);
  EXPECT_THAT(Journal::Take(), ElementsAre("A.create", "C.create", "A.enable", "C.destroy", "B.create", "B.enable"));
}

TEST_F(Objects, ADisableHookMayActivateItsObjectAgain) {
  Activate();
  // "A" is active again before the switch-off reaches its children, so "B" and "C" must get
  // neither a disable nor a second enable hook.
  ProbeOf("A").on["disable"] = [] { Named("A").SetActive(true); };
  Named("A").SetActive(false);
  EXPECT_THAT(Journal::Take(), ElementsAre("A.disable", "A.enable"));
  EXPECT_TRUE(ProbeOf("C").live());
  // Left in place, the hook would switch "A" on again at its next disabling.
  ProbeOf("A").on.clear();
}

TEST_F(Objects, SwitchesInsideTheHooksOfOthersStopBeforeTheStackRunsOut) {
  std::vector<SceneObject*> chain(300);
  for (std::size_t i = 0; i < chain.size(); ++i) chain[i] = &SceneObject::Create(fmt::format("Link{}", i));
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    // Each link switches off the next from inside its own disable hook, so the calls nest one
    // level deeper per link. The last link needs no probe.
    chain[i]->AddComponent<Probe>().on["disable"] = [next = chain[i + 1]] { next->SetActive(false); };
  }
  chain.front()->SetActive(false);
  // Links 0 to 255 make 256 nested switches, which is the limit. The switch of link 256 is
  // refused, so its hook never runs and just one problem is reported.
  EXPECT_FALSE(chain[255]->activeSelf());
  EXPECT_TRUE(chain[256]->activeSelf());
  EXPECT_THAT(TakeProblems(), ElementsAre("error: \"Link256\" stays active: it was switched inside the hooks of too "
                                          "many other switches"));
}

TEST_F(Objects, CopiesPlacedInsideTheHooksOfOthersStopBeforeTheStackRunsOut) {
  SceneObject& original = SceneObject::CreateTemplate("Copier");
  original.AddComponent<Replicator>();
  SceneObject& holder = SceneObject::Create("Holder");
  // The refusal differs with the way of placing: a copy without a parent stays out of the scene,
  // one meant for a parent is not moved there.
  const std::vector<std::pair<SceneObject*, std::string>> ways = {{nullptr, "stays out of the scene: it was placed"},
                                                                  {&holder, "stays where it is: it was moved"}};
  for (const auto& [parent, refusal] : ways) {
    Replicator::source = &original;
    Replicator::parent = parent;
    // This one call sets off the whole chain, since each enabled copy places the next from within
    // its enable hook.
    original.Instantiate(parent);
    // Must be cleared before any Replicator is enabled again, or the chain would start anew.
    Replicator::source = nullptr;
    const std::vector<Handle<SceneObject>> copies = Scene::FindAll("Copier");
    // The template itself is not counted, as it is not in the scene; the copy after the 256th was
    // refused.
    EXPECT_EQ(copies.size(), 256U) << refusal;
    EXPECT_THAT(TakeProblems(),
                ElementsAre("error: \"Copier\" " + refusal + " inside the hooks of too many other switches"));
    for (const Handle<SceneObject>& copy : copies) copy->Destroy();
    // Lets the destroyed copies go before the next way is tried, which counts copies by the same
    // name.
    Step();
  }
}

TEST_F(Objects, DestructionRunsHooksOnceWhileHandlesStillWork) {
  Activate();
  const Handle<SceneObject> parent = Named("A");
  const Handle<Probe> child = ProbeOf("B");
  // Runs in the last hook of the destruction. B's handle must still work although B's own destroy
  // hook has passed, and destroying the parent again must repeat no hook.
  ProbeOf("C").on["destroy"] = [&] {
    EXPECT_TRUE(child);
    parent->Destroy();
  };
  parent->Destroy();
  EXPECT_THAT(Journal::Take(),
              ElementsAre("A.disable", "B.disable", "C.disable", "A.destroy", "B.destroy", "C.destroy"));
  // Once the outermost Destroy returns, the objects can't be found even among inactive ones, and
  // access through a handle throws.
  EXPECT_FALSE(Scene::Find("B", Among::AllLoaded));
  EXPECT_THROW(child->enabled(), AbsentHandleError);

  Step();
  // New objects may take over what the old ones used; the old handles must stay empty all the
  // same.
  for (int i = 0; i < 20; ++i) SceneObject::Create("Later").AddComponent<Probe>();
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
}

// What a handle refers to is soon given to new objects once no handle holds it any more.
TEST_F(Objects, AHandleThatOutlastsItsCopiesNeverReachesALaterObject) {
  const Handle<SceneObject> kept = Named("B");
  { const std::vector<Handle<SceneObject>> copies(3, kept); }
  Named("A").Destroy();
  Step();
  constexpr int kLater = 5000;
  std::vector<Handle<SceneObject>> later;
  later.reserve(kLater);
  // Enough new objects to take up whatever was given back, so a handle that had lost its claim too
  // early would now match one of them.
  for (int i = 0; i < kLater; ++i) later.emplace_back(&SceneObject::Create("Later"));
  EXPECT_FALSE(kept);
  EXPECT_EQ(std::ranges::count(later, kept), 0);
  // A handle whose object has gone is lost, while one that was never set is merely empty.
  EXPECT_TRUE(kept.lost());
  EXPECT_FALSE(Handle<SceneObject>().lost()) << "never set";
  EXPECT_FALSE(later.front().lost());
}

TEST_F(Objects, WhatIsSwitchedOffOrDestroyedInAFrameGetsNoFurtherHookInIt) {
  // Pairs each way of ending the victim with the hooks it must get. A list of one hook marks the
  // ways that only switch it off, which the checks below rely on.
  const std::pair<std::function<void(Probe&)>, std::vector<std::string>> ways[] = {
      {[](Probe& victim) { victim.Destroy(); }, {"Victim.disable", "Victim.destroy"}},
      {[](Probe& victim) { victim.object().Destroy(); }, {"Victim.disable", "Victim.destroy"}},
      {[](Probe& victim) { victim.object().SetActive(false); }, {"Victim.disable"}},
      {[](Probe& victim) { victim.SetEnabled(false); }, {"Victim.disable"}}};
  // A physics step comes before the frame hooks and would note "Victim.step", which none of the
  // expected lists hold.
  Time::SetPhysicsStep(0);
  const std::size_t probesBefore = Scene::FindComponents<Probe>(Among::AllLoaded).size();
  for (const auto& [end, hooks] : ways) {
    // Created before the victim so that its frame hook runs first; otherwise the victim would have
    // its own frame hook before it is ended.
    Probe& killer = SceneObject::Create("Killer").AddComponent<Probe>();
    Probe& victim = SceneObject::Create("Victim").AddComponent<Probe>();
    const Handle<Probe> handle = victim;
    // Gets the creation, enable and start hooks out of the way, so only the next frame counts.
    Step();
    Journal::Take();
    victim.notesFrames = true;
    // Ends the victim twice, as the second call must do nothing. The function is copied into the
    // callback, the victim is held by reference.
    killer.on["frame"] = [&, end = end] {
      end(victim);
      end(victim);
    };
    // Ends the victim once more from within its own destruction, where its handle must still work.
    victim.on["destroy"] = [&, end = end] {
      EXPECT_TRUE(handle);
      end(victim);
    };
    Step();
    // The callback refers to the victim, which may no longer exist when another frame comes.
    killer.on.clear();
    EXPECT_EQ(Journal::Take(), hooks);
    EXPECT_EQ(handle.Get() != nullptr, hooks.size() == 1);
    // The killer is still there in each case; the victim is the second probe only if it was just
    // switched off.
    EXPECT_EQ(Scene::FindComponents<Probe>(Among::AllLoaded).size(), probesBefore + (hooks.size() == 1 ? 2 : 1));
    killer.object().Destroy();
    if (handle) handle->object().Destroy();
    Journal::Take();
  }
}

// Ending itself twice, and again from its closing hooks, in each hook of its first frames.
TEST_F(Objects, AComponentThatEndsItselfInAHookGetsOnlyItsClosingHooks) {
  // The full course of two frames with one physics step each. The expected notes are the beginning
  // of this list, up to the hook that ends the component.
  const std::vector<std::string> life = {"create", "enable", "start", "step", "frame", "late", "step", "frame", "late"};
  const std::size_t componentsBefore = World::TakeCensus().components;
  // The flag tells whether this way destroys the component or only switches it off.
  const std::pair<std::function<void(Probe&)>, bool> ways[] = {
      {[](Probe& own) { own.Destroy(); }, true},
      {[](Probe& own) { own.object().Destroy(); }, true},
      {[](Probe& own) { own.SetEnabled(false); }, false},
      {[](Probe& own) { own.object().SetActive(false); }, false}};
  for (std::size_t way = 0; way < std::size(ways); ++way) {
    for (const char* hook : {"create", "enable", "start", "step", "frame", "late"}) {
      SCOPED_TRACE(fmt::format("way {} in {}", way, hook));
      SceneObject& holder = SceneObject::Create("Own");
      // Kept inactive until the callbacks are in place, since the creation hook would otherwise
      // have passed already.
      holder.SetActive(false);
      Probe& own = holder.AddComponent<Probe>();
      own.notesFrames = true;
      const auto end = ways[way].first;
      // The closing hooks end the component again, so a repeated or nested ending would show up as
      // extra notes.
      for (const char* closing : {hook, "disable", "destroy"}) {
        own.on[closing] = [&own, end] {
          end(own);
          end(own);
        };
      }
      holder.SetActive(true);
      world().RunFrame(0.02);
      world().RunFrame(0.02);

      std::vector<std::string> expected;
      for (const std::string& passed : life) {
        // For "step" this gives create, enable, start and step, followed by disable and, where the
        // way destroys, destroy. The second frame must add nothing.
        expected.push_back("Own." + passed);
        if (passed == hook) break;
      }
      // A component ended in its creation hook was never enabled, so there is nothing to disable.
      if (std::string_view(hook) != "create") expected.emplace_back("Own.disable");
      if (ways[way].second) expected.emplace_back("Own.destroy");
      EXPECT_EQ(Journal::Take(), expected);
      // What was only switched off has to be removed here, or the census at the end would not
      // return to its starting value.
      if (!ways[way].second) holder.Destroy();
      Journal::Take();
      Step();
    }
  }
  EXPECT_EQ(World::TakeCensus().components, componentsBefore);
}

TEST_F(Objects, AListenerHearsOfADestructionOnceAndInTimeToMoveAChildOut) {
  Activate();
  const Handle<SceneObject> passenger = SceneObject::Create("Passenger");
  passenger->SetParent(Named("B"));
  // The listener hears of the destruction even though its component is disabled.
  ProbeOf("B").SetEnabled(false);
  int told = 0;
  ProbeOf("B").on["before destruction"] = [&] {
    ++told;
    // The passenger leaves while the destruction is only announced, so it must survive; destroying
    // "B" again right after must not announce it a second time.
    passenger->SetParent(nullptr);
    Named("B").Destroy();
  };
  Named("A").Destroy();
  EXPECT_EQ(told, 1);
  EXPECT_THAT(Scene::AllObjects(Among::Active), ElementsAre(passenger));
}

// A child that an earlier listener moves out lives on, so it has nothing to hear until its own destruction comes.
TEST_F(Objects, AChildMovedOutByAnEarlierListenerHearsOfNoDestructionButItsOwn) {
  Activate();
  int told = 0;
  // The parent's listener is told before the child's, so "B" is already a root of its own when its
  // turn would come.
  ProbeOf("A").on["before destruction"] = [] { Named("B").SetParent(nullptr); };
  ProbeOf("B").on["before destruction"] = [&] { ++told; };
  Named("A").Destroy();
  EXPECT_EQ(told, 0);
  ASSERT_TRUE(Named("B").activeInHierarchy());

  Named("B").Destroy();
  EXPECT_EQ(told, 1);
}

// A later listener destroys the same object again or the one above it, or moves it under the next of the objects
// destroyed together, when the earlier ones have been told already.
TEST_F(Objects, AListenerIsToldOnceWhateverALaterOneDoesAsItIsTold) {
  struct Row {
    const char* lastListener;
    std::function<void()> destroy;
    std::function<void()> then;
  };
  // The last row destroys "Top" and "Next" together by loading an empty scene. Moving "Top" under
  // "Next" then puts "Mid" and "Low" below a root whose turn is still to come, where they could be
  // told twice.
  const Row table[] = {
      {"destroys it again", [] { Named("Mid").Destroy(); }, [] { Named("Mid").Destroy(); }},
      {"destroys its parent", [] { Named("Mid").Destroy(); }, [] { Named("Top").Destroy(); }},
      {"moves its root under the next root to go", [] { LoadObjects("[]"); },
       [] { Named("Top").SetParent(Named("Next")); }},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.lastListener);
    SceneObject& top = SceneObject::Create("Top");
    SceneObject& mid = SceneObject::Create("Mid");
    SceneObject& low = SceneObject::Create("Low");
    SceneObject::Create("Next");
    mid.SetParent(top);
    low.SetParent(mid);
    std::map<std::string, int> told;
    mid.AddComponent<Probe>().on["before destruction"] = [&] { ++told["Mid"]; };
    low.AddComponent<Probe>().on["before destruction"] = [&] { ++told["Low"]; };
    // The second probe on the lowest object is the last to be told, so the others have heard by
    // the time it acts.
    low.AddComponent<Probe>().on["before destruction"] = [&] {
      // Acts only the first time, so being told again would raise the count without starting
      // another round.
      if (++told["last"] == 1) row.then();
    };
    row.destroy();
    // A map sorts by key and capitals come before small letters, hence "last" at the end.
    EXPECT_THAT(told, ElementsAre(std::pair("Low", 1), std::pair("Mid", 1), std::pair("last", 1)));
    // Clears the scene for the next row, which uses the same names. Destroying a root takes its
    // children along, so handles later in the list may be empty by then.
    for (const Handle<SceneObject>& object : Scene::AllObjects(Among::AllLoaded)) {
      if (object && !object->parent()) object->Destroy();
    }
  }
}

// Whether its object went or it alone, a destroy hook that takes the carrier along tells it nothing more.
TEST_F(Objects, AListenerHearsNothingAfterItsDestroyHook) {
  const std::function<void(Probe&)> ends[] = {[](Probe& part) { part.object().Destroy(); },
                                              [](Probe& part) { part.Destroy(); }};
  for (const auto& end : ends) {
    SceneObject& carrier = SceneObject::Create("Carrier");
    SceneObject& holder = SceneObject::Create("Part");
    holder.SetParent(carrier);
    Probe& part = holder.AddComponent<Probe>();
    part.on["before destruction"] = [] { Journal::Note("Part.before destruction"); };
    // Destroying the carrier takes the part's object with it, which would announce a destruction
    // to a part that has already had its destroy hook.
    part.on["destroy"] = [&carrier] { carrier.Destroy(); };
    Journal::Take();
    end(part);
    const std::vector<std::string> heard = Journal::Take();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), "Part.destroy") << testing::PrintToString(heard);
    // One announcement before the destroy hook is allowed; the check above rules out any that come
    // after it.
    EXPECT_LE(std::ranges::count(heard, "Part.before destruction"), 1);
  }
}

TEST_F(Objects, AComponentRunsOnAfterDestroyingItsOwnObject) {
  Activate();
  Named("A").SetPosition({1, 2, 3});
  Probe& probe = ProbeOf("B");
  probe.on["frame"] = [&] {
    // The root is "A", so this destroys the probe's own object in the middle of its hook. The
    // calls that follow must neither fail nor bring anything back.
    probe.object().root().Destroy();
    probe.object().SetActive(false);
    probe.object().SetParent(SceneObject::Create("Pool"));
    probe.object().AddComponent<Sample>();
    probe.CallAfter("Never", 0, [] { ADD_FAILURE(); });
    // The position given to "A" can still be read through the destroyed child.
    EXPECT_THAT(probe.object().position(), IsNear({1, 2, 3}));
  };
  Step(2);
  EXPECT_THAT(Named("Pool").children(), IsEmpty());
  // The count includes the Sample added after the destruction, which must not outlive the object
  // it was put on.
  EXPECT_EQ(World::TakeCensus().components, 0);
}

// As with what it adds to its own object, what it puts under that object or copies into it is gone at once.
TEST_F(Objects, WhatIsPutUnderAnObjectDestroyedEarlierInTheFrameGoesWithIt) {
  Activate();
  SceneObject& source = SceneObject::CreateTemplate("Spark");
  source.AddComponent<Probe>();
  Probe& probe = ProbeOf("B");
  probe.on["frame"] = [&] {
    SceneObject& own = probe.object();
    own.root().Destroy();
    // Tries the three ways of putting something under the object: moving an existing one, copying
    // into it, and copying to a given place in it.
    SceneObject::Create("Loose").SetParent(own);
    source.Instantiate(&own);
    source.Instantiate({1, 0, 0}, {}, &own);
  };
  Step(2);
  EXPECT_FALSE(Scene::Find("Loose", Among::AllLoaded));
  // The one left is the template, which the search among all loaded objects includes.
  EXPECT_EQ(Scene::FindAll("Spark", Among::AllLoaded).size(), 1U);
  EXPECT_EQ(World::TakeCensus().objects, 1);
}

TEST_F(Objects, ReparentingKeepsTheWorldTransformFollowsActivityAndRefusesACycleAndATemplate) {
  SceneObject& parent = Named("A");
  // Offset, turned and scaled, so the mover keeps its place in the world only if its local
  // transform is worked out anew.
  parent.SetLocalTransform({{5, 0, 0}, Quaternion::FromEuler(0, 90, 0), {2, 2, 2}});
  SceneObject& mover = CreateAt("Mover", {1, 1, 1});
  mover.SetParent(Named("B"));
  EXPECT_THAT(mover.position(), IsNear({1, 1, 1}));
  EXPECT_THAT(mover.forward(), IsNear(Vector3::Forward()));
  EXPECT_THAT(mover.worldScale(), IsNear(Vector3::One()));
  // It takes on the inactivity of "A", two levels up, and loses it again when it is moved out.
  EXPECT_FALSE(mover.activeInHierarchy());

  parent.MoveBy({0, 3, 0});
  EXPECT_THAT(mover.position(), IsNear({1, 4, 1}));
  // The mover is below "B" and so below "A"; accepting this would close a circle. Both this and
  // the position that is not finite are refused with a problem and change nothing.
  parent.SetParent(mover);
  mover.SetPosition({NAN, 0, 0});
  EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("lies within"), HasSubstr("not finite")));

  mover.SetParent(nullptr);
  EXPECT_TRUE(mover.activeInHierarchy());
  EXPECT_THAT(mover.position(), IsNear({1, 4, 1}));

  // A template is shared by all its later copies, and only its own copies may be built inside it.
  SceneObject& shared = SceneObject::CreateTemplate("Shared");
  mover.SetParent(shared);
  EXPECT_EQ(mover.parent(), nullptr);
  EXPECT_TRUE(mover.inScene());
  EXPECT_THAT(shared.Instantiate().children(), IsEmpty());
  // A template may become part of another template, so this adds no second problem to the list
  // below.
  SceneObject::CreateTemplate("Part").SetParent(shared);
  EXPECT_EQ(shared.children().size(), 1U);
  EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("\"Shared\" is a template")));
}

TEST_F(Objects, ACopyMeantForATemplateEntersTheSceneWhereItWasAsked) {
  SceneObject& shell = SceneObject::CreateTemplate("Shell");
  shell.SetPosition({5, 0, 0});
  SceneObject& spark = SceneObject::CreateTemplate("Spark");
  spark.AddComponent<Probe>();
  // The refused parent does not cost the caller the copy: it enters the scene as a root, gets its
  // hooks, and one problem is reported for each request.
  const SceneObject& first = spark.Instantiate(&shell);
  const SceneObject& second = spark.Instantiate({1, 2, 3}, {}, &shell);
  EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("\"Shell\" is a template"), HasSubstr("\"Shell\" is a template")));
  EXPECT_THAT(shell.children(), IsEmpty());
  EXPECT_TRUE(first.inScene());
  // The given place holds in the world and is not shifted by the shell's own position of 5 along
  // x.
  EXPECT_THAT(second.position(), IsNear({1, 2, 3}));
  EXPECT_THAT(Journal::Take(), ElementsAre("Spark.create", "Spark.enable", "Spark.create", "Spark.enable"));
  shell.Instantiate();
  // The copy of the shell brings no further spark, so the count stays at the two made above.
  EXPECT_EQ(Scene::FindAll("Spark").size(), 2U);
}

/// Members leave a long list of children from anywhere, as a pool's do, while others join and move.
TEST_F(Objects, ChildrenKeepTheirOrderWhicheverOfThemLeave) {
  struct Case {
    const char* name;
    std::vector<int> leaving;  // of the first ten, in turn
  };
  const Case cases[] = {
      {"from the middle", {4, 5, 3, 6, 2, 7}},
      {"from the front", {0, 1, 2, 3, 4, 5, 6}},
      {"from the back", {9, 8, 7, 6, 5}},
      {"every other one", {1, 3, 5, 7, 9, 0, 2, 4}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SceneObject& pool = SceneObject::Create("Pool");
    SceneObject& elsewhere = SceneObject::Create("Elsewhere");
    std::vector<SceneObject*> members;
    for (int i = 0; i < 10; ++i) {
      members.push_back(&SceneObject::Create(fmt::format("M{}", i)));
      members.back()->SetParent(pool);
    }
    std::vector<SceneObject*> expected = members;
    // Compares the whole list and then the back, the middle, the size and a search by name, since
    // each may be answered in a different way after a removal.
    const auto expectChildren = [&] {
      EXPECT_THAT(pool.children(), testing::ElementsAreArray(expected));
      // Leaves only this lambda on failure, which is enough to keep the indexing below within the
      // list.
      ASSERT_EQ(pool.children().size(), expected.size());
      if (expected.empty()) return;
      EXPECT_EQ(pool.children().back(), expected.back());
      EXPECT_EQ(pool.children()[expected.size() / 2], expected[expected.size() / 2]);
      EXPECT_EQ(pool.FindChild(expected.front()->name()), expected.front());
    };

    for (std::size_t step = 0; step < test.leaving.size(); ++step) {
      SceneObject* leaver = members[test.leaving[step]];
      // Every third leaver is destroyed and the others are moved. From the middle, 4 and 5 move, 3
      // is destroyed, 6 and 2 move, and 7 is destroyed.
      if (step % 3 == 2) {
        leaver->Destroy();
      } else {
        leaver->SetParent(elsewhere);
      }
      std::erase(expected, leaver);
      expectChildren();
    }

    SceneObject& back = *elsewhere.children().back();
    // A child that returns goes to the end, whatever place it had before.
    back.SetParent(pool);
    expected.push_back(&back);
    expectChildren();
    back.SetSiblingIndex(1);
    expected.pop_back();
    expected.insert(expected.begin() + 1, &back);
    expectChildren();
    // An index past the end means the last place, so the front child goes to the back and the rest
    // move up by one, as the rotation does to the expected list.
    expected.front()->SetSiblingIndex(99);
    std::rotate(expected.begin(), expected.begin() + 1, expected.end());
    expectChildren();
    EXPECT_THAT(pool.SelfAndDescendants(Include::Inactive).size(), expected.size() + 1);

    // Taken as handles before the pool goes, to tell afterwards which objects went with it and
    // which had left in time.
    const std::vector<Handle<SceneObject>> left(elsewhere.children().begin(), elsewhere.children().end());
    const std::vector<Handle<SceneObject>> staying(expected.begin(), expected.end());
    pool.Destroy();
    EXPECT_THAT(staying, testing::Each(testing::IsFalse()));
    EXPECT_THAT(left, testing::Each(testing::IsTrue()));
    elsewhere.Destroy();
  }
}

TEST_F(Objects, AWatcherHearsOfAnAncestorsMoveOnceUntilItReads) {
  Activate();
  const EnginePart& watcher = Named("B").AddComponent<EnginePart>();
  Named("A").MoveBy({1, 0, 0});
  Named("A").MoveBy({1, 0, 0});
  // Two moves give one call, because the watcher has not read its position in between.
  EXPECT_EQ(watcher.moves, 1);
  // Reading brings the position up to date with both moves, and from then on the next move is told
  // again.
  EXPECT_EQ(watcher.object().position().x, 2);
  Named("A").MoveBy({1, 0, 0});
  EXPECT_EQ(watcher.moves, 2);
}

TEST_F(Objects, AMoveReachesWhatWasReadSinceTheLastOneHoweverDeep) {
  Activate();
  SceneObject& middle = Named("B");
  SceneObject& leaf = CreateAt("Leaf", {0, 0, 1});
  leaf.SetParent(middle);
  const EnginePart& watcher = leaf.AddComponent<EnginePart>();
  EXPECT_THAT(leaf.position(), IsNear({0, 0, 1}));

  Named("A").MoveBy({1, 0, 0});
  EXPECT_EQ(watcher.moves, 1);
  // Reading the object in between refreshes that one alone; the leaf below is still out of date,
  // so the next move must not be told to it again.
  EXPECT_THAT(middle.position(), IsNear({1, 0, 0}));  // but not the leaf
  Named("A").MoveBy({1, 0, 0});
  EXPECT_EQ(watcher.moves, 1);
  // Both moves of "A" arrive although only the first was told.
  EXPECT_THAT(leaf.position(), IsNear({2, 0, 1}));

  // Since the leaf was read just now, this move of its parent is told, and the following one of
  // "A" is not: the count goes from 1 to 2.
  middle.MoveBy({0, 1, 0});
  Named("A").MoveBy({1, 0, 0});
  EXPECT_EQ(watcher.moves, 2);
  EXPECT_THAT(leaf.position(), IsNear({3, 1, 1}));
}

TEST_F(Objects, LookUpsSeeActiveObjectsInCreationOrder) {
  EXPECT_FALSE(Scene::Find("B"));
  EXPECT_THAT(Scene::FindComponents<Script>(), IsEmpty());
  Activate();
  // Puts "B" after "C" among the siblings, which sets the order in the tree apart from the order
  // of creation.
  Named("B").SetSiblingIndex(1);
  Sample& sample = Named("B").AddComponent<Sample>();
  Probe& last = SceneObject::Create("D").AddComponent<Probe>();
  EXPECT_THAT(Scene::FindAllWithTag("Kid"), ElementsAre(&Named("B"), &Named("C")));
  // Across the scene the order is that of creation, so the sample on "B" comes after all three
  // older probes. A search below an object follows the tree instead and gives "C" before "B".
  EXPECT_THAT(Scene::FindComponents<Script>(),
              ElementsAre(&ProbeOf("A"), &ProbeOf("B"), &ProbeOf("C"), &sample, &last));
  EXPECT_THAT(Named("A").GetComponentsBelow<Probe>(), ElementsAre(&ProbeOf("A"), &ProbeOf("C"), &ProbeOf("B")));

  Named("B").SetActive(false);
  EXPECT_FALSE(Named("A").GetComponentBelow<Sample>());
  EXPECT_EQ(Named("A").GetComponentBelow<Sample>(Include::Inactive), &sample);
  Named("C").SetName("Renamed");
  EXPECT_FALSE(Scene::Find("C"));
  // With "B" inactive, the first active object with the tag is the renamed "C".
  EXPECT_EQ(Scene::FindByPath("A/Renamed"), Scene::FindWithTag("Kid"));
}

// Panels and pooled copies share names; the path leads to the active one, at whichever step of the way its namesake
// comes first.
TEST_F(Objects, ALookUpByPathPassesInactiveNamesakesOnTheWay) {
  Activate();
  for (const char* name : {"Page", "Page"}) SceneObject::Create(name).SetParent(Named("A"));
  const std::vector<Handle<SceneObject>> pages = Named("A").SelfAndDescendants(Include::Inactive);
  // The list holds "A", "B", "C" and then the two pages, so 3 and 4 are the pages.
  for (const std::size_t page : {3U, 4U}) {
    for (const char* name : {"Back", "Back"}) SceneObject::Create(name).SetParent(pages[page]);
  }
  // This is the first "Back" of the second page; the other one is the last object in that branch.
  const Handle<SceneObject> second = pages[4]->FindChild("Back");
  const Handle<SceneObject> shown = pages[4]->SelfAndDescendants().back();
  ASSERT_NE(second, shown);
  pages[3]->SetActive(false);
  second->SetActive(false);

  // The first page is inactive as a whole, and so is the first "Back" of the second page. A search
  // that settled on the first namesake at either step would miss the one shown.
  EXPECT_EQ(Scene::FindByPath("A/Page/Back", Among::Active), shown);
  // Without the restriction to active objects, the first match counts even if it is inactive.
  EXPECT_EQ(Scene::FindByPath("A/Page/Back"), pages[3]->FindChild("Back"));
}

// A search below skips a branch that holds no component, so each change must reach every ancestor's count.
TEST_F(Objects, ASearchBelowSeesComponentsAsTheyComeAndGo) {
  SceneObject& top = SceneObject::Create("Top");
  SceneObject& middle = SceneObject::Create("Middle");
  SceneObject& bare = SceneObject::Create("Bare");
  SceneObject& deep = SceneObject::Create("Deep");
  middle.SetParent(top);
  bare.SetParent(middle);
  deep.SetParent(bare);
  SceneObject& carrier = SceneObject::Create("Carrier");
  SceneObject& keep = SceneObject::Create("Keep");
  // Read when each change has been made, since the first is added by one.
  Sample* added = nullptr;
  Sample* carried = &carrier.AddComponent<Sample>();
  Sample* kept = &keep.AddComponent<Sample>();

  const struct {
    const char* change;
    std::function<void()> make;
    // Points at the pointers because `added` is still null when the table is built. The entries
    // follow the order of the tree.
    std::vector<Sample**> below;
  } changes[] = {
      {"a component added deep down", [&] { added = &deep.AddComponent<Sample>(); }, {&added}},
      {"a branch with one moved in", [&] { carrier.SetParent(bare); }, {&added, &carried}},
      {"the one deep down destroyed", [&] { added->Destroy(); }, {&carried}},
      {"the branch moved out", [&] { carrier.SetParent(nullptr); }, {}},
      {"two moved in",
       [&] {
         carrier.SetParent(deep);
         keep.SetParent(middle);
       },
       {&carried, &kept}},
      {"a branch above one destroyed", [&] { bare.Destroy(); }, {&kept}},
      {"the other moved out", [&] { keep.SetParent(nullptr); }, {}},
      {"and in again", [&] { keep.SetParent(middle); }, {&kept}},
  };
  // Each change starts from the state the one before it left, so the rows can't be reordered or
  // run alone.
  for (const auto& [change, make, below] : changes) {
    SCOPED_TRACE(change);
    make();
    Step();
    std::vector<Sample*> expected;
    for (Sample** sample : below) expected.push_back(*sample);
    std::vector<Sample*> found;
    for (const Handle<Sample>& sample : top.GetComponentsBelow<Sample>()) found.push_back(sample.Get());
    EXPECT_EQ(found, expected);
  }
}

TEST_F(Objects, ACopyHasItsInnerLinksRemapped) {
  Sample& original = Named("A").AddComponent<Sample>();
  // "C" lies within what is copied, so the copy's link must lead to its own "C"; "Outside" does
  // not, so that link stays as it is.
  original.probe = ProbeOf("C");
  original.target = SceneObject::Create("Outside");
  original.items.push_back(std::make_shared<Item>());
  original.items[0]->owner = Named("B");

  const SceneObject& copy = Named("A").Instantiate({1, 0, 0}, {});
  const Sample& copied = *copy.GetComponent<Sample>();
  EXPECT_EQ(copied.probe, copy.FindChild("C")->GetComponent<Probe>());
  EXPECT_EQ(copied.items[0]->owner, copy.FindChild("B"));
  EXPECT_EQ(copied.target, original.target);
  // The copy must have its own Item: if both shared one, remapping the owner for the copy would
  // change the original too.
  EXPECT_EQ(original.items[0]->owner, &Named("A/B"));
  EXPECT_FALSE(copy.activeSelf());
}

TEST_F(Objects, NotifyReachesEveryListenerThoughSomeDestroyThemselves) {
  SceneObject& object = SceneObject::Create("Many");
  for (int i = 0; i < 3; ++i) object.AddComponent<Sample>();
  int served = 0;
  object.Notify<Sample>([&](Sample& sample) {
    ++served;
    // Each listener goes while the round is still under way, which must neither skip the next one
    // nor end the round.
    sample.Destroy();
  });
  EXPECT_EQ(served, 3);
}

TEST_F(Objects, AnEventSkipsListenersThatLeftOrWereDestroyedMeanwhile) {
  Event<int> event;
  std::vector<int> heard;
  event.Subscribe(Named("A"), [&](int value) {
    heard.push_back(value);
    // "B" leaves before its turn in the same round, so its -1 is never heard. In the second round
    // there is nothing left to unsubscribe.
    event.Unsubscribe(Named("B"));
  });
  event.Subscribe(Named("B"), [&](int) { heard.push_back(-1); });
  event.Subscribe(Named("C"), [&](int value) { heard.push_back(value * 10); });
  event.Raise(1);
  Named("C").Destroy();
  event.Raise(2);
  // The first round gives 1 from "A" and 10 from "C"; the second gives 2 from "A" alone, as "C" is
  // destroyed.
  EXPECT_THAT(heard, ElementsAre(1, 10, 2));
}

}  // namespace
}  // namespace engine
