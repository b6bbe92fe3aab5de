#pragma once

#include <optional>

#include "engine/physics/contact.h"
#include "engine/physics/particle_hit.h"
#include "engine/scene/component.h"
#include "engine/scene/destruction_listener.h"
#include "toolkit/abilities/ability_enums.h"
#include "toolkit/entity/placement.h"
#include "toolkit/fwd.h"

namespace tarq {

/// An entity that an ability object has picked up, and what is needed to put it down as it was.
struct CarriedEntity {
  struct ColliderState {
    Handle<Collider> collider;
    bool enabled = false;
    bool isTrigger = false;
  };

  ObjectHandle object;
  std::vector<ColliderState> colliders;
  Vector3 freeScale = Vector3::One();  // in the world, before it was picked up
  Vector3 freeUp = Vector3::Up();      // likewise
  bool keptAcrossLoads = false;        // riding on a carrier makes it a resident of the carrier's scene
  RoutineHandle boarding;              // the routine that brings it aboard and switches its colliders on again

  /// A rider turns with its carrier, and one flown aboard faces its carrier on the way: put down, it stands again as it
  /// stood, facing where the ride left it, or a fighter would lie or walk askew for good.
  Quaternion RotationOncePutDown(Quaternion rotation) const {
    return Quaternion::Between(rotation * Vector3::Up(), freeUp) * rotation;
  }
};

/// An entity that touches an ability object, and by how many pairs of their colliders. Those of an ability object
/// that rides on the entity are not the entity's own, and are not counted. What an entity carried by the ability
/// object touches is listed apart, under that rider.
struct CollidingEntity {
  EntityPtr entity;
  int contacts = 0;
  EntityPtr rider;             // null for a touch of the ability object's own colliders
  bool touchedInStep = false;  // a contact of the latest physics step met it
  // The first of its own colliders that met the ability's rules: another that touches it now is no hit.
  ObjectHandle struck;
  ObjectList parts;  // the objects of its own colliders that touch, one for each contact
  // Those of `parts` that a contact of the latest physics step met: the engine sends no exit for a collider switched
  // off or an object deactivated, which may come back on far from this one.
  ObjectList partsInStep;
};

/// Turns the contacts of an ability object into hits, and ends the object. It is on from the firing to the end.
class Tarq_Projectile final : public Script,
                              public engine::ContactListener,
                              public engine::ParticleHitListener,
                              public engine::DestructionListener {
 public:
  SETTINGS_OF(Tarq_Projectile);

  /// Weak, so that a pooled object does not keep a discarded ability; one that is out does keep it.
  std::weak_ptr<Tarq_Ability> ability;
  // Filled by the firing. Next to `ability`, since the travel reads both in each step.
  std::vector<CarriedEntity> surroundingObjects;

 private:
  // Near `ability`, since each step reads both.
  AbilityPtr heldAbility;  // from the firing to the end
  Handle<PhysicsBody> meRigidbody;
  Handle<Collider> meCollider;
  std::vector<CollidingEntity> collidingEntities;
  bool steppedSincePass = false;  // a physics step has renewed `touchedInStep` since the on-stay pass
  int bounceCounter = 0;
  bool colliderAdded = false;  // the colliders are set up for this use
  bool collisionEnabled = true;
  bool splashColliding = false;
  bool ending = false;                       // the steps of its end are running, and may ask for its end again
  float lastRecordedOnStayCollision = 0.0F;  // game time
  float abilitySecondsPrepared = 0.0F;
  std::vector<Handle<Collider>> meColliders;  // its own and those of what it carries
  ObjectHandle nextTarget;  // where a bounce sends it: a target already, while it leaves `targetObj` for it

 public:
  // Filled by the firing

  EntityPtr originator;  // null until the object is fired
  ObjectHandle targetObj;
  float timeActivated = 0.0F;                      // game time
  int restorationsAtFiring = 0;                    // loads and falls so far: a hit tells whether its originator fell
  float initiationBaseSpeedAdjustment = 100.0F;    // percent
  float initiationGlobalSpeedAdjustment = 100.0F;  // percent
  RoutineHandle colliderTimer;                     // switches the colliders on after a delay
  RoutineHandle colliderKeyWait;                   // switches them on at a key press

  /// Switches it off and forgets who fired it, at what, and the waits for its colliders.
  void ForgetLastUse();

  // Contacts

  /// The entry of every contact that counts.
  void ActivateCollision(ObjectHandle obj, CollisionType type, Vector3 hitPoint);
  /// A contact of its own colliders, or, with `rider`, of those of an entity that it carries: an entity meets it once
  /// from the first of the colliders that touches to the last that leaves.
  void CountContact(ObjectHandle obj, CollisionType type, Vector3 hitPoint, const EntityPtr& rider);
  bool CorrectCollision(ObjectHandle obj, CollisionType type) const;
  /// Whether `obj` is another ability object that this one passes through.
  bool IgnoreProjectileCollision(ObjectHandle obj) const;
  /// The ability object that `obj` is or belongs to.
  static ObjectHandle FindProjectileObject(ObjectHandle obj);
  /// False when one of the entity's own colliders that the ability's rules let hit touched it, or `rider` when there
  /// is one, already.
  bool AddCollidingEntity(ObjectHandle obj, const EntityPtr& rider);
  void NoteStruck(const ObjectHandle& obj, const EntityPtr& rider);
  /// False while another of the entity's own colliders still touches it, or `rider` when there is one. Otherwise
  /// `struck` is the part that met the ability's rules, if one did.
  bool RemoveCollidingEntity(ObjectHandle obj, const EntityPtr& rider, ObjectHandle& struck);
  /// What a lasting contact, or a leaving that came without an exit, counts on: the entity, or the part of it that met
  /// the ability's rules when the entity itself is one that they pass by.
  ObjectHandle PartThatCounts(const CollidingEntity& listed) const;
  /// What a lasting touch of the entity meets: its own object, else a part of it that touches, whichever the ability's
  /// tags let it hit first. Null when only parts touch that they pass by, a shield of a tag that it ignores say.
  ObjectHandle LastingTouchOf(const CollidingEntity& listed) const;
  void OnStayHandler();
  void EnableCollisionTriggerHandler(const EntityPtr& entity);

  // Hits

  void CollideHandler(ObjectHandle objectHit, Vector3 hitPoint, bool destroy, bool bounce);
  bool CanBounce(ObjectHandle objectHit) const;
  Routine BounceHandler(ObjectHandle objectHit, Vector3 hitPoint);
  void UpdateMeTarget(ObjectHandle newTarget, bool continuouslyTurn, bool modifyOffset, const Offsets& offsets);
  void ToggleProjectileTravel(bool enabled);

  // Ending. `objectHit` is absent when the object hit nothing.

  Routine DestroyProjectile(float delay, ObjectHandle objectHit);
  /// Ends the object with its splash and spawned object. Nothing is destroyed: it goes back to its pool.
  void Destroy();
  /// Ends the object without them.
  void SoftDestroy();
  void DisableProjectile(ObjectHandle objectHit);
  void SplashMe(ObjectHandle objectToLeaveOut);
  /// `byHit` when the object spawns where something that this one struck stands.
  void SpawnObject(Vector3 position, Quaternion rotation, bool byHit);

  // Colliders

  void GetAllColliders();
  void ColliderSetup();
  /// Makes the colliders that its ability added forget their contacts, and switches off those of its children.
  void ResetAddedColliders();
  /// Lets its colliders pass through one another and, as the ability says, the originator and the terrain.
  void IgnoreUnwantedContacts();

  // Carried entities

  /// Whether `obj` is, or is part of, an entity that it carries.
  bool Carries(const SceneObject& obj) const;
  /// Takes an entity off the list of those that it carries; nothing when it is not on it.
  std::optional<CarriedEntity> GiveUp(const ObjectHandle& entityObject);
  void PutDown(const ObjectHandle& entityObject);
  void PutDownAll();
  /// The ability object's component that carries this entity, if any.
  static Handle<Tarq_Projectile> CarrierOf(const ObjectHandle& entityObject);
  /// What its carrier noted of this entity as it picked it up; null for one that is not carried.
  static const CarriedEntity* RecordOf(const ObjectHandle& entityObject);

  // While it is out

  /// Stops its body and takes gravity off it.
  void ComeToRest();
  void ApplyGravity();
  void DisableGravity();
  void ReduceManaWhilstActive();
  void ReduceAmmoWhilstActive();

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDisable() override;
  void OnBeforeDestruction() override { PutDownAll(); }
  void OnContactEnter(const engine::Contact& contact) override;
  void OnContactStay(const engine::Contact& contact) override;
  void OnContactExit(const engine::Contact& contact) override;
  void OnParticleHit(SceneObject& other) override;

 private:
  /// After the originator's tag conversions.
  bool HasAnyTag(const ObjectHandle& obj, const TextList& tags) const;
  /// Whether `obj` belongs to the originator and the ability leaves the originator alone.
  bool SparesOriginator(const ObjectHandle& obj) const;
  /// That a contact of this step met the entity of `entityObject`, touching it or `rider` when there is one.
  void NoteTouching(const ObjectHandle& obj, const ObjectHandle& entityObject, const EntityPtr& rider);
  /// Takes off the list, with an exit hit, the entities that no longer touch it although no exit came for them.
  void LetGoOfUntouched();
  void ApplyEffects(const ObjectHandle& obj, Vector3 hitPoint, bool addedBySplash);
  void AffectCarriedEntities();
  ObjectHandle FindBounceTarget(const ObjectHandle& objectHit) const;
  void Attach(const ObjectHandle& objectHit, Vector3 hitPoint);
  void ShapeAddedColliders();
  void PutOnLayer(std::string_view layerName);
  void SplashEffects(const ObjectHandle& objectToLeaveOut);
  void Explode();
  void EndAfterDestroyDelay();
  void StopColliderWaits();
};

}  // namespace tarq
