#include "toolkit/entity/graphic_pool.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/world.h"
#include "toolkit/entity/copies_in_the_making.h"
#include "toolkit/entity/utilities.h"

namespace tarq {

namespace {

// Counts come from durations, which designers set very high to mean "for ever". A pool grows when it runs dry.
constexpr float kMostMadeAtOnce = 256;

bool IsFree(const ObjectHandle& member) { return !member->activeInHierarchy(); }

/// Members of emptied pools that were still in use.
class Stragglers {
 public:
  Stragglers() {
    World::Current().Schedule(engine::FramePhase::Gui, [this] { Watch(std::exchange(inUse_, {})); });
  }

  void Watch(const ObjectList& members) {
    for (const ObjectHandle& member : members) {
      if (!member) continue;
      if (IsFree(member)) {
        member->Destroy();
      } else {
        inUse_.push_back(member);
      }
    }
  }

 private:
  ObjectList inUse_;
};

}  // namespace

ObjectHandle GraphicPool::MakeGraphic(const SceneObject& graphic, ObjectHandle subGraphic) {
  if (CopiesInTheMaking::Refuse(graphic)) return nullptr;
  const CopiesInTheMaking making(graphic);
  SceneObject& copy = graphic.Instantiate();
  if (subGraphic) subGraphic->Instantiate(copy.position(), copy.rotation()).SetParent(copy);
  return copy;
}

ObjectHandle GraphicPool::Add(float count, ObjectHandle graphic, ObjectHandle subGraphic, const Finish& finish) {
  ObjectHandle last;
  for (int made = 0; graphic && static_cast<float>(made) < std::min(count, kMostMadeAtOnce); ++made) {
    const ObjectHandle member = MakeGraphic(*graphic, subGraphic);
    if (!member) break;
    if (finish) finish(*member);
    last = member;
    Tarq_Utilities::PoolObject(last, 0);
    members_.push_back(last);
  }
  return last;
}

ObjectHandle GraphicPool::FirstFree() {
  ForgetDestroyed();
  const auto found = std::find_if(members_.begin(), members_.end(), IsFree);
  return found != members_.end() ? *found : nullptr;
}

ObjectHandle GraphicPool::RandomFree() {
  ForgetDestroyed();
  const auto freeCount = static_cast<int>(std::count_if(members_.begin(), members_.end(), IsFree));
  int toSkip = Random::Range(0, freeCount);
  for (const ObjectHandle& member : members_) {
    if (IsFree(member) && toSkip-- == 0) return member;
  }
  return nullptr;
}

void GraphicPool::DestroyAll() {
  ForgetDestroyed();
  for (const ObjectHandle& member : std::exchange(members_, {})) member->Destroy();
}

void GraphicPool::DestroyWhenFree() {
  ForgetDestroyed();  // leaves none when the pool has outlived its world
  const ObjectList members = std::exchange(members_, {});
  if (!members.empty() && !World::Current().closing()) World::Service<Stragglers>().Watch(members);
}

// A list that is a setting may also name a template, which is no copy of the pool's to hand out or destroy.
void GraphicPool::ForgetDestroyed() {
  std::erase_if(members_, [](const ObjectHandle& member) { return !member || !member->inScene(); });
}

}  // namespace tarq
