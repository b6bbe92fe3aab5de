// The root of all pooled objects, and the component that runs the routines of plain objects.

#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "toolkit/entity/entity_base.h"
#include "toolkit/entity/graphic_pool.h"
#include "toolkit/entity/mb_surrogate.h"
#include "toolkit/entity/utilities.h"

namespace tarq {
namespace {

constexpr std::string_view kPoolName = "Tarq*_Pool";

struct PoolAndHost {
  ObjectHandle _tarqPool;
  Handle<Script> _mbSurrogate;
};

SceneObject& CreatePoolRoot() {
  SceneObject& root = SceneObject::Create("Tarq*_Pool made from Code");
  Log::Info("A pool of ability objects (Tarq*_Pool) has been created automatically");
  root.SetName(std::string(kPoolName));
  return root;
}

}  // namespace

ObjectHandle Tarq_Utilities::tarqPool() {
  ObjectHandle& root = World::Service<PoolAndHost>()._tarqPool;
  if (!root && !World::Current().closing()) {
    root = Scene::Find(kPoolName);
    if (!root) root = CreatePoolRoot();
    root->GetOrAddComponent<Tarq_MbSurrogate>();
  }
  return root;
}

void Tarq_Utilities::PoolObject(ObjectHandle obj, float delay) {
  if (!obj || !obj->inScene()) return;
  if (delay > 0) {
    RunOnHost(PoolObjectAfterDuration(obj, delay));
    return;
  }
  SceneObject& object = *obj;
  object.SetParent(tarqPool());
  // A graphic comes back at the size it was made with: one that hung on a holder scaled to nothing would otherwise
  // stay invisible at every later use.
  const Vector3* scale = GraphicPool::MadeScale(object);
  if (scale != nullptr && object.localScale() != *scale) object.SetLocalScale(*scale);
  // So with its renderers, which an entity that it hung on may have hidden.
  if (scale != nullptr) Tarq_IEntityBase::ShowWhatHidingSwitchedOff(object);
  object.SetActive(false);
}

Routine Tarq_Utilities::PoolObjectAfterDuration(ObjectHandle obj, float delay) {
  // A graphic that is switched off itself is left where it is. One that is on under an object that is off still goes
  // back: it would show for good once that object is switched on, and its pool would never hand it out again.
  if (!obj || !obj->activeSelf()) co_return;
  co_await WaitSeconds(delay);
  PoolObject(obj, 0);
}

Handle<Script> Tarq_Utilities::mbSurrogate() {
  Handle<Script>& host = World::Service<PoolAndHost>()._mbSurrogate;
  if (host && host->object().activeInHierarchy()) return host;
  host = Scene::FindComponent<Tarq_MbSurrogate>();
  if (!host) host = Scene::FindComponent<Script>();
  if (!host)
    Log::Info("No script object was found in the scene from which to start the routine of a non-component class");
  return host;
}

RoutineHandle Tarq_Utilities::RunOnHost(Routine routine) {
  if (World::Current().closing()) return {};
  const Handle<Script> host = mbSurrogate();
  return host ? host->StartRoutine(std::move(routine)) : RoutineHandle();
}

}  // namespace tarq
