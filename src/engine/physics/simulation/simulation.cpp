/*
 * Holds the proxies of colliders and the bodies, and carries them through each physics step. Most
 * changes only mark a proxy as stale; its shape, body and box are brought up to date together when
 * a step or a query needs them. A step updates, begins the moves, resolves collisions along the
 * way, ends the moves, updates again and then reports contacts. Between steps the bodies may be
 * shown at poses in between, which the input phase takes back.
 */
#include "engine/physics/simulation/simulation.h"

#include "engine/core/log.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/simulation/body.h"
#include "engine/scene/prefetch.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine::physics {
namespace {

constexpr auto kFetchBody = [](const Body* body) { Prefetch(body); };
constexpr auto kFetchBodySettings = [](const Body* body) { Prefetch(&body->component()); };
constexpr auto kFetchProxiesOf = [](const Body* body) {
  for (const Proxy* proxy : body->proxies) Prefetch(proxy);
};

/// Whether something walks the object about: a character controller or a navigation agent.
bool IsCharacter(const SceneObject& object) {
  return object.GetComponent<CharacterController>() || object.GetComponent<NavigationAgent>();
}

/// With room for the settings that its kind adds.
void PrefetchCollider(const Proxy& proxy) { PrefetchBytes(proxy.collider, sizeof(Collider) + kCacheLine / 4); }

}  // namespace

Simulation::Simulation() {
  World& world = World::Current();
  world.Schedule(FramePhase::Input, [this] {
    for (Body* body : shown_) body->RestorePose();
    shown_.clear();
  });
  world.Schedule(FramePhase::Simulation, [this] { Step(Time::physicsStep()); });
  world.Schedule(FramePhase::Interpolation, [this] { ShowBetweenSteps(); });
}

Proxy& Simulation::Add(Collider& collider) {
  Proxy& proxy = *proxies_.emplace_back(std::make_unique<Proxy>());
  proxy.collider = &collider;
  // Ids start at 1 and rise, so the smaller of two ids belongs to the older proxy.
  proxy.id = ++lastProxyId_;
  proxy.isCharacter = collider.As<CharacterController>() != nullptr;
  MarkStale(proxy);
  return proxy;
}

void Simulation::Remove(Proxy& proxy) {
  JoinBody(proxy, nullptr);
  broadphase_.Remove(proxy);
  // The proxy itself lives on, since pairs and lists may still point to it. DropRemovedProxies
  // frees it in a later step.
  proxy.removed = true;
}

void Simulation::MarkStale(Proxy& proxy) {
  // The flag keeps a proxy from being listed twice, however often it changes before the update.
  if (!std::exchange(proxy.stale, true)) stale_.push_back(&proxy);
}

void Simulation::Add(Body& body) {
  body.slot = static_cast<std::uint32_t>(bodies_.size());
  bodies_.push_back(&body);
}

void Simulation::Remove(Body& body) {
  if (body.isShown()) std::erase(shown_, &body);
  // Not done through JoinBody, which would erase from the list that this loop walks. Once stale,
  // each proxy looks for its nearest live body again.
  for (Proxy* proxy : body.proxies) {
    RememberBodyObject(*proxy);
    proxy->body = nullptr;
    MarkStale(*proxy);
  }
  body.proxies.clear();
  // The last body fills the gap: with four bodies, removing slot 1 moves the one in slot 3 there.
  // If the body is itself the last, nothing changes before the pop.
  bodies_.back()->slot = body.slot;
  bodies_[body.slot] = bodies_.back();
  bodies_.pop_back();
}

const Broadphase& Simulation::UpToDateBroadphase() {
  UpdateStaleProxies();
  return broadphase_;
}

