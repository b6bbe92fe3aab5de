#include "engine/platform/event_translator.h"

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl_keys.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// SDL echoes the first finger as a mouse, which would attack with every touch of the stick.
bool IsEchoOfTouch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION: return event.motion.which == SDL_TOUCH_MOUSEID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.which == SDL_TOUCH_MOUSEID;
    default: return false;
  }
}

bool IsPress(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONDOWN;
}

void PlacePointer(Sint32 x, Sint32 y, Input& input) {
  const Screen& screen = World::Service<Screen>();
  const Vector2 position(static_cast<float>(x), static_cast<float>(screen.height() - 1 - y));
  input.MovePointer(input.cursorLock() == CursorLock::Locked ? screen.size() / 2 : position);
}

void MoveMouse(const SDL_MouseMotionEvent& motion, Input& input) {
  PlacePointer(motion.x, motion.y, input);
  input.systemMouse().AddDelta({static_cast<float>(motion.xrel), static_cast<float>(-motion.yrel)});
}

/// Another mouse, a gamepad's cursor say, may have moved the one pointer since this one last moved: its buttons work
/// where it is.
void PressMouse(const SDL_MouseButtonEvent& button, Input& input) {
  PlacePointer(button.x, button.y, input);
  input.SetKey(KeyOfMouseButton(button.button), button.type == SDL_MOUSEBUTTONDOWN);
}

/// A laptop's touchpad reports fingers too, but they are not on the screen.
bool IsTouchpad(SDL_TouchID device) {
  // Asking SDL for the type of a device that it no longer lists makes it reset them all.
  for (int i = 0; i < SDL_GetNumTouchDevices(); ++i) {
    if (SDL_GetTouchDevice(i) == device) return SDL_GetTouchDeviceType(device) != SDL_TOUCH_DEVICE_DIRECT;
  }
  return false;
}

void MoveFinger(const SDL_TouchFingerEvent& finger, Input& input) {
  if (IsTouchpad(finger.touchId)) return;
  if (input.CountDevices(DeviceKind::Touchscreen) == 0) {
    input.AddDevice(std::make_shared<InputDevice>(DeviceKind::Touchscreen, "Touchscreen", true));
  }
  const Vector2 size = World::Service<Screen>().size();
  const Vector2 position(finger.x * size.x, (1 - finger.y) * size.y);
  if (finger.type == SDL_FINGERUP) return input.EndTouch(finger.fingerId, position);
  // A screen unplugged mid-touch sends no lift, and the next one may number its first finger as the lost one.
  if (finger.type == SDL_FINGERDOWN) return input.LandTouch(finger.fingerId, position);
  input.SetTouch(finger.fingerId, position);
}

/// Lifts that happen while the window is away never reach it, so the fingers still down are let go as it leaves. The
/// window keeps the mouse while a button is held, but not once it is hidden: a button let go meanwhile is let go as
/// the window comes back.
void LetGoOfWhatIsHeld(const SDL_WindowEvent& window, Input& input) {
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: return input.EndAllTouches();
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_ENTER: {
      const Uint32 held = SDL_GetGlobalMouseState(nullptr, nullptr);
      for (int button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_X2; ++button) {
        if ((held & SDL_BUTTON(button)) == 0) input.SetKey(KeyOfMouseButton(button), false);
      }
      return;
    }
    default: return;
  }
}

void Translate(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_QUIT: return Application::Quit();
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return PressMouse(event.button, input);
    case SDL_MOUSEMOTION: return MoveMouse(event.motion, input);
    case SDL_MOUSEWHEEL:
      return input.systemMouse().AddScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return MoveFinger(event.tfinger, input);
    case SDL_WINDOWEVENT: return LetGoOfWhatIsHeld(event.window, input);
    default: return;
  }
}

}  // namespace

void EventTranslator::FeedKey(const SDL_KeyboardEvent& event, Input& input) {
  const SDL_Scancode place = event.keysym.scancode;
  // Keys of no known place cannot be told apart, so they are not remembered.
  if (place == SDL_SCANCODE_UNKNOWN) return input.SetKey(KeyOfKeyboard(event.keysym), event.type == SDL_KEYDOWN);
  if (event.type == SDL_KEYDOWN) {
    // A repeat keeps the code of the first press.
    return input.SetKey(keysHeld_.try_emplace(place, KeyOfKeyboard(event.keysym)).first->second, true);
  }
  const auto held = keysHeld_.extract(place);
  input.SetKey(held ? held.mapped() : KeyOfKeyboard(event.keysym), false);
}

void EventTranslator::TranslateWaitingEvents() {
  Input& input = World::Service<Input>();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (IsEchoOfTouch(event)) continue;
    if (IsPress(event)) input.SetTouchInUse(false);
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) FeedKey(event.key, input);
    Translate(event, input);
    gamepads_.Translate(event, input);
  }
}

}  // namespace engine
