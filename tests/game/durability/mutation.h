#pragma once

#include <string>

#include "dice.h"

namespace game {

/// The content of a JSON or binary glTF file with one thing wrong: a value changed, dropped, doubled or moved, a
/// setting added, or the bytes themselves damaged.
std::string Mutated(const std::string& content, Dice& dice);

}  // namespace game