void Simulation::Step(float seconds) {
  // Written this way round to turn away NaN as well as zero and negative times.
  if (!(seconds > 0)) return;
  NoticeChangedSettings();
  UpdateStaleProxies();
  pairs_.DropParted();

  BeginMoves(seconds);
  pairs_.AddNewNeighbours(broadphase_);
  // By now UpdateStaleProxies has emptied the stale list and DropParted has dropped the pairs of
  // removed proxies.
  DropRemovedProxies();
  pairs_.ResolveCollisions(seconds);
  EndMoves(seconds);

  // EndMoves has moved the bodies, so shapes and neighbours must catch up before contacts are
  // judged at the new places.
  UpdateStaleProxies();
  pairs_.AddNewNeighbours(broadphase_);
  pairs_.Conclude(reports_);
  // Comes before delivery, so that a body change made while reports are delivered is kept for the
  // next ones.
  ForgetBodyChanges();
  reports_.Deliver();
}

void Simulation::NoticeChangedSettings() {
  const auto notice = [this](const auto& proxy) {
    if (!proxy->removed && proxy->collider->TakeSettingsChange()) MarkStale(*proxy);
  };
  ForEachPrefetched(
      proxies_, notice, [](const auto& proxy) { Prefetch(proxy.get()); },
      [](const auto& proxy) { PrefetchCollider(*proxy); });
}

// Only once no list and no pair points to them any more.
void Simulation::DropRemovedProxies() {
  // Goes first, because it reads proxies that the next line frees.
  std::erase_if(rejoined_, [](const Proxy* proxy) { return proxy->removed; });
  std::erase_if(proxies_, [](const auto& proxy) { return proxy->removed; });
}

void Simulation::UpdateStaleProxies() {
  const auto update = [this](Proxy* proxy) {
    proxy->stale = false;
    if (!proxy->removed) Update(*proxy);
  };
  // A removed proxy's collider may be gone.
  const auto ofObject = [](auto step) {
    return [step](const Proxy* proxy) {
      if (!proxy->removed) step(proxy->collider->object());
    };
  };
  ForEachPrefetched(
      stale_, update, [](const Proxy* proxy) { Prefetch(proxy); },
      [](const Proxy* proxy) {
        PrefetchCollider(*proxy);
        Prefetch(proxy->body);
        Broadphase::PrefetchBox(*proxy);
      },
      ofObject([](const SceneObject& object) { Prefetch(&object); }),
      ofObject([](const SceneObject& object) { PrefetchPartLists(object); }),
      // Whether the body that the proxy has is still live, which is mostly what the search for the nearest asks.
      [](const Proxy* proxy) {
        if (!proxy->removed && proxy->body != nullptr) kFetchBodySettings(proxy->body);
      });
  stale_.clear();
}

void Simulation::Update(Proxy& proxy) {
  Collider& collider = *proxy.collider;
  const bool wasPlaced = !proxy.shape.empty();
  const Vector3 oldCenter = proxy.shape.bounds().center;
  // Takes the change that is being applied now, or NoticeChangedSettings would mark the proxy
  // again for it.
  collider.TakeSettingsChange();
  proxy.shape = collider.WorldShape();
  proxy.layer = collider.object().layer();
  proxy.isTrigger = collider.isTrigger;
  proxy.makesContacts = !proxy.isCharacter || static_cast<CharacterController&>(collider).detectCollisions;
  proxy.isCharacterBody = proxy.isCharacter || (!proxy.isTrigger && IsCharacter(collider.object()));
  // Pairs compare revisions to tell whether they must test again, so a new shape without this
  // would go unnoticed.
  ++proxy.revision;

  const PhysicsBody* body = NearestLiveBody(collider.object());
  JoinBody(proxy, body != nullptr ? &body->simulated() : nullptr);
  if (proxy.body != nullptr && proxy.body->asleep()) proxy.body->Wake();

  if (proxy.shape.empty()) {
    // Warns when a shape becomes empty, or is so at the first update, and stays quiet while it
    // remains empty.
    if (wasPlaced || proxy.revision == 1) {
      Log::Warning("A collider of \"{}\" is left out: it has no mesh, or no finite place and size", collider.name());
    }
    return broadphase_.Remove(proxy);
  }
  const Vector3 moved = proxy.shape.bounds().center - oldCenter;
  // A centre that jumps by a metre or more counts as placed anew. A shift of 0.5 squares to 0.25
  // and is passed on as movement; one of 1.5 squares to 2.25 and is passed as none.
  const bool isSteadyMove = wasPlaced && moved.SquaredLength() < 1;
  broadphase_.Cover(proxy, proxy.shape.SolidBounds(), isSteadyMove ? moved : Vector3());
}

