#pragma once
// Where the window hands every SDL event it pumps: the input devices implement this.

union SDL_Event;

namespace engine {

class SdlEventSink {
 public:
  virtual ~SdlEventSink() = default;
  virtual void HandleEvent(const SDL_Event& event) = 0;
};

}  // namespace engine
