#pragma once

#include <array>
#include <optional>

#include "toolkit/abilities/ability_enums.h"
#include "toolkit/effects/effect_enums.h"
#include "toolkit/effects/effect_settings.h"
#include "toolkit/effects/potency_stat_modifications.h"
#include "toolkit/fwd.h"

namespace tarq {

/// A projectile object as it was at a hit. The pool may fire the object again on a later shot, which it then stands
/// for.
struct ShotAtHit {
  ObjectHandle object;
  Vector3 place;
  float firedAt = 0;  // game time; 0 for an object that is not an ability's

  /// Absent for a hit without a projectile.
  static ShotAtHit Of(ObjectHandle object);
  bool FiredAgain() const;
};

/// One thing that a hit does to an entity. An ability holds definitions; each hit runs a copy of its own.
class Effect : public EffectSettings, public std::enable_shared_from_this<Effect> {
 public:
  SETTINGS_OF(Effect, EffectSettings);

  using PotencyStatModifications = tarq::PotencyStatModifications;

  Effect();
  ~Effect();

  /// The copy that one hit runs: the same settings, and a link back to this definition.
  [[nodiscard]] EffectPtr CopyForHit();

  // Conditions

  /// Passes the dice roll and the tag tests. `objectHit` may be absent.
  bool CanActivate(const EntityPtr& originator, const EntityPtr& target, ObjectHandle objectHit);
  /// False, with a line in the effect log, when the target has left the projectile's range. `projectilePlace`, when
  /// given, stands for where the projectile is.
  bool TargetInRange(const std::string& abilityName, const EntityPtr& target, ObjectHandle projectile,
                     std::optional<Vector3> projectilePlace = std::nullopt);
  Routine WaitForActivationDelay();

  // Acting and ending

  /// The potency after stats, a critical hit and the target's mitigation.
  float CalculatePotencyValue(const EntityPtr& target, const EntityPtr& originator, bool wasCriticalHit);
  /// Runs on the target's state component. `hitPoint` is zero and `projectile` absent when the hit had none.
  Routine Activate(std::string abilityName, EntityPtr target, EntityPtr originator, AbilityType abilityType,
                   bool wasCriticalHit, Vector3 hitPoint, ShotAtHit projectile);
  /// Reverses the action and shows the removal's feedback.
  void Deactivate(const std::string& abilityName, const EntityPtr& target, const EntityPtr& originator);
  /// The potency that Deactivate would take back from the entity of that object; 0 when it would leave it alone.
  float PotencyToReverseOn(const SceneObject& object, const EntityPtr& target, const EntityPtr& originator) const;
  /// Whether the action reaches the entity of that object.
  bool ActsOn(const SceneObject& object, const EntityPtr& target, const EntityPtr& originator) const;
  /// Whether Deactivate would undo what the action did to the entity of that object.
  bool ReversesOn(const SceneObject& object, const EntityPtr& target, const EntityPtr& originator) const;
  /// For an action that can find nothing to take away: forgets that it took something from the entity of that object,
  /// so that Deactivate gives nothing back to it.
  void ForgetWhatWasTakenOn(const SceneObject& object, const EntityPtr& target, const EntityPtr& originator);
  /// The order among all takings in the world in which the action took something from the entity of that object; 0
  /// when it took nothing.
  std::uint64_t TakenOn(const SceneObject& object, const EntityPtr& target, const EntityPtr& originator) const;
  /// For an action on a value that stops at 0: lowers by up to `amount` what the passes took from the entity of that
  /// object, and so what Deactivate would give back to it, and answers by how much.
  float OweLessOn(const SceneObject& object, const EntityPtr& target, const EntityPtr& originator, float amount);
  /// For an action on a value that stops at 0: what the passes took from the entity of that object beyond what
  /// Deactivate would give back to it.
  float KeptOn(const SceneObject& object, const EntityPtr& target, const EntityPtr& originator) const;
  /// Whether the action puts health back.
  bool Heals() const;
  /// Whether the action may put health back: a heal, or a change of maximum health, which may refill.
  bool MayRestoreHealth() const;
  /// For an action that may put health back: counts the entity of that object as overtaken by death, so that no pass
  /// puts health back on it.
  void OvertakenByDeathOn(const SceneObject& object, const EntityPtr& target, const EntityPtr& originator);
  /// Whether a copy that became active at that game time is over.
  bool DurationReached(float activationTime) const;
  /// Marks the copy as dispelled if it is dispellable or the restriction is bypassed.
  void Dispel(bool bypassDispelRestriction);
  static float ReverseValue(float value);
  static bool ReverseBoolean(bool value);

  // Graphics and texts

  /// Fills the pool, or adds one object to it. Answers the last object made.
  ObjectHandle CreateEffectObjects(bool createOne);
  Routine ActivateGraphic(EntityPtr target, Vector3 hitPoint);
  Routine ActivateTextGraphic(EntityPtr target, std::string abilityName, EffectAction action, EntityPtr originator,
                              bool wasCriticalHit);
  void LogEffectText(const EntityPtr& target, const std::string& abilityName, EffectAction action,
                     const EntityPtr& originator);
  std::string ReplacePlaceHolders(const std::string& text, const std::string& abilityName, const EntityPtr& target,
                                  const EntityPtr& originator) const;

  // Run-time state

  std::weak_ptr<Effect> definition;  // of a copy; its pool takes the graphics that the copy has to make

 private:
  struct Hit;

  /// False when a property text does not parse.
  bool RunPass(const Hit& hit, bool firstPass);
  /// For an action that may put health back: whether the entity acted on in that place stood at the first pass and has
  /// been seen at zero health since.
  bool IsOvertakenByDeath(const Tarq_IEntity& entity, std::size_t index, bool firstPass);
  void ShowFeedback(const EntityPtr& entity, const Hit& hit);
  /// The definition's pool for as long as there is a definition.
  ObjectList& SharedPool();
  void PlaceGraphic(SceneObject& graphic, const EntityPtr& target, Vector3 hitPoint) const;

  std::array<float, 2> potencyToReverse_{};  // what the latest pass did to the entity hit, and to the originator
  std::array<float, 2> rateTaken_{};         // what all passes together took off a rate that stops at 0
  std::array<bool, 2> tookSomething_{};      // for an action that can find nothing to take away
  std::array<std::uint64_t, 2> takenAt_{};   // the order of that taking among all in the world
  std::array<bool, 2> beganOnTheLiving_{};   // for an action that may put health back
  std::array<bool, 2> overtakenByDeath_{};   // for an action that may put health back
  bool deactivated_ = false;                 // a pass under way does no more once the copy is taken back
};

}  // namespace tarq
