/*
 * Answers the toolkit's input questions by passing each one to the engine's input service. Nothing
 * is stored between calls, so the methods can be const and called in any order.
 */
#include "toolkit/entity/input_manager.h"

#include "engine/input/input.h"
#include "engine/scene/world.h"

namespace tarq {

namespace {

// Looks the service up at each call instead of keeping a reference, which could outlast the world
// it came from.
const engine::Input& Source() { return World::Service<engine::Input>(); }

}  // namespace

Vector3 Tarq_InputManager::GetMousePosition() const {
  const Vector2 pointer = Source().pointerPosition();
  // The pointer has two coordinates, so z is filled with 0.
  return {pointer.x, pointer.y, 0};
}

// Both axis getters do the same lookup; the name passed in decides which axis is read.
float Tarq_InputManager::GetXAxis(std::string_view axis) const { return Source().Axis(axis); }
float Tarq_InputManager::GetYAxis(std::string_view axis) const { return Source().Axis(axis); }

bool Tarq_InputManager::GetButton(std::string_view button) const { return Source().IsButtonHeld(button); }
bool Tarq_InputManager::GetButtonDown(std::string_view button) const { return Source().ButtonWentDown(button); }
bool Tarq_InputManager::GetButtonUp(std::string_view button) const { return Source().ButtonWentUp(button); }

bool Tarq_InputManager::GetKey(KeyCode key) const { return Source().IsKeyHeld(key); }
bool Tarq_InputManager::GetKeyDown(KeyCode key) const { return Source().KeyWentDown(key); }
bool Tarq_InputManager::GetKeyUp(KeyCode key) const { return Source().KeyWentUp(key); }

bool Tarq_InputManager::AnyKey() const { return Source().anyKeyHeld(); }

}  // namespace tarq
