#include "toolkit/entity/graphic_pool.h"

#include <algorithm>
#include <bit>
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

/// A set of instance ids in one array, so that asking for one reads a single cache line: pools ask for each member
/// at every take.
class IdSet {
 public:
  explicit IdSet(std::size_t expected = 0) : slots_(std::bit_ceil(std::max<std::size_t>(2 * expected, kLeast))) {}

  void Insert(engine::InstanceId id) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    engine::InstanceId& slot = SlotOf(id);
    if (slot == kEmpty) ++size_;
    slot = id;
  }

  bool Contains(engine::InstanceId id) const { return SlotOf(id) == id; }

 private:
  static constexpr engine::InstanceId kEmpty = 0;  // ids start at 1
  static constexpr std::size_t kLeast = 64;

  /// Where `id` lies, else the empty slot where it would go.
  engine::InstanceId& SlotOf(engine::InstanceId id) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t place = (static_cast<std::size_t>(id) * 0x9E3779B97F4A7C15ULL >> 17) & mask;
    while (slots_[place] != kEmpty && slots_[place] != id) place = (place + 1) & mask;
    return slots_[place];
  }

  void Grow() {
    IdSet larger(slots_.size());
    for (const engine::InstanceId id : slots_) {
      if (id != kEmpty) larger.Insert(id);
    }
    *this = std::move(larger);
  }

  mutable std::vector<engine::InstanceId> slots_;
  std::size_t size_ = 0;
};

/// The graphics made so far. One hung on an object that serves as a graphic itself, such as a fighter, is no part of
/// it: a copy of it would belong to no pool, and one of the fighter's own copies would double the fighter each time.
class MadeGraphics {
 public:
  void Add(const SceneObject& graphic) {
    if (made_.size() > 2 * livingAtLastCount_ + kSlack) ForgetDestroyed();
    made_.emplace_back(graphic);
    ids_.Insert(graphic.instanceId());
  }

  // Ids are never given twice, so a live object whose id is listed is the one that was made.
  bool Made(const SceneObject& object) const { return !object.destroyed() && ids_.Contains(object.instanceId()); }

  /// A copy of `original` in no scene, without the graphics below `original`.
  SceneObject& CopyAsTemplate(const SceneObject& original) const {
    SceneObject& copy = original.CopyAsTemplate();
    LeaveOut(copy, original);
    return copy;
  }

 private:
  static constexpr std::size_t kSlack = 64;

  void LeaveOut(SceneObject& copy, const SceneObject& original) const {
    const std::vector<ObjectHandle> originals = Children(original);
    const std::vector<ObjectHandle> copies = Children(copy);
    for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
      if (Made(*originals[i])) {
        copies[i]->Destroy();
      } else {
        LeaveOut(*copies[i], *originals[i]);
      }
    }
  }

  static std::vector<ObjectHandle> Children(const SceneObject& object) {
    std::vector<ObjectHandle> children;
    for (SceneObject* child : object.children()) children.emplace_back(child);
    return children;
  }

  void ForgetDestroyed() {
    std::erase_if(made_, [](const ObjectHandle& graphic) { return !graphic; });
    livingAtLastCount_ = made_.size();
    ids_ = IdSet(made_.size());
    for (const ObjectHandle& graphic : made_) ids_.Insert(graphic->instanceId());
  }

  std::vector<ObjectHandle> made_;
  IdSet ids_;
  std::size_t livingAtLastCount_ = 0;
};

}  // namespace

ObjectHandle GraphicPool::MakeGraphic(const SceneObject& graphic, ObjectHandle subGraphic) {
  if (CopiesInTheMaking::Refuse(graphic)) return nullptr;
  const CopiesInTheMaking making(graphic);
  auto& made = World::Service<MadeGraphics>();
  SceneObject& copy = made.CopyAsTemplate(graphic);
  copy.EnterScene();
  if (subGraphic) MakeSubGraphic(*subGraphic, copy);
  made.Add(copy);
  return copy;
}

ObjectHandle GraphicPool::MakeSubGraphic(const SceneObject& subGraphic, SceneObject& graphic) {
  if (CopiesInTheMaking::Refuse(subGraphic)) return nullptr;
  const CopiesInTheMaking making(subGraphic);
  SceneObject& copy = World::Service<MadeGraphics>().CopyAsTemplate(subGraphic);
  copy.SetLocalTransform({graphic.position(), graphic.rotation().Normalized(), copy.localTransform().scale});
  copy.EnterScene();
  copy.SetParent(graphic);
  return copy;
}

bool GraphicPool::IsMade(const SceneObject& object) {
  const MadeGraphics* made = World::FindService<MadeGraphics>();
  return made != nullptr && made->Made(object);
}

const ObjectList& GraphicPool::Members() {
  ForgetDestroyed();
  return members_;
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

ObjectHandle GraphicPool::RandomFree(const Taken& taken) {
  ForgetDestroyed();
  const auto available = [&](const ObjectHandle& member) { return IsFree(member) && !(taken && taken(member)); };
  const auto freeCount = static_cast<int>(std::count_if(members_.begin(), members_.end(), available));
  int toSkip = Random::Range(0, freeCount);
  for (const ObjectHandle& member : members_) {
    if (available(member) && toSkip-- == 0) return member;
  }
  return nullptr;
}

void GraphicPool::DestroyAll() {
  ForgetDestroyed();
  // A member may hang below another, and go with it.
  for (const ObjectHandle& member : std::exchange(members_, {})) {
    if (member) member->Destroy();
  }
}

void GraphicPool::DestroyWhenFree() {
  ForgetDestroyed();  // leaves none when the pool has outlived its world
  const ObjectList members = std::exchange(members_, {});
  if (!members.empty() && !World::Current().closing()) World::Service<Stragglers>().Watch(members);
}

// A list that is a setting may also name a template or an object of the scene, which is no copy of the pool's to hand
// out, put away or destroy.
void GraphicPool::ForgetDestroyed() {
  std::erase_if(members_, [](const ObjectHandle& member) { return !member || !member->inScene() || !IsMade(*member); });
}

}  // namespace tarq
