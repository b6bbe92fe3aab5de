#pragma once

#include <recastnavigation/DetourObstacleAvoidance.h>

#include <array>
#include <span>
#include <vector>

#include "engine/navigation/neighbour_grid.h"
#include "engine/navigation/walker.h"

namespace engine {

/// Moves all walkers and keeps them out of each other's way.
///
/// It is made of DetourCrowd's parts and not of its dtCrowd, which has a fixed capacity, finds paths some frames late,
/// never comes to an exact rest, and spends as much on an agent that stands alone as on one in a throng.
class Crowd {
 public:
  static constexpr dtObstacleAvoidanceParams kAvoidance = {.velBias = 0.4F,
                                                           .weightDesVel = 2,
                                                           .weightCurVel = 0.75F,
                                                           .weightSide = 0.75F,
                                                           .weightToi = 2.5F,
                                                           .horizTime = 1.2F,  // seconds
                                                           .gridSize = 0,
                                                           .adaptiveDivs = 7,
                                                           .adaptiveRings = 2,
                                                           .adaptiveDepth = 3};

  Crowd();

  void Add(Walker& walker) { walkers_.push_back(&walker); }
  void Remove(const Walker* walker) { std::erase(walkers_, walker); }
  void MoveOnto(NavigationMesh* mesh);
  void Advance(float seconds);

 private:
  static constexpr int kMostNeighbours = 6;

  struct Neighbour {
    int index;
    float gap;  // metres between the two bodies
  };
  /// A walker during one frame. All decide from this record, so none gains from its place in the list.
  struct Member {
    Walker* walker;
    Vector3 position;
    Vector3 velocity;
    float radius;
    float height;
    Walker::Intent intent;
    Vector3 nextPosition;
    std::array<Neighbour, kMostNeighbours> nearest;  // by rising gap
    int neighbourCount = 0;

    bool walks() const { return !intent.velocity.IsZero(); }
    std::span<const Neighbour> neighbours() const { return std::span(nearest).first(neighbourCount); }
    void Consider(Neighbour neighbour);
  };

  void GatherMembers(float seconds);
  void FindNeighbours();
  Vector3 ChooseVelocity(const Member& member, float seconds);
  bool IsWayClear(const Member& member) const;
  Vector3 SteerRoundNeighbours(const Member& member, Vector3 wanted);
  Vector3 PushFromNeighbours(const Member& member, float seconds) const;

  std::vector<Walker*> walkers_;
  std::vector<Member> members_;
  NeighbourGrid grid_;
  dtObstacleAvoidanceQuery avoidance_;
};

}  // namespace engine
