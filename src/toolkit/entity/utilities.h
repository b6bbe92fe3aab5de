#pragma once

#include "engine/scene/scene_object.h"
#include "toolkit/entity/tag_converter.h"
#include "toolkit/fwd.h"

namespace tarq {

/// The services that the whole toolkit shares. What they remember belongs to the current world.
class Tarq_Utilities {
 public:
  using TagConverter = tarq::TagConverter;

  Tarq_Utilities() = delete;

  // The registry of entities

  /// The facade of the entity that the object is, or belongs to. Scenery gets one too, which is not registered.
  static EntityPtr GetStaticTarqEntity(ObjectHandle obj);
  static void AddStaticTarqEntity(ObjectHandle obj, const EntityPtr& entity);
  /// Whether this very object is registered.
  static bool IsStaticTarqEntity(ObjectHandle obj);
  static void ReSetupAllTarqEntities();
  static void ReloadAllTarqEntities();
  /// Every object, active or not, with a controller, a state component or a weapon pick-up.
  static ObjectList GetAllTarqObjects(bool getObjectsNotInScene);
  /// The registered entities that are active, in the order of registering unless they are to be sorted.
  static EntityList GetAllTarqEntitiesInRange(Vector3 startingPosition, float range, bool orderByClosest);

  // The pool and the shared host of routines

  /// The object that free pooled objects hang under. It is made on first use and survives scene loads.
  static ObjectHandle tarqPool();
  /// Moves the object under the pool root and deactivates it, at once or after `delay` seconds. An object of no
  /// scene, such as a template, stays as it is.
  static void PoolObject(ObjectHandle obj, float delay);
  static Routine PoolObjectAfterDuration(ObjectHandle obj, float delay);
  /// The component that runs the routines of plain objects, so that they outlive whoever started them.
  static Handle<Script> mbSurrogate();
  /// Starts the routine on mbSurrogate(). Without a host it does not run and counts as ended.
  static RoutineHandle RunOnHost(Routine routine);

  // Tags

  /// Tests the object's own tag and, for an entity, its toolkit tags.
  static bool ObjectHasTag(ObjectHandle obj, const TextList& tagList);
  static bool ObjectHasTag(ObjectHandle obj, const std::string& tag);
  /// The tags after the entity's conversions.
  static TextList ConvertTags(const EntityPtr& entity, const TextList& tagsToConvert);
  static ObjectHandle TraverseObjectForTag(const EntityPtr& entityToTraverse, const std::string& tag,
                                           bool includeParent, bool prioritiseEquippedWeapon);

  // Searching the scene

  /// The component on the object itself, else the first one below it.
  template <class T>
  static Handle<T> TraverseObjectForComponent(ObjectHandle objectToTraverse) {
    return objectToTraverse ? objectToTraverse->GetComponentBelow<T>() : Handle<T>();
  }
  /// Active or not.
  static ObjectList GetAllObjectsInScene();
  static ObjectList GetAllObjectsWithTag(const std::string& tag);

  // Ground and bodies

  /// The farthest that a push, a lift, a teleport or a hover carries an entity, in metres: far beyond any arena, and
  /// well inside the world in which the physics takes colliders.
  static constexpr float kLongestMove = 1e4F;

  /// Ground farther below an entity than this, in metres, is not seen: the distance to it reads as 100.
  static constexpr float kGroundSearchReach = 10;

  static float EntityDistanceFromGround(ObjectHandle entity);
  static bool EntityIsGrounded(const EntityPtr& entity);
  static ObjectHandle GetObjectBelowEntity(const EntityPtr& entity);
  static Vector3 GetClosestSurfaceFromPosition(const EntityPtr& entity, Vector3 position);
  /// Leaves out hands, fingers and toes.
  static ObjectHandle GetClosestBoneFromPosition(const EntityPtr& entity, Vector3 position);

  // Animation and appearance

  static bool AnimatorParameterExist(Handle<Animator> animator, const std::string& parameterName);
  static Routine RunAnimationClip(EntityPtr entity, Handle<AnimationClip> animationClip,
                                  bool interruptCurrentAnimation);
  static void ToggleOutlineGlow(ObjectHandle obj, bool enabled, Color color);
  /// Answers the shader that was replaced.
  static Handle<Shader> ApplyShader(ObjectHandle obj, Handle<Shader> shader);

  // Numbers and time

  /// Whether a roll of 0 to 100 falls between the bounds.
  static bool DiceRoll(float min, float max);
  static float PercentageOfValue(float percentage, float value);
  /// The time that something takes at a speed given in percent; a speed of 0 counts as 100.
  static float ModifyTimeByPercentage(float percentage, float value);
  /// Slows the game down after `delay`, and brings it back over `duration`.
  static Routine ModifyGameSpeed(float speedFactor, float duration, float delay);
  /// Made from the date and a random number, so only very likely unique.
  static int GenerateUniqueID();

  // Definitions

  /// The stored element of that name, if its type is included; one that holds rules always is.
  static Handle<Tarq_GlobalElement> GetGlobalElement(const std::string& globalElementName, bool includeWeapons,
                                                     bool includeAbilities, bool includeEffects);
  /// The element's own definitions, not copies, with those of the elements it names in their place.
  static AbilityList GetAbilitiesFromGlobalElement(Handle<Tarq_GlobalElement> globalElement);
  /// Whether an entry that names this stands in for an element: it still does once the element is destroyed, and
  /// then stands for nothing, rather than for a blank entry of its own.
  static bool NamesGlobalElement(const Handle<Tarq_GlobalElement>& globalElement) {
    return globalElement || globalElement.lost();
  }
  /// An entry point for editing tools. References refresh themselves when they are read.
  static void RefreshCustomReferences() {}
};

}  // namespace tarq
