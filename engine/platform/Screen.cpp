/*
 * Holds one process-wide record of the screen that starts at the defaults, so the getters answer
 * before anything has been set. Each setter filters its input first, which keeps the stored values
 * above zero.
 */
#include "engine/platform/Screen.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
  float pixelsPerPoint = 1.0f;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

void Screen::SetSize(int width, int height) {
  // SetSize(0, 720) stores 1 by 720, so a ratio of the two never divides by zero.
  State().width = std::max(width, 1);
  State().height = std::max(height, 1);
}

float Screen::Dpi() { return State().dpi; }

void Screen::Dpi(float dotsPerInch) {
  if (dotsPerInch > 0.0f) State().dpi = dotsPerInch;
}

void Screen::ReadDisplayDpi(int displayIndex) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  float diagonal = 0.0f;
  // A failed query returns nonzero, and Dpi() drops a zero diagonal, so either way the old value
  // stays.
  if (SDL_GetDisplayDPI(displayIndex, &diagonal, nullptr, nullptr) == 0) Dpi(diagonal);
}

float Screen::PixelsPerPoint() { return State().pixelsPerPoint; }

void Screen::PixelsPerPoint(float pixels) {
  if (pixels > 0.0f) State().pixelsPerPoint = pixels;
}

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace engine
