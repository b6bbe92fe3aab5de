#include "toolkit/entity/graphic_pool.h"

#include <algorithm>
#include <bit>
#include <string>
#include <unordered_set>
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

/// Places by instance id in one array, so that asking for one reads a single cache line: pools ask for each member
/// at every take.
class PlacesById {
 public:
  explicit PlacesById(std::size_t expected = 0) : slots_(std::bit_ceil(std::max<std::size_t>(2 * expected, kLeast))) {}

  void Insert(engine::InstanceId id, std::size_t place) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    Slot& slot = SlotOf(id);
    if (slot.id == kEmpty) ++size_;
    slot = {id, place};
  }

  /// Null when `id` has no place.
  const std::size_t* Find(engine::InstanceId id) const {
    const Slot& slot = SlotOf(id);
    return slot.id == id ? &slot.place : nullptr;
  }

 private:
  static constexpr engine::InstanceId kEmpty = 0;  // ids start at 1
  static constexpr std::size_t kLeast = 64;

  struct Slot {
    engine::InstanceId id = kEmpty;
    std::size_t place = 0;
  };

  /// Where `id` lies, else the empty slot where it would go.
  Slot& SlotOf(engine::InstanceId id) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = (static_cast<std::size_t>(id) * 0x9E3779B97F4A7C15ULL >> 17) & mask;
    while (slots_[at].id != kEmpty && slots_[at].id != id) at = (at + 1) & mask;
    return slots_[at];
  }

  void Grow() {
    PlacesById larger(slots_.size());
    for (const Slot& slot : slots_) {
      if (slot.id != kEmpty) larger.Insert(slot.id, slot.place);
    }
    *this = std::move(larger);
  }

  mutable std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

/// The graphics made so far, each with the scale that it was made with. One hung on an object that serves as a graphic
/// itself, such as a fighter, is no part of it: a copy of it would belong to no pool, and one of the fighter's own
/// copies would double the fighter each time.
class MadeGraphics {
 public:
  /// `known` when the graphic is made from a template, which no scene holds: a part of an entity that serves as a
  /// graphic elsewhere bears the name of the graphics made from it.
  void Add(const SceneObject& graphic, bool known) {
    if (made_.size() > 2 * livingAtLastCount_ + kSlack) ForgetDestroyed();
    places_.Insert(graphic.instanceId(), made_.size());
    made_.push_back({graphic, graphic.localScale(), graphic.localRotation(), known});
    if (known) names_.insert(graphic.name());
  }

  /// Null unless `object` was made here. Ids are never given twice, so a live object whose id is listed is the one
  /// that was made.
  const Vector3* MadeScale(const SceneObject& object) const {
    const Entry* entry = Find(object);
    return entry != nullptr ? &entry->scale : nullptr;
  }
  const Quaternion* MadeRotation(const SceneObject& object) const {
    const Entry* entry = Find(object);
    return entry != nullptr ? &entry->rotation : nullptr;
  }
  /// Reads the table alone: pools ask it for each member at every take.
  bool Made(const SceneObject& object) const {
    return !object.destroyed() && places_.Find(object.instanceId()) != nullptr;
  }
  /// Whether a graphic of the object's name was made here from a template since the last sweep.
  bool NameOfMade(const SceneObject& object) const { return names_.contains(object.name()); }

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
    std::erase_if(made_, [](const Entry& entry) { return !entry.graphic; });
    livingAtLastCount_ = made_.size();
    places_ = PlacesById(made_.size());
    names_.clear();
    for (std::size_t place = 0; place < made_.size(); ++place) {
      places_.Insert(made_[place].graphic->instanceId(), place);
      if (made_[place].known) names_.insert(made_[place].graphic->name());
    }
  }

  struct Entry {
    ObjectHandle graphic;
    Vector3 scale;
    Quaternion rotation;
    bool known;
  };

  const Entry* Find(const SceneObject& object) const {
    if (object.destroyed()) return nullptr;
    const std::size_t* place = places_.Find(object.instanceId());
    return place != nullptr ? &made_[*place] : nullptr;
  }

  std::vector<Entry> made_;
  PlacesById places_;
  std::unordered_set<std::string> names_;
  std::size_t livingAtLastCount_ = 0;
};

}  // namespace

ObjectHandle GraphicPool::MakeGraphic(const SceneObject& graphic, ObjectHandle subGraphic, std::string name) {
  if (CopiesInTheMaking::Refuse(graphic)) return nullptr;
  const CopiesInTheMaking making(graphic);
  auto& made = World::Service<MadeGraphics>();
  SceneObject& copy = made.CopyAsTemplate(graphic);
  if (!name.empty()) copy.SetName(std::move(name));
  copy.EnterScene();
  if (subGraphic) MakeSubGraphic(*subGraphic, copy);
  made.Add(copy, !graphic.inScene());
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

SceneObject& GraphicPool::CopyLeavingOutGraphics(const SceneObject& original) {
  const MadeGraphics* made = World::FindService<MadeGraphics>();
  return made != nullptr ? made->CopyAsTemplate(original) : original.CopyAsTemplate();
}

bool GraphicPool::IsMade(const SceneObject& object) {
  const MadeGraphics* made = World::FindService<MadeGraphics>();
  return made != nullptr && made->Made(object);
}

bool GraphicPool::IsCopyOfMade(const SceneObject& object) {
  const MadeGraphics* made = World::FindService<MadeGraphics>();
  return made != nullptr && !made->Made(object) && made->NameOfMade(object);
}

const Vector3* GraphicPool::MadeScale(const SceneObject& object) {
  const MadeGraphics* made = World::FindService<MadeGraphics>();
  return made != nullptr ? made->MadeScale(object) : nullptr;
}

const Quaternion* GraphicPool::MadeRotation(const SceneObject& object) {
  const MadeGraphics* made = World::FindService<MadeGraphics>();
  return made != nullptr ? made->MadeRotation(object) : nullptr;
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
