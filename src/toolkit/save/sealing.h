#pragma once

// With a key, each of the two levels of a save is encrypted and written as Base64. With an empty key it stays as it is.

#include <optional>
#include <string>
#include <string_view>

namespace tarq {

/// Nothing when the key is unfit, which is logged.
std::optional<std::string> Seal(std::string text, std::string_view key);

/// Throws DataError for a text that is not Base64 or that the key does not open.
std::string Unseal(std::string_view sealed, std::string_view key);

}  // namespace tarq
