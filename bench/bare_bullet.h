#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/core/vector.h"

namespace bench {

inline btVector3 ToBullet(engine::Vector3 v) { return {v.x, v.y, v.z}; }

/// Bullet's own dynamics world in its default configuration, without gravity.
class BareBullet {
 public:
  enum class Kind { Fixed, Kinematic, Trigger };

  /// Is in the world for as long as it lives.
  class Body {
   public:
    Body(BareBullet& bullet, Kind kind, std::unique_ptr<btCollisionShape> shape, engine::Vector3 position);
    ~Body() { world_.removeRigidBody(&body_); }
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    void SetPosition(engine::Vector3 position) { body_.getWorldTransform().setOrigin(ToBullet(position)); }
    void SetVelocity(engine::Vector3 velocity) { body_.setLinearVelocity(ToBullet(velocity)); }

   private:
    btDynamicsWorld& world_;
    std::unique_ptr<btCollisionShape> shape_;
    btRigidBody body_;
  };

  BareBullet();

  /// Answers how many pairs touch after the step.
  int Step(float seconds);

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

}  // namespace bench
