#pragma once

#include <string_view>

namespace tarq {

// The names of the controller's delayed calls.
inline constexpr std::string_view kEnableActivationCall = "EnableAbilityActivation";
inline constexpr std::string_view kEndHitRestrictionCall = "DisableHitRestrictsAbilityActivation";

}  // namespace tarq
