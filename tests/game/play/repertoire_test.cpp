/*
 * Plays whole missions with scripted players and checks the deeds and wounds in the resulting
 * fight records. The first two tests gather deeds over several seeded fights until the expected
 * ones have turned up. The last one sets the wounds of a hero who defends in one fixed way against
 * those taken under a Bystander, over fights of the same length.
 */
#include "engine/core/time.h"
#include "play_test.h"
#include "restless_player.h"

namespace game::play {
namespace {

class Repertoire : public PlayTest {
 protected:
  /// Plays the mission until each of the deeds has been seen, a few times at most.
  template <class SomePlayer>
  void ExpectDeeds(int chapter, int mission, std::vector<std::string> deeds) {
    constexpr int kMostFights = 4;
    for (int seed = 1; seed <= kMostFights && !deeds.empty(); ++seed) {
      options_.seed = seed;
      Start(chapter, mission);
      SomePlayer player(seed);
      const FightRecord record = Fight(player);
      // Deeds add up over the fights: one seen with seed 1 need not come up again with seed 2. The
      // test fails only for what is left after the fourth fight, and an emptied list ends the loop
      // sooner.
      std::erase_if(deeds, [&](const std::string& deed) { return record.deeds.contains(deed); });
    }
    EXPECT_THAT(deeds, testing::IsEmpty()) << "never seen in mission " << chapter << "-" << mission;
  }
};

TEST_F(Repertoire, EveryKindOfEnemyUsesAllItsRules) {
  ExpectDeeds<RestlessPlayer>(1, 9,
                              {"Brawler lands Jab", "Brawler lands Cross", "Blocker guards", "Blocker lands Cut",
                               "Shooter lands Bolt", "Healer lands Tend", "Healer lands Hex"});
  ExpectDeeds<RestlessPlayer>(1, 10, {"Boss lands Sweep", "Boss lands Slam", "Boss lands Fan of Fire"});
}

TEST_F(Repertoire, EveryWeaponAndSpellOfTheHeroWorks) {
  for (const Device device : {Device::Touchscreen, Device::Gamepad, Device::KeyboardAndMouse}) {
    SCOPED_TRACE(static_cast<int>(device));
    options_.device = device;
    ExpectDeeds<SkilledPlayer>(1, 7,
                               {"Hero lands Forehand", "Hero lands Backhand", "Hero lands Leaping Cut",
                                "Hero lands Aimed Shot", "Hero lands Seeker", "Hero lands Fireball"});
  }
  // The loop's last device, KeyboardAndMouse, is still set in options_ here.
  ExpectDeeds<SkilledPlayer>(2, 8,
                             {"Hero lands Sweep", "Hero lands Slam", "Hero lands Snap Shot", "Hero lands Venom",
                              "Hero lands Mend", "Hero lands Shockwave"});
}

/// Faces whoever attacks, and meets each blow in one way.
class Defender final : public Player {
 public:
  explicit Defender(Action defence) : defence_(defence) {}

  void Play(Hands& hands) override {
    constexpr float kLastMoment = 0.25F;  // seconds
    sight_.Look();
    // A foe with a blow under way is faced even when another stands nearer.
    const auto attacker = std::ranges::find_if(sight_.foes(), [](const Foe& foe) { return foe.blow.has_value(); });
    const Foe* foe = attacker != sight_.foes().end() ? &*attacker : sight_.NearestTo(Hero().position());
    if (foe == nullptr) return;
    AimAt(hands, foe->position + Vector3::Up());
    if (defence_ == Action::Guard) return hands.Hold(defence_);
    // landsAt is a point in game time, so it can be compared with the present although the foe is
    // seen with a delay. A blow due at 10.0 is answered once the clock has passed 9.75.
    if (foe->blow && foe->blow->landsAt - Time::now() < kLastMoment) hands.Tap(defence_);
  }

 private:
  Action defence_;
  Sight sight_;
};

TEST_F(Repertoire, GuardParryAndDodgeEachSpareTheHeroMostOfHisWounds) {
  constexpr float kSeconds = 11;  // a guard that is held for much longer wears out
  Start(1, 1);
  Bystander bystander;
  // Were nobody to hurt the Bystander, this would be 0 and the comparison below could not hold, so
  // a fight without wounds cannot pass.
  const float undefended = Fight(bystander, kSeconds).healthLost;

  for (const Action defence : {Action::Guard, Action::Parry, Action::Dodge}) {
    SCOPED_TRACE(static_cast<int>(defence));
    Start(1, 1);
    Defender player(defence);
    const FightRecord record = Fight(player, kSeconds);
    EXPECT_LT(record.healthLost, undefended / 2);
    EXPECT_EQ(record.deeds.contains("Hero lands Forehand"), defence == Action::Parry) << "only a parry strikes back";
  }
}

}  // namespace
}  // namespace game::play
