// The facade's entry points for outside packages, for a derived facade to override. These say that none is installed.

#include "engine/core/log.h"
#include "toolkit/entity/entity_base.h"

namespace tarq {
namespace {

// Answers for the outside packages where nothing overrides it: a question logs a fixed line and
// returns a fixed value, while a command logs, does nothing, or, in the two routines, passes a
// request on after its delay. No state is kept, so a value that was set cannot be read back:
// GetQuorrinMaxHealth gives 0 even right after SetQuorrinMaxHealth(200). The lines are views of
// string literals, which live as long as the program.
constexpr std::string_view kNoQuorrin = "Quorrin Integration is not correctly setup.";
constexpr std::string_view kNoBrevant = "Brevant Integration is not correctly setup.";
constexpr std::string_view kNoBrevantStats = "Brevant Stats Integration is not correctly setup.";
constexpr std::string_view kNoBrevant2 = "Brevant 2 Integration is not correctly setup.";
constexpr std::string_view kNoBrevant2Stats = "Brevant 2 Stats Integration is not correctly setup.";

template <class T>
T LogAndAnswer(std::string_view line, T answer) {
  Log::Info(line);
  return answer;
}

}  // namespace

int Tarq_IEntityBase::GetQuorrinMaxHealth() const { return LogAndAnswer(kNoQuorrin, 0); }
void Tarq_IEntityBase::SetQuorrinMaxHealth(int) { Log::Info(kNoQuorrin); }
int Tarq_IEntityBase::GetQuorrinCurrentHealth() const { return LogAndAnswer(kNoQuorrin, 0); }
void Tarq_IEntityBase::SetQuorrinCurrentHealth(int) { Log::Info(kNoQuorrin); }
void Tarq_IEntityBase::ActivateQuorrinDamage(int, const EntityPtr&, bool) { Log::Info(kNoQuorrin); }

// The BV2 stat reads answer 1, the BV ones below 0: a caller that multiplies by the answer keeps
// its number here, 50 * 1 = 50, but gets 0 there.
float Tarq_IEntityBase::GetBV2MaxAttributeValue(const std::string&) const {
  return LogAndAnswer(kNoBrevant2Stats, 1.0F);
}

float Tarq_IEntityBase::GetBV2StatValue(const std::string&, BVStatType) const {
  return LogAndAnswer(kNoBrevant2Stats, 1.0F);
}

void Tarq_IEntityBase::SetBV2StatValue(const std::string&, float, BVStatType) { Log::Info(kNoBrevantStats); }
void Tarq_IEntityBase::AdjustBV2StatValue(const std::string&, float, BVStatType, bool) { Log::Info(kNoBrevant2); }
bool Tarq_IEntityBase::HasBV2CharacterComponent() const { return LogAndAnswer(kNoBrevant2, false); }
float Tarq_IEntityBase::GetBV2MotionAngularSpeed() const { return LogAndAnswer(kNoBrevant2, 0.0F); }
void Tarq_IEntityBase::MoveBV2ToDirection(Vector3, Space, int) {}

// A delay of zero or less, or one that is not a number, skips the wait. The request time goes on
// as it came in, without the delay added.
Routine Tarq_IEntityBase::AllowBV2Rotation(float functionRequestTime, bool, float delay) {
  if (delay > 0) co_await WaitSeconds(delay);
  AcceptRequest("AllowBV2Rotation", functionRequestTime);
}

Routine Tarq_IEntityBase::SetBV2CharacterIsControllerable(float functionRequestTime, bool, float delay) {
  if (delay > 0) co_await WaitSeconds(delay);
  AcceptRequest("BV2SetCharacterIsControllerable", functionRequestTime);
}

float Tarq_IEntityBase::GetBVMaxAttributeValue(const std::string&) const { return LogAndAnswer(kNoBrevantStats, 0.0F); }

float Tarq_IEntityBase::GetBVStatValue(const std::string&, BVStatType) const {
  return LogAndAnswer(kNoBrevantStats, 0.0F);
}

void Tarq_IEntityBase::SetBVStatValue(const std::string&, float, BVStatType) { Log::Info(kNoBrevantStats); }
void Tarq_IEntityBase::AdjustBVStatValue(const std::string&, float, BVStatType) { Log::Info(kNoBrevant); }
// Leaves no line in the log, and neither do RemoveBVStatusEffect and MoveBV2ToDirection.
void Tarq_IEntityBase::AddBVStatusEffect(const std::string&) {}
void Tarq_IEntityBase::RemoveBVStatusEffect(const std::string&) {}

}  // namespace tarq
