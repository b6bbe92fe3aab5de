/*
 * Keeps the pairs of neighbouring proxies in one array sorted by key, and runs the parts of a step
 * that work on them. Parted pairs are dropped first and new neighbours merged in, then collisions
 * are resolved before the bodies move, and contacts are concluded afterwards. Dropping and merging
 * both leave the array in order, which the next merge relies on.
 */
#include "engine/physics/simulation/pair_list.h"

#include <algorithm>

#include "engine/physics/simulation/body.h"
#include "engine/scene/prefetch.h"

namespace engine::physics {
namespace {

bool IsDynamic(const Proxy& proxy) { return proxy.body != nullptr && proxy.body->isDynamic(); }
bool IsActive(const Proxy& proxy) { return proxy.body != nullptr && proxy.body->isActive(); }

void WakeIfAsleep(const Proxy& proxy) {
  if (proxy.body != nullptr && proxy.body->asleep()) proxy.body->Wake();
}

/// Something that rested on the other may have to fall now.
void WakeBoth(const Pair& pair) {
  WakeIfAsleep(pair.mover());
  WakeIfAsleep(pair.other());
}

/// A dynamic neighbour that merely trembles wakes nobody, or a stack would never sleep.
bool Disturbs(const Proxy& proxy, bool pairMoved) { return IsDynamic(proxy) ? proxy.body->isMoving() : pairMoved; }

constexpr auto kFetchProxies = [](const Pair& pair) {
  Prefetch(&pair.mover());
  Prefetch(&pair.other());
};

}  // namespace

void PairList::DropParted() {
  std::erase_if(pairs_, [this](const Pair& pair) {
    // Each pair is judged while it still lies in its old place, so its address gives its index
    // even after earlier pairs were dropped.
    PrefetchAhead(pairs_, static_cast<std::size_t>(&pair - pairs_.data()), kFetchProxies, [](const Pair& coming) {
      Broadphase::PrefetchBox(coming.mover());
      Broadphase::PrefetchBox(coming.other());
    });
    // A pair whose contact has been reported stays even when its boxes have parted, so that
    // Conclude can still report the end.
    if (pair.reportedKind() == ContactKind::None) return !Broadphase::AreNeighbours(pair.mover(), pair.other());
    const bool removed = pair.mover().removed || pair.other().removed;
    if (removed && pair.reportedKind() == ContactKind::Collision) WakeBoth(pair);
    return removed;
  });
}

void PairList::AddNewNeighbours(Broadphase& broadphase) {
  neighbours_.clear();
  broadphase.TakeNewNeighbours(neighbours_);
  if (neighbours_.empty()) return;
  const auto keyOf = [](const Broadphase::Neighbours& two) { return Pair::KeyOf(*two.first, *two.second); };
  std::sort(neighbours_.begin(), neighbours_.end(), [&](const auto& a, const auto& b) { return keyOf(a) < keyOf(b); });

  merged_.clear();
  auto known = pairs_.begin();
  for (const Broadphase::Neighbours& two : neighbours_) {
    const std::uint64_t key = keyOf(two);
    while (known != pairs_.end() && known->key() <= key) merged_.push_back(std::move(*known++));
    // A key that was known has just been moved to the back and is not added twice. With 3 and 7
    // known and 5 and 7 new, this yields 3, 5, 7.
    if (merged_.empty() || merged_.back().key() != key) merged_.emplace_back(*two.first, *two.second);
  }
  std::move(known, pairs_.end(), std::back_inserter(merged_));
  pairs_.swap(merged_);
}

void PairList::ResolveCollisions(float seconds) {
  solid_.clear();
  for (Pair& pair : pairs_) {
    const Proxy& mover = pair.mover();
    const Proxy& other = pair.other();
    if (mover.isTrigger || other.isTrigger || !(IsDynamic(mover) || IsDynamic(other))) continue;
    if (pair.PossibleKind() != ContactKind::Collision) continue;

    const bool moved = pair.UpdateManifold(narrowphase_, touches_);
    solid_.push_back(&pair);
    if (pair.manifold()->current.count == 0) continue;
    if (Disturbs(mover, moved)) WakeIfAsleep(other);
    if (Disturbs(other, moved)) WakeIfAsleep(mover);
  }

  // Gathered in a second pass, because a later pair in the loop above may wake a body of an
  // earlier one.
  pressing_.clear();
  std::copy_if(solid_.begin(), solid_.end(), std::back_inserter(pressing_), [](const Pair* pair) {
    return pair->manifold()->current.count > 0 && (IsActive(pair->mover()) || IsActive(pair->other()));
  });
  solver_.Solve(pressing_, seconds);
  // Comes after the solver, which changes the travel. Pairs without contact points take part too,
  // since a fast body could reach the other collider within this step.
  for (const Pair* pair : solid_) pair->LimitTravel();
}

void PairList::Conclude(ContactReports& reports) {
  const auto conclude = [&](Pair& pair) {
    const ContactKind before = pair.reportedKind();
    const ContactKind after = pair.Conclude(narrowphase_, touches_);
    if (before == ContactKind::Collision && after != before) WakeBoth(pair);
    reports.Add(pair, before, after);
  };
  ForEachPrefetched(pairs_, conclude, kFetchProxies, [](const Pair& pair) {
    for (const Proxy* proxy : {&pair.mover(), &pair.other()}) {
      PrefetchElements(proxy->ignored);
      if (proxy->body != nullptr) Prefetch(&proxy->body->travel);
    }
  });
}

}  // namespace engine::physics
