#include "platform/controllers.h"

#include <SDL.h>

#include <algorithm>

#include "platform/window.h"

namespace platform {

namespace {

// The left stick presses a direction half way out and lets it go again
// back inside three eighths, so a stick held near the edge does not chatter.
constexpr int kStickPressed = 16384;
constexpr int kStickReleased = 12288;

std::optional<PadButton> PadButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
  }
}

}  // namespace

Controllers::Controllers(EventLoop& loop) : loop_(loop) { loop_.addSource(*this); }

Controllers::~Controllers() {
  loop_.removeSource(*this);
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.handle);
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<std::string> Controllers::start() {
  if (started_) return std::nullopt;
  // The loop reads the pads itself; see the header.
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    return std::string("Game controllers are not available: ") + SDL_GetError();
  }
  started_ = true;
  // The pads already plugged in announce themselves with events, as later
  // ones do.
  return std::nullopt;
}

void Controllers::poll() {
  if (!started_) return;
  // Reads the pads and finds new ones; what changed arrives as events,
  // which are handled here and now, in order, before any repeat is due.
  SDL_GameControllerUpdate();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0) {
    handle(event);
  }
  if (const auto input = repeat_.due(clock())) deliverDown(input->button, true);
}

int Controllers::millisecondsUntilDue() const {
  if (pads_.empty()) return -1;
  const int untilRepeat = repeat_.millisecondsUntilDue(clock());
  return untilRepeat < 0 ? kReadIntervalMs : std::min(untilRepeat, kReadIntervalMs);
}

void Controllers::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: close(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto pressed = PadButtonFromSdl(event.cbutton.button)) {
        button(event.cbutton.which, *pressed, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stick(event.caxis.which, PadButton::StickLeft, PadButton::StickRight, event.caxis.value);
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        stick(event.caxis.which, PadButton::StickUp, PadButton::StickDown, event.caxis.value);
      }
      break;
    default: break;
  }
}

void Controllers::open(int deviceIndex) {
  SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
  if (!handle) return;  // gone again already, or not a controller after all
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
  if (pads_.contains(id)) {
    SDL_GameControllerClose(handle);  // announced twice: SDL counts the opens
    return;
  }
  pads_[id].handle = handle;
}

void Controllers::close(std::int32_t pad) {
  const auto it = pads_.find(pad);
  if (it == pads_.end()) return;
  // Its held buttons are simply forgotten: nothing is let go.
  repeat_.releasePad(pad);
  SDL_GameControllerClose(it->second.handle);
  pads_.erase(it);
}

// The pad as long as it is plugged in. An unplugged one still sends the
// releases SDL makes up for it; they are not the player's, so are dropped.
Controllers::Pad* Controllers::attached(std::int32_t pad) {
  const auto it = pads_.find(pad);
  if (it == pads_.end() || !SDL_GameControllerGetAttached(it->second.handle)) return nullptr;
  return &it->second;
}

void Controllers::button(std::int32_t pad, PadButton button, bool down) {
  Pad* const found = attached(pad);
  if (!found) return;
  std::set<PadButton>& held = found->held;
  // The state changes first: a handler may pump the loop, which may close
  // this pad before the handler returns.
  if (down) {
    if (!held.insert(button).second) return;
    if (repeats && repeats(button)) repeat_.press({pad, button}, clock());
    deliverDown(button, false);
  } else {
    if (held.erase(button) == 0) return;
    repeat_.release({pad, button});
    deliverUp(button);
  }
}

void Controllers::stick(std::int32_t pad, PadButton negative, PadButton positive, int value) {
  const Pad* const found = attached(pad);
  if (!found) return;
  const bool negativeHeld = found->held.contains(negative);
  const bool positiveHeld = found->held.contains(positive);
  const bool negativeOut = negativeHeld ? value < -kStickReleased : value <= -kStickPressed;
  const bool positiveOut = positiveHeld ? value > kStickReleased : value >= kStickPressed;
  // Let go before pressing. button() finds the pad again each time, since a
  // handler may have closed it meanwhile.
  if (negativeHeld && !negativeOut) button(pad, negative, false);
  if (positiveHeld && !positiveOut) button(pad, positive, false);
  if (!negativeHeld && negativeOut) button(pad, negative, true);
  if (!positiveHeld && positiveOut) button(pad, positive, true);
}

void Controllers::deliverDown(PadButton button, bool repeat) {
  if (Window* window = loop_.inputWindow(); window && window->onPadDown) window->onPadDown(button, repeat);
}

void Controllers::deliverUp(PadButton button) {
  if (Window* window = loop_.inputWindow(); window && window->onPadUp) window->onPadUp(button);
}

}  // namespace platform
