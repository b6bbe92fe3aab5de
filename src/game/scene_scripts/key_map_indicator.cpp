/*
 * Counts the gamepads once, at the moment of enabling, so one connected later changes the maps
 * only when this is next enabled.
 */
#include "game/scene_scripts/key_map_indicator.h"

#include "engine/input/input.h"
#include "engine/scene/component_type.h"
#include "engine/scene/world.h"
#include "game/scene_data.h"

namespace game {

REGISTER_COMPONENT(KeyMapIdenticator);

void KeyMapIdenticator::OnEnable() {
  const bool hasGamepad = World::Service<engine::Input>().CountDevices(engine::DeviceKind::Gamepad) > 0;
  SetActive(KeyboardMap, !hasGamepad);
  SetActive(GamePadMap, hasGamepad);
}

}  // namespace game
