#pragma once
// A game controller made by SDL itself (a virtual joystick), for tests that
// need one without hardware. It has every standard button and axis, and SDL
// maps a virtual controller by itself: button i is SDL_GameControllerButton
// i, and the axes are SDL_GameControllerAxis in order.

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace testsupport {

class VirtualPad {
 public:
  // Plugs the pad in; it shows up at the next read of the controllers.
  VirtualPad() {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    joystick_ = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&desc));
    if (!joystick_) throw std::runtime_error(std::string("No virtual pad: ") + SDL_GetError());
    id_ = SDL_JoystickInstanceID(joystick_);
  }
  ~VirtualPad() {
    unplug();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // Takes effect at the next read of the controllers.
  void button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down); }
  void axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }

  void unplug() {
    if (!joystick_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
    }
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID id_ = -1;
};

}  // namespace testsupport
