/*
 * Turns SDL's codes for keys, mouse buttons and controller buttons into the engine's KeyCode.
 * Three constant tables hold runs of codes that rise in step on both sides, and one linear search
 * serves them all. A keyboard key goes to its table only when its symbol is not ASCII, while
 * buttons go straight to theirs. Nothing is remembered between calls, so their order does not
 * matter.
 */
#include "engine/platform/sdl_keys.h"

#include <array>
#include <span>

namespace engine {
namespace {

/// `count` consecutive codes of SDL and the first of ours for them.
struct KeyRun {
  int first;
  KeyCode key;
  int count = 1;
};

// The digits need two entries because SDL puts the scancode of 0 after that of 9, whereas ASCII
// has 0 before 1. The same split serves the keypad.
constexpr auto kKeysByPlace = std::to_array<KeyRun>({
    {SDL_SCANCODE_A, KeyCode::A, 26},
    {SDL_SCANCODE_1, KeyCode::Digit1, 9},
    {SDL_SCANCODE_0, KeyCode::Digit0},
    {SDL_SCANCODE_F1, KeyCode::F1, 12},
    {SDL_SCANCODE_KP_1, KeyCode::Keypad1, 9},
    {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
    {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDL_SCANCODE_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
    {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
});

// SDL numbers the middle button 2 and the right one 3, the reverse of the order here, so no two
// buttons can share a run.
constexpr auto kMouseButtons = std::to_array<KeyRun>({
    {SDL_BUTTON_LEFT, KeyCode::Mouse0},
    {SDL_BUTTON_RIGHT, KeyCode::Mouse1},
    {SDL_BUTTON_MIDDLE, KeyCode::Mouse2},
    {SDL_BUTTON_X2, KeyCode::Mouse3},
    {SDL_BUTTON_X1, KeyCode::Mouse4},
});

// A run longer than one relies on KeyCode listing its values in SDL's order: A, B, X, Y for the
// first, and up, down, left, right for the last.
constexpr auto kGamepadButtons = std::to_array<KeyRun>({
    {SDL_CONTROLLER_BUTTON_A, KeyCode::GamepadSouth, 4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::GamepadLeftShoulder, 2},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, KeyCode::GamepadLeftStick, 2},
    {SDL_CONTROLLER_BUTTON_BACK, KeyCode::GamepadBack},
    {SDL_CONTROLLER_BUTTON_START, KeyCode::GamepadStart},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::GamepadUp, 4},
});

KeyCode Find(std::span<const KeyRun> runs, int code) {
  for (const KeyRun& run : runs) {
    // The distance into the run carries over to our codes: SDL's scancode for C is 2 past A, and 2
    // is below 26, so the answer is KeyCode::A + 2. A code below the run gives a negative offset
    // and is passed over.
    const int offset = code - run.first;
    if (offset >= 0 && offset < run.count) return static_cast<KeyCode>(static_cast<int>(run.key) + offset);
  }
  return KeyCode::None;
}

}  // namespace

KeyCode KeyOfKeyboard(const SDL_Keysym& key) {
  // A key is what is printed on it. Where that is not ASCII, as in a Greek layout, it is what its place usually holds.
  const bool isAscii = key.sym > 0 && key.sym <= static_cast<int>(KeyCode::Delete);
  // The direct cast requires KeyCode to use ASCII values up to Delete. SDL sets a high bit in the
  // symbols of keys without a character, such as arrows and F1, so these fail the test and are
  // found by scancode.
  return isAscii ? static_cast<KeyCode>(key.sym) : Find(kKeysByPlace, key.scancode);
}

KeyCode KeyOfMouseButton(int button) { return Find(kMouseButtons, button); }

KeyCode KeyOfGamepadButton(int button) { return Find(kGamepadButtons, button); }

}  // namespace engine
