/*
 * Keeps two integers in the engine's player settings, one key each. Nothing is cached or
 * range-checked here, so readers must check a stored index themselves.
 */
#include "game/shell/progress.h"

#include "engine/platform/player_settings.h"
#include "engine/scene/world.h"

namespace game {
namespace {

// Changing either key would orphan the values already stored under it.
constexpr std::string_view kMissionKey = "MyMission";
constexpr std::string_view kRatingKey = "Rateprefbool";

engine::PlayerSettings& Stored() { return engine::World::Service<engine::PlayerSettings>(); }

}  // namespace

int Progress::mission() { return Stored().GetInt(kMissionKey); }
void Progress::SetMission(int index) { Stored().SetInt(kMissionKey, index); }
int Progress::winsBeforeRating() { return Stored().GetInt(kRatingKey); }
void Progress::SetWinsBeforeRating(int wins) { Stored().SetInt(kRatingKey, wins); }

}  // namespace game