void Simulation::JoinBody(Proxy& proxy, Body* body) {
  if (proxy.body == body) return;
  RememberBodyObject(proxy);
  if (proxy.body != nullptr) {
    proxy.body->proxies.erase(&proxy);
    proxy.body->Wake();
  }
  proxy.body = body;
  if (body == nullptr) return;
  body->proxies.push_back(&proxy);
  // With a body the proxy is a mover, and can now make contact with neighbours that are not.
  broadphase_.SeekPairs(proxy);
}

void Simulation::RememberBodyObject(Proxy& proxy) {
  // Only the first change since the last report counts: going from body A to B to C remembers the
  // object of A.
  if (std::exchange(proxy.changedBody, true)) return;
  proxy.formerBodyObject = proxy.body != nullptr ? &proxy.body->object() : &proxy.collider->object();
  rejoined_.push_back(&proxy);
}

// Once contacts have been reported, the body that each proxy has now is the one that its listeners know of.
void Simulation::ForgetBodyChanges() {
  for (Proxy* proxy : rejoined_) {
    proxy->changedBody = false;
    proxy->formerBodyObject = nullptr;
  }
  rejoined_.clear();
}

// Boxes cover the whole way of the step, so that what a fast body passes is among its neighbours.
void Simulation::BeginMoves(float seconds) {
  const auto begin = [&](Body* body) {
    body->BeginStep(seconds);
    if (body->travel.IsZero()) return;
    for (Proxy* proxy : body->proxies) {
      if (!proxy->shape.empty()) broadphase_.Cover(*proxy, Swept(proxy->shape.bounds(), body->travel), body->travel);
    }
  };
  ForEachPrefetched(bodies_, begin, kFetchBody, kFetchBodySettings, kFetchProxiesOf, [](const Body* body) {
    for (const Proxy* proxy : body->proxies) Broadphase::PrefetchBox(*proxy);
  });
}

// A move marks all below the object as moved, so its children are fetched too. It goes further only where a child's
// place has been read since it last moved, so their own lists are left to the move.
void Simulation::EndMoves(float seconds) {
  // The stages follow the pointers: the body, its settings, its object, and then what hangs on
  // that object.
  ForEachPrefetched(
      bodies_, [seconds](Body* body) { body->EndStep(seconds); }, kFetchBody, kFetchBodySettings,
      [](const Body* body) { Prefetch(&body->object()); },
      [](const Body* body) {
        PrefetchPartLists(body->object());
        kFetchProxiesOf(body);
      },
      [](const Body* body) {
        if (!body->isActive()) return;
        PrefetchMoveWatchers(body->object());
        for (const Proxy* proxy : body->proxies) PrefetchCollider(*proxy);
        for (const SceneObject* child : body->object().children()) Prefetch(child);
      });
}

void Simulation::ShowBetweenSteps() {
  const Clock& clock = Time::clock();
  if (!(clock.physicsStep > 0)) return;
  // With a step of 0.02 s and 0.005 s left over, this is 0.25. The clamp holds it at 1 when more
  // than a whole step is left over.
  const float fraction = Clamp01(static_cast<float>(clock.unsimulatedTime) / clock.physicsStep);
  const auto show = [this, fraction](Body* body) {
    if (body->ShowBetweenSteps(fraction)) shown_.push_back(body);
  };
  ForEachPrefetched(bodies_, show, kFetchBody, kFetchBodySettings);
}

}  // namespace engine::physics
