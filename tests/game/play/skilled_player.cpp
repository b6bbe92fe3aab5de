/*
 * Chooses one course of action per frame from a delayed view of the enemies. Play() looks, picks a
 * quarry, and then tries defence, recovery, pick-ups, spells, shooting and striking in that order,
 * stopping at the first that takes up the hands. What the player knows of the foes comes through
 * Sight, while the hero's own position, mana and weapons are read live. The random generator
 * serves only to decide which blows are heeded.
 */
#include "skilled_player.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "toolkit/abilities/ability.h"
#include "toolkit/controller/controller.h"
#include "toolkit/state/state_manager.h"
#include "toolkit/weapons/weapon.h"

namespace game::play {
namespace {

// In metres
constexpr float kBodyRadius = 0.6F;
constexpr float kStrikingDistance = 2.2F;
constexpr float kBrawlRadius = 4;
constexpr float kShootingDistance = 7;
constexpr float kCastingRange = 16;
constexpr float kLongestErrand = 12;
constexpr Vector3 kChest{0, 1.2F, 0};

// In seconds
constexpr float kLastMoment = 0.3F;  // before a blow, to parry or dodge it
constexpr float kGuardAfterAttack = 1;

// Chances, from 0 to 1, that a blow is answered at all.
constexpr float kBlowsHeeded = 0.6F;
constexpr float kHeavyBlowsHeeded = 0.85F;
constexpr float kWounded = 0.55F;  // of full health
constexpr float kWorthPoisoning = 100;
constexpr float kSteadyAim = 1.5F;  // degrees

float DistanceTo(Vector3 point) { return Distance(Hero().position(), point); }

bool Wields(std::string_view weaponName) {
  const tarq::WeaponPtr weapon = HeroController().CurrentEquippedWeapon();
  return weapon && weapon->weaponName == weaponName;
}

/// False while it is not in hand yet.
bool Draw(Hands& hands, std::string_view weaponName) {
  // Tapping again during a change of weapons would ask for another one, so the swap is tapped only
  // when none is under way. Callers keep calling this each frame until it answers true.
  if (Wields(weaponName)) return true;
  if (!HeroController().weaponBeingToggled) hands.Tap(Action::SwapWeapon);
  return false;
}

float ManaCostOf(const std::string& spell) { return static_cast<float>(HeroController().FindAbility(spell)->manaCost); }

// The mana to spare must be left after casting: a spell that costs 20, with 30 to spare, needs 50.
bool IsReady(const std::string& ability, float manaToSpare = 0) {
  return HeroController().IsAbilityPrimed(ability) &&
         HeroController().currentMana() >= ManaCostOf(ability) + manaToSpare;
}

float HeroHealthShare() {
  return HealthOf(Hero()) / Hero().GetComponent<tarq::Tarq_StateManager>()->currentMaxHealth();
}

// Answers true so that a caller can press and report in one expression.
bool Press(Hands& hands, Action action) {
  hands.Tap(action);
  return true;
}

}  // namespace

void SkilledPlayer::Play(Hands& hands) {
  sight_.Look();
  // ChooseQuarry() dereferences the minimum of the foes, so there has to be at least one.
  if (sight_.foes().empty()) return;
  const Foe& quarry = ChooseQuarry();
  KeepInView(hands, quarry.position);
  if (Defend(hands) || Recover(hands) || Gather(hands)) return;

  // The hero's attacks go to whoever is marked, who need not be the quarry.
  const tarq::Tarq_Controller& hero = HeroController();
  // A locked target goes before a soft one. The result is null when the target is not in the
  // delayed view, and then no spell is cast.
  const Foe* marked = sight_.Find(hero.GetCurrentTarget() ? hero.GetCurrentTarget() : hero.GetCurrentSoftTarget());
  // Comparing addresses works because both pointers lead into the same snapshot.
  const bool wantsLock = marked == &quarry && quarry.heals;
  // The tap is made only when the lock differs from what is wanted, so a lock that should stay is
  // left alone.
  if (wantsLock != static_cast<bool>(hero.GetCurrentTarget())) hands.Tap(Action::LockOn);
  if (marked != nullptr && Cast(hands, *marked)) return;
  if (!Shoot(hands, quarry)) Strike(hands, quarry);
}

/// A healer comes first, unless another is already at arm's length.
const Foe& SkilledPlayer::ChooseQuarry() const {
  // A healer's distance is capped at 2.2 and a hundredth of the real one is added. A healer at 10
  // m scores 2.3, which beats a brawler at 3 m but not one at 2 m. The added hundredth ranks
  // healers among themselves.
  return *std::ranges::min_element(sight_.foes(), {}, [](const Foe& foe) {
    const float distance = DistanceTo(foe.position);
    return foe.heals ? std::min(distance, kStrikingDistance) + distance / 100 : distance;
  });
}

std::optional<Blow> SkilledPlayer::FindThreat() const {
  std::optional<Blow> soonest;
  for (const Foe& foe : sight_.foes()) {
    const std::optional<Blow>& blow = foe.blow;
    // A blow remains a threat for 0.15 seconds after it was due.
    if (!blow || blow->landsAt + kLastMoment / 2 < Time::now()) continue;
    if (DistanceTo(blow->centre) > blow->radius + kBodyRadius) continue;
    if (!soonest || blow->landsAt < soonest->landsAt) soonest = blow;
  }
  return soonest;
}

bool SkilledPlayer::Defend(Hands& hands) {
  const std::optional<Blow> blow = FindThreat();
  if (!blow) return false;
  // The landing time tells one blow from the next, so luck is tried once per blow. Trying it anew
  // each frame would let nearly every blow be heeded in the end.
  if (std::exchange(lastBlowAt_, blow->landsAt) != blow->landsAt) {
    heedsBlow_ = luck_.Range(0.0F, 1.0F) < (blow->breaksGuard ? kHeavyBlowsHeeded : kBlowsHeeded);
  }
  if (!heedsBlow_) return false;

  const bool isDue = blow->landsAt - Time::now() < kLastMoment;
  const bool mayGuard = Time::now() - HeroController().TimeOfLastAbilityActivation() > kGuardAfterAttack;
  // The sword parries and the hammer guards. A blow that breaks a guard, another weapon, or a
  // hammer swung within the last second leaves walking away from the blow's centre and dodging
  // late. Until a parry is due the hands stay idle, yet the answer is true, so that no attack gets
  // in its way.
  if (!blow->breaksGuard && Wields("Sword")) {
    if (isDue) hands.Tap(Action::Parry);
  } else if (!blow->breaksGuard && Wields("Hammer") && mayGuard) {
    hands.Hold(Action::Guard);
  } else {
    WalkAlong(hands, Hero().position() - blow->centre);
    if (isDue) hands.Tap(Action::Dodge);
  }
  return true;
}

bool SkilledPlayer::Recover(Hands& hands) const {
  if (HeroHealthShare() < kWounded && IsReady("Mend")) return Press(hands, Action::Mend);
  const bool isBeset = sight_.CountWithin(kBrawlRadius, Hero().position()) > 0;
  return isBeset && IsReady("Shockwave") && Press(hands, Action::Shockwave);
}

bool SkilledPlayer::Gather(Hands& hands) const {
  if (sight_.CountWithin(kStrikingDistance, Hero().position()) > 0) return false;
  // Takes the first pick-up within reach in the scene's order, which need not be the nearest.
  for (const ObjectHandle& pickUp : Scene::FindAllWithTag("PickUp")) {
    if (DistanceTo(pickUp->position()) > kLongestErrand) continue;
    WalkTo(hands, pickUp->position());
    return true;
  }
  return false;
}

bool SkilledPlayer::Cast(Hands& hands, const Foe& target) const {
  const float distance = DistanceTo(target.position);
  if (distance > kCastingRange || !HasClearShot(Hero().position(), target.position)) return false;
  // Attack spells leave enough mana for a Mend.
  const float reserve = ManaCostOf("Mend");
  // The target lies within its own circle, so a crowd begins at two.
  const bool isCrowd = sight_.CountWithin(kBrawlRadius, target.position) > 1;
  if ((isCrowd || target.guarding) && IsReady("Fireball", reserve)) return Press(hands, Action::Fireball);
  if (target.health > kWorthPoisoning && IsReady("Venom", reserve)) return Press(hands, Action::Venom);
  return target.keepsAway && distance > kBrawlRadius && IsReady("Seeker", reserve) && Press(hands, Action::Seeker);
}

/// Aims when there is nobody near, and otherwise shoots from the hip.
bool SkilledPlayer::Shoot(Hands& hands, const Foe& target) const {
  const float distance = DistanceTo(target.position);
  // The crossbow is taken up beyond 7 m but kept in use down to 4 m. A foe at 5 m thus does not
  // make the hero swap weapons to and fro.
  const bool isInRange = distance > (Wields("Crossbow") ? kBrawlRadius : kShootingDistance) && distance < kCastingRange;
  const tarq::WeaponPtr crossbow = HeroController().FindWeapon("Crossbow");
  const bool hasBolts = crossbow->weaponAmmoCount > 0 || crossbow->currentWeaponAmmoClipCount > 0;
  if (!target.keepsAway || !isInRange || !hasBolts || !HasClearShot(Hero().position(), target.position)) return false;
  // Answering true during the swap keeps Strike() from asking for another weapon in the same
  // frame.
  if (!Draw(hands, "Crossbow")) return true;

  if (HeroController().GetCurrentTarget()) return Press(hands, Action::Attack);
  hands.Hold(Action::Guard);
  if (AimAt(hands, target.position + kChest) < kSteadyAim) hands.Tap(Action::Attack);
  return true;
}

void SkilledPlayer::Strike(Hands& hands, const Foe& quarry) const {
  // Drawing comes before the distance check, so the weapon is changed on the way to the quarry.
  const bool isArmed = Draw(hands, HeroController().IsWeaponEnabled("Hammer") ? "Hammer" : "Sword");
  if (DistanceTo(quarry.position) > kStrikingDistance) return WalkTo(hands, quarry.position);
  if (isArmed) hands.Tap(Action::Attack);
}

}  // namespace game::play
